#pragma once
// A free-standing list on the dialog fixture's fake PC: up to 20 options with their
// selection, availability and key arrays, a window made by the list itself at (10, 5) with
// the plain frame, and the fixture's colours, in which each pair has its own foreground.
// Teardown deletes the window and frees the stored copy, so that the fixture's block
// count finds everything back.

#include "dialog/dialog_fixture.h"
#include "list/list.h"
#include "list/lstparts.h"

#include <array>
#include <string>
#include <vector>

enum : std::uint16_t { KEY_UP = 0x4800, KEY_DOWN = 0x5000, KEY_LEFT = 0x4B00, KEY_RIGHT = 0x4D00 };
enum : std::uint16_t { KEY_HOME = 0x4700, KEY_END = 0x4F00, KEY_PGUP = 0x4900, KEY_PGDN = 0x5100 };
enum : std::uint16_t { KEY_KP_PLUS = 0x4E2B };

// The key word of a letter as the keyboard gives it.
inline std::uint16_t key_of(char c) {
    static constexpr std::uint8_t scan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                              0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                              0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return static_cast<std::uint16_t>(scan[lower - 'a'] << 8 | static_cast<std::uint8_t>(c));
}

struct list_setup {
    std::vector<const char*> options;
    std::vector<std::uint8_t> available = {}; // empty: every option available
    std::uint8_t list_type = SELECT_ONE;
    std::int16_t maxcols = 1;
    std::uint8_t auto_vert = 1;
    std::uint8_t auto_horiz = 1;
    std::int16_t rows = 3;     // the window's first tile height
    std::int16_t columns = 20; // and its width
    const char* on = "*";
    const char* off = " ";
};

class list_fixture : public dialog_fixture {
protected:
    list_rec list{};
    std::array<const char*, 21> options{};
    std::array<std::uint8_t, 20> selections{};
    std::array<std::uint8_t, 20> available{};
    std::array<std::uint16_t, 20> keys{};

    void TearDown() override {
        lst_freestorage(&list.insurance);
        dialog_fixture::TearDown();
    }

    // The record as an application fills it; keys are the letters after the tildes.
    void make(const list_setup& s) {
        options.fill(nullptr);
        std::copy(s.options.begin(), s.options.end(), options.begin());
        selections.fill(0);
        available.fill(OPTION_AVAILABLE);
        std::copy(s.available.begin(), s.available.end(), available.begin());
        for (std::size_t i = 0; i < s.options.size(); ++i) {
            const std::string text = s.options[i];
            const auto tilde = text.find('~');
            keys[i] = key_of(tilde == std::string::npos ? text[0] : text[tilde + 1]);
        }
        list = list_rec{.list_type = s.list_type,
                        .move_ok = 1,
                        .size_ok = 1,
                        .auto_vert = s.auto_vert,
                        .auto_horiz = s.auto_horiz,
                        .on = s.on,
                        .off = s.off,
                        .options = options.data(),
                        .selections = selections.data(),
                        .available = available.data(),
                        .keybind = keys.data(),
                        .colors = pair_colors,
                        .maxcols = s.maxcols,
                        .physical_x = 10,
                        .physical_y = 5,
                        .virtual_rows = s.rows,
                        .virtual_columns = s.columns,
                        .rows = s.rows,
                        .columns = s.columns,
                        .border = 5};
    }

    void shown(const list_setup& s) {
        make(s);
        ASSERT_EQ(lst_display(&list, 0), 0);
    }

    static void press_keys(const std::vector<std::uint16_t>& keys) {
        for (std::uint16_t k : keys) {
            fake_push_key(k);
        }
    }

    window_rec& window() const { return *wdw[list.handle]; }
    tile_rec& tile() const { return *wdw[list.handle]->tile[0]; }

    // Virtual-screen row y of the list's tile as text, cells of character 0 as blanks.
    std::string vs_row(int y) const {
        const tile_rec& t = tile();
        std::string out;
        for (int x = 1; x <= t.virtual_columns; ++x) {
            const std::uint8_t c = t.vs[2 * ((y - 1) * t.virtual_columns + x - 1)];
            out += c == 0 ? ' ' : static_cast<char>(c);
        }
        return out;
    }

    // Foregrounds of virtual cells from..to of row y, as the dialog fixture's attrs().
    std::string vs_attrs(int y, int from, int to) const {
        const tile_rec& t = tile();
        std::string out;
        for (int x = from; x <= to; ++x) {
            const std::uint8_t a = t.vs[2 * ((y - 1) * t.virtual_columns + x - 1) + 1];
            out += a >> 4 != 0 ? '?' : "0123456789ABCDEF"[a & 0x0F];
        }
        return out;
    }
};
