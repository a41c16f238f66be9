#!/usr/bin/env bash
# Headless play end to end: one line per level, the same seed gives the same lines, ad outcomes follow
# --ads, a second run on the same data folder continues where the first stopped, and a garbage key-value
# file is set aside.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$game" --headless --levels 12 --seed 7 --data-dir "$work/a" >"$work/a.txt"
"$game" --headless --levels 12 --seed 7 --data-dir "$work/b" >"$work/b.txt"
diff "$work/a.txt" "$work/b.txt"
[ "$(wc -l <"$work/a.txt")" -eq 12 ] || { echo "expected 12 lines"; cat "$work/a.txt"; exit 1; }
grep -qx 'level 1 | template 0 | Level_001_r0 | won' "$work/a.txt"
grep -qx 'level 12 | template 11 | Level_012_r11 | won | reward earned' "$work/a.txt"
grep -q ' | interstitial$' "$work/a.txt" || { echo "no interstitial in 12 levels"; cat "$work/a.txt"; exit 1; }

# The scripted ad network follows --ads.
"$game" --headless --levels 2 --ads=skip --data-dir "$work/skip" >"$work/skip.txt"
grep -qx 'level 2 | template 1 | Level_002_r1 | won | reward forfeited' "$work/skip.txt" || { cat "$work/skip.txt"; exit 1; }
"$game" --headless --levels 2 --ads=none --data-dir "$work/none" >"$work/none.txt"
grep -qx 'level 2 | template 1 | Level_002_r1 | won | reward video not ready' "$work/none.txt" || { cat "$work/none.txt"; exit 1; }

"$game" --headless --levels 2 --seed 7 --data-dir "$work/a" >"$work/a2.txt"
grep -qx 'level 13 | template 1 | Level_013_r1 | won' "$work/a2.txt" || { cat "$work/a2.txt"; exit 1; }
grep -q '"event":"LevelPassed","name":"Level_013_r1"' "$work/a/analytics.jsonl"

printf '{"ints": {"Current Fake Level": 9' >"$work/a/prefs.json"
"$game" --headless --levels 1 --data-dir "$work/a" >"$work/a3.txt"
grep -qx 'level 1 | template 0 | Level_001_r0 | won' "$work/a3.txt" || { cat "$work/a3.txt"; exit 1; }
ls "$work/a" | grep -q 'prefs.json.corrupt' || { echo "the unreadable store was not set aside"; ls "$work/a"; exit 1; }

"$game" --help | grep -q -- '--headless'
if "$game" --levels; then echo "a flag without its value was accepted"; exit 1; fi
if "$game" --size 540; then echo "a window size without its height was accepted"; exit 1; fi
echo "headless play: ok"
