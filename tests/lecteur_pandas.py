#!/usr/bin/env python3
"""Runs the pandas reader of docs/USER.md on summaries and checks its table.

Usage: tests/lecteur_pandas.py SUMMARY.csv...     (needs python3-pandas)

The reader is taken from docs/USER.md as it stands (the python block that
defines lit_resume), so the guide and this check cannot drift apart. For
every summary the table must hold one row per day line, indexed by the day's
date; one column per written cell after the date, named after the station
above it and the column's labels; every figure as a float equal to its text,
every time as its "HH:MM" text, and NaN for " ---- " and for a moisture's 9999.
Exits 0 when all is right, 1 with the faults otherwise.
"""
import datetime
import math
import os
import re
import sys

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def lecteur():
    """lit_resume, as docs/USER.md gives it."""
    with open(os.path.join(SOURCE, "docs", "USER.md"), encoding="utf-8") as f:
        blocs = re.findall(r"^```python\n(.*?)^```", f.read(), flags=re.M | re.S)
    code = [b for b in blocs if "def lit_resume(" in b]
    if len(code) != 1:
        raise SystemExit(f"lecteur_pandas: {len(code)} python blocks define lit_resume in docs/USER.md")
    espace = {}
    exec(compile(code[0], "docs/USER.md", "exec"), espace)
    return espace["lit_resume"]


def verifie(lit_resume, chemin):
    """The faults of the reader's table for one summary, and what it met."""
    with open(chemin, encoding="utf-8", newline="") as f:
        lignes = [l.split(";")[:-1] for l in f.read().split("\r\n")[:-1]]
    table = lit_resume(chemin)
    fautes, vus = [], {"figures": 0, "times": 0, " ---- ": 0, "9999": 0}
    jours = lignes[6:]
    attendues = [datetime.datetime.strptime(j[0], "%d/%m/%Y") for j in jours]
    if [d.to_pydatetime() for d in table.index] != attendues:
        fautes.append(f"index {list(table.index)[:3]}… is not the dates {attendues[:3]}…")
    if table.shape != (len(jours), len(lignes[2]) - 1):
        fautes.append(f"table of {table.shape}, not {(len(jours), len(lignes[2]) - 1)}")
        return fautes, vus
    station = ""
    for col, nom in enumerate(table.columns, start=1):
        station = lignes[0][col].strip() or station
        etiquette = lignes[2][col].strip()
        if not nom.startswith(f"{station}: {etiquette}"):
            fautes.append(f"column {col} is named {nom!r}, not after {station!r} and {etiquette!r}")
        heure = etiquette == "Heure"
        if not heure and table[nom].dtype != "float64":
            fautes.append(f"column {nom!r} is {table[nom].dtype}, not float64")
        for n, jour in enumerate(jours):
            texte, lu = jour[col].strip(), table[nom].iloc[n]
            manque = texte == "----" or (texte == "9999" and etiquette.startswith("Moist"))
            if manque:
                vus[" ---- " if texte == "----" else "9999"] += 1
                bon = isinstance(lu, float) and math.isnan(lu)
            elif heure:
                vus["times"] += 1
                bon = lu == texte
            else:
                vus["figures"] += 1
                bon = isinstance(lu, float) and lu == float(texte)
            if not bon:
                fautes.append(f"{jour[0]}, {nom!r}: {texte!r} read as {lu!r}")
    return fautes, vus


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    lit_resume = lecteur()
    total = 0
    for chemin in sys.argv[1:]:
        fautes, vus = verifie(lit_resume, chemin)
        nom = os.path.join(os.path.basename(os.path.dirname(chemin)), os.path.basename(chemin))
        for faute in fautes[:20]:
            print(f"lecteur_pandas: {nom}: {faute}", file=sys.stderr)
        total += len(fautes)
        recu = ", ".join(f"{n} {k}" for k, n in vus.items())
        print(f"lecteur_pandas: {nom}: {'right' if not fautes else 'WRONG'} ({recu})")
    return 1 if total else 0


if __name__ == "__main__":
    sys.exit(main())
