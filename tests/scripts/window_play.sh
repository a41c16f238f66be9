#!/usr/bin/env bash
# The bot plays in the window too (offscreen here): one line per level, the run ends when it is done and
# the screenshot shows where it stopped. Skipped where no GL context can be made.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen

status=0
"$game" --autoplay --levels 2 --frames 6000 --screenshot "$work/end.png" --data-dir "$work/data" \
    >"$work/out.txt" 2>"$work/err.txt" || status=$?
if [ "$status" -ne 0 ] && grep -q "^No window" "$work/err.txt"; then
    echo "no GL context here: skipped"
    exit 77
fi
[ "$status" -eq 0 ] || { echo "exited with $status"; cat "$work/err.txt"; exit 1; }
[ "$(wc -l <"$work/out.txt")" -eq 2 ] || { echo "expected 2 lines"; cat "$work/out.txt"; exit 1; }
grep -qx 'level 2 | template 1 | Level_002_r1 | won | reward earned' "$work/out.txt" || { cat "$work/out.txt"; exit 1; }
[ -s "$work/end.png" ] || { echo "no screenshot"; exit 1; }
echo "window play: ok"
