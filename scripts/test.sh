#!/usr/bin/env bash
# Builds everything and runs every test; runs them all again under AddressSanitizer with
# UndefinedBehaviorSanitizer, and the host tests with the unit tests whose threads meet the host's
# under ThreadSanitizer; then replays every input the fuzzers keep and fuzzes each target for a fixed
# number of runs from a fixed seed. Tests that open windows run on a virtual display with a window
# manager, as the framework's X11 windows need one.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

run_headless() {
    xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" \
        bash scripts/with-window-manager.sh "$@"
}

build=build/tests
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DLUMIVEX_BUILD_TESTS=ON
cmake --build "$build" --parallel "$(nproc)"
run_headless ctest --test-dir "$build" --output-on-failure --timeout 600
# The host-level validator's summary line, from the log of that run.
grep '^validation: ' "$build/Testing/Temporary/LastTest.log"

tsan=build/tsan
cmake -S . -B "$tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMIVEX_BUILD_TESTS=ON -DLUMIVEX_SANITIZER=thread
cmake --build "$tsan" --target LumivexTests LumivexHostTests --parallel "$(nproc)"
TSAN_OPTIONS=halt_on_error=1 run_headless ctest --test-dir "$tsan" --output-on-failure --timeout 600

asan=build/asan
cmake -S . -B "$asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DLUMIVEX_BUILD_TESTS=ON -DLUMIVEX_SANITIZER=address
cmake --build "$asan" --target LumivexTests LumivexHostTests --parallel "$(nproc)"
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    run_headless ctest --test-dir "$asan" --output-on-failure --timeout 600

bash scripts/fuzz.sh --check
