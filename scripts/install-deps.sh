#!/bin/sh
# Installs on a fresh Debian machine (as root) what the project needs, by
# what it is for:
#   run      build and run the two programs (the release preset)
#   test     the test suite, and the page's tests in a browser (web preset)
#   bench    the benchmarks
#   fuzz     the libFuzzer targets (scripts/ci-fuzz.sh)
#   package  the Debian package and its checks (lintian, the man pages)
# No argument means all of them: the default preset builds the tests and the
# benchmarks, and CI runs everything. Does nothing when all is there.
set -eu
cd "$(dirname "$0")/.."

packages_for() {
  case "$1" in
    run) echo cmake make g++ ;;
    # The page: Debian's emscripten builds it; Debian's chromium, with a
    # font that has the code page 437 glyphs, runs its tests under Node.
    # dosbox and nasm: the simulated PC held against DOSBox (tests/dosbox).
    # libvterm: the terminal the host's tests read the screen through.
    # Never luit: on Debian 12 it breaks x11-utils, which chromium needs, so
    # installing it removes the browser; an 8-bit terminal is a pty in tests.
    # python3: the page's server (scripts/serve-page.py), which its tests use.
    # dash: the job control and paste tests' shell without line editing;
    # locales: the sources the character set tests make a locale from.
    test) echo libgtest-dev libgmock-dev libgmp-dev tmux valgrind pkg-config libvterm-dev \
               emscripten chromium fonts-dejavu-core dosbox nasm python3 dash locales ;;
    bench) echo libbenchmark-dev libgmp-dev libmpfr-dev nlohmann-json3-dev ;;
    fuzz) echo clang-14 libclang-rt-14-dev libgmp-dev pkg-config libvterm-dev ;;
    package) echo dpkg-dev file gzip lintian groff-base man-db ;;
    *) return 1 ;;
  esac
}

[ $# -eq 0 ] && set -- run test bench fuzz package
wanted=""
testing=false
for purpose in "$@"; do
  if ! list=$(packages_for "$purpose"); then
    echo "install-deps: unknown purpose '$purpose' (run, test, bench, fuzz, package)" >&2
    exit 2
  fi
  [ "$purpose" = test ] && testing=true
  # Building anything needs the compiler and CMake.
  wanted="$wanted $(packages_for run) $list"
done

have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'ok installed'; }
need=""
for pkg in $wanted; do
  case " $need " in *" $pkg "*) continue ;; esac
  have_pkg "$pkg" || need="$need $pkg"
done
if $testing; then
  command -v node >/dev/null 2>&1 || need="$need nodejs"
  command -v npm >/dev/null 2>&1 || need="$need npm"
fi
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
$testing || exit 0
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
