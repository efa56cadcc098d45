#!/bin/sh
# A real crash under the virtual display: the preview of the crash report is answered with a key
# press, and the report reaches the mail program (a stand-in that records what it was given) with
# the crash-report mailbox, its subject and the zip, which holds the program's version.
# Usage: crash_report.sh <crashing_app>
set -eu
. "$(dirname "$0")/../support/time_factor.sh"
program=$1
home=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$home"
}
trap cleanup EXIT
mkdir -p "$home/bin" "$home/tmp"
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" TMPDIR="$home/tmp"
mail=$home/mail
cat > "$home/bin/xdg-email" <<STUB
#!/bin/sh
for arg in "\$@"; do printf '%s\n' "\$arg"; done > "$mail.part"
mv "$mail.part" "$mail"
STUB
chmod +x "$home/bin/xdg-email"

fail() { echo "crash_report: $*" >&2; exit 1; }

PATH="$home/bin:$PATH" "$program" &
pid=$!
tries=0
preview=
while [ -z "$preview" ]; do
  [ $tries -lt $(scaled 600) ] || fail "no crash report preview"
  kill -0 "$pid" 2>/dev/null || fail "the program ended without a preview"
  preview=$(xdotool search --all --pid "$pid" --name '^Debug report .Vantorell Wareloom Pro.$' 2>/dev/null | head -n 1 || true)
  sleep 0.1
  tries=$((tries + 1))
done
sleep 0.5
xdotool windowfocus --sync "$preview"
xdotool key alt+o
status=0
wait "$pid" || status=$?
pid=
[ "$status" -ne 0 ] || fail "the crashed program ended with 0"
# The mail program is started without waiting for it, so it may still be writing.
tries=0
until [ -f "$mail" ]; do
  [ $tries -lt $(scaled 300) ] || fail "no mail was handed over"
  sleep 0.1
  tries=$((tries + 1))
done
subject=$(sed -n 2p "$mail")
zip=$(sed -n 4p "$mail")
[ "$(sed -n 1p "$mail")" = "--subject" ] || fail "unexpected mail arguments: $(cat "$mail")"
[ "$subject" = "Vantorell Wareloom Pro/4296 - crash report" ] || fail "subject: $subject"
[ "$(basename "$zip")" = "crashreport.zip" ] || fail "attachment: $zip"
[ "$(sed -n 5p "$mail")" = "crash-reports@example.com" ] || fail "mailbox: $(sed -n 5p "$mail")"
unzip -p "$zip" '*.xml' | grep -q 'WLMPRO 4296' || fail "the report's context lacks the version"
unzip -l "$zip" | grep -q 'SharedSettings.vts' || fail "the report lacks the settings copy: $(unzip -l "$zip")"
