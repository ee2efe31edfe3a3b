#!/bin/sh
# Fails when a library includes from a layer above it or from a sibling it
# does not link, or when the build links one so.
#
# The links are the build's (LAYERS_FILE, which CMake writes from the
# CMakeLists as layers.txt): a folder may include the headers of its own,
# of the folders it links and of what those pass on to their callers, as the
# include paths propagate, and of nothing else. The order of the layers is
# README.md's table: its rows from `program/` down to `platform/` are the
# logic layers, and each of them links only rows below it; the logic layers
# include no operating system header (an angle include ending in .h), so
# they stay logic over the platform interfaces. The machines under
# platform/ (the simulated PC, the hosts) link only platform/ folders, and
# nothing links an executable's folder under apps/. Every folder the build
# makes a library or an executable in has its row in the README (an apps/
# one under apps/). Tests, benchmarks and fuzz targets may use any layer.
# A folder with an include/ shows other libraries only that: the headers
# beside its sources are its own (its tests reach them through its
# *_internal target). A folder's core/ is its own against every file outside
# it, tests and all: real/core holds the 48-bit form, which nothing outside
# real/ touches; real's public headers reach it by "../core/NAME".
# Usage: check-layers.sh [SOURCE_DIR [LAYERS_FILE]]   (default: build/layers.txt)
set -eu
cd "${1:-$(dirname "$0")/..}"
layers_file=${2:-build/layers.txt}
if [ ! -f "$layers_file" ]; then
  echo "check-layers: $layers_file is missing; configure a build first"
  exit 1
fi

fail() { echo "check-layers: $1"; }

# The folder column of README.md's layout table, in order, without the
# trailing slash; the logic layers are its rows from program down to platform.
# shellcheck disable=SC2016
readme_rows=$(sed -n 's/^| `\([^`]*\)\/` |.*/\1/p' README.md)
logic_rows=$(echo "$readme_rows" | sed -n '/^program$/,/^platform$/p')
folders=$(sed -n 's/^\([^:]*\): .*/\1/p;s/^\([^:]*\):$/\1/p' "$layers_file" | grep -v ' passes on$')

# What folder $1 links, or passes on with $2 = "passes on".
links_of() { sed -n "s|^$1${2:+ $2}: *||p" "$layers_file"; }
# Whether $1 is a word of the list $2 (words apart by spaces or lines).
is_in() {
  case " $(printf '%s' "$2" | tr '\n' ' ') " in *" $1 "*) return 0 ;; esac
  return 1
}
# The place of row $1 in the README's table (1 the first), or nothing.
row_of() { echo "$readme_rows" | sed -n "/^$(echo "$1" | sed 's|/|\\/|g')\$/=" ; }

# The folders $1 may include from: its own, what it links, and what those
# pass on, again and again.
allowed_for() {
  reached=""
  next=$(links_of "$1")
  while [ -n "$(printf '%s' "$next" | tr -d ' \n')" ]; do
    more=""
    for f in $next; do
      is_in "$f" "$reached" && continue
      reached="$reached $f"
      more="$more $(links_of "$f" "passes on")"
    done
    next=$more
  done
  echo "$1$reached"
}

# The links themselves, against the README's order.
link_findings=$(for folder in $folders; do
  row=$(row_of "$folder")
  [ -n "$row" ] || row=$(row_of "${folder%%/*}")
  if [ -z "$row" ]; then
    fail "$folder makes a library or an executable and has no row in README.md's layout table"
  fi
  for link in $(links_of "$folder"); do
    case "$folder" in apps/*) ;; *)
      case "$link" in apps/*) fail "$folder links $link, an executable's folder" ;; esac ;;
    esac
    if is_in "$folder" "$logic_rows"; then
      link_row=$(row_of "$link")
      if ! is_in "$link" "$logic_rows" || [ "$link_row" -le "$row" ]; then
        fail "$folder links $link, which is not a layer below it in README.md's table"
      fi
    fi
    case "$folder" in platform/*)
      case "$link" in platform | platform/*) ;; *)
        fail "$folder links $link; a machine under platform/ links only platform/ folders" ;;
      esac ;;
    esac
  done
done)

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

# Each finding is a line; the loops run in subshells, so the lines are the count.
findings=$(for folder in $folders; do
  allowed=$(allowed_for "$folder")
  logic=no
  if is_in "$folder" "$logic_rows"; then logic=yes; fi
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
        # A header the build makes from cmake/NAME.in holds data (the ten
        # lines, the key table) and is no layer's.
        if [ -f "cmake/$name.in" ]; then continue; fi
        owner=$(owner_of "$name")
        ok=no
        for a in $allowed; do
          if [ "$a" = "$owner" ]; then ok=yes; fi
        done
        if [ "$ok" = no ]; then
          fail "$file includes \"$name\" from ${owner:-outside the libraries}; $folder may include only from: $allowed"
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
findings=$(printf '%s\n%s\n%s' "$link_findings" "$findings" "$core_findings" | sed '/^$/d')
if [ -n "$findings" ]; then
  echo "$findings"
  exit 1
fi
echo "check-layers: every library includes only from its own layer and those below it"
