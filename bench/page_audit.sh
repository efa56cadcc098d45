#!/bin/sh
# The generated store's pages held against outside judges: axe-core in headless Chromium over
# every page type, and Lighthouse (mobile) over the home, category and product pages, of the HTML
# and the own-server PHP store. The judges are pinned in page_audit/package.json and its lock and
# installed into that folder only: they are no dependency of the program or of the test suite.
#
#   bench/page_audit.sh [KEPT]
#
# KEPT: a folder holding copies of generated stores in "html" and "php". Without one, the site
# tests that write the owner's pages run with WL_KEEP_PAGES into a temporary folder (needs the
# test build in build-test, xvfb-run, php, chromium, node and npm). Prints one line per page:
# the axe violations by impact, and Lighthouse's four scores.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
tools="$here/page_audit"
if [ ! -d "$tools/node_modules/lighthouse" ] || [ ! -d "$tools/node_modules/axe-core" ]; then
    (cd "$tools" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
fi
chrome=$(command -v chromium)

work=$(mktemp -d)
pids=""
cleanup() {
    for pid in $pids; do kill "$pid" 2>/dev/null || true; done
    case "$work" in /tmp/*) rm -rf "$work" ;; esac
}
trap cleanup EXIT INT TERM

kept=${1:-}
if [ -z "$kept" ]; then
    kept="$work/kept"
    mkdir -p "$kept"
    WL_KEEP_PAGES="$kept" xvfb-run -a "$root/build-test/bin/site_tests" \
        --gtest_filter='HtmlRun.EveryPageShowsWhatTheOwnerWroteToEveryVisitor' >"$work/tests.log" 2>&1
    WL_KEEP_PAGES="$kept" xvfb-run -a "$root/build-test/bin/site_store_tests" \
        --gtest_filter='Stores/StorePages.ShowWhatTheOwnerWrote/OwnServer' >>"$work/tests.log" 2>&1
fi

# Each store from a copy of its own, served by PHP's web server on this machine.
serve() { # name port
    cp -a "$kept/$1" "$work/$1"
    cp "$tools/node_modules/axe-core/axe.min.js" "$tools/axe_page.js" "$work/$1/"
    php -S "127.0.0.1:$2" -t "$work/$1" >"$work/$1.log" 2>&1 &
    pids="$pids $!"
}
serve html 18471
serve php 18472
sleep 1

axe() { # store port page
    store=$1 port=$2 page=$3
    curl -s "http://127.0.0.1:$port/$page" >"$work/page.html"
    sed 's#</body>#<script src="axe.min.js"></script><script src="axe_page.js"></script></body>#' \
        "$work/page.html" >"$work/$store/wl-axe.html"
    profile="$work/profile-axe"
    rm -rf "$profile"
    "$chrome" --headless --no-sandbox --disable-gpu --no-first-run --user-data-dir="$profile" \
        --window-size=390,844 --virtual-time-budget=15000 --dump-dom "http://127.0.0.1:$port/wl-axe.html" 2>/dev/null |
        sed -n '/<pre id="wl-axe">/,/<\/pre>/p' | sed 's#<[^>]*>##g' |
        awk 'BEGIN { c = 0; s = 0; m = 0; n = 0; done = 0; rules = "" }
             /axe-done/ { done = 1; next }
             NF == 3 { if ($1 == "critical") c++; else if ($1 == "serious") s++; else if ($1 == "moderate") m++; else n++;
                       rules = rules " " $1 ":" $2 }
             END { if (!done) print "axe: no result"; else printf "axe critical %d serious %d moderate %d minor %d%s\n", c, s, m, n, rules }'
}

lighthouse() { # port page
    out="$work/lh.json"
    CHROME_PATH="$chrome" node "$tools/node_modules/lighthouse/cli/index.js" "http://127.0.0.1:$1/$2" --quiet \
        --chrome-flags="--headless=new --no-sandbox --disable-gpu" \
        --only-categories=performance,accessibility,best-practices,seo --output=json --output-path="$out" \
        >/dev/null 2>&1 || { echo "lighthouse failed"; return; }
    node -e 'const r = require(process.argv[1]); const c = r.categories;
             const low = Object.values(r.audits).filter(a => a.score !== null && a.score < 1 && a.scoreDisplayMode !== "informative" && a.scoreDisplayMode !== "manual").map(a => a.id);
             console.log("lighthouse mobile performance %d accessibility %d best-practices %d seo %d  (below 1: %s)",
                         c.performance.score * 100, c.accessibility.score * 100, c["best-practices"].score * 100,
                         c.seo.score * 100, low.join(" "));' "$out"
}

workshop=Our_Workshop
for page in index.html group0.html product10.html category.html cart.html ppdetail.html ppfinal.html \
            "$workshop.html" home.html; do
    printf '%-40s %s\n' "html $page" "$(axe html 18471 "$page")"
done
for page in index.php "viewcategory.php?id=0" "viewitem.php?id=10" category.php cart.php "$workshop.php" home.php \
            "searchproducts.php?search=cup" searchproducts.php; do
    printf '%-40s %s\n' "php $page" "$(axe php 18472 "$page")"
done
for page in index.html group0.html product10.html; do
    printf '%-40s %s\n' "html $page" "$(lighthouse 18471 "$page")"
done
for page in index.php "viewcategory.php?id=0" "viewitem.php?id=10"; do
    printf '%-40s %s\n' "php $page" "$(lighthouse 18472 "$page")"
done
