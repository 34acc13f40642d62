#!/usr/bin/env bash
# Installs what is missing, builds the dev (gcc) and sanitizer (clang, with the fuzz targets)
# configurations, runs every test in each, then the short fuzz pass.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
bash scripts/install-deps.sh
for preset in dev asan; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done
fuzz/run-short.sh 40 build/asan
