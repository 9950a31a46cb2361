#!/usr/bin/env bash
# Checks what the user documentation promises, against the built tool:
# - the LibreOffice Calc recipes and the .ods command of docs/USER.md, under a
#   French, a US and a UK profile, and wrong recipes rejected
#   (tests/recettes.py);
# - the pandas reader of docs/USER.md (tests/lecteur_pandas.py);
# - the cron line of docs/USER.md and the manual page: the log it keeps on
#   each ending, and the awk line that lists what went wrong;
# - the month named on the command line, and any other argument refused;
# - the cron line with the picture on the endings the guide lists (the older
#   summary drawn again, no summary, an empty one after a 217, the line left
#   after the package is removed), and its shell form for a first try;
# - the guide's systemd timer and drop-in against the package's units;
# - the guide's crontab file, given to crontab -u for a throwaway account (as
#   root, cron installed) and run as cron runs it: its LANG line gives an
#   English page, its mail line mails the last run when it went wrong (a
#   stand-in mail on PATH), and nothing after a good night;
# - the timer's Environment=LANG drop-in (and its editor-free form, in the
#   guide and the README) with the service's own command: an English page,
#   and status 66 for a night without export;
# - the manual pages render without a warning, resume-mois(1) naming every
#   message.
# Each on the committed golden summary, on the demo's (testdata/exemple.txt)
# and on a generated one (gen-export, beside the binary), the tool run at 15
# March 2026 by the a-la-date of its build folder.
# With --windows, the Windows build's resume-mois.exe under Wine (its build
# folder's Wine prefix, at the same date): the guide's .cmd file for the
# scheduled task, its log on two endings and with the picture's line, and the
# program itself, not the .cmd, run when "resume-mois" is typed in the folder
# of the exports.
# Usage: tests/docs.sh BINARY                 (e.g. build/resume-mois)
#        tests/docs.sh --windows EXE          (e.g. build-windows/resume-mois.exe)
# As root it first installs what it needs (Debian packages).
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
echoue() { echo "docs: $*" >&2; exit 1; }

