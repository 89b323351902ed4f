/*
 * Drives the library's word queue to its edges: wrapping, filling, emptying, double words and
 * changing queues. The fixture lends the library its own ring and two byte indices, so a test can
 * place the indices anywhere, make db_ calls and then look at both directly. Pushes write at the
 * head and pops read at the tail; equal indices mean empty. One slot stays unused, so 256 slots
 * hold 255 words.
 */
#include "input/input.h"
#include "own_queue.h"
#include "support/reset.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// A queue of our own whose indices a test can set.
struct QueueTest : ::testing::Test, OwnQueue {
    void SetUp() override {
        reset_library_globals();
        install();
    }
    // install() leaves the library holding addresses of this object's members, so the globals are
    // reset while the object still exists.
    void TearDown() override { reset_library_globals(); }
    void start_at(std::uint8_t h, std::uint8_t t) { install(h, t); }
};

// db_push fills towards the head, db_priority towards the tail: either way 255 words
// fit, the 256th is refused, and they come out in order of arrival or its reverse.
TEST_F(QueueTest, FillsAndWrapsFromEveryStartingIndex) {
    const struct {
        const char* name;
        std::int16_t (*put)(std::uint16_t);
        bool reversed;
    } ways[] = {{"db_push", db_push, false}, {"db_priority", db_priority, true}};
    for (const auto& way : ways) {
        for (int start = 0; start < 256; ++start) {
            SCOPED_TRACE(testing::Message() << way.name << " from index " << start);
            start_at(static_cast<std::uint8_t>(start), static_cast<std::uint8_t>(start));
            for (std::uint16_t i = 0; i < 255; ++i)
                ASSERT_EQ(way.put(static_cast<std::uint16_t>(1000 + i)), 1) << "word " << i;
            EXPECT_EQ(db_push(7), 0);
            EXPECT_EQ(db_priority(7), 0);
            // After db_priority the last word put in comes out first: i = 0 expects 1000 + 254 =
            // 1254. After db_push it expects 1000.
            for (int i = 0; i < 255; ++i)
                ASSERT_EQ(db_pop(), 1000 + (way.reversed ? 254 - i : i)) << "pop " << i;
            EXPECT_TRUE(db_queueempty());
            EXPECT_EQ(db_pop(), 0xFFFF);
        }
    }
}

TEST_F(QueueTest, HeadAt255AndTailAt0IsFull) {
    // Filling the ring directly leaves it to the indices to say what is queued. Head 255 plus one
    // wraps to 0, the tail, hence full; slot 255 is the unused one.
    for (int i = 0; i < 255; ++i)
        ring[i] = static_cast<std::uint16_t>(i);
    start_at(255, 0);
    EXPECT_EQ(db_push(1), 0);
    EXPECT_EQ(db_priority(1), 0);
    EXPECT_EQ(db_pushw(1), 0);
    EXPECT_EQ(db_priorityw(1), 0);
    EXPECT_EQ(head, 255);
    EXPECT_EQ(tail, 0);
    for (int i = 0; i < 255; ++i)
        ASSERT_EQ(db_pop(), i);
    EXPECT_TRUE(db_queueempty());
}

TEST_F(QueueTest, PriorityWordComesBeforeEverythingPushedEarlier) {
    start_at(0, 0);
    EXPECT_EQ(db_priority(5), 1);
    EXPECT_EQ(db_pop(), 5);

    // The pushes fill slots 3 and 4, the priority words slots 2 and 1, and popping runs upwards
    // from 1.
    start_at(3, 3);
    db_push(1);
    db_push(2);
    db_priority(9);
    db_priority(8);
    EXPECT_EQ(db_pop(), 8);
    EXPECT_EQ(db_pop(), 9);
    EXPECT_EQ(db_pop(), 1);
    EXPECT_EQ(db_pop(), 2);
}

TEST_F(QueueTest, DoubleWordsTravelHighWordFirst) {
    // The halves straddle the wrap: high word in slot 255, low word in slot 0.
    start_at(255, 255);
    ASSERT_EQ(db_pushw(0x00010002), 1);
    EXPECT_EQ(db_pop(), 1);
    EXPECT_EQ(db_pop(), 2);

    start_at(0, 0);
    db_push(44);
    ASSERT_EQ(db_priorityw(0x00010002), 1);
    EXPECT_EQ(db_popw(), 0x00010002u);
    EXPECT_EQ(db_pop(), 44);

    start_at(0, 0);
    db_push(44);
    ASSERT_EQ(db_priorityw(0xABCD1234), 1);
    EXPECT_EQ(db_pop(), 0xABCD);
    EXPECT_EQ(db_pop(), 0x1234);

    start_at(128, 128);
    db_pushw(0xFFFE0000);
    EXPECT_EQ(db_popw(), 0xFFFE0000u);
}

