#include "dialog/dbparts.h"
#include "dialog/dialog.h"
#include "screen/screen.h"
#include "window/window.h"

#include <algorithm>
#include <cstring>

namespace {

// One call's editor: the caller's field and the private copy of its text. Every byte of
// the buffer after the terminator is 0, so the text is always terminated within it.
struct editor {
    std::uint16_t h;
    std::uint8_t t;
    char** answer;
    char** stored;
    std::int16_t width;
    std::int16_t maxlen;
    std::int16_t x;
    std::int16_t y;
    std::uint8_t fg;
    std::uint8_t bg;
    const std::int16_t* cmds;
    macro_list macros;
    dialog_box* db;
    char* buffer = nullptr;
    std::int16_t len = 0;
    std::int16_t cursor = 0;
    std::int16_t offset = 0;
    std::int8_t result = 0;
    std::uint8_t key = 0; // ASCII byte of the key word being handled; 0 for codes
};

enum : std::int8_t { EDIT_OUT_OF_MEMORY = -8 };

// ASCII from the space to the tilde, and the characters of code page 437 above it that a
// national key or a UTF-8 terminal types (é arrives as 5682h); DEL and 255 type nothing.
bool printable(std::uint8_t c) { return (c >= 32 && c <= 126) || (c >= 128 && c <= 254); }

bool word_char(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The cursor is kept on the text before the view is placed, so that a cursor set beyond it
// (POSITION, a click past the end) never shows what lies past the buffer.
void show(editor& e) {
    e.cursor = std::clamp<std::int16_t>(e.cursor, 0, e.len);
    if (e.cursor > e.offset + e.width - 1) {
        e.offset = static_cast<std::int16_t>(e.cursor - e.width + 1);
    }
    if (e.cursor < e.offset) {
        e.offset = e.cursor;
    }
    vs_locatecur(e.h, e.t, static_cast<std::int16_t>(e.x + e.cursor - e.offset), e.y);
    vs_puts(e.h, e.t, e.x, e.y, e.width, e.fg, e.bg, e.buffer + e.offset);
}

// A key word goes through the binding table unless it types a character (so keypad + - *
// and Space type), and comes back through the front of the queue.
std::uint16_t next_word(editor& e) {
    for (;;) {
        e.key = 0;
        std::uint16_t word = db_queueempty() ? get_event(e.db) : db_pop();
        if (db_executemacros(word, e.macros) != 0) {
            continue;
        }
        if (word <= 256) {
            return word;
        }
        e.key = static_cast<std::uint8_t>(word);
        if (!printable(e.key)) {
            word = db_getopcode(word, e.cmds);
        }
        db_priority(word);
        word = db_pop();
        if (db_executemacros(word, e.macros) == 0) {
            return word;
        }
    }
}

void drop_stored(editor& e) {
    if (e.stored != nullptr && *e.stored != nullptr) {
        wn_free(*e.stored);
        *e.stored = nullptr;
    }
}

// The text becomes the answer in a block of its own size.
void keep(editor& e, std::uint16_t word) {
    auto* kept = static_cast<char*>(wn_malloc(static_cast<std::uint16_t>(e.len + 1)));
    if (kept == nullptr) {
        wn_errorhandler(OUT_OF_MEMORY, NAME_EDLIN);
        e.result = EDIT_OUT_OF_MEMORY;
        // The answer stays as it was when the edit began, which is what the stored copy
        // holds: kept, it would outlive the question, since nothing else frees it.
        drop_stored(e);
        return;
    }
    std::memcpy(kept, e.buffer, static_cast<std::size_t>(e.len) + 1);
    db_free(*e.answer);
    *e.answer = kept;
    drop_stored(e);
    switch (word) {
    case CONFIRM:
        e.result = EXIT_CONFIRM;
        db_priority(CONFIRM);
        break;
    case ASCEND: e.result = EXIT_ASCEND; break;
    case DESCEND: e.result = EXIT_DESCEND; break;
    default:
        e.result = MOUSED;
        db_priority(MOUSE_EVENT);
        break;
    }
}

// The stored copy is the answer as it was when STORE ran.
void restore(editor& e) {
    if (e.stored != nullptr && *e.stored != nullptr) {
        db_free(*e.answer);
        *e.answer = *e.stored;
        *e.stored = nullptr;
    }
}

void abandon(editor& e) {
    restore(e);
    e.result = EXIT_ABORT;
    db_priority(ABORT);
}

void store(editor& e) {
    if (e.stored == nullptr || *e.stored != nullptr) {
        return;
    }
    *e.stored = db_strdup(*e.answer != nullptr ? *e.answer : "");
    if (*e.stored == nullptr) {
        db_errorhandler(DB_OUT_OF_MEMORY, DB_NAME_EDLIN);
    }
}

// The dialog performs the word once the edit has ended through ASCEND.
void hand_back(std::uint16_t word) {
    db_priority(word);
    db_priority(ASCEND);
}

// "ab, cd" from 0 goes to 4: past the rest of this word, then past what separates it.
void word_right(editor& e) {
    while (e.cursor < e.len && word_char(e.buffer[e.cursor])) {
        ++e.cursor;
    }
    while (e.cursor < e.len && !word_char(e.buffer[e.cursor])) {
        ++e.cursor;
    }
}

// "ab, cd" from 6 goes to 4, from 4 to 0: to the start of the word before the cursor.
void word_left(editor& e) {
    if (e.cursor == 0) {
        return;
    }
    --e.cursor;
    while (e.cursor > 0) {
        --e.cursor;
        if (!word_char(e.buffer[e.cursor]) && word_char(e.buffer[e.cursor + 1])) {
            break;
        }
    }
    if (!word_char(e.buffer[e.cursor])) {
        ++e.cursor;
    }
}

// The moves include the terminator, and the byte a removal frees was 0 already or becomes
// the terminator.
void remove_at(editor& e, std::int16_t at) {
    std::memmove(e.buffer + at, e.buffer + at + 1, static_cast<std::size_t>(e.len - at));
    --e.len;
}

void insert(editor& e, std::uint8_t c) {
    std::memmove(e.buffer + e.cursor + 1, e.buffer + e.cursor, static_cast<std::size_t>(e.len - e.cursor) + 1);
    e.buffer[e.cursor++] = static_cast<char>(c);
    ++e.len;
}

void mouse(editor& e) {
    std::uint16_t mx = prev_x;
    std::uint16_t my = prev_y;
    db_edlinmouse(e.h, e.t, prev_click, &mx, &my, e.x, e.y, e.width);
}

// A character is typed while there is room. Anything else may be a window operation, or
// a key of another question, which ends the edit so that the dialog can take it.
void other(editor& e, std::uint16_t word) {
    if (printable(e.key) && e.len < e.maxlen) {
        insert(e, e.key);
    } else if (run_window(e.h, e.t, word) == 0 && e.db != nullptr) {
        std::uint16_t probe = word;
        std::int16_t value = 0;
        std::uint8_t index = 0;
        std::uint8_t is_button = 0;
        if (db_touchbuttonk(e.db, &probe, &value, &index, &is_button) != 0) {
            hand_back(word);
        }
    }
    e.key = 0;
}

void act(editor& e, std::uint16_t word) {
    switch (word) {
    case DO_NOTHING: break;
    case CONFIRM:
    case ASCEND:
    case DESCEND:
    case MOUSE_CONFIRM: keep(e, word); break;
    case ABORT: abandon(e); break;
    case LEFT: e.cursor = static_cast<std::int16_t>(e.cursor > 0 ? e.cursor - 1 : 0); break;
    case RIGHT: e.cursor = static_cast<std::int16_t>(e.cursor < e.len ? e.cursor + 1 : e.len); break;
    case HOME: e.cursor = 0; break;
    case END: e.cursor = e.len; break;
    case BIG_LEFT: word_left(e); break;
    case BIG_RIGHT: word_right(e); break;
    case BIG_HOME:
    case BIG_END:
    case NEXT:
    case PREVIOUS: hand_back(word); break;
    case BACKSPACE:
        if (e.cursor > 0) {
            --e.cursor;
            remove_at(e, e.cursor);
        }
        break;
    case DELETE:
        if (e.cursor < e.len) {
            remove_at(e, e.cursor);
        }
        break;
    case MOUSE_EVENT: mouse(e); break;
    case STORE: store(e); break;
    case RESTORE: restore(e); break;
    case FREE_STORAGE: drop_stored(e); break;
    case POSITION: e.cursor = static_cast<std::int16_t>(db_pop()); break;
    case EXECUTE: db_execute(nullptr); break;
    case EDLIN_COLUMN: e.cursor = clamp16(static_cast<std::int16_t>(db_pop()) - e.x + e.offset); break;
    default: other(e, word); break;
    }
}

// The text to start from: the first character alone, or the answer cut to maxlen. Only a
// character that can be typed replaces the answer.
void load(editor& e, std::uint8_t first, std::int16_t cursor) {
    std::memset(e.buffer, 0, static_cast<std::size_t>(e.maxlen) + 1);
    if (first != 0 && printable(first) && e.maxlen > 0) {
        e.buffer[0] = static_cast<char>(first);
        cursor = 1;
    } else if (*e.answer != nullptr) {
        std::strncpy(e.buffer, *e.answer, static_cast<std::size_t>(e.maxlen));
    }
    e.len = static_cast<std::int16_t>(std::strlen(e.buffer));
    e.cursor = std::clamp<std::int16_t>(cursor, 0, e.len);
}

} // namespace

std::int16_t db_edlin(std::uint16_t h, std::uint8_t t, char** answer, std::uint8_t first, std::int16_t width,
                      std::int16_t maxlen, std::int16_t cursor, std::int16_t x, std::int16_t y, std::uint8_t fg,
                      std::uint8_t bg, const std::int16_t* cmds, char** stored, std::int16_t* cursor_out,
                      std::uint16_t first_op, macro_list macros, dialog_box* db) {
    if (answer == nullptr || cmds == nullptr) {
        db_errorhandler(DB_NULL_POINTER, DB_NAME_EDLIN);
        return DB_NULL_POINTER;
    }
    // A field narrower than a cell would leave the cursor no cell to stand on.
    editor e{h,
             t,
             answer,
             stored,
             std::max<std::int16_t>(width, 1),
             std::clamp<std::int16_t>(maxlen, 0, 32766),
             x,
             y,
             fg,
             bg,
             cmds,
             macros,
             db};
    e.buffer = static_cast<char*>(wn_malloc(static_cast<std::uint16_t>(e.maxlen + 1)));
    if (e.buffer == nullptr) {
        db_errorhandler(DB_OUT_OF_MEMORY, DB_NAME_EDLIN);
        return EDIT_OUT_OF_MEMORY;
    }
    load(e, first, cursor);
    db_priority(STORE);
    if (first_op != 0) {
        db_push(first_op);
    }
    while (e.result == 0) {
        show(e);
        act(e, next_word(e));
    }
    wn_free(e.buffer);
    if (e.result == EDIT_OUT_OF_MEMORY) {
        return EDIT_OUT_OF_MEMORY;
    }
    if (cursor_out != nullptr) {
        *cursor_out = e.len;
    }
    return e.result;
}