# The guide's .cmd file, under Wine, on the Windows build's programs.
windows() {
  local exe bin tache exports log
  exe=$(realpath "$1")
  bin=$(dirname "$exe")
  [ -x "$bin/a-la-date" ] || echoue "no a-la-date in $bin: not a build folder"
  a_date_w() { "$bin/a-la-date" "2026-03-15 12:00:00" "$source_dir/cmake/wine-run" "$bin/wine" "$@" </dev/null; }
  z() { printf 'Z:%s' "${1//\//\\}"; }  # a Unix path as Wine shows it
  exports="$dossier/Meteo"
  log="$exports/resume-mois.log"
  mkdir -p "$exports"
  # The file as the guide gives it, its two folders made ours (the exports',
  # and the one the zip was unzipped into), and the same with the picture's
  # line where the guide puts it, before the last line.
  tache=$(python3 - "$source_dir/docs/USER.md" "$(z "$exports")" "$(z "$bin")" "$exports" <<'PY'
import re, sys
guide, meteo, programmes, dossier = sys.argv[1:]
texte = open(guide, encoding="utf-8").read()
m = re.search(r"^Put these lines in a file `C:\\Meteo\\([^`\\]+\.cmd)`[^\n]*\n\n((?:    [^\n]*\n)+)", texte, re.M)
if not m:
    sys.exit("docs: no .cmd file in docs/USER.md")
nom, lignes = m.group(1), [l[4:] for l in m.group(2).splitlines()]
if nom.lower() == "resume-mois.cmd":
    sys.exit("docs: the guide's .cmd is named as the program: typed in the folder, it would run instead")
if f'/TR "cmd /c C:\\Meteo\\{nom}"' not in texte:
    sys.exit(f"docs: the guide's task does not run C:\\Meteo\\{nom}")
image = re.search(r'`(if not errorlevel 1 "C:\\resume-mois\\resume-mois-graphe\.exe" [^`]*)`', texte)
if not image:
    sys.exit("docs: no picture line for the .cmd in docs/USER.md")
def ecrit(chemin, lignes):
    texte = "".join(l.replace("C:\\Meteo", meteo).replace("C:\\resume-mois", programmes) + "\r\n" for l in lignes)
    open(chemin, "w", newline="").write(texte)
ecrit(f"{dossier}/{nom}", lignes)
ecrit(f"{dossier}/avec-image.cmd", lignes[:-1] + [image.group(1)] + lignes[-1:])
print(nom)
PY
) || exit 1
  cp "$source_dir/testdata/exemple.txt" "$exports/WLL_2026-03.txt"
  a_date_w cmd /c "$(z "$exports/$tache")" || echoue "cmd failed on $tache"
  [ "$(wc -l <"$exports/Resume-Mois_2026-03.csv")" = 9 ] || echoue "the run of $tache wrote no summary of the sample"
  rm "$exports/WLL_2026-03.txt"
  a_date_w cmd /c "$(z "$exports/$tache")" || echoue "cmd failed on $tache"
  python3 - "$log" <<'PY'
import re, sys
log = open(sys.argv[1], encoding="utf-8", newline="").read().replace("\r\n", "\n")
attendu = (r"[^\n]*2026[^\n]*\nexit status 0\n"
           r"[^\n]*2026[^\n]*\nFichier introuvable\nFin du traitement\. Tapez une touche\.\nexit status 0\n")
if not re.fullmatch(attendu, log):
    sys.exit(f"docs: the .cmd's log on a good run and on a missing export reads:\n{log}")
PY
  # "resume-mois" typed in the exports' folder, the program's folder on PATH,
  # runs the program, not the .cmd: a summary, and the log as it was.
  cp "$source_dir/testdata/exemple.txt" "$exports/WLL_2026-03.txt"
  rm "$exports/Resume-Mois_2026-03.csv"
  cp "$log" "$dossier/avant.log"
  WINEPATH=$(z "$bin") a_date_w cmd /c "cd /d $(z "$exports") && resume-mois" >/dev/null \
    || echoue "resume-mois typed in the exports' folder failed"
  cmp -s "$log" "$dossier/avant.log" || echoue "resume-mois typed in the exports' folder ran $tache"
  [ -f "$exports/Resume-Mois_2026-03.csv" ] || echoue "resume-mois typed in the exports' folder wrote no summary"
  : >"$log"
  a_date_w cmd /c "$(z "$exports/avec-image.cmd")" || echoue "cmd failed on $tache with the picture's line"
  [ "$(tr -d '\r' <"$log" | tail -n 1)" = "exit status 0" ] || echoue "with the picture's line the log reads: $(cat "$log")"
  [ -s "$exports/Resume-Mois_2026-03.svg" ] || echoue "$tache with the picture's line drew no picture"
  echo "docs: the guide's $tache logs each run under Wine, draws the picture with its line, and does not stand for resume-mois in the exports' folder"
}

if [ "${1:-}" = --windows ]; then
  windows "${2:?usage: $0 --windows EXE}"
  exit 0
fi

binaire=$(realpath "${1:?usage: $0 BINARY}")
gen_export=$(dirname "$binaire")/gen-export

