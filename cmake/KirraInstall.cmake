# cmake --install: the libraries (static, or shared with BUILD_SHARED_LIBS),
# the public headers under include/kirra, the golden compare of script
# tests, the .CHR font writer, the CMake package (find_package(Kirra)) with kirra_add_script_tests,
# kirra.pc, the key tables, the licence, the guide and the API reference.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(KIRRA_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Kirra)

set(kirra_installed_targets kirra_toolkit ${KIRRA_LIBRARY_TARGETS})
if(TARGET kirra-golden-compare)
  list(APPEND kirra_installed_targets kirra-golden-compare)
  set_target_properties(kirra-golden-compare PROPERTIES EXPORT_NAME golden_compare)
endif()
# The linked stroked fonts written as .CHR files (kirra-chr-files FOLDER),
# the folder of fonts a classic program's initgraph and installuserfont
# read; a program's build runs it as Kirra::chr_files. It finds the shared
# libraries of its own install.
if(TARGET kirra-chr-files AND NOT EMSCRIPTEN)
  list(APPEND kirra_installed_targets kirra-chr-files)
  set_target_properties(kirra-chr-files PROPERTIES EXPORT_NAME chr_files
                        INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
endif()
# Imported as Kirra::manager, Kirra::sdl, ...; a program links Kirra::toolkit.
foreach(target IN LISTS kirra_installed_targets)
  if(target MATCHES "^kirra_")
    string(REPLACE "kirra_" "" name ${target})
    set_target_properties(${target} PROPERTIES EXPORT_NAME ${name})
  endif()
endforeach()
install(TARGETS ${kirra_installed_targets} EXPORT KirraTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT KirraTargets NAMESPACE Kirra:: DESTINATION ${KIRRA_CMAKE_DIR})

# A host that was not built has no header to offer.
if(TARGET kirra_sdl)
  kirra_public_headers(kirra_installed_headers WITH_SDL)
else()
  kirra_public_headers(kirra_installed_headers)
endif()
foreach(header IN LISTS kirra_installed_headers)
  get_filename_component(folder ${header} DIRECTORY)
  install(FILES ${PROJECT_SOURCE_DIR}/${header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kirra/${folder})
endforeach()
install(FILES ${KIRRA_BUILD_INCLUDE_DIR}/kirra/Version.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kirra)
# A classic BGI program's headers, in a folder of their own that is all its
# include path holds: <graphics.h>, <conio.h>, <dos.h>.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/bgi/include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kirra/bgi
        FILES_MATCHING PATTERN "*.h")
install(CODE "
  set(KIRRA_HEADER_FOLDERS \"${KIRRA_HEADER_FOLDERS}\")
  set(KIRRA_INCLUDE_ROOT \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_INCLUDEDIR}/kirra\")
  include(\"${CMAKE_CURRENT_LIST_DIR}/KirraRewriteIncludes.cmake\")
")

# The browser's package carries the page's files and function.
set(KIRRA_WEB_SHARE ${CMAKE_INSTALL_DATAROOTDIR}/kirra/web)
if(EMSCRIPTEN)
  set(KIRRA_WEB_PACKAGE TRUE)
else()
  set(KIRRA_WEB_PACKAGE FALSE)
endif()
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/KirraConfig.cmake.in
  ${PROJECT_BINARY_DIR}/KirraConfig.cmake INSTALL_DESTINATION ${KIRRA_CMAKE_DIR})
# Before 1.0 a minor release may change the interface, so 0.3 takes 0.3.x only.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/KirraConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/KirraConfig.cmake ${PROJECT_BINARY_DIR}/KirraConfigVersion.cmake
              ${CMAKE_CURRENT_LIST_DIR}/KirraScriptTests.cmake ${CMAKE_CURRENT_LIST_DIR}/KirraRunScript.cmake
              ${CMAKE_CURRENT_LIST_DIR}/KirraWebPage.cmake
        DESTINATION ${KIRRA_CMAKE_DIR})
# The browser's package finds CLI11's header beside the others, for a
# program's own find_package(CLI11).
if(EMSCRIPTEN)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/web/CLI11Config.cmake DESTINATION ${KIRRA_CMAKE_DIR}/web)
endif()

# The key names a script's `key` step takes, and each host's name for the
# key, for a program's author to look up; the licence goes with the
# libraries.
install(FILES ${PROJECT_SOURCE_DIR}/platform/keyboard/bios-keys.tsv ${PROJECT_SOURCE_DIR}/hosts/host-keys.tsv
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/kirra)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/kirra)

