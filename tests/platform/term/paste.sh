#!/bin/sh
# End to end: 20 000 digits pasted into a program that counts its keys, once as a plain
# paste and once bracketed, arrive whole and in order. Usage: paste.sh PATH-TO-term_keycount
# Skips (77) without tmux; every step waits for what the screen must show.
set -u
prog=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
. "$(dirname "$0")/../../support/tmux.sh"
work=$(mktemp -d)
t() { tmux -S "$work/socket" -f /dev/null "$@"; }
cleanup() { t kill-server >/dev/null 2>&1; rm -rf "$work"; }
trap cleanup EXIT INT TERM HUP

failures=0
fail() {
  echo "FAIL: $1"
  t capture-pane -p -t kc 2>/dev/null | sed -n 1,4p
  failures=$((failures + 1))
  LIMIT=2 # once something is wrong, the rest is reported without long waits
}

# Waits up to LIMIT seconds for the screen to show a text.
LIMIT=60
wait_for() {
  end=$(($(date +%s) + LIMIT))
  until t capture-pane -p -t kc 2>/dev/null | grep -qF -- "$1"; do
    [ "$(date +%s)" -lt "$end" ] || return 1
    sleep 0.05
  done
}

i=0
: >"$work/digits"
while [ $i -lt 200 ]; do # 200 lines of 100 digits, without line ends
  printf '%s' 0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789 >>"$work/digits"
  i=$((i + 1))
done

tmux_start -d -s kc -x 80 -y 25 "'$prog'; echo \$? >'$work/status'" || { echo "FAIL: tmux did not start"; exit 1; }
wait_for "KEYCOUNT" || { fail "the program did not start"; exit 1; }
t load-buffer "$work/digits"

t paste-buffer -t kc
wait_for "keys 20000," || fail "a plain paste of 20000 digits did not arrive whole"
t paste-buffer -p -t kc
wait_for "keys 40000," || fail "a bracketed paste of 20000 digits did not arrive whole"
wait_for "out of order 0." || fail "keys came out of order"

t send-keys -t kc q
end=$(($(date +%s) + 30))
until [ -s "$work/status" ] || [ "$(date +%s)" -ge "$end" ]; do sleep 0.05; done
[ "$(cat "$work/status" 2>/dev/null)" = 0 ] || fail "the program did not end well on q"

[ "$failures" -eq 0 ] || exit 1
echo "paste end to end: all checks passed"
