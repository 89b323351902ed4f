/*
 * Checks the translation of terminal bytes into PC key words and mouse events on two levels. The
 * Decode tests call pc_decode, which looks at the front of a byte string and reports a status, the
 * length it used and the input; its two flags say that the deadline has passed and that a paste is
 * open. The Decoder tests feed pc_key_decoder in timed reads, where unfinished bytes stay pending
 * between calls and the clock decides when a prefix is settled. One table of keys serves both the
 * test of whole sequences and the test of their prefixes.
 */
#include "platform/common/decode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One complete sequence and the key it stands for. The name is printed when a check fails, as the
// bytes themselves are mostly unprintable.
struct key_row {
    const char* name;
    // A std::string and not a C string, because Ctrl-Space is a single zero byte, which would end
    // a C string before it began.
    std::string bytes;
    std::uint16_t key; // 0: dropped whole
};

// Shows bytes as pairs of hex digits for failure messages, so that ESC [ A reads 1B 5B 41.
std::string hex(std::string_view bytes) {
    std::string out;
    for (const char c : bytes) {
        // Room for two digits, the blank and the terminator.
        char buf[4];
        // Without the cast a byte such as C3 could be negative as a char and print as FFFFFFC3,
        // cut off by the small buffer.
        std::snprintf(buf, sizeof buf, "%02X ", static_cast<unsigned char>(c));
        out += buf;
    }
    return out;
}

