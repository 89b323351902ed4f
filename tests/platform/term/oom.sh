#!/bin/sh
# Every allocation of the terminal backend's start and of a short session fails in turn
# (a preloaded failing allocator): the program never aborts or crashes, an allocation that
# the backend needed is reported as "Out of memory" with status 1, and the terminal's
# settings (stty -g) are as they were before. Each run is in a pseudo-terminal of script(1).
# Usage: oom.sh SESSION_PROGRAM FAILALLOC_LIBRARY
set -u
program=$1
library=$2
command -v script >/dev/null 2>&1 || { echo "script is not installed: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

# One run with allocation $1 failing (0: none), in a pseudo-terminal of its own.
run() {
  rm -f "$work/mark" "$work/status" "$work/before" "$work/after" "$work/stderr"
  TERM=xterm-256color LANG=C.UTF-8 script -qec "stty -g >'$work/before'; \
    env LD_PRELOAD='$library' VORBIX_FAIL_ALLOC=$1 VORBIX_FAIL_MARK='$work/mark' \
      VORBIX_FAIL_COUNT='$work/count' '$program' 2>'$work/stderr'; \
    echo \$? >'$work/status'; stty -g >'$work/after'" /dev/null </dev/null >/dev/null 2>&1
}

rm -f "$work/count"
run 0
total=$(cat "$work/count" 2>/dev/null || echo 0)
if [ "$(cat "$work/status" 2>/dev/null)" != 0 ] || [ "$total" -lt 1 ]; then
  echo "FAIL: the session does not run without failures (status $(cat "$work/status" 2>/dev/null))"
  exit 1
fi

failures=0
reported=0
n=1
while [ "$n" -le "$total" ]; do
  run "$n"
  status=$(cat "$work/status" 2>/dev/null || echo none)
  if ! cmp -s "$work/before" "$work/after"; then
    echo "FAIL: allocation $n: the terminal's settings changed: $(cat "$work/before") -> $(cat "$work/after")"
    failures=$((failures + 1))
  fi
  case $status in
  0) ;;
  1)
    if grep -q "Out of memory" "$work/stderr"; then
      reported=$((reported + 1))
    else
      echo "FAIL: allocation $n: status 1 without the report: $(cat "$work/stderr")"
      failures=$((failures + 1))
    fi
    ;;
  *)
    echo "FAIL: allocation $n: status $status: $(cat "$work/stderr" 2>/dev/null)"
    failures=$((failures + 1))
    ;;
  esac
  n=$((n + 1))
done
echo "$total allocations failed in turn, $reported reported as out of memory, $failures failures"
[ "$reported" -gt 0 ] || { echo "FAIL: no failure reached the backend"; exit 1; }
[ "$failures" -eq 0 ]
