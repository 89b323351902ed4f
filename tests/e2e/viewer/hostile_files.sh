#!/bin/sh
# Writes hostile help files into DIR, one case as NAME.txt and NAME.idx, and prints the
# case names one a line. Nothing here is checked in: the 50 MB text is made afresh.
# Usage: hostile_files.sh DIR
set -eu
dir=$1
mkdir -p "$dir"
cd "$dir"

# The index mkindex would write: every line that starts with ^ and a digit is a header.
index_of() {
  LC_ALL=C awk 'BEGIN { RS = "\n"; at = 0 }
    /^\^[0-9]/ { print substr($0, 2) + 0 "," at }
    { at += length($0) + 1 }
    END { print "end of index" }' "$1"
}
case_of() {
  echo "$1"
}

# Binary garbage for both files, and garbage text behind a sound index.
head -c 65536 /dev/urandom >garbage.txt
head -c 4096 /dev/urandom >garbage.idx
case_of garbage
head -c 65536 /dev/urandom >garbagetext.txt
printf '9999,0\n9999,100\nend of index\n' >garbagetext.idx
case_of garbagetext

# 50 MB of text with Topics at its very end, found through its index.
LC_ALL=C awk 'BEGIN {
    line = "Filler text that no node owns, repeated to fill fifty megabytes of help file."
    for (i = 0; i < 650000; ++i) print line
    print "^9999 Topics"; print "!Last"; print "12000"
    print "The topics page after fifty megabytes; see Last"; print "#"
    print "^12000"; print "The last node"; print "#"
  }' >big.txt
index_of big.txt >big.idx
case_of big

# A node cut off in the middle of a line, with no end mark; the index points past it too.
printf '^9999 Topics\n!Cut\n100\nThe topics page, then a cut: see Cut\n#\n^100\nThis node stops in the mid' >truncated.txt
{ index_of truncated.txt | sed '$d'; printf '12000,5000\nend of index\n'; } >truncated.idx
case_of truncated
# A sound text whose index stops in the middle of a line.
printf '^9999 Topics\nThe topics page of a cut index\n#\n' >cutindex.txt
printf '9999,0\n100,4' >cutindex.idx
case_of cutindex
printf '' >empty.txt
printf '' >empty.idx
case_of empty

# CR alone ends every line, in the text and the index.
first='^9999 Topics\r!Next\r100\rLines that end in CR alone; see Next\r#\r'
printf "$first^100\\rThe next node\\r#\\r" >cronly.txt
printf "9999,0\\r100,%s\\rend of index\\r" "$(printf "$first" | wc -c)" >cronly.idx
case_of cronly

# Positions that point anywhere: negative, past the end, mid-line, huge.
printf '^9999 Topics\n!Mid\n100\n!Huge\n200\nA sound topics page: Mid and Huge\n#\n^100\nnode 100\n#\n' >positions.txt
{
  printf '9999,-40\n'
  printf '9999,12345678\n'
  printf '100,7\n'
  printf '200,99999999999999999999\n'
  printf '11000,-99999999999999999999\n'
  printf '12000,3\n'
  printf 'end of index\n'
} >positions.idx
case_of positions
cp positions.txt negative.txt
printf '9999,-1\nend of index\n' >negative.idx
case_of negative
cp positions.txt pastend.txt
printf '9999,999999\nend of index\n' >pastend.idx
case_of pastend
cp positions.txt midline.txt
printf '9999,5\nend of index\n' >midline.idx
case_of midline

# 1000 links in one node, each label found in the text.
LC_ALL=C awk 'BEGIN {
    print "^9999 Topics"
    for (i = 1; i <= 1000; ++i) { print "!L" i; print 100 + i }
    for (r = 0; r < 15; ++r) {
      line = ""
      for (c = 1; c <= 10; ++c) line = line "L" (r * 10 + c) " "
      print line
    }
    print "#"
  }' >links.txt
index_of links.txt >links.idx
case_of links

# 10 000 headers in a row give one node 10 000 numbers; Topics is the last of them.
LC_ALL=C awk 'BEGIN {
    for (i = 1; i <= 10000; ++i) print "^" (i == 10000 ? 9999 : i)
    print "One node under ten thousand headers"; print "#"
  }' >headers.txt
index_of headers.txt >headers.idx
case_of headers

# One line of a megabyte, no line end anywhere.
LC_ALL=C awk 'BEGIN { printf "^9999 Topics\n"; for (i = 0; i < 65536; ++i) printf "0123456789abcdef" }' >longline.txt
printf '9999,0\nend of index\n' >longline.idx
case_of longline