paquets=(libreoffice-calc-nogui libreoffice-l10n-fr libfaketime python3-pandas man-db groff-base cron)
if [ "$(id -u)" = 0 ]; then
  manquants=()
  for p in "${paquets[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || manquants+=("$p")
  done
  if [ "${#manquants[@]}" -gt 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q </dev/null
    apt-get install -y -q --no-install-recommends "${manquants[@]}" </dev/null
  fi
fi
# pandas comes as a Debian package: the system's Python, not another on PATH.
python=/usr/bin/python3
[ -x "$python" ] || python=python3

# The tool, and everything the cron line starts, at 15 March 2026.
a_la_date=$(dirname "$binaire")/a-la-date
"$a_la_date" "2026-03-15 12:00:00" true || echoue "$a_la_date cannot run a program at a date"
a_date() { "$a_la_date" "2026-03-15 12:00:00" "$@"; }

# The three summaries.
mkdir "$dossier/demo" "$dossier/genere"
cp "$source_dir/testdata/exemple.txt" "$dossier/demo/WLL_2026-03.txt"
"$gen_export" --mois 2026-03 --stations ISS:2,AGR,INT,BAR --pas 10 --graine 6 --absents 6 \
  --manquants 20 -o "$dossier/genere/WLL_2026-03.txt"
for d in demo genere; do
  (cd "$dossier/$d" && a_date "$binaire" </dev/null) || echoue "resume-mois failed in $d"
done
resumes=("$source_dir/testdata/exemple-844.csv" "$dossier/demo/Resume-Mois_2026-03.csv"
         "$dossier/genere/Resume-Mois_2026-03.csv")

# The month named on the command line, as the guide's "If the run of the 1st
# was missed" redoes it (its command, in a folder of ours, on the 15th of the
# next month): the same summary as the run of the 1st, and its picture.
# Anything else: status 2, one line on standard error, no file touched.
rattrapage=$(grep -m1 -E '^    cd /home/meteo/meteo && resume-mois 20[0-9]{2}-[0-9]{2} ' "$source_dir/docs/USER.md" \
             | sed 's/^    //') || echoue "no month redone in docs/USER.md"
mois_guide=$(sed -E 's/.*resume-mois (20[0-9]{2}-[0-9]{2}) .*/\1/' <<<"$rattrapage")
apres=$(date -d "$mois_guide-01 +1 month" +%Y-%m)
mkdir -p "$dossier/args" "$dossier/premier" "$dossier/bin"
ln -sf "$binaire" "$dossier/bin/resume-mois"
ln -sf "$(dirname "$binaire")/resume-mois-graphe" "$dossier/bin/resume-mois-graphe"
cp "$source_dir/testdata/exemple.txt" "$dossier/args/WLL_$mois_guide.txt"
cp "$source_dir/testdata/exemple.txt" "$dossier/premier/WLL_$mois_guide.txt"
(cd "$dossier/premier" && "$a_la_date" "$apres-01 00:30:00" "$binaire" </dev/null) || echoue "the run of the 1st failed"
commande_r=$(sed "s|/home/meteo/meteo|\$DOSSIER|" <<<"$rattrapage")
"$a_la_date" "$apres-15 12:00:00" env PATH="$dossier/bin:$PATH" DOSSIER="$dossier/args" sh -c "$commande_r" \
  >"$dossier/sortie-r.txt" 2>&1 || echoue "the guide's $rattrapage failed: $(cat "$dossier/sortie-r.txt")"
cmp -s "$dossier/args/Resume-Mois_$mois_guide.csv" "$dossier/premier/Resume-Mois_$mois_guide.csv" \
  || echoue "resume-mois $mois_guide on the 15th differs from the run of the 1st"
[ ! -s "$dossier/sortie-r.txt" ] || echoue "the guide's $rattrapage printed: $(cat "$dossier/sortie-r.txt")"
[ -s "$dossier/args/Resume-Mois_$mois_guide.svg" ] || echoue "the guide's $rattrapage drew no picture"
avant=$(cd "$dossier/args" && ls -l --time-style=+%s.%N && md5sum ./*)
for mauvais in --help "${mois_guide%-*}-13" "${mois_guide%-*}-00" "$mois_guide $mois_guide"; do
  statut=0
  # shellcheck disable=SC2086 # the case of two arguments
  (cd "$dossier/args" && a_date "$binaire" $mauvais </dev/null >"$dossier/sortie.txt" 2>"$dossier/erreur.txt") \
    || statut=$?
  [ "$statut" = 2 ] || echoue "resume-mois $mauvais: exit status $statut, not 2"
  [ "$(wc -l <"$dossier/erreur.txt")" = 1 ] && grep -q '^Usage : resume-mois \[AAAA-MM\]' "$dossier/erreur.txt" \
    || echoue "resume-mois $mauvais said: $(cat "$dossier/erreur.txt")"
  [ ! -s "$dossier/sortie.txt" ] || echoue "resume-mois $mauvais printed: $(cat "$dossier/sortie.txt")"
  [ "$(cd "$dossier/args" && ls -l --time-style=+%s.%N && md5sum ./*)" = "$avant" ] \
    || echoue "resume-mois $mauvais touched a file"
done
echo "docs: a month named redoes the run of its 1st; any other argument ends with status 2 and touches nothing"

"$python" "$source_dir/tests/recettes.py" "${resumes[@]}"
"$python" "$source_dir/tests/lecteur_pandas.py" "${resumes[@]}"

# The manual pages: no warning, and every message of the tool in its page.
for page in resume-mois resume-mois-graphe; do
  MANWIDTH=80 man --warnings -l "$source_dir/docs/$page.1" >"$dossier/$page.txt" 2>"$dossier/man.err" \
    || echoue "man failed on $page.1: $(cat "$dossier/man.err")"
  [ ! -s "$dossier/man.err" ] || echoue "man warns on $page.1: $(cat "$dossier/man.err")"
  groff -man -ww -z "$source_dir/docs/$page.1" 2>"$dossier/groff.err"
  [ ! -s "$dossier/groff.err" ] || echoue "groff warns on $page.1: $(cat "$dossier/groff.err")"
done
cp "$dossier/resume-mois.txt" "$dossier/man.txt"
for message in "Fichier introuvable" "Erreur de lecture du fichier" "Fin du traitement. Tapez une touche." \
               ConversionError InputOutputError ExportLayoutError "Access denied" "is an invalid float" \
               "is an invalid integer" "Usage : resume-mois [AAAA-MM]"; do
  grep -qF "$message" "$source_dir/docs/resume-mois.1" || echoue "the manual page does not name \"$message\""
done
echo "docs: the manual pages render without warnings; resume-mois(1) names every message"

# The cron line: the same in the guide and the manual page.
cron=$(grep -m1 '^    30 0 \* \* \*  ' "$source_dir/docs/USER.md" | sed 's/^    //') \
  || echoue "no cron line in docs/USER.md"
grep -qxF "       $cron" "$dossier/man.txt" || echoue "the manual page's cron line is not the guide's: $cron"
# What cron runs: the command after the five time fields, "\%" made "%",
# in a folder of ours, with resume-mois found on PATH.
commande=$(printf '%s\n' "$cron" | sed -E 's/^([^ ]+ +){5}//; s/\\%/%/g' | sed "s|/home/meteo/meteo|\$DOSSIER|")
mkdir -p "$dossier/cron"
lance_cron() {  # FOLDER: one scheduled run in FOLDER
  a_date env PATH="$dossier/bin:$PATH" DOSSIER="$1" sh -c "$commande" </dev/null
}
# The four endings, one after the other into one log.
journal="$dossier/cron/resume-mois.log"
cp "$source_dir/testdata/exemple.txt" "$dossier/cron/WLL_2026-03.txt"
lance_cron "$dossier/cron"
rm "$dossier/cron/WLL_2026-03.txt"
lance_cron "$dossier/cron"
mkdir "$dossier/cron/WLL_2026-03.txt"
lance_cron "$dossier/cron"
rmdir "$dossier/cron/WLL_2026-03.txt"
# A reading written with a decimal comma, on line 10, field 1.
sed '10s/^\([^;]*\);\([0-9]*\)\.\([0-9]\)/\1;\2,\3/' "$source_dir/testdata/exemple.txt" >"$dossier/cron/WLL_2026-03.txt"
lance_cron "$dossier/cron"
"$python" - "$journal" <<'PY'
import re, sys
log = open(sys.argv[1], encoding="utf-8").read()
runs = re.split(r"^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\n", log, flags=re.M)
attendus = [
    r"exit status 0\n",
    r"Fichier introuvable\nFin du traitement\. Tapez une touche\.\nexit status 0\n",
    r"Erreur de lecture du fichier\nFin du traitement\. Tapez une touche\.\nexit status 0\n",
    r"An unhandled exception occurred at \$[^\n]*:\nConversionError: \"[0-9]+,[0-9]\" is an invalid float\n"
    r"(  in [^\n]*\n)*  in WLL_2026-03\.txt, line 10, field 1\n(  in [^\n]*\n)*\nexit status 217\n",
]
if runs[0] != "" or len(runs) != 5:
    sys.exit(f"docs: the log is not four dated runs:\n{log}")
for n, (run, attendu) in enumerate(zip(runs[1:], attendus), 1):
    if not re.fullmatch(attendu, run):
        sys.exit(f"docs: run {n} of the log reads:\n{run}")
PY
# The guide's awk line lists the three runs that went wrong, dated, and not
# the good one.
awk_ligne=$(grep -m1 "^    awk '" "$source_dir/docs/USER.md" | sed 's/^    //')
(cd "$dossier/cron" && sh -c "$awk_ligne") >"$dossier/awk.txt"
[ "$(grep -c 'exit status 0' "$dossier/awk.txt" || true)" = 0 ] || echoue "the awk line lists a clean ending"
for texte in "Fichier introuvable" "Erreur de lecture du fichier" "exit status 217"; do
  grep -qE "^2026-03-15 [0-9:]{8}: $texte" "$dossier/awk.txt" || echoue "the awk line misses \"$texte\": $(cat "$dossier/awk.txt")"
done
echo "docs: the cron line logs a dated run and its status on each of the four endings"

# The shell form the guide gives for a first try by hand is the cron line's
# command, "\%" made "%".
forme_shell=$(grep -m1 -F "    cd /home/meteo/meteo && { date '+%F %T'; resume-mois </dev/null; " "$source_dir/docs/USER.md" \
              | sed 's/^    //; s|/home/meteo/meteo|$DOSSIER|') || echoue "no shell form of the cron line in docs/USER.md"
[ "$forme_shell" = "$commande" ] || echoue "the shell form is not the cron line's command: $forme_shell"

# The cron line with the picture, on the endings of the guide's second table,
# as cron runs it (/bin/sh); then the line left after the package is gone.
cron_g=$(grep -m1 '^    30 0 \* \* \*  .*resume-mois-graphe' "$source_dir/docs/USER.md" | sed 's/^    //') \
  || echoue "no cron line with the picture in docs/USER.md"
commande_g=$(printf '%s\n' "$cron_g" | sed -E 's/^([^ ]+ +){5}//; s/\\%/%/g' | sed "s|/home/meteo/meteo|\$DOSSIER|")
mkdir "$dossier/cron-g"
lance_g() { a_date env PATH="$1" DOSSIER="$dossier/cron-g" /bin/sh -c "$commande_g" </dev/null; }
: >"$dossier/cron-g/resume-mois.log"
cp "$source_dir/testdata/exemple.txt" "$dossier/cron-g/WLL_2026-03.txt"
lance_g "$dossier/bin:$PATH"
[ -s "$dossier/cron-g/Resume-Mois_2026-03.svg" ] || echoue "the cron line with the picture drew none"
rm "$dossier/cron-g/WLL_2026-03.txt"
lance_g "$dossier/bin:$PATH"
rm "$dossier/cron-g/Resume-Mois_2026-03.csv"
lance_g "$dossier/bin:$PATH"
sed '10s/^\([^;]*\);\([0-9]*\)\.\([0-9]\)/\1;\2,\3/' "$source_dir/testdata/exemple.txt" >"$dossier/cron-g/WLL_2026-03.txt"
lance_g "$dossier/bin:$PATH"
statut=0
(cd "$dossier/cron-g" && a_date "$dossier/bin/resume-mois-graphe" 2>"$dossier/graphe-vide.txt") || statut=$?
[ "$statut" = 1 ] && [ "$(cat "$dossier/graphe-vide.txt")" = "Resume-Mois_2026-03.csv, ligne 1 : fichier vide: ce n'est pas un resume" ] \
  || echoue "resume-mois-graphe after a 217: status $statut, $(cat "$dossier/graphe-vide.txt")"
sans_paquet=/usr/bin:/bin
if PATH=$sans_paquet command -v resume-mois >/dev/null; then
  echo "docs: resume-mois is installed in $sans_paquet: the cron line after removal not tried"
  apres_retrait=0
else
  lance_g "$sans_paquet"
  apres_retrait=1
fi
"$python" - "$dossier/cron-g/resume-mois.log" "$apres_retrait" <<'PY'
import re, sys
log = open(sys.argv[1], encoding="utf-8").read()
runs = re.split(r"^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\n", log, flags=re.M)
prompt = r"Fichier introuvable\nFin du traitement\. Tapez une touche\.\n"
attendus = [
    r"exit status 0\n",
    prompt + r"exit status 0\n",
    prompt + r"Fichier introuvable : Resume-Mois_2026-03\.csv\nexit status 1\n",
    r"An unhandled exception occurred at \$[^\n]*:\nConversionError: [^\n]*\n(  in [^\n]*\n)*\nexit status 217\n",
]
if sys.argv[2] == "1":
    attendus.append(r"/bin/sh: 1: resume-mois: not found\nexit status 127\n")
if runs[0] != "" or len(runs) != len(attendus) + 1:
    sys.exit(f"docs: the log of the cron line with the picture is not {len(attendus)} dated runs:\n{log}")
for n, (run, attendu) in enumerate(zip(runs[1:], attendus), 1):
    if not re.fullmatch(attendu, run):
        sys.exit(f"docs: run {n} of the cron line with the picture reads:\n{run}")
PY
echo "docs: the cron line with the picture logs the guide's endings, the empty summary after a 217 and the 127 after removal"
# The guide's timer: the package's units, the drop-in's variable the one the
# service reads, and the service's folder by default the guide's ~/meteo.
service="$source_dir/packaging/systemd/resume-mois@.service"
[ -f "$source_dir/packaging/systemd/resume-mois@.timer" ] || echoue "no packaging/systemd/resume-mois@.timer"
grep -qx '    systemctl enable --now resume-mois@meteo.timer' "$source_dir/docs/USER.md" \
  || echoue "the guide does not enable resume-mois@meteo.timer"
variable=$(grep -A1 -x '    \[Service\]' "$source_dir/docs/USER.md" | sed -n 's/^    Environment=\([A-Z_]*\)=.*/\1/p' | head -n 1)
[ -n "$variable" ] && grep -qx "Environment=$variable=meteo" "$service" && grep -qF "\"\$\$$variable\"" "$service" \
  || echoue "the guide's drop-in sets ${variable:-nothing}, which resume-mois@.service does not read with ~/meteo by default"
echo "docs: the guide's timer and drop-in are the package's"

# The guide's by-hand form of the cron line with the picture is its command.
forme_g=$(grep -m1 -F "    cd /home/meteo/meteo && { date '+%F %T'; resume-mois </dev/null && resume-mois-graphe; " "$source_dir/docs/USER.md" \
          | sed 's/^    //; s|/home/meteo/meteo|$DOSSIER|') || echoue "no shell form of the cron line with the picture in docs/USER.md"
[ "$forme_g" = "$commande_g" ] || echoue "the shell form with the picture is not its cron line's command: $forme_g"

# A folder with an earlier month: the page's context then says "1 month".
contexte() {  # FOLDER: March 2026's export and February's summary in FOLDER
  mkdir -p "$1"
  "$gen_export" --mois 2026-02 --stations ISS --pas 30 --graine 1 -o "$1/WLL_2026-02.txt"
  "$gen_export" --mois 2026-03 --stations ISS --pas 30 --graine 2 -o "$1/WLL_2026-03.txt"
  (cd "$1" && a_date "$binaire" 2026-02 </dev/null) || echoue "resume-mois 2026-02 failed in $1"
}
anglaise() {  # PAGE: in English, with the context of one earlier month
  grep -qF '<html lang="en">' "$1" || echoue "$1 is not in English"
  grep -qF "Compared with the folder's months (1 month)" "$1" || echoue "$1 does not say \"(1 month)\""
}

# The guide's crontab file, given to crontab without an editor: its lines as
# cron runs them (each variable line set for the lines below it, "\%" made
# "%", /bin/sh, cron's PATH with the programs put first), in a folder of ours.
fichier_cron=$("$python" - "$source_dir/docs/USER.md" <<'PY'
import re, sys
texte = open(sys.argv[1], encoding="utf-8").read()
m = re.search(r"^    cat >(/root/[^ ]+\.cron) <<'FIN'\n((?:    [^\n]*\n)+?)    FIN\n    crontab -u meteo \1\n", texte, re.M)
if not m:
    sys.exit("docs: no crontab file given to crontab -u meteo in docs/USER.md")
sys.stdout.write("".join(l[4:] + "\n" for l in m.group(2).splitlines()))
PY
) || exit 1
printf '%s\n' "$fichier_cron" >"$dossier/resume-mois.cron"
ligne_echec=$(grep -m1 '^    45 0 \* \* \*  ' "$source_dir/docs/USER.md" | sed 's/^    //') \
  || echoue "no mail-on-failure cron line in docs/USER.md"
grep -qxF "$cron_g" "$dossier/resume-mois.cron" && grep -qxF "$ligne_echec" "$dossier/resume-mois.cron" \
  && grep -qx 'LANG=en_[A-Z][A-Z]\.UTF-8' "$dossier/resume-mois.cron" \
  || echoue "the guide's crontab file is not its LANG line, its cron line with the picture and its mail line: $fichier_cron"
cron_fichier() {  # FOLDER MINUTE: the file's line of that minute, as cron runs it in FOLDER
  local variables=() ligne
  while IFS= read -r ligne; do
    case $ligne in
      [A-Z]*=*) variables+=("$ligne") ;;
      "$2 "*)
        ligne=$(printf '%s\n' "$ligne" | sed -E 's/^([^ ]+ +){5}//; s/\\%/%/g' | sed "s|/home/meteo/meteo|$1|")
        env -i HOME="$dossier" LOGNAME=meteo SHELL=/bin/sh PATH="$dossier/outils:$dossier/bin:/usr/bin:/bin" \
          MAIL_RECU="$dossier/mail.txt" "${variables[@]}" "$a_la_date" "2026-03-15 12:00:00" /bin/sh -c "$ligne" </dev/null ;;
    esac
  done <"$dossier/resume-mois.cron"
}
mkdir "$dossier/outils"
cat >"$dossier/outils/mail" <<'SH'
#!/bin/sh
{ printf '%s|' "$@"; echo; cat; } >>"$MAIL_RECU"
SH
chmod +x "$dossier/outils/mail"
contexte "$dossier/cron-en"
cron_fichier "$dossier/cron-en" 30
anglaise "$dossier/cron-en/Resume-Mois_2026-03.html"
cron_fichier "$dossier/cron-en" 45
[ ! -e "$dossier/mail.txt" ] || echoue "the mail line mailed after a good night: $(cat "$dossier/mail.txt")"
rm "$dossier/cron-en/WLL_2026-03.txt"
cron_fichier "$dossier/cron-en" 30
cron_fichier "$dossier/cron-en" 45
"$python" - "$dossier/mail.txt" <<'PY' || exit 1
import re, sys
mail = open(sys.argv[1], encoding="utf-8").read()
attendu = (r"-s\|resume-mois: the night went wrong\|meteo\|\n\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\n"
           r"Fichier introuvable\nFin du traitement\. Tapez une touche\.\nexit status 0\n")
