#include "platform/common/decode.h"
#include "platform/term/term.h"
#include "terminal_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The probe, replayed into a terminal that repeats a UTF-8 glyph and into one that does
// not (tmux), leaves the cursor where the answer tells them apart; a terminal that draws
// box lines double width cannot pass for one that repeats.
TEST(RepeatProbe, TheAnswerTellsWhetherTheTerminalRepeats) {
    for (const bool repeats : {true, false}) {
        terminal_model model(80, 25, repeats);
        model.feed(term_repeat_probe_string());
        EXPECT_TRUE(model.errors.empty()) << model.errors.front();
        EXPECT_EQ(term_probe_repeats(model.row + 1, model.column + 1), repeats) << repeats;
    }
    const struct {
        int row, column;
        bool repeats;
    } answers[] = {
        {2, 4, true},  {2, 3, false}, {2, 5, false}, // double width, no repeat
        {2, 7, false},                               // double width, repeated
        {1, 4, false},                               // not where the probe was written
    };
    for (const auto& a : answers) {
        EXPECT_EQ(term_probe_repeats(a.row, a.column), a.repeats) << a.row << ";" << a.column;
    }
}

std::vector<pc_input> decoded(pc_key_decoder* decoder, std::uint64_t now) {
    std::vector<pc_input> out;
    pc_input input;
    while (pc_decoder_next(decoder, now, 50, &input)) {
        out.push_back(input);
    }
    return out;
}

// The answer is a report for the backend, never a key: whole, split across reads, after a
// key typed before it, or long after the question. A report on the first row stays the
// modified F3 it cannot be told from.
TEST(RepeatProbe, TheDecoderTakesTheAnswerInNeverAsKeys) {
    const pc_decode_result whole = pc_decode("\x1b[2;4R", false, false);
    ASSERT_EQ(whole.status, PC_DECODED);
    EXPECT_EQ(whole.input.kind, PC_INPUT_POSITION);
    EXPECT_EQ(whole.input.row, 2);
    EXPECT_EQ(whole.input.column, 4);
    for (std::size_t n = 1; n < 6; ++n) {
        EXPECT_EQ(pc_decode(std::string_view("\x1b[2;4R", n), false, false).status, PC_INCOMPLETE) << n;
    }
    EXPECT_EQ(pc_decode("\x1b[1;5R", false, false).input.kind, PC_INPUT_KEY) << "Ctrl-F3";
    EXPECT_EQ(pc_decode("\x1b[2R", false, false).status, PC_DROPPED) << "no column: no report";

    pc_key_decoder decoder;
    pc_decoder_feed(&decoder, "a\x1b[2;", 0, 50);
    pc_decoder_feed(&decoder, "3Rb", 20, 50);
    std::vector<pc_input> in = decoded(&decoder, 20);
    ASSERT_EQ(in.size(), 3u);
    EXPECT_EQ(in[0].key, 0x1E61) << "the key typed before the answer comes first";
    EXPECT_EQ(in[1].kind, PC_INPUT_POSITION);
    EXPECT_EQ(in[1].column, 3);
    EXPECT_EQ(in[2].key, 0x3062);
    pc_decoder_feed(&decoder, "\x1b[2;4R", 60000, 50);
    in = decoded(&decoder, 60000);
    ASSERT_EQ(in.size(), 1u) << "a late answer";
    EXPECT_EQ(in[0].kind, PC_INPUT_POSITION);
}

// The exit drain reads until its own answer: with the probe's still on the way, until both.
TEST(RepeatProbe, TheDrainCountsTheAnswers) {
    const struct {
        const char* bytes;
        int reports;
    } rows[] = {
        {"\x1b[12;40R", 1},
        {"abc\x1b[<0;1;1m\x1b[1;1R", 1},
        {"\x1b[2;4Rq\x1b[24;80R", 2},
        {"\x1b[1;5", 0},
        {"\x1b[R", 0},
        {"R", 0},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(term_count_position_reports(row.bytes), row.reports) << row.bytes + 1;
    }
}

} // namespace
