#!/bin/sh
# Installs what building and testing need on a fresh Debian machine (as root).
# Does nothing when everything is already there.
set -eu
need=""
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'ok installed'; }
for pkg in cmake make g++ libgtest-dev libgmock-dev libbenchmark-dev libgmp-dev \
           libmpfr-dev tmux clang-14 libclang-rt-14-dev valgrind; do
  have_pkg "$pkg" || need="$need $pkg"
done
[ -z "$need" ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: missing packages:$need (run as root to install them)" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
# shellcheck disable=SC2086
apt-get install -y -q --no-install-recommends $need
