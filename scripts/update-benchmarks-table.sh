#!/bin/sh
# Puts the table of the last run (<build>/benchmarks/figures.md, which
# run-benchmarks.sh writes) into BENCHMARKS.md, in place of the one between
# its "figures" marks; the rest of the file stays as it is.
#   sh scripts/run-benchmarks.sh && sh scripts/update-benchmarks-table.sh [build-dir]
set -eu
cd "$(dirname "$0")/.."
figures=${1:-build}/benchmarks/figures.md
begin='<!-- figures: begin -->'
end='<!-- figures: end -->'
if [ ! -f "$figures" ]; then
  echo "update-benchmarks-table: $figures is missing; run scripts/run-benchmarks.sh first" >&2
  exit 1
fi
if ! grep -qx "$begin" BENCHMARKS.md || ! grep -qx "$end" BENCHMARKS.md; then
  echo "update-benchmarks-table: BENCHMARKS.md lacks the lines $begin and $end" >&2
  exit 1
fi
awk -v begin="$begin" -v end="$end" -v figures="$figures" '
  $0 == begin { print; while ((getline line < figures) > 0) print line; skip = 1; next }
  $0 == end { skip = 0 }
  !skip { print }
' BENCHMARKS.md >BENCHMARKS.md.new
mv BENCHMARKS.md.new BENCHMARKS.md
echo "update-benchmarks-table: BENCHMARKS.md has the figures of $figures"
