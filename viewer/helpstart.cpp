/*
 * Prepares the help viewer. help_setcolors fills in eight entries of the dialog color table, and
 * help_start initializes windows, installs the viewer with its own queue and handlers, clears the
 * last search and records the two file names.
 */
#include "dialog/dialog.h"
#include "screen/screen.h"
#include "viewer/viewer.h"

namespace {

// Head and tail are one byte wide, so they wrap from 255 to 0 in step with the 256 slots.
std::uint8_t queue_head_byte = 0;
std::uint8_t queue_tail_byte = 0;
std::uint16_t queue_ring[256];

} // namespace

void help_setcolors() {
    default_db_colors[2] = 0;
    default_db_colors[3] = 15;
    default_db_colors[4] = 0;
    default_db_colors[5] = 15;
    default_db_colors[10] = 7;
    default_db_colors[11] = 0;
    default_db_colors[12] = 0;
    default_db_colors[13] = 4;
}

void help_start(const char* text, const char* index) {
    wn_init();
    db_switchqueue(&queue_head_byte, &queue_tail_byte, queue_ring);
    help_install();
    db_registerfn(HELP_FORWARD_SLOT, help_goforward);
    db_registerfn(HELP_FIND_SLOT, help_find);
    db_registerfn(HELP_NEXT_SLOT, help_nextmatch);
    db_registerfn(HELP_PREVIOUS_SLOT, help_previousmatch);
    db_registerfn(HELP_REPAINT_SLOT, help_repaint);
    help_forgetsearch();
    help_textfile = text;
    help_indexfile = index;
}
