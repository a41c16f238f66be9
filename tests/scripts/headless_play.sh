#!/usr/bin/env bash
# Headless play end to end: one line per level (with the coins held before and after), the same seed
# gives the same lines, ad outcomes follow --ads (either spelling), a second run on the same data folder
# continues where the first stopped, a garbage key-value file is set aside, a recorded run replays to the same lines, --level plays one level file, and unusable flags and data
# folders are refused, as is a store that cannot be read; saves that fail end the run with a failure status.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$game" --headless --levels 12 --seed 7 --data-dir "$work/a" >"$work/a.txt"
"$game" --headless --levels 12 --seed 7 --data-dir "$work/b" >"$work/b.txt"
diff "$work/a.txt" "$work/b.txt"
[ "$(wc -l <"$work/a.txt")" -eq 12 ] || { echo "expected 12 lines"; cat "$work/a.txt"; exit 1; }
coins='coins [0-9]+ -> [0-9]+'
grep -Eqx "level 1 \\| template 0 \\| Level_001_r0 \\| won \\| finish \\| 3 coins picked up \\| $coins" "$work/a.txt"
# Enemies fight back: a level may be lost and played again, so the last line is level 12 or below.
line_pattern='^level [0-9]+ \| template [0-9]+ \| Level_[0-9]{3}_r[0-9]+ \| (won|lost) \| .* \| coins [0-9]+ -> [0-9]+'
grep -Evq "$line_pattern" "$work/a.txt" && { echo "a line out of shape"; cat "$work/a.txt"; exit 1; }
last_level=$(tail -n 1 "$work/a.txt" | awk '{print $2}')
tail -n 1 "$work/a.txt" | grep -q ' | won | ' && next_level=$((last_level + 1)) || next_level=$last_level
grep -Eq ' \| interstitial( \||$)' "$work/a.txt" || { echo "no interstitial in 12 levels"; cat "$work/a.txt"; exit 1; }
# A newcomer's first four levels are free of interstitials, and the twelve levels hold at most three.
grep -E '^level [1-4] \|.* \| interstitial( \||$)' "$work/a.txt" && { echo "an interstitial in the first four levels"; exit 1; }
[ "$(grep -Ec ' \| interstitial( \||$)' "$work/a.txt")" -le 3 ] || { echo "more than three interstitials"; cat "$work/a.txt"; exit 1; }

# The scripted ad network follows --ads.
"$game" --headless --levels 2 --ads=skip --data-dir "$work/skip" >"$work/skip.txt"
# The second level has a fight: its line says how it went between the ending and the coins.
# Then the coins picked up, the money blocks opened and the keys held, where there are any.
fight='[0-9]+ kills?, [0-9]+ hits? taken[^|]*( \| [0-9]+ coins? picked up)?( \| [0-9]+ money blocks? opened)?( \| keys [0-9]+)?'
grep -Eqx "level 2 \\| template 1 \\| Level_002_r1 \\| won \\| finish \\| $fight \\| $coins \\| reward forfeited" "$work/skip.txt" || { cat "$work/skip.txt"; exit 1; }
"$game" --headless --levels 2 --ads none --data-dir "$work/none" >"$work/none.txt"
grep -Eqx "level 2 \\| template 1 \\| Level_002_r1 \\| won \\| finish \\| $fight \\| $coins \\| reward video not ready" "$work/none.txt" || { cat "$work/none.txt"; exit 1; }

# The rate prompt of a level far enough on is answered as --rate says, and play goes on.
mkdir "$work/rate"
printf '{"ints": {"Current Fake Level": 13}}' >"$work/rate/prefs.json"
"$game" --headless --levels 2 --rate=feedback --data-dir "$work/rate" >"$work/rate.txt"
grep -q '^level 13 | .* | rate prompt: feedback$' "$work/rate.txt" || { cat "$work/rate.txt"; exit 1; }
[ "$(wc -l <"$work/rate.txt")" -eq 2 ] || { echo "play did not go on"; cat "$work/rate.txt"; exit 1; }
grep -qx 'level 13 | version .* | FUN GAME' "$work/rate/feedback.txt" || { cat "$work/rate/feedback.txt"; exit 1; }

"$game" --headless --levels 2 --seed 7 --data-dir "$work/a" >"$work/a2.txt"
# The second run goes on at the level after the first run's last one.
head -n 1 "$work/a2.txt" | grep -q "^level $next_level | " || { echo "expected level $next_level"; cat "$work/a.txt" "$work/a2.txt"; exit 1; }
grep -q '"event":"LevelPassed","name":"Level_0' "$work/a/analytics.jsonl"

