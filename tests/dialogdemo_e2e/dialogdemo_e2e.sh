#!/bin/sh
# Runs the dialog demo in tmux at 80 x 25, fills in its form with keys, pasted text and the
# mouse, reads the screen back and checks the answers it prints when it ends. Skips (77)
# without tmux; leaves no tmux server behind.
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
# What the program printed after giving the terminal back, scrollback included, with the
# lines the pane wrapped joined again.
printed() { t capture-pane -p -J -S -100 -t "$session" 2>/dev/null; }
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
type_text() { t send-keys -t "$session" -l "$1"; }
# The terminal's bracketed paste, as a user's paste arrives.
paste() {
  t set-buffer -b demo "$1"
  t paste-buffer -p -d -b demo -t "$session"
}
# SGR mouse reports as the terminal sends them: press and release of the left button.
mouse() { t send-keys -t "$session" -l "$(printf '\033[<%s;%s;%s%s' "$1" "$2" "$3" "$4")"; }
click() {
  mouse 0 "$1" "$2" M
  mouse 0 "$1" "$2" m
}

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

# Screen places (1-based): the fields start at column 21 on rows 6 (Name), 9 (City) and
# 12 (Note, 20 cells); the size on row 15; the crusts, toppings and menu at column 46 on
# rows 6 to 13; the slices window's text on row 15 from column 56; OK and Cancel on row 19.

# ---- A whole order with keys, a paste and the mouse, sent with OK -------------------------
start
expect row 2 "╔  Pizza order  ═"
expect shows "Name:  │Ada Lovelace      │"
expect shows "City:  │London            │"
expect shows "Size:  │Medium  │"
expect shows "(•) Thin"
expect shows "[X] Extra cheese"
expect shows "│ 8 slices │"
expect cursor "32 5"

# A letter on a field replaces its answer; Tab leaves the edit for the next question.
press Tab
expect cursor "26 8"
type_text "Paris"
expect shows "City:  │Paris             │"
expect cursor "25 8"

# A click on a character of the name puts the cursor before it.
click 24 6
expect cursor "23 5"
type_text "X"
expect shows "Name:  │AdaX Lovelace     │"

# 200 pasted characters arrive whole in the 20-cell note; the view follows the cursor to
# the end, and Home and End move it at once.
note=$(i=0; while [ $i -lt 50 ]; do printf '%03d-' $i; i=$((i + 1)); done)
click 21 12
expect cursor "20 11"
paste "$note"
expect shows "Note:  │45-046-047-048-049- │"
expect cursor "39 11"
press Home
expect shows "Note:  │000-001-002-003-004-│"
expect cursor "20 11"
# F1 while editing opens the topics page (the editor passes no object); Continue comes
# back to the edit where it was.
press F1
expect shows "Dialog demo: help topics"
press M-c
expect lacks "Dialog demo: help topics"
expect cursor "20 11"
press End
type_text "!"
expect shows "Note:  │5-046-047-048-049-! │"

# The size by its first letter, then Space to the next, round to the first.
press Tab
expect cursor "20 14"
type_text "l"
expect shows "Size:  │Large   │"
press Space
expect shows "Size:  │Small   │"

# The crust moves inside its group with the arrows.
press M-t Down
expect shows "(•) Thick"
expect shows "( ) Thin"

# A click toggles a check box and makes it current: F1 opens its own page.
click 50 10
expect shows "[X] Mushrooms"
press F1
expect shows "Help: the Mushrooms check box"
press M-c
expect lacks "Help: the Mushrooms check box"

# The slices window takes the next count on a click and on keypad +.
click 58 15
expect shows "│12 slices │"
press KP+
expect shows "│ 4 slices │"

# F1 on a button opens the button's page.
press C-End
press F1
expect shows "Help: the Cancel button"
press M-c
expect lacks "Help: the Cancel button"
press BTab
press F1
expect shows "Help: the OK button"
press M-c
expect lacks "Help: the OK button"

# The menu takes an action by its first letter; a click on OK sends the order.
press M-a
type_text "p"
click 27 19
ended
expect printed "result 10"
expect printed "name AdaX Lovelace"
expect printed "city Paris"
expect printed "note $note!"
expect printed "note length 201"
expect printed "size Small"
expect printed "crust thick"
expect printed "mushrooms yes"
expect printed "extra cheese yes"
expect printed "action Print"
expect printed "slices 4"
expect lacks "Pizza order"

# ---- Changes given back by Cancel ---------------------------------------------------------
start
press M-c
type_text "Oslo"
expect shows "City:  │Oslo              │"
click 50 7
expect shows "(•) Thick"
press M-x
expect shows "[ ] Extra cheese"
click 44 19
ended
expect printed "result 20"
expect printed "city London"
expect printed "crust thin"
expect printed "extra cheese yes"

# ---- Esc while editing gives the field back, and ends the dialog ---------------------------
start
press Right
type_text "xyz"
expect shows "Name:  │Ada Lovelacexyz   │"
press Escape
ended
expect printed "result 1"
expect printed "name Ada Lovelace"

# ---- Enter on a field confirms the dialog with no button pressed ----------------------------
start
type_text "Grace"
press Enter
ended
expect printed "result 2"
expect printed "name Grace"

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "dialogdemo end to end: all checks passed"
