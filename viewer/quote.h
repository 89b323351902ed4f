#pragma once
// Text from outside (a file name, an argument, a label read from a help file) as a message
// may quote it on a terminal: every control byte shown in a visible escaped form.

#include <string>
#include <string_view>

// The text with each C0 control byte, DEL and C1 control (a byte 0x80-0x9F outside valid
// UTF-8, or U+0080-U+009F written in UTF-8, which terminals obey too) written as \xNN;
// every other byte, valid UTF-8 included, kept as it is. A backslash stays a backslash.
std::string help_quote(std::string_view text);

// help_quote's text in double quotes, as messages name a file or an argument.
std::string help_quoted(std::string_view text);
