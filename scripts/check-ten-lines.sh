#!/bin/sh
# The man page shows the ten lines every run prints; tests/support/ten_lines.txt
# is their one source. Fails when the page's copy (the no-fill block after
# "prints the same ten lines") differs from it.
# Usage: check-ten-lines.sh [SOURCE_DIR]
set -eu
cd "${1:-$(dirname "$0")/..}"
page=docs/normals.1.in
copy=$(sed -n '/prints the same ten lines/,/^\.fi$/p' "$page" |
  sed -n '/^\.nf$/,/^\.fi$/p' | sed '1d;$d')
if [ "$copy" != "$(cat tests/support/ten_lines.txt)" ]; then
  echo "check-ten-lines: the ten lines in $page differ from tests/support/ten_lines.txt:"
  printf '%s\n' "$copy" | diff tests/support/ten_lines.txt - || true
  exit 1
fi
echo "check-ten-lines: $page shows the ten lines of tests/support/ten_lines.txt"