// A key word has the scan code in its high byte and the character in its low byte: 0x1E61 is scan
// code 1E with 'a'. Keys without a character, such as arrows and Alt with a letter, have a low
// byte of 0. Typed characters beyond ASCII carry 0x56 above their code page 437 byte, so e acute
// is 0x5682. A byte like B1 cannot begin a UTF-8 character and is taken at once as Alt with its
// low seven bits, here '1'. A new row is also cut into prefixes by the truncation test below.
const std::vector<key_row> key_rows = {
    // Plain bytes, US layout
    {"a", "a", 0x1E61},
    {"A", "A", 0x1E41},
    {"1", "1", 0x0231},
    {"!", "!", 0x0221},
    {"space", " ", 0x3920},
    {"main minus", "-", 0x0C2D},
    {"main plus", "+", 0x0D2B},
    {"main star", "*", 0x092A},
    {"Enter", "\r", 0x1C0D},
    {"Ctrl-Enter as LF", "\n", 0x1C0A},
    {"Tab", "\t", 0x0F09},
    {"Backspace DEL", "\x7f", 0x0E08},
    {"Backspace BS", "\b", 0x0E08},
    {"Ctrl-A", "\x01", 0x1E01},
    {"Ctrl-C", "\x03", 0x2E03},
    {"Ctrl-Z", "\x1a", 0x2C1A},
    {"Ctrl-Space", std::string(1, '\0'), 0x0300},
    {"Ctrl-backslash", "\x1c", 0x2B1C},
    // xterm / VTE / alacritty CSI and SS3 keys
    {"Up CSI", "\x1b[A", 0x4800},
    {"Up SS3", "\x1bOA", 0x4800},
    {"Down", "\x1b[B", 0x5000},
    {"Right", "\x1b[C", 0x4D00},
    {"Left", "\x1b[D", 0x4B00},
    {"Home CSI H", "\x1b[H", 0x4700},
    {"End CSI F", "\x1b[F", 0x4F00},
    {"Home SS3", "\x1bOH", 0x4700},
    {"End SS3", "\x1bOF", 0x4F00},
    {"Ctrl-Left", "\x1b[1;5D", 0x7300},
    {"Ctrl-Right", "\x1b[1;5C", 0x7400},
    {"Ctrl-Up", "\x1b[1;5A", 0x8D00},
    {"Alt-Down", "\x1b[1;3B", 0xA000},
    {"Shift-Up", "\x1b[1;2A", 0x4800},
    {"Ctrl-Home", "\x1b[1;5H", 0x7700},
    {"Ctrl-End", "\x1b[1;5F", 0x7500},
    {"Ctrl-Alt-Left: Alt wins", "\x1b[1;7D", 0x9B00},
    {"bit 8 (Super, or xterm's Meta apart from Alt) is no PC modifier", "\x1b[1;9D", 0x4B00},
    {"F1 SS3", "\x1bOP", 0x3B00},
    {"F2 SS3", "\x1bOQ", 0x3C00},
    {"F3 SS3", "\x1bOR", 0x3D00},
    {"F4 SS3", "\x1bOS", 0x3E00},
    {"F5", "\x1b[15~", 0x3F00},
    {"F6", "\x1b[17~", 0x4000},
    {"F10", "\x1b[21~", 0x4400},
    {"F11", "\x1b[23~", 0x8500},
    {"F12", "\x1b[24~", 0x8600},
    {"Shift-F1", "\x1b[1;2P", 0x5400},
    {"Ctrl-F1", "\x1b[1;5P", 0x5E00},
    {"Alt-F1", "\x1b[1;3P", 0x6800},
    {"Ctrl-F3 (not a cursor report)", "\x1b[1;5R", 0x6000},
    {"Alt-F10", "\x1b[21;3~", 0x7100},
    {"Shift-F5", "\x1b[15;2~", 0x5800},
    {"old xterm Ctrl-F1 SS3", "\x1bO5P", 0x5E00},
    {"Ins", "\x1b[2~", 0x5200},
    {"Del", "\x1b[3~", 0x5300},
    {"Ctrl-Del", "\x1b[3;5~", 0x9300},
    {"Alt-Ins", "\x1b[2;3~", 0xA200},
    {"PgUp", "\x1b[5~", 0x4900},
    {"PgDn", "\x1b[6~", 0x5100},
    {"Ctrl-PgUp", "\x1b[5;5~", 0x8400},
    {"Ctrl-PgDn", "\x1b[6;5~", 0x7600},
    {"Shift-Tab", "\x1b[Z", 0x0F00},
    // tmux and screen
    {"Home tmux", "\x1b[1~", 0x4700},
    {"End tmux", "\x1b[4~", 0x4F00},
    // Application keypad
    {"keypad minus", "\x1bOm", 0x4A2D},
    {"keypad plus", "\x1bOk", 0x4E2B},
    {"keypad star", "\x1bOj", 0x372A},
    {"keypad slash", "\x1bOo", 0x352F},
    {"keypad Enter", "\x1bOM", 0x1C0D},
    {"keypad 7", "\x1bOw", 0x4737},
    {"keypad 0", "\x1bOp", 0x5230},
    {"keypad dot", "\x1bOn", 0x532E},
    // rxvt
    {"rxvt Home", "\x1b[7~", 0x4700},
    {"rxvt End", "\x1b[8~", 0x4F00},
    {"rxvt F1", "\x1b[11~", 0x3B00},
    {"rxvt Shift-Up", "\x1b[a", 0x4800},
    {"rxvt Ctrl-Left", "\x1bOd", 0x7300},
    {"rxvt Ctrl-Right", "\x1bOc", 0x7400},
    {"rxvt Ctrl-Del", "\x1b[3^", 0x9300},
    {"rxvt Shift-Del", "\x1b[3$", 0x5300},
    {"rxvt Ctrl-Home", "\x1b[7^", 0x7700},
    {"rxvt Shift-F3", "\x1b[25~", 0x5600},
    {"rxvt Ctrl-F5", "\x1b[15^", 0x6200},
    // Linux console
    {"linux F1", "\x1b[[A", 0x3B00},
    {"linux F5", "\x1b[[E", 0x3F00},
    // kitty
    {"kitty Esc", "\x1b[27u", 0x011B},
    {"kitty Enter", "\x1b[13u", 0x1C0D},
    {"kitty Alt-c", "\x1b[99;3u", 0x2E00},
    {"kitty Ctrl-a", "\x1b[97;5u", 0x1E01},
    {"kitty Ctrl-i is not Tab", "\x1b[105;5u", 0x1709},
    {"kitty Shift-Tab", "\x1b[9;2u", 0x0F00},
    {"kitty Alt-c with Caps and Num Lock", "\x1b[99;195u", 0x2E00},
    {"kitty a with Caps Lock", "\x1b[97;65u", 0x1E41},
    {"kitty Shift-a with Caps Lock", "\x1b[97;66u", 0x1E61},
    {"kitty keypad minus", "\x1b[57412u", 0x4A2D},
    {"kitty keypad plus", "\x1b[57413u", 0x4E2B},
    {"kitty keypad star", "\x1b[57411u", 0x372A},
    {"kitty keypad Enter", "\x1b[57414u", 0x1C0D},
    {"kitty keypad Enter, Num Lock", "\x1b[57414;129u", 0x1C0D},
    {"kitty press event", "\x1b[97;5:1u", 0x1E01},
    {"kitty repeat event", "\x1b[97;5:2u", 0x1E01},
    {"kitty release ignored", "\x1b[97;5:3u", 0},
    {"kitty alternate keys", "\x1b[97:65;3u", 0x1E00},
    {"kitty Caps Lock key", "\x1b[57358u", 0},
    {"kitty Super-a is a", "\x1b[97;9u", 0x1E61},
    {"kitty Hyper-a is a", "\x1b[97;17u", 0x1E61},
    {"kitty Meta-a is Alt-a", "\x1b[97;33u", 0x1E00},
    {"kitty Super-a with Caps Lock is A", "\x1b[97;73u", 0x1E41},
    {"kitty Meta-Left is Alt-Left", "\x1b[1;33D", 0x9B00},
    {"kitty Super-Ctrl-Left is Ctrl-Left", "\x1b[1;13D", 0x7300},
    {"kitty Hyper-F5 is F5", "\x1b[15;17~", 0x3F00},
    {"kitty Meta-Shift-Hyper-Super-Del is Alt-Del", "\x1b[3;58~", 0xA300},
    {"kitty Super key alone", "\x1b[57444u", 0},
    {"kitty F3", "\x1b[13~", 0x3D00},
    // modifyOtherKeys
    {"modifyOtherKeys Ctrl-Shift-a", "\x1b[27;6;97~", 0x1E01},
    {"modifyOtherKeys Alt-Enter", "\x1b[27;3;13~", 0x1C00},
    // Alt as an Esc prefix
    {"Alt-c",
     "\x1b"
     "c",
     0x2E00},
    {"Alt-C",
     "\x1b"
     "C",
     0x2E00},
    {"Alt-1",
     "\x1b"
     "1",
     0x7800},
    {"Alt-=", "\x1b=", 0x8300},
    {"Alt-Enter", "\x1b\r", 0x1C00},
    {"Alt-Backspace", "\x1b\x7f", 0x0E00},
    {"Alt-Tab", "\x1b\t", 0xA500},
    {"Alt-Ctrl-a: Alt wins", "\x1b\x01", 0x1E00},
    {"Alt-Up by prefix", "\x1b\x1b[A", 0x9800},
    {"Alt-F1 by prefix", "\x1b\x1bOP", 0x6800},
    {"Alt-space", "\x1b ", 0x3920},
    // Alt as 8-bit meta
    {"meta 1", "\xb1", 0x7800},
    {"meta Esc", "\x9b", 0x0100},
    // UTF-8 typed characters beyond ASCII
    {"e acute", "\xc3\xa9", 0x5682},
    {"e diaeresis", "\xc3\xab", 0x5689},
    {"less-or-equal, three bytes", "\xe2\x89\xa4", 0x56F3},
    {"four bytes, not in code page 437", "\xf0\x9f\x98\x80", 0},
    {"no-break space", "\xc2\xa0", 0x56FF},
    {"not in code page 437", "\xe2\x82\xac", 0},
    {"control picture is no key", "\xe2\x98\xba", 0},
    // Garbage and replies dropped whole
    {"unknown final", "\x1b[5x", 0},
    {"unknown tilde", "\x1b[99~", 0},
    {"device attributes reply", "\x1b[?62;22c", 0},
    {"kitty flags reply", "\x1b[?1u", 0},
    {"focus in", "\x1b[I", 0},
    {"OSC with BEL", "\x1b]11;rgb:0000/0000/0000\a", 0},
    {"OSC with ST", "\x1b]0;title\x1b\\", 0},
    {"DCS", "\x1bP1$r0m\x1b\\", 0},
    {"APC", "\x1b_Gi=1;OK\x1b\\", 0},
    {"mouse wheel up", "\x1b[<64;10;5M", 0xF800},
    {"mouse wheel down", "\x1b[<65;10;5M", 0xF900},
    {"mouse wheel up with Ctrl", "\x1b[<80;10;5M", 0xF800},
    {"wheel buttons 6 and 7", "\x1b[<66;10;5M", 0},
    {"stray paste end", "\x1b[201~", 0},
};

