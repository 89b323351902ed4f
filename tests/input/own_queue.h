#pragma once
// A queue of a test's own, with indices the test can set, installed untraced.

#include "input/input.h"

#include <cstdint>

struct OwnQueue {
    std::uint16_t ring[256] = {};
    std::uint8_t head = 0;
    std::uint8_t tail = 0;

    void install(std::uint8_t h = 0, std::uint8_t t = 0) {
        head = h;
        tail = t;
        const std::int16_t saved = trace_on;
        trace_on = 0;
        db_switchqueue(&head, &tail, ring);
        trace_on = saved;
    }
};
