#!/usr/bin/env bash
# The save of a 10,000-product store killed with SIGKILL at random moments: 50 kills, each at a
# random moment of a run of back-to-back saves; after each kill the project must open whole, as
# one save left it (its shop name, first category and first product carry one round's mark), and
# the save after the last kill must leave no staging or journal behind.
#   bench/save_kill.sh [build folder] [kills] [products]
# Builds what it needs into a Release build folder with the tests (build-bench unless given).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
kills=${2:-50}
products=${3:-10000}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DWL_TESTS=ON -DWL_BENCH=ON >/dev/null
fi
cmake --build "$build" -j"${WL_JOBS:-3}" --target make_store save_kill_driver wareloom_data >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/wareloom-save-kill-XXXXXX")
cleanup() {
  [ -n "${driver:-}" ] && kill -9 "$driver" 2>/dev/null || true
  case "$work" in /*wareloom-save-kill-*) rm -rf -- "$work" ;; esac
}
trap cleanup EXIT
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
project="$work/shop/Shop.wlm"
mkdir -p "$work/shop"
"$build/bin/make_store" "$project" "Round 0" "$products"
# make_store names only the shop: one save marks all three.
"$build/bin/save_kill_driver" save "$project" 1 >/dev/null

whole=0 mid=0
for ((k = 1; k <= kills; ++k)); do
  "$build/bin/save_kill_driver" save "$project" 1000 >"$work/saves.txt" &
  driver=$!
  # A random moment between 0.5 and 6 seconds in: the load, the writing or the commit.
  sleep "$(awk -v seed="$RANDOM" 'BEGIN { srand(seed); printf "%.3f", 0.5 + rand() * 5.5 }')"
  kill -9 "$driver" 2>/dev/null || true
  wait "$driver" 2>/dev/null || true
  driver=
  saved=$(grep -c saved "$work/saves.txt" || true)
  if result=$("$build/bin/save_kill_driver" check "$project"); then
    whole=$((whole + 1))
  else
    echo "kill $k after $saved saves: $result" >&2
    exit 1
  fi
  [ "$saved" -gt 0 ] && mid=$((mid + 1))
  echo "kill $k: $saved saves completed, then opened $result"
done
"$build/bin/save_kill_driver" save "$project" 1 >/dev/null
left=$(find "$work/shop" -name '*.wareloom-*' -o -name '.*.journal' | wc -l)
echo "kills: $kills, opened whole after each: $whole, kills after at least one completed save: $mid, leftovers after the next save: $left"
[ "$left" -eq 0 ]