TEST(Decode, KeyTable) {
    for (const key_row& row : key_rows) {
        const pc_decode_result r = pc_decode(row.bytes, false, false);
        // A key of 0 in the table means that the sequence is recognised as a whole and yields
        // nothing, which is a different result from waiting for more bytes.
        const pc_decode_status want = row.key ? PC_DECODED : PC_DROPPED;
        EXPECT_EQ(r.status, want) << row.name << " [" << hex(row.bytes) << "]";
        // Holds for dropped rows too: if a reply were dropped one byte short, its tail would come
        // out as typed text.
        EXPECT_EQ(r.length, row.bytes.size()) << row.name;
        // The input is compared only after a successful decode; a wrong status has been reported
        // above already.
        if (row.key != 0 && r.status == PC_DECODED) {
            EXPECT_EQ(r.input.kind, PC_INPUT_KEY) << row.name;
            EXPECT_EQ(r.input.key, row.key) << row.name << " gave " << std::hex << r.input.key;
        }
    }
}

// Bytes of a sequence that has not ended yet are no key: every prefix waits.
TEST(Decode, EveryTruncatedPrefixIsIncomplete) {
    for (const key_row& row : key_rows) {
        // Starts at one byte and stops short of the full length, so ESC [ A is tried as ESC and as
        // ESC [. Rows of one byte have no prefix and are passed over. Rows that end in a drop are
        // cut as well, since half a reply must wait just like half a key.
        for (std::size_t n = 1; n < row.bytes.size(); ++n) {
            const std::string prefix = row.bytes.substr(0, n);
            EXPECT_EQ(pc_decode(prefix, false, false).status, PC_INCOMPLETE)
                << row.name << " cut to [" << hex(prefix) << "]";
        }
    }
}

