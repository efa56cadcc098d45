#!/usr/bin/env bash
# Installs what is missing of the program's and the tests' needs, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer and with warnings as errors in build-test/, and runs every test with CTest
# under a virtual display.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh --tests
scripts/build.sh build-test -DCMAKE_BUILD_TYPE=Debug -DWL_SANITIZE=ON -DWL_TESTS=ON -DWL_WERROR=ON
cd build-test
# Most tests wait on servers, windows and the programs they start more than they compute: twice as
# many at once as there are cores keeps the cores busy.
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure --timeout 300 -j"$((2 * $(nproc)))" "$@"
