#!/usr/bin/env bash
# Makes docs/summary.png: the summary of the bundled sample export as
# LibreOffice Calc shows it, imported with the options the README gives.
# Usage: docs/make-image.sh [BINARY [EXPORT [IMAGE]]]
#   defaults: build/resume-mois, testdata/exemple.txt, docs/summary.png
# Needs soffice (libreoffice-calc-nogui), pdftoppm (poppler-utils), python3.
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
binaire=$(realpath "${1:-$source_dir/build/resume-mois}")
export_=$(realpath "${2:-$source_dir/testdata/exemple.txt}")
image=$(realpath -m "${3:-$source_dir/docs/summary.png}")
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT

# The report period: the previous month on the 1st, this month otherwise.
if [ "$(date +%d)" = 01 ]; then periode=$(date -d yesterday +%Y-%m); else periode=$(date +%Y-%m); fi
cp "$export_" "$dossier/WLL_$periode.txt"
(cd "$dossier" && "$binaire" </dev/null)

# The README's import: ";" only, UTF-8, English (UK), detect special numbers,
# trim spaces (see tests/tableur.py for the tokens).
soffice_() {
  HOME="$dossier" LC_ALL=en_GB.UTF-8 soffice "-env:UserInstallation=file://$dossier/profil" --headless --norestore "$@" \
    >/dev/null 2>"$dossier/soffice.log" || { cat "$dossier/soffice.log" >&2; return 1; }
}
soffice_ --infilter="CSV:59,34,76,1,,2057,false,true,false,false,true" \
  --convert-to fods --outdir "$dossier" "$dossier/Resume-Mois_$periode.csv"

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
