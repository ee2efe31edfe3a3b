#!/bin/sh
# Fails when a library includes from a layer above it or from a sibling it
# does not link, when the build links one so, or when README.md's table
# gives a folder another layer than its CMakeLists declare.
#
# The layers and the links are the build's (LAYERS_FILE, which CMake writes
# from the CMakeLists as layers.txt): each library declares its layer
# (normals_add_library's LAYER), one for all the libraries of a folder, and
# links only folders of lower layers. A folder may include the headers of
# its own, of the folders it links and of what those pass on to their
# callers, as the include paths propagate, and of nothing else. The logic
# layers (every folder but the machines under platform/ and the
# executables under apps/) link only each other and platform/, the
# interfaces, and include no operating system header (an angle include
# ending in .h), so they stay logic over the platform interfaces. The
# machines (the simulated PC, the hosts) link only platform/ folders, and
# nothing links an executable's folder under apps/. Every folder the build
# makes a library or an executable in has its row in the README (an apps/
# one under apps/), and the row's layer column is the layer the folder
# declares: the document follows the build, never the other way. Tests,
# benchmarks and fuzz targets may use any layer.
# A header is named by its library ("real/real6.h"): a library shows other
# libraries only its include/; the headers in its internal/ are its folder's
# own (its tests reach them through its *_internal target). A library's
# core/ is its own against every file outside its folder, tests and all:
# real's core holds the 48-bit form, which nothing outside real/ touches;
# real's public headers reach the steps they inline in include/real/core/.
# scripts/check-includes.sh holds every include of the tree to its
# qualified form.
# Usage: check-layers.sh [SOURCE_DIR [LAYERS_FILE [README]]]
#        (default: build/layers.txt, SOURCE_DIR/README.md)
set -eu
cd "${1:-$(dirname "$0")/..}"
layers_file=${2:-build/layers.txt}
readme=${3:-README.md}
if [ ! -f "$layers_file" ]; then
  echo "check-layers: $layers_file is missing; configure a build first"
  exit 1
fi

fail() { echo "check-layers: $1"; }

# README.md's layout table: a line "folder layer" a row, the folder without
# its trailing slash, the layer empty where the row gives none.
# shellcheck disable=SC2016
readme_rows=$(sed -n 's/^| `\([^`]*\)\/` | *\([^ |]*\) *|.*/\1 \2/p' "$readme")
folders=$(sed -n 's/^\([^:]*\): .*/\1/p;s/^\([^:]*\):$/\1/p' "$layers_file" |
  grep -v -e ' passes on$' -e ' layer$')

