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
# -displayfd lets the server take a free display number itself, so parallel starts never collide.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/number" 2>"$dir/server.log" &
pid=$!
read -r number <"$dir/number"
if [ -z "${number:-}" ]; then
    echo "$0: the X server did not start:" >&2
    cat "$dir/server.log" >&2
    exit 1
fi
DISPLAY=":$number" "$@"
