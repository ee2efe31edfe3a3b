#!/bin/sh
# Installs on a fresh Debian machine (as root) what the project needs, by
# what it is for:
#   run      build and run the two programs (the release preset)
#   test     the test suite, and the page's tests in a browser (web preset)
#   bench    the benchmarks
#   fuzz     the libFuzzer targets (scripts/ci-fuzz.sh)
#   package  the Debian packages (CPack's, and the source package of debian/
#            with its Build-Depends) and their checks (lintian, autopkgtest,
#            the man pages)
#   windows  the Windows programs (windows preset): mingw-w64, GoogleTest's
#            sources built for it, wine to run the tests, tmux for the
#            console's end-to-end tests
#   cross    the cross builds for i686, armhf, aarch64 and s390x: Debian's
#            cross compilers, qemu-user, GoogleTest's sources, and the
#            target's GMP and libvterm unpacked under /opt/normals-cross/<arch>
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
    # terser: minifies the page's script as the page is built.
    # python3: the page's server (scripts/serve-page.py), which its tests use.
    # dash: the job control and paste tests' shell without line editing;
    # locales: the sources the character set tests make a locale from;
    # strace: that the static program opens no shared object in it.
    test) echo libgtest-dev libgmock-dev libgmp-dev tmux valgrind pkg-config libvterm-dev \
               emscripten terser chromium fonts-dejavu-core dosbox nasm python3 dash locales strace ;;
    bench) echo libbenchmark-dev libgmp-dev libmpfr-dev nlohmann-json3-dev ;;
    fuzz) echo clang-14 libclang-rt-14-dev libgmp-dev pkg-config libvterm-dev ;;
    # debhelper and the rest of debian/control's Build-Depends come from
    # that file (below); devscripts gives a maintainer dch and debuild.
    package) echo dpkg-dev file gzip lintian groff-base man-db devscripts autopkgtest ;;
    windows) echo g++-mingw-w64-x86-64 googletest wine tmux python3 groff-base ;;
    cross) echo g++-i686-linux-gnu g++-arm-linux-gnueabihf g++-aarch64-linux-gnu \
                g++-s390x-linux-gnu qemu-user googletest dpkg-dev file lintian python3 \
                libc6-i386 lib32stdc++6 ;;
    *) return 1 ;;
  esac
}

[ $# -eq 0 ] && set -- run test bench fuzz package cross windows
wanted=""
testing=false
crossing=false
packaging=false
for purpose in "$@"; do
  if ! list=$(packages_for "$purpose"); then
    echo "install-deps: unknown purpose '$purpose' (run, test, bench, fuzz, package, cross, windows)" >&2
    exit 2
  fi
  [ "$purpose" = test ] && testing=true
  [ "$purpose" = cross ] && crossing=true
  [ "$purpose" = package ] && packaging=true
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

# The source package's Build-Depends, as debian/control lists them.
if $packaging && ! dpkg-checkbuilddeps >/dev/null 2>&1; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "install-deps: debian/control's Build-Depends are missing (run as root to install them)" >&2
    exit 1
  fi
  DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -q --no-install-recommends ./
fi

# The target libraries the cross builds' tests link, as Debian packages of
# each architecture, unpacked rather than installed: a foreign libc6 must be
# the host's own version to be installed beside it, which an architecture
# out of the security archive's support cannot give.
cross_libs() {
  arch=$1
  dir=/opt/normals-cross/$arch
  [ -f "$dir/.unpacked" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "install-deps: $dir is missing (run as root to unpack it)" >&2
    exit 1
  fi
  if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
    dpkg --add-architecture "$arch"
    apt-get update -q
  fi
  debs=$(mktemp -d)
  chmod 755 "$debs"  # apt fetches as its own user
  (cd "$debs" && apt-get download -q libgmp10:"$arch" libgmpxx4ldbl:"$arch" \
    libgmp-dev:"$arch" libvterm0:"$arch" libvterm-dev:"$arch")
  rm -rf "$dir"
  mkdir -p "$dir"
  for deb in "$debs"/*.deb; do dpkg-deb -x "$deb" "$dir"; done
  rm -rf "$debs"
  : >"$dir/.unpacked"
}
if $crossing; then
  [ "$(dpkg --print-architecture)" = amd64 ] || {
    echo "install-deps: the cross builds are made on amd64" >&2
    exit 1
  }
  for arch in i386 armhf arm64 s390x; do cross_libs "$arch"; done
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
