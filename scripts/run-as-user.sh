#!/usr/bin/env bash
# Runs a command as an ordinary user: root ignores file modes, so a test of
# what happens to a user who may not read or write a file proves nothing as
# root. As root the command runs as `nobody`, with no supplementary groups and
# a fresh home and runtime folder of its own (removed afterwards); as anyone
# else it runs as it is.
#
#   scripts/run-as-user.sh <program> [arguments...]
set -euo pipefail

if [ $# -eq 0 ]; then
  echo "usage: $0 <program> [arguments...]" >&2
  exit 2
fi

if [ "$(id -u)" -ne 0 ]; then
  exec "$@"
fi

user=nobody
uid=$(id -u "$user")
gid=$(id -g "$user")
home=$(mktemp -d "${TMPDIR:-/tmp}/tromblo-$user-XXXXXX")
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/runtime"
chown -R "$uid:$gid" "$home"

# Root's own folders (XDG_*_HOME pointing into /root, say) would be refused to
# the user: everything is found from the new home instead.
env_args=(
  -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME
  HOME="$home" XDG_RUNTIME_DIR="$home/runtime" USER="$user" LOGNAME="$user"
)
# Not exec: the trap removes the home once the command ends.
status=0
setpriv --reuid="$uid" --regid="$gid" --clear-groups \
  env "${env_args[@]}" "$@" || status=$?
exit "$status"
