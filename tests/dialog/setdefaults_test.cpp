/*
 * Checks what db_setdefaults writes into a dialog_box and what it leaves alone, and pins the
 * built-in tables a dialog falls back on. A scrambled dialog goes in with every run-time field off
 * its default, so a field the call misses shows up as a mismatch. The colour choice depends on the
 * video mode, so fake_reset has to set the mode before each call. The last test goes another way:
 * it reads statically declared questions through db_qtype and db_qhead.
 */
#include "dialog/dialog.h"
#include "platform/fake.h"
#include "screen/screen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

// Ignores its argument, so the Records test can call it through the head with a null dialog.
std::int16_t refuse(dialog_box*) { return 0; }
void nothing(dialog_box*) {}

const std::uint8_t expected_colors[16] = {7, 0, 7, 0, 7, 0, 7, 0, 7, 0, 0, 15, 7, 4, 7, 0};
const std::uint8_t expected_mono[16] = {0, 7, 0, 7, 0, 7, 0, 7, 0, 7, 7, 0, 0, 15, 0, 7};

// A dialog with every run-time field away from its default, and the fields the
// application owns set to values that must survive.
dialog_box scrambled(void** questions, std::uint8_t* available) {
    // Static because the returned dialog only points at these tables and outlives this call. The
    // tests compare addresses, so the contents do not matter.
    static const std::int16_t other_cmds[BINDING_COUNT] = {};
    static const std::uint8_t other_colors[16] = {};
    static const db_chars other_chars{};
    static const macro_rec* const other_macros[] = {nullptr};
    // storage is just a non-null marker here: it points at the availability bytes, not at a node,
    // and must not be followed as a list.
    return dialog_box{
        .handle = 3,
        .size_fn = nothing,
        .move_fn = nothing,
        .move_ok = 0,
        .size_ok = 1,
        .questions = questions,
        .available = available,
        .id_select = 4,
        .cmds = other_cmds,
        .no_open = 1,
        .colors = other_colors,
        .chars = &other_chars,
        .storage = reinterpret_cast<answer_node*>(available),
        .macros = other_macros,
        .virtual_rows = 19,
        .columns = 60,
        .shading = 5,
    };
}

// One video mode with the colour array whose address the dialog must end up holding.
struct Mode {
    const char* name;
    std::uint8_t mode;
    const std::uint8_t* colors;
};

TEST(SetDefaults, FillsTheRunTimeFieldsAndChoosesColoursByVideoMode) {
    const Mode modes[] = {
        {"colour text mode 3", 3, default_db_colors},
        {"colour text mode 1", 1, default_db_colors},
        {"monochrome mode 7", 7, default_db_monocolors},
    };
    for (const Mode& m : modes) {
        fake_reset({.mode = m.mode});
        void* questions[] = {nullptr};
        std::uint8_t available[1] = {1};
        dialog_box db = scrambled(questions, available);
        db_setdefaults(&db);
        // Compares addresses: the dialog must refer to the shared array, not to a copy of it.
        EXPECT_EQ(db.colors, m.colors) << m.name;
        EXPECT_EQ(db.size_fn, nullptr) << m.name;
        EXPECT_EQ(db.move_fn, nullptr) << m.name;
        EXPECT_EQ(db.move_ok, 1) << m.name;
        EXPECT_EQ(db.size_ok, 0) << m.name;
        EXPECT_EQ(db.id_select, 0) << m.name;
        EXPECT_EQ(db.cmds, default_db_cmds) << m.name;
        EXPECT_EQ(db.chars, &default_db_chars) << m.name;
        EXPECT_EQ(db.storage, nullptr) << m.name;
        EXPECT_EQ(db.macros, nullptr) << m.name;
        EXPECT_EQ(db.no_open, 0) << m.name;
        // From here on the fields belong to the application and must keep the values scrambled
        // gave them.
        EXPECT_EQ(db.handle, 3) << m.name;
        EXPECT_EQ(db.questions, questions) << m.name;
        EXPECT_EQ(db.available, available) << m.name;
        EXPECT_EQ(db.virtual_rows, 19) << m.name;
        EXPECT_EQ(db.columns, 60) << m.name;
        EXPECT_EQ(db.shading, 5) << m.name;
    }
}

TEST(SetDefaults, MonochromeIgnoresChangesToTheColourArray) {
    fake_reset({.mode = 7});
    // The default colour array is global and writable, so the old entry has to be put back, or the
    // memcmp in BuiltInTables could see 14 in place of 15.
    const std::uint8_t saved = default_db_colors[11];
    default_db_colors[11] = 14;
    dialog_box db;
    db_setdefaults(&db);
    // Entry 11 of the monochrome table is 0, so a 14 here would mean that the colour array had
    // been used.
    EXPECT_EQ(db.colors[11], 0);
    fake_reset({.mode = 3});
    // A second call on the same dialog chooses again by the current mode, and the changed entry
    // shows through the pointer.
    db_setdefaults(&db);
    EXPECT_EQ(db.colors[11], 14);
    default_db_colors[11] = saved;
}

TEST(Defaults, BuiltInTables) {
    EXPECT_EQ(0, std::memcmp(default_db_colors, expected_colors, 16));
    EXPECT_EQ(0, std::memcmp(default_db_monocolors, expected_mono, 16));
    EXPECT_EQ(default_db_chars.ff_box, box_sets[1]);
    EXPECT_EQ(default_db_chars.mc_box, box_sets[1]);
    EXPECT_EQ(default_db_chars.ffl_box, box_sets[1]);
    // The hex escape ends at the parenthesis, which is no hex digit, so this is a string of three
    // characters.
    EXPECT_STREQ(default_db_chars.radio_on, "(\x07)");
    EXPECT_STREQ(default_db_chars.radio_off, "( )");
    EXPECT_STREQ(default_db_chars.check_on, "[X]");
    EXPECT_STREQ(default_db_chars.check_off, "[ ]");
}

// The records applications declare statically, with callbacks, and the head every
// question but a title starts with.
button continue_button{
    .head =
        {.type = BUTTON, .on_leave = refuse, .label = " ~Continue ", .label_x = 5, .label_y = 17, .hot_key = 0x2E00},
    .frame_chars = box_sets[1],
    .frame_kind = 5,
    .press_key = 0x1C0D,
    .click_key = 0x1C0D,
    .value = 2,
};
title heading{.text = "Heading", .y = 1, .centred = 1};
radio check{.head = {.type = RADIO, .tile_handle = 2}};
void* static_questions[] = {&heading, &continue_button, &check, nullptr};

TEST(Records, StaticQuestionsAreReadThroughTheirHead) {
    EXPECT_EQ(db_qtype(static_questions[0]), TITLE);
    // A title has no question_head, so code that walks a question list must test for null before
    // using the result.
    EXPECT_EQ(db_qhead(static_questions[0]), nullptr);
    EXPECT_EQ(db_qtype(static_questions[1]), BUTTON);
    question_head* head = db_qhead(static_questions[1]);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->hot_key, 0x2E00);
    EXPECT_EQ(head->on_leave(nullptr), 0);
    EXPECT_EQ(db_qhead(static_questions[2])->tile_handle, 2);
    dialog_box db;
    EXPECT_EQ(db.handle, 256) << "a dialog declared without a window gets one created";
}

} // namespace