printf '{"ints": {"Current Fake Level": 9' >"$work/a/prefs.json"
"$game" --headless --levels 1 --data-dir "$work/a" >"$work/a3.txt"
grep -Eqx "level 1 \\| template 0 \\| Level_001_r0 \\| won \\| finish \\| 3 coins picked up \\| $coins" "$work/a3.txt" || { cat "$work/a3.txt"; exit 1; }
ls "$work/a" | grep -q 'prefs.json.corrupt' || { echo "the unreadable store was not set aside"; ls "$work/a"; exit 1; }

# Two presses of the developer key N (78): the first held over a frame, the second pressed and released
# together, so the release waits a frame. Replaying while recording writes those frames down; replaying
# that recording gives the same lines and the same recording again.
cat >"$work/keys.json" <<'EOF'
{"version": 1, "seed": 7, "screen": {"width": 1080, "height": 1920}, "frameSeconds": 0.016666668, "frameCount": 0,
 "frames": [{"frame": 30, "events": [{"kind": "KeyDown", "id": 78}]}, {"frame": 31, "events": [{"kind": "KeyUp", "id": 78}]},
            {"frame": 400, "events": [{"kind": "KeyDown", "id": 78}, {"kind": "KeyUp", "id": 78}]}]}
EOF
"$game" --headless --levels 3 --replay "$work/keys.json" --record "$work/r1.json" --data-dir "$work/r1" >"$work/r1.txt"
# Only keys were recorded: nobody steers the creature, so the level is given up.
grep -Eqx "level 3 \\| template 2 \\| Level_003_r2 \\| lost \\| gave up \\| $coins \\| retry" "$work/r1.txt" || { echo "N did not skip levels"; cat "$work/r1.txt"; exit 1; }
grep -q '"frame": 401' "$work/r1.json" || { echo "the held-over release was not recorded"; cat "$work/r1.json"; exit 1; }
"$game" --headless --levels 3 --replay "$work/r1.json" --record "$work/r2.json" --data-dir "$work/r2" >"$work/r2.txt"
diff "$work/r1.txt" "$work/r2.txt"
diff "$work/r1.json" "$work/r2.json"

# --level plays one level file over and over: the 30-enemy trial is a fight from the start, and a file
# that is not there is refused before anything is played.
trial="$(dirname "$0")/../../content/trials/crowd-30.json"
"$game" --headless --levels 2 --seed 1 --ads none --level "$trial" --data-dir "$work/trial" >"$work/trial.txt"
[ "$(grep -Ec '^level [12] \| template 0 \| Level_00[12]_r[01] \| (won|lost) \| .*[0-9]+ hits? taken' "$work/trial.txt")" -eq 2 ] ||
    { echo "the trial was not played twice as a fight"; cat "$work/trial.txt"; exit 1; }
grep -q '^Level file' "$work/trial/console.log" && { echo "the trial was refused"; cat "$work/trial/console.log"; exit 1; }
status=0
"$game" --headless --level "$work/absent-level.json" --data-dir "$work/trial" >/dev/null 2>"$work/bad.txt" || status=$?
[ "$status" -eq 2 ] && grep -qF "$work/absent-level.json" "$work/bad.txt" || { echo "a missing level file: $status"; cat "$work/bad.txt"; exit 1; }

# Bad recordings: a message naming the file and a plain failure, never a crash.
printf '{"version": 1,' >"$work/broken.json"
printf '{"version": 99}' >"$work/future.json"
for bad in "$work/absent.json" "$work/broken.json" "$work/future.json" "$work"; do
    status=0
    "$game" --headless --replay "$bad" --data-dir "$work/bad" >/dev/null 2>"$work/bad.txt" || status=$?
    [ "$status" -eq 1 ] || { echo "replaying $bad exited with $status"; exit 1; }
    grep -qF "$bad" "$work/bad.txt" || { echo "no message naming $bad"; cat "$work/bad.txt"; exit 1; }
done
status=0
"$game" --headless --levels 1 --record "$work/no-such-folder/r.json" --data-dir "$work/bad" >/dev/null 2>"$work/bad.txt" || status=$?
[ "$status" -eq 1 ] && grep -qF "$work/no-such-folder/r.json" "$work/bad.txt" || { echo "an unwritable recording was not reported"; exit 1; }