// Pasted text beyond ASCII arrives as typed, and a character cut between two reads waits
// for the rest, deadline or not.
TEST(Decode, PastedCharactersBeyondAscii) {
    // The status is spelled out because a key of 0 is ambiguous here: the euro sign is dropped,
    // while a lone lead byte is still waiting.
    const struct {
        const char* name;
        std::string bytes;
        pc_decode_status status;
        std::uint16_t key;
    } rows[] = {
        {"e diaeresis", "\xc3\xab", PC_DECODED, 0x5689},         {"pound sign", "\xc2\xa3", PC_DECODED, 0x569C},
        {"not in code page 437", "\xe2\x82\xac", PC_DROPPED, 0}, {"lead byte alone", "\xc3", PC_INCOMPLETE, 0},
        {"two of three bytes", "\xe2\x89", PC_INCOMPLETE, 0},
    };
    for (const auto& row : rows) {
        // The third argument says that a paste is open. Compare C3 alone in
        // DeadlineSettlesPrefixes, which outside a paste ends up as a meta key.
        const pc_decode_result r = pc_decode(row.bytes, false, true);
        EXPECT_EQ(r.status, row.status) << row.name;
        if (row.status == PC_DECODED) {
            EXPECT_EQ(r.input.key, row.key) << row.name;
            EXPECT_EQ(r.length, row.bytes.size()) << row.name;
        }
    }
}

// Unlike key_row, this gives status and length outright, because settling a prefix can end in a
// key or in a drop.
struct expired_row {
    const char* name;
    std::string bytes;
    pc_decode_status status;
    std::size_t length;
    std::uint16_t key;
};

