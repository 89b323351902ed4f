/*
 * Gathers the helpers that the question code shares: finding and counting questions, choosing
 * colour pairs, copying text, and drawing text and boxes that may stick out of a tile. db_question
 * checks its index through db_count, so an index past the last question gives null. The two text
 * writers pass their field through clip before the screen call, while db_box cuts its lines
 * itself; both count virtual cells from 1.
 */
#include "dialog/dbparts.h"
#include "records/window.h"
#include "screen/screen.h"

#include <algorithm>
#include <cstring>

// The array ends with a null pointer and is walked anew on each call, so questions may be added or
// removed between calls. Counting stops at 255, the most the result can hold.
std::uint8_t db_count(const dialog_box* db) {
    std::uint8_t n = 0;
    if (db->questions == nullptr) {
        return 0;
    }
    while (n < 255 && db->questions[n] != nullptr) {
        ++n;
    }
    return n;
}

void* db_question(const dialog_box* db, std::uint8_t i) { return i < db_count(db) ? db->questions[i] : nullptr; }

// The index is not checked here, so it must be that of an existing question. Without an
// availability array no question is available.
bool db_available(const dialog_box* db, std::uint8_t i) { return db->available != nullptr && db->available[i] != 0; }

// A radio question of group 0 stands alone and does not count as a member of a group.
bool db_isradiobutton(const void* q) {
    return q != nullptr && db_qtype(q) == RADIO && static_cast<const radio*>(q)->group != 0;
}

// At most 0x7FFF, so that the count fits the lists' 16-bit option counts.
int db_choicecount(const char* const* choices) {
    int n = 0;
    while (choices != nullptr && n < 0x7FFF && choices[n] != nullptr) {
        ++n;
    }
    return n;
}

// Asks the current question whether it may be left: only an on_leave that returns 0 refuses. No
// question or no callback means yes.
bool db_letsgo(dialog_box* db) {
    void* q = db_question(db, db->id_select);
    const question_head* head = q != nullptr ? db_qhead(q) : nullptr;
    return head == nullptr || head->on_leave == nullptr || head->on_leave(db) != 0;
}

// Pair k lies in bytes 2k and 2k + 1, background first: k = 3 takes the foreground from colors[7]
// and the background from colors[6].
db_pair db_colorpair(const dialog_box* db, std::uint8_t k) { return {db->colors[2 * k + 1], db->colors[2 * k]}; }

db_pair db_statepair(const dialog_box* db, bool current, bool available) {
    if (current) {
        return db_colorpair(db, available ? PAIR_CURRENT : PAIR_CURRENT_UNAVAILABLE);
    }
    return db_colorpair(db, available ? PAIR_IDLE : PAIR_IDLE_UNAVAILABLE);
}

// The copy belongs to the caller, who releases it with db_free. Null comes back for null text, for
// text too long and when memory runs out.
char* db_strdup(const char* text) {
    if (text == nullptr) {
        return nullptr;
    }
    std::size_t bytes = std::strlen(text) + 1;
    // wn_malloc takes a 16-bit size: 65535 characters need 65536 bytes, which the cast would turn
    // into 0.
    if (bytes > 0xFFFF) {
        return nullptr;
    }
    auto* copy = static_cast<char*>(wn_malloc(static_cast<std::uint16_t>(bytes)));
    if (copy != nullptr) {
        std::memcpy(copy, text, bytes);
    }
    return copy;
}

void db_free(void* block) {
    if (block != nullptr) {
        wn_free(block);
    }
}

