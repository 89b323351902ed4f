#!/bin/sh
# Shows every hostile help file of hostile_files.sh in the real viewer in tmux at 80 x 25:
# a page or the error box must come up, Continue must lead to the exit question, and y
# must end the program with status 0 and the terminal settings as before. With --measure
# it also prints, per file, the time until the first screen, the CPU used and the peak
# resident memory (nothing of that is checked). Skips (77) without tmux.
# Usage: hostile_e2e.sh PROGRAM [--measure]
set -u
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
measure=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
. "$(dirname "$0")/../../support/tmux.sh"

# A server of its own for every file: a server that is being killed can swallow the next
# file's start.
work=$(mktemp -d)
tmux_server hostile "$work"
session=view

# Waits up to 20 s for the screen to show TEXT: the 50 MB file is read under sanitizers too.
expect() {
  i=0
  while [ $i -lt 200 ]; do
    screen | grep -qF -- "$1" && return 0
    sleep 0.1
    i=$((i + 1))
  done
  fail "$name: expected: $1"
  return 1
}
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# The viewer's CPU in ms and its peak resident memory in KB, read from /proc.
cpu_ms() { awk -v hz="$(getconf CLK_TCK)" '{ print int(($14 + $15) * 1000 / hz) }' "/proc/$1/stat"; }
peak_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }

files="$work/files"
sh "$here/hostile_files.sh" "$files" >"$work/cases" || { echo "FAIL: the files were not written"; exit 1; }
[ -n "$measure" ] && printf '%-12s %10s %10s %10s %12s\n' file "size KB" "shown ms" "CPU ms" "peak RSS KB"

while read -r name; do
  socket="vorbix-hostile-$$-$name"
  rm -f "$work/before" "$work/after" "$work/status" "$work/pid"
  started=$(now_ms)
  tmux_start -d -s view -x 80 -y 25 -c "$files" \
    "stty -g >'$work/before'; sh -c 'echo \$\$ >\"$work/pid\"; exec \"$program\" $name'; echo \$? >'$work/status'; stty -g >'$work/after'" ||
    { echo "FAIL: tmux did not start"; exit 1; }
  t set-option -t view remain-on-exit on >/dev/null
  if expect "Continue"; then
    shown=$(($(now_ms) - started))
    press M-c
    if expect "Exit? (Y)es or (N)o"; then
      pid=$(cat "$work/pid")
      if [ -n "$measure" ]; then
        size=$(($(wc -c <"$files/$name.txt") / 1024 + $(wc -c <"$files/$name.idx") / 1024))
        printf '%-12s %10s %10s %10s %12s\n' "$name" "$size" "$shown" "$(cpu_ms "$pid")" "$(peak_kb "$pid")"
      fi
      press y
    fi
  fi
  i=0
  while [ $i -lt 100 ] && [ ! -s "$work/after" ]; do sleep 0.1; i=$((i + 1)); done
  [ "$(cat "$work/status" 2>/dev/null)" = 0 ] || fail "$name: exit status '$(cat "$work/status" 2>/dev/null)', expected 0"
  cmp -s "$work/before" "$work/after" || fail "$name: terminal settings not given back"
  t kill-server >/dev/null 2>&1
done <"$work/cases"

[ $failures -eq 0 ] && echo "hostile_e2e: all $(wc -l <"$work/cases") files shown and left cleanly"
[ $failures -eq 0 ]
