# Runs at install time over the installed headers. In the source tree the
# headers include one another from the source root ("input/Event.h"); once
# installed they say "kirra/input/Event.h", so only include/ goes on a
# program's include path and none of Kirra's short folder names (input/,
# window/, platform/, ...) can meet a folder of the program's own.
# Lines that already carry the prefix are left as they are, so installing
# twice changes nothing.
list(JOIN KIRRA_HEADER_FOLDERS "|" folders)
file(GLOB_RECURSE headers "${KIRRA_INCLUDE_ROOT}/*.h")
foreach(header IN LISTS headers)
  file(READ "${header}" text)
  string(REGEX REPLACE "#include \"(${folders})/" "#include \"kirra/\\1/" rewritten "${text}")
  if(NOT rewritten STREQUAL text)
    file(WRITE "${header}" "${rewritten}")
  endif()
endforeach()
