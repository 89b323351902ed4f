#include "stacking_fixture.h"

namespace {

using stacking = stacking_fixture;

TEST_F(stacking, OpeningPutsWindowsOnTopAndPassesTheActivation) {
    std::uint16_t a = make(2, 2, 3, 10, 'a');
    std::uint16_t b = make(6, 3, 3, 10, 'b');
    std::uint16_t c = make(10, 4, 3, 10, 'c');
    EXPECT_EQ(list_fault({}), "");
    ASSERT_EQ(wn_openw(a), 0);
    EXPECT_EQ(list_fault({a}), "");
    EXPECT_EQ(active_wdw, a);
    EXPECT_EQ(wdw[a]->hidden, 0);
    ASSERT_EQ(wn_openw(b), 0);
    ASSERT_EQ(wn_openw(c), 0);
    EXPECT_EQ(list_fault({a, b, c}), "");
    EXPECT_EQ(active_wdw, c);
    EXPECT_EQ(wdw[a]->frame_attr, inactive_frame_attr);
    EXPECT_EQ(wdw[b]->frame_attr, inactive_frame_attr);
    EXPECT_EQ(wdw[c]->frame_attr, active_frame_attr);
    EXPECT_EQ(text(4, 2, 21), "|aaa|bbb+----------+");

    // Raising the bottom window: it is taken out of the list and put on top.
    ASSERT_EQ(wn_openw(a), 0);
    EXPECT_EQ(list_fault({b, c, a}), "");
    EXPECT_EQ(active_wdw, a);
    EXPECT_EQ(wdw[c]->frame_attr, inactive_frame_attr);
    EXPECT_EQ(wdw[a]->frame_attr, active_frame_attr);
    EXPECT_EQ(text(4, 2, 21), "|aaaaaaaaaa|-------+");
    EXPECT_EQ(fake_cell_attr(2, 2), active_frame_attr);
    EXPECT_EQ(fake_cell_attr(21, 4), inactive_frame_attr);

    // Raising the middle one.
    ASSERT_EQ(wn_openw(c), 0);
    EXPECT_EQ(list_fault({b, a, c}), "");
    EXPECT_EQ(text(4, 2, 21), "|aaaaaaa+----------+");
}

// The active window is drawn over all others; once it loses the activation, the windows
// above it in the list cover it again.
TEST_F(stacking, AnActiveWindowBelowTheTopFallsBackUnderIt) {
    std::uint16_t a = make(2, 2, 3, 10, 'a');
    std::uint16_t b = make(6, 3, 3, 10, 'b');
    std::uint16_t c = make(40, 10, 3, 10, 'c');
    wn_openw(a);
    wn_openw(b);
    wn_hidew(b);
    wn_hidew(b); // b is shown again on top of the list; a stays active
    ASSERT_EQ(active_wdw, a);
    EXPECT_EQ(text(4, 2, 17), "|aaaaaaaaaa|bbb|");
    ASSERT_EQ(wn_openw(c), 0);
    EXPECT_EQ(list_fault({a, b, c}), "");
    EXPECT_EQ(text(4, 2, 17), "|aaa|bbbbbbbbbb|");
    EXPECT_EQ(text(11, 40, 51), "|cccccccccc|");
}

TEST_F(stacking, OpeningTheActiveShownWindowChangesNothing) {
    std::uint16_t a = make(2, 2, 3, 10, 'a');
    std::uint16_t b = make(6, 3, 3, 10, 'b');
    wn_openw(a);
    wn_openw(b);
    EXPECT_EQ(wn_openw(b), 0);
    EXPECT_EQ(list_fault({a, b}), "");
    EXPECT_EQ(active_wdw, b);
    EXPECT_EQ(wn_openw(NO_WINDOW), -1);
    EXPECT_EQ(wn_openw(300), -1);
    EXPECT_EQ(list_fault({a, b}), "");
}

TEST_F(stacking, HidingPassesTheActivationAndKeepsThePlaceInTheList) {
    std::uint16_t a = make(2, 2, 3, 10, 'a');
    std::uint16_t b = make(6, 3, 3, 10, 'b');
    std::uint16_t c = make(10, 4, 3, 10, 'c');
    wn_openw(a);
    wn_openw(b);
    wn_openw(c);

    // The active top window: the one below it takes over.
    ASSERT_EQ(wn_hidew(c), 0);
    EXPECT_EQ(wdw[c]->hidden, 1);
    EXPECT_EQ(active_wdw, b);
    EXPECT_EQ(wdw[b]->frame_attr, active_frame_attr);
    EXPECT_EQ(list_fault({a, b, c}), "");
    EXPECT_EQ(text(5, 2, 21), "|aaa|bbbbbbbbbb|....");
    EXPECT_EQ(text(8, 10, 21), "............");

    // Shown again: inactive, and the activation stays where it is.
    ASSERT_EQ(wn_hidew(c), 0);
    EXPECT_EQ(wdw[c]->hidden, 0);
    EXPECT_EQ(active_wdw, b);
    EXPECT_EQ(wdw[c]->frame_attr, inactive_frame_attr);
    EXPECT_EQ(list_fault({a, b, c}), "");
    // The active window is drawn over the top of the list.
    EXPECT_EQ(text(5, 2, 21), "|aaa|bbbbbbbbbb|ccc|");

    // The active window that is not the top: the top takes over.
    ASSERT_EQ(wn_hidew(b), 0);
    EXPECT_EQ(active_wdw, c);
    EXPECT_EQ(text(5, 2, 21), "|aaaaaaa|cccccccccc|");
}

// Hiding the active window below a hidden top passes the activation to that hidden
// window. Shown again, it is the active window and looks it; the other one shown again
// is not.
TEST_F(stacking, AWindowShownWhileItHoldsTheActivationLooksActive) {
    std::uint16_t a = make(2, 2, 3, 10, 'a');
    std::uint16_t b = make(6, 3, 3, 10, 'b');
    wn_openw(a);
    wn_openw(b);
    ASSERT_EQ(wn_hidew(b), 0);
    ASSERT_EQ(wn_hidew(a), 0);
    EXPECT_EQ(active_wdw, b);
    ASSERT_EQ(wn_hidew(b), 0);
    ASSERT_EQ(wn_hidew(a), 0);
    EXPECT_EQ(active_wdw, b);
    EXPECT_EQ(fake_cell_attr(6, 3), active_frame_attr);
    EXPECT_EQ(fake_cell_attr(2, 2), inactive_frame_attr);
    EXPECT_EQ(list_fault({a, b}), "");
}

TEST_F(stacking, HidingTheOnlyWindowKeepsItActive) {
    std::uint16_t a = make(2, 2, 3, 10, 'a');
    wn_openw(a);
    ASSERT_EQ(wn_hidew(a), 0);
    EXPECT_EQ(active_wdw, a);
    EXPECT_EQ(active_save, nullptr) << "nothing is saved under a window that is not drawn";
    EXPECT_EQ(text(3, 1, 14), "..............");
    EXPECT_EQ(list_fault({a}), "");
    // Showing it again shows the active window it still is.
    ASSERT_EQ(wn_hidew(a), 0);
    EXPECT_EQ(wdw[a]->hidden, 0);
    EXPECT_EQ(wdw[a]->frame_attr, active_frame_attr);
    EXPECT_EQ(text(3, 1, 14), ".|aaaaaaaaaa|.");
    // Opening it after hiding it shows it too.
    wn_hidew(a);
    ASSERT_EQ(wn_openw(a), 0);
    EXPECT_EQ(wdw[a]->hidden, 0);
    EXPECT_EQ(text(3, 1, 14), ".|aaaaaaaaaa|.");
    EXPECT_EQ(wn_hidew(NO_WINDOW), -1);
}

// A window in no stacking list (never opened, or suspended) is drawn by no repaint, so it
// cannot be shown either: it would appear through its own output and vanish again at the
// next full repaint.
TEST_F(stacking, AWindowOutsideTheListIsNotShown) {
    std::uint16_t a = make(2, 2, 3, 10, 'a');
    std::uint16_t fresh = make(30, 10, 3, 10, 'f');
    wn_openw(a);
    ASSERT_EQ(wn_hidew(fresh), 0);
    EXPECT_EQ(wdw[fresh]->hidden, 1);
    wn_scrollvs(fresh, 0, 0, 0);
    wn_namew(fresh, "name");
    EXPECT_EQ(text(11, 30, 41), "............");
    ASSERT_EQ(wn_suspw(a), 0);
    ASSERT_EQ(wn_hidew(a), 0);
    EXPECT_EQ(wdw[a]->hidden, 1);
    ASSERT_EQ(wn_suspw(a), 0);
    EXPECT_EQ(list_fault({a}), "");
    EXPECT_EQ(wdw[a]->hidden, 0);
    EXPECT_EQ(text(3, 1, 14), ".|aaaaaaaaaa|.");
    // Once opened, it can be hidden and shown like any other.
    wn_openw(fresh);
    wn_hidew(fresh);
    ASSERT_EQ(wn_hidew(fresh), 0);
    EXPECT_EQ(wdw[fresh]->hidden, 0);
}

// The list edits on their own, without the drawing of the operations that use them: each
// place of a three-window list, and a window in no list.
TEST_F(stacking, UnlinkingAndPuttingOnTopKeepTheListWhole) {
    struct edit_case {
        const char* name;
        void (*edit)(std::uint16_t h);
        int window;                // index into the windows, 3 being the one in no list
        std::vector<int> expected; // bottom to top, indices
    };
    const edit_case cases[] = {
        {"unlink the bottom", wn_unlink, 0, {1, 2}},  {"unlink the middle", wn_unlink, 1, {0, 2}},
        {"unlink the top", wn_unlink, 2, {0, 1}},     {"unlink one in no list", wn_unlink, 3, {0, 1, 2}},
        {"bottom on top", wn_putontop, 0, {1, 2, 0}}, {"middle on top", wn_putontop, 1, {0, 2, 1}},
        {"top on top", wn_putontop, 2, {0, 1, 2}},    {"one in no list on top", wn_putontop, 3, {0, 1, 2, 3}},
    };
    for (const edit_case& test : cases) {
        std::uint16_t w[4] = {make(2, 2, 3, 10, 'a'), make(6, 3, 3, 10, 'b'), make(10, 4, 3, 10, 'c'),
                              make(14, 5, 3, 10, 'd')};
        for (int i = 0; i < 3; ++i) {
            wn_linkontop(w[i]);
        }
        ASSERT_EQ(list_fault({w[0], w[1], w[2]}), "") << test.name;
        test.edit(w[test.window]);
        std::vector<std::uint16_t> expected;
        for (int i : test.expected) {
            expected.push_back(w[i]);
        }
        EXPECT_EQ(list_fault(expected), "") << test.name;
        bool listed = std::find(expected.begin(), expected.end(), w[test.window]) != expected.end();
        EXPECT_EQ(wn_listed(w[test.window]), listed) << test.name;
        for (std::uint16_t h : w) {
            wn_delw(h);
        }
        EXPECT_EQ(first_wdw, NO_WINDOW) << test.name;
        EXPECT_EQ(last_wdw, NO_WINDOW) << test.name;
    }
}

TEST_F(stacking, SwappingExchangesPlacesStatesAndRoles) {
    struct swap_case {
        const char* name;
        int a, b;                  // indices into the three windows
        std::vector<int> expected; // bottom to top, indices
    };
    const swap_case cases[] = {
        {"neighbours, lower first", 0, 1, {1, 0, 2}},
        {"neighbours, upper first", 2, 1, {0, 2, 1}},
        {"bottom and top", 0, 2, {2, 1, 0}},
        {"with itself", 1, 1, {0, 1, 2}},
    };
    for (const swap_case& test : cases) {
        std::uint16_t w[3] = {make(2, 2, 3, 10, 'a'), make(6, 3, 3, 10, 'b'), make(10, 4, 3, 10, 'c')};
        for (std::uint16_t h : w) {
            wn_openw(h);
        }
        wn_hidew(w[1]);
        ASSERT_EQ(wn_swapw(w[test.a], w[test.b]), 0) << test.name;
        std::vector<std::uint16_t> expected;
        for (int i : test.expected) {
            expected.push_back(w[i]);
        }
        EXPECT_EQ(list_fault(expected), "") << test.name;
        EXPECT_EQ(first_wdw, expected.front()) << test.name;
        EXPECT_EQ(last_wdw, expected.back()) << test.name;
        // The hidden state travels with the place: the middle place stays hidden.
        EXPECT_EQ(wdw[expected[1]]->hidden, 1) << test.name;
        EXPECT_EQ(wdw[expected[2]]->hidden, 0) << test.name;
        // So does the activation: it belongs to whichever window now holds c's place.
        EXPECT_EQ(active_wdw, expected.back()) << test.name;
        for (std::uint16_t h : w) {
            wn_delw(h);
        }
        EXPECT_EQ(alloc_count, start_count) << test.name;
    }
    EXPECT_EQ(wn_swapw(0, NO_WINDOW), -1);
}

TEST_F(stacking, SwappingInAWindowFromOutsideTheList) {
    std::uint16_t a = make(2, 2, 3, 10, 'a');
    std::uint16_t b = make(6, 3, 3, 10, 'b');
    std::uint16_t outside = make(30, 10, 2, 5, 'x');
    wn_openw(a);
    wn_openw(b);
    ASSERT_EQ(wn_swapw(a, outside), 0);
    EXPECT_EQ(list_fault({outside, b}), "");
    EXPECT_EQ(wdw[a]->hidden, 1);
    EXPECT_EQ(wdw[a]->prev_wdw, NO_WINDOW);
    EXPECT_EQ(wdw[a]->next_wdw, NO_WINDOW);
    EXPECT_EQ(wdw[outside]->hidden, 0);
    EXPECT_EQ(text(3, 1, 5), ".....");
    EXPECT_EQ(text(11, 30, 36), "|xxxxx|");
    EXPECT_EQ(active_wdw, b);
}

TEST_F(stacking, SuspensionShowsTheSnapshotWhileOutputGoesOn) {
    std::uint16_t a = make(2, 2, 3, 10, 'a');
    std::uint16_t b = make(6, 3, 3, 10, 'b');
    wn_openw(a);
    wn_openw(b);
    ASSERT_EQ(wn_suspw(b), 0);
    std::uint16_t snapshot = wdw[b]->susp_handle;
    ASSERT_NE(snapshot, 0);
    ASSERT_NE(wdw[snapshot], nullptr);
    EXPECT_EQ(list_fault({a, snapshot}), "");
    EXPECT_EQ(active_wdw, snapshot);
    EXPECT_EQ(wdw[b]->hidden, 1);
    EXPECT_EQ(wdw[b]->prev_wdw, NO_WINDOW);
    EXPECT_EQ(wdw[b]->next_wdw, NO_WINDOW);
    EXPECT_EQ(text(4, 6, 17), "|bbbbbbbbbb|");

    vs_puts(b, 0, 1, 1, 10, 7, 0, "written");
    EXPECT_EQ(text(4, 6, 17), "|bbbbbbbbbb|") << "output into a suspended window is not seen";

    ASSERT_EQ(wn_suspw(b), 0);
    EXPECT_EQ(wdw[b]->susp_handle, 0);
    EXPECT_EQ(wdw[snapshot], nullptr);
    EXPECT_EQ(list_fault({a, b}), "");
    EXPECT_EQ(active_wdw, b);
    EXPECT_EQ(wdw[b]->hidden, 0);
    EXPECT_EQ(text(4, 6, 17), "|written   |");
}

// The activation may move on while a window is suspended: resumed, the window shows the
// frame colour of the role it takes back, not the one it had when it was suspended.
TEST_F(stacking, ResumingAfterTheActivationMovedOn) {
    std::uint16_t a = make(2, 2, 3, 10, 'a');
    std::uint16_t b = make(30, 3, 3, 10, 'b');
    wn_openw(a);
    wn_openw(b);
    ASSERT_EQ(wn_suspw(b), 0);
    wn_openw(a);
    ASSERT_EQ(wn_suspw(b), 0);
    EXPECT_EQ(active_wdw, a);
    EXPECT_EQ(list_fault({b, a}), "");
    EXPECT_EQ(wdw[b]->frame_attr, inactive_frame_attr);
    EXPECT_EQ(fake_cell_attr(30, 3), inactive_frame_attr);
    EXPECT_EQ(wdw[a]->frame_attr, active_frame_attr);
}

// A copy keeps its source's snapshot handle; when the snapshot is gone and the copy has
// taken its handle, the copy names itself and is only unmarked, not deleted.
TEST_F(stacking, ACopyMarkedWithItsOwnHandleIsNotDeleted) {
    std::uint16_t a = make(2, 2, 3, 10, 'a');
    wn_openw(a);
    ASSERT_EQ(wn_suspw(a), 0);
    std::uint16_t snapshot = wdw[a]->susp_handle;
    wn_delw(snapshot);
    ASSERT_EQ(wn_copyw(a), static_cast<std::int16_t>(snapshot));
    ASSERT_EQ(wn_suspw(snapshot), 0);
    ASSERT_NE(wdw[snapshot], nullptr);
    EXPECT_EQ(wdw[snapshot]->susp_handle, 0);
}

TEST_F(stacking, TheSnapshotNeverGetsHandleZero) {
    std::uint16_t spare = make(40, 10, 2, 5, 's');
    std::uint16_t b = make(6, 3, 3, 10, 'b');
    ASSERT_EQ(spare, 0);
    wn_delw(spare);
    wn_openw(b);
    ASSERT_EQ(wn_suspw(b), 0);
    EXPECT_NE(wdw[b]->susp_handle, 0);
    EXPECT_EQ(wdw[0], nullptr) << "handle 0 is free again";
    EXPECT_EQ(list_fault({wdw[b]->susp_handle}), "");
    // Opening a suspended window resumes it.
    ASSERT_EQ(wn_openw(b), 0);
    EXPECT_EQ(wdw[b]->susp_handle, 0);
    EXPECT_EQ(list_fault({b}), "");
}

TEST_F(stacking, AFailedSnapshotLeavesTheWindowUnsuspended) {
    std::uint16_t b = make(6, 3, 3, 10, 'b');
    wn_openw(b);
    std::int16_t before = alloc_count;
    wn_malloc_fail_nth(1);
    fake_push_console("\r"); // wn_malloc waits for a key after "Out of memory"
    ASSERT_EQ(wn_suspw(b), 0);
    EXPECT_EQ(wdw[b]->susp_handle, 0);
    EXPECT_EQ(list_fault({b}), "");
    // The failed wn_malloc is counted all the same; nothing else is left allocated.
    EXPECT_EQ(alloc_count, before + 1);
    start_count += 1;
}

} // namespace
