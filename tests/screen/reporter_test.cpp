/*
 * Drives the error reporter with codes and function numbers and reads back what it printed, what
 * it returned and how much input it used. A report waits for a line, so tests that expect one
 * queue the input first; the library globals are reset around each test.
 */
#include "platform/fake.h"
#include "screen/screen.h"
#include "support/reset.h"
#include "window/window.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string prompt = "Press Ctrl-C to exit, Enter to continue?";

class error_reports : public ::testing::Test {
protected:
    void SetUp() override {
        // The cursor starts in the middle of the screen, so text found at the top left proves that
        // the reporter moved it.
        fake_reset({.cursor_row0 = 12, .cursor_column0 = 40});
        reset_library_globals();
    }
    void TearDown() override { reset_library_globals(); }
};

TEST_F(error_reports, EveryCodeHasItsMessage) {
    const char* const messages[] = {
        "Passed bad window handle to",
        "Passed bad tile handle to",
        "Passed bad parameters to",
        "Passed NULL pointer to",
        "Function available only if screen frozen and or screen update method is DMA",
        "No active window to operate on in",
        "No active tile to operate on in",
        "Out of memory in",
        "Can't close last tile in a window in",
        "Exceeded maximum number of allowable windows in",
        "Exceeded maximum number of allowable tiles in",
        "Not enough space in active tile to split in",
    };
    // Codes run downwards from -1, so messages[i] belongs to code -1 - i: the last, i = 11, is
    // -12. Clearing the console on each pass keeps the comparison to one report.
    for (int i = 0; i < 12; ++i) {
        auto code = static_cast<std::int16_t>(-1 - i);
        fake_clear_console_output();
        fake_push_console("\r");
        EXPECT_EQ(wn_errorhandler(code, 19), code);
        EXPECT_EQ(fake_console_output(), std::string(messages[i]) + " wn_createw\r\n" + prompt) << "code " << code;
    }
}

TEST_F(error_reports, NamesComeFromTheTable) {
    EXPECT_STREQ(wn_function_names[1], "wn_delt");
    EXPECT_STREQ(wn_function_names[11], "wn_init");
    EXPECT_STREQ(wn_function_names[41], "vs_insrow");
    EXPECT_STREQ(wn_function_names[52], "v_smode");
    EXPECT_STREQ(wn_function_names[60], "wn_openabst");
}

TEST_F(error_reports, WritesFromTheTopLeftAndWaitsForALine) {
    fake_push_console("anything\rnext");
    wn_errorhandler(-2, 4);
    EXPECT_EQ(fake_row_text(1).substr(0, 30), "Passed bad tile handle to wn_u");
    EXPECT_EQ(fake_row_text(2).substr(0, prompt.size()), prompt);
    // The reader must stop at the carriage return; taking more would swallow the n of the next
    // input.
    EXPECT_EQ(pc_dos_getch(), 'n') << "exactly one line is read";
}

TEST_F(error_reports, AnsiMovesTheCursorWithASequence) {
    update_method = ANSI;
    fake_push_console("\r");
    wn_errorhandler(-4, 46);
    // Under ANSI the cursor move is part of the console output, so the sequence for row 1, column
    // 1 comes before the message.
    EXPECT_EQ(fake_console_output(), "\x1b[1;1HPassed NULL pointer to vs_puts\r\n" + prompt);
}

TEST_F(error_reports, SilentWhenReportingIsOff) {
    // No input is queued here: a silent report returns the code without asking.
    report_errors = 0;
    EXPECT_EQ(wn_errorhandler(-1, 1), -1);
    EXPECT_EQ(fake_console_output(), "");
}

TEST_F(error_reports, CtrlCAtThePromptEndsTheProgram) {
    fake_push_console("\x03");
    // The fake platform turns the end of the program into an exception, which lets the test go on.
    EXPECT_THROW(wn_errorhandler(-3, 52), fake_exit);
}

TEST_F(error_reports, UnknownCodeOrNameStillReads) {
    fake_push_console("\r\r");
    // Codes outside -1..-12 and numbers outside the name table, here 61 and 0, get the fallback
    // words. Two returns are queued because each report reads its own line.
    wn_errorhandler(-40, 61);
    wn_errorhandler(5, 0);
    EXPECT_EQ(fake_console_output(), "Unknown error in an unknown function\r\n" + prompt +
                                         "Unknown error in an unknown function\r\n" + prompt);
}

} // namespace
