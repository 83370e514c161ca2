#!/usr/bin/env python3
"""Doxygen input filter: reads the public headers' own // comments as
documentation, so the headers stay the one statement of the contract.

- The comment at the top of a header documents the file and each class
  of the header that its first sentence names.
- A // comment directly above a declaration or a #define (no blank line
  between; an #if guarding the #define may come between) documents it; a
  comment followed by a blank line, or by another preprocessor line, stays a
  plain comment.
- A section rule (// --- Undo ---) stays plain.
- A trailing // comment after a member or an enumerator documents it, unless
  it is a tool's note (NOLINT).
- Export macros (QEL_..._API) are dropped from declarations, so they parse
  plainly; their definitions stay (the Doxyfile leaves them out).
- Each header and each class it declares at the top level joins the group of
  its folder (GROUPS; the groups are defined in docs/api_groups.dox), so the
  reference lists the classes by role rather than in one alphabet.

Usage (Doxygen's INPUT_FILTER): doxygen_filter.py <header>; writes the
filtered text to standard output. Line numbers are kept, so Doxygen's
messages point at the header's own lines.
"""
import re
import sys

EXPORT_MACRO = re.compile(r"\bQEL_[A-Z0-9_]*_API\b ?")
COMMENT = re.compile(r"^(\s*)//(?!/)(.*)$")
TRAILING = re.compile(r"^(?P<code>[^\"']*?[;,])(?P<gap>\s*)//(?!/)(?P<text>.*)$")
CLASS = re.compile(r"^\s*(?:template\s*<[^>]*>\s*)?(?:class|struct)\s+"
                   r"(?:QEL_[A-Z0-9_]*_API\s+)?(\w+)\b[^;]*$")
NAME = re.compile(r"\bqel_\w+")
DEFINE = re.compile(r"^#\s*define\b")
RULE = re.compile(r"^\s*//\s*-{3}.*-{3}\s*$")
TOP_CLASS = re.compile(r"^(?:template\s*<[^>]*>\s*)?(?:class|struct)\s+"
                       r"(?:QEL_[A-Z0-9_]*_API\s+)?(\w+)\b[^;]*$")
# A header's folder (as installed under include/qelcore) names its group.
GROUPS = [("gui/interf/", "contract"), ("gui/wxtree/", "facade"),
          ("gui/modhost/", "modhost"), ("gui/testing/", "testing"),
          ("sys/", "engine"), ("util/", "engine"), ("comp/", "engine")]


def group_of(path):
    path = path.replace("\\", "/")
    for folder, group in GROUPS:
        if "/" + folder in path or path.startswith(folder):
            return group
    return None


def escape_markup(text):
    # Template arguments in prose (qel_CUtilPtr<T>) are not HTML tags, and an
    # address (&qel_UtilRttiDesc_...) is not an HTML entity.
    text = re.sub(r"<(\w+)>", r"\\<\1\\>", text)
    return re.sub(r"&(?=\w)", r"\\&", text)


def filter_header(lines, group=None):
    out = list(lines)
    n = len(lines)
    declared = [c.group(1) for c in map(CLASS.match, lines) if c]

    # The top comment documents the first class that its first sentence
    # names, or else the file. The file and the other classes named get a copy at the
    # end, so that every line keeps its number.
    top_end = 0
    while top_end < n and COMMENT.match(lines[top_end]):
        top_end += 1
    top = [escape_markup(COMMENT.match(l).group(2)).rstrip()
           for l in lines[:top_end]]
    tail = []
    if top:
        sentence = " ".join(COMMENT.match(l).group(2)
                            for l in lines[:top_end]).split(". ", 1)[0]
        first = re.sub(r"<[^>]*>", "", sentence)
        named = list(dict.fromkeys(m for m in NAME.findall(first)
                                   if m in declared))
        leads = ["\\class " + c for c in named]
        leads = leads[:1] + ["\\file"] + leads[1:] if leads else ["\\file"]
        for i in range(top_end):
            out[i] = "///" + top[i] + "\n"
        out[top_end - 1] = "///" + top[-1] + " " + leads[0] + "\n"
        for lead in leads[1:]:
            # One block each: consecutive /// lines would join into one.
            body = "\n".join(" * " + t.replace("*/", "* /") for t in top)
            tail.append("/**\n" + body + " " + lead + "\n */\n")

    # Comments above declarations, and trailing comments.
    i = top_end
    while i < n:
        if not COMMENT.match(lines[i]):
            t = TRAILING.match(lines[i])
            if t and not t.group("text").lstrip().startswith("NOLINT"):
                out[i] = (t.group("code") + t.group("gap") + "///<" +
                          escape_markup(t.group("text")) + "\n")
            i += 1
            continue
        j = i
        while j < n and COMMENT.match(lines[j]):
            j += 1
        # A section rule (// --- Undo ---) above a comment stays plain.
        while i < j and RULE.match(lines[i]):
            i += 1
        follows = lines[j] if j < n else ""
        code = follows.strip()
        # A #define guarded by #ifndef (a default the build may override)
        # takes the comment above the guard.
        if code.startswith("#if") and j + 1 < n and DEFINE.match(lines[j + 1].strip()):
            code = lines[j + 1].strip()
        if i < j and code and (not code.startswith("#") or DEFINE.match(code)):
            for k in range(i, j):
                c = COMMENT.match(lines[k])
                out[k] = c.group(1) + "///" + escape_markup(c.group(2)) + "\n"
        i = j

    # Group membership, in blocks after the last line.
    if group:
        tail.append("/** \\file\n \\ingroup " + group + "\n */\n")
        for c in dict.fromkeys(m.group(1) for m in map(TOP_CLASS.match, lines) if m):
            tail.append("/** \\class " + c + "\n \\ingroup " + group + "\n */\n")

    return [line if line.lstrip().startswith("#") else
            EXPORT_MACRO.sub("", line) for line in out] + tail


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        lines = f.readlines()
    sys.stdout.write("".join(filter_header(lines, group_of(sys.argv[1]))))


if __name__ == "__main__":
    main()