# The guide, with the pictures it shows beside it in pictures/ (in the
# sources some are the gallery's golden screens, elsewhere in the tree),
# and the API reference in api/ when this build makes one (Doxygen found).
set(kirra_doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/kirra)
set(kirra_guide ${PROJECT_SOURCE_DIR}/docs/guide.md)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${kirra_guide})
file(READ ${kirra_guide} kirra_guide_text)
string(REGEX MATCHALL "!\\[[^]\n]*\\]\\([^)\n]+\\)" kirra_guide_images "${kirra_guide_text}")
set(kirra_guide_pictures "")
foreach(image IN LISTS kirra_guide_images)
  string(REGEX REPLACE "^.*\\(([^)]+)\\)$" "\\1" picture "${image}")
  cmake_path(GET picture FILENAME name)
  if(name IN_LIST kirra_guide_pictures)
    message(FATAL_ERROR "docs/guide.md shows two pictures named ${name}; the installed guide keeps them in one folder")
  endif()
  list(APPEND kirra_guide_pictures ${name})
  string(REPLACE "](${picture})" "](pictures/${name})" kirra_guide_text "${kirra_guide_text}")
  install(FILES ${PROJECT_SOURCE_DIR}/docs/${picture} DESTINATION ${kirra_doc_dir}/pictures)
endforeach()
file(WRITE ${PROJECT_BINARY_DIR}/guide.md.new "${kirra_guide_text}")
file(COPY_FILE ${PROJECT_BINARY_DIR}/guide.md.new ${PROJECT_BINARY_DIR}/guide.md ONLY_IF_DIFFERENT)
install(FILES ${PROJECT_BINARY_DIR}/guide.md DESTINATION ${kirra_doc_dir})
if(KIRRA_DOCS_HTML)
  install(DIRECTORY ${KIRRA_DOCS_HTML}/ DESTINATION ${kirra_doc_dir}/api)
endif()

# The browser's package is for CMake (kirra_web_page) and kirra-bgi-page;
# pkg-config's flags would miss the page's link.
if(EMSCRIPTEN)
  return()
endif()

# pkg-config: the libraries in link order, the layers above first.
set(KIRRA_PC_LIBS "-lkirra_manager -lkirra_controls -lkirra_window -lkirra_input -lkirra_launcher")
set(KIRRA_PC_REQUIRES "libpng nlohmann_json libhwy")
if(TARGET kirra_sdl)
  string(APPEND KIRRA_PC_LIBS " -lkirra_sdl -lkirra_host_keys -lkirra_pixels")
  string(APPEND KIRRA_PC_REQUIRES " sdl2")
  if(KIRRA_SDL_NEEDS_X11)
    string(APPEND KIRRA_PC_REQUIRES " x11")
  endif()
endif()
string(APPEND KIRRA_PC_LIBS " -lkirra_headless -lkirra_platform")
# The prefix is found from the file's own place, so it stays right whatever
# --prefix the install is given.
file(RELATIVE_PATH KIRRA_PC_PREFIX /root/${CMAKE_INSTALL_LIBDIR}/pkgconfig /root)
string(REGEX REPLACE "/$" "" KIRRA_PC_PREFIX "${KIRRA_PC_PREFIX}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/kirra.pc.in ${PROJECT_BINARY_DIR}/kirra.pc @ONLY)
# kirra-bgi: the classic interface over the emulated PC and its hosts, for C
# programs too, so the C++ runtime comes with it.
string(REPLACE "-lkirra_launcher" "-lkirra_bgi -lkirra_launcher" KIRRA_BGI_PC_LIBS "${KIRRA_PC_LIBS}")
string(REGEX REPLACE "^.*-lkirra_bgi" "-lkirra_bgi" KIRRA_BGI_PC_LIBS "${KIRRA_BGI_PC_LIBS}")
string(APPEND KIRRA_BGI_PC_LIBS " -lstdc++ -lm")
configure_file(${CMAKE_CURRENT_LIST_DIR}/kirra-bgi.pc.in ${PROJECT_BINARY_DIR}/kirra-bgi.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/kirra.pc ${PROJECT_BINARY_DIR}/kirra-bgi.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
