#!/bin/sh
# Fails when a library includes from a layer above it or from a sibling it
# does not link. Each library folder below may include headers of the folders
# listed after it and of nothing else; the logic layers include no operating
# system header (an angle include ending in .h), so they stay logic over the
# platform interfaces. Tests, benchmarks and fuzz targets may use any layer.
# A folder with an include/ shows other libraries only that: the headers
# beside its sources are its own (its tests reach them through its
# *_internal target). A folder's core/ is its own against every file outside
# it, tests and all: real/core holds the 48-bit form, which nothing outside
# real/ touches; real's public headers reach it by "../core/NAME".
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

# The library folder that holds header $1, in it, its include/ (a library's
# public headers where its folder holds private ones) or its core/, or nothing.
owner_of() {
  for folder in $folders; do
    if [ -f "$folder/$1" ] || [ -f "$folder/include/$1" ] || [ -f "$folder/core/$1" ]; then
      echo "$folder"
      return
    fi
  done
}

# Whether header $1 of library folder $2 is private to it: the folder has an
# include/ and the header is not there.
private_to() {
  [ -d "$2/include" ] && [ ! -f "$2/include/$1" ]
}

fail() { echo "check-layers: $1"; }

# Each finding is a line; the loops run in subshells, so the lines are the count.
findings=$(echo "$layers" | while IFS=: read -r folder allowed; do
  [ -n "$folder" ] || continue
  logic=no
  case " $allowed " in *" logic "*) logic=yes ;; esac
  for file in "$folder"/*.cpp "$folder"/*.h "$folder"/include/*.h "$folder"/core/*.h; do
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
        case "$file:$name" in
          "$folder"/include/*:../core/*)
            # A public header's inline steps, in its own folder's core/.
            if [ ! -f "$folder/core/${name#../core/}" ]; then
              fail "$file includes \"$name\", which $folder/core does not hold"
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
        elif [ "$owner" != "$folder" ] && private_to "$name" "$owner"; then
          fail "$file includes \"$name\", private to $owner; include what $owner/include holds"
        fi
      done
  done
done)

# No file outside a folder names a header of that folder's core/: not a
# test, a benchmark or a fuzz target either.
core_findings=$(for core in $(echo "$folders" | sed 's|$|/core|'); do
  [ -d "$core" ] || continue
  owner=${core%/core}
  names=$(cd "$core" && ls -- *.h 2>/dev/null | tr '\n' ' ')
  { git ls-files -- '*.cpp' '*.h' '*.c' 2>/dev/null ||
      find . \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -not -path './build*' | sed 's|^\./||'; } |
    grep -v "^$owner/" |
    while read -r file; do
      sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]\([^">]*\)[">].*/\1/p' "$file" |
        while read -r name; do
          for header in $names; do
            if [ "${name##*/}" = "$header" ]; then
              fail "$file includes \"$name\" from $core; outside $owner/ use what $owner/include holds"
            fi
          done
        done
    done
done)
findings=$(printf '%s\n%s' "$findings" "$core_findings" | sed '/^$/d')
if [ -n "$findings" ]; then
  echo "$findings"
  exit 1
fi
echo "check-layers: every library includes only from its own layer and those below it"
