# cmake -DPROGRAM=... -DCOMPARE=... -DSCRIPT=file -DGOLDEN=file.png -DOTHER=file.png -DWORK=dir
#       -P ClassicMismatch.cmake
# A classic program's screen against a golden screen it does not match:
# OTHER, copied under GOLDEN's name into a folder of golden screens of this
# test's own. The run must fail naming the file it left, which is in the
# build tree and is this run's screen (GOLDEN's), with nothing written
# beside the golden screen.
foreach(variable PROGRAM COMPARE SCRIPT GOLDEN OTHER WORK)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "ClassicMismatch.cmake needs -D${variable}=...")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
cmake_path(GET GOLDEN FILENAME name)
cmake_path(GET GOLDEN STEM LAST_ONLY stem)
set(golden_folder ${WORK}/golden)
file(MAKE_DIRECTORY ${golden_folder})
file(COPY_FILE ${OTHER} ${golden_folder}/${name})

set(run ${WORK}/run)
execute_process(
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=${PROGRAM} -DCOMPARE=${COMPARE} -DSCRIPT=${SCRIPT}
          -DGOLDEN=${golden_folder}/${name} -DWORK=${run} -P ${CMAKE_CURRENT_LIST_DIR}/RunClassic.cmake
  RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE output)

set(failed "")
set(left ${run}/${stem}-ACTUAL.png)
if(code EQUAL 0)
  string(APPEND failed "the run passed against a screen it does not show\n")
endif()
string(FIND "${output}" "${left}" named)
if(named EQUAL -1)
  string(APPEND failed "the failure does not name ${left}:\n${output}\n")
endif()
if(NOT output MATCHES "pixels differ")
  string(APPEND failed "the failure does not say how the screens differ:\n${output}\n")
endif()
if(EXISTS ${left})
  execute_process(COMMAND ${COMPARE} ${GOLDEN} ${left} RESULT_VARIABLE differs OUTPUT_VARIABLE report
                  ERROR_VARIABLE report)
  if(NOT differs EQUAL 0)
    string(APPEND failed "${left} is not this run's screen: ${report}\n")
  endif()
else()
  string(APPEND failed "no ${left} in the build tree\n")
endif()
file(GLOB beside RELATIVE ${golden_folder} ${golden_folder}/*)
if(NOT beside STREQUAL name)
  string(APPEND failed "written beside the golden screen: ${beside}\n")
endif()

if(failed)
  message(FATAL_ERROR "${failed}")
endif()
