#include "dbmouse_fixture.h"

namespace {

enum : std::uint8_t {
    Q_FILL_IN,
    Q_MULTI_CHOICE,
    Q_TITLE,
    Q_FRAMED_BUTTON,
    Q_BUTTON,
    Q_FILL_IN_LIST,
    Q_LIST_NOT_MADE,
    Q_WINDOW,
    Q_RADIO,
    Q_CHECK_BOX,
    Q_LIST,
    Q_UNAVAILABLE,
    Q_SECOND_LIST_FIELD,
    Q_KEYLESS_BUTTON,
    Q_COUNT
};

constexpr std::uint16_t ALT_O = 0x1800;
constexpr std::uint16_t ENTER = 0x1C0D;

// A dialog window at (5, 3), 40 columns by 15 rows, with one question of every type in
// tile 0, each a cell or more apart from the others (virtual cells):
//   fill-in          field 5..14 on row 2        hit 4..15
//   multiple choice  response 5..12 on row 4     hit 4..12
//   title            "Title" at 20, row 2        never hit
//   framed button    "~OK" at 20, row 4          hit 20..23, rows 4..6
//   button           "Go" at 30, row 4           hit 30..31
//   fill-in w/ list  field 5..14 on row 8        hit 4..15
//   list question    at 20, row 8, not made yet  never hit
//   window question  5 x 2 window at 30, row 8   hit 30..36, rows 8..11
//   radio            "( ) Red" at 5, row 11      hit 5..10
//   check box        "[ ] Bold" at 20, row 11    hit 20..26
//   list question    6 x 1 window at 5, row 13   hit 5..12, rows 13..15
//   unavailable      fill-in 30..34, row 13      hit 29..35
//   second list fld  field 30..34 on row 2       hit 29..35
//   keyless button   "Bare" at 30, row 6         hit 30..33
class questions : public dbmouse_fixture {
protected:
    fill_in field{.head = {.type = FILL_IN}, .x = 5, .y = 2, .width = 10};
    multi_choice choice{.head = {.type = MULTI_CHOICE}, .responsex = 5, .responsey = 4, .response_width = 8};
    title heading{.text = "Title", .x = 20, .y = 2};
    button framed{.head = {.type = BUTTON, .label = "~OK", .label_x = 20, .label_y = 4, .hot_key = ALT_O},
                  .frame_chars = box_sets[1],
                  .frame_kind = 5,
                  .click_key = ENTER};
    button plain{.head = {.type = BUTTON, .label = "Go", .label_x = 30, .label_y = 4, .hot_key = 'g'}, .repeat = 1};
    fill_in_list listed{.head = {.type = FILL_IN_LIST}, .x = 5, .y = 8, .width = 10};
    list_question not_made{.head = {.type = LIST_QUESTION}, .x = 20, .y = 8};
    window_question embedded{.head = {.type = WINDOW_QUESTION}, .x = 30, .y = 8};
    radio red{.head = {.type = RADIO, .label = "Red", .label_x = 5, .label_y = 11, .hot_key = 'r'}, .group = 1};
    radio bold{.head = {.type = RADIO, .label = "Bold", .label_x = 20, .label_y = 11}};
    list_question made{.head = {.type = LIST_QUESTION}, .x = 5, .y = 13};
    fill_in unavailable{.head = {.type = FILL_IN}, .x = 30, .y = 13, .width = 5};
    fill_in_list second{.head = {.type = FILL_IN_LIST}, .x = 30, .y = 2, .width = 5};
    button keyless{.head = {.type = BUTTON, .label = "Bare", .label_x = 30, .label_y = 6}};
    void* records[Q_COUNT + 1] = {&field, &choice, &heading, &framed,      &plain,  &listed,  &not_made, &embedded,
                                  &red,   &bold,   &made,    &unavailable, &second, &keyless, nullptr};
    std::uint8_t available[Q_COUNT] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1};
    // Stands in for the list the list run loop makes; nothing here reads it.
    alignas(8) std::uint8_t list_standin[64] = {};

