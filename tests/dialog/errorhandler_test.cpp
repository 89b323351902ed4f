/*
 * Checks the console text db_errorhandler writes for pairs of error code and function name, and
 * that setting report_errors to 0 silences it.
 */
#include "dialog_fixture.h"

namespace {

using reports = dialog_fixture;

TEST_F(reports, MessagesAndNames) {
    struct report_case {
        std::int16_t code;
        std::int16_t name;
        const char* line;
    };
    // A code such as -200 and a name such as 0 or DB_NAME_COUNT + 1 each fall back to their own
    // "unknown" wording, while the other half of the line stays exact.
    const report_case cases[] = {
        {DB_INVALID_TYPE, DB_NAME_DISPLAYQ, "Invalid question type in db_displayq"},
        {DB_BAD_PARAMETERS, DB_NAME_SELECTQ, "Passed bad parameters to db_selectq"},
        {DB_NULL_POINTER, DB_NAME_UPDATETARGETQ, "Passed NULL pointer to db_updatetargetq"},
        {DB_OUT_OF_MEMORY, DB_NAME_EDLIN, "Out of memory in db_edlin"},
        {DB_OUT_OF_MEMORY, DB_NAME_LST_DISPLAY, "Out of memory in lst_display"},
        {DB_NULL_POINTER, DB_NAME_LST_RUNP, "Passed NULL pointer to lst_runp"},
        {-200, DB_NAME_RUN, "Unknown error in db_run"},
        {DB_NULL_POINTER, DB_NAME_COUNT + 1, "Passed NULL pointer to an unknown function"},
        {DB_NULL_POINTER, 0, "Passed NULL pointer to an unknown function"},
    };
    for (const report_case& c : cases) {
        // The Enter is queued before the call because the handler ends in a prompt that reads a
        // key.
        fake_push_console("\r");
        db_errorhandler(c.code, c.name);
        EXPECT_EQ(fake_console_output(), std::string(c.line) + "\r\nPress Ctrl-C to exit, Enter to continue?");
        fake_clear_console_output();
    }
}

TEST_F(reports, NothingWhileReportsAreOff) {
    report_errors = 0;
    db_errorhandler(DB_NULL_POINTER, DB_NAME_RUN);
    // The error code still comes back to the caller; only the text is held back.
    EXPECT_EQ(db_display(nullptr), DB_NULL_POINTER);
    EXPECT_EQ(fake_console_output(), "");
    report_errors = 1;
}

} // namespace