// Once the deadline has passed, a prefix is taken for what it is.
TEST(Decode, DeadlineSettlesPrefixes) {
    // Two outcomes are possible. ESC with one introducer after it is also what Alt with that key
    // sends, so it becomes the Alt key; once parameters have followed, as in ESC [ 1 ; 5, no key
    // press fits and all five bytes go. A lone high byte is read as meta: C3 without its top bit
    // is 43, 'C', which gives Alt-C, 0x2E00.
    const std::vector<expired_row> rows = {
        {"lone Esc", "\x1b", PC_DECODED, 1, 0x011B},
        {"ESC [ is Alt-[", "\x1b[", PC_DECODED, 2, 0x1A00},
        {"ESC O is Alt-O", "\x1bO", PC_DECODED, 2, 0x1800},
        {"ESC ] is Alt-]", "\x1b]", PC_DECODED, 2, 0x1B00},
        {"ESC P is Alt-P", "\x1bP", PC_DECODED, 2, 0x1900},
        {"ESC ESC is Alt-Esc", "\x1b\x1b", PC_DECODED, 2, 0x0100},
        {"unfinished CSI dropped", "\x1b[1;5", PC_DROPPED, 5, 0},
        {"unfinished OSC dropped", "\x1b]0;tit", PC_DROPPED, 7, 0},
        {"UTF-8 lead alone is meta", "\xc3", PC_DECODED, 1, 0x2E00},
        {"meta a", "\xe1", PC_DECODED, 1, 0x1E00},
        {"unfinished SGR mouse dropped", "\x1b[<0;1", PC_DROPPED, 6, 0},
    };
    for (const expired_row& row : rows) {
        // The second argument says that the deadline has passed. With false, the truncation test
        // expects PC_INCOMPLETE for such prefixes.
        const pc_decode_result r = pc_decode(row.bytes, true, false);
        EXPECT_EQ(r.status, row.status) << row.name;
        EXPECT_EQ(r.length, row.length) << row.name;
        if (row.key) {
            EXPECT_EQ(r.input.key, row.key) << row.name << " gave " << std::hex << r.input.key;
        }
    }
}

TEST(Decode, MalformedSequenceEndsAtTheOffendingByte) {
    // A new ESC inside a CSI: the broken part goes, the next sequence is a key.
    const pc_decode_result r = pc_decode("\x1b[1\x1b[A", false, false);
    EXPECT_EQ(r.status, PC_DROPPED);
    // The three bytes are ESC [ 1. The second ESC is not consumed, so the next call begins with an
    // intact Up key.
    EXPECT_EQ(r.length, 3u);
    // Ten parameters are refused although the final byte A would make an arrow with one or two.
    EXPECT_EQ(pc_decode("\x1b[1;2;3;4;5;6;7;8;9;10A", false, false).status, PC_DROPPED);
    // A control string that never ends is dropped at the cap, not read for ever.
    const std::string endless = "\x1b]" + std::string(PC_SEQUENCE_CAP + 10, 'x');
    // The string is twelve bytes longer than the cap: two for ESC ] and ten extra. The drop takes
    // exactly PC_SEQUENCE_CAP bytes and leaves the other twelve for later calls.
    const pc_decode_result capped = pc_decode(endless, false, false);
    EXPECT_EQ(capped.status, PC_DROPPED);
    EXPECT_EQ(capped.length, static_cast<std::size_t>(PC_SEQUENCE_CAP));
}

TEST(Decode, ModifiersAreReported) {
    // The modifier parameter is one more than a sum of bits: Shift 1, Alt 2, Ctrl 4, Super 8,
    // Hyper 16, Meta 32, Caps Lock 64, Num Lock 128. Here 6 is 1 + 1 + 4, Shift with Ctrl.
    EXPECT_EQ(pc_decode("\x1b[1;6D", false, false).input.modifiers, PC_MOD_SHIFT | PC_MOD_CTRL);
    // The literal is split because a hex escape takes in all hex digits that follow: written in
    // one piece, the c would become part of the escape. The Alt rows of the key table are split
    // for the same reason.
    EXPECT_EQ(pc_decode("\x1b"
                        "c",
                        false, false)
                  .input.modifiers,
              PC_MOD_ALT);
    // 195 is 1 + 2 + 64 + 128: Alt with both locks on. The locks are reported in a field of their
    // own and must not show up among the modifiers.
    const pc_decode_result caps = pc_decode("\x1b[99;195u", false, false);
    EXPECT_EQ(caps.input.modifiers, PC_MOD_ALT);
    EXPECT_EQ(caps.input.locks, 0x60);
    EXPECT_EQ(pc_decode("\x1b[97;9u", false, false).input.modifiers, 0) << "Super sets no shift flag";
    // 34 is 1 + 1 + 32, Shift with Meta, and Meta is folded into Alt.
    EXPECT_EQ(pc_decode("\x1b[1;34D", false, false).input.modifiers, PC_MOD_ALT | PC_MOD_SHIFT) << "Meta is Alt";
}

