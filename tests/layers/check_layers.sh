#!/bin/sh
# Fails, naming each line, on an #include that runs up the layer order
#   platform -> records -> screen -> window -> input -> dialog -> list -> viewer
# and on anything in tools/ that includes a header from outside tools/ (but for helpcheck's
# one header of the viewer's help-file reader). The records
# headers are the window, input, dialog and list records.h. Usage: check_layers.sh [ROOT]
set -eu
root=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
cd "$root"

floor_names="platform records screen window input dialog list viewer"

# The floor of a path from the root, 0 = platform; nothing for a path outside the layers.
floor_of() {
  case $1 in
    platform/*) echo 0 ;;
    window/records.h | input/records.h | dialog/records.h | list/records.h) echo 1 ;;
    screen/*) echo 2 ;;
    window/*) echo 3 ;;
    input/*) echo 4 ;;
    dialog/*) echo 5 ;;
    list/*) echo 6 ;;
    viewer/*) echo 7 ;;
  esac
}

name_of() {
  set -- $(($1 + 1)) $floor_names
  shift "$1"
  echo "$1"
}

# The crossings the system's own structure forces; nothing else may go up.
allowed() {
  case "$1 -> $2" in
  # Video set-up asks the mouse driver whether there is a mouse.
  "screen/wninit.cpp -> input/input.h") return 0 ;;
  # The dialog's mouse handling lives with the window manager, which hit-tests for it.
  "window/dbmouse.h -> dialog/dialog.h" | "window/dbmouse.h -> input/input.h") return 0 ;;
  "window/interpmouse.cpp -> dialog/dialog.h" | "window/interpmouse.cpp -> input/input.h") return 0 ;;
  "window/onquestion.cpp -> dialog/dialog.h" | "window/onquestion.cpp -> input/input.h") return 0 ;;
  # Lists and dialogs call each other: a list question is run by the dialog.
  "dialog/"*" -> list/"*) return 0 ;;
  esac
  return 1
}

# What a tool may include from outside tools/: helpcheck reads help files through the
# viewer's reader, which uses nothing of the window library, and nothing else of the viewer.
tool_allowed() {
  case "$1 -> $2" in
  "tools/helpcheck/"*" -> viewer/helpfile.h") return 0 ;;
  # mkindex's writer reads lines with the reader's line reader, so both split them alike.
  "tools/mkindex/writeindex.cpp -> viewer/helpline.h") return 0 ;;
  # info2help is the command line of the viewer's Info converter.
  "tools/info2help/main.cpp -> viewer/info/info.h") return 0 ;;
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
        if (substr(text, 1, 1) == "\"" || included ~ /^(platform|screen|window|input|dialog|list|viewer|tools)\//)
          print FILENAME ":" FNR ":" included
      }'
}

status=0
for entry in $(includes platform screen window input dialog list viewer); do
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
