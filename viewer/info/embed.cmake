# Writes the bundled help into a source file, as an array of its bytes.
file(READ ${INPUT} bytes HEX)
string(LENGTH "${bytes}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
string(REGEX REPLACE "((0x..,){24})" "\\1\n" bytes "${bytes}")
file(WRITE ${OUTPUT}.new "// Made from ${INPUT_NAME} at build time.\n#include <cstddef>\n"
  "extern const unsigned char info_bundled_help[];\nextern const std::size_t info_bundled_help_size;\n"
  "const unsigned char info_bundled_help[] = {\n${bytes}0};\nconst std::size_t info_bundled_help_size = ${size};\n")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
