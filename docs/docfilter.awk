# Reads a header's // comments as Doxygen does /// ones, so that the comments the headers
# already carry are the reference: the first block of a file documents the file, a block
# of // lines directly above a declaration documents it, a // comment after a member (and
# its continuation lines below, at the same column) documents that member. Any other
# comment, a section rule or one parted from the code by a blank line, stays a comment.
# Usage (Doxygen's FILTER_PATTERNS): awk -f docfilter.awk HEADER
function flush(as_doc, i, line) {
    for (i = 1; i <= n; i++) {
        line = block[i]
        if (as_doc) {
            line = doc(line, "///")
        }
        print line
    }
    n = 0
}
# The comment of a line as Doxygen text: a backslash is shown as itself, never a command.
function doc(line, mark, at) {
    at = index(line, "//")
    rest = substr(line, at + 2)
    gsub(/\\/, "\\\\\\\\", rest)
    return substr(line, 1, at - 1) mark rest
}
function is_rule(line) {
    return line ~ /^[ \t]*\/\/ *(====|----|clang-format)/ || line ~ /^[ \t]*\/\/[ \t]*$/ && n == 0
}
BEGIN { n = 0; file_documented = 0; trailing_column = 0 }
# A comment line alone.
/^[ \t]*\/\// {
    column = index($0, "//")
    if (trailing_column > 0 && column == trailing_column) {
        print doc($0, "///<")
        next
    }
    trailing_column = 0
    if (is_rule($0)) {
        flush(0)
        print
        next
    }
    block[++n] = $0
    next
}
{
    trailing_column = 0
    if (n > 0) {
        if (!file_documented) {
            print "/// @file"
            flush(1)
            file_documented = 1
        } else {
            # Documentation only when the declaration follows at once.
            flush($0 !~ /^[ \t]*$/ && $0 !~ /^[ \t]*#/ && $0 !~ /^[ \t]*}/)
        }
    }
    line = $0
    # A comment after code: the member's own (no quote before it, so no string holds it).
    at = index(line, "//")
    if (at > 1 && substr(line, 1, at - 1) ~ /[^ \t]/ && substr(line, 1, at - 1) !~ /"/ &&
        substr(line, at, 3) != "///") {
        line = doc(line, "///<")
        trailing_column = at
    }
    print line
}
END { flush(0) }
