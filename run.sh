#!/usr/bin/env bash
# Installs what is missing, builds, and opens the label window on the demo folder. Without a
# display it renders the demo labels to PDF files instead and prints where they are.
# Usage: ./run.sh [MODE]   (MODE: dikeyetiket, yatayetiket, urun; default dikeyetiket)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
bash scripts/install-deps.sh
cmake --preset release >/dev/null
# Only what runs here: the tests and benchmarks take much longer to build.
cmake --build --preset release --target etiket etiket-render demo_folder
bin="build/release/bin"
mode="${1-dikeyetiket}" # an explicit "" is the empty mode: all six buttons
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$bin/etiket" "$mode"
fi

out="$(pwd)/build/release/demo-labels"
echo "No display here (neither DISPLAY nor WAYLAND_DISPLAY is set), so no window opens."
echo "Rendering the demo labels over demo/temp/etiket.json to PDF instead:"
mkdir -p "$out"
for template in demo/Rapor/etiket/*.fr3; do
    name="$(basename "$template" .fr3)"
    # The tool prints the path of the file it wrote.
    "$bin/etiket-render" render "$template" --data demo/temp/etiket.json --out "$out/$name.pdf"
done
