# The keys of the PC keyboard as each host names them live in one table,
# hosts/host-keys.tsv: a column `bios` with the key's name in the BIOS key
# table, then one column a host (`sdl`: the SDL_Scancode after SDL_SCANCODE_,
# `dom`: the browser's KeyboardEvent.code), "-" where that host has no such
# key. A host reads its column through a file made from the table when CMake
# runs, one line a key: `line_format` with @KEY@ replaced by the host's name
# and @BIOS@ by the BIOS table's.
set(KIRRA_HOST_KEYS_TSV ${PROJECT_SOURCE_DIR}/hosts/host-keys.tsv)

function(kirra_host_key_table column output line_format)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KIRRA_HOST_KEYS_TSV})
  file(STRINGS ${KIRRA_HOST_KEYS_TSV} rows)
  list(POP_FRONT rows header)
  string(REPLACE "\t" ";" names "${header}")
  list(FIND names ${column} index)
  if(index LESS 1)
    message(FATAL_ERROR "${KIRRA_HOST_KEYS_TSV} has no host column '${column}'")
  endif()
  set(text "// Made by CMake from hosts/host-keys.tsv, column ${column}.\n")
  foreach(row IN LISTS rows)
    string(REPLACE "\t" ";" cells "${row}")
    list(LENGTH cells count)
    if(NOT count EQUAL 3)
      message(FATAL_ERROR "${KIRRA_HOST_KEYS_TSV}: a row needs 3 cells: '${row}'")
    endif()
    list(GET cells 0 BIOS)
    list(GET cells ${index} KEY)
    if(KEY STREQUAL "-")
      continue()
    endif()
    string(CONFIGURE "${line_format}" line @ONLY)
    string(APPEND text "${line}\n")
  endforeach()
  file(CONFIGURE OUTPUT ${output} CONTENT "${text}" @ONLY)
endfunction()
