#!/usr/bin/env bash
# Checks scripts/install-deps.sh against stand-ins for dpkg and apt-get: the program's list holds no
# package that only the tests need, --tests adds them, a machine that has everything is left alone,
# and only what is missing is installed, after one apt-get update.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
script=$root/scripts/install-deps.sh
work=$(mktemp -d "${TMPDIR:-/tmp}/wl-install-deps.XXXXXX") || exit 1
trap 'rm -rf -- "$work"' EXIT
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

# dpkg -s succeeds for the packages named in $work/installed; apt-get and sudo write down their calls.
mkdir "$work/bin"
cat >"$work/bin/dpkg" <<'S'
#!/bin/sh
[ "$1" = -s ] && grep -qx -- "$2" "$WL_INSTALLED"
S
cat >"$work/bin/apt-get" <<'S'
#!/bin/sh
echo "apt-get $*" >>"$WL_CALLS"
S
cat >"$work/bin/sudo" <<'S'
#!/bin/sh
exec "$@"
S
cat >"$work/bin/systemctl" <<'S'
#!/bin/sh
S
chmod +x "$work/bin/"*

# Runs the script with the given installed packages; the apt-get calls land in $work/calls.
run() {
    local installed=$1; shift
    printf '%s\n' $installed >"$work/installed"
    : >"$work/calls"
    PATH="$work/bin:$PATH" WL_INSTALLED="$work/installed" WL_CALLS="$work/calls" "$script" "$@" >/dev/null
}
# The packages that the script installs on a machine that has none.
installs() {
    run "" "$@" || fail "install-deps.sh $* failed on an empty machine"
    sed -n 's/^apt-get install .*--no-install-recommends //p' "$work/calls" | tr ' ' '\n' | sort
}

program=$(installs)
all=$(installs --tests)
[ -n "$program" ] || fail "the program's list is empty"

for only_tests in apache2 libapache2-mod-php chromium vsftpd openssh-server libgtest-dev libgmock-dev googletest \
                  libbenchmark-dev php-cli xdotool xvfb lftp; do
    grep -qx -- "$only_tests" <<<"$program" && fail "./run.sh would install $only_tests, which only the tests need"
    grep -qx -- "$only_tests" <<<"$all" || fail "--tests does not install $only_tests"
done
for needed in libwxgtk3.2-dev cmake ninja-build librsvg2-bin; do
    grep -qx -- "$needed" <<<"$program" || fail "the program's list lacks $needed"
done
extra=$(comm -23 <(echo "$program") <(echo "$all"))
[ -z "$extra" ] && [ "$program" != "$all" ] || fail "--tests is not a larger set than the program's: $extra"

# A machine that has everything pays no apt-get call.
run "$all" --tests || fail "install-deps.sh --tests failed with everything installed"
[ -s "$work/calls" ] && fail "apt-get ran with everything installed: $(cat "$work/calls")"

# One missing package: one update, then that package alone.
run "$(grep -vx cmake <<<"$all")" --tests || fail "install-deps.sh --tests failed with cmake missing"
expected=$'apt-get update -qq\napt-get install -y -qq --no-install-recommends cmake'
[ "$(cat "$work/calls")" = "$expected" ] || fail "with cmake missing apt-get was called as: $(cat "$work/calls")"

run "" --everything 2>/dev/null && fail "an unknown option was accepted"

# The two commands of the README ask for their own sets.
grep -qx 'scripts/install-deps.sh' "$root/run.sh" || fail "run.sh does not install the program's packages alone"
grep -qx 'scripts/install-deps.sh --tests' "$root/test.sh" || fail "test.sh does not install the tests' packages"

[ "$failures" -eq 0 ] && echo "install-deps.sh: all checks passed"
exit $((failures > 0))
