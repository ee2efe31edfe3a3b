#!/bin/sh
# check-layers.sh against the build's links with one fault put in: each case
# is a change to layers.txt and a finding the check must then report. Keeps
# the check from passing a tree it no longer reads.
# Usage: test-check-layers.sh SOURCE_DIR LAYERS_FILE
set -eu
source_dir=$1
layers=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# case: name | sed script for layers.txt | text the findings must hold.
# The cases run side by side; each leaves its status and findings in $work.
cases() {
  cat <<'CASES'
a logic layer links one above it|s/^real: *$/real: console/|real links console, which is not a layer below it
a logic layer links a machine|s/^frame: \(.*\)$/frame: \1 platform\/sim/|frame links platform/sim, which is not a layer below it
a machine links a logic layer|s/^platform\/sim: \(.*\)$/platform\/sim: \1 frame/|platform/sim links frame; a machine under platform/ links only platform/ folders
a library links an executable's folder|s/^program: \(.*\)$/program: \1 apps\/real6calc/|program links apps/real6calc, an executable's folder
a folder with no row in the README|$s/$/\nextra: platform/|extra makes a library or an executable and has no row in README.md's layout table
an include from a folder not linked|s/^frame: .*$/frame: platform/|includes "real6.h" from real; frame may include only from: frame platform
CASES
}

n=0
while IFS='|' read -r name edit expected; do
  n=$((n + 1))
  sed "$edit" "$layers" >"$work/layers.$n"
  (
    status=0
    sh "$source_dir/scripts/check-layers.sh" "$source_dir" "$work/layers.$n" >"$work/out.$n" 2>&1 || status=$?
    echo "$status" >"$work/status.$n"
  ) &
done <<EOF_CASES
$(cases)
EOF_CASES
wait

n=0
while IFS='|' read -r name edit expected; do
  n=$((n + 1))
  status=$(cat "$work/status.$n")
  if cmp -s "$layers" "$work/layers.$n"; then
    echo "test-check-layers: $name: the edit changed nothing in $layers"
    failures=$((failures + 1))
  elif [ "$status" -eq 0 ] || ! grep -qF -- "$expected" "$work/out.$n"; then
    echo "test-check-layers: $name: wanted a failure saying \"$expected\", got status $status:"
    cat "$work/out.$n"
    failures=$((failures + 1))
  fi
done <<EOF_CASES
$(cases)
EOF_CASES

[ "$failures" -eq 0 ] || exit 1
echo "test-check-layers: the check reports each fault put into the links"