if not re.fullmatch(attendu, mail):
    sys.exit(f"docs: after a night without export the mail line mailed:\n{mail}")
PY
rm "$dossier/mail.txt"
sed '10s/^\([^;]*\);\([0-9]*\)\.\([0-9]\)/\1;\2,\3/' "$dossier/demo/WLL_2026-03.txt" >"$dossier/cron-en/WLL_2026-03.txt"
cron_fichier "$dossier/cron-en" 30
cron_fichier "$dossier/cron-en" 45
grep -qx 'exit status 217' "$dossier/mail.txt" && grep -q '^An unhandled exception occurred at ' "$dossier/mail.txt" \
  || echoue "after a failed run the mail line mailed: $(cat "$dossier/mail.txt" 2>/dev/null)"
# As root with cron installed, crontab takes the file for a throwaway account
# as the guide gives it for meteo: checked and installed, listed back, removed.
if [ "$(id -u)" = 0 ] && command -v crontab >/dev/null && command -v useradd >/dev/null; then
  compte=rmdocs$$
  useradd --no-create-home --home-dir "$dossier" "$compte"
  trap 'crontab -u "$compte" -r 2>/dev/null; userdel "$compte" 2>/dev/null; rm -rf "$dossier"' EXIT
  crontab -u "$compte" "$dossier/resume-mois.cron" 2>"$dossier/crontab.err" \
    || echoue "crontab refuses the guide's file: $(cat "$dossier/crontab.err")"
  [ "$(crontab -u "$compte" -l)" = "$fichier_cron" ] || echoue "crontab -l does not give the guide's file back"
  crontab -u "$compte" -r
  userdel "$compte"
  trap 'rm -rf "$dossier"' EXIT
  echo "docs: crontab -u takes the guide's file"
