#!/bin/sh
# Drags and sizes a dialog window with SGR mouse reports in tmux at 80 x 25 and reads the
# screen back: the frame follows each motion shaded and is plain again where it is let go.
# Skips (77) without tmux; leaves no tmux server behind.
set -u
program=$1
. "$(dirname "$0")/../../support/tmux.sh"

# Its server has a socket in a fresh folder, not one by name.
work=$(mktemp -d)
status_file="$work/status"
t() { tmux -S "$work/socket" -f /dev/null "$@"; }
cleanup() { t kill-server >/dev/null 2>&1; rm -rf "$work"; }
trap cleanup EXIT INT TERM HUP
session=box
wait_tenths=100

# Waits up to 10 s for a condition on the screen: `shows TEXT`, or `row N TEXT` (row N
# starts with TEXT, a basic regular expression).
holds() {
  case $1 in
    shows) screen | grep -qF -- "$2" ;;
    row) screen | sed -n "$2p" | grep -q "^$3" ;;
  esac
}

raw() { t send-keys -t box -l "$(printf "$1")"; }

: >"$status_file"
tmux_start -d -s box -x 80 -y 25 "'$program'; echo \$? >'$status_file'" || { echo "FAIL: tmux did not start"; exit 1; }
t set-option -t box remain-on-exit on >/dev/null

expect shows "at 10,3 size 20x6"
expect row 3 "         ┌ Drag ─"

# Press the top-left corner and move with the button held: the shaded frame follows.
raw '\033[<0;10;3M'
raw '\033[<32;14;5M'
expect shows "at 14,5 size 20x6"
expect row 5 "             ▒ Drag ▒▒▒"
expect row 12 "             ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒$"
raw '\033[<32;20;8M'
expect shows "at 20,8 size 20x6"
raw '\033[<0;20;8m'
expect row 8 "                   ┌ Drag ─"
expect row 3 "$"

# The bottom-right corner (41, 15) now: a column right, shaded, then one more and a row
# down; the virtual screen is larger, so the frame gets both scroll bars.
raw '\033[<0;41;15M'
raw '\033[<32;42;15M'
expect row 8 "                   ▒ Drag ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒$"
raw '\033[<32;43;16M'
raw '\033[<0;43;16m'
expect shows "at 20,8 size 22x7"
expect row 8 "                   ┌ Drag ────────────────┐"
expect row 16 "                   └◄▓░░░░░░░░░░░░░░░░░░░►┘$"

t send-keys -t box q
i=0
while [ ! -s "$status_file" ] && [ $i -lt 100 ]; do
  sleep 0.1
  i=$((i + 1))
done
if [ ! -s "$status_file" ]; then
  fail "dragbox did not quit on q"
elif [ "$(cat "$status_file")" != 0 ]; then
  fail "dragbox ended with status $(cat "$status_file")"
fi
[ $failures -eq 0 ] && echo "dbmouse_e2e: all passed"
exit $failures
