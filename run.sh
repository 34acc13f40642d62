#!/usr/bin/env bash
# Installs what is missing, builds, and opens the label window on the demo folder.
# Usage: ./run.sh [MODE]   (MODE: dikeyetiket, yatayetiket, urun; default dikeyetiket)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
bin="build/release/bin"
mode="${1:-dikeyetiket}"
if [ -x "$bin/etiket" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
    exec "$bin/etiket" "$mode"
fi
echo "No display here: showing what etiket reads from the demo label file instead."
exec "$bin/etiket-render" fields
