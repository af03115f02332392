# cmake -DBUILD=dir -DLOG=file -DINDEX=file -DHEADERS=dir -DHTML=dir -P BuildDocs.cmake:
# makes the API reference again and fails when Doxygen failed or logged any
# warning, or when a group's heading is shown as a member's summary
# (CheckSummaries.cmake).
file(REMOVE ${LOG})
# The build made the reference already; without its index the docs target
# runs Doxygen again, whose warnings this run reads.
file(REMOVE ${INDEX})
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target docs RESULT_VARIABLE code
                OUTPUT_VARIABLE output ERROR_VARIABLE output)
set(warnings "")
if(EXISTS ${LOG})
  file(READ ${LOG} warnings)
endif()
if(NOT code EQUAL 0 OR NOT warnings STREQUAL "" OR NOT EXISTS ${INDEX})
  message(FATAL_ERROR "the docs target failed (${code}):\n${output}\n${warnings}")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/CheckSummaries.cmake)
