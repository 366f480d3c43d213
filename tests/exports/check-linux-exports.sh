#!/usr/bin/env bash
# The plug-in must export exactly one symbol, main, and depend on no shared
# library beyond the C library, libm and the X client library.
set -euo pipefail
plugin=$1
status=0

exports=$(nm -D --defined-only "$plugin" | awk '{print $NF}' | sort -u)
if [ "$exports" != "main" ]; then
  echo "exported symbols other than main:"; echo "$exports"; status=1
fi

needed=$(readelf -d "$plugin" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p' | sort -u)
for lib in $needed; do
  case "$lib" in
    libc.so.*|libm.so.*|libX11.so.*|libXext.so.*|ld-linux*) ;;
    *) echo "unexpected shared library: $lib"; status=1 ;;
  esac
done

[ $status -eq 0 ] && echo "exports: main; needs: $(echo $needed)"
exit $status
