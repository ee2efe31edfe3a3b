#!/bin/sh
# Fails when an include does not name its header by the header's library,
# so that two files of one name can never hide each other:
# - every header of the tree lies in FOLDER/include/LIB/ or
#   FOLDER/internal/LIB/ (LIB/x.h is its name), and no two have one name;
# - every project include is of such a name ("terminal/renderer.h"): not a
#   bare file name, not a path from the including file, and of a header
#   the tree holds or the build makes from cmake/x.h.in;
# - every file the build compiles (COMMANDS, the build's
#   compile_commands.json) finds each header it includes under the include
#   paths its target gets, that is in a library the target links. The
#   compiler would stop there too; this says which library is missing.
# A header force-included by its path (compat/) is no library's.
# scripts/qualify-includes.py rewrites older spellings to these names.
# Usage: check-includes.sh [SOURCE_DIR [COMMANDS]]
#        (default: build/compile_commands.json)
set -eu
cd "${1:-$(dirname "$0")/..}"
source_dir=$(pwd)
commands=${2:-build/compile_commands.json}
if [ ! -f "$commands" ]; then
  echo "check-includes: $commands is missing; configure a build first"
  exit 1
fi
build_dir=$(cd "$(dirname "$commands")" && pwd)

fail() { echo "check-includes: $1"; }

# The tree's files of the patterns $@: a checkout's tracked ones, else all
# but the build trees' (a package's build is obj-TRIPLE/) and quilt's.
sources() {
  if [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$source_dir" ]; then
    git ls-files -- "$@"
    return
  fi
  for pattern in "$@"; do
    find . \( -path "./${build_dir#"$source_dir"/}" -o -path './build*' -o -path './obj-*' \
      -o -path './.*' -o -path './debian' \) -prune -o -name "$pattern" -print
  done | sed 's|^\./||'
}

# Each header a line "qualified-name path"; a generated one's path is its
# cmake/x.h.in.
headers=$(
  sources '*.h' | while read -r path; do
    case "/$path" in
      */include/*/* | */internal/*/*)
        name=$(echo "/$path" | sed 's,^.*/include/,,;s,^.*/internal/,,')
        echo "$name $path" ;;
      */compat/*) ;;
      *) echo "? $path" ;;
    esac
  done
  sed -n 's|.*configure_file(${CMAKE_CURRENT_LIST_DIR}/\([A-Za-z0-9_.]*\.h\)\.in ${dir}/include/\([A-Za-z0-9_]*\)/\1 .*|\2/\1 cmake/\1.in|p' cmake/*.cmake 2>/dev/null || true
)
names=$(echo "$headers" | awk '$1 != "?" { print $1 }')

header_findings=$(
  echo "$headers" | awk '$1 == "?" { print $2 }' | while read -r path; do
    fail "$path is in no library's include/LIB/ or internal/LIB/; its name would be bare"
  done
  echo "$names" | sort | uniq -d | while read -r name; do
    fail "two headers are named \"$name\": $(echo "$headers" | awk -v n="$name" '$1 == n { printf " %s", $2 }')"
  done
)

# The quoted includes of file $1, a line "number name" each.
includes_of() {
  awk '/^[ \t]*#[ \t]*include[ \t]*"[^"]*"/ {
    name = $0
    sub(/^[^"]*"/, "", name)
    sub(/".*$/, "", name)
    print NR, name
  }' "$1"
}

# Each file the build compiles, of this tree or made by the build, with its
# include paths: "file dir dir ...".
# The paths may be in a response file (@FILE, from the entry's directory),
# as a cross build's compiler gets them.
compiled=$(awk '
  function take(w) { if (w ~ /^-I/) dirs = dirs " " substr(w, 3) }
  /"directory":/ {
    directory = $0
    sub(/^[^:]*: *"/, "", directory)
    sub(/".*$/, "", directory)
  }
  /"command":/ {
    dirs = ""
    n = split($0, word, " ")
    for (i = 1; i <= n; i++) {
      if (word[i] ~ /^@/) {
        rsp = substr(word[i], 2)
        if (rsp !~ /^\//) rsp = directory "/" rsp
        while ((getline line < rsp) > 0) {
          gsub(/"/, "", line)
          m = split(line, part, " ")
          for (j = 1; j <= m; j++) take(part[j])
        }
        close(rsp)
      } else {
        take(word[i])
      }
    }
  }
  /"file":/ {
    file = $0
    sub(/^[^:]*: *"/, "", file)
    sub(/".*$/, "", file)
    print file dirs
  }' "$commands")

# What the build makes from the tree (and compiles) is held to the names too.
made_files() {
  echo "$compiled" | while read -r file dirs; do
    case "$file" in
      "$build_dir"/_deps/*) ;;
      "$build_dir"/*) echo "$file" ;;
    esac
  done
}

include_findings=$(
  { sources '*.cpp' '*.h' '*.c' '*.in'; made_files; } | while read -r file; do
    shown=${file#"$source_dir"/}
    includes_of "$file" | while read -r line name; do
      case "$name" in
        */*) ;;
        *)
          fail "$shown:$line includes \"$name\" by a bare name; name its library: \"LIBRARY/$name\" (scripts/qualify-includes.py)"
          continue ;;
      esac
      if ! echo "$names" | grep -qxF -- "$name"; then
        fail "$shown:$line includes \"$name\", which names no header of a library (LIBRARY/x.h; scripts/qualify-includes.py)"
      fi
    done
  done
)

link_findings=$(
  echo "$compiled" | while read -r file dirs; do
    # GoogleTest's own sources, where a build makes them, are not ours.
    case "$file" in
      "$build_dir"/_deps/*) continue ;;
      "$source_dir"/* | "$build_dir"/*) ;;
      *) continue ;;
    esac
    shown=${file#"$source_dir"/}
    includes_of "$file" | while read -r line name; do
      case "$name" in */*) ;; *) continue ;; esac
      found=no
      for dir in $dirs; do
        if [ -f "$dir/$name" ]; then found=yes; break; fi
      done
      if [ "$found" = no ]; then
        fail "$shown:$line includes \"$name\", but its target links no library that shows it: link normals::${name%%/*}"
      fi
    done
  done
)

findings=$(printf '%s\n%s\n%s' "$header_findings" "$include_findings" "$link_findings" | sed '/^$/d')
if [ -n "$findings" ]; then
  echo "$findings"
  exit 1
fi
echo "check-includes: every include names its header by the library that holds it, and the including target links it"
