#include "viewer_fixture.h"

namespace {

// Frame at column 6, row 3: text row 1 is screen row 4.
constexpr int FIRST_TEXT_ROW = 4;

const std::string pages =
    "^9999 Topics\nThe topics page\n#\n"
    "^11000\nAbout the viewer\n#\n"
    "^12000\nThe keys page\n#\n";

class buttons_test : public viewer_fixture {
protected:
    // A quick click (press and release well within the click time) on a standard button.
    void click_button(const char* caption) {
        then([caption] {
            for (int r = 20; r <= 22; ++r) {
                if (const int c = column_of(r, caption); c != 0) {
                    fake_mouse_press(0, c, r);
                    fake_mouse_release(0, c, r, fake_now_ms() + 20);
                    return;
                }
            }
            ADD_FAILURE() << caption << " is not on the screen";
        });
    }
    void expect_page(const char* text) {
        then([text] { EXPECT_NE(row(FIRST_TEXT_ROW).find(text), std::string::npos) << row(FIRST_TEXT_ROW); });
    }
};

// Topics and Keys share Continue's keys (Enter presses each of them); a click on one
// presses that one, so the viewer goes to its page and stays open.
TEST_F(buttons_test, AQuickClickOnAStandardButtonPressesThatButton) {
    write_help(pages);
    click_button("Keys");
    expect_page("The keys page");
    click_button("Topics");
    expect_page("The topics page");
    click_button("Previous");
    expect_page("The keys page");
    click_button("Continue");
    help_loop(TOPICS_NODE);
    EXPECT_TRUE(script_done()) << "the viewer closed before the last click";
    EXPECT_EQ(live_blocks(), start_count);
}

} // namespace
