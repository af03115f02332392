# The public headers are the folders of the libraries, as they stand in the
# source tree. A program writes <kirra/window/Window.h>; the headers reach one
# another as "input/Event.h", from the source root.
set(KIRRA_HEADER_FOLDERS input window controls manager hosts platform)

# In the build tree the kirra/ prefix is a folder of links into the sources,
# so a program built next to Kirra (add_subdirectory) includes exactly what
# an installed one does, and an edited header needs no copy step.
set(KIRRA_BUILD_INCLUDE_DIR ${PROJECT_BINARY_DIR}/include)
file(MAKE_DIRECTORY ${KIRRA_BUILD_INCLUDE_DIR}/kirra)
foreach(folder IN LISTS KIRRA_HEADER_FOLDERS)
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${KIRRA_BUILD_INCLUDE_DIR}/kirra/${folder} SYMBOLIC)
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/Version.h.in ${KIRRA_BUILD_INCLUDE_DIR}/kirra/Version.h @ONLY)

# The headers a program may include, as paths from the source root: what is
# installed and what the API reference covers. The window host's own
# workings stay inside its library (a program makes the host through
# CreateSdlHost.h, or through Launch), and so do the page's (the page runs a
# program through Launch too).
set(KIRRA_SOURCE_ROOT ${PROJECT_SOURCE_DIR})
function(kirra_public_headers out)
  cmake_parse_arguments(PARSE_ARGV 1 arg "WITH_SDL" "" "")
  set(headers)
  foreach(folder IN LISTS KIRRA_HEADER_FOLDERS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS RELATIVE ${KIRRA_SOURCE_ROOT} ${KIRRA_SOURCE_ROOT}/${folder}/*.h)
    list(APPEND headers ${found})
  endforeach()
  list(FILTER headers EXCLUDE REGEX "^hosts/(sdl|web)/")
  # What the window host and the page share inside them: their input queue,
  # recorder, script player, changed-screen tracking and pixel conversion.
  list(FILTER headers EXCLUDE REGEX
       "^hosts/(ComputerClock|InputQueue|InputRecorder|PendingInput|ScriptPlayer|ScreenChanges|PixelConverter|RowCompare)[.]h$")
  if(arg_WITH_SDL)
    list(APPEND headers hosts/sdl/CreateSdlHost.h)
  endif()
  list(SORT headers)
  set(${out} ${headers} PARENT_SCOPE)
endfunction()
