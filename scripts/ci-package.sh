#!/bin/sh
# The two programs as a user gets them: the release build installed into a
# temporary prefix, and its Debian package (made twice, the same bytes)
# checked by lintian at its strictest and installed by dpkg into a scratch
# root; both programs run from each, and both man pages rendered with
# warnings as errors. PACKAGE_BUILD_DIR (default
# build-release, the preset's) is the build tree.
set -eu
cd "$(dirname "$0")/.."
build=${PACKAGE_BUILD_DIR:-build-release}
version=$(sed -n 's/^project(normals VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
# What --version prints after the name and version.
notice='Copyright 2026 the normals authors
SPDX-License-Identifier: MIT'
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "ci-package: $*" >&2
  exit 1
}

# The programs in directory $1, found through the PATH as a user runs them.
check_programs() {
  where=$1
  (
    PATH=$where:$PATH
    [ "$(command -v normals)" = "$where/normals" ] || fail "normals is not $where/normals"
    [ "$(normals --version)" = "normals $version
$notice" ] || fail "normals --version"
    normals --help | grep -q '^Usage: normals' || fail "normals --help"
    printf '\n' | normals >"$work/transcript" || fail "normals through a pipe did not exit 0"
    { cat tests/support/ten_lines.txt; echo; } \
      | cmp -s - "$work/transcript" || fail "normals through a pipe: $(cat "$work/transcript")"

    [ "$(real6calc --version)" = "real6calc $version
$notice" ] || fail "real6calc --version"
    real6calc --help | grep -q '^Usage: real6calc' || fail "real6calc --help"
    printf 'add 810000000000 810000000000\nnormal 870000000048 840000000020 00000000\n' \
      >"$work/requests.txt"
    printf 'field 8738F0EC7E1D 6 2\n' | real6calc "$work/requests.txt" - >"$work/answers" \
      || fail "real6calc on valid requests did not exit 0"
    printf '820000000000\n8738F0EC7E1D 798C1A94\n" 78.75"\n' | cmp -s - "$work/answers" \
      || fail "real6calc answers: $(cat "$work/answers")"
    status=0
    echo 'add 81 0' | real6calc >"$work/answers" 2>"$work/errors" || status=$?
    [ "$status" -eq 1 ] && [ "$(cat "$work/answers")" = invalid ] \
      && grep -q '^real6calc: (standard input):1: add: field 1 "81"' "$work/errors" \
      || fail "real6calc on an invalid request: $status $(cat "$work/answers" "$work/errors")"
  )
  echo "ci-package: both programs run from $where"
}

# Each man page in directory $1, plain or compressed: groff and man without
# a warning, and a NAME section that lexgrog reads.
check_man_pages() {
  for name in normals real6calc; do
    page=$(ls "$1/$name.1" "$1/$name.1.gz" 2>/dev/null | head -n 1)
    [ -n "$page" ] || fail "no man page $name.1 in $1"
    zcat -f "$page" | groff -ww -z -man 2>"$work/warnings" || fail "groff failed on $page"
    MANWIDTH=80 man --warnings -l "$page" 2>>"$work/warnings" >"$work/rendered" \
      || fail "man -l failed on $page"
    [ ! -s "$work/warnings" ] || fail "$page: $(cat "$work/warnings")"
    grep -q 'EXIT STATUS' "$work/rendered" || fail "$page has no EXIT STATUS"
    lexgrog "$page" >/dev/null || fail "lexgrog cannot read the NAME of $page"
  done
  echo "ci-package: both man pages render cleanly from $1"
}

cmake --preset release -B "$build"
cmake --build "$build" -j "$(nproc)"

cmake --install "$build" --prefix "$work/prefix"
check_programs "$work/prefix/bin"
check_man_pages "$work/prefix/share/man/man1"

[ "$(dpkg-parsechangelog -S Version)" = "$version" ] \
  || fail "debian/changelog's version is not the project's $version"
rm -f "$build"/normals_*.deb
(cd "$build" && cpack -G DEB)
deb=$(ls "$build"/normals_*.deb)
dpkg-deb --field "$deb" Depends | grep -q libc6 || fail "no computed dependencies"
[ "$(dpkg-deb --field "$deb" Multi-Arch)" = foreign ] || fail "$deb: no Multi-Arch: foreign"
dpkg-deb --field "$deb" Built-Using | grep -q 'glibc (= ' || fail "$deb: no Built-Using"
# A second run makes the same bytes (the times are SOURCE_DATE_EPOCH's).
cp "$deb" "$work/first.deb"
(cd "$build" && cpack -G DEB >/dev/null)
cmp "$work/first.deb" "$deb" || fail "two cpack runs made different packages"
sh scripts/lintian-clean.sh "$deb"
# Its dependencies are there to be had, as apt would install it.
apt-get install --simulate -q "./$deb" >/dev/null || fail "apt cannot install $deb"
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
: >"$root/var/lib/dpkg/status"
# The scratch root holds no libc of its own to depend on.
dpkg --root="$root" --log=/dev/null --force-depends -i "$deb"
check_programs "$root/usr/bin"
check_man_pages "$root/usr/share/man/man1"
echo "ci-package: $deb ok"
