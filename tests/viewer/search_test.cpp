#include "viewer/helpfile.h"
#include "viewer_fixture.h"

namespace {

const std::string pages =
    "^9999 Topics\n"
    "!Alpha\n100\n"
    "Topics: Alpha and more\n"
    "#\n"
    "^100\n!Go |0to~ Zeta\n300\n"
    "Alpha page with MiXeD case Needle\n"
    "and a second needle here\n"
    "Go |0to~ Zeta\n"
    "#\n"
    "^200\nBeta page: ne~edle hidden by markup\n#\n"
    "^300\n!Back\n100\nZeta page, go Back\n#\n"
    "^400\n!Hidden label word\n100\nNothing of the label stands in this text\n#\n"
    "^500\nA long line of filler words before the one word that is sought: zebra\n#\n"
    "^11000\nAbout the viewer\n#\n"
    "^11100\nAbout searching\n#\n"
    "^12000\nThe keys\n#\n";

// The search box: frame at column 16, row 8; its field on row 10 from column 25, its
// message centred on row 12.
constexpr int FIELD_ROW = 10;
constexpr int MESSAGE_ROW = 12;
// The list of matches: frame at column 9, row 4, an item per row from row 5, text from
// column 11 (after the marker column).
constexpr int FRAME_COLUMN = 9;
constexpr int FIRST_ITEM_ROW = 5;
constexpr int ITEM_COLUMN = 11;

std::string trimmed(std::string s) {
    s.erase(s.find_last_not_of(" \x00", std::string::npos, 2) + 1);
    return s;
}
std::string field() { return trimmed(fake_row_text(FIELD_ROW).substr(25, 34)); }
std::string message() {
    std::string text = trimmed(fake_row_text(MESSAGE_ROW).substr(16, 46));
    return text.substr(std::min(text.size(), text.find_first_not_of(' ')));
}
// The items of the list on screen, each without its marker column and trailing blanks.
std::vector<std::string> items() {
    std::vector<std::string> out;
    for (int r = FIRST_ITEM_ROW; r < 25; ++r) {
        if (fake_cell_char(FRAME_COLUMN, r) != 0xB3) {
            break;
        }
        out.push_back(trimmed(fake_row_text(r).substr(ITEM_COLUMN - 1, 58)));
    }
    return out;
}
std::string screen_text() {
    std::string all;
    for (int r = 1; r <= 25; ++r) {
        all += fake_row_text(r) + "\n";
    }
    return all;
}

class search_test : public viewer_fixture {
protected:
    // Opens the search box with `key` and asks for `words`.
    void search_for(const std::string& words, const std::string& key = "/") {
        then([key] { fake_push_bytes(key); });
        then([words] { fake_push_bytes(words + "\r"); });
    }
    void finish() {
        type(KEY_ALT_C);
        help_loop(TOPICS_NODE);
        EXPECT_TRUE(script_done());
        EXPECT_EQ(live_blocks(), start_count) << "the box, the list, its texts and windows are freed";
        EXPECT_EQ(help_count, 0);
    }
};

TEST_F(search_test, ListsOneLinePerNodeThatHoldsTheText) {
    struct row {
        const char* words;
        std::vector<std::string> expected;
    };
    const row rows[] = {
        {"needle",
         {"100  Alpha page with MiXeD case Needle", "200  Beta page: needle hidden by markup"}}, // once per node
        {"MIXED CASE", {"100  Alpha page with MiXeD case Needle"}},
        {"go to zeta", {"100  Go to Zeta"}},                                   // markup in the text is not searched
        {"label word", {"400  Hidden label word"}},                            // a label that is nowhere in the text
        {"back", {"300  Zeta page, go Back"}},                                 // the text before the label
        {"zebra", {"500  ..words before the one word that is sought: zebra"}}, // the match in view
        {"filler", {"500  A long line of filler words before the one word tha"}},
        {"a",
         {"9999  Topics: Alpha and more", "100  Alpha page with MiXeD case Needle",
          "200  Beta page: needle hidden by markup", "300  Zeta page, go Back",
          "400  Nothing of the label stands in this text", "500  A long line of filler words before the one word tha",
          "11000  About the viewer", "11100  About searching"}},
    };
    write_help(pages);
    for (const row& r : rows) {
        search_for(r.words);
        then([&r] {
            std::vector<std::string> expected;
            for (const std::string& e : r.expected) {
                expected.push_back(std::string(5 - std::min<std::size_t>(5, e.find(' ')), ' ') + e);
            }
            EXPECT_EQ(items(), expected) << r.words;
            fake_push_key(KEY_ESC);
        });
    }
    finish();
}

TEST_F(search_test, TheMatchedLettersShowInTheHotColours) {
    write_help(pages);
    search_for("needle");
    then([] {
        // The second item is not current: its match is red on black, the rest white on black.
        int column = ITEM_COLUMN + 7 + static_cast<int>(std::string("Beta page: ").size());
        for (int c = column; c < column + 6; ++c) {
            EXPECT_EQ(fake_cell_attr(c, FIRST_ITEM_ROW + 1), 0x04) << c;
        }
        EXPECT_EQ(fake_cell_attr(column - 1, FIRST_ITEM_ROW + 1), 0x0F);
        EXPECT_EQ(fake_cell_attr(column + 6, FIRST_ITEM_ROW + 1), 0x0F);
        EXPECT_NE(row(4).find("Found on 2 pages"), std::string::npos);
        fake_push_key(KEY_ESC);
    });
    finish();
}

// After a search has opened a page, n opens the next match and N the previous one (past
// either end, the other end), each with the found text in the hot-key colours; a page
// reached otherwise shows no marks.
TEST_F(search_test, NAndShiftNWalkTheMatchesAndThePageMarksTheFoundText) {
    write_help(pages);
    // Found text on a page: text row 1 is screen row 4, from column 7.
    auto marked = [](const char* line, const char* words) {
        std::string shown = fake_row_text(4).substr(6, 60);
        int at = static_cast<int>(shown.find(line));
        if (at < 0) {
            return std::string("page not shown: ") + shown;
        }
        std::string out;
        for (int c = 0; c < static_cast<int>(std::strlen(line)); ++c) {
            out += fake_cell_attr(7 + at + c, 4) == 0x04 ? '^' : '.';
        }
        (void)words;
        return out;
    };
    then([] { fake_push_bytes("n"); }); // before any search: nothing
    then([] { EXPECT_EQ(window_name(), "Vorbix! "); });
    search_for("needle");
    then([] { fake_push_key(KEY_ENTER); }); // the first match, 100
    then([&] {
        EXPECT_EQ(marked("Alpha page with MiXeD case Needle", "needle"), "...........................^^^^^^");
        fake_push_bytes("n");
    });
    then([&] {
        EXPECT_EQ(marked("Beta page: needle hidden", "needle"), "...........^^^^^^.......");
        EXPECT_EQ(window_name(), "Vorbix! **");
        fake_push_bytes("n"); // past the last: the first again
    });
    then([&] {
        EXPECT_EQ(marked("Alpha page", "needle"), "..........");
        EXPECT_NE(fake_row_text(4).find("Alpha page"), std::string::npos);
        fake_push_bytes("N"); // before the first: the last
    });
    then([&] {
        EXPECT_NE(fake_row_text(4).find("Beta page"), std::string::npos);
        fake_push_key(KEY_ESC); // back to 100, not by the search: no marks
    });
    then([&] { EXPECT_EQ(marked("Alpha page with MiXeD case Needle", "needle"), std::string(33, '.')); });
    finish();
}

TEST_F(search_test, EnterOpensTheMatchAsALinkWouldAndTheHistoryGrows) {
    write_help(pages);
    search_for("needle");
    then([] { fake_push_bytes("\x1b[B\r"); }); // Down, Enter: the second match
    then([] {
        EXPECT_EQ(window_name(), "Vorbix! *");
        EXPECT_NE(row(4).find("Beta page: needle hidden by markup"), std::string::npos);
        EXPECT_EQ(current_text(), " Continue ");
    });
    type(KEY_ESC);
    then([] {
        EXPECT_EQ(window_name(), "Vorbix! ");
        EXPECT_NE(row(4).find("Topics: Alpha and more"), std::string::npos);
    });
    type(KEY_ALT_RIGHT);
    then([] {
        EXPECT_EQ(window_name(), "Vorbix! *");
        EXPECT_NE(row(4).find("Beta page"), std::string::npos);
    });
    finish();
}

TEST_F(search_test, EscLeavesThePageAsItWas) {
    write_help(pages);
    auto before = std::make_shared<std::string>();
    type(KEY_TAB); // Previous current, to see that it stays so
    then([before] { *before = screen_text(); });
    struct way {
        const char* keys; // after the box has opened
        const char* what;
    };
    static const way ways[] = {
        {"needle\r", "Esc in the list"},
        {"", "Esc in the box"},
        {"nowhere\r", "Esc after no match"},
    };
    for (const way& w : ways) {
        then([] { fake_push_bytes("/"); });
        then([&w] { fake_push_bytes(w.keys); });
        type(KEY_ESC);
        then([before, &w] {
            EXPECT_EQ(screen_text(), *before) << w.what;
            EXPECT_EQ(current_text(), " Previous ") << w.what;
            EXPECT_EQ(window_name(), "Vorbix! ") << w.what;
        });
    }
    then([] { fake_push_bytes("/"); });
    then([] { fake_push_bytes("\t\t\r"); }); // Tab to Cancel, Enter
    then([before] { EXPECT_EQ(screen_text(), *before) << "Cancel"; });
    type(KEY_ALT_LEFT); // the page still goes back as it did: out of the viewer from here
    help_loop(TOPICS_NODE);
    EXPECT_TRUE(script_done());
    EXPECT_EQ(live_blocks(), start_count);
}

TEST_F(search_test, NoMatchSaysSoInTheBoxAndKeepsTheField) {
    write_help(pages);
    search_for("zetas");
    then([] {
        EXPECT_EQ(message(), "Not found.");
        EXPECT_EQ(field(), "zetas");
        EXPECT_NE(row(8).find("Search"), std::string::npos) << "the box stays";
        fake_push_bytes("\x7f\r"); // Backspace: "zeta"
    });
    then([] {
        EXPECT_EQ(items(), (std::vector<std::string>{"  100  Go to Zeta", "  300  Zeta page, go Back"}));
        fake_push_key(KEY_ESC);
    });
    finish();
}

TEST_F(search_test, AnEmptyFieldAsksForText) {
    write_help(pages);
    search_for("x\x7f"); // whatever the field held before: typed over, then rubbed out
    then([] {
        EXPECT_EQ(message(), "Type the text to find.");
        fake_push_key(KEY_ESC);
    });
    finish();
}

TEST_F(search_test, TheBoxOffersTheLastTextAgainAndAltSWorksAsTheSlash) {
    write_help(pages);
    search_for("zeta");
    then([] { fake_push_key(KEY_ESC); });
    then([] { fake_push_key(KEY_ALT_S); });
    then([] {
        EXPECT_EQ(field(), "zeta");
        fake_push_key(KEY_ALT_S); // in the box it presses Search
    });
    then([] {
        EXPECT_EQ(items(), (std::vector<std::string>{"  100  Go to Zeta", "  300  Zeta page, go Back"}));
        fake_push_key(KEY_ESC);
    });
    finish();
}

TEST_F(search_test, ASlashTypedIntoTheFieldIsASlash) {
    write_help(pages + "^600\nEither and/or both\n#\n");
    then([] { fake_push_bytes("/"); });
    then([] { fake_push_bytes("and/or"); });
    then([] {
        EXPECT_EQ(field(), "and/or");
        fake_push_bytes("/");
    });
    then([] {
        EXPECT_EQ(field(), "and/or/") << "a slash at the end of the text";
        fake_push_bytes("\x7f\r");
    });
    then([] {
        EXPECT_EQ(items(), std::vector<std::string>{"  600  Either and/or both"});
        fake_push_key(KEY_ESC);
    });
    finish();
}

TEST_F(search_test, F1InTheBoxOpensItsOwnHelp) {
    write_help(pages);
    then([] { fake_push_bytes("/"); });
    type(KEY_F1);
    then([] {
        EXPECT_EQ(window_name(), "Vorbix! Tutorial ");
        EXPECT_NE(row(5).find("About searching"), std::string::npos);
        fake_push_bytes("/"); // no second search from the help of the search
    });
    then([] {
        EXPECT_EQ(window_name(), "Vorbix! Tutorial ");
        fake_push_key(KEY_ALT_C);
    });
    then([] {
        EXPECT_NE(row(8).find("Search"), std::string::npos) << "back in the box";
        fake_push_key(KEY_ESC);
    });
    finish();
}

TEST_F(search_test, AFileWithMoreMatchesThanTheListHoldsShowsTheFirst) {
    std::string text = "^9999\nTopics\n#\n";
    for (int node = 1; node <= HELP_MAX_HITS + 100; ++node) {
        text += "^" + std::to_string(node + 1000) + "\nPage " + std::to_string(node) + " of many\n#\n";
    }
    write_help(text);
    search_for("of many");
    then([] {
        EXPECT_NE(row(4).find("Found on 600 pages, the first 500"), std::string::npos) << row(4);
        EXPECT_EQ(items().front(), " 1001  Page 1 of many");
        fake_push_bytes("\x1b[F\r"); // End, Enter: the last one listed
    });
    then([] {
        EXPECT_NE(row(4).find("Page 500 of many"), std::string::npos);
        EXPECT_EQ(window_name(), "Vorbix! *");
    });
    finish();
}

// Whatever allocation fails, while the box opens or during the search, the viewer goes on
// to the page it was on, and every block it took comes back. A failed allocation counts
// as one block (the allocator counts every call) and waits for a key, which F10, bound to
// nothing, answers.
TEST_F(search_test, AFailedAllocationLeavesNothingBehind) {
    write_help(pages);
    report_errors = 0;
    auto failures = std::make_shared<int>(0);
    for (unsigned n = 1; n <= 14; ++n) {
        for (bool at_open : {true, false}) {
            std::string what = std::to_string(n) + (at_open ? " at the opening" : " in the search");
            auto fail = [n] {
                wn_malloc_fail_nth(n);
                fake_push_key(0x4400, fake_now_ms() + 1000);
            };
            then([fail, at_open] {
                if (at_open) {
                    fail();
                }
                fake_push_bytes("/");
            });
            then([fail, at_open] {
                if (fake_row_text(8).find("Search") != std::string::npos) {
                    if (!at_open) {
                        fail();
                    }
                    fake_push_bytes("needle\r");
                }
            });
            then([] {
                if (fake_row_text(8).find("Search") != std::string::npos ||
                    fake_row_text(4).find("Found on") != std::string::npos) {
                    fake_push_key(KEY_ESC);
                }
            });
            then([failures, what] {
                *failures += wn_malloc_fail_pending() ? 0 : 1;
                wn_malloc_fail_nth(0);
                EXPECT_EQ(window_name(), "Vorbix! ") << what;
                EXPECT_NE(row(4).find("Topics: Alpha"), std::string::npos) << what;
            });
        }
    }
    type(KEY_ALT_C);
    help_loop(TOPICS_NODE);
    EXPECT_TRUE(script_done());
    EXPECT_GT(*failures, 10);
    EXPECT_EQ(live_blocks(), start_count + *failures);
    EXPECT_EQ(help_count, 0);
}

class mono_search_test : public search_test {
protected:
    mono_search_test() { start_in_setup = false; }
};

// On a monochrome display the list takes the page's monochrome colours: the current item
// black on grey, the others grey on black, as the page's buttons are.
TEST_F(mono_search_test, TheListTakesThePagesColours) {
    fake_reset({.mode = 7});
    help_setcolors();
    help_start(text_name.c_str(), index_name.c_str());
    start_count = live_blocks();
    write_help(pages);
    search_for("needle");
    then([] {
        EXPECT_EQ(fake_cell_attr(ITEM_COLUMN + 7, FIRST_ITEM_ROW), 0x70) << "current";
        EXPECT_EQ(fake_cell_attr(ITEM_COLUMN + 7, FIRST_ITEM_ROW + 1), 0x07) << "idle";
        fake_push_key(KEY_ESC);
    });
    finish();
}

// A list line: the number, then the line with every match hot and the text's markup
// characters escaped; a long line is shown from before its match, up to 51 cells.
TEST(OptionText, MarksEveryMatchAndEscapesTheMarkup) {
    struct row {
        std::uint16_t node;
        const char* line;
        const char* words;
        const char* option;
    };
    const std::string sixty(60, 'a');
    std::string sixty_marked = "    1  ";
    for (int i = 0; i < 51; ++i) {
        sixty_marked += "~a"; // matches side by side, the last cut by the room
    }
    const std::string tail = "A long line of filler words before the one word that is sought: zebra";
    const row rows[] = {
        {100, "Alpha needle here", "needle", "  100  Alpha ~n~e~e~d~l~e here"},
        {7, "Needle and needle, NEEDLE", "needle", "    7  ~N~e~e~d~l~e and ~n~e~e~d~l~e, ~N~E~E~D~L~E"},
        {65535, "a|b~c\\d needle", "needle", "65535  a\\|b\\~c\\\\d ~n~e~e~d~l~e"},
        {12, "x a~b y", "A~B", "   12  x ~a\\~~b y"},
        {500, tail.c_str(), "zebra", "  500  ..words before the one word that is sought: ~z~e~b~r~a"},
        {500, tail.c_str(), "before the one word",
         "  500  A long line of filler words ~b~e~f~o~r~e~ ~t~h~e~ ~o~n~e~ ~w~o~r~d tha"}, // cut at 51 cells
        {1, sixty.c_str(), "aa", sixty_marked.c_str()},
        {2, "aaa", "aa", "    2  ~a~aa"},
    };
    for (const row& r : rows) {
        help_hit hit;
        hit.node = r.node;
        std::snprintf(hit.line, sizeof hit.line, "%s", r.line);
        hit.at = static_cast<std::int16_t>(help_findtext(hit.line, r.words));
        char option[8 + 2 * 51 + 1];
        help_optiontext(hit, r.words, option);
        EXPECT_STREQ(option, r.option) << r.line;
    }
}

} // namespace
