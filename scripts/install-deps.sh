#!/bin/sh
# Installs what building and testing need on a fresh Debian machine (as root).
# Does nothing when everything is already there.
set -eu
cd "$(dirname "$0")/.."
need=""
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'ok installed'; }
# dosbox and nasm: the simulated PC held against DOSBox (tests/dosbox).
for pkg in cmake make g++ libgtest-dev libgmock-dev libbenchmark-dev libgmp-dev \
           libmpfr-dev tmux clang-14 libclang-rt-14-dev valgrind \
           dosbox nasm; do
  have_pkg "$pkg" || need="$need $pkg"
done
# The page: Debian's emscripten builds it; Debian's chromium, with a font
# that has the code page 437 glyphs, runs its tests under Node.
for pkg in emscripten chromium fonts-dejavu-core; do
  have_pkg "$pkg" || need="$need $pkg"
done
command -v node >/dev/null 2>&1 || need="$need nodejs npm"
if [ -n "$need" ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "install-deps: missing packages:$need (run as root to install them)" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  # shellcheck disable=SC2086
  apt-get install -y -q --no-install-recommends $need
fi
# The browser tests' driver, at the versions of the committed lock file; it
# downloads no browser.
tests="$PWD/platform/web/tests"
locked_installed='const lock = require(process.argv[1] + "/package-lock.json");
for (const [path, entry] of Object.entries(lock.packages)) {
  if (path === "") continue;
  try {
    if (require(process.argv[1] + "/" + path + "/package.json").version !== entry.version)
      process.exit(1);
  } catch { process.exit(1); }
}'
node -e "$locked_installed" "$tests" || npm ci --prefix "$tests" --no-audit --no-fund
