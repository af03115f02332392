# kirra_web_page(TARGET [KEYS_TEXT] [TITLE title] [OUTPUT_DIRECTORY folder])
#
# A browser page for TARGET, a program that links Kirra::toolkit (or
# Kirra::bgi, a classic BGI program in C or C++): TARGET.html beside its .js
# and .wasm in OUTPUT_DIRECTORY (the build's web/ folder unless given), with
# KEYS_TEXT, one line saying which keys do what, under the screen. Built
# with Emscripten (emcmake cmake ...) the page is made; in a build for the
# machine itself there is no page to make and the call does nothing, so one
# CMakeLists.txt serves both.
#
# The same function serves Kirra's own pages, a program built next to Kirra
# (add_subdirectory) and one built against the installed package
# (find_package(Kirra)): KIRRA_WEB_FILES is the folder of the page's files.

if(NOT EMSCRIPTEN)
  function(kirra_web_page program)
  endfunction()
  return()
endif()

# The header-only libraries a program may use (CLI11 for its own options)
# come from Debian's /usr/include, through a folder that holds only them:
# the rest of /usr/include is glibc's, not Emscripten's.
set(KIRRA_WEB_INCLUDE ${CMAKE_BINARY_DIR}/kirra-web-include)
file(MAKE_DIRECTORY ${KIRRA_WEB_INCLUDE})
foreach(library nlohmann hwy CLI)
  if(EXISTS /usr/include/${library} AND NOT EXISTS ${KIRRA_WEB_INCLUDE}/${library})
    file(CREATE_LINK /usr/include/${library} ${KIRRA_WEB_INCLUDE}/${library} SYMBOLIC)
  endif()
endforeach()
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${KIRRA_WEB_INCLUDE})
endif()
if(NOT TARGET CLI11::CLI11 AND EXISTS ${KIRRA_WEB_INCLUDE}/CLI)
  add_library(CLI11::CLI11 INTERFACE IMPORTED GLOBAL)
  set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${KIRRA_WEB_INCLUDE})
endif()

# What a page's program is compiled and linked with: the whole program is
# optimised at the link, where a slot of a vtable that no call reads is
# dropped with the code it names. Every part of it must be built so, the
# program's own code too: a call the link cannot see would find its slot
# dropped ("null function").
# Debian's Emscripten runs its JavaScript tools at the link with a node
# that must find Debian's modules (acorn) in /usr/share/nodejs: unless the
# environment names a folder, a page's link is given that one.
set(KIRRA_WEB_LINK_LAUNCHER "" CACHE INTERNAL "")
if(NOT DEFINED ENV{NODE_PATH} AND EXISTS /usr/share/nodejs/acorn)
  set(KIRRA_WEB_LINK_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs CACHE INTERNAL "")
endif()
# Kept where a caller's folder (Kirra as its subproject) finds them too.
set(KIRRA_WEB_COMPILE_OPTIONS -flto -fvisibility=hidden
    $<$<COMPILE_LANGUAGE:CXX>:-fwhole-program-vtables>
    $<$<COMPILE_LANGUAGE:CXX>:-fvirtual-function-elimination> CACHE INTERNAL "")
set(KIRRA_WEB_LINK_OPTIONS -flto -fwhole-program-vtables -fvirtual-function-elimination CACHE INTERNAL "")
set(KIRRA_WEB_FILES ${KIRRA_WEB_FILES} CACHE INTERNAL "")

function(kirra_web_page program)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TITLE;OUTPUT_DIRECTORY" "")
  if(NOT TARGET ${program})
    message(FATAL_ERROR "kirra_web_page: there is no target ${program}")
  endif()
  set(keys "")
  if(arg_UNPARSED_ARGUMENTS)
    list(GET arg_UNPARSED_ARGUMENTS 0 keys)
    list(LENGTH arg_UNPARSED_ARGUMENTS extra)
    if(extra GREATER 1)
      message(FATAL_ERROR "kirra_web_page: unknown arguments ${arg_UNPARSED_ARGUMENTS}")
    endif()
  endif()
  set(folder ${arg_OUTPUT_DIRECTORY})
  if(NOT folder)
    set(folder ${CMAKE_BINARY_DIR}/web)
  endif()
  # A classic BGI program keeps its main's arguments: the page's options go
  # to its initgraph instead.
  get_target_property(libraries ${program} LINK_LIBRARIES)
  set(KIRRA_PAGE_OPTIONS main)
  if(libraries MATCHES "(^|;)(kirra_bgi|Kirra::bgi)(;|$)")
    set(KIRRA_PAGE_OPTIONS initgraph)
  endif()
  set(KIRRA_PAGE_PROGRAM ${program})
  set(KIRRA_PAGE_TITLE ${arg_TITLE})
  if(NOT KIRRA_PAGE_TITLE)
    set(KIRRA_PAGE_TITLE ${program})
  endif()
  set(KIRRA_PAGE_KEYS ${keys})
  configure_file(${KIRRA_WEB_FILES}/page.html.in ${folder}/${program}.html @ONLY)
  target_compile_options(${program} PRIVATE ${KIRRA_WEB_COMPILE_OPTIONS})
  # The page's download is the program itself, optimised at the link for
  # size unless it is a debug build.
  target_link_options(${program} PRIVATE ${KIRRA_WEB_LINK_OPTIONS} $<$<NOT:$<CONFIG:Debug>>:-Oz>)
  set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${folder})
  if(KIRRA_WEB_LINK_LAUNCHER)
    set_target_properties(${program} PROPERTIES CXX_LINKER_LAUNCHER "${KIRRA_WEB_LINK_LAUNCHER}"
                          C_LINKER_LAUNCHER "${KIRRA_WEB_LINK_LAUNCHER}")
  endif()
endfunction()