    void SetUp() override {
        dbmouse_fixture::SetUp();
        open_dialog(5, 3, 15, 40, 15, 40);
        embedded.window = static_cast<std::uint16_t>(wn_createw(2, 5, 1, 1, 1, 1, 2, 5, 0, 5, nullptr, nullptr));
        made.list_handle = static_cast<std::uint16_t>(wn_createw(1, 6, 1, 1, 1, 1, 1, 6, 0, 5, nullptr, nullptr));
        made.list_ptr = reinterpret_cast<list_rec*>(list_standin);
        db.questions = records;
        db.available = available;
        db.id_select = Q_FRAMED_BUTTON;
    }

    // The screen cell of a virtual cell of tile 0.
    static cell on_screen(int column, int row) { return {5 + column, 3 + row}; }
};

struct question_case {
    const char* name;
    int column, row; // virtual cell of tile 0
    std::int16_t click;
    std::vector<std::uint16_t> words; // in the order the run loop reads them
    std::uint8_t current = Q_FRAMED_BUTTON;
};

// What every click class on every type of question queues. Positioning on q reads
// POSITION, q, then the code that goes with it.
TEST_F(questions, EachTypeQueuesWhatEachClickMeans) {
    const question_case cases[] = {
        {"fill-in, click", 8, 2, CLICK, {POSITION, Q_FILL_IN, MOUSE_DESCEND}},
        {"fill-in, release", 14, 2, RELEASE, {POSITION, Q_FILL_IN, MOUSE_DESCEND}},
        {"fill-in, click on the frame before", 4, 2, CLICK, {POSITION, Q_FILL_IN}},
        {"fill-in, click on the frame after", 15, 2, CLICK, {POSITION, Q_FILL_IN}},
        {"fill-in, double click", 8, 2, DOUBLE_CLICK, {POSITION, Q_FILL_IN}},
        {"fill-in, press", 8, 2, PRESS, {POSITION, Q_FILL_IN}},
        {"fill-in, held", 8, 2, HOLDING, {POSITION, Q_FILL_IN}},
        {"multiple choice, double click", 8, 4, DOUBLE_CLICK, {POSITION, Q_MULTI_CHOICE, DESCEND}},
        {"multiple choice, click", 8, 4, CLICK, {POSITION, Q_MULTI_CHOICE, PRESS_BUTTON}},
        {"multiple choice, held inside", 8, 4, HOLDING, {POSITION, Q_MULTI_CHOICE, DESCEND}},
        {"multiple choice, held on the left edge", 4, 4, HOLDING, {POSITION, Q_MULTI_CHOICE, PRESS_BUTTON}},
        {"multiple choice, held on the right edge", 12, 4, HOLDING, {POSITION, Q_MULTI_CHOICE, PRESS_BUTTON}},
        {"multiple choice, press", 8, 4, PRESS, {POSITION, Q_MULTI_CHOICE}},
        {"multiple choice, release", 8, 4, RELEASE, {POSITION, Q_MULTI_CHOICE}},
        {"just after the response", 13, 4, CLICK, {POSITION, Q_FRAMED_BUTTON}},
        {"title: the current question again", 21, 2, CLICK, {POSITION, Q_FRAMED_BUTTON}},
        {"framed button, click: itself, then click_key", 21, 5, CLICK, {POSITION, Q_FRAMED_BUTTON, ENTER}, Q_FILL_IN},
        {"framed button, click on its frame", 23, 6, CLICK, {POSITION, Q_FRAMED_BUTTON, ENTER}},
        {"framed button, release: itself, then hot_key", 20, 4, RELEASE, {POSITION, Q_FRAMED_BUTTON, ALT_O}},
        {"framed button, press", 22, 5, PRESS, {POSITION, Q_FRAMED_BUTTON}},
        {"framed button, held while current", 22, 5, HOLDING, {}},
        {"framed button, held while another is current", 22, 5, HOLDING, {POSITION, Q_FRAMED_BUTTON}, Q_FILL_IN},
        {"framed button, double click", 22, 5, DOUBLE_CLICK, {}},
        {"button, click without click_key sends hot_key as a key", 31, 4, CLICK, {POSITION, Q_BUTTON, 0x100 + 'g'}},
        {"button, held with repeat", 30, 4, HOLDING, {POSITION, Q_BUTTON, 0x100 + 'g'}},
        {"button without keys, click: no key, only the position", 31, 6, CLICK, {POSITION, Q_KEYLESS_BUTTON}},
        {"button without keys, release", 33, 6, RELEASE, {POSITION, Q_KEYLESS_BUTTON}},
        {"fill-in with list, click", 8, 8, CLICK, {POSITION, Q_FILL_IN_LIST, MOUSE_DESCEND}},
        {"fill-in with list, click on the frame", 15, 8, CLICK, {POSITION, Q_FILL_IN_LIST}},
        {"fill-in with list, double click", 8, 8, DOUBLE_CLICK, {POSITION, Q_FILL_IN_LIST, EXPAND}},
        {"fill-in with list, double click on the frame", 4, 8, DOUBLE_CLICK, {POSITION, Q_FILL_IN_LIST}},
        {"fill-in with list, release", 8, 8, RELEASE, {POSITION, Q_FILL_IN_LIST}},
        {"list question not made yet", 20, 8, CLICK, {POSITION, Q_FRAMED_BUTTON}},
        {"window question, click", 33, 10, CLICK, {POSITION, Q_WINDOW, MOUSE_DESCEND}},
        {"window question, release on its frame", 36, 11, RELEASE, {POSITION, Q_WINDOW, MOUSE_DESCEND}},
        {"radio, click sends hot_key as a key", 5, 11, CLICK, {0x100 + 'r'}},
        {"radio, release on its label", 10, 11, RELEASE, {0x100 + 'r'}},
        {"radio, press", 7, 11, PRESS, {POSITION, Q_RADIO}},
        {"radio, held while current", 7, 11, HOLDING, {}, Q_RADIO},
        {"radio, double click", 7, 11, DOUBLE_CLICK, {}},
        {"check box without a hot key, click toggles it", 26, 11, CLICK, {POSITION, Q_CHECK_BOX, PRESS_BUTTON}},
        {"list question, press", 12, 15, PRESS, {POSITION, Q_LIST, MOUSE_DESCEND}},
        {"unavailable question", 32, 13, CLICK, {POSITION, Q_FRAMED_BUTTON}},
        {"nothing there", 38, 14, CLICK, {POSITION, Q_FRAMED_BUTTON}},
    };
    for (const question_case& test : cases) {
        db.id_select = test.current;
        const cell at = on_screen(test.column, test.row);
        interp_result r = interp(test.click, at.column, at.row);
        EXPECT_EQ(words_text(r.words), words_text(test.words)) << test.name;
        EXPECT_EQ(r.x, test.column) << test.name;
        EXPECT_EQ(r.y, test.row) << test.name;
    }
}

