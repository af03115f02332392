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
