#!/bin/sh
# CI for the Windows programs: the windows preset built with mingw-w64 and
# its tests run under wine (the logic suites, the console host's own tests,
# normals.exe end to end in a tmux pane and between pipes, real6calc.exe's
# line protocol); then real6calc.exe against the Linux build on a million
# mixed requests, byte for byte on both outputs; then the release zip,
# built as the Linux release is, and its real6calc.exe held to the same.
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh run windows
# One wineserver for the whole run, kept until the end: a test whose wine
# starts while the last test's server is going away can die before it runs
# anything (a test then fails in no time with no output). The windows test
# preset also runs a failed test once more, for the same reason.
prefix="$PWD/build-windows/wine-prefix"
sh scripts/wine-run.sh "$prefix" cmd /c exit 0  # the prefix made
WINEPREFIX="$prefix" wineserver -w  # that run's server gone, as -p starts a new one
WINEPREFIX="$prefix" WINEDEBUG=-all wineserver -p </dev/null >/dev/null 2>&1
# Wine's own services start with the first program and live as long as the
# server: started here on nothing, they hold no test's output open.
sh scripts/wine-run.sh "$prefix" cmd /c exit 0 </dev/null >/dev/null 2>&1
trap 'WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true' EXIT
cmake --workflow --preset windows

# The Linux real6calc, as the default preset builds it (CI has built it
# already; the release preset's is the same program).
linux=build/real6calc
if [ ! -x "$linux" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target real6calc
  linux=build-release/real6calc
fi
work=build-windows/mixed-requests
mkdir -p "$work"
python3 scripts/mixed-requests.py > "$work/requests.txt"
"$linux" < "$work/requests.txt" > "$work/linux.out" 2> "$work/linux.err" || true
sh scripts/wine-run.sh "$PWD/build-windows/wine-prefix" build-windows/real6calc.exe \
  < "$work/requests.txt" > "$work/windows.out" 2> "$work/windows.err" || true
cmp "$work/linux.out" "$work/windows.out"
cmp "$work/linux.err" "$work/windows.err"
echo "real6calc.exe: $(wc -l < "$work/windows.out") answers, the same bytes as the Linux build's"

# The release zip, its programs built as the Linux release's (-O3), and
# its real6calc.exe held against the same answers.
cmake --workflow --preset windows-release
sh scripts/wine-run.sh "$PWD/build-windows/wine-prefix" build-windows-release/real6calc.exe \
  < "$work/requests.txt" > "$work/release.out" 2> "$work/release.err" || true
cmp "$work/linux.out" "$work/release.out"
cmp "$work/linux.err" "$work/release.err"
echo "the release real6calc.exe: the same bytes"
python3 - <<'PY'
import glob, zipfile
(path,) = glob.glob("build-windows-release/normals-*-windows-x86_64.zip")
names = sorted(n.split("/", 1)[1] for n in zipfile.ZipFile(path).namelist())
assert names == ["LICENSE.txt", "README.txt", "normals.exe", "normals.txt", "real6calc.exe",
                 "real6calc.txt"], names
print(path, names)
PY
