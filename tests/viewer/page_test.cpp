#include "platform/platform.h"
#include "viewer_fixture.h"

namespace {

// Window frame at column 6, row 3: text row r is screen row r + 3, from column 7.
constexpr int TEXT_ROW_OFFSET = 3;
// Counted from 1 as on the screen. The strings returned by row count from 0, so the checks use
// TEXT_COLUMN - 1.
constexpr int TEXT_COLUMN = 7;

// The first links form a known path, 9999 to 100 to 200 to 300, which lets the tests follow the
// first link again and again and know where they are.
const std::string three_links =
    "^9999 Topics\n"
    "!Alpha\n100\n!Beta\n200\n!Gamma\n300\n"
    "Topics: Alpha Beta Gamma\n"
    "#\n"
    "^100\n!Beta\n200\nAlpha page, on to Beta\n#\n"
    "^200\n!Gamma\n300\nBeta page, on to Gamma\n#\n"
    "^300\n!Alpha\n100\nGamma page, back to Alpha\n#\n"
    "^11000\nAbout the viewer\n#\n"
    "^12000\nThe keys\n#\n";

class page_test : public viewer_fixture {};

TEST_F(page_test, FirstPageShowsItsTextItsLinksAndTheFourButtonsWithContinueCurrent) {
    write_help(three_links);
    then([] {
        EXPECT_EQ(row(1 + TEXT_ROW_OFFSET).substr(TEXT_COLUMN - 1, 24), "Topics: Alpha Beta Gamma");
        int alpha = column_of(1 + TEXT_ROW_OFFSET, "Alpha");
        EXPECT_EQ(fake_cell_attr(alpha, 1 + TEXT_ROW_OFFSET), 0x0F) << "a link shows white on black";
        EXPECT_EQ(fake_cell_attr(TEXT_COLUMN, 1 + TEXT_ROW_OFFSET), 0x07) << "text shows grey on black";
        EXPECT_NE(row(3).find("Vorbix! "), std::string::npos);
        EXPECT_EQ(current_text(), " Continue ");
        for (const char* caption : {"Continue", "Previous", "Topics", "Keys"}) {
            bool shown = false;
            // A caption may stand on any of these three rows; the check does not fix which.
            for (int r = 20; r <= 22; ++r) {
                shown = shown || row(r).find(caption) != std::string::npos;
            }
            EXPECT_TRUE(shown) << caption;
        }
    });
    type(KEY_ALT_C);
    help_loop(TOPICS_NODE);
    EXPECT_TRUE(script_done());
    EXPECT_EQ(live_blocks(), start_count) << "labels, questions, window and name all freed";
    EXPECT_EQ(wn_window(0), nullptr);
    EXPECT_EQ(help_count, 0) << "the page's registration is taken back";
    EXPECT_EQ(help_depth, 0);
}

TEST_F(page_test, TabVisitsTheLinksInOrderThenTheStandardButtonsAndWrapsAround) {
    write_help(three_links);
    // A page starts on Continue, so the first Tab reaches Previous. Four standard buttons and
    // three links make seven, and the seventh Tab is back on Continue. The blanks are part of the
    // captions and must match.
    const char* expected[] = {" Previous ", "  Topics  ", "   Keys   ", "Alpha", "Beta", "Gamma", " Continue "};
    for (const char* caption : expected) {
        type(KEY_TAB);
        then([caption] { EXPECT_EQ(current_text(), caption); });
    }
    type(KEY_ALT_C);
    help_loop(TOPICS_NODE);
    EXPECT_TRUE(script_done());
}

TEST_F(page_test, FollowingLinksAndGoingBackRemembersTheCurrentButtonOfEachLevel) {
    write_help(three_links);
    auto follow_first_link = [this] {
        // From Continue, three Tabs pass Previous, Topics and Keys, and the fourth stands on the
        // first link. This holds on a newly opened page, which starts on Continue, but not on one
        // returned to.
        for (int i = 0; i < 4; ++i) {
            type(KEY_TAB);
        }
        type(KEY_ENTER);
    };
    follow_first_link(); // 9999 -> 100 by Alpha
    then([] { EXPECT_EQ(window_name(), "Vorbix! *"); });
    follow_first_link(); // 100 -> 200 by Beta
    follow_first_link(); // 200 -> 300 by Gamma
    then([] {
        EXPECT_EQ(window_name(), "Vorbix! ***");
        EXPECT_NE(row(1 + TEXT_ROW_OFFSET).find("Gamma page"), std::string::npos);
    });
    struct back_step {
        const char* page;
        const char* current;
        const char* name;
    };
    // Each step back shows the earlier page with the link that was followed from it still current,
    // and one star fewer.
    for (back_step b : {back_step{"Beta page", "Gamma", "Vorbix! **"}, back_step{"Alpha page", "Beta", "Vorbix! *"},
                        back_step{"Topics:", "Alpha", "Vorbix! "}}) {
        type(KEY_ESC);
        // The step runs later, inside help_loop, when the loop variable is gone, so b is captured
        // by copy.
        then([b] {
            EXPECT_NE(row(1 + TEXT_ROW_OFFSET).find(b.page), std::string::npos) << b.page;
            EXPECT_EQ(current_text(), b.current) << b.page;
            EXPECT_EQ(window_name(), b.name) << b.page;
        });
    }
    type(KEY_ESC); // back from level 1 ends the loop
    help_loop(TOPICS_NODE);
    EXPECT_TRUE(script_done());
    EXPECT_EQ(live_blocks(), start_count);
}

TEST_F(page_test, TheHistoryKeepsAHundredLevelsAndReplacesTheTopOne) {
    write_help(
        "^9999\n!Next\n500\nStart: Next\n#\n"
        "^500\n!Next\n501\nPage A Next\n#\n"
        "^501\n!Next\n502\nPage B Next\n#\n"
        "^502\n!Next\n500\nPage C Next\n#\n");
    // Link 1 leads to 500, link 2 to 501, link 3 to 502, and then around again, so link 150 shows
    // 502. Link 98 fills level 99 with 501. Links 99 to 150 all land on level 100, each replacing
    // the one before, which is why the title stops at 99 stars and one Esc gives Page B.
    for (int j = 1; j <= 150; ++j) {
        for (int i = 0; i < 4; ++i) {
            type(KEY_TAB);
        }
        type(KEY_ENTER);
    }
    then([] {
        EXPECT_EQ(window_name(), "Vorbix! " + std::string(99, '*'));
        EXPECT_NE(row(1 + TEXT_ROW_OFFSET).find("Page C"), std::string::npos) << "the 150th link led to 502";
    });
    type(KEY_ESC);
    then([] {
        EXPECT_NE(row(1 + TEXT_ROW_OFFSET).find("Page B"), std::string::npos) << "level 99 holds the 98th link's 501";
        EXPECT_EQ(window_name(), "Vorbix! " + std::string(98, '*'));
    });
    type(KEY_ALT_C);
    help_loop(TOPICS_NODE);
    EXPECT_TRUE(script_done());
    EXPECT_EQ(live_blocks(), start_count);
}

struct key_case {
    const char* name;
    std::uint16_t key;
    bool ends; // true: the key leaves a one-level history, ending the loop
};

TEST_F(page_test, KeysThatWorkFromAnyButton) {
    write_help(three_links);
    // From the third link: Alt-T opens Topics (a new level), Alt-K Keys, Esc and keypad
    // minus go back.
    for (int i = 0; i < 6; ++i) {
        type(KEY_TAB);
    }
    type(KEY_ALT_K);
    then([] {
        EXPECT_NE(row(1 + TEXT_ROW_OFFSET).find("The keys"), std::string::npos);
        EXPECT_EQ(window_name(), "Vorbix! *");
        EXPECT_EQ(current_text(), " Continue ");
    });
    type(KEY_ALT_T);
    then([] { EXPECT_EQ(window_name(), "Vorbix! **"); });
    type(KEY_PAD_MINUS);
    then([] { EXPECT_NE(row(1 + TEXT_ROW_OFFSET).find("The keys"), std::string::npos); });
    type(KEY_ESC);
    then([] { EXPECT_EQ(current_text(), "   Keys   ") << "Alt-K made Keys current before it pressed it"; });
    type(KEY_ALT_C);
    help_loop(TOPICS_NODE);
    EXPECT_TRUE(script_done());
}

TEST_F(page_test, AMissingNodeSaysSoAndKeepsTheStandardButtons) {
    write_help("^9999\n!Lost\n777\nA link to Lost\n#\n");
    for (int i = 0; i < 4; ++i) {
        type(KEY_TAB);
    }
    type(KEY_ENTER);
    then([] {
        EXPECT_EQ(row(1 + TEXT_ROW_OFFSET).substr(TEXT_COLUMN - 1, 24), "Text node 777 not found!");
        EXPECT_EQ(current_text(), " Continue ");
    });
    // Going backwards from Continue reaches the last link if there is one, so landing on Keys
    // shows that the page has none.
    type(KEY_SHIFT_TAB);
    then([] { EXPECT_EQ(current_text(), "   Keys   ") << "no link buttons on the page"; });
    type(KEY_ALT_C);
    help_loop(TOPICS_NODE);
    EXPECT_TRUE(script_done());
}

TEST_F(page_test, LinksWithNoPlaceInTheTextAreaAreLeftOff) {
    // One label occurs only past column 60, one never: neither gets a button, and the one
    // that does keeps its place in the Tab order.
    write_help("^9999\n!Far\n100\n!Nowhere\n100\n!Near\n100\n" + std::string(70, '.') + "Far\nNear\n#\n");
    type(KEY_TAB);
    type(KEY_TAB);
    type(KEY_TAB);
    type(KEY_TAB);
    // Far starts at column 71, after the 70 dots, and Nowhere is not in the text. Near is the
    // third link of the node, yet the fourth Tab reaches it, right after Keys, and the fifth wraps
    // to Continue.
    then([] { EXPECT_EQ(current_text(), "Near"); });
    type(KEY_TAB);
    then([] { EXPECT_EQ(current_text(), " Continue "); });
    type(KEY_ALT_C);
    help_loop(TOPICS_NODE);
    EXPECT_TRUE(script_done());
    EXPECT_EQ(live_blocks(), start_count);
}

// The attributes of text row r from column 1 to 60, in hex.
std::string text_attributes(int r, int from, int to) {
    std::string out;
    for (int c = from; c <= to; ++c) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", fake_cell_attr(TEXT_COLUMN - 1 + c, r + TEXT_ROW_OFFSET));
        out += hex;
    }
    return out;
}

