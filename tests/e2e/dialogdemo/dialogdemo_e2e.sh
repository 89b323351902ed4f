#!/bin/sh
# Runs the dialog demo in tmux at 80 x 25, fills in its form with keys, pasted text and the
# mouse, works its lists (the sides, the drinks' pick list, the size's pull-down and the
# Actions menu), reads the screen back and checks the answers it prints when it ends.
# Skips (77) without tmux; leaves no tmux server behind.
set -u
program=$1
. "$(dirname "$0")/../../support/tmux.sh"

status_file=$(mktemp)
tmux_server dialogdemo "$status_file"

# What the program printed after giving the terminal back, scrollback included, with the
# lines the pane wrapped joined again.
printed() { t capture-pane -p -J -S -100 -t "$session" 2>/dev/null; }

# Waits up to 5 s for a condition on the screen: `shows TEXT`, `lacks TEXT`, `row N TEXT`
# (row N matches the pattern TEXT), `lit N TEXT` (TEXT follows a black background in row
# N, after the frame when that has the same colours: the highlight of a list; TEXT keeps
# clear of the cell of the mouse pointer, which, where it is drawn, shows inverted and
# stands at the screen's centre, (41, 13), until the mouse moves), `printed LINE` (a whole line of the output), or `cursor "X Y"` (the cursor's
# 0-based column and row: where the current question is).
esc=$(printf '\033')
holds() {
  case $1 in
    shows) screen | grep -qF -- "$2" ;;
    lacks) ! screen | grep -qF -- "$2" ;;
    printed) printed | grep -qxF -- "$2" ;;
    cursor) [ "$(t display -p -t "$session" '#{cursor_x} #{cursor_y}')" = "$2" ] ;;
    row) screen | sed -n "$2p" | grep -q -- "$3" ;;
    lit) t capture-pane -p -e -t "$session" 2>/dev/null | sed -n "$2p" | grep -qE -- "\[40m[^$esc]*$3" ;;
  esac
}

type_text() { t send-keys -t "$session" -l "$1"; }
# The terminal's bracketed paste, as a user's paste arrives.
paste() {
  t set-buffer -b demo "$1"
  t paste-buffer -p -d -b demo -t "$session"
}
# Two clicks in one go, as the terminal sends a double click.
double_click() {
  t send-keys -t "$session" -l "$(printf '\033[<0;%s;%sM\033[<0;%s;%sm\033[<0;%s;%sM\033[<0;%s;%sm' \
    "$1" "$2" "$1" "$2" "$1" "$2" "$1" "$2")"
}

# Starts the demo in a session of its own; a shell in between records the exit status, and
# the pane stays so that the printed answers can be read. The sessions of earlier runs stay
# too: killing the last one would stop the server under the next start.
runs=0
start() {
  : >"$status_file"
  runs=$((runs + 1))
  session="demo$runs"
  tmux_start -d -s "$session" -x 80 -y 25 "'$program'; echo \$? >'$status_file'" || { echo "FAIL: tmux did not start"; exit 1; }
  t set-option -t "$session" remain-on-exit on >/dev/null
  expect shows "Vorbix dialog demo"
}

# Waits for the program to end and checks its exit status (2: blocks left allocated).
ended() { check_exit "the demo" end; }

# Screen places (1-based): the fields start at column 13 on rows 4 (Name), 7 (City), 10
# (Note, 20 cells) and 13 (Drink, whose pick list drops to rows 15 to 20); the size on row
# 16 with its pull-down on rows 18 to 20; the sides list's items on rows 20 and 21 in
# columns from 13, 26 and 39, under their headings on row 19; the crusts, toppings and the
# Actions menu at column 38 on rows 4 to 11, the menu's pull-down on rows 13 to 15; the
# slices window's text on row 14 from column 47; OK and Cancel on row 19 at columns 56 and
# 67.

# ---- A whole order with keys, a paste and the mouse, sent with OK -------------------------
start
expect row 1 "╔  Pizza order  ═"
expect shows "Name:  │Ada Lovelace      │"
expect shows "City:  │London            │"
expect shows "Drink: │Water         │"
expect shows "Size:  │Medium  │"
expect shows "Sides: │Salads       Sweets       Dips         │"
expect shows "│[ ] Caesar   [ ] Gelato   [ ] BBQ      │"
expect shows "(•) Thin"
expect shows "[X] Extra cheese"
expect shows "│ 8 slices │"
expect cursor "24 3"