namespace {

// Steps past one shown character of marked-up text, read as vs_putsmarkup reads it.
// An attribute that a skipped "|" set is not carried over to what remains.
const char* skip_shown(const char* text, bool markup) {
    if (!markup) {
        return text + 1;
    }
    // Two bytes make one shown character here, and three after a "|".
    if ((text[0] == '~' || text[0] == '\\') && text[1] != 0) {
        return text + 2;
    }
    if (text[0] == '|' && text[1] != 0 && text[2] != 0) {
        return text + 3;
    }
    // A mark cut short by the end of the text, such as "|a", goes straight to the terminator, so
    // the pointer never passes it. The caller must not pass an empty text.
    return text[0] == '~' || text[0] == '\\' || text[0] == '|' ? text + std::strlen(text) : text + 1;
}

// Cuts a field at (column, row) to the tile; false when nothing of it is left.
bool clip(const dialog_box* db, std::uint8_t t, std::int16_t& column, std::int16_t row, std::int16_t& count,
          const char*& text, bool markup) {
    const tile_rec* tile = wn_tile(wn_window(db->handle), t);
    if (tile == nullptr) {
        return true; // the write reports the bad handle
    }
    if (row < 1 || row > tile->virtual_rows || count <= 0) {
        return false;
    }
    // Each cell left of the tile uses up one shown character: column -1, count 5 and "Kiwis"
    // become column 1, count 3 and "wis". When the text ends early, column and count still move
    // on, as the field is wider than its text.
    for (; column < 1 && count > 0; ++column, --count) {
        if (*text != 0) {
            text = skip_shown(text, markup);
        }
    }
    if (column > tile->virtual_columns) {
        return false;
    }
    // In a tile 40 columns wide a field of 10 at column 38 keeps 40 - 38 + 1 = 3 cells.
    count = static_cast<std::int16_t>(std::min<int>(count, tile->virtual_columns - column + 1));
    return count > 0;
}

} // namespace

// Column, count and text are copies, so clip can change them without touching the caller's values.
void db_puts(const dialog_box* db, std::uint8_t t, std::int16_t column, std::int16_t row, std::int16_t count,
             db_pair colours, const char* text) {
    if (text != nullptr && clip(db, t, column, row, count, text, false)) {
        vs_puts(db->handle, t, column, row, count, colours.fg, colours.bg, text);
    }
}

void db_putsmarkup(const dialog_box* db, std::uint8_t t, std::int16_t column, std::int16_t row, std::int16_t count,
                   db_pair colours, db_pair hot, const char* text) {
    if (text != nullptr && clip(db, t, column, row, count, text, true)) {
        vs_putsmarkup(db->handle, t, column, row, count, colours.fg, colours.bg, hot.fg, hot.bg, text);
    }
}

void db_box(const dialog_box* db, std::uint8_t t, std::int16_t x, std::int16_t y, std::int16_t height,
            std::int16_t width, std::int16_t kind, const std::uint8_t* boxchars, db_pair colours) {
    const tile_rec* tile = wn_tile(wn_window(db->handle), t);
    if (tile == nullptr || boxchars == nullptr) {
        return;
    }
    box_segment segments[8];
    int n = box_outline(kind, x, y, height, width, segments);
    const std::uint8_t attr = vs_attribute(colours.fg, colours.bg);
    for (int i = 0; i < n; ++i) {
        const box_segment& s = segments[i];
        // A line along a row goes in one piece, the part of it inside the tile.
        if (!s.vertical && s.count > 1) {
            const std::uint8_t ch = boxchars[s.position];
            // A line of 10 from column -2 covers -2 to 7 and is drawn from 1 to 7.
            const int first = std::max<int>(s.column, 1);
            const int last = std::min<int>(s.column + s.count - 1, tile->virtual_columns);
            if (ch == 0 || s.row < 1 || s.row > tile->virtual_rows || first > last) {
                continue;
            }
            std::uint8_t cells[2 * 256];
            // The buffer holds 256 cells of two bytes, character then attribute, so a line of 300
            // goes out as 256 and 44.
            for (int start = first; start <= last; start += 256) {
                const int count = std::min(last - start + 1, 256);
                for (int k = 0; k < count; ++k) {
                    cells[2 * k] = ch;
                    cells[2 * k + 1] = attr;
                }
                vs_putcells(db->handle, t, static_cast<std::int16_t>(start), s.row, static_cast<std::int16_t>(count),
                            cells);
            }
            continue;
        }
        // Vertical lines and single cells go one by one, and a cell outside the tile is skipped
        // without ending the line.
        for (int k = 0; k < s.count; ++k) {
            int column = s.vertical ? s.column : s.column + k;
            int row = s.vertical ? s.row + k : s.row;
            if (column >= 1 && row >= 1 && column <= tile->virtual_columns && row <= tile->virtual_rows) {
                vs_putc(db->handle, t, static_cast<std::int16_t>(column), static_cast<std::int16_t>(row), colours.fg,
                        colours.bg, boxchars[s.position]);
            }
        }
    }
}
