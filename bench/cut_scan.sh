#!/bin/sh
# The full scan of cut publications: for FTP, FTPS and SFTP, a publication stopped by a killed
# server after 0 to 16 files and at the end, and by a cut line at every twentieth of a whole run's
# bytes; after each, a repaired server and two more publications, one from an older store. The
# suite runs a few of these points; this runs them all and prints the cases that failed (needs
# root, as the server tests do). Run on a test build:
#   bench/cut_scan.sh build-test
set -eu
program=$(cd "${1:-build-test}" && pwd)/bin/publish_server_tests
WL_CUT_SCAN_FULL=1 "$program" --gtest_filter='Points/CutScan.TheNextRuns*' --gtest_brief=1
