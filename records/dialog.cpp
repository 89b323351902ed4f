/*
 * Sets the starting values of two 16-entry colour tables and of the box and button characters, all
 * three box fields sharing box_sets[1].
 */
#include "records/dialog.h"
#include "records/window.h"

std::uint8_t default_db_colors[16] = {7, 0, 7, 0, 7, 0, 7, 0, 7, 0, 0, 15, 7, 4, 7, 0};
std::uint8_t default_db_monocolors[16] = {0, 7, 0, 7, 0, 7, 0, 7, 0, 7, 7, 0, 0, 15, 0, 7};

// Character 7 is the bullet of code page 437.
db_chars default_db_chars = {
    .ff_box = box_sets[1],
    .mc_box = box_sets[1],
    .ffl_box = box_sets[1],
    .radio_on = "(\x07)",
    .radio_off = "( )",
    .check_on = "[X]",
    .check_off = "[ ]",
};
