#include "viewer_fixture.h"

namespace {

const std::string small_help =
    "^9999\nThe topics page\n#\n"
    "^11000\nAbout the viewer\n#\n"
    "^502\nNode five hundred and two\n#\n"
    "^804\nNode eight hundred and four\n#\n";

class loop_test : public viewer_fixture {};

struct error_case {
    const char* name;
    bool text_missing; // else only the index is missing
    std::function<void(viewer_fixture*)> close;
};

TEST_F(loop_test, TheErrorBoxSaysWhichFileIsMissingAndClosesEveryWay) {
    const error_case cases[] = {
        {"Enter", true, [](viewer_fixture*) { fake_push_key(KEY_ENTER); }},
        {"Alt-C", true, [](viewer_fixture*) { fake_push_key(KEY_ALT_C); }},
        {"Esc", true, [](viewer_fixture*) { fake_push_key(KEY_ESC); }},
        {"keypad minus", false, [](viewer_fixture*) { fake_push_key(KEY_PAD_MINUS); }},
        {"click outside", false,
         [](viewer_fixture*) {
             fake_mouse_press(0, 2, 2);
             fake_mouse_release(0, 2, 2, fake_now_ms() + 20);
         }},
    };
    for (const error_case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.text_missing) {
            std::remove(text_name.c_str());
            std::remove(index_name.c_str());
        } else {
            dir.write("help.txt", small_help);
            std::remove(index_name.c_str());
        }
        steps.clear();
        next_step = 0;
        then([&c] {
            std::string message =
                c.text_missing ? "No help file! Help is not available" : "No help index file! Help is not available";
            int width = static_cast<int>(message.size()) + 2;
            int x = (80 - width) / 2;
            EXPECT_EQ(fake_cell_char(x, 8), 0xDA) << "frame corner at column " << x << ", row 8";
            EXPECT_EQ(fake_cell_char(x + width + 1, 8), 0xBF);
            // Centred in the interior, which starts one column right of the frame.
            int column = x + 1 + (width - static_cast<int>(message.size())) / 2;
            EXPECT_EQ(row(10).substr(static_cast<std::size_t>(column - 1), message.size()), message);
            EXPECT_EQ(fake_cell_attr(column, 10), 0x4F) << "white on red";
        });
        then([this, &c] { c.close(this); });
        help_loop(TOPICS_NODE);
        EXPECT_TRUE(script_done());
        EXPECT_EQ(wn_window(0), nullptr);
        EXPECT_EQ(live_blocks(), start_count);
    }
}

TEST_F(loop_test, TheRegistryTakesAHundredEntriesAndUpdatesARegisteredObject) {
    static char objects[101];
    for (int i = 0; i < 100; ++i) {
        // A new entry returns its place in the registry, which is also what help_unregister
        // expects back.
        ASSERT_EQ(help_register(&objects[i], HELP_FIXED, static_cast<std::uint16_t>(i)), i);
    }
    EXPECT_EQ(help_register(&objects[100], HELP_FIXED, 1), HELP_REGISTRY_FULL);
    EXPECT_EQ(help_count, 100);
    // Makes room for one more, so that a second entry for objects[5] would show as a count of 100
    // instead of being refused as full.
    help_count = 99;
    EXPECT_EQ(help_register(&objects[5], HELP_BY_QUESTION, 700), HELP_REREGISTERED);
    EXPECT_EQ(help_count, 99);
    EXPECT_EQ(help_registry[5].kind, HELP_BY_QUESTION);
    EXPECT_EQ(help_registry[5].node, 700);

    // Taking back anything but the newest entry of the same object changes nothing.
    help_unregister(HELP_REREGISTERED, &objects[5]);
    help_unregister(HELP_REGISTRY_FULL, &objects[100]);
    // Here the object matches but the entry is not the newest; in the next call the entry is the
    // newest but the object is another one. Both must match before the count drops.
    help_unregister(5, &objects[5]);
    help_unregister(98, &objects[97]);
    EXPECT_EQ(help_count, 99);
    help_unregister(98, &objects[98]);
    EXPECT_EQ(help_count, 98);
}

TEST_F(loop_test, TheHelpHookOpensTheNodeTheRegistrationNames) {
    write_help(small_help);
    dialog_box dialog;
    // By question, the node is the registered base plus id_select: 500 + 2 is 502. By item, it is
    // the base plus selected: 800 + 4 is 804. An object without a registration, or a null one,
    // gets the topics page.
    dialog.id_select = 2;
    list_rec list;
    list.selected = 4;
    dialog_box unregistered;
    ASSERT_GE(help_register(&dialog, HELP_BY_QUESTION, 500), 0);
    ASSERT_GE(help_register(&list, HELP_BY_ITEM, 800), 0);
    struct hook_case {
        void* object;
        const char* shown;
    };
    for (hook_case h : {hook_case{&dialog, "Node five hundred and two"}, hook_case{&list, "Node eight hundred"},
                        hook_case{&unregistered, "The topics page"}, hook_case{nullptr, "The topics page"}}) {
        steps.clear();
        next_step = 0;
        then([h] { EXPECT_NE(row(4).find(h.shown), std::string::npos) << h.shown; });
        type(KEY_ALT_C);
        EXPECT_EQ(help_hook(h.object), 1);
        EXPECT_TRUE(script_done()) << h.shown;
    }
    dialog_box ignored;
    ASSERT_GE(help_register(&ignored, 2, 500), 0);
    EXPECT_EQ(help_hook(&ignored), 1);
    EXPECT_EQ(wn_window(0), nullptr) << "kind 2 opens nothing";
    EXPECT_EQ(live_blocks(), start_count);
}

