#!/bin/sh
# Times steps 5 to 7 of the shop owner's road on a store of 10,000 products with two pictures each
# that make_store saves, driven through the real program's windows by the road's harness
# (bench/road_bench.cpp), beside the reference tools in the same run: the HTML store against
# xsltproc and the preview after one changed price, the first publication to vsftpd against
# `lftp mirror -R --parallel=N` plus ImageMagick's mogrify making the same pictures, the publication
# after one changed price against `lftp mirror -R --only-newer` over the program's kept store, to
# vsftpd over FTP and to sshd over SFTP, and the publication with nothing changed over both; three
# runs a side, medians and spread of wall and CPU time and the ratios (judge by CPU time on a
# shared machine).
# Builds what it needs into a Release build folder, runs under a virtual display of its own, and
# leaves no server, user, program or folder behind however it ends (the servers' cleanup guard).
# Needs root, xsltproc, xmllint, lftp, ssh, ImageMagick, vsftpd and sshd.
# Usage: bench/road.sh [build folder (build-road)] [products (10000; a comma list runs each in turn,
#        as 1000,10000)] [connections (1)]
set -eu
src=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$src/build-road}
products=${2:-10000}
connections=${3:-1}
export CCACHE_BASEDIR="$src" CCACHE_SLOPPINESS=time_macros,include_file_mtime,include_file_ctime
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DWL_TESTS=ON -DWL_BENCH=ON >/dev/null
else
  cmake "$build" -DCMAKE_BUILD_TYPE=Release -DWL_TESTS=ON -DWL_BENCH=ON >/dev/null
fi
if ! cmake --build "$build" -j"${WL_JOBS:-3}" --target road_bench make_store >"$build/road-bench-build.log" 2>&1; then
  tail -n 30 "$build/road-bench-build.log"
  exit 1
fi
# The program's own messages go to a log, shown when the run fails.
log="$build/road-bench.log"
for count in $(echo "$products" | tr ',' ' '); do
  if ! "$src/tests/support/own_display.sh" "$build/bin/road_bench" "$build/bin/make_store" "$count" "$connections" \
       2>"$log"; then
    grep -v -e '^$' -e '(Wareloom:' "$log" | tail -n 30
    exit 1
  fi
done
