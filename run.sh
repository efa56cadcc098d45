#!/usr/bin/env bash
# Installs what the program needs to build and run if it is missing, builds Wareloom in build/ and starts it
# (with a project path if given).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWL_TESTS=OFF
exec build/bin/Wareloom "$@"
