#!/bin/sh
# Times `unpacking -s` against Debian's `unzip -q` on the same theme package, each into an empty
# folder: 40 theme folders of 2,000 small files each. Prints the best of several runs and the
# ratio (goal: unpacking within 1.5 times unzip). Run by hand on an optimised build:
#   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DWL_TESTS=OFF
#   cmake --build build-bench --target unpacking && bench/unpacking_vs_unzip.sh build-bench [runs]
set -eu
program=$(cd "$1" && pwd)/bin/unpacking_tool_wnd/unpacking
runs=${2:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work/package.wlp" <<'PY'
import sys, zipfile
themes = "".join(
    f"<theme><name>Theme {t}</name><theme_folder>themes/T{t:02}</theme_folder></theme>" for t in range(40))
descriptor = ("<root><pack><appversion_major>3.5</appversion_major><appversion_minor>3.9</appversion_minor>"
              f"<package_version>1.0</package_version>{themes}</pack></root>")
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("descriptor.vtd", descriptor)
    for t in range(40):
        for f in range(2000):
            body = f"/* theme {t} file {f} */\n" + f".rule{f} {{ color: #{f:06x}; margin: {t}px; }}\n" * 6
            z.writestr(f"themes/T{t:02}/Pro Themes - 1024px/Pack {t:02}/file{f:04}.css", body)
PY

mkdir -p "$work/home" "$work/config/Wareloom"
printf '[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vantorell Software, Inc.\\Wareloom Themes]\nThemesPath=%s\nVersion=3.9.4296\n' \
  "$work/themes" > "$work/config/Wareloom/registry.ini"

# Seconds taken by the command, best of the runs, each into a fresh empty folder.
best() {
  kind=$1
  best=""
  for i in $(seq "$runs"); do
    rm -rf "$work/themes" "$work/out" && mkdir "$work/themes" "$work/out"
    sync
    start=$(date +%s.%N)
    if [ "$kind" = unpacking ]; then
      HOME=$work/home XDG_CONFIG_HOME=$work/config "$program" -s "$work/package.wlp"
    else
      unzip -q "$work/package.wlp" -d "$work/out"
    fi
    took=$(echo "$(date +%s.%N) - $start" | bc)
    if [ -z "$best" ] || [ "$(echo "$took < $best" | bc)" = 1 ]; then best=$took; fi
  done
  echo "$best"
}

unpacking=$(best unpacking)
test "$(find "$work/themes" -type f | wc -l)" = 80000
unzip=$(best unzip)
echo "unpacking -s: ${unpacking}s  unzip -q: ${unzip}s  ratio: $(echo "scale=2; $unpacking / $unzip" | bc)"
