#!/usr/bin/env bash
# Installs the .deb with dpkg, runs the installed tool on 15 March 2026
# (the a-la-date of the package's build folder) on a sample export of March 2026 in a temporary
# folder, checks its systemd service and timer with systemd-analyze verify
# (when systemd is installed) and runs the service's command as the service
# would, then removes the package. Exits 77 when the tool cannot be run at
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

# The service and the timer: accepted by systemd, and the service's command,
# run as the service runs it (in the account's home, DOSSIER from the unit),
# writes the summary and the picture and logs "exit status 0".
unites=/usr/lib/systemd/system
for u in resume-mois@.service resume-mois@.timer; do
  [ -f "$unites/$u" ] || echoue "no $unites/$u"
done
if command -v systemd-analyze >/dev/null; then
  man=--man=no
  if command -v man >/dev/null; then man=--man=yes; fi
  verdict=$(systemd-analyze verify "$man" "$unites/resume-mois@.service" "$unites/resume-mois@.timer" 2>&1) \
    || echoue "systemd-analyze verify: $verdict"
  [ -z "$verdict" ] || echoue "systemd-analyze verify says: $verdict"
  echo "paquet: systemd-analyze verify $man accepts resume-mois@.service and resume-mois@.timer"
else
  echo "paquet: no systemd-analyze (package systemd): the units are not verified"
fi
commande=$(sed -n "s/^ExecStart=\/bin\/sh -c '\(.*\)'\$/\1/p" "$unites/resume-mois@.service" | sed 's/\$\$/$/g')
sous_dossier=$(sed -n 's/^Environment=DOSSIER=//p' "$unites/resume-mois@.service")
[ -n "$commande" ] && [ "$sous_dossier" = meteo ] || echoue "resume-mois@.service: no ExecStart or DOSSIER read"
mkdir "$dossier/maison" "$dossier/maison/meteo"
cp "$source_dir/testdata/tableur.txt" "$dossier/maison/meteo/WLL_$periode.txt"
(cd "$dossier/maison" && DOSSIER="$sous_dossier" "$a_la_date" "$date" /bin/sh -c "$commande" </dev/null \
  >"$dossier/journal.txt" 2>&1) || echoue "the service's command failed: $(cat "$dossier/journal.txt")"
[ "$(cat "$dossier/journal.txt")" = "exit status 0" ] || echoue "the service logs: $(cat "$dossier/journal.txt")"
[ -s "$dossier/maison/meteo/Resume-Mois_$periode.csv" ] && [ -s "$dossier/maison/meteo/Resume-Mois_$periode.svg" ] \
  || echoue "the service's command wrote no summary or no picture"

dpkg -r resume-mois
installe=0
[ ! -e /usr/bin/resume-mois ] || echoue "/usr/bin/resume-mois left after dpkg -r"
[ ! -e "$unites/resume-mois@.service" ] || echoue "resume-mois@.service left after dpkg -r"
echo "paquet: $(basename "$deb") installs, runs (Resume-Mois_$periode.csv, $lignes lines) and removes cleanly"
