#!/bin/sh
# Runs vorbix in tmux at 80 x 25 on the bundled help, reads pages, follows links with keys
# and the mouse, opens context help, searches, drags the window, answers the exit question,
# and runs it where no help file is. Skips (77) without tmux; leaves no tmux server behind.
set -u
program=$1
help_dir=$2
. "$(dirname "$0")/../../support/tmux.sh"

# The viewer looks in VORBIXPATH for a help file not in the current folder.
unset VORBIXPATH

work=$(mktemp -d)
tmux_server viewer "$work"
session=view

# Waits up to 5 s for `shows TEXT`, `lacks TEXT` or `row N TEXT` (row N starts with TEXT).
holds() {
  case $1 in
    shows) screen | grep -qF -- "$2" ;;
    lacks) ! screen | grep -qF -- "$2" ;;
    row) screen | sed -n "$2p" | grep -q "^$3" ;;
  esac
}

# A session: a shell records the exit status and the terminal settings before and after.
start() {
  : >"$work/status"
  tmux_start -d -s view -x 80 -y 25 -c "$1" \
    "stty -g >'$work/before'; $2; echo \$? >'$work/status'; stty -g >'$work/after'" ||
    { echo "FAIL: tmux did not start"; exit 1; }
  t set-option -t view remain-on-exit on >/dev/null
}
finished() {
  i=0
  while [ $i -lt 50 ] && [ ! -s "$work/after" ]; do sleep 0.1; i=$((i + 1)); done
  [ "$(cat "$work/status")" = "$1" ] || fail "exit status $(cat "$work/status"), expected $1"
  cmp -s "$work/before" "$work/after" || fail "terminal settings not given back"
  t kill-server >/dev/null 2>&1
  rm -f "$work/before" "$work/after"
}

start "$help_dir" "'$program'"

# The first page: topics, the four buttons, the window at column 6, row 3.
expect row 3 "     ┌ Vorbix! "
expect shows "Welcome to Vorbix"
expect shows "│ Continue │ │ Previous │ │  Topics  │ │   Keys   │"

# Tab to the first link and follow it; a star per level; Previous comes back.
press Tab Tab Tab Tab Enter
expect row 3 "     ┌ Vorbix! \* "
expect shows "A page shows up to 15 lines"
press M-p
expect row 3 "     ┌ Vorbix!  ─"
expect shows "Welcome to Vorbix"

# Keys and Topics by their hot keys; Esc and keypad minus go back.
press M-k
expect shows "Tab, Shift-Tab  next, previous button"
press M-t
expect row 3 "     ┌ Vorbix! \*\* "
press KP-
expect shows "Tab, Shift-Tab  next, previous button"
press Escape
expect shows "Welcome to Vorbix"

# F1 opens the viewer's own help one cell further down and right; Esc closes it.
press F1
expect row 4 "     │┌ Vorbix! Tutorial "
expect shows "A page shows up to 15 lines"
press Escape
expect lacks "Tutorial"
expect shows "Welcome to Vorbix"

# / searches every page: a word on three pages lists three; Esc leaves the page as it was.
press /
expect shows "Find:"
press -l history
press Enter
expect shows "Found on 3 pages"
expect shows " 9999    The history "
expect shows "  100  Every page you open is kept in a history"
expect shows "  110  Keys count as pages too. When the history is full"
press Escape
expect lacks "Found on"
expect shows "  The history               Keys"
# The second match opens as a link does; Alt-Left goes back, Alt-Right forward again.
press M-s
expect shows "Find: │history"
press Enter
expect shows "Found on 3 pages"
press Down Enter
expect row 3 "     ┌ Vorbix! \* "
expect shows "Every page you open is kept in a history"
press M-Left
expect row 3 "     ┌ Vorbix!  ─"
expect shows "Welcome to Vorbix"
press M-Right
expect row 3 "     ┌ Vorbix! \* "
expect shows "Every page you open is kept in a history"
press Escape
expect shows "Welcome to Vorbix"
# Nothing found: the box says so and keeps the text; F1 there is the search's own page.
press /
press -l zzqq
press Enter
expect shows "Not found."
expect shows "Find: │zzqq"
press F1
expect row 4 "     │┌ Vorbix! Tutorial "
expect shows "Press / or Alt-S on a page to look for text"
press Escape
expect shows "Not found."
press Escape
expect lacks "Find:"
expect shows "Welcome to Vorbix"

# After a search has opened a page, n and N open the next and the previous page it found;
# q closes the viewer as Continue does, and the exit question follows.
press /
press -l history
press Enter
expect shows "Found on 3 pages"
press Enter
expect row 3 "     ┌ Vorbix! \* "
press n
expect shows "Every page you open is kept in a history"
press n
expect shows "Keys count as pages too. When the history is full"
press N
expect shows "Every page you open is kept in a history"
press q
expect shows "Exit? (Y)es or (N)o"
press n
expect shows "Welcome to Vorbix"

# A click on a link follows it (How links work, on text row 4: screen row 7).
column=$(screen | sed -n 7p | awk '{ print index($0, "How links work") }')
if [ "$column" -gt 0 ]; then
  click $((column + 1)) 7
  expect shows "A link is a word or phrase"
  press Escape
  expect shows "Welcome to Vorbix"
else
  fail "no link How links work on row 7"
fi

# Drag the window by its top-left corner two columns right and one row down: the frame
# turns shaded while the button is held and follows each motion report.
mouse 0 6 3 M
expect row 3 "     ▒"
mouse 32 7 3 M
expect row 3 "      ▒"
mouse 32 8 4 M
expect row 4 "       ▒"
mouse 0 8 4 m
expect row 4 "       ┌ Vorbix! "
expect shows "Welcome to Vorbix"

# A resize redraws at once; so does going back to 80 x 25.
t resize-window -t view -x 100 -y 30
expect shows "Welcome to Vorbix"
t resize-window -t view -x 80 -y 25
expect row 4 "       ┌ Vorbix! "

# A click outside the window ends the viewer like Continue; n shows it again, afresh.
click 2 24
expect shows "Exit? (Y)es or (N)o"
press n
expect shows "Welcome to Vorbix"
press M-c
expect shows "Exit? (Y)es or (N)o"
press y
finished 0

# Where no help file is: the error box, then one line on standard error, once the
# terminal is given back, naming the file and where it was looked for; status 1.
start "$work" "'$program' 2>'$work/err'"
expect shows "No help file! Help is not available"
press Enter
finished 1
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "standard error holds $(wc -l <"$work/err") lines"
grep -qF 'vorbix: no help file "vorbix.txt" (looked in the current folder' "$work/err" ||
  fail "standard error: $(cat "$work/err")"

# A base name names the files; --help and a refused option answer on the console.
printf '^9999\nA manual of its own\n#\n' >"$work/manual.txt"
printf '9999,0\nend of index\n' >"$work/manual.idx"
start "$work" "'$program' manual"
expect shows "A manual of its own"
press M-c
expect shows "Exit?"
press Y
finished 0

"$program" --help | grep -q "Usage: vorbix \[BASE\]" || fail "--help prints no usage"
"$program" --bogus >/dev/null 2>&1
[ $? -eq 2 ] || fail "a refused option does not give status 2"

[ $failures -eq 0 ] && echo "viewer_e2e: all passed"
[ $failures -eq 0 ]
