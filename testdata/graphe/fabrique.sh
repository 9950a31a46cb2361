#!/bin/sh
# Remakes the summaries under testdata/graphe/ that the picture's tests read:
# each is what resume-mois writes for an export, run on 15 March 2026.
#   testdata/graphe/fabrique.sh [BUILD_DIR]     (default build/)
# Needs build/resume-mois, build/gen-export, build/a-la-date (with the
# libfaketime the build found) and python3. The
# golden pictures beside them are remade by the tests themselves: run
# build/rm_graphe_tests with RM_GRAPHE_MAJ=1 and look at what changed.
set -eu
ici=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$ici/../../build}" && pwd)
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT

# Summarises the export $1 into $ici/$2 (the month of the export: $3,
# default 2026-03).
resume() {
    mois=${3:-2026-03}
    rm -f "$travail"/*
    cp "$1" "$travail/WLL_$mois.txt"
    (cd "$travail" && "$build/a-la-date" "$mois-15 12:00:00" "$build/resume-mois" </dev/null)
    cp "$travail/Resume-Mois_$mois.csv" "$ici/$2"
}

# The demo's summary: the bundled sample export.
resume "$ici/../exemple.txt" exemple.csv

# A generated month of 20 stations, 5 of each kind, 12 sensors absent.
"$build/gen-export" --mois 2026-03 --stations ISS:5,AGR:5,INT:5,BAR:5 --absents 12 \
    -o "$travail/../graphe-20-$$.txt"
resume "$travail/../graphe-20-$$.txt" stations-20.csv
rm -f "$travail/../graphe-20-$$.txt"

# A February with holes: days 10, 11 and 21 to 28 missing, a day without
# rain reading, a day without temperature, a moisture never read (9999).
"$build/gen-export" --mois 2026-02 --pas 30 --stations ISS,AGR,INT,BAR --graine 7 \
    -o "$travail/../graphe-trous-$$.txt"
python3 - "$travail/../graphe-trous-$$.txt" <<'PY'
import sys
chemin = sys.argv[1]
lignes = open(chemin, newline='').read().split('\r\n')
entete = lignes[0].split(';')
base = {n[:3]: i for i, n in enumerate(entete) if n[:3] in ('ISS', 'AGR', 'INT', 'BAR')}
sortie = lignes[:7]
for ligne in lignes[7:]:
    if not ligne:
        continue
    champs = ligne.split(';')
    jour = int(champs[0][:2])
    if jour in (10, 11) or jour > 20:
        continue
    if jour == 5:
        champs[base['ISS'] + 26] = '----'          # no rain reading all day
    if jour == 6:
        champs[base['ISS'] + 0] = '----'           # no temperature all day
    if jour in (2, 3):
        champs[base['ISS'] + 26] = '0.0'           # dry days: a zero, not a gap
    champs[base['AGR'] + 5] = '----'               # moisture 2 never read
    sortie.append(';'.join(champs))
open(chemin, 'w', newline='').write('\r\n'.join(sortie) + '\r\n')
PY
resume "$travail/../graphe-trous-$$.txt" trous.csv 2026-02
rm -f "$travail/../graphe-trous-$$.txt"

# A single day, two stations.
"$build/gen-export" --mois 2026-03 --jours 1 --stations ISS,BAR --absents 2 --graine 3 \
    -o "$travail/../graphe-jour-$$.txt"
resume "$travail/../graphe-jour-$$.txt" un-jour.csv
rm -f "$travail/../graphe-jour-$$.txt"

# A month with glitches, one station of each kind: the summary of a
# generated month where a few day figures are replaced as a failing sensor
# would leave them (45 °C on the 9th, 250 mm on the 17th, 920 hPa on the
# 23rd).
"$build/gen-export" --mois 2026-03 --stations ISS,AGR,INT,BAR --graine 11 -o "$travail/../graphe-ab-$$.txt"
resume "$travail/../graphe-ab-$$.txt" aberrant.csv
rm -f "$travail/../graphe-ab-$$.txt"
python3 - "$ici/aberrant.csv" <<'PY'
import sys
chemin = sys.argv[1]
lignes = open(chemin, encoding='utf-8', newline='').read().split('\r\n')
l2, l3 = lignes[2].split(';'), lignes[3].split(';')
colonne = {(a.strip(), b.strip()): i for i, (a, b) in enumerate(zip(l2, l3))}
for jour, cle, valeur in ((9, ('Temp', 'Max'), '45.0'), (17, ('Pluie', 'Jour'), '250.0'),
                          (23, ('BarMer', 'Min'), '920.0')):
    cellules = lignes[5 + jour].split(';')
    cellules[colonne[cle]] = (' ' + valeur).ljust(6)
    lignes[5 + jour] = ';'.join(cellules)
open(chemin, 'w', encoding='utf-8', newline='').write('\r\n'.join(lignes))
PY

# The month in progress: a March export up to the 15th at noon, summarised
# that day (drawn on the 15th, it has days to come).
"$build/gen-export" --mois 2026-03 --jours 15 --stations ISS,AGR,INT,BAR --graine 5 -o "$travail/../graphe-ec-$$.txt"
python3 - "$travail/../graphe-ec-$$.txt" <<'PY'
import sys
chemin = sys.argv[1]
lignes = open(chemin, newline='').read().split('\r\n')
garde = [l for i, l in enumerate(lignes) if l and (i < 7 or not (l.startswith('15/') and l[11:16] > '12:00'))]
open(chemin, 'w', newline='').write('\r\n'.join(garde) + '\r\n')
PY
resume "$travail/../graphe-ec-$$.txt" en-cours.csv
rm -f "$travail/../graphe-ec-$$.txt"

# The month in context: March 2026 and the same month of the five years
# before it, one station each, in a folder of their own (the goldens of the
# month drawn among them stand beside them).
mkdir -p "$ici/contexte"
for an in 2021 2022 2023 2024 2025 2026; do
    "$build/gen-export" --mois "$an-03" --stations ISS --pas 60 --graine "${an}3" -o "$travail/../graphe-ctx-$$.txt"
    resume "$travail/../graphe-ctx-$$.txt" "contexte/Resume-Mois_$an-03.csv" "$an-03"
    rm -f "$travail/../graphe-ctx-$$.txt"
done

# The station's site: fifteen months from January 2025 to March 2026, one
# station, June 2025 missing, a suspect spike (48.5 °C on 12 July) and two
# impossible figures (−95.0 °C on 20 July, 2500.0 mm on 5 July), the station
# renamed in September 2025 and an indoor station beside it in March 2026
# (the goldens of the site drawn from it stand beside them).
mkdir -p "$ici/site"
rm -f "$ici"/site/Resume-*.csv
for mois in 2025-01 2025-02 2025-03 2025-04 2025-05 2025-07 2025-08 2025-09 2025-10 2025-11 2025-12 \
    2026-01 2026-02 2026-03; do
    stations=ISS
    [ "$mois" = 2026-03 ] && stations=ISS,INT
    "$build/gen-export" --mois "$mois" --stations "$stations" --pas 60 --graine "$(echo "$mois" | tr -d -)" \
        -o "$travail/../graphe-site-$$.txt"
    resume "$travail/../graphe-site-$$.txt" "site/Resume-Mois_$mois.csv" "$mois"
    rm -f "$travail/../graphe-site-$$.txt"
done
python3 - "$ici/site" <<'PY'
import sys
dossier = sys.argv[1]
def change(mois, fonction):
    chemin = f"{dossier}/Resume-Mois_{mois}.csv"
    lignes = open(chemin, encoding='utf-8', newline='').read().split('\r\n')
    fonction(lignes)
    open(chemin, 'w', encoding='utf-8', newline='').write('\r\n'.join(lignes))
def cellule(lignes, jour, colonne, texte):
    cellules = lignes[5 + jour].split(';')
    cellules[colonne] = texte
    lignes[5 + jour] = ';'.join(cellules)
def pic(lignes):
    cellule(lignes, 12, 3, ' 48.5 ')  # the max. of the 12th: a spike, suspect
    cellule(lignes, 20, 1, '-95.0 ')  # the min. of the 20th: impossible
    cellule(lignes, 5, 13, '2500.0')  # the rain of the 5th: impossible
def renomme(lignes):
    lignes[0] = lignes[0].replace('ISS Jardin', 'ISS Verger')
change('2025-07', pic)
change('2025-09', renomme)
PY
