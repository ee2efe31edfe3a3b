#!/bin/sh
# The whole test suite in the asan preset's build (AddressSanitizer and
# UndefinedBehaviorSanitizer, no recovery). The valgrind tests are left to the
# plain build: valgrind cannot run a sanitized program.
# SANITIZER_BUILD_DIR (default build-asan, the preset's) is the build tree.
set -eu
cd "$(dirname "$0")/.."
build=${SANITIZER_BUILD_DIR:-build-asan}
jobs=$(nproc)
# A sanitizer report fails the program that made it, with its stack.
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cmake --preset asan -B "$build"
cmake --build "$build" -j "$jobs"
# The asan test preset leaves out valgrind and fails on no tests.
ctest --preset asan --test-dir "$build" -j "$jobs"