// The first held report on a fill-in field with list only starts the count; every later
// one on the same field opens its list, until the reports move to another field.
TEST_F(questions, HoldingOnAFillInWithListOpensItsList) {
    const cell first = on_screen(8, 8);
    const cell other = on_screen(31, 2);
    const std::vector<std::uint16_t> stay = {POSITION, Q_FILL_IN_LIST};
    const std::vector<std::uint16_t> open = {POSITION, Q_FILL_IN_LIST, EXPAND};
    const std::vector<std::uint16_t> stay_other = {POSITION, Q_SECOND_LIST_FIELD};
    const std::vector<std::uint16_t> open_other = {POSITION, Q_SECOND_LIST_FIELD, EXPAND};
    interp(HOLDING, other.column, other.row);
    EXPECT_EQ(interp(HOLDING, first.column, first.row).words, stay) << "a new field";
    EXPECT_EQ(interp(HOLDING, first.column, first.row).words, open);
    EXPECT_EQ(interp(HOLDING, first.column, first.row).words, open);
    EXPECT_EQ(interp(CLICK, first.column, first.row).words.back(), MOUSE_DESCEND) << "other classes do not count";
    EXPECT_EQ(interp(HOLDING, first.column, first.row).words, open);
    EXPECT_EQ(interp(HOLDING, other.column, other.row).words, stay_other) << "the count starts again";
    EXPECT_EQ(interp(HOLDING, other.column, other.row).words, open_other);
}

struct hit_area {
    std::uint8_t question;
    int left, top, right, bottom;
};

