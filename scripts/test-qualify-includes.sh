#!/bin/sh
# qualify-includes.py on a small tree of its own: includes in the older
# spellings become the qualified names, the header of one file name nearest
# the including file wins, and a second run changes nothing.
# Usage: test-qualify-includes.sh SOURCE_DIR
set -eu
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree=$work/tree
python=${PYTHON:-python3}
failures=0

mkdir -p "$tree/scripts" "$tree/cmake" "$tree/a/include/a" "$tree/a/internal/a/core" \
  "$tree/b/include/b" "$tree/b/tests/include/b_tests" "$tree/a/tests"
cp "$source_dir/scripts/qualify-includes.py" "$tree/scripts/"
printf 'configure_file(${CMAKE_CURRENT_LIST_DIR}/made.h.in ${dir}/include/made/made.h @ONLY)\n' \
  >"$tree/cmake/made.cmake"
for header in a/include/a/x.h a/internal/a/core/step.h a/internal/a/same.h b/include/b/same.h \
    b/include/b/cached_thread_stack.h b/tests/include/b_tests/fixture.h; do
  echo '#pragma once' >"$tree/$header"
done

# file # what it holds # what it must hold after
cat >"$work/cases" <<'CASES'
a/x.cpp#"x.h"#"a/x.h"
a/include/a/x.h#"../internal/a/core/step.h"#"a/core/step.h"
a/y.cpp#"core/step.h"#"a/core/step.h"
a/z.cpp#"same.h"#"a/same.h"
b/z.cpp#"same.h"#"b/same.h"
b/tests/t.cpp#"fixture.h"#"b_tests/fixture.h"
b/s.cpp#"thread_stack.h"#"b/cached_thread_stack.h"
b/m.c#"made.h"#"made/made.h"
a/q.cpp#"a/x.h"#"a/x.h"
CASES
while IFS='#' read -r file before after; do
  printf '#include %s\n' "$before" >>"$tree/$file"
done <"$work/cases"
# A run of includes comes out in the order of their names.
printf '#include "x.h"\n#include "same.h"\n\nint f();\n' >"$tree/a/run.cpp"

"$python" "$tree/scripts/qualify-includes.py" >/dev/null
while IFS='#' read -r file before after; do
  if ! grep -qxF "#include $after" "$tree/$file"; then
    echo "test-qualify-includes: $file: wanted #include $after for $before, got:"
    cat "$tree/$file"
    failures=$((failures + 1))
  fi
done <"$work/cases"
if [ "$(cat "$tree/a/run.cpp")" != "$(printf '#include "a/same.h"\n#include "a/x.h"\n\nint f();')" ]; then
  echo "test-qualify-includes: a/run.cpp: wanted its two includes qualified and in order, got:"
  cat "$tree/a/run.cpp"
  failures=$((failures + 1))
fi
if ! "$python" "$tree/scripts/qualify-includes.py" --check >"$work/again" 2>&1; then
  echo "test-qualify-includes: a second run would change the tree:"
  cat "$work/again"
  failures=$((failures + 1))
fi
# An include it cannot place is named, and the run fails.
echo '#include "nowhere.h"' >"$tree/a/lost.cpp"
if "$python" "$tree/scripts/qualify-includes.py" a/lost.cpp >"$work/lost" 2>&1 ||
    ! grep -qF 'a/lost.cpp:1: no project header for "nowhere.h"' "$work/lost"; then
  echo "test-qualify-includes: an include of no header was not reported:"
  cat "$work/lost"
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] || exit 1
echo "test-qualify-includes: every older spelling becomes its qualified name, and once is enough"