# A letter on a field replaces its answer; Tab leaves the edit for the next question.
press Tab
expect cursor "18 6"
type_text "Zürich"
expect shows "City:  │Zürich            │"
expect cursor "18 6"

# A click on a character of the name puts the cursor before it.
click 16 4
expect cursor "15 3"
type_text "X"
expect shows "Name:  │AdaX Lovelace     │"

# 200 pasted characters arrive whole in the 20-cell note; the view follows the cursor to
# the end, and Home and End move it at once.
note=$(i=0; while [ $i -lt 50 ]; do printf '%03d-' $i; i=$((i + 1)); done)
click 13 10
expect cursor "12 9"
paste "$note"
expect shows "Note:  │45-046-047-048-049- │"
expect cursor "31 9"
press Home
expect shows "Note:  │000-001-002-003-004-│"
expect cursor "12 9"
# F1 while editing opens the topics page (the editor passes no object); Continue comes
# back to the edit where it was.
press F1
expect shows "Dialog demo: help topics"
press M-c
expect lacks "Dialog demo: help topics"
expect cursor "12 9"
press End
type_text "!"
expect shows "Note:  │5-046-047-048-049-! │"

# Tab passes the drink; the size by its first letter, then Space to the next, round to
# the first.
press Tab
expect cursor "12 12"
press Tab
expect cursor "12 15"
type_text "l"
expect shows "Size:  │Large   │"
press Space
expect shows "Size:  │Small   │"

# The crust moves inside its group with the arrows.
press M-t Down
expect shows "(•) Thick"
expect shows "( ) Thin"

# A click toggles a check box and makes it current: F1 opens its own page.
click 42 8
expect shows "[X] Mushrooms"
press F1
expect shows "Help: the Mushrooms check box"
press M-c
expect lacks "Help: the Mushrooms check box"

# The slices window takes the next count on a click and on keypad +.
click 50 14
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

# A click on OK sends the order.
click 58 19
ended
expect printed "result 10"
expect printed "name AdaX Lovelace"
expect printed "city Zürich"
expect printed "note $note!"
expect printed "note length 201"
expect printed "drink Water"
expect printed "size Small"
expect printed "sides none"
expect printed "crust thick"
expect printed "mushrooms yes"
expect printed "extra cheese yes"
expect printed "action Save draft"
expect printed "slices 4"
expect lacks "Pizza order"

# ---- The sides list with keys: marks, F1 on a side, Tab out, back in at once, Enter --------
start
press M-i
expect cursor "12 18"
# F1 on the list, not yet entered, opens the list's own page.
press F1
expect shows "Help: the Sides list"
press M-c
expect lacks "Help: the Sides list"
press KP+
press Space
expect shows "│[x] Green    [ ] Tiramisu [ ] Garlic   │"
# Right crosses to Tiramisu, Down to Gelato; b moves to BBQ; the headings are passed by.
press Right Down Space
expect shows "│[ ] Caesar   [x] Gelato   [ ] BBQ      │"
type_text "b"
press Space
expect shows "│[ ] Caesar   [x] Gelato   [x] BBQ      │"
press F1
expect shows "Help: the BBQ dip"
press M-c
expect lacks "Help: the BBQ dip"
expect shows "│[ ] Caesar   [x] Gelato   [x] BBQ      │"
# Tab leaves the list for the crusts; the list was left other than by Esc, so going back
# enters it at once, on the side it was left on.
press Tab
expect cursor "38 3"
press M-i
press Space
expect shows "│[ ] Caesar   [x] Gelato   [ ] BBQ      │"
press F1
expect shows "Help: the BBQ dip"
press M-c
expect lacks "Help: the BBQ dip"
press Up Space
expect shows "│[x] Green    [ ] Tiramisu [x] Garlic   │"
# Enter in the list confirms the form.
press Enter
ended
expect printed "result 2"
expect printed "sides Green, Gelato, Garlic"

# ---- The sides list with the mouse; a click outside it goes on to the form ---------------
start
click 16 21
expect shows "│[x] Caesar   [ ] Gelato   [ ] BBQ      │"
click 30 20
expect shows "│[ ] Green    [x] Tiramisu [ ] Garlic   │"
click 16 21
expect shows "│[ ] Caesar   [ ] Gelato   [ ] BBQ      │"
press F1
expect shows "Help: the Caesar salad"
press M-c
expect lacks "Help: the Caesar salad"
click 42 8
expect shows "[X] Mushrooms"
click 58 19
ended
expect printed "result 10"
expect printed "sides Tiramisu"
expect printed "mushrooms yes"

