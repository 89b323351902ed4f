/*
 * Tests how macros turn a trigger word into queued words, and how a queued function address is
 * looked up and run. A macro list is an array of record pointers ended by null; a match pushes the
 * record's words onto the front of the queue and returns 1, no match returns 0. Globals are tried
 * before the list passed in. The fixture resets the library's globals around each test, and
 * drain() shows what a macro left behind.
 */
#include "input/input.h"
#include "own_queue.h"
#include "support/reset.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

struct MacroTest : ::testing::Test, OwnQueue {
    void SetUp() override {
        reset_library_globals();
        install();
    }
    void TearDown() override { reset_library_globals(); }

    // Pops until the queue is empty, so the words come in the order the library would handle them:
    // the last one pushed is first.
    std::vector<std::uint16_t> drain() {
        std::vector<std::uint16_t> words;
        while (!db_queueempty())
            words.push_back(db_pop());
        return words;
    }
};

using Words = std::vector<std::uint16_t>;

constexpr std::uint16_t F1 = 0x3B00;
constexpr std::uint16_t ENTER = 0x1C0D;
constexpr std::uint16_t KEY_a = 0x1E61;

const std::uint16_t abc[] = {'a', 'b', 'c'};
const macro_rec abc_on_f1{.trigger = F1, .count = 3, .words = abc};
const std::uint16_t down_words[] = {DOWN};
const macro_rec down_on_f1{.trigger = F1, .count = 1, .words = down_words};
// With a count of 0 there are no words to push, so none are given.
const macro_rec swallow_a{.trigger = KEY_a, .count = 0};
const std::uint16_t next_words[] = {NEXT, NEXT};
const macro_rec next_on_confirm{.trigger = CONFIRM, .count = 2, .words = next_words};

TEST_F(MacroTest, ExpansionGoesInFrontInReverseOrder) {
    const macro_rec* const list[] = {&abc_on_f1, nullptr};
    // Stands for input already waiting; it must come out after the macro's words.
    db_push(99);
    EXPECT_EQ(db_expandmacro(F1, list), 1);
    EXPECT_EQ(drain(), (Words{'c', 'b', 'a', 99}));
}

TEST_F(MacroTest, GlobalMacrosComeBeforeLocalOnes) {
    const macro_rec* const globals[] = {&down_on_f1, nullptr};
    const macro_rec* const locals[] = {&abc_on_f1, &swallow_a, nullptr};
    global_macros = globals;
    EXPECT_EQ(db_executemacros(F1, locals), 1);
    // F1 is in both lists, yet only the global record's word is queued: a global match ends the
    // search.
    EXPECT_EQ(drain(), (Words{DOWN}));
    EXPECT_EQ(db_executemacros(KEY_a, locals), 1) << "a local macro still runs when no global one matches";
    EXPECT_EQ(db_executemacros(ENTER, locals), 0);
    EXPECT_EQ(db_executemacros(ENTER, nullptr), 0);
    // Without globals the same trigger now reaches the local record.
    global_macros = nullptr;
    EXPECT_EQ(db_executemacros(F1, locals), 1);
    EXPECT_EQ(drain(), (Words{'c', 'b', 'a'}));
}

TEST_F(MacroTest, FirstMatchingRecordWins) {
    const macro_rec* const list[] = {&down_on_f1, &abc_on_f1, nullptr};
    EXPECT_EQ(db_expandmacro(F1, list), 1);
    EXPECT_EQ(drain(), (Words{DOWN}));
}

TEST_F(MacroTest, CountZeroSwallowsTheTrigger) {
    const macro_rec* const list[] = {&swallow_a, nullptr};
    db_push(5);
    EXPECT_EQ(db_expandmacro(KEY_a, list), 1);
    EXPECT_EQ(drain(), (Words{5}));
}

// A key-word trigger catches the key before it is converted; an operation-code trigger
// catches every key bound to that code once it has been converted.
TEST_F(MacroTest, KeyWordAndOperationCodeTriggers) {
    const macro_rec* const list[] = {&next_on_confirm, &swallow_a, nullptr};
    EXPECT_EQ(db_expandmacro(ENTER, list), 0);
    // Enter's key word matches no trigger, but its code CONFIRM does. The caller thus has to try
    // macros both before and after conversion for both kinds of trigger to work.
    EXPECT_EQ(db_expandmacro(db_getopcode(ENTER, default_db_cmds), list), 1);
    EXPECT_EQ(drain(), (Words{NEXT, NEXT}));
    EXPECT_EQ(db_expandmacro(KEY_a, list), 1);
    EXPECT_EQ(db_expandmacro(db_getopcode(0x3920, default_db_cmds), list), 0);
}

