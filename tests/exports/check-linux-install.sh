#!/bin/sh
# Installs the build into a fresh prefix and checks that the plug-in, and
# only it, lands in lib/vst, loadable as it was built.
set -eu
cmake=$1
build=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" >/dev/null
installed=$(cd "$prefix" && find . -type f | sort)
if [ "$installed" != "./lib/vst/QuelvarnReverb.so" ]; then
  echo "installed files:"; echo "$installed"; exit 1
fi
cmp "$prefix/lib/vst/QuelvarnReverb.so" "$build/core/QuelvarnReverb.so"
