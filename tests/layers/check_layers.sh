#!/bin/sh
# Fails, naming each line, on an #include that runs up the floors
#   platform -> records -> screen -> window -> input -> list -> dialog -> viewer
# and on anything in tools/ that includes a header from outside tools/ but the viewer's
# help-file reader. Usage: check_layers.sh [ROOT]
set -eu
root=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
cd "$root"

floor_names="platform records screen window input list dialog viewer"

# The floor of a path from the root, 0 = platform; nothing for a path outside the layers.
floor_of() {
  case $1 in
    platform/*) echo 0 ;;
    records/*) echo 1 ;;
    screen/*) echo 2 ;;
    window/*) echo 3 ;;
    input/*) echo 4 ;;
    list/*) echo 5 ;;
    dialog/*) echo 6 ;;
    viewer/*) echo 7 ;;
  esac
}

name_of() {
  set -- $(($1 + 1)) $floor_names
  shift "$1"
  echo "$1"
}

# A crossing the structure would force is named here with its reason; there is none.
allowed() {
  return 1
}

# What a tool may include from outside tools/: the help-file library (the reader, its line
# reader, the index writer, the quoting of messages and the Info converter), which uses nothing of the window
# library.
tool_allowed() {
  case "$2" in
  viewer/helpfile.h | viewer/helpline.h | viewer/helpindex.h | viewer/quote.h | viewer/info/*) return 0 ;;
  esac
  return 1
}

# The included file as a path from the root: beside the including file when it is there
# (or when the include climbs with ../), else from the root as the build's include path has it.
resolve() {
  dir=$(dirname "$1")
  case $2 in
  ../* | */../*) realpath -m --relative-to="$root" "$dir/$2" ;;
  *) if [ -f "$dir/$2" ]; then realpath -m --relative-to="$root" "$dir/$2"; else echo "$2"; fi ;;
  esac
}

# Every include of a source below the given folders, as "file:line:included". Angle
# includes count only when they name a folder of the tree (the system headers do not).
includes() {
  find "$@" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) 2>/dev/null | sort |
    xargs -r awk '
      match($0, /^[ \t]*#[ \t]*include[ \t]*["<][^">]*[">]/) {
        text = substr($0, RSTART, RLENGTH)
        sub(/^[ \t]*#[ \t]*include[ \t]*/, "", text)
        included = substr(text, 2, length(text) - 2)
        if (substr(text, 1, 1) == "\"" || included ~ /^(platform|records|screen|window|input|list|dialog|viewer|tools)\//)
          print FILENAME ":" FNR ":" included
      }'
}

status=0
for entry in $(includes platform records screen window input list dialog viewer); do
  file=${entry%%:*}
  rest=${entry#*:}
  line=${rest%%:*}
  target=$(resolve "$file" "${rest#*:}")
  from=$(floor_of "$file")
  to=$(floor_of "$target")
  if [ -n "$to" ] && [ "$to" -gt "$from" ] && ! allowed "$file" "$target"; then
    echo "$file:$line: includes $target: $(name_of "$to") lies above $(name_of "$from")"
    status=1
  fi
done
for entry in $(includes tools); do
  file=${entry%%:*}
  rest=${entry#*:}
  target=$(resolve "$file" "${rest#*:}")
  case $target in
  tools/*) ;;
  *)
    tool_allowed "$file" "$target" && continue
    echo "$file:${rest%%:*}: includes $target: the tools include nothing of the library"
    status=1
    ;;
  esac
done
exit $status
