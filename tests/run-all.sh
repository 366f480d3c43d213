#!/usr/bin/env bash
# Builds and runs every test: the plain build, the sanitizer builds and the
# Windows build under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

for preset in default asan tsan; do
  echo "=== $preset ==="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done

if [ -x .ci/windows-tests.sh ]; then
  echo "=== windows (under Wine) ==="
  .ci/windows-tests.sh
fi
