# The browser build (emcmake cmake ...): the programs as pages, built with
# Debian's Emscripten. Only the programs and their pages are built; the
# tests, benchmarks and the window host need the machine's own libraries.
# Installed, it is a package like the machine's own, for a program's own
# page (kirra_web_page, kirra-bgi-page).
set(KIRRA_BUILD_SDL OFF)
set(KIRRA_BUILD_TESTS OFF)
set(KIRRA_BUILD_BENCHMARKS OFF)
set(KIRRA_BUILD_DOCS OFF)
set(KIRRA_EXAMPLE_TESTS OFF)
set(KIRRA_GALLERY_TESTS OFF)
# The page's download is the program itself: it is built, and its module
# optimised at the link, for size.
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE "-Oz")
# The page's function and the header-only libraries, as the installed
# package has them too.
set(KIRRA_WEB_FILES ${CMAKE_CURRENT_LIST_DIR}/../hosts/web)
include(${CMAKE_CURRENT_LIST_DIR}/KirraWebPage.cmake)
# Kirra's own libraries are built as every page's program is.
add_compile_options(${KIRRA_WEB_COMPILE_OPTIONS})
add_link_options(${KIRRA_WEB_LINK_OPTIONS})
set(kirra_web_include ${KIRRA_WEB_INCLUDE})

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
