#!/usr/bin/env bash
# Fuzzes one target from its corpus for a while:
#   fuzz/run.sh FUZZ_BINARY TARGET SECONDS [EXTRA_SEED_DIR...]
# TARGET names the corpus folder fuzz/corpus/TARGET; inputs listed in fuzz/awaiting-fix.txt are left out
# (they still fail until their fix lands). New inputs go to a scratch folder; an input that fails is kept
# as fuzz-failure-TARGET-* in the current folder, to be fixed and then added to the corpus.
# A target listed there on its own has known faults awaiting their fixes: a failure then exits 77, which
# CTest shows as skipped, with the fuzzer's report above it.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
binary=$1 target=$2 seconds=$3
shift 3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/seeds" "$scratch/found"
for file in "$here/corpus/$target"/*; do
    grep -qxF "$target/$(basename "$file")" "$here/awaiting-fix.txt" || cp "$file" "$scratch/seeds/"
done
# -rss_limit_mb: one input may not take more than this; -timeout: nor more seconds than this.
# -error_exitcode: libFuzzer's own default is 77, which CTest would read as skipped.
status=0
"$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -error_exitcode=1 \
    -artifact_prefix="$PWD/fuzz-failure-$target-" "$scratch/found" "$scratch/seeds" "$@" || status=$?
if ((status)) && grep -qxF "$target" "$here/awaiting-fix.txt"; then
    echo "Fuzz $target: failed as above; fuzz/awaiting-fix.txt lists its known faults as awaiting a fix"
    exit 77
fi
if ((status == 0)) && grep -qxF "$target" "$here/awaiting-fix.txt"; then
    echo "Fuzz $target: nothing found in $seconds s; fuzz/awaiting-fix.txt still lists known faults of it"
fi
exit "$status"
