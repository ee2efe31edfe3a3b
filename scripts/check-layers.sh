#!/bin/sh
# Fails when a library includes from a layer above it or from a sibling it
# does not link. Each library folder below may include headers of the folders
# listed after it and of nothing else; the logic layers include no operating
# system header (an angle include ending in .h), so they stay logic over the
# platform interfaces. Tests, benchmarks and fuzz targets may use any layer.
# The build draws the same lines with its include directories; this catches
# a link or include path added later that would blur them, and includes that
# reach another folder by a relative path.
# Usage: check-layers.sh [SOURCE_DIR]
set -eu
cd "${1:-$(dirname "$0")/..}"

# folder: the folders it may include from (its own first), then "logic" when
# it is one of the logic layers.
layers='
real: real logic
platform: platform logic
platform/sim: platform/sim platform
platform/host: platform/host platform/sim platform
platform/web: platform/web platform/sim platform
frame: frame real platform logic
console: console frame real platform logic
program: program console frame real platform logic
apps/real6calc: apps/real6calc program real
apps/normals: apps/normals platform/host platform/sim program console frame real platform
apps/normals_web: apps/normals_web platform/web program console frame real platform
'
folders=$(echo "$layers" | sed -n 's/^\([^:]*\):.*/\1/p')

# The library folder that holds header $1, in it or in its include/ (a
# library's public headers where its folder holds private ones), or nothing.
owner_of() {
  for folder in $folders; do
    if [ -f "$folder/$1" ] || [ -f "$folder/include/$1" ]; then
      echo "$folder"
      return
    fi
  done
}

fail() { echo "check-layers: $1"; }

# Each finding is a line; the loops run in subshells, so the lines are the count.
findings=$(echo "$layers" | while IFS=: read -r folder allowed; do
  [ -n "$folder" ] || continue
  logic=no
  case " $allowed " in *" logic "*) logic=yes ;; esac
  for file in "$folder"/*.cpp "$folder"/*.h "$folder"/include/*.h; do
    [ -f "$file" ] || continue
    sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*\(["<][^">]*[">]\).*/\1/p' "$file" |
      while read -r include; do
        name=${include#?}
        name=${name%?}
        case "$include" in
          \<*)
            if [ "$logic" = yes ] && [ "${name%.h}" != "$name" ]; then
              fail "$file includes the system header <$name>; $folder is logic over the platform interfaces"
            fi
            continue ;;
        esac
        case "$name" in
          */*)
            fail "$file includes \"$name\" by a path; name the header and link its library"
            continue ;;
        esac
        owner=$(owner_of "$name")
        ok=no
        for a in $allowed; do
          if [ "$a" = "$owner" ]; then ok=yes; fi
        done
        if [ "$ok" = no ]; then
          fail "$file includes \"$name\" from ${owner:-outside the libraries}; $folder may include only from:${allowed% logic}"
        fi
      done
  done
done)
if [ -n "$findings" ]; then
  echo "$findings"
  exit 1
fi
echo "check-layers: every library includes only from its own layer and those below it"
