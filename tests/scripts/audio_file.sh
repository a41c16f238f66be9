#!/usr/bin/env bash
# --audio-file end to end: a headless run writes the same sound every time, the player's mutes are heard
# (both muted: digital silence), and a file that cannot be written stops the game before it plays.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Bytes of sound past the 44-byte header that are not zero.
loud_bytes() { tail -c +45 "$1" | tr -d '\0' | wc -c; }

"$game" --headless --levels 1 --seed 3 --data-dir "$work/a" --audio-file "$work/a.wav" >/dev/null
"$game" --headless --levels 1 --seed 3 --data-dir "$work/b" --audio-file="$work/b.wav" >/dev/null
cmp "$work/a.wav" "$work/b.wav" || { echo "the same run made another sound"; exit 1; }
[ "$(head -c 4 "$work/a.wav")" = RIFF ] || { echo "not a WAV file"; exit 1; }
[ "$(loud_bytes "$work/a.wav")" -gt 100000 ] || { echo "the run was silent"; exit 1; }

# The player's settings record lives in the data folder's database.
sqlite3 "$work/a/cache.tmp" "UPDATE UserSettings SET musicMuted = 1, fxMuted = 1"
"$game" --headless --levels 1 --seed 3 --data-dir "$work/a" --audio-file "$work/muted.wav" >/dev/null
[ "$(stat -c %s "$work/muted.wav")" -gt 100000 ] || { echo "the muted run wrote no samples"; exit 1; }
[ "$(loud_bytes "$work/muted.wav")" -eq 0 ] || { echo "muted, yet not silent"; exit 1; }
sqlite3 "$work/a/cache.tmp" "UPDATE UserSettings SET musicMuted = 1, fxMuted = 0"
"$game" --headless --levels 1 --seed 3 --data-dir "$work/a" --audio-file "$work/effects.wav" >/dev/null
[ "$(loud_bytes "$work/effects.wav")" -gt 1000 ] || { echo "the effects went with the music"; exit 1; }

# A damaged record (a volume out of range, another that is not a number) still plays, and is heard.
sqlite3 "$work/a/cache.tmp" "UPDATE UserSettings SET musicMuted = 0, musicVolume = 7, fxVolume = 'loud'"
"$game" --headless --levels 1 --seed 3 --data-dir "$work/a" --audio-file "$work/damaged.wav" >/dev/null
[ "$(loud_bytes "$work/damaged.wav")" -gt 100000 ] || { echo "the damaged record silenced the game"; exit 1; }

set +e
"$game" --headless --levels 1 --data-dir "$work/c" --audio-file "$work/missing/x.wav" >"$work/out.txt" 2>"$work/err.txt"
status=$?
set -e
[ "$status" -eq 2 ] || { echo "expected exit 2, got $status"; cat "$work/err.txt"; exit 1; }
grep -q "The sound cannot be written to $work/missing/x.wav" "$work/err.txt" || { cat "$work/err.txt"; exit 1; }
[ ! -s "$work/out.txt" ] || { echo "it played"; cat "$work/out.txt"; exit 1; }
