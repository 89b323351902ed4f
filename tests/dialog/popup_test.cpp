#include "dialog_fixture.h"

namespace {

// A framed window of rows x columns at (x, y) filled with one character, created hidden.
std::uint16_t filled(int x, int y, int rows, int columns, char ch) {
    const std::int16_t h =
        wn_createw(static_cast<std::uint16_t>(rows), static_cast<std::uint16_t>(columns), static_cast<std::uint16_t>(x),
                   static_cast<std::uint16_t>(y), 1, 1, static_cast<std::uint16_t>(rows),
                   static_cast<std::uint16_t>(columns), 0, 5, nullptr, nullptr);
    EXPECT_GE(h, 0);
    const auto handle = static_cast<std::uint16_t>(h);
    vs_fillchar(handle, 0, 1, 1, static_cast<std::int16_t>(columns), static_cast<std::int16_t>(rows),
                static_cast<std::uint8_t>(ch), 7, 0);
    return handle;
}

using popup = dialog_fixture;

// The pop-up goes on top of the dialog and comes off again, the screen as it was; the
// dialog is active again with what lies under it still saved, so that it can move.
TEST_F(popup, PushAndCloseGiveTheScreenBack) {
    const std::uint16_t dialog = filled(5, 3, 6, 20, 'd');
    wn_openw(dialog);
    const std::string before = screen_block(1, 1, 40, 12);
    const std::uint16_t list = filled(10, 5, 3, 8, 'p');
    const saved_rect* under_dialog = active_save;
    db_pushwindow(list);
    EXPECT_EQ(screen_text(7, 11, 18), "pppppppp");
    EXPECT_EQ(screen_text(5, 10, 10), "╔");
    EXPECT_EQ(active_wdw, list);
    EXPECT_EQ(last_wdw, list);
    EXPECT_EQ(wdw[list]->prev_wdw, dialog);
    EXPECT_EQ(wdw[dialog]->next_wdw, list);
    EXPECT_EQ(wdw[list]->hidden, 0);

    q_close();
    EXPECT_EQ(screen_block(1, 1, 40, 12), before);
    EXPECT_EQ(active_wdw, dialog);
    EXPECT_EQ(last_wdw, dialog);
    EXPECT_EQ(wdw[dialog]->next_wdw, NO_WINDOW);
    EXPECT_EQ(wdw[list]->prev_wdw, NO_WINDOW);
    EXPECT_EQ(wdw[list]->hidden, 1);
    EXPECT_EQ(active_save, under_dialog);

    wn_movew(dialog, 30, 0);
    EXPECT_EQ(screen_text(5, 5, 30), std::string(26, '.')) << "the area under the dialog came back";
    EXPECT_EQ(screen_text(5, 36, 40), "ddddd");
}

TEST_F(popup, PopUpsNest) {
    const std::uint16_t dialog = filled(5, 3, 6, 20, 'd');
    wn_openw(dialog);
    const std::string before = screen_block(1, 1, 40, 12);
    const std::uint16_t first = filled(10, 5, 3, 8, 'p');
    const std::uint16_t second = filled(14, 6, 3, 8, 's');
    db_pushwindow(first);
    const std::string with_first = screen_block(1, 1, 40, 12);
    db_pushwindow(second);
    EXPECT_EQ(screen_text(8, 15, 22), "ssssssss");
    q_close();
    EXPECT_EQ(screen_block(1, 1, 40, 12), with_first);
    EXPECT_EQ(active_wdw, first);
    q_close();
    EXPECT_EQ(screen_block(1, 1, 40, 12), before);
    EXPECT_EQ(active_wdw, dialog);
    q_close();
    EXPECT_EQ(active_wdw, dialog) << "a close with no pop-up open takes nothing away";
}

// A pop-up deleted without q_close is forgotten, with the area it kept, by the next push.
TEST_F(popup, APopUpThatWentWithoutClose) {
    const std::uint16_t dialog = filled(5, 3, 6, 20, 'd');
    wn_openw(dialog);
    const std::uint16_t lost = filled(10, 5, 3, 8, 'p');
    db_pushwindow(lost);
    wn_delw(lost);
    wn_openw(dialog);
    const std::string before = screen_block(1, 1, 40, 12);
    const std::uint16_t next = filled(14, 6, 3, 8, 's');
    db_pushwindow(next);
    q_close();
    EXPECT_EQ(screen_block(1, 1, 40, 12), before);
    EXPECT_EQ(active_wdw, dialog);
}

} // namespace