// A list registered before its dialog was displayed is a null pointer: the registry
// refuses it where the node would be read from it, and the help key without an object
// (in a fill-in field) finds no entry of a null object, whatever its kind.
TEST_F(loop_test, ANullObjectIsNeverAnEntry) {
    write_help(small_help);
    EXPECT_EQ(help_register(nullptr, HELP_BY_ITEM, 800), HELP_NO_OBJECT);
    EXPECT_EQ(help_register(nullptr, HELP_BY_QUESTION, 500), HELP_NO_OBJECT);
    EXPECT_EQ(help_count, 0);
    const std::int16_t fixed = help_register(nullptr, HELP_FIXED, 502);
    EXPECT_GE(fixed, 0);
    then([] { EXPECT_NE(row(4).find("The topics page"), std::string::npos) << row(4); });
    type(KEY_ALT_C);
    EXPECT_EQ(help_hook(nullptr), 1);
    EXPECT_TRUE(script_done());
    help_unregister(fixed, nullptr);
    EXPECT_EQ(help_count, 0);
    EXPECT_EQ(live_blocks(), start_count);
}

TEST_F(loop_test, F1OnAPageOpensTheViewerHelpOneLevelDeepAndComesBackToTheSamePage) {
    // Replaces the topics page of small_help with one that has a link and keeps the rest from node
    // 11000 on, the page F1 opens.
    write_help("^9999\n!Other\n502\nThe topics page, see Other\n#\n" + small_help.substr(small_help.find("^11000")));
    // Moves from Continue to Previous. A page opened afresh starts on Continue, so finding
    // Previous later proves that the old page came back.
    type(KEY_TAB);
    type(KEY_F1);
    then([] {
        EXPECT_EQ(window_name(), "Vorbix! Tutorial ");
        EXPECT_NE(row(5).find("About the viewer"), std::string::npos) << "one cell further down and right";
        EXPECT_EQ(fake_cell_char(7, 4), 0xDA);
        EXPECT_EQ(help_depth, 2);
    });
    type(KEY_F1); // nothing more opens inside nested help
    then([] { EXPECT_EQ(window_name(), "Vorbix! Tutorial "); });
    // Closes the nested help alone; the outer page needs the second Alt-C further down.
    type(KEY_ALT_C);
    then([] {
        EXPECT_EQ(window_name(), "Vorbix! ");
        EXPECT_EQ(current_text(), " Previous ") << "the page as F1 found it";
        EXPECT_NE(row(4).find("The topics page"), std::string::npos);
        EXPECT_EQ(help_depth, 1);
    });
    type(KEY_ALT_C);
    help_loop(TOPICS_NODE);
    EXPECT_TRUE(script_done());
    EXPECT_EQ(help_count, 0);
    EXPECT_EQ(live_blocks(), start_count);
}

TEST_F(loop_test, TheHelpLoopGivesTheCursorBack) {
    write_help(small_help);
    // Column first, then row, while fake_cursor below hands back the row first.
    v_gotoxy(12, 20);
    v_setcursortype(3, 5);
    type(KEY_ALT_C);
    help_loop(TOPICS_NODE);
    std::uint8_t row0 = 0, column0 = 0, start = 0, end = 0;
    fake_cursor(&row0, &column0, &start, &end);
    EXPECT_EQ(column0, 12);
    EXPECT_EQ(row0, 20);
    EXPECT_EQ(start, 3);
    EXPECT_EQ(end, 5);
}

} // namespace

namespace {

// The error box's run leaves its closing word (CONFIRM, ABORT) queued; F1 in a program's
// dialog must not hand that word on to the dialog, which would end at once.
TEST_F(loop_test, TheErrorBoxLeavesNothingQueuedForTheProgramThatAskedForHelp) {
    for (std::uint16_t key : {KEY_ENTER, KEY_ESC, KEY_ALT_C}) {
        SCOPED_TRACE(key);
        steps.clear();
        next_step = 0;
        type(key);
        // No help was written for this test, so the hook ends up in the error box, which the
        // queued key closes.
        EXPECT_EQ(help_hook(nullptr), 1);
        EXPECT_TRUE(script_done());
        // db_pop would take a word off the queue, but gtest evaluates the message only when the
        // check fails.
        EXPECT_TRUE(db_queueempty()) << "word left: " << db_pop();
    }
}

} // namespace

namespace {

// The page's own functions reach any run loop through a stray EXECUTE word; with a record
// that is not the running page's dialog box (here a list, or a page that has ended) they
// do nothing, instead of taking the record for a dialog box.
TEST_F(loop_test, ThePageFunctionsActOnlyOnTheRunningPage) {
    list_rec list;
    dialog_box other;
    // other is a real dialog box, so the kind of record is not enough to let the functions act: it
    // must belong to the page now running.
    for (void* record : {static_cast<void*>(&list), static_cast<void*>(&other)}) {
        EXPECT_EQ(help_find(record), 1);
        EXPECT_EQ(help_goforward(record), 1);
        EXPECT_EQ(help_forward, 0);
        EXPECT_TRUE(db_queueempty()) << "nothing queued to end a dialog";
        EXPECT_EQ(wn_window(0), nullptr) << "no search box opened";
    }
    EXPECT_EQ(live_blocks(), start_count);
}

} // namespace
