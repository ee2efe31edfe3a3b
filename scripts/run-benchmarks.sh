#!/bin/sh
# Runs every benchmark program of a build (default: this tree's build/) and
# prints each figure against its goal. The library's JSON and console output
# stay in <build>/benchmarks/; the table is also kept there as figures.md.
#   sh scripts/run-benchmarks.sh [build-dir]
# NORMALS_BENCH_REPETITIONS (default 10) and NORMALS_BENCH_MIN_TIME (seconds a
# repetition, default 0.2) trade time for a tighter spread; the whole-program
# pair keeps its own 30 repetitions. NORMALS_BENCH_OTHER_PROGRAM names another
# build's normals to time beside this one's (rows program/other and
# terminal_start/other).
set -eu
build=${1:-$(dirname "$0")/../build}
out="$build/benchmarks"
repetitions=${NORMALS_BENCH_REPETITIONS:-10}
min_time=${NORMALS_BENCH_MIN_TIME:-0.2}

if [ ! -x "$build/bench/bench_report" ]; then
  echo "run-benchmarks: $build/bench/bench_report is missing; build first" >&2
  exit 1
fi
mkdir -p "$out"
rm -f "$out"/*.json
# The load says how far to trust a run on a shared machine.
load() { cut -d' ' -f1-3 /proc/loadavg 2>/dev/null || echo unknown; }
load_at_start=$(load)

# One core, when taskset is there and core 1 is ours, so the figures do not
# move between cores.
pin=""
if command -v taskset >/dev/null 2>&1 && taskset -c 1 true 2>/dev/null; then
  pin="taskset -c 1"
fi

for program in bench_real_arith bench_real_text bench_console bench_program; do
  exe="$build/bench/$program"
  if [ ! -x "$exe" ]; then
    echo "run-benchmarks: $exe not built, skipped" >&2
    continue
  fi
  echo "run-benchmarks: $program" >&2
  # shellcheck disable=SC2086
  if ! $pin "$exe" --benchmark_repetitions="$repetitions" \
    --benchmark_min_time="$min_time" \
    --benchmark_enable_random_interleaving=true \
    --benchmark_display_aggregates_only=true \
    --benchmark_out="$out/$program.json" --benchmark_out_format=json \
    >"$out/$program.txt" 2>&1; then
    echo "run-benchmarks: $program failed:" >&2
    cat "$out/$program.txt" >&2
    exit 1
  fi
done

commit=$(git -C "$(dirname "$0")/.." rev-parse --short HEAD 2>/dev/null || echo unknown)
{
  "$build/bench/bench_report" "$out"/*.json
  echo
  echo "Commit $commit; load average (1, 5 and 15 minutes) $load_at_start at the start, $(load) at the end."
} | tee "$out/figures.md"
