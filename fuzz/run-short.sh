#!/usr/bin/env bash
# The short fuzz pass of the test run: every fuzz target for a fixed time from its corpus,
# two at a time. New inputs go to a scratch folder, never into the committed corpus; a crash
# leaves its input in the scratch folder and fails the pass.
#   fuzz/run-short.sh [SECONDS_PER_TARGET] [BUILD_DIR]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
seconds="${1:-40}"
# The build folder is taken from where the caller stands.
build="$(cd "${2:-$here/../build/asan}" && pwd)"
cd "$here"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/etiket-fuzz-XXXXXX")"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/../tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1"

run_target() {
    local name="$1" seconds="$2" build="$3" scratch="$4"
    mkdir -p "$scratch/$name"
    # -timeout and -rss_limit_mb: a hang or a memory blow-up is a finding like a crash.
    if "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -seed=1 -timeout=30 \
        -rss_limit_mb=2048 -print_final_stats=1 -dict="dict/$name.dict" \
        -artifact_prefix="$scratch/$name/" "$scratch/$name" "corpus/$name" \
        >"$scratch/$name.log" 2>&1; then
        echo "fuzz_$name: $(grep -E '^stat::number_of_executed_units' "$scratch/$name.log" |
            awk '{print $2}') runs, $(grep -Eo 'cov: [0-9]+' "$scratch/$name.log" | tail -1)"
    else
        echo "fuzz_$name FAILED; its log and input are in $scratch/$name" >&2
        tail -40 "$scratch/$name.log" >&2
        return 1
    fi
}
export -f run_target

targets=(label_file template prepared_report script display_format barcode pipeline)
printf '%s\n' "${targets[@]}" |
    xargs -P 2 -I{} bash -c 'run_target "$@"' _ {} "$seconds" "$build" "$scratch"
rm -rf "$scratch"
