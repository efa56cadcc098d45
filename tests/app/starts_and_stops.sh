#!/bin/sh
# Starts Wareloom with empty configuration and data folders; it must make the settings file from
# its template, record its version for the theme package installer, write the weight-unit digits
# at exit, and end cleanly.
set -eu
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data HOME=$home "$1"
test -s "$home/config/Wareloom/SharedSettings.vts"
test -f "$home/config/Wareloom/config_weight.ini"
test "$(stat -c %a "$home/config/Wareloom")" = 700
grep -qx 'Version=3.9.4296' "$home/config/Wareloom/registry.ini"
# A second start finds what the first one made.
XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data HOME=$home "$1"
