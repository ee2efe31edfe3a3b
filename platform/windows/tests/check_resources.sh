#!/bin/sh
# Each program's resources, read back from the .exe by windres: the icon,
# the version information under the program's own name, and the manifest
# with the UTF-8 code page and long paths.
# check_resources.sh WINDRES VERSION PROGRAM.exe...
set -eu
windres=$1
version=$2
shift 2
status=0
for exe in "$@"; do
  name=$(basename "$exe" .exe)
  rc=$("$windres" -i "$exe" -O rc)
  for want in 'RT_GROUP_ICON' "VALUE \"FileVersion\", \"$version\"" \
              "VALUE \"OriginalFilename\", \"$name.exe\"" 'RT_MANIFEST' \
              'UTF-8</activeCodePage>' 'true</longPathAware>'; do
    if ! printf '%s\n' "$rc" | grep -qF "$want"; then
      echo "$exe: no $want" >&2
      status=1
    fi
  done
done
exit $status
