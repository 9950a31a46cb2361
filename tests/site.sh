#!/bin/sh
# The station's site as it is published: a generated five-year folder (April
# 2021 to March 2026, an outdoor and an indoor station, built by the built
# resume-mois), drawn whole by resume-mois-graphe --tous (timed); its text
# reports checked against its summaries (tests/site_rapports.py), and so the
# year drawn again on the 17th of its month in progress; then
# served read-only by a real nginx on 127.0.0.1 (a free port, its
# configuration in a temporary folder, as the guide gives it) and crawled
# over HTTP (tests/site_crawl.py: every href of every page 200 with the right
# content type, nothing outside the folder); headless Chromium loads the index
# over HTTP and its screenshot must show the table's colours.
#   tests/site.sh BUILD_DIR        (e.g. build, after the default workflow)
# Run as root it installs what it needs (nginx, chromium, python3-pil); the
# folder, the server's logs and the screenshot are kept in BUILD_DIR/site/.
# With RM_VNU_JAR (the Nu Html Checker's vnu.jar, npm's vnu-jar) and
# RM_AXE_JS (npm's axe-core/axe.min.js) set, the index and the year pages
# must also pass both, axe-core run in headless Chromium.
set -eu
[ $# -eq 1 ] || { echo "usage: tests/site.sh BUILD_DIR" >&2; exit 2; }
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
a_la_date="$build/a-la-date"

manque=""
[ -x /usr/sbin/nginx ] || manque="$manque nginx"
command -v chromium >/dev/null 2>&1 || manque="$manque chromium"
/usr/bin/python3 -c 'import PIL' >/dev/null 2>&1 || manque="$manque python3-pil"
if [ -n "$manque" ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "missing packages:$manque (run as root to install them)" >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q </dev/null
    # shellcheck disable=SC2086
    apt-get install -y -q --no-install-recommends $manque </dev/null
fi
unset LANG LC_MESSAGES
export LC_ALL=fr_FR.UTF-8

sortie="$build/site"
rm -rf "$sortie"
mkdir -p "$sortie/www"
chmod 755 "$sortie" "$sortie/www"
dossier="$sortie/www/meteo"
mkdir -p "$dossier"
echec=0

# Five years of summaries, each month's the run of its last day.
for an in 2021 2022 2023 2024 2025 2026; do
    for m in 01 02 03 04 05 06 07 08 09 10 11 12; do
        mois="$an-$m"
        if [ "$mois" \< "2021-04" ] || [ "$mois" \> "2026-03" ]; then continue; fi
        "$build/gen-export" --mois "$mois" --stations ISS,INT --pas 30 --graine "$an$m" -o "$dossier/WLL_$mois.txt"
        (cd "$dossier" && "$a_la_date" "$mois-28 23:00:00" "$build/resume-mois" </dev/null >/dev/null)
        rm -f "$dossier/WLL_$mois.txt"
    done
done
debut=$(date +%s%N)
(cd "$dossier" && "$a_la_date" "2026-04-01 06:00:00" "$build/resume-mois-graphe" --tous)
fin=$(date +%s%N)
echo "site: resume-mois-graphe --tous drew $(ls "$dossier" | grep -c '\.csv$') months in $(((fin - debut) / 1000000)) ms"
/usr/bin/python3 "$source_dir/tests/site_rapports.py" "$dossier" || echec=1
# The year again on the 17th of its month in progress, its March to date
# against the same days of four earlier Marches, checked the same way.
au_jour="$sortie/au-jour"
mkdir -p "$au_jour"
cp "$dossier"/Resume-Mois_*.csv "$au_jour"/
(cd "$au_jour" && "$a_la_date" "2026-03-17 06:00:00" "$build/resume-mois-graphe" --tous)
for f in html txt; do mv "$au_jour/Resume-Annee_2026.$f" "$au_jour/Resume-Annee_2026.au-03-17.$f"; done
rm -f "$au_jour"/Resume-Annee_20??.html "$au_jour"/Resume-Annee_20??.txt
/usr/bin/python3 "$source_dir/tests/site_rapports.py" "$au_jour" || echec=1
# A link out of the folder, which the server must not follow, and files of
# the folder that are not the site's, which it must not serve.
ln -s /etc/passwd "$dossier/lien-dehors"
ln -s Resume-Index.html "$dossier/Resume-Mois_1999-01.html"
echo "the daily run's log" >"$dossier/resume-mois.log"
echo "an export" >"$dossier/WLL_2026-04.txt"

# The server: the guide's server block, its files under $sortie/nginx. Run
# by root, its workers read as an account of no rights, as in the guide; the
# build may stand in a folder only its owner enters, so they serve a copy of
# the folder, in a temporary folder of their reach, removed at the end.
servi="$dossier"
publie=""
if [ "$(id -u)" -eq 0 ]; then
    publie=$(mktemp -d -p /tmp)
    chmod 755 "$publie"
    cp -a "$dossier" "$publie/meteo"
    servi="$publie/meteo"
fi
port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
conf="$sortie/nginx"
mkdir -p "$conf"
cat >"$conf/nginx.conf" <<FIN
worker_processes 1;
pid $conf/nginx.pid;
error_log $conf/error.log;
events { worker_connections 64; }
http {
    access_log $conf/access.log;
    client_body_temp_path $conf/body;
    proxy_temp_path $conf/proxy;
    fastcgi_temp_path $conf/fastcgi;
    uwsgi_temp_path $conf/uwsgi;
    scgi_temp_path $conf/scgi;
    # The guide's server block, but for its port and folder.
    server {
        listen 127.0.0.1:$port;
        root $servi;
        index Resume-Index.html;
        charset utf-8;
        charset_types text/plain text/csv;
        types { text/html html; text/plain txt; text/csv csv; image/svg+xml svg; }
        disable_symlinks on;
        location = / { }
        location ~ "^/Resume-(Mois_[0-9]{4}-[0-9]{2}\\.(html|txt|svg|csv)|Annee_[0-9]{4}\\.(html|txt)|Index\\.html)\$" {
            limit_except GET { deny all; }
        }
        location / { return 404; }
    }
}
FIN
/usr/sbin/nginx -t -q -p "$conf" -c "$conf/nginx.conf" 2>"$conf/test.log" || { cat "$conf/test.log" >&2; exit 1; }
/usr/sbin/nginx -p "$conf" -c "$conf/nginx.conf"
arrete() {
    [ -s "$conf/nginx.pid" ] && kill "$(cat "$conf/nginx.pid")" 2>/dev/null || true
    [ -z "$publie" ] || rm -rf "$publie"
}
trap arrete EXIT
i=0
while ! /usr/bin/python3 -c "import socket; socket.create_connection(('127.0.0.1', $port), 1)" 2>/dev/null; do
    i=$((i + 1))
    [ $i -lt 50 ] || { echo "site: nginx did not listen on $port" >&2; exit 1; }
    sleep 0.1
done
/usr/bin/python3 "$source_dir/tests/site_crawl.py" "http://127.0.0.1:$port/" "$servi" || echec=1

# The index in a browser, over HTTP.
profil=$(mktemp -d)
sans_bac=""
[ "$(id -u)" -eq 0 ] && sans_bac="--no-sandbox"
# shellcheck disable=SC2086
chromium --headless --disable-gpu --no-first-run --disable-background-networking --disable-component-update \
    --disable-sync $sans_bac --user-data-dir="$profil" --hide-scrollbars --force-device-scale-factor=1 \
    --window-size=1280,900 --screenshot="$sortie/index-http.png" "http://127.0.0.1:$port/" \
    </dev/null >"$sortie/chromium.log" 2>&1 || true
rm -rf "$profil"
/usr/bin/python3 - "$sortie/index-http.png" <<'FIN' || echec=1
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert('RGB')
couleurs = {(0x21, 0x66, 0xac), (0x67, 0xa9, 0xcf), (0xd1, 0xe5, 0xf0), (0xf7, 0xf7, 0xf7), (0xfd, 0xdb, 0xc7),
            (0xef, 0x8a, 0x62), (0xb2, 0x18, 0x2b)}
vues = {c for _, c in image.getcolors(1 << 20) if c in couleurs}
if len(vues) < 4:
    sys.exit(f'site: the index over HTTP shows {len(vues)} of the table\'s colours')
print(f'site: the index over HTTP shows its table ({len(vues)} of its 7 colours)')
FIN
arrete
trap - EXIT

if [ -n "${RM_VNU_JAR:-}" ]; then
    java -jar "$RM_VNU_JAR" --errors-only "$dossier/Resume-Index.html" "$dossier"/Resume-Annee_*.html || echec=1
fi
if [ -n "${RM_AXE_JS:-}" ]; then
    for page in "$dossier/Resume-Index.html" "$dossier"/Resume-Annee_*.html; do
        # A copy of the page with axe-core run in it, its violations written into it.
        sed 's#</body>#<script src="file://'"$RM_AXE_JS"'"></script><script>axe.run(document, {resultTypes: ["violations"]}).then(function (r) { var o = document.createElement("output"); o.id = "axe"; o.textContent = "AXE " + JSON.stringify(r.violations.map(function (v) { return [v.id, v.impact, v.nodes.length]; })); document.body.appendChild(o); });</script></body>#' \
            "$page" >"$sortie/axe.html"
        profil=$(mktemp -d)
        # shellcheck disable=SC2086
        resultat=$(chromium --headless --disable-gpu --no-first-run $sans_bac --user-data-dir="$profil" \
            --allow-file-access-from-files --virtual-time-budget=30000 --dump-dom "file://$sortie/axe.html" \
            </dev/null 2>/dev/null | grep -o '<output id="axe">[^<]*' | sed 's/<output id="axe">//')
        rm -rf "$profil" "$sortie/axe.html"
        if [ "$resultat" != "AXE []" ]; then
            echo "site: axe-core on $(basename "$page"): ${resultat:-no result}" >&2
            echec=1
        fi
    done
    echo "site: axe-core finds nothing on the index and the year pages"
fi
[ "$echec" -eq 0 ] && echo "site: drawn, reports checked, served and crawled ($sortie)"
exit "$echec"
