#!/usr/bin/env bash
# Makes docs/graphe-demo.png: the picture that resume-mois-graphe draws from
# the summary of the bundled sample export, as rsvg-convert renders it.
# Usage: docs/make-graphe.sh [BUILD_DIR [IMAGE]]
#   defaults: build/ (its resume-mois and resume-mois-graphe), docs/graphe-demo.png
# Needs rsvg-convert (librsvg2-bin), the DejaVu fonts (fonts-dejavu-core) and
# libfaketime.
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$source_dir/build}")
image=$(realpath -m "${2:-$source_dir/docs/graphe-demo.png}")
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT

# Both run on the sample's own date, its third day over, as the demo runs
# them (needs libfaketime), so the picture's month is its file's.
periode=2025-01
date="2025-01-04 08:00:00"
cp "$source_dir/testdata/exemple.txt" "$dossier/WLL_$periode.txt"
(cd "$dossier" && "$build/a-la-date" "$date" "$build/resume-mois" </dev/null &&
    "$build/a-la-date" "$date" "$build/resume-mois-graphe")
rsvg-convert "$dossier/Resume-Mois_$periode.svg" -o "$image"
echo "$image"