# A data folder that cannot hold the progress: said once, nothing played, a failure status. A folder is
# made read-only with the immutable attribute where it can be set (root ignores permission bits).
touch "$work/plain-file"
mkdir "$work/read-only"
if chattr +i "$work/read-only" 2>/dev/null; then
    trap 'chattr -i "$work/read-only"; rm -rf "$work"' EXIT
elif [ "$(id -u)" -ne 0 ]; then
    chmod a-w "$work/read-only"
fi
for unwritable in "$work/plain-file" "$work/plain-file/saves" "$work/read-only"; do
    if [ "$unwritable" = "$work/read-only" ] && touch "$work/read-only/probe" 2>/dev/null; then
        echo "no way to make a read-only folder here: that case is not checked"
        continue
    fi
    status=0
    "$game" --headless --levels 2 --data-dir "$unwritable" >"$work/unwritable.txt" 2>&1 || status=$?
    [ "$status" -eq 1 ] || { echo "$unwritable: exited with $status"; cat "$work/unwritable.txt"; exit 1; }
    [ "$(wc -l <"$work/unwritable.txt")" -eq 1 ] &&
        grep -q "^Progress cannot be saved in $unwritable (.*): choose another folder with --data-dir$" \
            "$work/unwritable.txt" || { echo "$unwritable: not said once"; cat "$work/unwritable.txt"; exit 1; }
done
[ -z "$(ls -A "$work/read-only")" ] || { echo "the write check left files behind"; ls -A "$work/read-only"; exit 1; }
[ -z "$(ls -A "$work/a" | grep write-check)" ] || { echo "the write check left files behind"; exit 1; }

# A store that is there but cannot be read may hold all the progress: named, never played over, exit 1.
mkdir "$work/loop"
ln -s prefs.json "$work/loop/prefs.json"
status=0
"$game" --headless --levels 1 --data-dir "$work/loop" >"$work/loop.txt" 2>&1 || status=$?
[ "$status" -eq 1 ] && grep -q "prefs.json cannot be read" "$work/loop.txt" && ! grep -q '^level ' "$work/loop.txt" ||
    { echo "an unreadable store: exited with $status"; cat "$work/loop.txt"; exit 1; }
[ -L "$work/loop/prefs.json" ] || { echo "the unreadable store was replaced"; exit 1; }

# Under a file-size limit the store's saves fail (it is larger than the limit): said once, play goes on,
# and the run ends with a failure status, never with the signal.
mkdir "$work/fsize"
printf '{"ints": {"Current Fake Level": 3}, "strings": {"Pad": "%s"}}' "$(head -c 2000 /dev/zero | tr '\0' x)" \
    >"$work/fsize/prefs.json"
set +o pipefail
(ulimit -f 1; exec "$game" --headless --levels 1 --data-dir "$work/fsize") 2>&1 | cat >"$work/fsize.txt"
status=${PIPESTATUS[0]}
set -o pipefail
[ "$status" -eq 1 ] || { echo "under a file-size limit: exited with $status"; cat "$work/fsize.txt"; exit 1; }
[ "$(grep -c 'PlayerPrefs: cannot write' "$work/fsize.txt")" -eq 1 ] &&
    grep -q '^level 3 | ' "$work/fsize.txt" && grep -q "^Progress could not be saved in $work/fsize" "$work/fsize.txt" ||
    { echo "under a file-size limit: not said once, or play stopped"; cat "$work/fsize.txt"; exit 1; }

"$game" --help | grep -q -- '--headless'
"$game" --help | grep -q -- '--replay FILE'
# Flags it cannot use: a message naming the rule, the usage, and exit status 2 before anything is played.
for bad in "--levels" "--levels 0" "--size 540" "--frames 10"; do
    status=0
    # shellcheck disable=SC2086
    "$game" $bad --data-dir "$work/flags" >/dev/null 2>"$work/flags.txt" || status=$?
    [ "$status" -eq 2 ] || { echo "$bad exited with $status"; exit 1; }
    grep -q -- "^${bad%% *} " "$work/flags.txt" || { echo "no message for $bad"; cat "$work/flags.txt"; exit 1; }
    grep -q -- '--help' "$work/flags.txt" || { echo "no usage after $bad"; exit 1; }
done
[ ! -e "$work/flags" ] || { echo "a rejected command line still made its data folder"; exit 1; }
echo "headless play: ok"