# What folder $1 links, or passes on with $2 = "passes on".
links_of() { sed -n "s|^$1${2:+ $2}: *||p" "$layers_file"; }
# The layers the libraries of folder $1 declare ("?" for one that declares
# none), or nothing for a folder of executables only.
declared_layers() { sed -n "s|^$1 layer: *||p" "$layers_file"; }
# The layer of folder $1 where it declares one layer, a number, or nothing.
layer_of() {
  case "$(declared_layers "$1")" in
    '' | *[!0-9]*) ;;
    *) declared_layers "$1" ;;
  esac
}
# A machine under platform/, an executable's folder under apps/, or a logic
# layer.
kind_of() {
  case "$1" in
    platform/*) echo machine ;;
    apps/*) echo executable ;;
    *) echo logic ;;
  esac
}
# Whether $1 is a word of the list $2 (words apart by spaces or lines).
is_in() {
  case " $(printf '%s' "$2" | tr '\n' ' ') " in *" $1 "*) return 0 ;; esac
  return 1
}
# The README's row for folder $1 (an apps/ folder's is apps/'s): the folder
# of the row and its layer, or nothing.
row_of() {
  row=$(echo "$readme_rows" | awk -v f="$1" '$1 == f { print; exit }')
  case "$1" in apps/*)
    [ -n "$row" ] || row=$(echo "$readme_rows" | awk '$1 == "apps" { print; exit }') ;;
  esac
  echo "$row"
}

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

# The declarations, the README's rows against them, and the links.
link_findings=$(for folder in $folders; do
  declared=$(declared_layers "$folder")
  layer=$(layer_of "$folder")
  case "$declared" in
    '') ;;
    *'?'*) fail "$folder makes a library that declares no layer (LAYER in normals_add_library)" ;;
    *' '*) fail "$folder declares more than one layer ($declared); a folder's libraries share one" ;;
    *[!0-9]*) fail "$folder declares the layer \"$declared\", which is not a number" ;;
  esac
  row=$(row_of "$folder")
  if [ -z "$row" ]; then
    fail "$folder makes a library or an executable and has no row in README.md's layout table"
  elif [ -n "$layer" ] && [ "${row#* }" != "$layer" ]; then
    fail "README.md's row for ${row%% *}/ gives layer \"${row#* }\"; $folder declares layer $layer"
  fi
  kind=$(kind_of "$folder")
  for link in $(links_of "$folder"); do
    link_kind=$(kind_of "$link")
    if [ "$link_kind" = executable ] && [ "$kind" != executable ]; then
      fail "$folder links $link, an executable's folder"
    fi
    if [ "$kind" = logic ] && [ "$link_kind" = machine ]; then
      fail "$folder links $link, a machine; a logic layer links only logic layers and platform/"
    fi
    if [ "$kind" = machine ] && [ "$link_kind" = logic ] && [ "$link" != platform ]; then
      fail "$folder links $link; a machine under platform/ links only platform/ folders"
    fi
    link_layer=$(layer_of "$link")
    if [ -n "$layer" ] && [ -n "$link_layer" ] && [ "$link_layer" -ge "$layer" ]; then
      fail "$folder links $link, which is not a layer below it ($folder: $layer, $link: $link_layer)"
    fi
  done
done)

# The library folder that holds header $1 (a qualified name) in its
# include/ or its internal/, or nothing.
owner_of() {
  for folder in $folders; do
    if [ -f "$folder/include/$1" ] || [ -f "$folder/internal/$1" ]; then
      echo "$folder"
      return
    fi
  done
}

# Whether header $1 of library folder $2 is private to it: in its internal/.
private_to() {
  [ -f "$2/internal/$1" ]
}

# Each finding is a line; the loops run in subshells, so the lines are the count.
findings=$(for folder in $folders; do
  allowed=$(allowed_for "$folder")
  logic=no
  if [ "$(kind_of "$folder")" = logic ]; then logic=yes; fi
  for file in "$folder"/*.cpp "$folder"/include/*/*.h "$folder"/include/*/*/*.h \
      "$folder"/internal/*/*.h "$folder"/internal/*/*/*.h; do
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
          */*) ;;
          *)
            fail "$file includes \"$name\" by a bare name; name its library: \"LIBRARY/$name\""
            continue ;;
        esac
        # A header the build makes from cmake/NAME.in holds data (the ten
        # lines, the key table) and is no layer's.
        if [ -f "cmake/${name##*/}.in" ]; then continue; fi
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
core_findings=$(for folder in $folders; do
  for core in "$folder"/include/*/core "$folder"/internal/*/core; do
    [ -d "$core" ] || continue
    prefix=${core#"$folder"/include/}
    prefix=${prefix#"$folder"/internal/}
    { git ls-files -- '*.cpp' '*.h' '*.c' 2>/dev/null ||
        find . \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -not -path './build*' | sed 's|^\./||'; } |
      grep -v "^$folder/" |
      while read -r file; do
        sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]\([^">]*\)[">].*/\1/p' "$file" |
          while read -r name; do
            case "$name" in "$prefix"/*)
              fail "$file includes \"$name\" from $core; outside $folder/ use what $folder/include holds" ;;
            esac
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