else
  echo "docs: not root or no crontab (package cron): the guide's file not given to crontab"
fi
echo "docs: the guide's crontab file draws the page in English, and its mail line mails a night that went wrong, not a good one"

# The timer's drop-in for English: the service's command, as systemd runs it
# (the account's home, only the unit's variables and the drop-in's), draws
# the page in English; a night without export ends with 66.
langue=$(grep -m1 -x '    Environment=LANG=[^ ]*' "$source_dir/docs/USER.md" | sed 's/^    Environment=//') \
  || echoue "no Environment=LANG= drop-in in docs/USER.md"
# The same drop-in written without an editor, as the guide and the README's
# quick start give it (/etc/systemd/system made a folder of ours): the file
# holds the guide's two lines.
for texte in docs/USER.md README.md; do
  ecrit=$(grep -m1 -A1 -x '    mkdir -p /etc/systemd/system/resume-mois@meteo.service.d' "$source_dir/$texte" \
          | sed 's/^    //; s|/etc/systemd/system/|$UNITES/|g')
  grep -q "^printf '\[Service\]" <<<"$ecrit" || echoue "no drop-in written by printf in $texte"
  UNITES="$dossier/unites" sh -e -c "$ecrit" || echoue "$texte's drop-in commands failed: $ecrit"
  [ "$(cat "$dossier"/unites/resume-mois@meteo.service.d/*.conf)" = "$(printf '[Service]\nEnvironment=%s' "$langue")" ] \
    || echoue "$texte's drop-in reads: $(cat "$dossier"/unites/resume-mois@meteo.service.d/*.conf)"
  rm -r "$dossier/unites"
