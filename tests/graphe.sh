#!/bin/sh
# The month's picture in two real renderers: for each summary under
# testdata/graphe/, and for one that the built resume-mois makes of a
# generated month, the built resume-mois-graphe draws it, at a date this
# script picks (a golden must come out byte for byte), rsvg-convert and
# headless Chromium render it to PNG without an error, tests/graphe_encre.py
# checks on both PNGs that every panel has ink on the days its figures say,
# and none on the others, and tests/graphe_chiffres.py reads the month in
# numbers back from the picture and compares it with the figures it computes
# from the summary itself. The page beside each picture must equal its golden
# and give the same month in numbers; the 4-station page is rendered by
# headless Chromium at 1280x900 and at 390 px and printed to A4 PDF, and
# tests/graphe_page.py checks that charts stand on its first screen and that
# each printed panel keeps its title and day axis on one page.
# The golden month in context under testdata/graphe/contexte/ must come out
# byte for byte from a copy of its folder. Then tests/graphe_contexte.py does
# the same for the month in context of a month drawn among three years of
# summaries; tests/graphe_etiquettes.py checks that no label of either runs
# into another or a mark.
#   tests/graphe.sh BUILD_DIR        (e.g. build, after the default workflow)
# RM_GRAPHE_DETAIL=1 prints every line of the month in numbers compared.
# Run as root it installs what it needs (librsvg2-bin, chromium, python3-pil,
# fonts-dejavu-core, poppler-utils); the PNGs and PDF are kept in
# BUILD_DIR/graphe-rendus/.
set -eu
[ $# -eq 1 ] || { echo "usage: tests/graphe.sh BUILD_DIR" >&2; exit 2; }
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
programme="$build/resume-mois-graphe"
[ -x "$programme" ] || { echo "no $programme: build first" >&2; exit 1; }
a_la_date="$build/a-la-date"

manque=""
command -v rsvg-convert >/dev/null 2>&1 || manque="$manque librsvg2-bin"
command -v chromium >/dev/null 2>&1 || manque="$manque chromium"
/usr/bin/python3 -c 'import PIL' >/dev/null 2>&1 || manque="$manque python3-pil"
[ -e /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf ] || manque="$manque fonts-dejavu-core"
command -v pdftotext >/dev/null 2>&1 || manque="$manque poppler-utils"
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

# French, whatever this account's language; the English golden asks for its own.
unset LANG LC_MESSAGES
export LC_ALL=fr_FR.UTF-8

sortie="$build/graphe-rendus"
rm -rf "$sortie"
mkdir -p "$sortie"
echec=0

# Headless Chromium with a fresh profile each time and no network; as root it
# needs --no-sandbox. It talks of D-Bus on stderr even when all is well, so
# its status and its file are what count; its words go to $journal.
navigateur() {
    profil_page=$(mktemp -d)
    sans_bac=""
    [ "$(id -u)" -eq 0 ] && sans_bac="--no-sandbox"
    # shellcheck disable=SC2086
    chromium --headless --disable-gpu --no-first-run --disable-background-networking \
        --disable-component-update --disable-sync $sans_bac --user-data-dir="$profil_page" \
        --hide-scrollbars --force-device-scale-factor=1 "$@" </dev/null >"$journal" 2>&1
    statut=$?
    rm -rf "$profil_page"
    return $statut
}

# A generated month of the four kinds, summarised by the built tool on the
# 30th of April 2026 (no golden: its figures are checked by value).
genere="$sortie/genere"
mkdir -p "$genere"
"$build/gen-export" --mois 2026-04 --stations ISS,AGR,INT,BAR --graine 23 --manquants 3 \
    -o "$genere/WLL_2026-04.txt"
(cd "$genere" && "$a_la_date" "2026-04-30 12:00:00" "$build/resume-mois" </dev/null)
cp "$genere/Resume-Mois_2026-04.csv" "$sortie/genere.csv"

# Each is drawn at a date past its month, but the month in progress on the
# 15th of March 2026, as graphe/dessin/image_test.cpp draws the goldens.
for nom in exemple trous un-jour stations-20 aberrant en-cours genere exemple.en; do
    date="2026-04-01 12:00:00"
    [ "$nom" = en-cours ] && date="2026-03-15 12:00:00"
    [ "$nom" = genere ] && date="2026-05-01 12:00:00"
    [ "$nom" = genere ] || cp "$source_dir/testdata/graphe/${nom%.en}.csv" "$sortie/$nom.csv"
    langue=fr_FR.UTF-8
    [ "$nom" = exemple.en ] && langue=en_GB.UTF-8
    LC_ALL=$langue "$a_la_date" "$date" "$programme" "$sortie/$nom.csv"
    if [ "$nom" != genere ] && ! cmp -s "$sortie/$nom.svg" "$source_dir/testdata/graphe/$nom.svg"; then
        echo "$nom: the picture differs from testdata/graphe/$nom.svg" >&2
        echec=1
    fi
    largeur=$(sed -n 's/^<svg [^>]*viewBox="0 0 \([0-9]*\) \([0-9]*\)[.0-9]*".*/\1/p' "$sortie/$nom.svg")
    hauteur=$(sed -n 's/^<svg [^>]*viewBox="0 0 \([0-9]*\) \([0-9]*\)[.0-9]*".*/\2/p' "$sortie/$nom.svg")

    if ! rsvg-convert "$sortie/$nom.svg" -o "$sortie/$nom.rsvg.png" 2>"$sortie/$nom.rsvg.err" ||
        [ -s "$sortie/$nom.rsvg.err" ]; then
        echo "$nom: rsvg-convert failed:" >&2
        cat "$sortie/$nom.rsvg.err" >&2
        echec=1
    fi

    journal="$sortie/$nom.chromium.log"
    if ! navigateur --window-size="$largeur,$((hauteur + 1))" --screenshot="$sortie/$nom.chromium.png" \
        "file://$sortie/$nom.svg" || [ ! -s "$sortie/$nom.chromium.png" ]; then
        echo "$nom: chromium failed:" >&2
        tail -5 "$journal" >&2
        echec=1
    fi

    if ! /usr/bin/python3 "$source_dir/tests/graphe_encre.py" "$sortie/$nom.csv" "$sortie/$nom.svg" \
        "$sortie/$nom.rsvg.png" "$sortie/$nom.chromium.png"; then
        echec=1
    fi
    if [ "$nom" != genere ] && ! cmp -s "$sortie/$nom.html" "$source_dir/testdata/graphe/$nom.html"; then
        echo "$nom: the page differs from testdata/graphe/$nom.html" >&2
        echec=1
    fi
    # The independent check writes the month in numbers as a French reader does.
    for dessin in svg html; do
        [ "$nom" = exemple.en ] && continue
        if ! /usr/bin/python3 "$source_dir/tests/graphe_chiffres.py" ${RM_GRAPHE_DETAIL:+--detail} \
            "$sortie/$nom.csv" "$sortie/$nom.$dessin"; then
            echec=1
        fi
    done
    /usr/bin/python3 "$source_dir/tests/graphe_etiquettes.py" "$sortie/$nom.svg" "$sortie/$nom.html" || echec=1
done

# The golden month in context: testdata/graphe/contexte/'s March 2026 drawn
# in a copy of its folder, among the same month of the five years before it.
contexte="$sortie/contexte"
mkdir -p "$contexte"
cp "$source_dir"/testdata/graphe/contexte/Resume-Mois_*.csv "$contexte/"
(cd "$contexte" && "$a_la_date" "2026-04-01 12:00:00" "$programme" Resume-Mois_2026-03.csv)
for extension in svg html; do
    if ! cmp -s "$contexte/Resume-Mois_2026-03.$extension" \
        "$source_dir/testdata/graphe/contexte/Resume-Mois_2026-03.$extension"; then
        echo "contexte: the drawing differs from testdata/graphe/contexte/Resume-Mois_2026-03.$extension" >&2
        echec=1
    fi
done
if ! rsvg-convert "$contexte/Resume-Mois_2026-03.svg" -o "$sortie/contexte.rsvg.png" 2>"$sortie/contexte.rsvg.err" ||
    [ -s "$sortie/contexte.rsvg.err" ]; then
    echo "contexte: rsvg-convert failed:" >&2
    cat "$sortie/contexte.rsvg.err" >&2
    echec=1
fi
/usr/bin/python3 "$source_dir/tests/graphe_etiquettes.py" "$contexte/Resume-Mois_2026-03.svg" \
    "$contexte/Resume-Mois_2026-03.html" || echec=1

# The 4-station page as a browser shows it: a desktop's first screen, a
# phone's width, and its A4 print.
journal="$sortie/page.chromium.log"
page="$sortie/exemple.html"
# A window is at least 500 px wide: the phone's 390 px are a frame's.
telephone="$sortie/telephone.html"
printf '%s\n' '<!DOCTYPE html><html><head><meta charset="utf-8"><style>body{margin:0}' \
    'iframe{width:390px;height:3600px;border:0;display:block}</style></head>' \
    '<body><iframe src="exemple.html"></iframe></body></html>' >"$telephone"
if ! navigateur --window-size=1280,900 --screenshot="$sortie/page-1280.png" "file://$page" ||
    ! navigateur --window-size=500,3600 --screenshot="$sortie/page-390.png" "file://$telephone" ||
    ! navigateur --no-pdf-header-footer --print-to-pdf="$sortie/page-a4.pdf" "file://$page"; then
    echo "exemple.html: chromium failed:" >&2
    tail -5 "$journal" >&2
    echec=1
elif ! /usr/bin/python3 "$source_dir/tests/graphe_page.py" "$page" "$sortie/page-1280.png" \
    "$sortie/page-390.png" "$sortie/page-a4.pdf"; then
    echec=1
fi

# The month in context: three years of generated summaries before March 2026
# in one folder, with impossible and suspect figures, the month drawn from that folder
# and tests/graphe_contexte.py's own reckoning of its counts, comparisons and
# records compared with the picture's.
dossier="$sortie/dossier"
mkdir -p "$dossier"
for an in 2023 2024 2025 2026; do
    for m in 01 02 03 04 05 06 07 08 09 10 11 12; do
        mois="$an-$m"
        if [ "$mois" \< "2023-03" ] || [ "$mois" \> "2026-03" ]; then continue; fi
        "$build/gen-export" --mois "$mois" --stations ISS --pas 60 --graine "$an$m" -o "$dossier/WLL_$mois.txt"
        (cd "$dossier" && "$a_la_date" "$mois-02 12:00:00" "$build/resume-mois" </dev/null >/dev/null)
        rm -f "$dossier/WLL_$mois.txt"
    done
done
# Figures no station can measure and a spike: March 2025's 85 °C on the 10th;
# in March 2026, 85 °C on the 12th, -95 °C on the 20th and 2500 mm on the
# 3rd (impossible: in no count, degree-day, mean, total or record) and 45 °C
# on the 5th (suspect: counted, marked).
/usr/bin/python3 - "$dossier" <<'FIN'
import sys
def change(chemin, cellules):
    lignes = open(chemin, encoding='utf-8', newline='').read().split('\r\n')
    for (jour, colonne), valeur in cellules.items():
        c = lignes[5 + jour].split(';')
        c[colonne] = valeur
        lignes[5 + jour] = ';'.join(c)
    open(chemin, 'w', encoding='utf-8', newline='').write('\r\n'.join(lignes))
# Columns: 1 the min. temperature, 3 the max., 13 the day's rain.
change(sys.argv[1] + '/Resume-Mois_2025-03.csv', {(10, 3): ' 85.0 '})
change(sys.argv[1] + '/Resume-Mois_2026-03.csv',
       {(12, 3): ' 85.0 ', (20, 1): '-95.0 ', (3, 13): '2500.0', (5, 3): ' 45.0 '})
FIN
(cd "$dossier" && "$a_la_date" "2026-04-01 08:00:00" "$programme" Resume-Mois_2026-03.csv)
if ! /usr/bin/python3 "$source_dir/tests/graphe_contexte.py" ${RM_GRAPHE_DETAIL:+--detail} "$dossier" 2026-03; then
    echec=1
fi
/usr/bin/python3 "$source_dir/tests/graphe_etiquettes.py" "$dossier/Resume-Mois_2026-03.svg" \
    "$dossier/Resume-Mois_2026-03.html" || echec=1
# The same month in progress on the 17th: its month in brief against the
# same 17 days of the earlier years.
(cd "$dossier" && "$a_la_date" "2026-03-17 20:00:00" "$programme" Resume-Mois_2026-03.csv)
/usr/bin/python3 "$source_dir/tests/graphe_contexte.py" ${RM_GRAPHE_DETAIL:+--detail} "$dossier" 2026-03 17 || echec=1
# On its last day the month is still in progress: to date, no driest month,
# the wettest only so far.
(cd "$dossier" && "$a_la_date" "2026-03-31 20:00:00" "$programme" Resume-Mois_2026-03.csv)
/usr/bin/python3 "$source_dir/tests/graphe_contexte.py" ${RM_GRAPHE_DETAIL:+--detail} "$dossier" 2026-03 31 || echec=1
[ "$echec" -eq 0 ] && echo "graphe: both renderers ok on every picture, the page on screen and paper ($sortie)"
exit "$echec"
