# cmake -DSED=sed -DFILTER=doc-comments.sed -DSAMPLE=sample.h -DEXPECTED=expected.h -DWORK=dir
#       -P CheckFilter.cmake
# Runs Doxygen's input filter over SAMPLE as Doxygen does and compares the
# result with EXPECTED: a declaration's comment becomes its documentation, a
# group's heading (a comment followed by a blank line) stays a plain
# comment, and include lines read <kirra/...>.
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${SED} -E -f ${FILTER} ${SAMPLE} OUTPUT_FILE ${WORK}/filtered.h RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${SED} failed on ${SAMPLE} (${code})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${EXPECTED} ${WORK}/filtered.h RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  file(READ ${WORK}/filtered.h actual)
  message(FATAL_ERROR "the filter's output differs from ${EXPECTED}:\n${actual}")
endif()
