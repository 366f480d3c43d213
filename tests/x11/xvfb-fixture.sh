#!/bin/sh
# Starts or stops the virtual X server that the window tests run against.
#   xvfb-fixture.sh start STATE   start one on a free display; STATE.display
#                                 gets its name (":N"), STATE.pid its process
#   xvfb-fixture.sh stop STATE    stop the one that start left there
# Screen 0 is what a desktop has; screen 1, 16 bits deep, is one the window
# must refuse. No window manager: the tests place and focus windows alone.
set -eu
action=$1
state=$2

stop() {
    [ -f "$state.pid" ] || return 0
    pid=$(cat "$state.pid")
    if [ -r "/proc/$pid/cmdline" ] && tr '\0' ' ' <"/proc/$pid/cmdline" | grep -q '^Xvfb '; then
        kill "$pid" 2>/dev/null || true
        for _ in $(seq 50); do [ -d "/proc/$pid" ] || break; sleep 0.1; done
    fi
    rm -f "$state.pid" "$state.display" "$state.number"
}

case $action in
start)
    stop # left over from a run that was cut short
    : >"$state.number"
    # -displayfd: the server takes the first free display and writes its
    # number once it accepts clients. Its output must not hold the test
    # runner's pipes open.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -screen 1 640x480x16 -nolisten tcp -noreset \
        3>"$state.number" </dev/null >"$state.log" 2>&1 &
    echo $! >"$state.pid"
    for _ in $(seq 100); do
        if [ -s "$state.number" ]; then
            echo ":$(tr -d '\n' <"$state.number")" >"$state.display"
            echo "Xvfb $(cat "$state.display") (pid $(cat "$state.pid"))"
            exit 0
        fi
        [ -d "/proc/$(cat "$state.pid")" ] || break
        sleep 0.1
    done
    echo "Xvfb did not start:" >&2
    cat "$state.log" >&2
    stop
    exit 1
    ;;
stop) stop ;;
*) echo "usage: $0 start|stop STATE" >&2; exit 2 ;;
esac
