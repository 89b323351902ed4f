/*
 * Checks the counted allocator and the byte copies, using console input queued beforehand for the
 * calls that stop and wait for a key. alloc_count is shared by the allocation tests, so they reset
 * the fake PC and compare exact totals.
 */
#include "video_fixture.h"

namespace {

using counted_memory = video_fixture;

TEST_F(counted_memory, CountsBlocksOutAndBack) {
    fake_reset();
    void* a = wn_malloc(10);
    // A block of size zero is still a real block: it is not null, it is counted and it must be
    // freed.
    void* b = wn_malloc(0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(alloc_count, 2);
    EXPECT_EQ(wn_free(a), 0);
    EXPECT_EQ(wn_free(b), 0);
    EXPECT_EQ(alloc_count, 0);
    EXPECT_EQ(fake_console_output(), "");
}

TEST_F(counted_memory, FailureSaysSoWaitsForOneWholeKeyAndStillCounts) {
    fake_reset();
    // The length is given because the text starts with a zero byte, which would otherwise end it.
    fake_push_console(std::string("\0;z", 3)); // F1 as 0 then its scan code, then z
    wn_malloc_fail_nth(2);
    void* first = wn_malloc(4);
    EXPECT_TRUE(wn_malloc_fail_pending());
    EXPECT_EQ(wn_malloc(4), nullptr);
    EXPECT_FALSE(wn_malloc_fail_pending());
    // The failed call is counted as well, so 2 does not mean two live blocks.
    EXPECT_EQ(alloc_count, 2);
    EXPECT_EQ(fake_console_output(), "Out of memory");
    EXPECT_EQ(pc_dos_getch(), 'z');
    void* third = wn_malloc(4);
    EXPECT_NE(third, nullptr) << "a failure happens once";
    wn_free(first);
    wn_free(third);
}

TEST_F(counted_memory, FreeingNullSaysSoWaitsAndCarriesOn) {
    fake_reset();
    fake_push_console("x");
    EXPECT_EQ(wn_free(nullptr), 0);
    // The count drops even for null, from 0 to -1.
    EXPECT_EQ(alloc_count, -1);
    EXPECT_EQ(fake_console_output(), "Attempted to free a null pointer");
}

TEST_F(counted_memory, ByteCopyGoesForwards) {
    std::uint8_t bytes[] = {1, 2, 3, 4, 5, 6};
    // wn_movebytes takes the destination first, wn_copybytes the source first.
    wn_movebytes(bytes, bytes + 2, 4);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + 6), (std::vector<std::uint8_t>{3, 4, 5, 6, 5, 6}));
    std::uint8_t out[3] = {};
    wn_copybytes(bytes, out, 3);
    EXPECT_EQ(std::vector<std::uint8_t>(out, out + 3), (std::vector<std::uint8_t>{3, 4, 5}));
    // Upwards into itself the copy still goes forwards, repeating what it has written.
    std::uint8_t up[] = {1, 2, 3, 4, 5, 6};
    // Bytes 2 and 3 become 1 and 2 before they are read again for bytes 4 and 5.
    wn_movebytes(up + 2, up, 4);
    EXPECT_EQ(std::vector<std::uint8_t>(up, up + 6), (std::vector<std::uint8_t>{1, 2, 1, 2, 1, 2}));
    std::uint8_t touching[] = {1, 2, 3, 4, 5, 6};
    wn_movebytes(touching + 3, touching, 3);
    EXPECT_EQ(std::vector<std::uint8_t>(touching, touching + 6), (std::vector<std::uint8_t>{1, 2, 3, 1, 2, 3}));
}

} // namespace
