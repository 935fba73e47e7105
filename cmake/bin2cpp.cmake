# Turns the binary file IN into a C++ source OUT defining the resource symbols.
file(READ ${IN} hex HEX)
string(LENGTH "${hex}" len)
math(EXPR size "${len} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," body "${hex}")
string(REGEX REPLACE "((0x..,){32})" "\\1\n" body "${body}")
file(WRITE ${OUT} "// Generated from ${IN}; do not edit.\n"
  "extern \"C\" const unsigned char PlatformResourceData[] = {\n${body}\n};\n"
  "extern \"C\" const unsigned long PlatformResourceSize = ${size};\n")
