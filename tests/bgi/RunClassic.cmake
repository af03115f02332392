# cmake -DPROGRAM=... -DWORK=dir [-DSCRIPT=file] [-DOPTIONS=...] [-DARGS=a;b]
#       [-DCOMPARE=... -DGOLDEN=file.png] [-DEXPECT_OUTPUT=file]
#       [-DEXPECT_CODE=n] [-DEXPECT_FILE=name] [-DEXPECT_ERROR=regex] [-DUNSET=A;B]
#       -P RunClassic.cmake
# Runs a classic BGI program as its user runs it: its own arguments ARGS,
# and the emulated PC's options in KIRRA_OPTIONS, the way such a program is
# told which host to start (OPTIONS, by default headless with SCRIPT). In
# WORK, the screenshot GOLDEN's name that the script takes must match GOLDEN
# by colour index (when it does not, this run's screen is left in WORK, the
# build tree, as NAME-ACTUAL.png, NAME being GOLDEN's, and the failure
# names it); standard output must be EXPECT_OUTPUT, the exit code
# EXPECT_CODE (0), EXPECT_FILE must have been written and standard error
# must match EXPECT_ERROR, each when given.
foreach(variable PROGRAM WORK)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "RunClassic.cmake needs -D${variable}=...")
  endif()
endforeach()
if(NOT DEFINED EXPECT_CODE)
  set(EXPECT_CODE 0)
endif()
if(NOT DEFINED OPTIONS)
  set(OPTIONS "--headless --script \"${SCRIPT}\"")
endif()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# UNSET: variables the user's session lacks (a machine without a display).
set(unset)
foreach(variable IN LISTS UNSET)
  list(APPEND unset --unset=${variable})
endforeach()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ${unset} "KIRRA_OPTIONS=${OPTIONS}" ${PROGRAM} ${ARGS}
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 50)
if(NOT code EQUAL EXPECT_CODE)
  message(FATAL_ERROR "${PROGRAM} ${ARGS} ended with ${code}, not ${EXPECT_CODE}: ${errors}")
endif()

set(failed "")
if(DEFINED GOLDEN)
  get_filename_component(name ${GOLDEN} NAME)
  execute_process(COMMAND ${COMPARE} ${GOLDEN} ${WORK}/${name} RESULT_VARIABLE differs
                  OUTPUT_VARIABLE report ERROR_VARIABLE report)
  cmake_path(GET GOLDEN STEM LAST_ONLY stem)
  set(actual ${WORK}/${stem}-ACTUAL.png)
  if(NOT differs EQUAL 0)
    string(STRIP "${report}" report)
    if(EXISTS ${WORK}/${name})
      file(COPY_FILE ${WORK}/${name} ${actual})
      string(APPEND failed "screen: ${report}; this run's is in ${actual}\n")
    else()
      string(APPEND failed "screen: ${report}; the program wrote no ${WORK}/${name}\n")
    endif()
  endif()
endif()

if(DEFINED EXPECT_OUTPUT)
  file(READ ${EXPECT_OUTPUT} expected)
  if(NOT output STREQUAL expected)
    string(APPEND failed "standard output:\n${output}\nnot as in ${EXPECT_OUTPUT}:\n${expected}\n")
  endif()
endif()

if(DEFINED EXPECT_FILE AND NOT EXISTS ${WORK}/${EXPECT_FILE})
  string(APPEND failed "${EXPECT_FILE} was not written\n")
endif()

if(DEFINED EXPECT_ERROR AND NOT errors MATCHES "${EXPECT_ERROR}")
  string(APPEND failed "standard error '${errors}' does not say '${EXPECT_ERROR}'\n")
endif()

if(failed)
  message(FATAL_ERROR "${failed}")
endif()
