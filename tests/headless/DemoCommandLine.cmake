# The command line's refusals and its output files, as a user meets them in
# the demonstration program itself. Each case runs PROGRAM in WORK and
# checks the exit code, the one line on standard error, and that the user's
# script is left as it was.
#   cmake -DPROGRAM=kirra-demo -DWORK=dir -P DemoCommandLine.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(script_text "key alt+x\n")
file(WRITE ${WORK}/s.txt "${script_text}")

set(failures "")

# run(CODE LINE_REGEX ARGS...): LINE_REGEX must match the whole of standard
# error, one line; an empty one, that nothing is written there.
function(run code line)
  execute_process(COMMAND ${PROGRAM} ${ARGN} WORKING_DIRECTORY ${WORK} RESULT_VARIABLE got
                  OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
  list(JOIN ARGN " " command)
  if(NOT got STREQUAL code)
    list(APPEND failures "'${command}': exit code ${got}, not ${code}; ${err}")
  elseif(line STREQUAL "" AND NOT err STREQUAL "")
    list(APPEND failures "'${command}': line '${err}', not none")
  elseif(NOT line STREQUAL "" AND NOT err MATCHES "^${line}\n$")
    list(APPEND failures "'${command}': line '${err}', not '${line}'")
  endif()
  file(READ ${WORK}/s.txt now)
  if(NOT now STREQUAL script_text)
    list(APPEND failures "'${command}': the script now holds '${now}'")
  endif()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

# One file named twice, however it is spelled, is refused before anything
# is written.
run(2 "kirra-demo: --script and --dump name the same file 's.txt'" --headless --script s.txt --dump s.txt)
run(2 "kirra-demo: --script and --screenshot name the same file '${WORK}/s.txt'"
    --headless --script s.txt --screenshot ${WORK}/s.txt)
run(2 "kirra-demo: --screenshot and --dump name the same file './out.png'"
    --headless --dump ./out.png --screenshot out.png)
if(EXISTS ${WORK}/out.png)
  list(APPEND failures "a refused run wrote out.png")
endif()
# A script's own screenshot and dump lines are checked the same way: one onto
# the script, one onto the command line's dump; the script is left as it was.
set(self_text "screenshot self.txt\n")
file(WRITE ${WORK}/self.txt "${self_text}")
run(2 "self.txt:1: screenshot and --script name the same file 'self.txt'" --headless --script self.txt)
file(READ ${WORK}/self.txt now)
if(NOT now STREQUAL self_text)
  list(APPEND failures "a refused script line replaced self.txt")
endif()
file(WRITE ${WORK}/shot.txt "key alt+x\nscreenshot o.png\n")
run(2 "shot.txt:2: screenshot and --dump name the same file 'o.png'" --headless --script shot.txt --dump o.png)
if(EXISTS ${WORK}/o.png)
  list(APPEND failures "a refused run wrote o.png")
endif()
# A bad option beside --version.
run(2 "kirra-demo: The following argument was not expected: --foo" --version --foo)
# Reading and writing failures carry the program's name too.
run(2 "kirra-demo: cannot read script 'missing.txt': No such file or directory" --headless --script missing.txt)
run(2 "kirra-demo: cannot write dump 'no-folder/d.json': No such file or directory"
    --headless --script s.txt --dump no-folder/d.json)
# The script plays, and the dump is written.
run(0 "" --headless --script s.txt --dump d.json)
if(NOT EXISTS ${WORK}/d.json)
  list(APPEND failures "no d.json")
endif()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
