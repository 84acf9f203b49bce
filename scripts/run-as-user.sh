#!/usr/bin/env bash
# Runs a command as an ordinary user: root ignores file modes, so a test of
# what happens to a user who may not read or write a file proves nothing as
# root. As root the command runs as `nobody`, with no supplementary groups and
# a fresh home and runtime folder of its own (removed afterwards); as anyone
# else it runs as it is.
#
#
# The user may not reach the program where it was built (a clone in root's
# home, whose mode is 700): with --from, the program and the libraries it
# loads from that folder are copied, in the same places relative to each
# other, to a folder of root's that anyone may read (removed afterwards), and
# run from there, in the copy of its own folder.
#
#   scripts/run-as-user.sh [--from <build folder>] <program> [arguments...]
set -euo pipefail

usage() {
  echo "usage: $0 [--from <build folder>] <program> [arguments...]" >&2
  exit 2
}

from=
if [ "${1:-}" = --from ]; then
  [ $# -ge 3 ] || usage
  from=$(realpath "$2")
  shift 2
fi
[ $# -gt 0 ] || usage

if [ "$(id -u)" -ne 0 ]; then
  exec "$@"
fi

cleanup=()
trap 'rm -rf "${cleanup[@]}"' EXIT

if [ -n "$from" ]; then
  program=$(realpath "$1")
  shift
  case "$program" in
    "$from"/*) ;;
    *) echo "$0: $program is not in $from" >&2; exit 2 ;;
  esac
  stage=$(mktemp -d "${TMPDIR:-/tmp}/tromblo-staged-XXXXXX")
  cleanup+=("$stage")
  chmod 755 "$stage"
  # The program and the libraries it loads from the build folder, each under
  # the name the loader looks for (a library's soname, a link in the build
  # folder: the copy is the file it points to).
  mapfile -t loaded < <(ldd "$program" | sed -n 's/^.* => \(\/.*\) (0x[0-9a-f]*)$/\1/p')
  for file in "$program" "${loaded[@]}"; do
    folder=$(realpath "$(dirname "$file")")
    case "$folder/" in
      "$from"/*) ;;
      *) continue ;;
    esac
    copy="$stage/${folder#"$from"}/$(basename "$file")"
    mkdir -p "$(dirname "$copy")"
    cp -L "$file" "$copy"
  done
  program="$stage/${program#"$from"/}"
  cd "$(dirname "$program")"
  set -- "$program" "$@"
fi

user=nobody
uid=$(id -u "$user")
gid=$(id -g "$user")
home=$(mktemp -d "${TMPDIR:-/tmp}/tromblo-$user-XXXXXX")
cleanup+=("$home")
mkdir -m 700 "$home/runtime"
chown -R "$uid:$gid" "$home"

# Root's own folders (XDG_*_HOME pointing into /root, say) would be refused to
# the user: everything is found from the new home instead.
env_args=(
  -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME
  HOME="$home" XDG_RUNTIME_DIR="$home/runtime" USER="$user" LOGNAME="$user"
)
# Not exec: the trap removes the home (and the copy) once the command ends.
status=0
setpriv --reuid="$uid" --regid="$gid" --clear-groups \
  env "${env_args[@]}" "$@" || status=$?
exit "$status"
