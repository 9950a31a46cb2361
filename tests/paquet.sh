#!/usr/bin/env bash
# Installs the .deb with dpkg, runs the installed tool on 15 March 2026
# (the a-la-date of the package's build folder) on a sample export of March 2026 in a temporary
# folder, then removes the package. Exits 77 when the tool cannot be run at
# that date here.
# Usage: tests/paquet.sh build-package/resume-mois_X.Y.Z_ARCH.deb (as root)
set -euo pipefail

deb=$(realpath "${1:?usage: $0 PACKAGE.deb}")
source_dir=$(cd "$(dirname "$0")/.." && pwd)
a_la_date=$(dirname "$deb")/a-la-date
dossier=$(mktemp -d)
installe=0
nettoie() {
  rm -rf "$dossier"
  if [ "$installe" = 1 ]; then dpkg -r resume-mois >/dev/null || true; fi
}
trap nettoie EXIT

echoue() { echo "paquet: $*" >&2; exit 1; }

date="2026-03-15 12:00:00"
periode=2026-03
"$a_la_date" "$date" true || exit $?

dpkg -i "$deb"
installe=1
[ "$(command -v resume-mois)" = /usr/bin/resume-mois ] || echoue "resume-mois is not /usr/bin/resume-mois"
[ -f /usr/share/doc/resume-mois/README.md ] || echoue "README.md not in /usr/share/doc/resume-mois"

cp "$source_dir/testdata/tableur.txt" "$dossier/WLL_$periode.txt"
statut=0
(cd "$dossier" && "$a_la_date" "$date" resume-mois </dev/null >sortie.txt 2>erreurs.txt) || statut=$?
[ "$statut" = 0 ] || echoue "exit status $statut: $(cat "$dossier/erreurs.txt")"
[ ! -s "$dossier/sortie.txt" ] || echoue "unexpected output: $(cat "$dossier/sortie.txt")"
[ ! -s "$dossier/erreurs.txt" ] || echoue "unexpected errors: $(cat "$dossier/erreurs.txt")"
resume="$dossier/Resume-Mois_$periode.csv"
[ -s "$resume" ] || echoue "no summary $resume"
# Six header lines and one line per day of the sample (three days).
lignes=$(wc -l <"$resume")
[ "$lignes" = 9 ] || echoue "summary has $lignes lines, expected 9"

dpkg -r resume-mois
installe=0
[ ! -e /usr/bin/resume-mois ] || echoue "/usr/bin/resume-mois left after dpkg -r"
echo "paquet: $(basename "$deb") installs, runs (Resume-Mois_$periode.csv, $lignes lines) and removes cleanly"
