#!/usr/bin/env bash
# Configures and builds Wareloom into the folder given as $1; further arguments go to CMake.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$1; shift
# ccache shares compiled objects between build folders and worktrees.
export CCACHE_BASEDIR="$(pwd)"
export CCACHE_SLOPPINESS=time_macros,include_file_mtime,include_file_ctime
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja "$@"
else
  cmake "$dir" "$@" >/dev/null
fi
cmake --build "$dir" -j"${WL_JOBS:-$(nproc)}"
