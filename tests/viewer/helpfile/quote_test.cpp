#include "viewer/quote.h"

#include <gtest/gtest.h>

TEST(HelpQuote, ControlBytesAreShownEscapedAndTextKept) {
    struct row {
        std::string in;
        std::string out;
    } rows[] = {
        {"plain name.txt", "plain name.txt"},
        {"\x1b]52;c;aGk=\x07", "\\x1b]52;c;aGk=\\x07"},
        {"a\tb\nc\rd\x7f", "a\\x09b\\x0ac\\x0dd\\x7f"},
        {std::string("nul\0x", 5), "nul\\x00x"},
        {"caf\xc3\xa9 \xe2\x80\x94 \xf0\x9f\x98\x80", "caf\xc3\xa9 \xe2\x80\x94 \xf0\x9f\x98\x80"},
        {"\x9b"
         "31m",
         "\\x9b31m"}, // 8-bit CSI
        {"\xc2\x9b"
         "31m",
         "\\xc2\\x9b31m"},         // CSI written in UTF-8
        {"\xc3", "\xc3"},          // cut sequence: a stray byte, no control
        {"\xe2\x80", "\xe2\\x80"}, // the stray 0x80 is a C1 byte
        {"\xc0\x9b", "\xc0\\x9b"}, // overlong form is no UTF-8
        {"back\\slash", "back\\slash"},
    };
    for (const row& r : rows) {
        EXPECT_EQ(help_quote(r.in), r.out) << "input: " << help_quote(r.out);
    }
}
