# cmake -DBUILD=dir -DLOG=file -P BuildDocs.cmake: builds the docs target and
# fails when Doxygen failed or logged any warning.
file(REMOVE ${LOG})
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target docs RESULT_VARIABLE code
                OUTPUT_VARIABLE output ERROR_VARIABLE output)
set(warnings "")
if(EXISTS ${LOG})
  file(READ ${LOG} warnings)
endif()
if(NOT code EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "the docs target failed (${code}):\n${output}\n${warnings}")
endif()