// A link button covers exactly the cells its label shows: after markup (which takes no
// cell), and after characters of a UTF-8 line (one cell each, in their code page 437 form).
TEST_F(page_test, ALinkButtonCoversTheCellsItsLabelShows) {
    struct label_case {
        const char* name;
        const char* line;
        const char* label;
        const char* shown;  // the row as the screen shows it, from column 1
        const char* button; // the label as it shows
    };
    const label_case cases[] = {
        {"after colour markup", "See the |/Next|' page", "Next", "See the Next page", "Next"},
        {"after a hot letter", "~Go to Next", "Next", "Go to Next", "Next"},
        {"in a UTF-8 line", "Le caf\u00e9 \u2014 \u201cCaf\u00e9\u201d", "Caf\u00e9", "Le caf\x82 -- \"Caf\x82\"",
         "Caf\x82"},
    };
    for (const label_case& c : cases) {
        SCOPED_TRACE(c.name);
        write_help(std::string("^9999\n!") + c.label + "\n100\n" + c.line + "\n#\n^100\nPage 100\n#\n");
        steps.clear();
        next_step = 0;
        then([&c] {
            std::string shown = row(1 + TEXT_ROW_OFFSET).substr(TEXT_COLUMN - 1, std::strlen(c.shown));
            EXPECT_EQ(shown, c.shown);
            int at = static_cast<int>(shown.find(c.button)) + 1;
            int n = static_cast<int>(std::strlen(c.button));
            std::string covered;
            for (int k = 0; k < n; ++k) {
                covered += "0F";
            }
            EXPECT_EQ(text_attributes(1, at - 1, at + n), "07" + covered + "07")
                << "white on black over the label alone";
            fake_mouse_press(0, TEXT_COLUMN - 1 + at, 1 + TEXT_ROW_OFFSET);
            fake_mouse_release(0, TEXT_COLUMN - 1 + at, 1 + TEXT_ROW_OFFSET, fake_now_ms() + 20);
        });
        then([] {
            EXPECT_NE(row(1 + TEXT_ROW_OFFSET).find("Page 100"), std::string::npos) << "a click on its first cell";
        });
        type(KEY_ALT_C);
        help_loop(TOPICS_NODE);
        EXPECT_TRUE(script_done());
    }
}