// Every cell in and around each hit area: inside it the question is found with its edge,
// and its availability returned; around it nothing is found and nothing written.
TEST_F(questions, HitAreasOfEveryType) {
    const hit_area areas[] = {
        {Q_FILL_IN, 4, 2, 15, 2},        {Q_MULTI_CHOICE, 4, 4, 12, 4},       {Q_FRAMED_BUTTON, 20, 4, 23, 6},
        {Q_BUTTON, 30, 4, 31, 4},        {Q_FILL_IN_LIST, 4, 8, 15, 8},       {Q_WINDOW, 30, 8, 36, 11},
        {Q_RADIO, 5, 11, 10, 11},        {Q_CHECK_BOX, 20, 11, 26, 11},       {Q_LIST, 5, 13, 12, 15},
        {Q_UNAVAILABLE, 29, 13, 35, 13}, {Q_SECOND_LIST_FIELD, 29, 2, 35, 2}, {Q_KEYLESS_BUTTON, 30, 6, 33, 6},
    };
    for (const hit_area& area : areas) {
        for (int row = area.top - 1; row <= area.bottom + 1; ++row) {
            for (int column = area.left - 1; column <= area.right + 1; ++column) {
                const bool inside =
                    column >= area.left && column <= area.right && row >= area.top && row <= area.bottom;
                std::uint8_t q = 0xEE;
                std::uint8_t edge = 0xEE;
                const std::int16_t found =
                    db_onquestion(&db, &q, static_cast<std::int16_t>(column), static_cast<std::int16_t>(row), 0, &edge);
                const std::string where = "question " + std::to_string(area.question) + " at " +
                                          std::to_string(column) + ", " + std::to_string(row);
                if (!inside) {
                    EXPECT_EQ(found, 0) << where;
                    EXPECT_EQ(q, 0xEE) << where;
                    EXPECT_EQ(edge, 0xEE) << where;
                    continue;
                }
                EXPECT_EQ(found, available[area.question]) << where;
                EXPECT_EQ(q, area.question) << where;
                EXPECT_EQ(edge, column == area.left ? 1 : column == area.right ? 2 : 0) << where;
            }
        }
    }
}

// Where hit areas overlap, the first question of the array is found; a tile is searched
// only for its own questions; a one-cell area is its left edge; a button takes a frame's
// cells only when it is drawn with one.
TEST(question_lookup, OverlapsTilesAndOneCellAreas) {
    fill_in wide{.head = {.type = FILL_IN}, .x = 5, .y = 1, .width = 10};
    fill_in inner{.head = {.type = FILL_IN}, .x = 8, .y = 1, .width = 2};
    fill_in lower{.head = {.type = FILL_IN, .tile_handle = 1}, .x = 5, .y = 1, .width = 10};
    button dot{.head = {.type = BUTTON, .label = "x", .label_x = 20, .label_y = 1}};
    button empty{.head = {.type = BUTTON, .label = "", .label_x = 22, .label_y = 1}};
    button kindless{.head = {.type = BUTTON, .label = "ab", .label_x = 24, .label_y = 1}, .frame_chars = box_sets[1]};
    void* records[] = {&lower, &wide, &inner, &dot, &empty, &kindless, nullptr};
    std::uint8_t available[] = {1, 1, 1, 1, 1, 1};
    dialog_box box{.questions = records, .available = available};
    struct lookup_case {
        const char* name;
        int column, row;
        std::uint8_t tile;
        std::int16_t found;
        std::uint8_t q, edge;
    };
    const lookup_case cases[] = {
        {"both fields: the first in the array", 8, 1, 0, 1, 1, 0},
        {"the other tile's field at the same cell", 8, 1, 1, 1, 0, 0},
        {"a one-cell button", 20, 1, 0, 1, 3, 1},
        {"a button with no caption takes no cell", 22, 1, 0, 0, 0xEE, 0xEE},
        {"a button with a frame set but no frame kind", 25, 1, 0, 1, 5, 2},
        {"below it, where its frame would be", 25, 2, 0, 0, 0xEE, 0xEE},
    };
    for (const lookup_case& test : cases) {
        std::uint8_t q = 0xEE;
        std::uint8_t edge = 0xEE;
        EXPECT_EQ(db_onquestion(&box, &q, static_cast<std::int16_t>(test.column), static_cast<std::int16_t>(test.row),
                                test.tile, &edge),
                  test.found)
            << test.name;
        EXPECT_EQ(q, test.q) << test.name;
        EXPECT_EQ(edge, test.edge) << test.name;
    }
}

} // namespace
