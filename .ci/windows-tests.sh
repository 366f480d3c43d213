#!/usr/bin/env bash
# The 32-bit Windows build: cross-compiles the windows preset with mingw-w64
# and runs its tests under Wine, in a fresh Wine session and a virtual X
# display that end with this script.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

for tool in i686-w64-mingw32-g++-posix i686-w64-mingw32-objdump wine wineserver Xvfb; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run tools/install-dependencies.sh" >&2; exit 1; }
done

cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"

# Programs with a user interface get a virtual display of their own, up
# before Wine's desktop process starts; with no window manager there, the
# Wine session keeps windows unmanaged.
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 </dev/null &
xvfb_pid=$!
end_display() { kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; rm -f "$display_file"; }
trap end_display EXIT
quelvarn_after_wine() { end_display; } # wine-env.sh's trap, which replaces the one above, calls this
for _ in $(seq 100); do
  [ -s "$display_file" ] && break
  sleep 0.1
done
[ -s "$display_file" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$display_file")"

source .ci/wine-env.sh

ctest --preset windows -j "$jobs"
