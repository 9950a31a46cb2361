#!/usr/bin/env bash
# Installs the .deb with dpkg, runs the installed tool on 15 March 2026
# (the a-la-date of the package's build folder) on a sample export of March 2026 in a temporary
# folder, checks its systemd units with systemd-analyze verify (when systemd
# is installed), runs the service's command as the service would, on a good
# night and on a night without export, and the command of the unit that tells
# of a failed night with stand-ins for systemctl, journalctl and mail, then
# removes the package. Exits 77 when the tool cannot be run at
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
for u in resume-mois@.service resume-mois@.timer resume-mois-echec@.service; do
  [ -f "$unites/$u" ] || echoue "no $unites/$u"
done
if command -v systemd-analyze >/dev/null; then
  man=--man=no
  if command -v man >/dev/null; then man=--man=yes; fi
  verdict=$(systemd-analyze verify "$man" "$unites/resume-mois@.service" "$unites/resume-mois@.timer" \
                                          "$unites/resume-mois-echec@.service" 2>&1) \
    || echoue "systemd-analyze verify: $verdict"
  [ -z "$verdict" ] || echoue "systemd-analyze verify says: $verdict"
  echo "paquet: systemd-analyze verify $man accepts resume-mois@.service, resume-mois@.timer and resume-mois-echec@.service"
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
# A night without export: the tool's two lines, then status 66, which the
# service ends with (so systemd starts its OnFailure= unit).
grep -qx 'OnFailure=resume-mois-echec@%i.service' "$unites/resume-mois@.service" \
  || echoue "resume-mois@.service starts no resume-mois-echec@%i.service on failure"
rm "$dossier/maison/meteo/WLL_$periode.txt"
statut=0
(cd "$dossier/maison" && DOSSIER="$sous_dossier" "$a_la_date" "$date" /bin/sh -c "$commande" </dev/null \
  >"$dossier/journal.txt" 2>&1) || statut=$?
[ "$statut" = 66 ] && [ "$(cat "$dossier/journal.txt")" = "$(printf 'Fichier introuvable\nFin du traitement. Tapez une touche.\nexit status 66')" ] \
  || echoue "a night without export: status $statut, the service logs: $(cat "$dossier/journal.txt")"
# The unit that tells of it, its command run by hand for the account meteo:
# a line at warning priority ("<4>", which the journal takes as the
# priority), and the night's journal lines mailed to the account.
echec=$(sed -n "s/^ExecStart=\/bin\/sh -c '\(.*\)'\$/\1/p" "$unites/resume-mois-echec@.service" \
        | sed 's/\$\$/$/g; s/%i/meteo/g; s/%H/station/g')
[ -n "$echec" ] || echoue "resume-mois-echec@.service: no ExecStart read"
mkdir "$dossier/outils"
cat >"$dossier/outils/systemctl" <<'SH'
#!/bin/sh
[ "$*" = "show --property=InvocationID --value resume-mois@meteo.service" ] && echo 0123abcd
SH
cat >"$dossier/outils/journalctl" <<'SH'
#!/bin/sh
echo "journalctl $*"
SH
cat >"$dossier/outils/mail" <<'SH'
#!/bin/sh
{ printf '%s|' "$@"; echo; cat; } >"$MAIL_RECU"
SH
chmod +x "$dossier/outils/"*
MAIL_RECU="$dossier/mail.txt" PATH="$dossier/outils:$PATH" /bin/sh -c "$echec" >"$dossier/echec.txt" 2>&1 \
  || echoue "resume-mois-echec@.service's command failed: $(cat "$dossier/echec.txt")"
[ "$(cat "$dossier/echec.txt")" = "<4>resume-mois@meteo.service failed: its lines are in journalctl -u resume-mois@meteo.service" ] \
  || echoue "resume-mois-echec@.service logs: $(cat "$dossier/echec.txt")"
[ "$(cat "$dossier/mail.txt")" = "$(printf '%s\n' '-s|resume-mois on station: the night went wrong|meteo|' \
      'journalctl --no-pager -o short-iso _SYSTEMD_INVOCATION_ID=0123abcd')" ] \
  || echoue "resume-mois-echec@.service mails: $(cat "$dossier/mail.txt")"
rm "$dossier/outils/mail"
PATH="$dossier/outils:/usr/bin:/bin" /bin/sh -c "$echec" >"$dossier/echec.txt" 2>&1 \
  || echoue "resume-mois-echec@.service's command without mail failed: $(cat "$dossier/echec.txt")"
if ! PATH=/usr/bin:/bin command -v mail >/dev/null; then
  [ "$(wc -l <"$dossier/echec.txt")" = 1 ] || echoue "resume-mois-echec@.service without mail: $(cat "$dossier/echec.txt")"
fi
echo "paquet: the service ends a night without export with 66, and resume-mois-echec@.service warns and mails the account"

dpkg -r resume-mois
installe=0
[ ! -e /usr/bin/resume-mois ] || echoue "/usr/bin/resume-mois left after dpkg -r"
[ ! -e "$unites/resume-mois@.service" ] || echoue "resume-mois@.service left after dpkg -r"
echo "paquet: $(basename "$deb") installs, runs (Resume-Mois_$periode.csv, $lignes lines) and removes cleanly"