// "|'" at the end of a line, as the Colours page tells authors to end a coloured stretch,
// colours the rest of the row; a colour that no character follows on its line does too.
TEST_F(page_test, AColourAtTheEndOfALineColoursTheRestOfTheRow) {
    write_help("^9999\n|Ogreen|'\nab|O\n#\n");
    then([] {
        EXPECT_EQ(text_attributes(1, 1, 7), "2F2F2F2F2F0707");
        EXPECT_EQ(text_attributes(1, 60, 60), "07");
        EXPECT_EQ(text_attributes(2, 1, 4), "07072F2F");
        EXPECT_EQ(text_attributes(2, 60, 60), "2F");
    });
    type(KEY_ALT_C);
    help_loop(TOPICS_NODE);
    EXPECT_TRUE(script_done());
}

// A link to a number past 16 bits leads to no node, not to the one its low bits name: its
// label stays text, and the page has no button for it.
TEST_F(page_test, ALinkToANumberPastSixteenBitsIsNoButton) {
    write_help("^9999\n!Far\n70000\n!Near\n100\nFar and Near\n#\n^4464\nWrapped\n#\n^100\nPage 100\n#\n");
    for (int i = 0; i < 4; ++i) {
        type(KEY_TAB);
    }
    then([] {
        EXPECT_EQ(current_text(), "Near");
        EXPECT_EQ(text_attributes(1, 1, 3), "070707") << "Far shows as text";
    });
    type(KEY_TAB);
    then([] { EXPECT_EQ(current_text(), " Continue "); });
    type(KEY_ALT_C);
    help_loop(TOPICS_NODE);
    EXPECT_TRUE(script_done());
}