// The expected event for one report. Positions count from 1, as the terminal sends them.
struct mouse_row {
    const char* name;
    std::string bytes;
    pc_mouse_action action;
    // 0 is left, 1 right and 2 middle, which is not the order on the wire, where 1 is middle and 2
    // right. It is -1 when the report does not say which button was released.
    int button;
    // A signed int, since reports can go past column 255 and can also be negative.
    int column;
    int row;
    std::uint8_t modifiers;
};

TEST(Decode, MouseReports) {
    // SGR reports add 16 to the button for Ctrl and 32 for motion, and end in M for a press or m
    // for a release. X10 reports send three raw bytes, each 32 more than its value: char(32 + 7)
    // is column 7, and a button byte of 35 is 3, a release without a button. The urxvt form writes
    // the same raised button in decimal, so its 32 is the left button.
    const std::vector<mouse_row> rows = {
        {"SGR left press", "\x1b[<0;10;5M", PC_MOUSE_PRESS, 0, 10, 5, 0},
        {"SGR left release", "\x1b[<0;10;5m", PC_MOUSE_RELEASE, 0, 10, 5, 0},
        {"SGR right press", "\x1b[<2;1;1M", PC_MOUSE_PRESS, 1, 1, 1, 0},
        {"SGR middle press", "\x1b[<1;3;4M", PC_MOUSE_PRESS, 2, 3, 4, 0},
        {"SGR drag", "\x1b[<32;11;5M", PC_MOUSE_MOVE, 0, 11, 5, 0},
        {"SGR ctrl press", "\x1b[<16;2;2M", PC_MOUSE_PRESS, 0, 2, 2, PC_MOD_CTRL},
        {"SGR far column", "\x1b[<0;300;5M", PC_MOUSE_PRESS, 0, 300, 5, 0},
        {"SGR negative", "\x1b[<0;-3;-1M", PC_MOUSE_PRESS, 0, -3, -1, 0},
        {"X10 press", std::string("\x1b[M") + char(32) + char(32 + 7) + char(32 + 3), PC_MOUSE_PRESS, 0, 7, 3, 0},
        {"X10 release", std::string("\x1b[M") + char(35) + char(33) + char(33), PC_MOUSE_RELEASE, -1, 1, 1, 0},
        {"urxvt press", "\x1b[32;5;6M", PC_MOUSE_PRESS, 0, 5, 6, 0},
    };
    for (const mouse_row& row : rows) {
        const pc_decode_result r = pc_decode(row.bytes, false, false);
        // An ASSERT, since the fields below mean nothing without a decoded event; a failure ends
        // the whole test and skips the rows after it.
        ASSERT_EQ(r.status, PC_DECODED) << row.name;
        EXPECT_EQ(r.length, row.bytes.size()) << row.name;
        EXPECT_EQ(r.input.kind, PC_INPUT_MOUSE) << row.name;
        EXPECT_EQ(r.input.action, row.action) << row.name;
        // A move is judged by its position, so the button of the drag row is not compared.
        if (row.action != PC_MOUSE_MOVE) {
            EXPECT_EQ(r.input.button, row.button) << row.name;
        }
        EXPECT_EQ(r.input.column, row.column) << row.name;
        EXPECT_EQ(r.input.row, row.row) << row.name;
        EXPECT_EQ(r.input.modifiers, row.modifiers) << row.name;
        // Matters most for X10: ESC [ M looks finished at its final letter, yet must wait for the
        // three bytes after it.
        for (std::size_t n = 1; n < row.bytes.size(); ++n) {
            EXPECT_EQ(pc_decode(row.bytes.substr(0, n), false, false).status, PC_INCOMPLETE)
                << row.name << " cut at " << n;
        }
    }
}

