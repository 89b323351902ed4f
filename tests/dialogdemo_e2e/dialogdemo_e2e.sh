#!/bin/sh
# Runs the dialog demo in tmux at 80 x 25, presses its keys, reads the screen back and
# checks the answers it prints when it ends. Skips (77) without tmux; leaves no tmux
# server behind.
set -u
program=$1
if ! command -v tmux >/dev/null 2>&1; then
  echo "tmux is not installed: skipped"
  exit 77
fi

socket="vorbix-dialogdemo-$$"
status_file=$(mktemp)
t() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() {
  t kill-server >/dev/null 2>&1
  rm -f "$status_file" "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$socket"
}
trap cleanup EXIT INT TERM HUP

failures=0
screen() { t capture-pane -p -t "$session" 2>/dev/null; }
# What the program printed after giving the terminal back, scrollback included.
printed() { t capture-pane -p -S -100 -t "$session" 2>/dev/null; }
fail() {
  echo "FAIL: $1"
  echo "---- screen ----"
  screen
  echo "----------------"
  failures=$((failures + 1))
}

# Waits up to 5 s for a condition on the screen: `shows TEXT`, `lacks TEXT`, `row N TEXT`
# (row N matches the pattern TEXT), `printed LINE` (a whole line of the output), or
# `cursor "X Y"` (the cursor's 0-based column and row: where the current question is).
holds() {
  case $1 in
    shows) screen | grep -qF -- "$2" ;;
    lacks) ! screen | grep -qF -- "$2" ;;
    printed) printed | grep -qxF -- "$2" ;;
    cursor) [ "$(t display -p -t "$session" '#{cursor_x} #{cursor_y}')" = "$2" ] ;;
    row) screen | sed -n "$2p" | grep -q -- "$3" ;;
  esac
}
expect() {
  i=0
  while [ $i -lt 50 ]; do
    holds "$@" && return 0
    sleep 0.1
    i=$((i + 1))
  done
  fail "expected: $*"
}

press() { t send-keys -t "$session" "$@"; }

# Starts the demo in a session of its own; a shell in between records the exit status, and
# the pane stays so that the printed answers can be read. The sessions of earlier runs stay
# too: killing the last one would stop the server under the next start.
runs=0
start() {
  : >"$status_file"
  runs=$((runs + 1))
  session="demo$runs"
  t new-session -d -s "$session" -x 80 -y 25 "'$program'; echo \$? >'$status_file'" || { echo "FAIL: tmux did not start"; exit 1; }
  t set-option -t "$session" remain-on-exit on >/dev/null
  expect shows "Vorbix dialog demo"
}

# Waits for the program to end and checks its exit status (2: blocks left allocated).
ended() {
  i=0
  while [ $i -lt 50 ] && [ ! -s "$status_file" ]; do
    sleep 0.1
    i=$((i + 1))
  done
  case "$(cat "$status_file")" in
    0) ;;
    "") fail "the demo did not end" ;;
    *) fail "the demo ended with status $(cat "$status_file")" ;;
  esac
}

# The dialog as it starts: labels, answers, the radio group's first member on.
start
expect row 3 "╔  Pizza order  ═"
expect shows "Name:  │Ada Lovelace      │"
expect shows "City:  │London            │"
expect shows "Size:  │Medium  │"
expect shows "(•) Thin"
expect shows "[X] Extra cheese"
expect shows "│  OK  │"

# Tab goes from the name to the city and on to the crust that is on; k selects Thick,
# which turns Thin off; Shift-Tab passes the group's title back to the size; Ctrl-End and
# Ctrl-Home go to Cancel and back to the name; o presses OK.
expect cursor "34 6"
press Tab
expect cursor "28 9"
press Tab Tab
expect cursor "46 6"
press k
expect shows "(•) Thick"
expect shows "( ) Thin"
expect cursor "46 7"
press BTab
expect cursor "22 12"
press C-End
expect cursor "42 16"
press C-Home
expect cursor "34 6"
press o
ended
expect printed "result 10"
expect printed "crust thick"
expect printed "name Ada Lovelace"
expect printed "size Medium"
expect printed "extra cheese yes"
expect lacks "Pizza order"

# Esc presses Cancel: the answers go back to what they were when the dialog started.
start
press s
expect shows "(•) Stuffed"
press Escape
ended
expect printed "result 20"
expect printed "crust thin"

# Enter on a field confirms the dialog with no button pressed.
start
press Enter
ended
expect printed "result 2"

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "dialogdemo end to end: all checks passed"
