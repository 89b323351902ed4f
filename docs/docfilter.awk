# Reads a header's // comments as Doxygen does /// ones, so that the comments the headers
# already carry are the reference: the first block of a file documents the file, a block
# of // lines directly above a declaration documents it, a // comment after a member (and
# its continuation lines below, at the same column) documents that member. A block above a
# group of declarations documents each of them, up to a blank line, a comment or a
# declaration with a comment of its own (the others get the block again, in front of them
# on their line, so that line numbers stay those of the header): one comment may stand for
# several calls or members. Any other comment, a section rule or one parted from the code
# by a blank line, stays a comment.
# Usage (Doxygen's FILTER_PATTERNS): awk -f docfilter.awk HEADER
function flush(as_doc, i, line, text) {
    if (as_doc) {
        group_text = ""
    }
    for (i = 1; i <= n; i++) {
        line = block[i]
        if (as_doc) {
            line = doc(line, "///")
            text = substr(line, index(line, "///") + 3)
            gsub(/\*\//, "* /", text)
            group_text = group_text " " text
        }
        print line
    }
    if (as_doc) {
        # A one-line block is a brief description, as Doxygen takes a single /// line.
        if (n == 1) {
            group_text = " @brief" group_text
        }
        in_group = 1
    }
    n = 0
}
# The code of a line without its trailing comment or string literals.
function code_of(line, at) {
    gsub(/"([^"\\]|\\.)*"/, "\"\"", line)
    gsub(/'([^'\\]|\\.)*'/, "''", line)
    at = index(line, "//")
    if (at > 0) {
        line = substr(line, 1, at - 1)
    }
    sub(/[ \t]+$/, "", line)
    return line
}
# Follows a group past a line of code: it ends where a line opens or closes a brace.
function follow_group(line, code, opened, closed) {
    code = code_of(line)
    opened = gsub(/[{]/, "{", code)
    closed = gsub(/[}]/, "}", code)
    if (opened != closed) {
        in_group = 0
    }
    decl_done = code ~ /[;}]$/
}
# Where a comment after code starts, 0 when there is none: the member's own comment (no
# quote before it, so no string holds it).
function trailing_at(line, at) {
    at = index(line, "//")
    if (at > 1 && substr(line, 1, at - 1) ~ /[^ \t]/ && substr(line, 1, at - 1) !~ /"/ &&
        substr(line, at, 3) != "///") {
        return at
    }
    return 0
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
BEGIN { n = 0; file_documented = 0; trailing_column = 0; in_group = 0; group_text = ""; decl_done = 0 }
# A comment line alone.
/^[ \t]*\/\// {
    column = index($0, "//")
    if (trailing_column > 0 && column == trailing_column) {
        print doc($0, "///<")
        next
    }
    trailing_column = 0
    in_group = 0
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
        in_group = 0
        if (!file_documented) {
            # @file at the end of the block, so that every line stays where it was.
            block[n] = block[n] " @file"
            flush(1)
            in_group = 0
            file_documented = 1
        } else {
            # Documentation only when the declaration follows at once.
            flush($0 !~ /^[ \t]*$/ && $0 !~ /^[ \t]*#/ && $0 !~ /^[ \t]*}/)
            decl_done = 0
        }
    }
    again = 0
    if (in_group) {
        if ($0 ~ /^[ \t]*$/ || $0 ~ /^[ \t]*#/ || $0 ~ /^[ \t]*}/) {
            in_group = 0
        } else if (decl_done && trailing_at($0) > 0) {
            # A declaration with a comment of its own ends the group.
            in_group = 0
        } else {
            # The next declaration of the group: the block again.
            again = decl_done
            follow_group($0)
        }
    }
    line = $0
    at = trailing_at(line)
    if (at > 0) {
        line = doc(line, "///<")
        trailing_column = at
    }
    if (again) {
        line = "/**" group_text " */ " line
    }
    print line
}
END { flush(0) }
