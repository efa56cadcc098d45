#!/usr/bin/env bash
# Runs a window test under an X server of its own: keys and clicks that one test sends through the
# display reach only its own windows, whatever other tests run beside it, and an overloaded shared
# server can no longer refuse a test its display.
set -uo pipefail
# No accessibility bridge: a new display has no session bus, so each GTK program would start one
# (dbus-launch) for the bridge, a second or two of CPU per window test that no test uses.
export NO_AT_BRIDGE=1
. "$(dirname "$0")/time_factor.sh"
dir=$(mktemp -d "${TMPDIR:-/tmp}/wl-display.XXXXXX") || exit 1
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    rm -rf -- "$dir"
}
trap cleanup EXIT
trap 'exit 143' TERM INT
mkfifo "$dir/number"
# Each server takes a display number at random rather than the first free one, which -displayfd
# alone would choose: a server that is still shutting down frees its number before it removes its
# socket file, so the next server on that number lost its socket and the test's program could not
# open the display. A number in use makes the server fail, and another is tried; -displayfd still
# says when the server listens.
number=
for attempt in $(seq 1 50); do
    candidate=$((1000 + RANDOM % 29000))
    Xvfb ":$candidate" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
        3>"$dir/number" 2>"$dir/server.log" &
    pid=$!
    read -r number <"$dir/number"
    [ -n "${number:-}" ] && break
    wait "$pid" 2>/dev/null
    pid=
done
if [ -z "${number:-}" ]; then
    echo "$0: the X server did not start:" >&2
    cat "$dir/server.log" >&2
    exit 1
fi
# The test starts only once the server answers a client.
tries=0
until DISPLAY=":$number" xdotool getdisplaygeometry >/dev/null 2>&1; do
    tries=$((tries + 1))
    if [ $tries -ge $(scaled 300) ] || ! kill -0 "$pid" 2>/dev/null; then
        echo "$0: the X server of display :$number does not answer:" >&2
        cat "$dir/server.log" >&2
        exit 1
    fi
    sleep 0.1
done
DISPLAY=":$number" "$@"
status=$?
if ! kill -0 "$pid" 2>/dev/null; then
    echo "$0: the X server of display :$number ended during the test:" >&2
    cat "$dir/server.log" >&2
fi
exit "$status"
