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

# Summarises the export $1 into $ici/$2.
resume() {
    rm -f "$travail"/*
    cp "$1" "$travail/WLL_2026-03.txt"
    (cd "$travail" && "$build/a-la-date" "2026-03-15 12:00:00" "$build/resume-mois" </dev/null)
    cp "$travail/Resume-Mois_2026-03.csv" "$ici/$2"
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
resume "$travail/../graphe-trous-$$.txt" trous.csv
rm -f "$travail/../graphe-trous-$$.txt"

# A single day, two stations.
"$build/gen-export" --mois 2026-03 --jours 1 --stations ISS,BAR --absents 2 --graine 3 \
    -o "$travail/../graphe-jour-$$.txt"
resume "$travail/../graphe-jour-$$.txt" un-jour.csv
rm -f "$travail/../graphe-jour-$$.txt"
