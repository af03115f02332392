# One test of kirra_add_script_tests (KirraScriptTests.cmake):
#   cmake -DPROGRAM=... -DCOMPARE=... -DSCRIPT=... -DGOLDEN=dir/name -DWORK=dir
#         [-DARGS=list] [-DTIMEOUT=seconds] [-DCLASSIC=bool] -P KirraRunScript.cmake
# Runs PROGRAM headless with SCRIPT (and ARGS after Kirra's own options; for
# a CLASSIC BGI program Kirra's options in KIRRA_OPTIONS and ARGS alone on
# its command line),
# then compares its last screen with GOLDEN.png by colour index and its dump
# with GOLDEN.json by text. On a mismatch the run's files are left in WORK
# (the build tree, never the sources) as NAME-ACTUAL.png and
# NAME-ACTUAL.json, NAME being GOLDEN's. With KIRRA_UPDATE_GOLDEN set
# true in the environment a mismatch or a missing golden file is written
# over instead, and the test passes saying so.
foreach(variable PROGRAM COMPARE SCRIPT GOLDEN WORK)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "KirraRunScript.cmake needs -D${variable}=...")
  endif()
endforeach()
if(NOT DEFINED TIMEOUT)
  set(TIMEOUT 50)
endif()
set(update "$ENV{KIRRA_UPDATE_GOLDEN}")
# The arguments come as one list whose separators were escaped on the way.
string(REPLACE "\\;" ";" ARGS "${ARGS}")

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(options --headless --script ${SCRIPT} --screenshot ${WORK}/screen.png --dump ${WORK}/dump.json)
if(CLASSIC)
  # One string of words, each quoted as a shell would read it, which is how
  # a classic program splits the variable.
  set(words "")
  foreach(option IN LISTS options)
    string(REPLACE "'" "'\\''" option "${option}")
    string(APPEND words " '${option}'")
  endforeach()
  string(STRIP "${words}" words)
  set(command ${CMAKE_COMMAND} -E env "KIRRA_OPTIONS=${words}" ${PROGRAM} ${ARGS})
else()
  set(command ${PROGRAM} ${options} ${ARGS})
endif()
execute_process(COMMAND ${command} RESULT_VARIABLE code ERROR_VARIABLE errors TIMEOUT ${TIMEOUT})
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ended with ${code}: ${errors}")
endif()

# Replaces `golden` with `actual` through a file beside it, so that an
# interrupted update never leaves half a golden file.
function(kirra_replace_golden actual golden)
  get_filename_component(folder ${golden} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  file(COPY_FILE ${actual} ${golden}.new)
  file(RENAME ${golden}.new ${golden})
endfunction()

# Compares one output with its golden file; `differs` is set to the reason
# when it does not match.
function(kirra_compare kind actual golden differs)
  if(NOT EXISTS ${golden})
    set(${differs} "there is no ${golden}" PARENT_SCOPE)
    return()
  endif()
  if(kind STREQUAL "screen")
    execute_process(COMMAND ${COMPARE} ${golden} ${actual} RESULT_VARIABLE result
                    OUTPUT_VARIABLE report ERROR_VARIABLE report)
  else()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${golden} ${actual} RESULT_VARIABLE result)
    set(report "it differs from ${golden}")
  endif()
  if(result EQUAL 0)
    set(${differs} "" PARENT_SCOPE)
  else()
    string(STRIP "${report}" report)
    set(${differs} "${report}" PARENT_SCOPE)
  endif()
endfunction()

set(failed "")
foreach(output screen:screen.png:png dump:dump.json:json)
  string(REPLACE ":" ";" output ${output})
  list(GET output 0 kind)
  list(GET output 1 file)
  list(GET output 2 extension)
  set(golden ${GOLDEN}.${extension})
  cmake_path(GET GOLDEN FILENAME name)
  set(left ${WORK}/${name}-ACTUAL.${extension})
  kirra_compare(${kind} ${WORK}/${file} ${golden} differs)
  if(NOT differs STREQUAL "")
    if(update)
      kirra_replace_golden(${WORK}/${file} ${golden})
      message(STATUS "${golden} rewritten (${differs})")
    else()
      file(COPY_FILE ${WORK}/${file} ${left})
      string(APPEND failed "${kind}: ${differs}; this run's is in ${left}\n")
    endif()
  endif()
endforeach()

if(failed)
  message(FATAL_ERROR "${failed}KIRRA_UPDATE_GOLDEN=1 ctest ... makes this run's files the golden ones.")
endif()
