#!/bin/sh
# vorbix on an installed Info manual, from an empty folder with an empty HOME: the manual
# is converted into the cache and its Top page shown; a link is followed and left, a search
# opens a page and n the next; a second start reads the cache. Skips (77) without tmux or
# without the grep manual installed; leaves no tmux server behind.
set -u
program=$1
. "$(dirname "$0")/../../support/tmux.sh"

manual=
for f in /usr/share/info/grep.info.gz /usr/share/info/grep.info; do
  [ -f "$f" ] && manual=$f
done
if [ -z "$manual" ]; then
  echo "the grep Info manual is not installed: skipped"
  exit 77
fi

work=$(mktemp -d)
tmux_server manual "$work"
session=manual
mkdir "$work/home" "$work/here"

holds() {
  case $1 in
    shows) screen | grep -qF -- "$2" ;;
    row) screen | sed -n "$2p" | grep -q "^$3" ;;
  esac
}

start() {
  : >"$work/status"
  tmux_start -d -s manual -x 80 -y 25 -c "$work/here" \
    "env -u XDG_CACHE_HOME -u INFOPATH -u VORBIXPATH HOME='$work/home' '$program' grep; echo \$? >'$work/status'" ||
    { echo "FAIL: tmux did not start"; exit 1; }
  t set-option -t manual remain-on-exit on >/dev/null
}
finish() {
  press q
  expect shows "Exit? (Y)es or (N)o"
  press y
  i=0
  while [ $i -lt 50 ] && [ ! -s "$work/status" ]; do sleep 0.1; i=$((i + 1)); done
  [ "$(cat "$work/status")" = 0 ] || fail "exit status $(cat "$work/status"), expected 0"
  t kill-server >/dev/null 2>&1
}

start
expect row 3 "     ┌ Vorbix! "
expect shows "│grep "
expect shows "1/3  More│"
cache=$work/home/.cache/vorbix
[ -s "$cache/grep.txt" ] && [ -s "$cache/grep.idx" ] || fail "no converted manual in the cache"
[ -z "$(ls -A "$work/here")" ] || fail "the current folder is not left empty"

# The first link (Next: Introduction), then back.
press Tab Tab Tab Tab Enter
expect shows "│1 Introduction"
expect row 3 "     ┌ Vorbix! \* "
press Escape
expect shows "│grep "

# A search lists its pages; Enter opens the first, n the next.
press /
expect shows "Find:"
t send-keys -t manual -l "egrep"
press Enter
expect shows "Found on 2 pages"
press Enter
expect row 3 "     ┌ Vorbix! \* "
press n
expect row 3 "     ┌ Vorbix! \*\* "
expect shows "issue a warning"
finish

# The second start reads the cache as it is: a mark put into it shows.
sed -i 's/^grep$/grep (from the cache)/' "$cache/grep.txt"
start
expect shows "│grep (from the cache)"
finish

[ "$failures" -eq 0 ] || exit 1
