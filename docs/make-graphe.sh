#!/usr/bin/env bash
# Makes docs/graphe-demo.png: the picture that resume-mois-graphe draws from
# the summary of the bundled sample export, as rsvg-convert renders it.
# Usage: docs/make-graphe.sh [BUILD_DIR [IMAGE]]
#   defaults: build/ (its resume-mois and resume-mois-graphe), docs/graphe-demo.png
# Needs rsvg-convert (librsvg2-bin) and the DejaVu fonts (fonts-dejavu-core).
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$source_dir/build}")
image=$(realpath -m "${2:-$source_dir/docs/graphe-demo.png}")
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT

# The report period: the previous month on the 1st, this month otherwise.
if [ "$(date +%d)" = 01 ]; then periode=$(date -d yesterday +%Y-%m); else periode=$(date +%Y-%m); fi
cp "$source_dir/testdata/exemple.txt" "$dossier/WLL_$periode.txt"
(cd "$dossier" && "$build/resume-mois" </dev/null && "$build/resume-mois-graphe")
rsvg-convert "$dossier/Resume-Mois_$periode.svg" -o "$image"
echo "$image"
