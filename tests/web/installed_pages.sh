#!/usr/bin/env bash
# Pages made from the installed browser package, as their authors make them:
#   installed_pages.sh SOURCE BUILD-WEB WORK
# installs BUILD-WEB (Kirra built with emcmake) into WORK/prefix, builds the
# program of one's own (tests/package/own) against it with emcmake and its
# one kirra_web_page line (WORK/own/web/own-chart.html), and a classic C
# program with kirra-bgi-page alone (WORK/bgi/fills.html), for web_e2e.mjs
# to run in the browser.
set -euo pipefail
source=$(cd "$1" && pwd) build=$2 work=$3
jobs=$(nproc 2>/dev/null || echo 2)
rm -rf "$work" && mkdir -p "$work"
work=$(cd "$work" && pwd)
cmake --install "$build" --prefix "$work/prefix" > "$work/install.log"
cp -r "$source/tests/package/own" "$work/own-src"
# Emscripten's toolchain looks for packages only under its roots.
emcmake cmake -S "$work/own-src" -B "$work/own" -DCMAKE_FIND_ROOT_PATH="$work/prefix" -DCMAKE_BUILD_TYPE=Release \
    > "$work/own-configure.log"
cmake --build "$work/own" -j"$jobs" > "$work/own-build.log"
[ -s "$work/own/web/own-chart.html" ] && [ -s "$work/own/web/own-chart.wasm" ] \
    || { echo "no page of own-chart in $work/own/web" >&2; exit 1; }
# The classic program's page in one command, from the installed script.
"$work/prefix/bin/kirra-bgi-page" "$source/tests/bgi/programs/fills.c" -o "$work/bgi" --title "fills <C>" \
    --keys "Any key & Esc ends" > "$work/bgi.log"
[ -s "$work/bgi/fills.html" ] && [ -s "$work/bgi/fills.wasm" ] || { echo "no page of fills.c in $work/bgi" >&2; exit 1; }
# Its title and key line are the page's text, not its markup.
grep -q '<title>fills &lt;C&gt;</title>' "$work/bgi/fills.html" && grep -q '>Any key &amp; Esc ends<' "$work/bgi/fills.html" \
    || { echo "kirra-bgi-page wrote the title or the keys into the page as markup" >&2; exit 1; }
# A bad call says what is wrong and fails.
if "$work/prefix/bin/kirra-bgi-page" "$work/no-such.c" -o "$work/bad" 2> "$work/bad.log"; then
    echo "kirra-bgi-page took a source that is not there" >&2
    exit 1
fi
grep -q "no-such.c" "$work/bad.log" || { echo "kirra-bgi-page did not name the missing source" >&2; exit 1; }