// q closes the viewer from any page as Continue does; the wheel moves between links and
// buttons as Tab and Shift-Tab do.
TEST_F(page_test, QClosesAndTheWheelMovesBetweenButtons) {
    write_help(three_links);
    then([] { fake_push_bytes("\x1b[<65;20;10M"); }); // wheel down
    then([] { EXPECT_EQ(current_text(), " Previous "); });
    then([] { fake_push_bytes("\x1b[<65;20;10M"); });
    then([] { EXPECT_EQ(current_text(), "  Topics  "); });
    then([] { fake_push_bytes("\x1b[<64;20;10M\x1b[<64;20;10M\x1b[<64;20;10M"); }); // wheel up three times
    then([] { EXPECT_EQ(current_text(), "Gamma"); });
    type(KEY_ENTER);
    then([] { EXPECT_EQ(window_name(), "Vorbix! *"); });
    then([] { fake_push_bytes("q"); });
    help_loop(TOPICS_NODE);
    EXPECT_TRUE(script_done()) << "q ended the loop from the second level, as Continue does";
    EXPECT_EQ(live_blocks(), start_count);
}

// Ctrl-L paints the whole screen again: a cell spoilt behind the library's back is right
// again.
TEST_F(page_test, CtrlLPaintsTheScreenAgain) {
    write_help(three_links);
    std::string before;
    then([&before] {
        before = row(4) + row(5);
        std::uint8_t* video = pc_video_memory(0xB800);
        video[(3 * 80 + 10) * 2] = '#'; // row 4, column 11
        video[(4 * 80 + 60) * 2] = '#';
        EXPECT_NE(row(4) + row(5), before);
        fake_push_key(0x260C);
    });
    then([&before] { EXPECT_EQ(row(4) + row(5), before); });
    type(KEY_ALT_C);
    help_loop(TOPICS_NODE);
    EXPECT_TRUE(script_done());
}

TEST_F(page_test, ClickingALinkFollowsItAndClickingOutsideEndsTheLoop) {
    write_help(three_links);
    then([this] {
        // The column can be looked up only once the page is on the screen, so the click is made
        // within the step.
        int beta = column_of(1 + TEXT_ROW_OFFSET, "Beta");
        fake_mouse_press(0, beta, 1 + TEXT_ROW_OFFSET);
        fake_mouse_release(0, beta, 1 + TEXT_ROW_OFFSET, fake_now_ms() + 20);
    });
    then([] { EXPECT_NE(row(1 + TEXT_ROW_OFFSET).find("Beta page"), std::string::npos); });
    // Column 2 is left of the window frame at column 6, so this click falls outside and ends the
    // loop.
    click(2, 24);
    help_loop(TOPICS_NODE);
    EXPECT_TRUE(script_done());
    EXPECT_EQ(live_blocks(), start_count);
}

