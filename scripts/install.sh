#!/usr/bin/env bash
# Builds the VST3 plug-in in Release and installs it into ~/.vst3, where Linux hosts look for it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

build=build/release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DLUMIVEX_BUILD_TESTS=OFF
cmake --build "$build" --target OrvantaLumivex_VST3 --parallel "$(nproc)"

# Run through sudo, the bundle still goes to the invoking user's plug-in folder.
user="${SUDO_USER:-$(id -un)}"
home="$(getent passwd "$user" | cut -d: -f6)"
target="$home/.vst3"
bundle="$build/OrvantaLumivex_artefacts/Release/VST3/OrvantaLumivexVst3.vst3"

mkdir -p "$target"
rm -rf "$target/OrvantaLumivexVst3.vst3"
cp -R "$bundle" "$target/"
[ "$user" = "$(id -un)" ] || chown -R "$user": "$target"

echo "Installed $target/OrvantaLumivexVst3.vst3"
