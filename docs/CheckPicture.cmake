# cmake -DPROGRAM=... -DCOMPARE=... -DSCRIPT=... -DPICTURE=... -DWORK=dir -P CheckPicture.cmake
# Runs PROGRAM headless with SCRIPT and compares its last screen with PICTURE.
# With -DCLASSIC=ON the program is a classic BGI one: the options go in
# KIRRA_OPTIONS, and ARGS are its own arguments.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
if(CLASSIC)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env
                          "KIRRA_OPTIONS=--headless --script \"${SCRIPT}\" --screenshot \"${WORK}/screen.png\""
                          ${PROGRAM} ${ARGS}
                  RESULT_VARIABLE code ERROR_VARIABLE errors TIMEOUT 50)
else()
  execute_process(COMMAND ${PROGRAM} --headless --script ${SCRIPT} --screenshot ${WORK}/screen.png
                  RESULT_VARIABLE code ERROR_VARIABLE errors TIMEOUT 50)
endif()
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ended with ${code}: ${errors}")
endif()
execute_process(COMMAND ${COMPARE} ${PICTURE} ${WORK}/screen.png RESULT_VARIABLE differs
                OUTPUT_VARIABLE report ERROR_VARIABLE report)
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "${PICTURE} is no longer what ${SCRIPT} gives (${report}); the new screen is "
                      "${WORK}/screen.png, and docs/make-pictures.sh makes the pictures again")
endif()
