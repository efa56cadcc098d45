#!/bin/sh
# Times Wareloom's start-up under a virtual display, from exec to its main window mapped, median of
# five runs: with a new store (goal: under 1 s), against a bare toolkit program showing a frame of
# the same size (the ratio is printed), and with a saved store of 10,000 products, whose extra time
# over the new store must stay within 1.1 times ProjectManager::LoadProject of that store alone,
# measured in the same run. Run by hand on an optimised build:
#   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DWL_TESTS=OFF -DWL_BENCH=ON
#   cmake --build build-bench && xvfb-run -a -s "-screen 0 1280x1024x24" bench/startup.sh build-bench
set -eu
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

# Milliseconds from exec until a visible window titled exactly $1; the program is then ended.
time_to_window() {
  title=$1; shift
  start=$(now)
  "$@" >/dev/null 2>&1 &
  pid=$!
  until xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; do
    kill -0 "$pid" 2>/dev/null || { echo "startup: $1 ended before its window showed" >&2; exit 1; }
    sleep 0.005
  done
  end=$(now)
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=
  echo $(((end - start) / 1000000))
}

median_of_five() {
  for run in 1 2 3 4 5; do time_to_window "$@"; done | sort -n | sed -n 3p
}

load=$("$bin/bench_startup_store" "$work/Large.wlm")
# The first start makes the settings from their template: not what is measured.
time_to_window "Vantorell Wareloom Pro" "$bin/Wareloom" >/dev/null
bare=$(median_of_five "Bare Frame" "$bin/bare_frame")
new=$(median_of_five "Vantorell Wareloom Pro" "$bin/Wareloom")
large=$(median_of_five "Vantorell Wareloom Pro - Large Store" "$bin/Wareloom" "$work/Large.wlm")

echo "bare frame:           $bare ms"
echo "new store:            $new ms (goal: under 1000 ms), $(awk "BEGIN { printf \"%.2f\", $new / $bare }") x the bare frame"
echo "10,000-product store: $large ms, $((large - new)) ms more than the new store"
echo "LoadProject alone:    $load ms; extra / LoadProject = $(awk "BEGIN { printf \"%.2f\", ($large - $new) / $load }") (goal: at most 1.1)"
