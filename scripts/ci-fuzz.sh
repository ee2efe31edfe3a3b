#!/bin/sh
# Builds the libFuzzer targets (fuzz preset, clang) and runs each for a bounded
# time from its committed seed corpus. New inputs go to a scratch corpus in the
# build tree; an input that fails is kept in fuzz/<target>/crashes/.
# FUZZ_SECONDS (default 60) is the time given to each target, FUZZ_BUILD_DIR
# (default build-fuzz, the preset's) the build tree.
set -eu
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
build=${FUZZ_BUILD_DIR:-build-fuzz}
cmake --preset fuzz -B "$build"
cmake --build "$build" -j "$(nproc)" --target fuzzers

status=0
summary=""
passed=0
failed=0
# target and the longest input it reads
for entry in real_arith:12 real_text:10 calc_request:300 keyboard:4096; do
  name=${entry%%:*}
  max_len=${entry#*:}
  bin=$build/fuzz/fuzz_$name
  if [ ! -x "$bin" ]; then
    # A target CI expects and the build lost is a failure, not a skip.
    echo "ci-fuzz: $name was not built"
    exit 1
  fi
  work=$build/fuzz/corpus-$name
  crashes=fuzz/$name/crashes
  mkdir -p "$work" "$crashes"
  log=$build/fuzz/$name.log
  echo "ci-fuzz: $name for ${seconds}s"
  if "$bin" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=4096 \
      -print_final_stats=1 -artifact_prefix="$crashes/" "$work" "fuzz/$name/corpus" >"$log" 2>&1; then
    result=ok
    passed=$((passed + 1))
  else
    result=FAILED
    failed=$((failed + 1))
    status=1
    tail -n 40 "$log"
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  summary="$summary
fuzz $name: ${runs:-?} executions in ${seconds}s, $result"
done
echo "$summary"
echo "fuzz: $passed passed, $failed failed"
exit $status
