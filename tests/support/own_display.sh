#!/usr/bin/env bash
# Runs a window test under an X server of its own: keys and clicks that one test sends through the
# display reach only its own windows, whatever other tests run beside it, and an overloaded shared
# server can no longer refuse a test its display.
set -uo pipefail
dir=$(mktemp -d "${TMPDIR:-/tmp}/wl-display.XXXXXX") || exit 1
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    rm -rf -- "$dir"
}
trap cleanup EXIT
trap 'exit 143' TERM INT
mkfifo "$dir/number"
# Each server gets a display number of its own choosing rather than the first free one that
# -displayfd would find: a server found free while it is still shutting down removes its socket
# file after the next server has made its own under the same name, and the toolkit then cannot
# open that display. Named displays take the server's lock file, which goes only after the
# sockets, so two servers never share a number. -displayfd still says when the server is ready.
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
DISPLAY=":$number" "$@"
status=$?
if ! kill -0 "$pid" 2>/dev/null; then
    echo "$0: the X server of display :$number ended during the test:" >&2
    cat "$dir/server.log" >&2
fi
exit "$status"
