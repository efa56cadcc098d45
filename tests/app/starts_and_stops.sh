#!/bin/sh
# The whole program under the virtual display, with throwaway configuration and data folders:
#  - a fresh user's start makes the settings from their template, records the version for the
#    theme package installer, and a close as a window manager sends it ends the program with 0,
#    writing the weight-unit digits and the window's place;
#  - a store saved by the project manager opens when named on the command line, and the place the
#    window had when it was closed comes back on the next start;
#  - asked for, the program marks the end of its start-up on its standard output, and by then has
#    loaded no GL driver;
#  - a data archive without the default skin shows the "Error" box and the program fails;
#  - the start-up's update check asks the loopback stand-in of the update service, which answers
#    ten seconds late, and the window closes before that answer.
# Usage: starts_and_stops.sh <Wareloom> <make_store> <wm_close> <setup_user> <http_server.py>
set -eu
. "$(dirname "$0")/../support/time_factor.sh"
program=$1
make_store=$2
wm_close=$3
setup_user=$4
http_server=$5
home=$(mktemp -d)
broken=$(mktemp -d "$(dirname "$program")/broken-archive.XXXXXX")
pid=
service=
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  if [ -n "$service" ]; then kill "$service" 2>/dev/null || true; fi
  rm -rf "$home" "$broken"
}
trap cleanup EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data"
config=$home/config/Wareloom

fail() { echo "starts_and_stops: $*" >&2; exit 1; }

