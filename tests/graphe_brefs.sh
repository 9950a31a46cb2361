#!/bin/sh
# The month in brief on seeded folders: a pool of generated summaries of
# March (six years, two of them with missing readings and absent sensors)
# and February 2026, each folder holding March 2026 and a seeded choice of
# the others, drawn once its month is over or on a seeded day of it; each
# station's month in brief, counts, comparisons and records must equal
# tests/graphe_contexte.py's reckoning from the folder's summaries (for a
# month in progress, the usual and the comparisons over the same days).
#   tests/graphe_brefs.sh BUILD_DIR [FOLDERS]     (FOLDERS: 200 by default)
set -eu
[ $# -ge 1 ] || { echo "usage: tests/graphe_brefs.sh BUILD_DIR [FOLDERS]" >&2; exit 2; }
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
nombre=${2:-200}
a_la_date="$build/a-la-date"
unset LANG LC_MESSAGES
export LC_ALL=fr_FR.UTF-8
sortie="$build/graphe-brefs"
rm -rf "$sortie"
mkdir -p "$sortie/reserve"
for mois in 2020-03 2021-03 2022-03 2023-03 2024-03 2025-03 2026-02 2026-03; do
    for graine in 1 2 3; do
        d="$sortie/reserve/$mois-$graine"
        mkdir -p "$d"
        "$build/gen-export" --mois "$mois" --stations ISS:2,AGR --pas 120 --graine "$graine${mois#*-}${mois%-*}" \
            --manquants $((graine * 40 - 40)) --absents $((graine - 1)) -o "$d/WLL_$mois.txt"
        (cd "$d" && "$a_la_date" "$mois-28 23:00:00" "$build/resume-mois" </dev/null >/dev/null)
        rm -f "$d/WLL_$mois.txt"
    done
done
echec=0
n=0
while [ "$n" -lt "$nombre" ]; do
    n=$((n + 1))
    d="$sortie/$n"
    mkdir -p "$d"
    # A seeded choice: which of the pool's summaries, and the day drawn on.
    choix=$(python3 -c "
import random
r = random.Random($n)
mois = ['2026-03'] + [m for m in ['2020-03', '2021-03', '2022-03', '2023-03', '2024-03', '2025-03', '2026-02'] if r.random() < 0.6]
print(' '.join(f'{m}-{r.randint(1, 3)}' for m in mois), r.choice([0, 0, r.randint(1, 31)]))")
    jour=${choix##* }
    for m in ${choix% *}; do cp "$sortie/reserve/$m"/Resume-Mois_*.csv "$d/"; done
    if [ "$jour" -eq 0 ]; then
        date="2026-04-01 06:00:00"
        set --
    else
        date=$(printf '2026-03-%02d 20:00:00' "$jour")
        set -- "$jour"
    fi
    (cd "$d" && "$a_la_date" "$date" "$build/resume-mois-graphe" Resume-Mois_2026-03.csv)
    if ! python3 "$source_dir/tests/graphe_contexte.py" "$d" 2026-03 "$@" >"$d/verdict.txt"; then
        echo "graphe_brefs: folder $n ($choix):" >&2
        cat "$d/verdict.txt" >&2
        echec=1
    fi
done
[ "$echec" -eq 0 ] && echo "graphe_brefs: the month in brief of $nombre seeded folders equals its reckoning from their summaries"
exit "$echec"
