# kirra_add_script_tests(TARGET program SCRIPTS folder GOLDEN folder
#                        [PREFIX name] [ARGS argument...] [TIMEOUT seconds])
#
# One CTest test for each SCRIPTS/NAME.txt, called PREFIX.NAME (PREFIX is
# the target's name unless given): the program runs headless with the
# script, as a user runs it, and its last screen must match GOLDEN/NAME.png
# colour index by colour index and its state dump GOLDEN/NAME.json by text.
# ARGS go on the program's command line after Kirra's own options; for a
# classic BGI program (one linked with Kirra::bgi) Kirra's options go in
# KIRRA_OPTIONS, where such a program takes them, and ARGS are its whole
# command line. A failing test leaves NAME-ACTUAL.png and NAME-ACTUAL.json
# in the build tree, in PREFIX-script-tests/NAME of the calling folder's
# binary folder, and names them, with the rectangle and count of the
# differing pixels; run with
# KIRRA_UPDATE_GOLDEN=1 in the environment (KIRRA_UPDATE_GOLDEN=1 ctest -R
# PREFIX) and the tests write the golden files that differ or are missing.
#
# The same function serves a program built next to Kirra (add_subdirectory)
# and one built against the installed package (find_package(Kirra)).
#
# Built with Emscripten there is no headless host to run: the tests belong
# to the program's build for the machine, and the call does nothing here.
if(EMSCRIPTEN)
  function(kirra_add_script_tests)
  endfunction()
  return()
endif()
function(kirra_add_script_tests)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "TARGET;SCRIPTS;GOLDEN;PREFIX;TIMEOUT" "ARGS")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "kirra_add_script_tests: unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  foreach(needed TARGET SCRIPTS GOLDEN)
    if(NOT arg_${needed})
      message(FATAL_ERROR "kirra_add_script_tests needs ${needed}")
    endif()
  endforeach()
  if(NOT TARGET ${arg_TARGET})
    message(FATAL_ERROR "kirra_add_script_tests: ${arg_TARGET} is not a target")
  endif()
  if(NOT TARGET Kirra::golden_compare)
    message(FATAL_ERROR "kirra_add_script_tests: this Kirra has no kirra-golden-compare")
  endif()
  if(NOT arg_PREFIX)
    set(arg_PREFIX ${arg_TARGET})
  endif()
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 60)
  endif()
  cmake_path(ABSOLUTE_PATH arg_SCRIPTS BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  cmake_path(ABSOLUTE_PATH arg_GOLDEN BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})

  # A script added to the folder is a new test at the next build; a folder
  # with no script yet gives no test, so a program's tests can be set up
  # before its first script is written.
  file(GLOB scripts CONFIGURE_DEPENDS ${arg_SCRIPTS}/*.txt)
  # The list goes through the command line as one argument.
  string(REPLACE ";" "\\;" args "${arg_ARGS}")
  # The program ends before the test's own time is up, so its output is seen.
  math(EXPR program_timeout "${arg_TIMEOUT} * 5 / 6")
  foreach(script IN LISTS scripts)
    cmake_path(GET script STEM name)
    add_test(NAME ${arg_PREFIX}.${name}
      COMMAND ${CMAKE_COMMAND}
              -DPROGRAM=$<TARGET_FILE:${arg_TARGET}>
              -DCOMPARE=$<TARGET_FILE:Kirra::golden_compare>
              -DSCRIPT=${script}
              -DGOLDEN=${arg_GOLDEN}/${name}
              -DWORK=${CMAKE_CURRENT_BINARY_DIR}/${arg_PREFIX}-script-tests/${name}
              "-DARGS=${args}"
              -DCLASSIC=$<BOOL:$<TARGET_PROPERTY:${arg_TARGET},KIRRA_CLASSIC>>
              -DTIMEOUT=${program_timeout}
              -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/KirraRunScript.cmake)
    set_tests_properties(${arg_PREFIX}.${name} PROPERTIES TIMEOUT ${arg_TIMEOUT})
  endforeach()
endfunction()