TEST_F(QueueTest, DoubleWordNeedsTwoFreeSlots) {
    // 254 words leave one free slot. A double word must be refused whole, with neither index
    // moved, while a single word still fits.
    start_at(0, 0);
    for (int i = 0; i < 254; ++i)
        db_push(static_cast<std::uint16_t>(i));
    EXPECT_EQ(db_pushw(0x00010002), 0);
    EXPECT_EQ(db_priorityw(0x00010002), 0);
    EXPECT_EQ(head, 254);
    EXPECT_EQ(tail, 0);
    EXPECT_EQ(db_push(999), 1);
    EXPECT_EQ(db_pop(), 0);
}

TEST_F(QueueTest, PopwWithOneWordQueuedLeavesIt) {
    start_at(255, 255);
    // Sets last_popped to 3, so that the failed db_popw can be seen to leave it alone.
    db_push(3);
    db_pop();
    db_push(77);
    EXPECT_EQ(db_popw(), 0xFFFFFFFFu);
    EXPECT_EQ(last_popped, 3u);
    EXPECT_EQ(db_pop(), 77);
    EXPECT_EQ(db_popw(), 0xFFFFFFFFu);
}

TEST_F(QueueTest, PopsRememberTheLastTwoEntries) {
    start_at(0, 0);
    db_push(POSITION);
    db_push(4);
    db_pushw(0x00020003);
    // 27 is POSITION. A double word counts as one entry, and a pop from the empty queue changes
    // neither variable.
    db_pop();
    db_pop();
    EXPECT_EQ(last_popped, 4u);
    EXPECT_EQ(prev_popped, 27u);
    db_popw();
    EXPECT_EQ(last_popped, 0x00020003u);
    EXPECT_EQ(prev_popped, 4u);
    EXPECT_EQ(db_pop(), 0xFFFF);
    EXPECT_EQ(last_popped, 0x00020003u);
    EXPECT_EQ(prev_popped, 4u);
}

TEST_F(QueueTest, FlushEmptiesAndTheNextPushWritesAtTheHead) {
    // Ten pushes carry the head to 260 - 256 = 4, and the flush leaves it there.
    start_at(250, 250);
    for (int i = 0; i < 10; ++i)
        db_push(static_cast<std::uint16_t>(i));
    db_flushqueue();
    EXPECT_TRUE(db_queueempty());
    EXPECT_EQ(db_pop(), 0xFFFF);
    EXPECT_EQ(head, 4);
    db_push(123);
    EXPECT_EQ(ring[4], 123);
    EXPECT_EQ(db_pop(), 123);
}

TEST_F(QueueTest, EachQueueKeepsItsOwnWords) {
    std::uint16_t other_ring[256] = {};
    std::uint8_t other_head = 9;
    std::uint8_t other_tail = 9;
    db_push(1);
    db_switchqueue(&other_head, &other_tail, other_ring);
    EXPECT_TRUE(db_queueempty());
    db_push(2);
    db_switchqueue(&head, &tail, ring);
    EXPECT_EQ(db_pop(), 1);
    EXPECT_TRUE(db_queueempty());
    EXPECT_EQ(other_head, 10);
}

TEST(QueueWithout, NoQueueTakesNothingAndGivesNothing) {
    // No fixture restores the queue here, so its three pointers are saved and put back by hand.
    std::uint16_t* saved_queue = queue;
    std::uint8_t* saved_head = queue_head;
    std::uint8_t* saved_tail = queue_tail;
    trace_on = 0;
    db_switchqueue(nullptr, nullptr, nullptr);
    EXPECT_TRUE(db_queueempty());
    EXPECT_EQ(db_push(1), 0);
    EXPECT_EQ(db_priorityw(1), 0);
    EXPECT_EQ(db_pop(), 0xFFFF);
    EXPECT_EQ(db_popw(), 0xFFFFFFFFu);
    db_flushqueue();
    db_switchqueue(saved_head, saved_tail, saved_queue);
}

} // namespace
