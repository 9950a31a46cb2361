#!/bin/sh
# Every golden page (testdata/graphe/, its month in context and its site) as
# the Nu Html Checker and axe-core read them: the checker's --errors-only
# must print nothing; axe-core (tests/page_axe.js, through puppeteer-core in
# Debian's headless Chromium, every <details> open) must find no violation at
# 1280x900 in light and in dark or at 390x844 as a phone.
#   tests/page_accessible.sh NODE_MODULES
# NODE_MODULES holds the npm registry's vnu-jar, axe-core and puppeteer-core
# at the versions .ci/run pins; java is Debian's default-jre-headless.
set -eu
[ $# -eq 1 ] || { echo "usage: tests/page_accessible.sh NODE_MODULES" >&2; exit 2; }
source_dir=$(cd "$(dirname "$0")/.." && pwd)
modules=$(cd "$1" && pwd)
pages=$(ls "$source_dir"/testdata/graphe/*.html "$source_dir"/testdata/graphe/contexte/*.html \
    "$source_dir"/testdata/graphe/site/*.html)
echec=0
# shellcheck disable=SC2086
if ! java -jar "$modules/vnu-jar/build/dist/vnu.jar" --errors-only $pages; then
    echec=1
else
    echo "Nu Html Checker: 0 errors on $(echo "$pages" | wc -l) pages"
fi
# shellcheck disable=SC2086
NODE_PATH="$modules" node "$source_dir/tests/page_axe.js" "$modules/axe-core/axe.min.js" \
    "$(command -v chromium)" $pages || echec=1
exit "$echec"
