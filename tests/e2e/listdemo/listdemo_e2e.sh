#!/bin/sh
# Runs the list demo in tmux at 80 x 25, marks items by key and by mouse, drags the window,
# and checks the marks it prints when it ends. Skips (77) without tmux; leaves no tmux
# server behind.
set -u
program=$1
. "$(dirname "$0")/../../support/tmux.sh"

status_file=$(mktemp)
tmux_server listdemo "$status_file"
printed() { t capture-pane -p -S -100 -t "$session" 2>/dev/null; }

# Waits up to 5 s for a condition on the screen: `shows TEXT`, `row N PATTERN` or
# `printed LINE` (a whole line of the output).
holds() {
  case $1 in
    shows) screen | grep -qF -- "$2" ;;
    printed) printed | grep -qxF -- "$2" ;;
    row) screen | sed -n "$2p" | grep -q -- "$3" ;;
  esac
}

# A session per run, kept with its pane so that the printed marks can be read; a shell in
# between records the exit status (2: blocks left allocated).
runs=0
start() {
  : >"$status_file"
  runs=$((runs + 1))
  session="list$runs"
  tmux_start -d -s "$session" -x 80 -y 25 "'$program'; echo \$? >'$status_file'" || { echo "FAIL: tmux did not start"; exit 1; }
  t set-option -t "$session" remain-on-exit on >/dev/null
  expect shows "Toppings"
}
ended() { check_exit "the demo" end; }

# Three columns under their headings; the run starts on the first item, not the heading.
start
expect row 5 "│Vegetables     Meat           \[ \] Mozzarella │"
expect row 6 "│\[ \] Mushrooms  \[ \] Ham        \[ \] Gorgonzola │"
expect row 9 "│\[ \] Tomatoes   Cheese                        │"
expect shows "Esc undo"

# m marks Mushrooms, the only item with that letter; Space marks Onions; Right crosses to
# Salami in the next column; a click on Feta marks it.
press m
expect shows "[x] Mushrooms"
press Down Space
expect shows "[x] Onions"
press Right Space
expect shows "[x] Salami"
click 45 7
expect shows "[x] Feta"

# The top-left corner drags the window: the frame follows each motion in the drag set
# and is plain again where the button is let go.
mouse 0 10 4 M
mouse 32 12 5 M
expect row 5 "^           ▒"
mouse 32 15 6 M
expect row 6 "^              ▒"
mouse 0 15 6 m
expect row 6 "^              ┌  Toppings"
expect row 4 "^ *$"

press Enter
ended
expect printed "result 2"
expect printed "marked Mushrooms, Onions, Salami, Feta"
expect printed "current Feta"

# Esc gives back the marks and the highlight the list started with: the highlight was on
# the heading until the run moved it off.
start
press Space End
expect shows "[x] Mushrooms"
press Escape
ended
expect printed "result 1"
expect printed "marked none"
expect printed "current Vegetables"

# A click outside the list ends it as a mouse confirmation.
start
press Down
click 70 20
ended
expect printed "result 5"
expect printed "current Onions"

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "listdemo end to end: all checks passed"