// The stateful decoder: bytes arrive in reads at given times.
struct feed {
    std::string bytes;
    // Milliseconds on the clock the test passes in; the feeds of a test are listed in rising
    // order.
    std::uint64_t at;
};

// Plays the feeds through one fresh decoder with a deadline of 25 ms and returns the key words in
// order. Mouse input is taken out of the decoder but not returned. end_ms is the time of the last
// look, and a prefix still pending then is settled if its deadline has passed.
std::vector<std::uint16_t> keys_of(const std::vector<feed>& feeds, std::uint64_t end_ms) {
    pc_key_decoder decoder;
    std::vector<std::uint16_t> keys;
    pc_input input;
    const auto drain = [&](std::uint64_t now) {
        // One call hands out one input, so it is repeated until nothing more is ready at this
        // time.
        while (pc_decoder_next(&decoder, now, 25, &input)) {
            if (input.kind == PC_INPUT_KEY) {
                keys.push_back(input.key);
            }
        }
    };
    for (const feed& f : feeds) {
        // Looks at the clock before the new bytes join the old ones, so that a prefix that has run
        // out is settled by itself: ESC at 0 and x at 100 must not be joined into Alt-x.
        drain(f.at);
        pc_decoder_feed(&decoder, f.bytes, f.at, 25);
        drain(f.at);
    }
    drain(end_ms);
    return keys;
}

TEST(Decoder, SequenceSplitAcrossReadsWithinTheDeadline) {
    // The last part comes at 20, inside the 25 ms, so the three reads make one Ctrl-Left and no
    // Esc.
    EXPECT_EQ(keys_of({{"\x1b", 0}, {"[1;", 5}, {"5D", 20}}, 100), (std::vector<std::uint16_t>{0x7300}));
    EXPECT_EQ(keys_of({{"\xc3", 0}, {"\xa9", 10}}, 100), (std::vector<std::uint16_t>{0x5682}));
}

TEST(Decoder, LoneEscThenLetterLate) {
    // Esc alone, then 'x' after the deadline: Esc and x, not Alt-x.
    EXPECT_EQ(keys_of({{"\x1b", 0}, {"x", 100}}, 200), (std::vector<std::uint16_t>{0x011B, 0x2D78}));
    // Within the deadline it is Alt-x.
    EXPECT_EQ(keys_of({{"\x1b", 0}, {"x", 10}}, 200), (std::vector<std::uint16_t>{0x2D00}));
    // Nothing yet before the deadline, Esc once it has passed.
    pc_key_decoder decoder;
    pc_input input;
    pc_decoder_feed(&decoder, "\x1b", 0, 25);
    // The limit is inclusive: at 24 the ESC still waits, at 25 it is handed out.
    EXPECT_FALSE(pc_decoder_next(&decoder, 24, 25, &input));
    // The deadline is a point in time and not a remainder: fed at 0 plus 25.
    EXPECT_EQ(pc_decoder_deadline(decoder, 25), std::optional<std::uint64_t>(25));
    ASSERT_TRUE(pc_decoder_next(&decoder, 25, 25, &input));
    EXPECT_EQ(input.key, 0x011B);
    // With nothing pending there is nothing to wait for, so no deadline is reported.
    EXPECT_FALSE(pc_decoder_deadline(decoder, 25).has_value());
}

TEST(Decoder, MetaByteBeforeAnotherKey) {
    // E1 could begin a three-byte character, but x cannot continue one. That settles it as Alt-a
    // without the deadline, which is why an end time of 0 is enough.
    EXPECT_EQ(keys_of({{"\xe1x", 0}}, 0), (std::vector<std::uint16_t>{0x1E00, 0x2D78}));
}

TEST(Decoder, AltBracketAfterDeadlineKeepsFollowingKeys) {
    // ESC ] also opens a control string that would swallow the letters after it. Once it has been
    // settled as Alt-], the a and b are ordinary keys.
    EXPECT_EQ(keys_of({{"\x1b]", 0}, {"ab", 100}}, 200), (std::vector<std::uint16_t>{0x1B00, 0x1E61, 0x3062}));
}

