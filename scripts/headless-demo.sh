#!/usr/bin/env bash
# Runs a built Tromblo on a virtual X screen and saves screenshots of it.
# Usage: headless-demo.sh <build folder> <screenshot folder>
set -euo pipefail
build=$(realpath "$1")
shots=$(realpath -m "$2")
mkdir -p "$shots"

work=$(mktemp -d)
cleanup() {
  [ -n "${program:-}" ] && kill "$program" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A copy of the program, so that the demonstration never touches your patient file.
cp -a "$build"/tromblo "$build"/tromblo-chm-reader "$build"/libTromblo.so* "$work"/
[ -f "$build/Tromblo.chm" ] && cp "$build/Tromblo.chm" "$work"/

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
export DISPLAY=":$(head -n 1 "$work/display")"

"$work"/tromblo &
program=$!

wait_for() {
  xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n 1
}

prompt=$(timeout 20 bash -c "$(declare -f wait_for); wait_for '^Enregistrement\.\.\.$'")
import -window root "$shots/name-prompt.png"
xdotool windowactivate --sync "$prompt" 2>/dev/null || true
xdotool type --delay 20 "Patient de demonstration"
xdotool key Return

window=$(timeout 20 bash -c "$(declare -f wait_for); wait_for '^Tromblo 1\.0 - Suivi INR de '")
sleep 1
import -window root "$shots/tromblo.png"
echo "Tromblo ran on a virtual screen. Window title: $(xdotool getwindowname "$window")"
echo "Screenshots: $shots/tromblo.png and $shots/name-prompt.png"