# ---- Esc in the sides list gives its marks back and ends the form -------------------------
start
click 16 20
expect shows "│[x] Green    [ ] Tiramisu [ ] Garlic   │"
press Escape
ended
expect printed "result 1"
expect printed "sides none"

# ---- The drink completed from the drinks, and the size from its pull-down, by keys --------
start
press M-d
type_text "l"
press Enter
expect shows "│ Lemonade  │"
expect shows "│ Lime soda │"
expect lit 15 " Lemonade"
press Down
expect lit 16 " Lime soda"
press Enter
expect shows "Drink: │Lime soda     │"
expect lacks "│ Lemonade  │"
# One drink that begins so is taken at once.
type_text "w"
press Enter
expect shows "Drink: │Water         │"
# Esc in the pick list gives back the drink from before the typing.
type_text "c"
press Enter
expect shows "│ Coffee │"
press Escape
expect lacks "│ Coffee │"
expect shows "Drink: │Water         │"
# Keypad * offers every drink; the one chosen goes on into the field's editor.
press KP*
expect shows "│ Espresso  │"
press Down Down
expect lit 17 " Espresso"
press Enter
expect shows "Drink: │Espresso      │"
expect lacks "│ Lemonade  │"
press Tab
expect cursor "12 15"
# Down drops the sizes below the field: Esc closes only the pull-down, Enter takes one.
press Down
expect shows "│ Small  │"
expect lit 19 " Medium"
# F1 in a pull-down opens the topics page (the pull-down's list has no page of its own).
press F1
expect shows "Dialog demo: help topics"
press M-c
expect lacks "Dialog demo: help topics"
expect shows "│ Small  │"
press Down
expect lit 20 " Large"
press Escape
expect lacks "│ Small  │"
expect shows "Size:  │Medium  │"
press Down
expect shows "│ Small  │"
press Down Enter
expect lacks "│ Small  │"
expect shows "Size:  │Large   │"
press M-o
ended
expect printed "result 10"
expect printed "drink Espresso"
expect printed "size Large"

# ---- The pick list and the pull-down by double clicks ---------------------------------------
start
double_click 16 13
expect shows "│ Espresso  │"
double_click 16 17
expect shows "Drink: │Espresso      │"
expect lacks "│ Lemonade  │"
double_click 16 16
expect shows "│ Small  │"
# The pull-down's top-left corner drags it: the frame is shaded while the button is held
# and follows the pointer; a double click takes a size at its new place.
mouse 0 14 17 M
expect row 17 "└─▒▒▒▒▒▒▒▒▒▒ "
mouse 32 20 17 M
expect row 17 "└───────▒▒▒▒▒▒▒▒▒▒ "
mouse 0 20 17 m
expect row 18 "┌───────│ Small  │──"
double_click 22 18
expect shows "Size:  │Small   │"
expect lacks "│ Medium │"
expect row 18 "┌───────────────────"
click 58 19
ended
expect printed "result 10"
expect printed "drink Espresso"
expect printed "size Small"

# ---- The Actions menu: a choice ends the form with 11, Esc cancels it ----------------------
start
press M-a
expect shows "│ Save draft │"
# The pointer may cover the S.
expect lit 13 "ave draft"
press Down
expect lit 14 " Print"
press Enter
ended
expect printed "result 11"
expect printed "action Print"

start
press M-a
expect shows "│ Save draft │"
type_text "q"
ended
expect printed "result 11"
expect printed "action Quit"

start
press M-c
type_text "Oslo"
expect shows "City:  │Oslo              │"
press M-a
expect shows "│ Save draft │"
press Escape
ended
expect printed "result 1"
expect printed "city London"
expect printed "action Save draft"

# Holding the button on the menu drops it; the highlight follows the pointer down, and
# letting go on an action chooses it.
start
mouse 0 38 11 M
expect shows "│ Save draft │"
mouse 32 50 14 M
expect lit 14 " Print"
mouse 0 50 14 m
ended
expect printed "result 11"
expect printed "action Print"

# ---- Changes given back by Cancel ---------------------------------------------------------
start
press M-c
type_text "Oslo"
expect shows "City:  │Oslo              │"
click 42 5
expect shows "(•) Thick"
press M-x
expect shows "[ ] Extra cheese"
click 70 19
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
