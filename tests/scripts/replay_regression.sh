#!/usr/bin/env bash
# A game played in the window and recorded there (level 2 from three keys held: drawing, a fight, the
# chest room, the reward video and the result screen) replays headless to the same analytics log and the
# same key-value store.
#
# To record it again after a change of the game's rules (from the repository root, with a display):
#   d=$(mktemp -d) && cp tests/scripts/recordings/level-2-chest/start-prefs.json "$d/prefs.json" &&
#   build/app/inkguard --autoplay --levels 1 --ads watch --seed 5 --record "$d/input.json" --data-dir "$d"
# then copy input.json, prefs.json and analytics.jsonl from "$d" into the recording's folder.
set -euo pipefail
game="$1"
recording="$(dirname "$0")/recordings/level-2-chest"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cp "$recording/start-prefs.json" "$work/prefs.json"
"$game" --headless --levels 1 --replay "$recording/input.json" --data-dir "$work" >"$work/line.txt"
grep -q '| chests opened 9 ' "$work/line.txt" || { echo "the chest room was not played"; cat "$work/line.txt"; exit 1; }
# The store writes its keys in order, so the same contents are the same bytes.
diff "$recording/prefs.json" "$work/prefs.json" || { echo "prefs.json differs"; exit 1; }
diff "$recording/analytics.jsonl" "$work/analytics.jsonl" || { echo "analytics.jsonl differs"; exit 1; }
echo "replay regression: ok"
