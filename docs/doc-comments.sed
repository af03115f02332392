# Doxygen's input filter for the toolkit's headers (sed -E).
#
# A declaration is documented by the plain // comment block right above it,
# and a field by a // comment after it on the same line; Doxygen reads the
# first as /// and the second as ///<. A comment block followed by a blank
# line heads a group of declarations ("// The operation table, in its fixed
# order.") and documents none of them, so it stays a plain comment. Other
# comments (after a closing brace, inside a function) are left as they are.
# The headers include one another from the source root ("window/Window.h");
# in the reference they read as a program writes them, <kirra/...>.

s#^([[:space:]]*)\#include "((input|window|controls|manager|hosts|platform)/[^"]*)"#\1\#include <kirra/\2>#

# A block of whole-line comments: gathered until the first line after it.
/^[[:space:]]*\/\/( |$)/ {
  :gather
  $b
  N
  /\n[[:space:]]*\/\/( [^\n]*)?$/b gather
  # Followed by a blank line: a group's heading, printed as it is.
  /\n[[:space:]]*$/b
  # Followed by a declaration: its documentation.
  s#(^|\n)([[:space:]]*)//( |\n)#\1\2///\3#g
  s#(^|\n)([[:space:]]*)//( |\n)#\1\2///\3#g
}

s#([;,]|\{\})([[:space:]]*)//( |$)#\1\2///<\3#
