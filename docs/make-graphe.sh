#!/usr/bin/env bash
# Makes docs/graphe-demo.png, the picture that resume-mois-graphe draws from
# the summary of the bundled sample export as rsvg-convert renders it, and
# docs/page-demo.png, the first screen of its page in a 1280x900 window of
# headless Chromium.
# Usage: docs/make-graphe.sh [BUILD_DIR [IMAGE [PAGE_IMAGE]]]
#   defaults: build/ (its resume-mois and resume-mois-graphe),
#   docs/graphe-demo.png, docs/page-demo.png
# Needs rsvg-convert (librsvg2-bin), chromium, the DejaVu fonts
# (fonts-dejavu-core) and libfaketime.
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$source_dir/build}")
image=$(realpath -m "${2:-$source_dir/docs/graphe-demo.png}")
page=$(realpath -m "${3:-$source_dir/docs/page-demo.png}")
dossier=$(mktemp -d)
profil=$(mktemp -d)
trap 'rm -rf "$dossier" "$profil"' EXIT

# Both run on the sample's own date, its third day over, as the demo runs
# them (needs libfaketime), so the picture's month is its file's.
periode=2025-01
date="2025-01-04 08:00:00"
cp "$source_dir/testdata/exemple.txt" "$dossier/WLL_$periode.txt"
(cd "$dossier" && "$build/a-la-date" "$date" "$build/resume-mois" </dev/null &&
    "$build/a-la-date" "$date" "$build/resume-mois-graphe")
rsvg-convert "$dossier/Resume-Mois_$periode.svg" -o "$image"
# Chromium's sandbox does not start as root.
sans_bac=()
[ "$(id -u)" != 0 ] || sans_bac=(--no-sandbox)
/usr/bin/chromium --headless --disable-gpu --no-first-run --disable-background-networking \
  --disable-component-update --disable-sync --user-data-dir="$profil" "${sans_bac[@]}" \
  --window-size=1280,900 --screenshot="$dossier/page.png" "file://$dossier/Resume-Mois_$periode.html" 2>/dev/null
[ -s "$dossier/page.png" ] || { echo "make-graphe: chromium made no screenshot of the page" >&2; exit 1; }
mv "$dossier/page.png" "$page"
echo "$image"
echo "$page"
