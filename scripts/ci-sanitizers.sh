#!/bin/sh
# The whole test suite in the asan preset's build (AddressSanitizer and
# UndefinedBehaviorSanitizer, no recovery). The valgrind tests are left to the
# plain build: valgrind cannot run a sanitized program.
set -eu
cd "$(dirname "$0")/.."
jobs=$(nproc)
# A sanitizer report fails the program that made it, with its stack.
export ASAN_OPTIONS="abort_on_error=0:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cmake --preset asan
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs" -LE valgrind
