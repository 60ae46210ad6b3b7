#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build/fuzz and fuzzes the host-state restore and the
# preset load side by side, from the seed corpus that the plug-in's own code wrote at build time.
#   bash scripts/fuzz.sh 60   each fuzzer stops after 60 seconds (the test command's run)
#   bash scripts/fuzz.sh      no time limit: they run until Ctrl-C or until one finds a fault
# A crash, leak, timeout or sanitizer report fails the run; the input that caused it is left in
# build/fuzz/findings, and the inputs found worth keeping in build/fuzz/corpus.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/fuzz
seconds="${1:-0}"

fuzz() {
    local name=$1 log="$build/logs/$1.log"
    mkdir -p "$build/corpus/$name" "$build/findings" "$build/logs"
    ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        "$build/tests/fuzz/Lumivex${name^}Fuzzer" -max_total_time="$seconds" -timeout=10 -detect_leaks=1 \
        -max_len=16384 -dict=tests/fuzz/Documents.dict -print_final_stats=1 -artifact_prefix="$build/findings/$name-" \
        "$build/corpus/$name" "$build/tests/fuzz/seeds/$name" >"$log" 2>&1
}

# The preset fuzzer's refused files raise alert windows, so the fuzzers run on a virtual display
# with a window manager.
if [ "${2:-}" = --on-display ]; then
    fuzz state & state=$!
    fuzz preset & preset=$!
    failed=0
    for name in state preset; do
        if wait "${!name}"; then
            echo "$name fuzzer: $(grep -E '^Done [0-9]+ runs' "$build/logs/$name.log")"
        else
            echo "$name fuzzer FAILED:"; tail -n 60 "$build/logs/$name.log"; failed=1
        fi
    done
    exit "$failed"
fi

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DLUMIVEX_FUZZ=ON
cmake --build "$build" --target LumivexFuzz --parallel "$(nproc)"
xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" \
    bash scripts/with-window-manager.sh bash scripts/fuzz.sh "$seconds" --on-display
