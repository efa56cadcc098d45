#!/bin/sh
# Times Wareloom's start-up under a virtual display, from exec to the end of its start-up, median of
# five runs, wall time and the process's CPU time (judge by CPU time on a shared machine): with a
# new store (goal: under 1 s), against a bare toolkit program showing a frame of the same size (the
# ratio is printed), and with a saved store of 10,000 products (or the count given second), whose
# extra time over the new store must stay within 1.1 times ProjectManager::LoadProject of that store
# alone (in a fresh process per load, as at a start), measured in the same run. Run by hand on an
# optimised build:
#   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DWL_TESTS=OFF -DWL_BENCH=ON
#   cmake --build build-bench && xvfb-run -a -s "-screen 0 1280x1024x24" bench/startup.sh build-bench [products]
set -eu
products=${2:-10000}
bin=$(cd "$1" && pwd)/bin
work=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"

now() { date +%s%N; }

# Milliseconds from exec until the program writes "started" (its first idle moment, once start-up's
# work is done and its window shows), wall and the program's CPU time (its threads too) at that
# moment; the program is then ended. A store past the list's limits warns once while it loads: the
# warning is answered with Return as soon as it shows, as a person would.
time_to_start() {
  out="$work/started"
  : >"$out"
  start=$(now)
  WL_STARTED_MARK=1 "$@" >"$out" 2>/dev/null &
  pid=$!
  until grep -q '^started$' "$out"; do
    kill -0 "$pid" 2>/dev/null || { echo "startup: $1 ended before it started" >&2; exit 1; }
    warning=$(xdotool search --onlyvisible --name "^Warning\$" 2>/dev/null | head -n 1)
    if [ -n "$warning" ]; then xdotool windowfocus --sync "$warning" key Return 2>/dev/null || true; fi
    sleep 0.005
  done
  end=$(now)
  ticks=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=
  echo $(((end - start) / 1000000)) $((ticks * 1000 / $(getconf CLK_TCK)))
}

# "wall cpu": the median of each over five runs; nothing when a run failed.
median_of_five() {
  runs=$(for run in 1 2 3 4 5; do time_to_start "$@" || exit 1; done) || exit 1
  [ "$(echo "$runs" | wc -l)" -eq 5 ] || exit 1
  echo "$(echo "$runs" | cut -d' ' -f1 | sort -n | sed -n 3p) $(echo "$runs" | cut -d' ' -f2 | sort -n | sed -n 3p)"
}

ratio() { awk "BEGIN { printf \"%.2f\", $1 / $2 }"; }

load=$("$bin/bench_startup_store" "$work/Large.wlm" "$products")
# The first start makes the settings from their template: not what is measured.
time_to_start "$bin/Wareloom" >/dev/null
bare=$(median_of_five "$bin/bare_frame")
new=$(median_of_five "$bin/Wareloom")
large=$(median_of_five "$bin/Wareloom" "$work/Large.wlm")
set -- $bare $new $large $load
echo "                      wall ms  CPU ms"
echo "bare frame:           $1  $2"
echo "new store:            $3  $4   (goal: under 1000 ms) x the bare frame: wall $(ratio $3 $1), CPU $(ratio $4 $2) (goal: at most 1.5)"
echo "$products-product store: $5  $6   extra over the new store: wall $(($5 - $3)), CPU $(($6 - $4))"
echo "LoadProject alone:    $7  $8   extra / LoadProject: wall $(ratio $(($5 - $3)) $7), CPU $(ratio $(($6 - $4)) $8) (goal: at most 1.1)"
