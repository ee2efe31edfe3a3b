#!/bin/sh
# check-layers.sh against the build's layers and links, and the README, with
# one fault put in: each case is a change to layers.txt (what the
# CMakeLists declare and link) or to a copy of README.md, and a finding the
# check must then report. Keeps the check from passing a tree it no longer
# reads.
# Usage: test-check-layers.sh SOURCE_DIR LAYERS_FILE
set -eu
source_dir=$1
layers=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# case: name # the file changed (layers or readme) # sed script for it #
# text the findings must hold.
# The cases run side by side; each leaves its status and findings in $work.
cases() {
  cat <<'CASES'
a logic layer links one above it#layers#s/^real: *$/real: console/#real links console, which is not a layer below it
a logic layer links a machine#layers#s/^frame: \(.*\)$/frame: \1 platform\/sim/#frame links platform/sim, a machine; a logic layer links only logic layers and platform/
a machine links a logic layer#layers#s/^platform\/sim: \(.*\)$/platform\/sim: \1 frame/#platform/sim links frame; a machine under platform/ links only platform/ folders
a library links an executable's folder#layers#s/^program: \(.*\)$/program: \1 apps\/real6calc/#program links apps/real6calc, an executable's folder
a folder with no row in the README#layers#$s/$/\nextra: platform/#extra makes a library or an executable and has no row in README.md's layout table
an include from a folder not linked#layers#s/^frame: .*$/frame: platform/#includes "real/real6.h" from real; frame may include only from: frame platform
a declared layer no longer above what it links#layers#s/^console layer: .*$/console layer: 1/#console links frame, which is not a layer below it (console: 1, frame: 1)
a library that declares no layer#layers#s/^frame layer: .*$/frame layer: ?/#frame makes a library that declares no layer
one folder's libraries in two layers#layers#s/^program layer: .*$/program layer: 3 1/#program declares more than one layer (3 1)
a README row that disagrees with the declaration#readme#s/^| `frame\/` | 1 |/| `frame\/` | 2 |/#README.md's row for frame/ gives layer "2"; frame declares layer 1
CASES
}

n=0
while IFS='#' read -r name file edit expected; do
  n=$((n + 1))
  cp "$layers" "$work/layers.$n"
  cp "$source_dir/README.md" "$work/readme.$n"
  case "$file" in
    layers) sed "$edit" "$layers" >"$work/layers.$n" ;;
    readme) sed "$edit" "$source_dir/README.md" >"$work/readme.$n" ;;
  esac
  (
    status=0
    sh "$source_dir/scripts/check-layers.sh" "$source_dir" "$work/layers.$n" "$work/readme.$n" \
      >"$work/out.$n" 2>&1 || status=$?
    echo "$status" >"$work/status.$n"
  ) &
done <<EOF_CASES
$(cases)
EOF_CASES
wait

n=0
while IFS='#' read -r name file edit expected; do
  n=$((n + 1))
  status=$(cat "$work/status.$n")
  if cmp -s "$layers" "$work/layers.$n" && cmp -s "$source_dir/README.md" "$work/readme.$n"; then
    echo "test-check-layers: $name: the edit changed nothing in the $file"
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
echo "test-check-layers: the check reports each fault put into the layers, the links and the README"
