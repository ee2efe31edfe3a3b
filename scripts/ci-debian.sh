#!/bin/sh
# The Debian source package as the archive would build it, and every
# package's bytes from two checkouts: this commit cloned twice, at paths of
# different lengths; dpkg-buildpackage in the first with the suite run
# inside it, in the second without it (nocheck), and the two CPack packages
# of the release preset. Each pair must be byte for byte the same, the
# source package too. lintian at its strictest on the upload, and the
# autopkgtest on this machine (autopkgtest's null runner: it installs the
# package here, and the script removes it again). What is not committed is
# not in the clones.
set -eu
cd "$(dirname "$0")/.."
source=$PWD
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8

fail() {
  echo "ci-debian: $*" >&2
  exit 1
}

started=$(date +%s)
first=$work/a/normals
second=$work/second/clone/somewhere/else/normals
git clone -q "$source" "$first"
git clone -q "$source" "$second"
version=$(cd "$first" && dpkg-parsechangelog -S Version)
arch=$(dpkg --print-architecture)

(cd "$first" && dpkg-buildpackage -us -uc -j"$jobs") >"$work/first.log" 2>&1 \
  || { tail -n 60 "$work/first.log"; fail "dpkg-buildpackage failed in $first"; }
grep -q '^100% tests passed' "$work/first.log" || fail "the suite did not run in dpkg-buildpackage"
grep '^100% tests passed' "$work/first.log"
(cd "$second" && DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage -Pnocheck -us -uc -j"$jobs") \
  >"$work/second.log" 2>&1 || { tail -n 60 "$work/second.log"; fail "nocheck build failed"; }

# Everything the upload holds but the records of the build (.buildinfo,
# .changes), which name its path and options.
for file in "normals_${version}_$arch.deb" "normals-dbgsym_${version}_$arch.deb" \
            "normals_$version.dsc" "normals_$version.tar.xz"; do
  [ -f "$work/a/$file" ] || fail "no $file"
  cmp "$work/a/$file" "${second%/normals}/$file" || fail "$file differs between the two clones"
  echo "ci-debian: $file the same from both clones: $(sha256sum <"$work/a/$file" | cut -c1-16)"
done
deb=$work/a/normals_${version}_$arch.deb
[ "$(dpkg-deb -f "$deb" Multi-Arch)" = foreign ] || fail "$deb: Multi-Arch"
dpkg-deb -f "$deb" Built-Using | grep -q '^gcc-[0-9]* (= .*glibc (= ' || fail "$deb: Built-Using"

for clone in "$first" "$second"; do
  (cd "$clone" && cmake --preset release >/dev/null \
    && cmake --build --preset release --target normals real6calc >/dev/null \
    && cpack --preset release >/dev/null) || fail "cpack in $clone"
done
cpack_deb=build-release/normals_${version}_$arch.deb
cmp "$first/$cpack_deb" "$second/$cpack_deb" || fail "the CPack packages differ between the two clones"
echo "ci-debian: $cpack_deb the same from both clones: $(sha256sum <"$first/$cpack_deb" | cut -c1-16)"
seconds=$(( $(date +%s) - started ))

sh scripts/lintian-clean.sh "$work/a/normals_${version}_$arch.changes"

installed=false
dpkg-query -W -f='${Status}' normals 2>/dev/null | grep -q 'ok installed' && installed=true
status=0
autopkgtest "$work/a/normals_${version}_$arch.changes" -- null >"$work/autopkgtest.log" 2>&1 \
  || status=$?
$installed || dpkg --purge normals >/dev/null 2>&1 || true
grep -A3 'summary$' "$work/autopkgtest.log" || true
[ "$status" -eq 0 ] || { cat "$work/autopkgtest.log"; fail "autopkgtest failed ($status)"; }
echo "ci-debian: passed; the builds took ${seconds}s, all of it $(( $(date +%s) - started ))s"
