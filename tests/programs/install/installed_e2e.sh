#!/bin/sh
# The installed vorbix in tmux at 80 x 25, started from an empty folder: with no argument
# it shows the bundled help from the install's share/vorbix; a base name is found through
# VORBIXPATH (folders in order, before the installed help); a name found nowhere gives the
# error box. Skips (77) without tmux; leaves no tmux server behind.
# Usage: installed_e2e.sh BUILD CMAKE
set -u
build=$1
cmake=$2
. "$(dirname "$0")/../../support/tmux.sh"

work=$(mktemp -d)
tmux_server installed "$work"
session=view

"$cmake" --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; echo "FAIL: install"; exit 1; }
program=$work/prefix/bin/vorbix
mkdir "$work/empty" "$work/books" "$work/other"

holds() {
  case $1 in
    shows) screen | grep -qF -- "$2" ;;
    lacks) ! screen | grep -qF -- "$2" ;;
  esac
}

# A session in the empty folder, VORBIXPATH as given (unset when "-"); records the status.
start() {
  : >"$work/status"
  if [ "$1" = "-" ]; then env="env -u VORBIXPATH"; else env="env VORBIXPATH='$1'"; fi
  tmux_start -d -s view -x 80 -y 25 -c "$work/empty" \
    "$env '$program' $2; echo \$? >'$work/status'" ||
    { echo "FAIL: tmux did not start"; exit 1; }
  t set-option -t view remain-on-exit on >/dev/null
}
# Answers the exit question with yes and waits for status 0.
leave() {
  press M-c
  expect shows "Exit? (Y)es or (N)o"
  press y
  i=0
  while [ $i -lt 50 ] && [ ! -s "$work/status" ]; do sleep 0.1; i=$((i + 1)); done
  [ "$(cat "$work/status")" = "0" ] || fail "exit status $(cat "$work/status"), expected 0"
  t kill-server >/dev/null 2>&1
}

help_file() { # folder base text
  printf '^9999\n%s\n#\n' "$3" >"$1/$2.txt"
  printf '9999,0\nend of index\n' >"$1/$2.idx"
}

# No argument, nothing here, no VORBIXPATH: the bundled help the install put in share/vorbix.
start - ""
expect shows "Welcome to Vorbix"
expect shows "│ Continue │ │ Previous │ │  Topics  │ │   Keys   │"
leave

# A base name through VORBIXPATH: a folder without it is passed over (an empty entry
# too), the first folder that has it supplies both files, a later one is not read.
help_file "$work/books" manual "The manual from books"
help_file "$work/other" manual "The manual from other"
start "$work/nowhere::$work/books:$work/other" manual
expect shows "The manual from books"
leave

# VORBIXPATH comes before the installed help, also for the default name.
help_file "$work/other" vorbix "A vorbix of its own"
start "$work/other" ""
expect shows "A vorbix of its own"
expect lacks "Welcome to Vorbix"
leave

# A name found nowhere: the error box, then the program ends with status 1.
start "$work/books" absent
expect shows "No help file! Help is not available"
press Enter
i=0
while [ $i -lt 50 ] && [ ! -s "$work/status" ]; do sleep 0.1; i=$((i + 1)); done
[ "$(cat "$work/status")" = "1" ] || fail "exit status $(cat "$work/status") after the error box"
t kill-server >/dev/null 2>&1

[ $failures -eq 0 ] && echo "installed_e2e: all passed"
[ $failures -eq 0 ]
