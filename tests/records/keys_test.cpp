/*
 * Checks the KEY_ constants against the words the platform side computes for the same key presses.
 * Keys with names go through pc_named_key_word and characters through pc_char_key_word, each with
 * a modifier value, and the result must equal the constant. A change to either side that is not
 * made on the other shows up here for the keys listed, which are a sample of the keyboard.
 */
#include "platform/common/decode.h"
#include "platform/platform.h"
#include "records/keys.h"

#include <gtest/gtest.h>

#include <cstdint>

// Every name holds the word the keyboard stand-in gives for that key: a program that binds
// KEY_ALT_C gets Alt-C from the terminal.
TEST(KeyNames, NamedKeysAreTheWordsTheKeyboardGives) {
    // The constant under test is name; key and modifiers are the arguments that must produce it.
    // Zero means no modifier, and no row combines two.
    struct row {
        std::uint16_t name;
        pc_named_key key;
        std::uint8_t modifiers;
    } rows[] = {
        {KEY_F1, PC_KEY_F1, 0},
        {KEY_SHIFT_F1, PC_KEY_F1, PC_MOD_SHIFT},
        {KEY_CTRL_F5, PC_KEY_F5, PC_MOD_CTRL},
        {KEY_ALT_F10, PC_KEY_F10, PC_MOD_ALT},
        {KEY_F12, PC_KEY_F12, 0},
        {KEY_ALT_F12, PC_KEY_F12, PC_MOD_ALT},
        {KEY_UP, PC_KEY_UP, 0},
        {KEY_CTRL_DOWN, PC_KEY_DOWN, PC_MOD_CTRL},
        {KEY_ALT_LEFT, PC_KEY_LEFT, PC_MOD_ALT},
        {KEY_ALT_RIGHT, PC_KEY_RIGHT, PC_MOD_ALT},
        {KEY_CTRL_HOME, PC_KEY_HOME, PC_MOD_CTRL},
        {KEY_CTRL_END, PC_KEY_END, PC_MOD_CTRL},
        {KEY_PGUP, PC_KEY_PGUP, 0},
        {KEY_CTRL_PGDN, PC_KEY_PGDN, PC_MOD_CTRL},
        {KEY_INS, PC_KEY_INS, 0},
        {KEY_DEL, PC_KEY_DEL, 0},
        {KEY_ALT_DEL, PC_KEY_DEL, PC_MOD_ALT},
        {KEY_ESC, PC_KEY_ESC, 0},
        {KEY_ALT_ESC, PC_KEY_ESC, PC_MOD_ALT},
        {KEY_ENTER, PC_KEY_ENTER, 0},
        {KEY_CTRL_ENTER, PC_KEY_ENTER, PC_MOD_CTRL},
        {KEY_TAB, PC_KEY_TAB, 0},
        {KEY_SHIFT_TAB, PC_KEY_TAB, PC_MOD_SHIFT},
        {KEY_BACKSPACE, PC_KEY_BACKSPACE, 0},
        {KEY_CTRL_BACKSPACE, PC_KEY_BACKSPACE, PC_MOD_CTRL},
        {KEY_PAD_STAR, PC_KEY_KP_STAR, 0},
        {KEY_PAD_MINUS, PC_KEY_KP_MINUS, 0},
        {KEY_PAD_PLUS, PC_KEY_KP_PLUS, 0},
        {KEY_CTRL_PAD_PLUS, PC_KEY_KP_PLUS, PC_MOD_CTRL},
        {KEY_PAD_SLASH, PC_KEY_KP_SLASH, 0},
        {KEY_ALT_PAD_ENTER, PC_KEY_KP_ENTER, PC_MOD_ALT},
        {KEY_PAD_5, PC_KEY_BEGIN, 0},
    };
    for (const row& r : rows) {
        // The conversions to int make the message show numbers, as a uint8_t would be streamed as
        // a character.
        EXPECT_EQ(r.name, pc_named_key_word(r.key, r.modifiers))
            << "key " << int{r.key} << " modifiers " << int{r.modifiers};
    }
}

// The arrays run parallel to letters: at index 2 the four constants for C are checked against 'c'.
// The character stays lower case in all four calls, and the modifier alone makes the difference.
TEST(KeyNames, LettersAndDigitsAreTheWordsTheKeyboardGives) {
    const std::uint16_t plain[] = {KEY_A, KEY_B, KEY_C, KEY_N, KEY_Q, KEY_Z};
    const std::uint16_t shifted[] = {KEY_SHIFT_A, KEY_SHIFT_B, KEY_SHIFT_C, KEY_SHIFT_N, KEY_SHIFT_Q, KEY_SHIFT_Z};
    const std::uint16_t ctrl[] = {KEY_CTRL_A, KEY_CTRL_B, KEY_CTRL_C, KEY_CTRL_N, KEY_CTRL_Q, KEY_CTRL_Z};
    const std::uint16_t alt[] = {KEY_ALT_A, KEY_ALT_B, KEY_ALT_C, KEY_ALT_N, KEY_ALT_Q, KEY_ALT_Z};
    const char letters[] = "abcnqz";
    // Stopping at 6 leaves out the NUL that ends the literal.
    for (int i = 0; i < 6; ++i) {
        const auto ch = static_cast<std::uint8_t>(letters[i]);
        EXPECT_EQ(plain[i], pc_char_key_word(ch, 0)) << letters[i];
        EXPECT_EQ(shifted[i], pc_char_key_word(ch, PC_MOD_SHIFT)) << letters[i];
        EXPECT_EQ(ctrl[i], pc_char_key_word(ch, PC_MOD_CTRL)) << letters[i];
        EXPECT_EQ(alt[i], pc_char_key_word(ch, PC_MOD_ALT)) << letters[i];
    }
    // Digits are checked plain and with Alt, again matched by index: KEY_5 and KEY_ALT_5 stand at
    // 2, like '5'.
    const std::uint16_t digits[] = {KEY_0, KEY_1, KEY_5, KEY_9};
    const std::uint16_t alt_digits[] = {KEY_ALT_0, KEY_ALT_1, KEY_ALT_5, KEY_ALT_9};
    const char digit_chars[] = "0159";
    for (int i = 0; i < 4; ++i) {
        const auto ch = static_cast<std::uint8_t>(digit_chars[i]);
        EXPECT_EQ(digits[i], pc_char_key_word(ch, 0)) << digit_chars[i];
        EXPECT_EQ(alt_digits[i], pc_char_key_word(ch, PC_MOD_ALT)) << digit_chars[i];
    }
    EXPECT_EQ(KEY_SPACE, pc_char_key_word(' ', 0));
    EXPECT_EQ(KEY_SLASH, pc_char_key_word('/', 0));
    EXPECT_EQ(KEY_MINUS, pc_char_key_word('-', 0));
    EXPECT_EQ(KEY_PLUS, pc_char_key_word('+', 0));
    EXPECT_EQ(KEY_QUESTION, pc_char_key_word('?', 0));
    // The wheel names are compared with the platform constants directly, without a conversion from
    // a key or character.
    EXPECT_EQ(KEY_WHEEL_UP, PC_KEY_WHEEL_UP);
    EXPECT_EQ(KEY_WHEEL_DOWN, PC_KEY_WHEEL_DOWN);
}