TEST_F(MacroTest, WordsThatDoNotFitAreLost) {
    // After 253 words there is room for two more: a and b go in, c is dropped, and b is therefore
    // on top. The match still returns 1.
    for (int i = 0; i < 253; ++i)
        db_push(0);
    const macro_rec* const list[] = {&abc_on_f1, nullptr};
    EXPECT_EQ(db_expandmacro(F1, list), 1);
    EXPECT_EQ(db_pop(), 'b');
    EXPECT_EQ(db_pop(), 'a');
    EXPECT_EQ(db_pop(), 0);
}

TEST_F(MacroTest, NoListOrNoMatchLeavesTheQueue) {
    const macro_rec* const empty[] = {nullptr};
    // A null list and a list holding just its end marker both count as no match.
    EXPECT_EQ(db_expandmacro(F1, nullptr), 0);
    EXPECT_EQ(db_expandmacro(F1, empty), 0);
    EXPECT_TRUE(db_queueempty());
}

// The help key of the viewer as a static record: offset (slot) and segment of the
// function, then EXECUTE, handled in reverse.
int calls = 0;
void* called_with = nullptr;
// Gives 1 on the third call and 0 on the others, which shows that db_execute() repeats the call.
// The counter must be set to 0 first: starting from 3 or more, it would not reach the value that
// ends the loop.
std::int16_t help_stand_in(void* record) {
    called_with = record;
    return ++calls == 3;
}
constexpr std::uint16_t HELP_SLOT = 5;
// Pushed in this order, EXECUTE ends up on top with the segment and then the slot beneath it.
const std::uint16_t help_words[] = {HELP_SLOT, FN_SEGMENT, EXECUTE};
const macro_rec help_macro{.trigger = F1, .count = 3, .words = help_words};
const macro_rec* const help_macros[] = {&help_macro, nullptr};

TEST_F(MacroTest, TheHelpMacroExecutesItsFunction) {
    ASSERT_EQ(db_registerfn(HELP_SLOT, help_stand_in), db_fnaddress(HELP_SLOT));
    global_macros = help_macros;
    db_push(ENTER);
    ASSERT_EQ(db_executemacros(F1, nullptr), 1);
    // EXECUTE has to be taken off first, since db_execute() expects the function's address on top
    // of the queue.
    EXPECT_EQ(db_pop(), EXECUTE);
    int record = 0;
    calls = 0;
    EXPECT_EQ(db_execute(&record), 1);
    EXPECT_EQ(calls, 3) << "called until it returns non-zero";
    EXPECT_EQ(called_with, &record);
    // Both address words are used up, and the key that was waiting before the macro is untouched.
    EXPECT_EQ(drain(), (Words{ENTER}));
    db_registerfn(HELP_SLOT, nullptr);
}

TEST_F(MacroTest, OnlyAFilledSlotUnderTheFunctionSegmentIsAFunction) {
    db_registerfn(1, help_stand_in);
    // An address is a segment and a slot together. The bare value 1 has the right slot number but
    // not FN_SEGMENT, so it must not be found.
    const struct {
        const char* name;
        std::uint32_t address;
        bool found;
    } rows[] = {
        {"null", 0, false},
        {"slot 1", db_fnaddress(1), true},
        {"empty slot", db_fnaddress(2), false},
        {"slot 1 in another segment", 1, false},
        {"slot beyond the table", db_fnaddress(FN_SLOTS), false},
        {"all bits set", 0xFFFFFFFF, false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(db_fnlookup(row.address) != nullptr, row.found) << row.name;
    // A slot number beyond the table is refused with 0, the same value as the null address.
    EXPECT_EQ(db_registerfn(FN_SLOTS, help_stand_in), 0u);
    db_registerfn(1, nullptr);
}

TEST_F(MacroTest, ExecuteOfNullCallsNothing) {
    calls = 0;
    // The null address is taken off the queue without a call. The lone word pushed next is too
    // short for an address and stays, as the final drain shows.
    db_pushw(0);
    EXPECT_EQ(db_execute(nullptr), 0);
    db_push(1);
    EXPECT_EQ(db_execute(nullptr), 0) << "one word is not a function";
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(drain(), (Words{1}));
}

} // namespace