done
commande_s=$(sed -n "s/^ExecStart=\/bin\/sh -c '\(.*\)'\$/\1/p" "$service" | sed 's/\$\$/$/g' | sed "s|/usr/bin/|$dossier/bin/|g")
[ -n "$commande_s" ] || echoue "no ExecStart read in resume-mois@.service"
lance_s() {
  (cd "$dossier/maison" && env -i PATH=/usr/bin:/bin HOME="$dossier/maison" DOSSIER=meteo "$langue" \
     "$a_la_date" "2026-03-15 12:00:00" /bin/sh -c "$commande_s" </dev/null >"$dossier/service.txt" 2>&1)
}
contexte "$dossier/maison/meteo"
lance_s || echoue "the service's command failed: $(cat "$dossier/service.txt")"
[ "$(cat "$dossier/service.txt")" = "exit status 0" ] || echoue "the service logs: $(cat "$dossier/service.txt")"
anglaise "$dossier/maison/meteo/Resume-Mois_2026-03.html"
rm "$dossier/maison/meteo/WLL_2026-03.txt"
statut=0
lance_s || statut=$?
[ "$statut" = 66 ] && [ "$(tail -n 1 "$dossier/service.txt")" = "exit status 66" ] \
  || echoue "a night without export: the service's status $statut, its log $(cat "$dossier/service.txt")"
grep -qF "$(grep -m1 '^    resume-mois@meteo.service failed: ' "$source_dir/docs/USER.md" | sed 's/^    //')" \
  <(sed -n "s/^ExecStart=.*echo \"<4>\(.*\)\"; command.*/\1/p" "$source_dir/packaging/systemd/resume-mois-echec@.service" \
    | sed 's/\$\$u/resume-mois@meteo.service/g') \
  || echoue "the guide's warning line is not resume-mois-echec@.service's"
echo "docs: the timer's drop-in draws the page in English; a night without export ends the service with 66, as the guide says"
echo "docs: all right"
