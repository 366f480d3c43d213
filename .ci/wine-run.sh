#!/bin/sh
# Runs one Windows program under Wine: CTest's emulator for the windows preset.
# Inside a session from wine-env.sh it uses that session's prefix; otherwise
# a quiet default, so that a developer can run ctest by hand.
: "${WINEDEBUG:=-all}"
: "${WINEDLLOVERRIDES:=mscoree,mshtml=d;winemenubuilder.exe=d;winedbg.exe=d}"
export WINEDEBUG WINEDLLOVERRIDES
exec wine "$@"
