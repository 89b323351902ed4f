#!/bin/sh
# Runs the windows example in tmux at 80 x 25, presses its keys and reads the screen back.
# Skips (77) without tmux; leaves no tmux server behind.
set -u
program=$1
. "$(dirname "$0")/../../support/tmux.sh"

status_file=$(mktemp)
tmux_server windows "$status_file"
session=win

# Waits up to 5 s for a condition on the screen: `shows TEXT`, or `row N TEXT` (row N
# starts with TEXT), or `lacks TEXT`.
holds() {
  case $1 in
    shows) screen | grep -qF -- "$2" ;;
    lacks) ! screen | grep -qF -- "$2" ;;
    row) screen | sed -n "$2p" | grep -q "^$3" ;;
  esac
}

# A shell in between records the exit status: tmux does not always reap a pane's process
# in time to report it.
: >"$status_file"
tmux_start -d -s win -x 80 -y 25 "'$program'; echo \$? >'$status_file'" || { echo "FAIL: tmux did not start"; exit 1; }
t set-option -t win remain-on-exit on >/dev/null

# Three framed windows, the last one opened active, and the legend.
expect shows "Active: Notes  at 52,12  size 26x7"
expect row 2 "  ╔ Editor ═"
expect row 6 "  ║004  Scroll the view and the thu║ r01 c01 "
expect row 12 ".*║ r07 c01   r07 ╔ Notes ═"
expect shows "Arrows move  Ctrl-Left/Right width"
expect row 24 " Tab raise next  h hide  u unhide"

# Raise the Editor: it covers the Table now.
press Tab
expect shows "Active: Editor  at 3,2  size 44x13  tile 0 of 2, 7 rows  view 1,1"
expect row 6 "  ║004  Scroll the view and the thumbs on the s░01 c02 "

# Move it: the row and the columns it uncovered show the background again.
press Right Right Down
expect shows "Active: Editor  at 5,3"
expect row 2 "$"
expect row 3 "    ╔ Editor ═"

# Scroll the upper tile: the view and its vertical thumb follow.
press k k l
expect shows "view 2,3"
expect row 4 "    ║03  Each tile is a view onto a virtual scree▲"
expect row 5 "    ║04  Scroll the view and the thumbs on the sc▓"

# Zoom to the whole screen and back.
press z
expect row 1 "╔ Editor ═"
expect row 25 "╚◄"
press z
expect row 1 "$"
expect row 3 "    ╔ Editor ═"
expect shows "Active: Editor  at 5,3  size 44x13"

# Size the window and the upper tile.
press C-Right C-Right PgDn
expect shows "size 46x13  tile 0 of 2, 8 rows"
press PgUp C-Left
expect shows "size 45x13  tile 0 of 2, 7 rows"

# Switch tiles, split one and close it again.
press t
expect shows "tile 1 of 2, 5 rows  view 1,50"
press o
expect shows "tile 1 of 3, 2 rows"
press c
expect shows "tile 2 of 2, 2 rows  view 1,50"

# Hide the Editor and show it again.
press h
expect shows "Active: Notes"
expect lacks "╔ Editor"
press u
expect shows "Active: Editor"
expect row 3 "    ╔ Editor ═"

# A zoomed window moved: the zoom is undone first, and the move starts from its own place.
press z Left
expect shows "Active: Editor  at 4,3  size 45x13"
expect row 1 "$"

# Splitting until the active tile is too small, then closing until one tile is left.
press o o o o o o o o
expect row 25 " the active tile is too small to split"
press c c c c c c c c c c
expect row 25 " the last tile stays open"
expect row 3 "   ╔ Editor ═"

# Every window hidden, and shown again.
press h h h
expect row 25 " No window is shown"
expect lacks "╔ Notes"
press h
expect row 25 " every window is hidden"
press u u u
expect shows "╔ Notes"
expect shows "r01 c03   r01 c04▲"
expect row 25 " Active: Editor  at 4,3  size 45x13  tile 0 of 1, 13 rows"

# q quits, gives the terminal back and leaves no block allocated (status 2 if it did).
press q
check_exit "the program" "quit on q"
expect lacks "Active:"

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "windows end to end: all checks passed"
