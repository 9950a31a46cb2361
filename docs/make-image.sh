#!/usr/bin/env bash
# Makes docs/summary.png: the summary of the bundled sample export as
# LibreOffice Calc shows it, imported with the English (UK) recipe of
# docs/USER.md in an English (UK) LibreOffice; with LOCALE fr-FR, with the
# French recipe in a French LibreOffice (docs/summary-fr.png); with en-US,
# the English (US) recipe in a US one.
# Usage: docs/make-image.sh [BINARY [EXPORT [IMAGE [LOCALE]]]]
#   defaults: build/resume-mois, testdata/exemple.txt, docs/summary.png, en-GB
#   e.g. docs/make-image.sh build/resume-mois testdata/exemple.txt docs/summary-fr.png fr-FR
# Needs soffice (libreoffice-calc-nogui; libreoffice-l10n-fr for a French
# user interface), pdftoppm (poppler-utils), python3.
set -euo pipefail
case "${1:-}" in -h|--help) sed -n '2,/^set /{/^set /d; s/^# \{0,1\}//; p}' "$0"; exit 0;; esac

source_dir=$(cd "$(dirname "$0")/.." && pwd)
binaire=$(realpath "${1:-$source_dir/build/resume-mois}")
export_=$(realpath "${2:-$source_dir/testdata/exemple.txt}")
image=$(realpath -m "${3:-$source_dir/docs/summary.png}")
locale=${4:-en-GB}
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT

# The report period: the previous month on the 1st, this month otherwise.
if [ "$(date +%d)" = 01 ]; then periode=$(date -d yesterday +%Y-%m); else periode=$(date +%Y-%m); fi
cp "$export_" "$dossier/WLL_$periode.txt"
(cd "$dossier" && "$binaire" </dev/null)

# A LibreOffice profile of its own, in the locale asked for.
mkdir -p "$dossier/profil/user"
cat >"$dossier/profil/user/registrymodifications.xcu" <<XCU
<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Setup/L10N"><prop oor:name="ooSetupSystemLocale" oor:op="fuse"><value>$locale</value></prop></item>
<item oor:path="/org.openoffice.Setup/L10N"><prop oor:name="ooLocale" oor:op="fuse"><value>$locale</value></prop></item>
</oor:items>
XCU
soffice_() {
  HOME="$dossier" soffice "-env:UserInstallation=file://$dossier/profil" --headless --norestore "$@" \
    >/dev/null 2>"$dossier/soffice.log" || { cat "$dossier/soffice.log" >&2; return 1; }
}
# The recipes of docs/USER.md (tests/recettes.py explains the tokens): ";"
# only, UTF-8, detect special numbers, trim spaces, and English (UK); or
# English (USA) with column A Date (DMY); or French with column A Date (DMY),
# the time columns ("Heure" in row 3) Standard and every other column US
# English.
resume="$dossier/Resume-Mois_$periode.csv"
if [ "$locale" = fr-FR ]; then
  types=$(awk -F';' 'NR == 3 { for (i = 1; i < NF; i++)
            printf "%s%d/%d", (i > 1 ? "/" : ""), i, (i == 1 ? 4 : ($i ~ /^ *Heure *$/ ? 1 : 10)) }' "$resume")
  filtre="CSV:59,34,76,1,$types,1036,false,true,false,false,true"
elif [ "$locale" = en-US ]; then
  filtre="CSV:59,34,76,1,1/4,1033,false,true,false,false,true"
else
  filtre="CSV:59,34,76,1,,2057,false,true,false,false,true"
fi
soffice_ --infilter="$filtre" --convert-to fods --outdir "$dossier" "$resume"

# One page the size of the table, printed with its grid and its row and
# column headers and without page header or footer, so that the picture looks
# like the sheet on screen.
python3 - "$dossier/Resume-Mois_$periode.fods" "$dossier/feuille.fods" <<'EOF'
import re, sys
s = open(sys.argv[1], encoding="utf-8").read()
colonnes = re.findall(r"<table:table-column [^>]*/>", s)
nbcol = sum(int(m[1]) if (m := re.search(r'number-columns-repeated="(\d+)"', c)) else 1 for c in colonnes)
nblignes = len(re.findall(r"<table:table-row[ >]", s))
largeur = 0.2 + 0.35 + 0.95 + 0.62 * (nbcol - 1)
hauteur = 0.25 + 0.18 * (nblignes + 1)
s = re.sub(r"<style:page-layout-properties [^>]*/>",
           f'<style:page-layout-properties fo:page-width="{largeur:.2f}in" fo:page-height="{hauteur:.2f}in"'
           ' style:print-orientation="landscape" fo:margin-top="0.1in" fo:margin-bottom="0.1in"'
           ' fo:margin-left="0.1in" fo:margin-right="0.1in" style:print="grid headers charts drawings objects zero-values"'
           ' style:scale-to-X="1" style:scale-to-Y="1" style:writing-mode="lr-tb"/>', s, count=1)
s = re.sub(r"<style:header>.*?</style:header>", '<style:header style:display="false"/>', s, flags=re.S)
s = re.sub(r"<style:footer>.*?</style:footer>", '<style:footer style:display="false"/>', s, flags=re.S)
# Even widths: the import sizes the columns for its own display formats.
debut = s.index(colonnes[0])
fin = s.index(colonnes[-1]) + len(colonnes[-1])
s = (s[:debut] + '<table:table-column table:style-name="coDate"/>'
     f'<table:table-column table:style-name="coCell" table:number-columns-repeated="{nbcol - 1}"/>' + s[fin:])
s = s.replace("<office:automatic-styles>", "<office:automatic-styles>"
              '<style:style style:name="coDate" style:family="table-column">'
              '<style:table-column-properties style:column-width="0.95in"/></style:style>'
              '<style:style style:name="coCell" style:family="table-column">'
              '<style:table-column-properties style:column-width="0.62in"/></style:style>', 1)
open(sys.argv[2], "w", encoding="utf-8").write(s)
EOF
soffice_ --convert-to pdf --outdir "$dossier" "$dossier/feuille.fods"
pdftoppm -png -r 110 -singlefile "$dossier/feuille.pdf" "${image%.png}"
echo "make-image: $image"
