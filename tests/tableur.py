#!/usr/bin/env python3
"""Opens a summary in LibreOffice Calc the way the README tells users to, and
checks the grid they see.

Usage: tests/tableur.py [BINARY]        (default: build/resume-mois)

Runs the tool on testdata/tableur.txt in a temporary folder, converts the
summary headless with soffice (package libreoffice-calc-nogui) to a flat ODF
spreadsheet (.fods) with the import options of the README, and checks every
cell: one spreadsheet row per line, one cell per written cell, the text of
every label (UTF-8 "°C" and "kWh/m²" included), the station names over their
first retained column, and figures, times and dates read as values, not as
text. The tool runs on 15 March 2026 (testsupport/a-la-date), so it reads
the export of March 2026. Exits 0 when all is right, 1 with the list of
faults otherwise, 77 when the tool cannot be run at that date here.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
A_LA_DATE = os.path.join(SOURCE, "testsupport", "a-la-date")
DATE, PERIODE = "2026-03-15 12:00:00", "2026-03"

# The CSV import options of the README, as a filter options string:
# separator ";" (59), text delimiter '"' (34), character set UTF-8 (76), from
# line 1, standard column types, language English (UK) (2057: "." decimal
# point, day/month/year dates), quoted fields not forced to text, detect
# special numbers (times and dates), and, in token 11, trim spaces.
FILTRE_IMPORT = "CSV:59,34,76,1,,2057,false,true,false,false,true"

# Where the stations of testdata/tableur.txt must stand in the station row:
# over their first retained column, whose row-2 label is given.
STATIONS = {"ISS Jardin": (1, "Temp"), "INT Séjour": (12, "TempIn"), "BAR Maison": (14, "BarMer")}

NS_TABLE = "{urn:oasis:names:tc:opendocument:xmlns:table:1.0}"
NS_OFFICE = "{urn:oasis:names:tc:opendocument:xmlns:office:1.0}"
NS_TEXT = "{urn:oasis:names:tc:opendocument:xmlns:text:1.0}"


def texte_paragraphe(p):
    """The text of a text:p element, its text:s space runs expanded."""
    morceaux = [p.text or ""]
    for enfant in p:
        if enfant.tag == NS_TEXT + "s":
            morceaux.append(" " * int(enfant.get(NS_TEXT + "c", "1")))
        else:
            morceaux.append("".join(enfant.itertext()))
        morceaux.append(enfant.tail or "")
    return "".join(morceaux)


def lit_grille(chemin):
    """The first sheet of a .fods as rows of (type, text, value) cells, with
    trailing empty cells and rows dropped; and its number of columns."""
    racine = ET.parse(chemin).getroot()
    feuille = next(racine.iter(NS_TABLE + "table"))
    nbcolonnes = sum(int(c.get(NS_TABLE + "number-columns-repeated", "1"))
                     for c in feuille.iter(NS_TABLE + "table-column"))
    grille = []
    for ligne in feuille.iter(NS_TABLE + "table-row"):
        cellules = []
        for c in ligne:
            if c.tag not in (NS_TABLE + "table-cell", NS_TABLE + "covered-table-cell"):
                continue
            genre = c.get(NS_OFFICE + "value-type")
            texte = "\n".join(texte_paragraphe(p) for p in c.findall(NS_TEXT + "p"))
            valeur = (c.get(NS_OFFICE + "value") or c.get(NS_OFFICE + "date-value")
                      or c.get(NS_OFFICE + "time-value"))
            cellule = (genre, texte, valeur) if genre or texte else (None, "", None)
            cellules += [cellule] * int(c.get(NS_TABLE + "number-columns-repeated", "1"))
        while cellules and cellules[-1] == (None, "", None):
            cellules.pop()
        grille += [cellules] * int(ligne.get(NS_TABLE + "number-rows-repeated", "1"))
    while grille and not grille[-1]:
        grille.pop()
    return grille, nbcolonnes


def cellule_attendue(texte):
    """What Calc must hold for a written cell: a trimmed label stays text, a
    figure is a number, a time a time of day, a day/month/year date a date."""
    t = texte.strip(" ")
    if t == "":
        return (None, "", None)
    if re.fullmatch(r"-?\d+(\.\d)?", t):
        return ("float", None, float(t))
    if m := re.fullmatch(r"(\d\d):(\d\d)", t):
        return ("time", None, f"PT{m[1]}H{m[2]}M00S")
    if m := re.fullmatch(r"(\d\d)/(\d\d)/(\d{4})", t):
        return ("date", None, f"{m[3]}-{m[2]}-{m[1]}")
    return ("string", t, None)


def compare(lignes, grille, nbcolonnes):
    """The faults found between the written cells and Calc's grid."""
    fautes = []
    if len(grille) != len(lignes):
        fautes.append(f"{len(grille)} spreadsheet rows for {len(lignes)} lines")
    largeur = max(len(cellules) for cellules in lignes)
    # The ";" that ends every line must not open a further column.
    if nbcolonnes != largeur:
        fautes.append(f"the sheet has {nbcolonnes} columns for rows of at most {largeur} cells")
    for n, (ecrites, lues) in enumerate(zip(lignes, grille), start=1):
        if len(lues) > len(ecrites):
            fautes.append(f"row {n}: {len(lues)} cells for {len(ecrites)} written cells")
        for col, texte in enumerate(ecrites):
            genre, attendu, valeur = cellule_attendue(texte)
            lu = lues[col] if col < len(lues) else (None, "", None)
            if lu[0] != genre:
                fautes.append(f"row {n}, column {col + 1}: {texte!r} read as {lu[0]} {lu[1]!r}, not as {genre}")
            elif genre == "float" and float(lu[2]) != valeur:
                fautes.append(f"row {n}, column {col + 1}: {texte!r} read as the number {lu[2]}")
            elif genre in ("time", "date") and lu[2] != valeur:
                fautes.append(f"row {n}, column {col + 1}: {texte!r} read as {lu[2]}, not {valeur}")
            elif genre == "string" and lu[1] != attendu:
                fautes.append(f"row {n}, column {col + 1}: {texte!r} shows as {lu[1]!r}")
    return fautes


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
        run = subprocess.run([A_LA_DATE, DATE, binaire], cwd=dossier, stdin=subprocess.DEVNULL, capture_output=True,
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
    fautes += compare(lignes, grille, nbcolonnes) + verifie_entetes(grille)
    for faute in fautes:
        print(f"tableur: {faute}", file=sys.stderr)
    if fautes:
        return 1
    nbcellules = sum(len(l) for l in lignes)
    print(f"tableur: {len(grille)} rows, {nbcolonnes} columns, {nbcellules} cells as written")
    return 0


if __name__ == "__main__":
    sys.exit(main())
