#!/usr/bin/env bash
# Builds everything and runs every test. Tests that open windows run on a virtual display with
# a window manager, as the framework's X11 windows need one.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

build=build/tests
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DLUMIVEX_BUILD_TESTS=ON
cmake --build "$build" --parallel "$(nproc)"

xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" \
    bash scripts/with-window-manager.sh \
    ctest --test-dir "$build" --output-on-failure --timeout 600
