# cmake -DPROGRAM=... -DCOMPARE=... -DSCRIPT=... -DGOLDEN=dir/name -DWORK=dir -P RunScript.cmake
# Runs PROGRAM headless with SCRIPT, then compares its screenshot with
# GOLDEN.png by colour index and its dump with GOLDEN.json by text.
foreach(variable PROGRAM COMPARE SCRIPT GOLDEN WORK)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "RunScript.cmake needs -D${variable}=...")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${PROGRAM} --headless --script ${SCRIPT} --screenshot ${WORK}/screen.png --dump ${WORK}/dump.json
  RESULT_VARIABLE code ERROR_VARIABLE errors TIMEOUT 50)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ended with ${code}: ${errors}")
endif()

set(failed "")
execute_process(COMMAND ${COMPARE} ${GOLDEN}.png ${WORK}/screen.png RESULT_VARIABLE screenDiffers
                OUTPUT_VARIABLE screenReport ERROR_VARIABLE screenReport)
if(NOT screenDiffers EQUAL 0)
  file(COPY_FILE ${WORK}/screen.png ${GOLDEN}-ACTUAL.png)
  string(APPEND failed "screen: ${screenReport}; the actual screen is in ${GOLDEN}-ACTUAL.png\n")
else()
  file(REMOVE ${GOLDEN}-ACTUAL.png)
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${GOLDEN}.json ${WORK}/dump.json
                RESULT_VARIABLE dumpDiffers)
if(NOT dumpDiffers EQUAL 0)
  file(COPY_FILE ${WORK}/dump.json ${GOLDEN}-ACTUAL.json)
  file(READ ${WORK}/dump.json actual)
  string(APPEND failed "dump differs from ${GOLDEN}.json; the actual dump is in ${GOLDEN}-ACTUAL.json:\n${actual}\n")
else()
  file(REMOVE ${GOLDEN}-ACTUAL.json)
endif()

if(failed)
  message(FATAL_ERROR "${failed}")
endif()
