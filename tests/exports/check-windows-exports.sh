#!/usr/bin/env bash
# The DLL must export exactly one name, main, and import only Windows system
# DLLs: no C++ runtime, libgcc or winpthread DLL that a user's machine lacks.
set -euo pipefail
objdump=$1
plugin=$2
status=0
table=$("$objdump" -p "$plugin")

# The name table lists one "[ordinal] name" line per export.
exports=$(printf '%s\n' "$table" |
  sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' |
  sed -n 's/^[[:space:]]*\[[[:space:]]*[0-9]*\][[:space:]]*\(.*\)$/\1/p' | sort)
if [ "$exports" != "main" ]; then
  echo "exported names other than exactly main:"; echo "${exports:-(none)}"; status=1
fi

imports=$(printf '%s\n' "$table" | sed -n 's/^[[:space:]]*DLL Name: \(.*\)$/\1/p' | sort -u)
for dll in $imports; do
  case "$(printf '%s' "$dll" | tr '[:upper:]' '[:lower:]')" in
    kernel32.dll|user32.dll|gdi32.dll|msvcrt.dll|advapi32.dll|shell32.dll|ole32.dll|comctl32.dll|msimg32.dll) ;;
    *) echo "imports a DLL that is not part of Windows: $dll"; status=1 ;;
  esac
done

[ $status -eq 0 ] && echo "exports: main; imports: $(echo $imports)"
exit $status
