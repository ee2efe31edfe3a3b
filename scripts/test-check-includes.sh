#!/bin/sh
# check-includes.sh with one fault put in: each case is a file the build
# compiles, copied with an include changed and put in its place in a copy of
# the build's compile_commands.json, or a small tree of two libraries whose
# headers break the naming; and a finding the check must then report.
# Keeps the check from passing a tree it no longer reads.
# Usage: test-check-includes.sh SOURCE_DIR COMMANDS
set -eu
source_dir=$(cd "$1" && pwd)
commands=$2
build_dir=$(cd "$(dirname "$commands")" && pwd)
# The planted files sit in the build tree, which the check reads as the
# build's own.
work=$(mktemp -d "$build_dir/check-includes.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

# expect NAME EXPECTED SOURCE_DIR COMMANDS: the check fails saying EXPECTED.
expect() {
  status=0
  sh "$source_dir/scripts/check-includes.sh" "$3" "$4" >"$work/out" 2>&1 || status=$?
  if [ "$status" -eq 0 ] || ! grep -qF -- "$2" "$work/out"; then
    echo "test-check-includes: $1: wanted a failure saying \"$2\", got status $status:"
    cat "$work/out"
    failures=$((failures + 1))
  fi
}

# case: name @ compiled file @ sed script for its copy @ text the findings
# must hold.
n=0
while IFS='@' read -r name file edit expected; do
  n=$((n + 1))
  copy=$work/$n/${file##*/}
  mkdir -p "$work/$n"
  sed "$edit" "$source_dir/$file" >"$copy"
  if cmp -s "$source_dir/$file" "$copy"; then
    echo "test-check-includes: $name: the edit changed nothing in $file"
    failures=$((failures + 1))
    continue
  fi
  sed "s|\"file\": \"$source_dir/$file\"|\"file\": \"$copy\"|" "$commands" >"$work/commands.$n"
  expect "$name" "$expected" "$source_dir" "$work/commands.$n"
done <<'CASES'
an include by a bare name@frame/run_error.cpp@s|#include "frame/frame.h"|#include "frame.h"|@includes "frame.h" by a bare name
an include by a path from the file@real/real_to_text.cpp@s|#include "real/core/fixed_text.h"|#include "../internal/real/core/fixed_text.h"|@includes "../internal/real/core/fixed_text.h", which names no header of a library
a header of a library the target does not link@real/real_to_text.cpp@1i #include "console/console.h"@includes "console/console.h", but its target links no library that shows it: link normals::console
CASES

# A tree of its own, outside any checkout: two libraries, one header each
# where it belongs, and the fault.
tree() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree/cmake" "$work/tree/a/include/a" "$work/tree/b/internal/b"
  echo '#pragma once' >"$work/tree/a/include/a/x.h"
  echo '#pragma once' >"$work/tree/b/internal/b/y.h"
  echo '[]' >"$work/tree/commands.json"
}
tree
if ! sh "$source_dir/scripts/check-includes.sh" "$work/tree" "$work/tree/commands.json" >"$work/out" 2>&1; then
  echo "test-check-includes: the two-library tree fails the check with no fault in it:"
  cat "$work/out"
  failures=$((failures + 1))
fi
tree
mkdir -p "$work/tree/b/internal/a"
cp "$work/tree/a/include/a/x.h" "$work/tree/b/internal/a/x.h"
expect "two headers of one name" 'two headers are named "a/x.h"' "$work/tree" "$work/tree/commands.json"
tree
echo '#pragma once' >"$work/tree/b/z.h"
expect "a header beside the sources" "b/z.h is in no library's include/LIB/ or internal/LIB/" \
  "$work/tree" "$work/tree/commands.json"

[ "$failures" -eq 0 ] || exit 1
echo "test-check-includes: the check reports each fault put into the includes and the headers"
