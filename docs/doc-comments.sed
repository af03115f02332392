# Doxygen's input filter for the toolkit's headers. The headers document a
# declaration with the plain // comment block right above it, and a field
# with a // comment after it on the same line; Doxygen reads the first as
# /// and the second as ///<. Other comments (after a closing brace, inside
# a function) are left as they are.
s#^([[:space:]]*)//( |$)#\1///\2#
s#([;,]|\{\})([[:space:]]*)//( |$)#\1\2///<\3#