# The id of the program's first window whose title is exactly $1, waiting up to a minute for it.
# Other tests' windows on the same display may bear that title too.
window_titled() {
  tries=0
  while [ $tries -lt $(scaled 600) ]; do
    id=$(xdotool search --all --pid "$pid" --name "^$1\$" 2>/dev/null | head -n 1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
    tries=$((tries + 1))
  done
  return 1
}

# Starts the program (arguments as given) and answers the id of its main window titled $1.
# Under heavy load the toolkit has, once in many runs, failed to open the display though the
# display answered before and after ("Unable to initialize GTK+"): the program then ends at once
# with 255 and nothing shown, and is started once more, saying so. Any other end fails the test.
start() {
  title=$1; shift
  for attempt in 1 2; do
    "$@" &
    pid=$!
    window=$(window_titled "$title") && return 0
    if kill -0 "$pid" 2>/dev/null; then
      status="none, still running"
    else
      status=0
      wait "$pid" || status=$?
      pid=
    fi
    [ "$attempt" = 1 ] && [ "$status" = 255 ] && display_answers || break
    echo "starts_and_stops: the program could not open the display; starting it again" >&2
  done
  fail "no window titled \"$title\" (exit status $status); the display $DISPLAY $(display_state)"
}

# Whether the display still takes clients, for a start that failed to open it.
display_answers() {
  xdotool getdisplaygeometry >/dev/null 2>&1
}
display_state() {
  display_answers && printf "answers" || printf "does not answer"
  [ -S "/tmp/.X11-unix/X${DISPLAY#:}" ] && echo ", its socket is there" || echo ", its socket is gone"
}

# Closes the main window as a window manager does and checks the program's exit status.
close_and_expect() {
  "$wm_close" "$window"
  status=0
  wait "$pid" || status=$?
  pid=
  [ "$status" = "$1" ] || fail "exit status $status, expected $1"
}

# The main window's stored place: the newest row of its id (the template's own row comes first).
placement() {
  sqlite3 "$config/SharedSettings.vts" \
    "SELECT leftPos, topPos, width, height FROM TWindows WHERE wxID = 10007 AND IDWin > 1 ORDER BY IDWin DESC LIMIT 1"
}

# The update service's stand-in, on a free port below the ephemeral range.
port=$(python3 -c '
import random, socket
for port in random.sample(range(20000, 32000), 500):
    s = socket.socket()
    try:
        s.bind(("127.0.0.1", port))
    except OSError:
        continue
    finally:
        s.close()
    print(port)
    break')
mkdir "$home/service"
cp "$(dirname "$http_server")/../mainwindow/updates/update.xml" "$home/service/update.xml"
python3 "$http_server" --port "$port" --root "$home/service" --user u --password p 2>"$home/service.log" &
service=$!
tries=0
until python3 -c "import socket; socket.create_connection(('127.0.0.1', $port)).close()" 2>/dev/null; do
  tries=$((tries + 1))
  [ $tries -lt $(scaled 300) ] || fail "the update service did not start"
  sleep 0.1
done
"$setup_user" "http://127.0.0.1:$port/update/10/update.xml" 0 || fail "the user could not be set up"

# A fresh user: the update request arrives, and the window closes before its late answer.
start "Vantorell Wareloom Pro" "$program"
tries=0
until [ -s "$home/service/update-queries.txt" ]; do
  tries=$((tries + 1))
  [ $tries -lt $(scaled 300) ] || fail "no update request arrived"
  sleep 0.1
done
grep -q '^app=WLMPRO&paid=1&version_major=3&version_minor=9&version_build=4296&platform=' \
  "$home/service/update-queries.txt" || fail "update request $(cat "$home/service/update-queries.txt")"
# The event loop runs once the splash has gone: the window answers while the request waits.
tries=0
while xdotool search --onlyvisible --name '^WareloomSplash$' >/dev/null 2>&1; do
  tries=$((tries + 1))
  [ $tries -lt $(scaled 300) ] || fail "the splash did not go"
  sleep 0.1
done
close_and_expect 0
[ ! -e "$home/service/update-answered.txt" ] || fail "the window waited for the update check's answer"
test -s "$config/SharedSettings.vts" || fail "no settings made from the template"
grep -qx 'Version=3.9.4296' "$config/registry.ini" || fail "no version recorded"
test -f "$config/config_weight.ini" || fail "no weight-unit digits written"
test "$(stat -c %a "$config")" = 700 || fail "the configuration folder is not private"
test -n "$(placement)" || fail "no placement stored"

# A store saved by the project manager, named on the command line; the window is moved before it
# is closed, and the next start puts it back there.
"$make_store" "$home/Gifts.wlm" Gifts || fail "the store could not be saved"
start "Vantorell Wareloom Pro - Gifts" "$program" "$home/Gifts.wlm"
xdotool windowsize "$window" 1180 860 windowmove "$window" 37 45
sleep 1
close_and_expect 0
test "$(placement)" = "37|45|1180|860" || fail "placement stored as $(placement)"
start "Vantorell Wareloom Pro - Gifts" "$program" "$home/Gifts.wlm"
geometry=$(xdotool getwindowgeometry --shell "$window" | grep -E '^(X|Y|WIDTH|HEIGHT)=' | tr '\n' ' ')
test "$geometry" = "X=37 Y=45 WIDTH=1180 HEIGHT=860 " || fail "window restored at $geometry"
close_and_expect 0

# Asked for by the start-up benchmark, the program writes "started" once, when start-up's work is
# over: the store is open in its window by then.
WL_STARTED_MARK=1 "$program" "$home/Gifts.wlm" >"$home/started.txt" &
pid=$!
tries=0
until grep -q '^started$' "$home/started.txt"; do
  tries=$((tries + 1))
  [ $tries -lt $(scaled 600) ] || fail "no start-up mark"
  kill -0 "$pid" 2>/dev/null || fail "ended before its start-up mark"
  sleep 0.1
done
xdotool search --all --pid "$pid" --name '^Vantorell Wareloom Pro - Gifts$' >/dev/null 2>&1 ||
  fail "the start-up mark came before the store's window"
window=$(window_titled "Vantorell Wareloom Pro - Gifts") || fail "no store window"
# The window draws without OpenGL: its start loads no GL driver (tens of milliseconds).
! grep -E 'lib(GLX|EGL)_[a-z]+\.so|_dri\.so' "/proc/$pid/maps" || fail "a GL driver was loaded at start"
close_and_expect 0
[ "$(cat "$home/started.txt")" = started ] || fail "start-up marks: $(cat "$home/started.txt")"

# A place stored smaller than the window's minimum size (775 pixels high, wider than 900) comes
# back at the minimum.
sqlite3 "$config/SharedSettings.vts" \
  "UPDATE TWindows SET width = 900, height = 640 WHERE wxID = 10007 AND IDWin > 1"
start "Vantorell Wareloom Pro - Gifts" "$program" "$home/Gifts.wlm"
eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
[ "$X $Y $HEIGHT" = "37 45 775" ] && [ "$WIDTH" -gt 900 ] || fail "small place restored at $X $Y $WIDTH x $HEIGHT"
close_and_expect 0

# A data archive without the default skin: the error box, then a failed exit.
bin=$(dirname "$program")
ln "$program" "$broken/Wareloom" 2>/dev/null || cp "$program" "$broken/Wareloom"
ln -s "$bin/locations" "$broken/locations"
cp "$bin/Wareloom.dat" "$broken/Wareloom.dat"
zip -q -d "$broken/Wareloom.dat" 'Skins/Default_Pro/*'
start "Error" "$broken/Wareloom"
close_and_expect 255
