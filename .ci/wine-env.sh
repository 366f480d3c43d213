# Sourced: a Wine session for one run of the Windows tests.
#
# A fresh prefix in a temporary folder owned by this user, quiet output, no
# Mono/Gecko installers and no debugger (with winedbg a crash can end in exit
# code 0), a persistent wineserver so that each program starts in
# milliseconds, and windows that need no window manager. The session ends
# with the shell: an EXIT trap stops the server, waits for it, removes the
# folder, and then calls quelvarn_after_wine if the sourcing shell defines it
# (the trap replaces any EXIT trap the shell had).

quelvarn_wine_dir=$(mktemp -d "${TMPDIR:-/tmp}/quelvarn-wine.XXXXXX")
export WINEPREFIX="$quelvarn_wine_dir/prefix"
export WINEARCH=win32
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=d;winemenubuilder.exe=d;winedbg.exe=d"

quelvarn_wine_end() {
    # The server's helpers inherit whatever output they were started with;
    # waiting here makes sure none of them still holds the caller's pipes.
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
    rm -rf "$quelvarn_wine_dir"
    if command -v quelvarn_after_wine >/dev/null; then quelvarn_after_wine; fi
}
trap quelvarn_wine_end EXIT

# The server needs the prefix folder; Wine fills an empty one on first use.
mkdir -p "$WINEPREFIX"
wineserver -p >/dev/null 2>&1 </dev/null
# Filling the prefix starts Wine's services; their output goes nowhere.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 </dev/null
