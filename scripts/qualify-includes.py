#!/usr/bin/env python3
"""Rewrites the project includes of the files named to their qualified form.

A header is named by the library that holds it: FOLDER/include/LIB/x.h and
FOLDER/internal/LIB/x.h are "LIB/x.h", as are the headers the build makes
from cmake/x.h.in. An include in an older spelling (a bare "x.h", or a
path such as "../core/x.h") becomes the qualified name of the header of
that file name in the tree on disk; where two libraries hold one file
name, the one nearest the including file. Each run of adjacent project
includes is kept in the order of their names. Running it again changes
nothing.

Usage: qualify-includes.py [--check] [FILE...]   (default: every tracked
C, C++ and header file). --check changes nothing and fails if a file would
change. Names an include it cannot place on standard error.
"""
import os
import re
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
INCLUDE = re.compile(r'^(\s*#\s*include\s*")([^"]+)(".*)$')
SOURCE_SUFFIXES = (".h", ".cpp", ".c", ".h.in", ".cpp.in")
# Header directories the build puts on the include path.
HEADER_DIRS = ("include", "internal")
# File names a header had before it was renamed, and its name now.
RENAMED = {"thread_stack.h": "cached_thread_stack.h"}


def skipped(parts):
    """Build trees, hidden folders and Node's packages hold no project file."""
    return bool(parts) and (parts[0].startswith(("build", "obj-", ".")) or "node_modules" in parts)


def tracked_files():
    """A checkout's tracked files, else (an unpacked tree) every file."""
    git = subprocess.run(["git", "-C", ROOT, "rev-parse", "--show-toplevel"],
                         capture_output=True, text=True)
    if git.returncode == 0 and os.path.samefile(git.stdout.strip(), ROOT):
        out = subprocess.run(["git", "-C", ROOT, "ls-files", "-z"], check=True,
                             capture_output=True, text=True).stdout
        files = out.split("\0")
    else:
        files = []
        for top, dirs, names in os.walk(ROOT):
            rel_top = os.path.relpath(top, ROOT)
            if skipped([] if rel_top == "." else rel_top.split(os.sep)):
                dirs[:] = []
                continue
            files += [os.path.normpath(os.path.join(rel_top, n)) for n in names]
    return sorted(f for f in files if f.endswith(SOURCE_SUFFIXES))


def generated_headers():
    """Qualified names of the headers cmake/*.cmake makes from cmake/x.h.in."""
    made = re.compile(r'configure_file\(\$\{CMAKE_CURRENT_LIST_DIR\}/([\w.]+\.h)\.in\s+'
                      r'\$\{dir\}/include/(\w+)/\1\b')
    names = []
    cmake_dir = os.path.join(ROOT, "cmake")
    for entry in sorted(os.listdir(cmake_dir)):
        if entry.endswith(".cmake"):
            with open(os.path.join(cmake_dir, entry), encoding="utf-8") as f:
                for header, lib in made.findall(f.read()):
                    names.append((f"{lib}/{header}", f"cmake/{header}.in"))
    return names


def headers_on_disk():
    """(qualified name, path from the top) of every project header."""
    found = []
    for top, dirs, files in os.walk(ROOT):
        rel_top = os.path.relpath(top, ROOT)
        parts = [] if rel_top == "." else rel_top.split(os.sep)
        if skipped(parts):
            dirs[:] = []
            continue
        for i, part in enumerate(parts):
            if part in HEADER_DIRS and i + 1 < len(parts):
                for name in files:
                    if name.endswith(".h"):
                        qualified = "/".join(parts[i + 1:] + [name])
                        found.append((qualified, "/".join(parts + [name])))
                break
    return found + generated_headers()


def nearness(a, b):
    """Leading path components folders a and b share."""
    n = 0
    for x, y in zip(a.split("/"), b.split("/")):
        if x != y:
            break
        n += 1
    return n


def place(spelling, including, by_name, qualified):
    """The qualified name for `spelling` in file `including`, or None."""
    if spelling in qualified:
        return spelling
    file_name = spelling.rsplit("/", 1)[-1]
    candidates = by_name.get(file_name, []) or by_name.get(RENAMED.get(file_name, ""), [])
    if not candidates:
        return None
    here = os.path.dirname(including)
    best = max(nearness(here, path) for _, path in candidates)
    nearest = [name for name, path in candidates if nearness(here, path) == best]
    return nearest[0] if len(nearest) == 1 else None


def sorted_runs(lines):
    """Each run of adjacent project includes in the order of their names, as
    the tree keeps them; a run with a comment on a line keeps its order."""
    plain = re.compile(r'^\s*#\s*include\s*"([^"]+)"\s*$')
    out, run = [], []
    for line in lines + [None]:
        if line is not None and plain.match(line):
            run.append(line)
            continue
        out.extend(sorted(run, key=lambda l: plain.match(l).group(1)))
        run = []
        if line is not None:
            out.append(line)
    return out


def main(argv):
    check = "--check" in argv
    files = [a for a in argv if a != "--check"] or tracked_files()
    headers = headers_on_disk()
    qualified = {name for name, _ in headers}
    by_name = {}
    for name, path in headers:
        by_name.setdefault(name.rsplit("/", 1)[-1], []).append((name, path))
    changed = []
    unplaced = 0
    for file in files:
        path = file if os.path.isabs(file) else os.path.join(ROOT, file)
        rel = os.path.relpath(path, ROOT).replace(os.sep, "/")
        with open(path, encoding="utf-8") as f:
            lines = f.read().split("\n")
        out = []
        for number, line in enumerate(lines, 1):
            m = INCLUDE.match(line)
            if m:
                name = place(m.group(2), rel, by_name, qualified)
                if name is None:
                    print(f"{rel}:{number}: no project header for \"{m.group(2)}\"", file=sys.stderr)
                    unplaced += 1
                else:
                    line = m.group(1) + name + m.group(3)
            out.append(line)
        out = sorted_runs(out)
        if out != lines:
            changed.append(rel)
            if not check:
                with open(path, "w", encoding="utf-8") as f:
                    f.write("\n".join(out))
    for rel in changed:
        print(("would rewrite " if check else "rewrote ") + rel)
    return 1 if unplaced or (check and changed) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
