#!/bin/sh
# lintian at its strictest (every tag down to the experimental and pedantic
# ones) on each file named (.changes, .dsc or .deb): fails on any tag that
# is not overridden, but for initial-upload-closes-no-bugs, which the first
# upload of a package not asked for in a bug always has. The overrides show,
# each with its reason.
set -eu
[ $# -gt 0 ] || { echo "usage: lintian-clean.sh FILE..." >&2; exit 2; }
out=$(mktemp)
trap 'rm -f "$out"' EXIT
# The tags are judged below; lintian's status then says only whether it ran.
status=0
lintian -EvI --pedantic --show-overrides --fail-on none "$@" >"$out" 2>&1 || status=$?
grep -v '^running with root privileges' "$out" || true
[ "$status" -eq 0 ] || { echo "lintian-clean: lintian failed on $*" >&2; exit 1; }
if grep -E '^[EWIPX]: ' "$out" | grep -v ': initial-upload-closes-no-bugs' >/dev/null; then
  echo "lintian-clean: tags above in $*" >&2
  exit 1
fi
echo "lintian-clean: no tags in $*"
