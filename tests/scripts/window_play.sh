#!/usr/bin/env bash
# The bot plays in the window too (offscreen here): one line per level, the run ends when it is done and
# the screenshot shows where it stopped, and a window too large for the display is fitted to it. Skipped
# where no GL context can be made.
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
grep -Eqx 'level 2 \| template 1 \| Level_002_r1 \| won \| finish \| [0-9]+ kills?, [^|]*( \| [0-9]+ coins? picked up)?( \| [0-9]+ money blocks? opened)?( \| keys [0-9]+)? \| coins [0-9]+ -> [0-9]+ \| reward earned' "$work/out.txt" || { cat "$work/out.txt"; exit 1; }
[ -s "$work/end.png" ] || { echo "no screenshot"; exit 1; }
# A window larger than the display is fitted to it, keeping its shape (the screenshot has the window's
# pixels). Needs a virtual display, where there is one to be had.
if command -v xvfb-run >/dev/null; then
    SDL_VIDEODRIVER=x11 xvfb-run -a -s "-screen 0 1080x1920x24" "$game" --size 1920x1080 --frames 2 \
        --screenshot "$work/wide.png" --data-dir "$work/wide" >/dev/null 2>"$work/err.txt" ||
        { echo "the wide window failed"; cat "$work/err.txt"; exit 1; }
    # Width and height are the PNG header's bytes 16 to 23, big-endian.
    size="$(od -An -tu1 -j16 -N8 "$work/wide.png" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}')"
    [ "$size" = "1080x607" ] || { echo "a 1920x1080 window on a 1080x1920 display was drawn at $size"; exit 1; }
fi
echo "window play: ok"
