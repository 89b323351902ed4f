#include "platform/cp437.h"

#include <gtest/gtest.h>

// What a program prints of an answer: the glyph of every byte, in UTF-8, and no control.
TEST(Cp437Utf8, EveryByteGoesOutAsItsGlyph) {
    EXPECT_EQ(cp437_utf8("Z\x81rich"), "Z\xc3\xbcrich");
    EXPECT_EQ(cp437_utf8("Caf\x82 \xc4\xcd"), "Caf\xc3\xa9 \xe2\x94\x80\xe2\x95\x90");
    EXPECT_EQ(cp437_utf8("\x1b\x9b\x07"), "\xe2\x86\x90\xc2\xa2\xe2\x80\xa2") << "ESC, CSI and BEL as pictures";
    EXPECT_EQ(cp437_utf8(std::string_view("a\0b", 3)), "a b");
}
