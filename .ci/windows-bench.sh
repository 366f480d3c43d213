#!/usr/bin/env bash
# The engine benchmark of the 32-bit Windows build, under Wine: builds the
# windows preset's engine_bench and runs it in a fresh Wine session that ends
# with this script. Arguments go to the bench. Not part of any test run:
# speed is measured, never tested.
set -euo pipefail
cd "$(dirname "$0")/.."

for tool in i686-w64-mingw32-g++-posix wine wineserver; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run tools/install-dependencies.sh" >&2; exit 1; }
done

cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)" --target engine_bench

source .ci/wine-env.sh

wine build/windows/bench/engine_bench.exe "$@"
