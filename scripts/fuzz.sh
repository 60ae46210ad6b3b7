#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build/fuzz and fuzzes the host-state restore, the preset
# load, the preferences file, the preset folder's listing and the document reader against the
# framework's parser, each from the inputs kept in
# tests/fuzz/corpus and tests/fuzz/regressions and the seeds that the plug-in's own code writes at build
# time.
#   bash scripts/fuzz.sh --check   what the test command runs: every kept input once, then new inputs
#                                  from a fixed seed up to a fixed number of runs, the five targets
#                                  side by side, so that one commit always gets the same verdict
#   bash scripts/fuzz.sh 1800      each target in turn on every core, for 1800 seconds
#   bash scripts/fuzz.sh           no limit: the five side by side, sharing the cores, until Ctrl-C
#                                  or a finding
# A crash, leak, timeout or sanitizer report fails the run; the input that caused it is left in
# build/fuzz/findings, and belongs in tests/fuzz/regressions once it is mended. The runs without a
# fixed seed gather the inputs worth keeping in build/fuzz/corpus.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/fuzz
targets=(state preset preferences folder documents)
seed=1
declare -A checkRuns=([state]=40000 [preset]=12000 [preferences]=30000 [folder]=12000 [documents]=60000)

# The folders of the target's kept inputs that exist.
kept() {
    local folder
    for folder in "tests/fuzz/corpus/$1" "tests/fuzz/regressions/$1" "$build/tests/fuzz/seeds/$1"; do
        [ -d "$folder" ] && echo "$folder"
    done
}

# The target's fuzzer with the given options, taking new inputs into the given folder.
fuzz() {
    local name=$1 corpus=$2
    shift 2
    mkdir -p "$corpus"
    # shellcheck disable=SC2046
    ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        "$build/tests/fuzz/Lumivex${name^}Fuzzer" "$@" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
        -dict=tests/fuzz/Documents.dict -artifact_prefix="$build/findings/$name-" \
        "$corpus" $(kept "$name") >"$build/logs/$name.log" 2>&1
}

check() { fuzz "$1" "$build/check/$1" -seed="$seed" -runs="${checkRuns[$1]}"; }
explore() { fuzz "$1" "$build/corpus/$1" -fork="$2" -max_total_time="$3"; }

summary() {
    if [ "$mode" = --check ]; then
        # shellcheck disable=SC2046
        echo "$(find $(kept "$1") -type f | wc -l) kept inputs replayed, then new inputs from seed $seed" \
            "up to ${checkRuns[$1]} runs: no finding"
    else
        echo "$(grep -oE '^#[0-9]+' "$build/logs/$1.log" | tail -n 1 | tr -d '#') runs"
    fi
}

report() {
    if [ "$2" -eq 0 ]; then
        echo "$1 fuzzer: $(summary "$1")"
    else
        echo "$1 fuzzer FAILED:"; tail -n 60 "$build/logs/$1.log"
    fi
    return "$2"
}

# Runs the command for every target at once, the target's name first among its arguments.
side_by_side() {
    local command=$1 failed=0 name status
    shift
    declare -A pids
    for name in "${targets[@]}"; do "$command" "$name" "$@" & pids[$name]=$!; done
    for name in "${targets[@]}"; do
        status=0; wait "${pids[$name]}" || status=$?
        report "$name" "$status" || failed=1
    done
    return "$failed"
}

# The preset fuzzer's refused files raise alert windows, so the fuzzers run on a virtual display
# with a window manager.
if [ "${1:-}" = --on-display ]; then
    mode=$2
    if [ "$mode" = --check ]; then
        rm -rf "$build/check"
        side_by_side check
    elif [ "$mode" -gt 0 ]; then
        for name in "${targets[@]}"; do
            status=0; explore "$name" "$(nproc)" "$mode" || status=$?
            report "$name" "$status"
        done
    else
        side_by_side explore $(( ($(nproc) + ${#targets[@]} - 1) / ${#targets[@]} )) 0
    fi
    exit
fi

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DLUMIVEX_FUZZ=ON
cmake --build "$build" --target LumivexFuzz --parallel "$(nproc)"
mkdir -p "$build/findings" "$build/logs"
xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" \
    bash scripts/with-window-manager.sh bash scripts/fuzz.sh --on-display "${1:-0}"
