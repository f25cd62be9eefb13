#!/usr/bin/env python3
"""Fails when a class whose init() must run can be made without rt::make.

rt::make runs an object's init() after constructing it; std::make_shared, new or a stack object
skip it. A class that declares init() (beyond PxBasic's empty hook) therefore takes an
rt::MakeToken as the first parameter of every constructor it declares (docs/CONVENTIONS.md, "How
engine objects are made"), so only rt::make can build it. A subclass of such a class cannot be
built without a token either (it must pass one to its base), so the classes that declare init()
themselves are the ones to check. Private constructors (a factory of the class's own) pass.

Usage: scripts/check-make-token.py
"""
import os
import re
import subprocess
import sys

LAYERS = ("runtime", "hostkit", "displaykit", "pxl", "quorlib", "source")
# Classes whose init() is a hook that does nothing of its own.
EMPTY_HOOKS = {"PxBasic"}

CLASS_HEAD = re.compile(r"\b(class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)\s*(?:final\s*)?(?::[^;{]*)?\{")
# An instance init() without parameters (the one rt::make calls), not a static one.
INIT = re.compile(r"^(?![^\n]*\bstatic\b)[^\n]*\bvoid\s+init\s*\(\s*\)", re.M)
ACCESS = re.compile(r"\b(public|protected|private)\s*:")


def strip(text):
    """The text without comments, string and character literals (same length, lines kept)."""
    def blank(m):
        return re.sub(r"[^\n]", " ", m.group(0))
    return re.sub(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', blank, text, flags=re.S)


def body_end(text, start):
    """Index of the brace closing the one at start."""
    depth = 0
    for i in range(start, len(text)):
        if text[i] == "{":
            depth += 1
        elif text[i] == "}":
            depth -= 1
            if depth == 0:
                return i
    return len(text)


def top_level(body):
    """The body with nested braces' contents blanked, so only the class's own members remain."""
    out = []
    depth = 0
    for c in body:
        if c == "}":
            depth -= 1
        out.append(c if depth == 0 or c == "\n" else " ")
        if c == "{":
            depth += 1
    return "".join(out)


def constructors(name, members, default_access):
    """(access, parameter text, deleted, line offset) for each constructor declared."""
    found = []
    for m in re.finditer(r"(?<![~\w:.])" + re.escape(name) + r"\s*\(", members):
        before = members[:m.start()].rstrip()
        # A call or a return type (such as "Name(" after "return" or "=") is no declaration.
        if before and before[-1] not in ";{}:\n" and not before.endswith(("explicit", "constexpr", "inline")):
            if not re.search(r"(public|protected|private)\s*:\s*$", before):
                continue
        depth, i = 1, m.end()
        while i < len(members) and depth:
            depth += {"(": 1, ")": -1}.get(members[i], 0)
            i += 1
        params = " ".join(members[m.end():i - 1].split())
        rest = members[i:i + 40]
        access = default_access
        for a in ACCESS.finditer(members[:m.start()]):
            access = a.group(1)
        found.append((access, params, bool(re.match(r"\s*=\s*delete", rest)), m.start()))
    return found


def check(path, problems, checked):
    text = strip(open(path, encoding="utf-8").read())
    for m in CLASS_HEAD.finditer(text):
        kind, name = m.group(1), m.group(2)
        open_brace = m.end() - 1
        end = body_end(text, open_brace)
        members = top_level(text[open_brace + 1:end])
        if name in EMPTY_HOOKS or not INIT.search(members):
            continue
        line = text.count("\n", 0, m.start()) + 1
        checked.append(name)
        ctors = constructors(name, members, "public" if kind == "struct" else "private")
        copy = re.compile(r"^(const\s+)?" + re.escape(name) + r"\s*&{1,2}\s*\w*$")
        ctors = [c for c in ctors if not c[2] and not copy.match(c[1])]
        if not ctors and not re.search(r"\busing\s+\w+(::\w+)*::\w+\s*;", members):
            problems.append(f"{path}:{line}: {name} declares init() but no constructor taking rt::MakeToken")
        for access, params, _, _ in ctors:
            if access == "private":
                continue
            if not re.match(r"(rt::)?MakeToken\b", params):
                problems.append(f"{path}:{line}: {name}({params}) can be made without rt::make, "
                                "which skips its init(): take an rt::MakeToken first")


def main():
    os.chdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    files = subprocess.run(["git", "ls-files", "--"] + [f"{layer}/*.h" for layer in LAYERS],
                           capture_output=True, text=True, check=True).stdout.split()
    problems = []
    checked = []
    for path in files:
        check(path, problems, checked)
    if problems:
        print("check-make-token: these classes' init() can be skipped (docs/CONVENTIONS.md):", file=sys.stderr)
        for p in problems:
            print("  " + p, file=sys.stderr)
        return 1
    print(f"check-make-token: the {len(checked)} classes with an init() of their own take the token")
    return 0


if __name__ == "__main__":
    sys.exit(main())
