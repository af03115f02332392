# cmake -DHEADERS=dir -DHTML=dir -P CheckSummaries.cmake
# Fails when the reference in HTML gives a member, as its summary, the
# heading of a group of declarations: a comment block that a blank line
# follows in a header under HEADERS (doc-comments.sed leaves such a block
# out of the documentation). Written without the blank line, the heading
# becomes the first member's documentation and its first sentence that
# member's summary, in its own class and in every class that inherits it.
foreach(variable HEADERS HTML)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "CheckSummaries.cmake needs -D${variable}=...")
  endif()
endforeach()
# Blank lines are the point here, and file(STRINGS) keeps them as empty elements.
cmake_policy(SET CMP0007 NEW)

# The first line of each comment block followed by a blank line.
file(GLOB_RECURSE headers FOLLOW_SYMLINKS ${HEADERS}/*.h)
set(headings "")
foreach(header IN LISTS headers)
  file(STRINGS ${header} lines)
  set(first "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*// (.+)$")
      if(first STREQUAL "")
        set(first "${CMAKE_MATCH_1}")
      endif()
    else()
      if(NOT first STREQUAL "" AND line MATCHES "^[ \t]*$")
        string(STRIP "${first}" first)
        list(APPEND headings "${first}")
      endif()
      set(first "")
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES headings)

file(GLOB pages ${HTML}/*.html)
if(NOT pages)
  message(FATAL_ERROR "no reference pages in ${HTML}")
endif()
set(found "")
foreach(page IN LISTS pages)
  file(READ ${page} text)
  foreach(heading IN LISTS headings)
    # As Doxygen writes the text into the page.
    string(REPLACE "&" "&amp;" shown "${heading}")
    string(REPLACE "<" "&lt;" shown "${shown}")
    string(REPLACE ">" "&gt;" shown "${shown}")
    string(REPLACE "\"" "&quot;" shown "${shown}")
    string(FIND "${text}" "class=\"mdescRight\">${shown}" at)
    if(NOT at EQUAL -1)
      cmake_path(GET page FILENAME name)
      string(APPEND found "  ${name}: \"${heading}\"\n")
    endif()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "a group heading is a member's summary (a blank line after the heading keeps it out):\n${found}")
endif()