TEST_F(page_test, TheThirtySixthLinkOfANodeIsIgnored) {
    std::string text = "^9999\n";
    std::string lines[3];
    for (int i = 1; i <= 36; ++i) {
        char label[8];
        std::snprintf(label, sizeof label, "L%02d", i);
        text += std::string("!") + label + "\n100\n";
        // Twelve labels go on a line: L01 to L12, L13 to L24, L25 to L36. At four characters each
        // a line takes 48 columns, inside the 60 of the text area, so L36 is left out by the limit
        // on links and not for want of a place.
        lines[(i - 1) / 12] += std::string(label) + " ";
    }
    write_help(text + lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n#\n^100\nA page\n#\n");
    type(KEY_SHIFT_TAB);
    then([] { EXPECT_EQ(current_text(), "L35") << "the last button before Continue is the 35th link"; });
    type(KEY_ALT_C);
    help_loop(TOPICS_NODE);
    EXPECT_TRUE(script_done());
    EXPECT_EQ(live_blocks(), start_count);
}

TEST_F(page_test, AltLeftOrLGoesBackAndAltRightForwardAgainUntilANewLinkIsFollowed) {
    write_help(three_links);
    for (int level = 0; level < 3; ++level) { // 9999 -> 100 -> 200 -> 300 by the first link
        for (int i = 0; i < 4; ++i) {
            type(KEY_TAB);
        }
        type(KEY_ENTER);
    }
    type(KEY_ALT_LEFT);
    type(KEY_L);
    type(KEY_ALT_LEFT);
    then([] {
        EXPECT_EQ(window_name(), "Vorbix! ");
        EXPECT_NE(row(1 + TEXT_ROW_OFFSET).find("Topics:"), std::string::npos);
    });
    type(KEY_ALT_RIGHT);
    type(KEY_ALT_RIGHT);
    then([] {
        EXPECT_NE(row(1 + TEXT_ROW_OFFSET).find("Beta page"), std::string::npos);
        EXPECT_EQ(window_name(), "Vorbix! **");
        EXPECT_EQ(current_text(), "Gamma") << "the button current when the page was left";
    });
    type(KEY_ALT_LEFT);
    type(KEY_ALT_K); // a new page: the pages ahead are gone
    type(KEY_ALT_RIGHT);
    then([] {
        EXPECT_NE(row(1 + TEXT_ROW_OFFSET).find("The keys"), std::string::npos);
        EXPECT_EQ(window_name(), "Vorbix! **");
    });
    type(KEY_ALT_LEFT);
    type(KEY_ALT_LEFT);
    type(KEY_ALT_LEFT); // back from the first level ends the loop
    help_loop(TOPICS_NODE);
    EXPECT_TRUE(script_done());
    EXPECT_EQ(live_blocks(), start_count);
}

} // namespace

namespace {

// A help window opened over a page runs dialogs of its own; the buttons pressed there must
// not become what the page's keys return afterwards.
TEST_F(page_test, AltLeftAfterTheHelpOfAPageStillGoesBack) {
    write_help(three_links);
    for (int i = 0; i < 4; ++i) {
        type(KEY_TAB);
    }
    type(KEY_ENTER); // 9999 -> 100
    type(KEY_F1);
    type(KEY_ALT_C); // Continue closes the help window
    // Must act on page 100 and return to the topics page. If the Continue pressed in the nested
    // help still counted, this key would end the loop instead, and the check below would not see
    // the first page.
    type(KEY_ALT_LEFT);
    then([] {
        EXPECT_EQ(window_name(), "Vorbix! ");
        EXPECT_NE(row(1 + TEXT_ROW_OFFSET).find("Topics:"), std::string::npos);
    });
    type(KEY_ALT_C);
    help_loop(TOPICS_NODE);
    EXPECT_TRUE(script_done());
    EXPECT_EQ(live_blocks(), start_count);
}

} // namespace
