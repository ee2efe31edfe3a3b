#!/bin/sh
# The cross builds as CI runs them, for each architecture named (default
# all four: i686 armhf aarch64 s390x): the preset's workflow (configure,
# build, and the suite under qemu-user), a million mixed real6calc requests
# compared byte for byte with this machine's own build, and the Debian
# package: dpkg --info, lintian, its dependencies against what the binary
# needs, and for aarch64 an install with dpkg --root into a scratch root
# and both programs run from there. Each architecture's minutes go to
# standard output at the end.
# NATIVE_BUILD_DIR (default build, the default preset's) holds the amd64
# real6calc the answers are held against; it is built when missing.
set -eu
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || set -- i686 armhf aarch64 s390x
native=${NATIVE_BUILD_DIR:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "ci-cross: $*" >&2
  exit 1
}

# The preset's compiler prefix, qemu, its library root (as the toolchain
# file gives it) and the Debian architecture.
describe() {
  case "$1" in
    i686) echo i686-linux-gnu qemu-i386 / i386 ;;
    armhf) echo arm-linux-gnueabihf qemu-arm /usr/arm-linux-gnueabihf armhf ;;
    aarch64) echo aarch64-linux-gnu qemu-aarch64 /usr/aarch64-linux-gnu arm64 ;;
    s390x) echo s390x-linux-gnu qemu-s390x /usr/s390x-linux-gnu s390x ;;
    *) fail "unknown architecture '$1' (i686, armhf, aarch64, s390x)" ;;
  esac
}

python3 scripts/mixed-requests.py >"$work/requests.txt"
if [ ! -x "$native/real6calc" ]; then
  cmake --preset default -B "$native"
  cmake --build "$native" -j "$(nproc)" --target real6calc
fi
"$native/real6calc" "$work/requests.txt" >"$work/native.txt" 2>/dev/null || true
native_sum=$(md5sum <"$work/native.txt" | cut -d' ' -f1)
echo "ci-cross: amd64 answers $native_sum"

# The ten lines and a real6calc answer from the programs in $2, run under
# the emulator in $1.
check_programs() {
  run=$1
  where=$2
  printf '\n' | $run "$where/normals" >"$work/transcript" || fail "$where/normals did not exit 0"
  { cat tests/support/ten_lines.txt; echo; } | cmp -s - "$work/transcript" \
    || fail "$where/normals: $(cat "$work/transcript")"
  [ "$(echo 'field 8738F0EC7E1D 6 2' | $run "$where/real6calc")" = '" 78.75"' ] \
    || fail "$where/real6calc"
}

# The lowest version each library must have, from the symbol versions the
# binary asks for, against the Depends line of the package.
check_depends() {
  objdump=$1
  binary=$2
  depends=$3
  for pair in GLIBC:libc6 GCC:libgcc-s1; do
    needed=$("$objdump" -T "$binary" | grep -o "${pair%:*}_[0-9][0-9.]*" | sort -uV | tail -n 1)
    needed=${needed#*_}
    given=$(echo "$depends" | sed -n "s/.*${pair#*:} (>= \([0-9.]*\)).*/\1/p")
    [ -n "$given" ] && [ "$(printf '%s\n%s\n' "$needed" "$given" | sort -V | tail -n 1)" = "$given" ] \
      || fail "$binary needs ${pair#*:} $needed, the package says '$given'"
  done
  # libstdc++6 (>= 5) gives GLIBCXX_3.4.21 and what came before.
  ! "$objdump" -T "$binary" | grep -q 'GLIBCXX_3\.4\.\(2[2-9]\|3\)' \
    || fail "$binary needs a newer libstdc++6"
}

summary=""
for arch in "$@"; do
  info=$(describe "$arch") || exit 1
  # shellcheck disable=SC2086
  set -- $info
  triple=$1
  qemu="$2 -L $3"
  debian_arch=$4
  build=build-$arch
  started=$(date +%s)

  cmake --workflow --preset "$arch"

  $qemu "$build/real6calc" "$work/requests.txt" >"$work/$arch.txt" 2>/dev/null || true
  sum=$(md5sum <"$work/$arch.txt" | cut -d' ' -f1)
  cmp -s "$work/native.txt" "$work/$arch.txt" \
    || fail "$arch answers differ from amd64's ($sum, not $native_sum)"
  echo "ci-cross: $arch answers $sum, the same as amd64's"
  check_programs "$qemu" "$build"

  rm -f "$build"/normals_*.deb
  (cd "$build" && cpack -G DEB)
  deb=$build/normals_$(sed -n 's/^project(normals VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)_$debian_arch.deb
  [ -f "$deb" ] || fail "no $deb"
  dpkg --info "$deb"
  [ "$(dpkg-deb --field "$deb" Architecture)" = "$debian_arch" ] || fail "$deb: architecture"
  [ "$(dpkg-deb --field "$deb" Multi-Arch)" = foreign ] || fail "$deb: Multi-Arch"
  sh scripts/lintian-clean.sh "$deb"
  dpkg-deb -x "$deb" "$work/$arch-unpacked"
  check_depends "$triple-objdump" "$work/$arch-unpacked/usr/bin/real6calc" \
    "$(dpkg-deb --field "$deb" Depends)"
  if [ "$arch" = aarch64 ]; then
    root=$work/root
    mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
    : >"$root/var/lib/dpkg/status"
    # The scratch root holds no libc of its own to depend on, nor is it of
    # this machine's architecture.
    dpkg --root="$root" --log=/dev/null --force-depends --force-architecture -i "$deb"
    check_programs "$qemu" "$root/usr/bin"
    echo "ci-cross: $deb installed into a scratch root, both programs run there"
  fi

  minutes=$(( ($(date +%s) - started + 30) / 60 ))
  summary="$summary $arch:${minutes}min"
  echo "ci-cross: $arch done in about $minutes min"
done
echo "ci-cross: passed;$summary"
