#!/usr/bin/env python3
"""Fails when a file under game/ passes 600 lines or a function in it passes 120.

    python3 check_sizes.py <source root> [--max-file N] [--max-function N]

How it counts:
- A file's size is its number of lines, as `wc -l` counts them (every .h and .cpp under game/).
- A function's size is the lines from the one holding its opening brace to the one holding its
  closing brace, both included (the signature above the brace is not counted). Lambdas and
  local blocks inside a function count toward it.
- The scanner follows brace depth, skipping comments, string and character literals (raw ones
  too). A brace opens a function body when every brace around it is a namespace, class, struct,
  union or enum, and the text before it (since the last `;`, `{` or `}`) holds a `)` and does
  not end in `=` (so a table `= {...}` is data, not code). It is not a C++ parser: a macro that
  hides braces would fool it, and game/ has none.

A short list below lets through the files and functions another change is still shrinking; each
entry says which. Once one is within the limits the run says so, and the entry can go.
"""
import os
import re
import sys

MAX_FILE = 600
MAX_FUNCTION = 120

# Still being shrunk by other work in flight; empty this as each lands.
ALLOWED_FILES: set = set()
ALLOWED_FUNCTIONS: set = set()

SCOPE_RE = re.compile(r"\b(namespace|class|struct|union|enum)\b")
NAME_RE = re.compile(r"(~?[A-Za-z_][\w:~<>,\s]*?)\s*\(")


def strip_code(text):
    """The text with comments and literals blanked out (newlines kept, so lines still count)."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", i, j))
            i = j
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            open_paren = text.find("(", i + 2)
            delim = text[i + 2:open_paren]
            end = text.find(")" + delim + '"', open_paren)
            end = n if end < 0 else end + len(delim) + 2
            out.append('""' + "\n" * text.count("\n", i, end))
            i = end
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def function_name(head):
    head = head.strip()
    m = NAME_RE.search(head.split("(", 1)[0] + "(")
    if not m:
        return "?"
    words = m.group(1).split()
    return words[-1] if words else "?"


def functions(code):
    """(name, first line, size in lines) of every function body in stripped code."""
    stack = []  # "scope", "function" or "block", with the line a function opened on
    head = []
    line = 1
    found = []
    for c in code:
        if c == "\n":
            line += 1
            head.append(" ")
        elif c == "{":
            text = "".join(head)
            head = []
            if SCOPE_RE.search(text) and all(kind == "scope" for kind, *_ in stack):
                stack.append(("scope",))
            elif all(kind == "scope" for kind, *_ in stack) and ")" in text and not text.rstrip().endswith("="):
                stack.append(("function", line, function_name(text)))
            else:
                stack.append(("block",))
        elif c == "}":
            head = []
            if stack:
                entry = stack.pop()
                if entry[0] == "function":
                    found.append((entry[2], entry[1], line - entry[1] + 1))
        elif c == ";":
            head = []
        else:
            head.append(c)
    return found


def main():
    args = sys.argv[1:]
    if not args:
        print(__doc__)
        return 2
    root = args[0]
    max_file, max_function = MAX_FILE, MAX_FUNCTION
    if "--max-file" in args:
        max_file = int(args[args.index("--max-file") + 1])
    if "--max-function" in args:
        max_function = int(args[args.index("--max-function") + 1])
    bad, stale = [], []
    allowed_seen = set()
    count = 0
    for folder, _, names in os.walk(os.path.join(root, "game")):
        for name in sorted(names):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            count += 1
            lines = text.count("\n") + (0 if text.endswith("\n") or not text else 1)
            if lines > max_file:
                if rel in ALLOWED_FILES:
                    allowed_seen.add(rel)
                else:
                    bad.append(f"{rel}: {lines} lines (at most {max_file})")
            for fn, first, size in functions(strip_code(text)):
                if size <= max_function:
                    continue
                key = f"{rel}:{fn}"
                if key in ALLOWED_FUNCTIONS:
                    allowed_seen.add(key)
                else:
                    bad.append(f"{rel}:{first}: {fn} is {size} lines (at most {max_function})")
    for entry in sorted((ALLOWED_FILES | ALLOWED_FUNCTIONS) - allowed_seen):
        stale.append(entry)
    for entry in stale:
        print(f"note: {entry} is within the limits (or gone): its allow-list entry can go")
    if bad:
        print("Too long for game/:\n  " + "\n  ".join(bad))
        return 1
    print(f"{count} files under game/: none over {max_file} lines, no function over {max_function}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
