#!/bin/sh
# Builds the libFuzzer targets (fuzz preset, clang) and runs each one the build
# lists in fuzz/targets.txt for a bounded time from its committed seed corpus. New inputs go to a scratch corpus in the
# build tree; an input that fails is kept in fuzz/<target>/crashes/.
# FUZZ_SECONDS (default 60) is the time given to each target, FUZZ_BUILD_DIR
# (default build-fuzz, the preset's) the build tree.
set -eu
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
build=${FUZZ_BUILD_DIR:-build-fuzz}
cmake --preset fuzz -B "$build"
cmake --build "$build" -j "$(nproc)" --target fuzzers

list=$build/fuzz/targets.txt
if [ ! -s "$list" ]; then
  echo "ci-fuzz: the build lists no fuzz targets ($list)"
  exit 1
fi

status=0
summary=""
passed=0
failed=0
# Each line: a target and the longest input it reads.
while read -r name max_len; do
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
      -print_final_stats=1 -artifact_prefix="$crashes/" "$work" "fuzz/$name/corpus" </dev/null >"$log" 2>&1; then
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
done <"$list"
echo "$summary"
echo "fuzz: $passed passed, $failed failed"
exit $status