TEST(Decoder, BracketedPasteIsTypedText) {
    const std::vector<std::uint16_t> keys = keys_of({{"\x1b[200~a\x1b[A\r\n\tB\x1b[201~c", 0}}, 0);
    // Inside the paste ESC [ A is not an arrow: the ESC goes, "[A" is typed.
    EXPECT_EQ(keys, (std::vector<std::uint16_t>{0x1E61, 0x1A5B, 0x1E41, 0x1C0D, 0x0F09, 0x3042, 0x2E63}));
    // No deadline inside it: a slow paste is still text, split end marker included.
    EXPECT_EQ(keys_of({{"\x1b[200~a", 0}, {"b\x1b[2", 500}, {"01~\x1b", 900}}, 2000),
              (std::vector<std::uint16_t>{0x1E61, 0x3062, 0x011B}));
    // A CR LF pair cut between two reads is still one Enter.
    EXPECT_EQ(keys_of({{"\x1b[200~a\r", 0}, {"\nb\r", 5}, {"\x1b[201~", 9}}, 100),
              (std::vector<std::uint16_t>{0x1E61, 0x1C0D, 0x3062, 0x1C0D}));
}

TEST(Decoder, GarbageBetweenKeysLeavesThemIntact) {
    // Two kinds of garbage: a sequence with an unknown final byte, and a control string that ends
    // at BEL. The letters next to them must neither be swallowed nor changed.
    EXPECT_EQ(keys_of({{"a\x1b[99zb\x1b]0;x\ac", 0}}, 0), (std::vector<std::uint16_t>{0x1E61, 0x3062, 0x2E63}));
}

} // namespace

namespace {

// Whatever comes in, the decoder never stalls: once the deadline has passed, every byte has
// been decoded or dropped, and at most one input comes per byte.
TEST(Decoder, ArbitraryBytesAreAllSettled) {
    // A fixed seed makes the same bytes on each run, so a round reported as failing can be
    // repeated. The seed runs on from round to round, which gives the rounds different data.
    std::uint32_t seed = 12345;
    const auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        // Takes bits 16 to 23, because the low bits of such a generator repeat after short
        // periods.
        return static_cast<char>(seed >> 16);
    };
    // Introducers, digits, separators, final bytes, terminators and pieces of UTF-8: purely random
    // bytes would seldom form the beginnings of sequences.
    const std::string alphabet = "\x1b[O;<Mm0123456789~u$^@]P\\\a\xc3\xa9\xe1 a";
    for (int round = 0; round < 200; ++round) {
        pc_key_decoder decoder;
        std::size_t bytes = 0;
        std::size_t inputs = 0;
        pc_input input;
        // Twenty reads of seven bytes, 10 ms apart. The gap is shorter than the deadline, so
        // sequences can also form across reads.
        for (std::uint64_t t = 0; t < 20; ++t) {
            std::string chunk;
            for (int i = 0; i < 7; ++i) {
                const char c = next();
                // An odd byte picks from the alphabet and an even one goes in as it is. The cast
                // keeps the index from being negative.
                chunk.push_back((c & 1) ? alphabet[static_cast<unsigned char>(c) % alphabet.size()] : c);
            }
            bytes += chunk.size();
            pc_decoder_feed(&decoder, chunk, t * 10, 25);
            while (pc_decoder_next(&decoder, t * 10, 25, &input)) {
                ++inputs;
            }
        }
        // Far beyond the last read at 190, so that any prefix outside a paste has run out.
        while (pc_decoder_next(&decoder, 100000, 25, &input)) {
            ++inputs;
        }
        // An open paste knows no deadline and could hold back bytes for good, for instance the
        // start of an end marker. Closing it and looking once more settles them.
        if (decoder.in_paste) {
            pc_decoder_feed(&decoder, "\x1b[201~", 100000, 25);
            while (pc_decoder_next(&decoder, 200000, 25, &input)) {
                ++inputs;
            }
        }
        EXPECT_TRUE(decoder.pending.empty()) << "round " << round;
        // The bytes of the closing marker are not counted in bytes; the bound allows one input
        // more than the bytes counted.
        EXPECT_LE(inputs, bytes + 1) << "round " << round;
    }
}

} // namespace
