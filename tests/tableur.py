#!/usr/bin/env python3
"""Opens a summary in LibreOffice Calc with the English (UK) recipe of
docs/USER.md, the simplest one, and checks the grid users see.

Usage: tests/tableur.py [BINARY]        (default: build/resume-mois)

Runs the tool on testdata/tableur.txt in a temporary folder, converts the
summary headless with soffice (package libreoffice-calc-nogui) to a flat ODF
spreadsheet (.fods) with that recipe's import options, and checks every
cell: one spreadsheet row per line, one cell per written cell, the text of
every label (UTF-8 "°C" and "kWh/m²" included), the station names over their
first retained column, and figures, times and dates read as values, not as
text. The tool runs on 15 March 2026 (the a-la-date of its build folder), so it reads
the export of March 2026. Exits 0 when all is right, 1 with the list of
faults otherwise, 77 when the tool cannot be run at that date here.
"""
import os
import shutil
import subprocess
import sys
import tempfile

# The grid's reading and its comparison with the written cells are those of
# the guide's recipes (tests/recettes.py).
from recettes import compare, lit_grille

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATE, PERIODE = "2026-03-15 12:00:00", "2026-03"

# The CSV import options of the English (UK) recipe, as a filter options string:
# separator ";" (59), text delimiter '"' (34), character set UTF-8 (76), from
# line 1, standard column types, language English (UK) (2057: "." decimal
# point, day/month/year dates), quoted fields not forced to text, detect
# special numbers (times and dates), and, in token 11, trim spaces.
FILTRE_IMPORT = "CSV:59,34,76,1,,2057,false,true,false,false,true"

# Where the stations of testdata/tableur.txt must stand in the station row:
# over their first retained column, whose row-2 label is given.
STATIONS = {"ISS Jardin": (1, "Temp"), "INT Séjour": (12, "TempIn"), "BAR Maison": (14, "BarMer")}

def verifie_entetes(grille):
    """Faults in what a reader of the header rows relies on."""
    fautes = []
    def texte(ligne, col):
        return grille[ligne][col][1] if ligne < len(grille) and col < len(grille[ligne]) else None
    for nom, (col, etiquette) in STATIONS.items():
        if texte(0, col) != nom:
            fautes.append(f"station row: column {col + 1} shows {texte(0, col)!r}, not {nom!r}")
        if texte(2, col) != etiquette:
            fautes.append(f"under {nom!r}, row 3 shows {texte(2, col)!r}, not {etiquette!r}")
    for col, unite in ((1, "°C"), (10, "kWh/m²")):
        if texte(4, col) != unite:
            fautes.append(f"row 5, column {col + 1} shows {texte(4, col)!r}, not {unite!r}")
    return fautes


def main():
    binaire = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(SOURCE, "build", "resume-mois"))
    soffice = shutil.which("soffice")
    if soffice is None:
        print("tableur: soffice not found (Debian package libreoffice-calc-nogui)", file=sys.stderr)
        return 1
    with tempfile.TemporaryDirectory() as dossier:
        periode = PERIODE
        shutil.copy(os.path.join(SOURCE, "testdata", "tableur.txt"), os.path.join(dossier, f"WLL_{periode}.txt"))
        a_la_date = os.path.join(os.path.dirname(binaire), "a-la-date")
        run = subprocess.run([a_la_date, DATE, binaire], cwd=dossier, stdin=subprocess.DEVNULL, capture_output=True,
                             timeout=60)
        if run.returncode == 77:
            print(f"tableur: skipped: {run.stderr.decode(errors='replace').strip()}", file=sys.stderr)
            return 77
        if run.returncode != 0:
            print(f"tableur: resume-mois ended with {run.returncode}: {run.stderr.decode(errors='replace')}", file=sys.stderr)
            return 1
        resume = os.path.join(dossier, f"Resume-Mois_{periode}.csv")
        with open(resume, "rb") as f:
            octets = f.read()
        lignes = [ligne.decode("utf-8").split(";") for ligne in octets.split(b"\r\n")[:-1]]
        fautes = [f"line {n}: does not end with ';'" for n, l in enumerate(lignes, 1) if l[-1] != ""]
        lignes = [l[:-1] for l in lignes]

        # A profile of its own, so that a running office or a root HOME does not interfere.
        profil = "file://" + os.path.join(dossier, "profil")
        conversion = subprocess.run(
            [soffice, f"-env:UserInstallation={profil}", "--headless", "--norestore",
             f"--infilter={FILTRE_IMPORT}", "--convert-to", "fods", "--outdir", dossier, resume],
            stdin=subprocess.DEVNULL, capture_output=True, timeout=180,
            env=dict(os.environ, HOME=dossier))
        fods = os.path.join(dossier, f"Resume-Mois_{periode}.fods")
        if conversion.returncode != 0 or not os.path.exists(fods):
            print(f"tableur: soffice failed ({conversion.returncode}): {conversion.stderr.decode(errors='replace')}",
                  file=sys.stderr)
            return 1
        grille, nbcolonnes = lit_grille(fods)
    fautes += compare(lignes, grille, nbcolonnes, ".") + verifie_entetes(grille)
    for faute in fautes:
        print(f"tableur: {faute}", file=sys.stderr)
    if fautes:
        return 1
    nbcellules = sum(len(l) for l in lignes)
    print(f"tableur: {len(grille)} rows, {nbcolonnes} columns, {nbcellules} cells as written")
    return 0


if __name__ == "__main__":
    sys.exit(main())
