# The browser build (emcmake cmake ...): the programs as pages, built with
# Debian's Emscripten. Only the programs and their pages are built; the
# tests, benchmarks and the window host need the machine's own libraries.
set(KIRRA_BUILD_SDL OFF)
set(KIRRA_BUILD_TESTS OFF)
set(KIRRA_BUILD_BENCHMARKS OFF)
set(KIRRA_BUILD_DOCS OFF)
set(KIRRA_INSTALL OFF)
set(KIRRA_EXAMPLE_TESTS OFF)
set(KIRRA_GALLERY_TESTS OFF)
# The page's download is the program itself: it is built, and its module
# optimised at the link, for size.
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE "-Oz")
# A page links only the virtual operations its program can call: the whole
# program is optimised at the link, where a slot of a vtable that no call
# reads is dropped with the code it names (a window's curves and fills, say,
# in a program that draws none). Hidden visibility lets the link see every
# class's vtables as its own.
add_compile_options(-flto -fvisibility=hidden
                    $<$<COMPILE_LANGUAGE:CXX>:-fwhole-program-vtables>
                    $<$<COMPILE_LANGUAGE:CXX>:-fvirtual-function-elimination>)
add_link_options(-flto -fwhole-program-vtables -fvirtual-function-elimination)

# The header-only libraries come from Debian's /usr/include, through a
# folder that holds only them: the rest of /usr/include is glibc's, not
# Emscripten's.
set(kirra_web_include ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${kirra_web_include})
file(CREATE_LINK /usr/include/nlohmann ${kirra_web_include}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${kirra_web_include})
file(CREATE_LINK /usr/include/hwy ${kirra_web_include}/hwy SYMBOLIC)

# Highway's headers for `target`, its vector code compiled for the
# browser's 128-bit SIMD: the sources named after it, or all of the target's
# when none are; the rest of the program stays as it is.
function(kirra_web_highway target)
  target_include_directories(${target} SYSTEM PRIVATE ${kirra_web_include})
  if(ARGN)
    set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS -msimd128)
  else()
    target_compile_options(${target} PRIVATE -msimd128)
  endif()
endfunction()

# The build's own tools (the font compiler, the key table generator) run
# under node while building, reading and writing the real files. The
# toolchain's own node command asks for an option today's node refuses.
find_program(KIRRA_NODE NAMES node nodejs REQUIRED)
function(kirra_web_build_tool target)
  set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR ${KIRRA_NODE})
  target_compile_options(${target} PRIVATE -fexceptions)
  target_link_options(${target} PRIVATE -fexceptions -sNODERAWFS=1 -sEXIT_RUNTIME=1
                      -sWASM_ASYNC_COMPILATION=0 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node)
endfunction()

# A page for `program` (a target that links kirra_launcher, or Kirra::bgi for
# a classic BGI program, with the libraries linked first): <program>.html
# beside its .js and .wasm in <build>/web, with `keys`, one line saying
# which keys do what.
set(KIRRA_WEB_DIR ${CMAKE_BINARY_DIR}/web)
function(kirra_web_page program keys)
  # A classic BGI program keeps its main's arguments: the page's options go
  # to its initgraph instead.
  get_target_property(libraries ${program} LINK_LIBRARIES)
  set(KIRRA_PAGE_OPTIONS main)
  if(libraries MATCHES "(^|;)(kirra_bgi|Kirra::bgi)(;|$)")
    set(KIRRA_PAGE_OPTIONS initgraph)
  endif()
  set(KIRRA_PAGE_PROGRAM ${program})
  set(KIRRA_PAGE_TITLE ${program})
  set(KIRRA_PAGE_KEYS ${keys})
  configure_file(${PROJECT_SOURCE_DIR}/hosts/web/page.html.in ${KIRRA_WEB_DIR}/${program}.html @ONLY)
  set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KIRRA_WEB_DIR})
endfunction()
