#!/usr/bin/env python3
"""Opens summaries in LibreOffice Calc with each recipe of docs/USER.md, under
a French, a US and a UK profile, and checks the grid a user gets.

Usage: tests/recettes.py SUMMARY.csv...

For every summary, every profile and every recipe (French, English (US),
English (UK), and the one-command .ods conversion, whose command line is read
from docs/USER.md), soffice (package libreoffice-calc-nogui) converts the
summary headless with the recipe's import options, and every written cell
must arrive as what it means: a DD/MM/YYYY date as that date, an HH:MM time as
that time of day, a figure as a number equal to its text, shown with the
profile's decimal separator, anything else as its text without the padding;
one row per line and no column opened by the ";" that ends each line. An
.ods made in an English (UK) LibreOffice must show the same in a French one,
and, when ssconvert is installed, read the same in Gnumeric.
Then
the wrong recipes users fall into must each be rejected by the same check,
on the last summary given (give a whole month last).
Exits 0 when all is right, 1 with the faults otherwise.
"""
import concurrent.futures
import csv
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zipfile

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# A profile: its locale setting and user-interface language (Tools ›
# Options › Language Settings), and the decimal separator its displays use.
PROFILS = {"fr-FR": ",", "en-US": ".", "en-GB": "."}

# Import options as a CSV filter options string: separator ";" (59), text
# delimiter '"' (34), character set UTF-8 (76; 1 is Windows-1252), from
# line 1, the column types
# (pairs column/type: 1 Standard, 4 Date (DMY), 10 US English), the language
# (1036 French, 1033 English (USA), 2057 English (UK), empty: the profile's),
# quoted fields not forced to text, detect special numbers, two export-only
# tokens, and trim spaces.
def filtre(types, langue, detecte="true", espaces="true", separateur=59, jeu=76):
    return f"CSV:{separateur},34,{jeu},1,{types},{langue},false,{detecte},false,false,{espaces}"


def colonnes_heure(lignes):
    """The 1-based numbers of the time columns: "Heure" in the first label row."""
    return [col for col, texte in enumerate(lignes[2], start=1) if texte.strip() == "Heure"]


def types_francais(lignes, heures_standard=True):
    """Column A Date (DMY), every figure column US English, the time
    columns Standard, as a French user sets them in the dialog."""
    heures = colonnes_heure(lignes) if heures_standard else []
    return "/".join(f"{col}/{1 if col in heures else 4 if col == 1 else 10}"
                    for col in range(1, len(lignes[2]) + 1))


# The recipes of docs/USER.md, section "Opening the summary", as the dialog's
# settings give them.
RECETTES = {
    "French": lambda lignes: filtre(types_francais(lignes), 1036),
    "English (US)": lambda lignes: filtre("1/4", 1033),
    "English (UK)": lambda lignes: filtre("", 2057),
}

# What users do instead, each under the profile where it goes wrong; the
# check must reject every one.
MAUVAISES = [
    ("French language, no column types", "fr-FR", lambda lignes: filtre("", 1036)),
    ("the profile's language, French", "fr-FR", lambda lignes: filtre("", "")),
    ("French, the time columns US English too", "fr-FR",
     lambda lignes: filtre(types_francais(lignes, heures_standard=False), 1036)),
    ("English (US), column A left Standard", "en-US", lambda lignes: filtre("", 1033)),
    ("English (UK) without trim spaces", "en-GB", lambda lignes: filtre("", 2057, espaces="false")),
    ("English (UK) without detect special numbers", "en-GB", lambda lignes: filtre("", 2057, detecte="false")),
    ("English (UK) with \",\" as the separator", "en-GB", lambda lignes: filtre("", 2057, separateur=44)),
    ("English (UK) read as Windows-1252", "en-GB", lambda lignes: filtre("", 2057, jeu=1)),
]

NS_TABLE = "{urn:oasis:names:tc:opendocument:xmlns:table:1.0}"
NS_OFFICE = "{urn:oasis:names:tc:opendocument:xmlns:office:1.0}"
NS_TEXT = "{urn:oasis:names:tc:opendocument:xmlns:text:1.0}"
VIDE = (None, "", None)


def commande_ods():
    """The filter options string of the one-command conversion in docs/USER.md."""
    with open(os.path.join(SOURCE, "docs", "USER.md"), encoding="utf-8") as f:
        m = re.search(r'soffice --headless --infilter="(CSV:[^"]+)" --convert-to ods ', f.read())
    if m is None:
        raise SystemExit("recettes: no 'soffice --headless --infilter=\"CSV:…\" --convert-to ods' in docs/USER.md")
    return m[1]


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
    """The first sheet of a .fods or .ods as rows of (type, shown text, value)
    cells, trailing empty cells and rows dropped; and its number of columns."""
    if chemin.endswith(".ods"):
        with zipfile.ZipFile(chemin) as z:
            racine = ET.fromstring(z.read("content.xml"))
    else:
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
            cellule = (genre, texte, valeur) if genre or texte else VIDE
            cellules += [cellule] * int(c.get(NS_TABLE + "number-columns-repeated", "1"))
        while cellules and cellules[-1] == VIDE:
            cellules.pop()
        grille += [cellules] * int(ligne.get(NS_TABLE + "number-rows-repeated", "1"))
    while grille and not grille[-1]:
        grille.pop()
    return grille, nbcolonnes


def cellule_attendue(texte):
    """What Calc must hold for a written cell: (type, text, value)."""
    t = texte.strip(" ")
    if t == "":
        return VIDE
    if re.fullmatch(r"-?\d+(\.\d)?", t):
        return ("float", None, float(t))
    if m := re.fullmatch(r"(\d\d):(\d\d)", t):
        return ("time", None, f"PT{m[1]}H{m[2]}M00S")
    if m := re.fullmatch(r"(\d\d)/(\d\d)/(\d{4})", t):
        return ("date", None, f"{m[3]}-{m[2]}-{m[1]}")
    return ("string", t, None)


def compare(lignes, grille, nbcolonnes, decimale):
    """The faults found between the written cells and Calc's grid."""
    fautes = []
    if len(grille) != len(lignes):
        fautes.append(f"{len(grille)} spreadsheet rows for {len(lignes)} lines")
    largeur = max(len(cellules) for cellules in lignes)
    if nbcolonnes != largeur:
        fautes.append(f"the sheet has {nbcolonnes} columns for rows of at most {largeur} cells")
    for n, (ecrites, lues) in enumerate(zip(lignes, grille), start=1):
        if len(lues) > len(ecrites):
            fautes.append(f"row {n}: {len(lues)} cells for {len(ecrites)} written cells")
        for col, texte in enumerate(ecrites):
            genre, attendu, valeur = cellule_attendue(texte)
            lu = lues[col] if col < len(lues) else VIDE
            ici = f"row {n}, column {col + 1}: {texte!r}"
            if lu[0] != genre:
                fautes.append(f"{ici} read as {lu[0]} {lu[1]!r}, not as {genre}")
            elif genre == "float" and float(lu[2]) != valeur:
                fautes.append(f"{ici} read as the number {lu[2]}")
            elif genre == "float" and not texte.strip().endswith(".0") \
                    and lu[1] != texte.strip().replace(".", decimale):
                fautes.append(f"{ici} shows as {lu[1]!r}")
            elif genre in ("time", "date") and lu[2] != valeur:
                fautes.append(f"{ici} read as {lu[2]}, not {valeur}")
            elif genre == "string" and lu[1] != attendu:
                fautes.append(f"{ici} shows as {lu[1]!r}")
    return fautes


def lit_resume(chemin):
    """The summary's lines as lists of cells, the empty field after each
    line's final ";" dropped."""
    with open(chemin, "rb") as f:
        octets = f.read()
    lignes = [ligne.decode("utf-8").split(";") for ligne in octets.split(b"\r\n")[:-1]]
    if any(l[-1] != "" for l in lignes):
        raise SystemExit(f"recettes: {chemin}: a line does not end with ';'")
    return [l[:-1] for l in lignes]


class Profil:
    """A LibreOffice user profile of its own in a folder, with a locale."""

    def __init__(self, dossier, locale):
        self.dossier, self.locale = dossier, locale
        os.makedirs(os.path.join(dossier, "profil", "user"))
        with open(os.path.join(dossier, "profil", "user", "registrymodifications.xcu"), "w") as f:
            f.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                    '<oor:items xmlns:oor="http://openoffice.org/2001/registry"'
                    ' xmlns:xs="http://www.w3.org/2001/XMLSchema"'
                    ' xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">\n')
            for nom in ("ooSetupSystemLocale", "ooLocale"):
                f.write(f'<item oor:path="/org.openoffice.Setup/L10N"><prop oor:name="{nom}" oor:op="fuse">'
                        f'<value>{locale}</value></prop></item>\n')
            f.write("</oor:items>\n")

    def convertit(self, resume, infiltre, format_, sortie):
        """Converts resume into sortie/ (format_ "fods" or "ods"), with the CSV
        import options infiltre unless empty; returns the file."""
        os.makedirs(sortie, exist_ok=True)
        filtre = [f"--infilter={infiltre}"] if infiltre else []
        run = subprocess.run(
            ["soffice", "-env:UserInstallation=file://" + os.path.join(self.dossier, "profil"),
             "--headless", "--norestore", *filtre, "--convert-to", format_, "--outdir", sortie, resume],
            stdin=subprocess.DEVNULL, capture_output=True, timeout=300,
            env=dict(os.environ, HOME=self.dossier, LANG=self.locale.replace("-", "_") + ".UTF-8"))
        fichier = os.path.join(sortie, os.path.splitext(os.path.basename(resume))[0] + "." + format_)
        if run.returncode != 0 or not os.path.exists(fichier):
            raise RuntimeError(f"soffice failed ({run.returncode}): {run.stderr.decode(errors='replace')}")
        return fichier


def nom_court(resume):
    """A summary's name in reports: its folder and its file name."""
    return os.path.join(os.path.basename(os.path.dirname(resume)), os.path.basename(resume))


def essaie(profil, resume, nom, infiltre, format_="fods"):
    """The faults of one recipe on one summary under one profile."""
    lignes = lit_resume(resume)
    sortie = os.path.join(profil.dossier, re.sub(r"\W+", "-", nom_court(resume) + " " + nom))
    grille, nbcolonnes = lit_grille(profil.convertit(resume, infiltre, format_, sortie))
    return compare(lignes, grille, nbcolonnes, PROFILS[profil.locale])


def verifie_profil(dossier, locale, resumes):
    """Every recipe on every summary under one profile: (report lines, fault count)."""
    profil = Profil(os.path.join(dossier, locale), locale)
    rapport, nbfautes = [], 0
    for resume in resumes:
        lignes = lit_resume(resume)
        essais = [(f"recipe {nom}", recette(lignes), "fods") for nom, recette in RECETTES.items()]
        essais.append(("the .ods command", commande_ods(), "ods"))
        for nom, infiltre, format_ in essais:
            fautes = essaie(profil, resume, nom, infiltre, format_)
            nbfautes += len(fautes)
            etat = "right" if not fautes else f"{len(fautes)} faults"
            rapport.append(f"{locale} {nom_court(resume)}: {nom}: {etat}")
            rapport += [f"  {f}" for f in fautes[:10]]
    for nom, locale_mauvaise, recette in MAUVAISES:
        if locale_mauvaise != locale:
            continue
        fautes = essaie(profil, resumes[-1], "wrong " + nom, recette(lit_resume(resumes[-1])))
        if fautes:
            rapport.append(f"{locale} {nom_court(resumes[-1])}: wrong recipe {nom}: "
                           f"rejected ({len(fautes)} faults, e.g. {fautes[0]})")
        else:
            nbfautes += 1
            rapport.append(f"{locale} {nom_court(resumes[-1])}: wrong recipe {nom}: NOT rejected")
    return rapport, nbfautes


def gnumeric(ods, lignes):
    """The faults of Gnumeric's reading of the command's .ods, through
    ssconvert's CSV output: dates as YYYY/MM/DD, times as HH:MM:00, figures
    as numbers, texts trimmed."""
    csv_ = ods[:-4] + "-gnumeric.csv"
    run = subprocess.run(["ssconvert", ods, csv_], stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
    if run.returncode != 0:
        return [f"ssconvert failed ({run.returncode}): {run.stderr.decode(errors='replace')}"]
    with open(csv_, encoding="utf-8", newline="") as f:
        lues = list(csv.reader(f))
    fautes = [] if len(lues) == len(lignes) else [f"{len(lues)} rows for {len(lignes)} lines"]
    for n, (ecrites, ligne) in enumerate(zip(lignes, lues), start=1):
        for col, texte in enumerate(ecrites):
            genre, attendu, valeur = cellule_attendue(texte)
            lu = ligne[col] if col < len(ligne) else ""
            if genre == "float":
                bon = re.fullmatch(r"-?\d+(\.\d+)?", lu) is not None and float(lu) == valeur
            elif genre == "date":
                bon = lu == valeur.replace("-", "/")
            elif genre == "time":
                bon = lu == f"{valeur[2:4]}:{valeur[5:7]}:00"
            else:
                bon = lu == (attendu or "")
            if not bon:
                fautes.append(f"row {n}, column {col + 1}: {texte!r} read by Gnumeric as {lu!r}")
    return fautes


def ods_ailleurs(dossier, resume):
    """An .ods made by the command in an English (UK) LibreOffice, opened in
    a French one: its values kept, its figures shown with a decimal comma."""
    anglais = Profil(os.path.join(dossier, "ods-en-GB"), "en-GB")
    francais = Profil(os.path.join(dossier, "ods-fr-FR"), "fr-FR")
    ods = anglais.convertit(resume, commande_ods(), "ods", os.path.join(anglais.dossier, "ods"))
    fods = francais.convertit(ods, "", "fods", os.path.join(francais.dossier, "fods"))
    fautes = compare(lit_resume(resume), *lit_grille(fods), PROFILS["fr-FR"])
    etat = "right" if not fautes else f"{len(fautes)} faults"
    rapport = [f"en-GB to fr-FR {nom_court(resume)}: the .ods opened in another language: {etat}"] \
        + [f"  {f}" for f in fautes[:10]]
    # Gnumeric, when it is there (Debian package gnumeric; CI goes without).
    if shutil.which("ssconvert"):
        gfautes = gnumeric(ods, lit_resume(resume))
        rapport += [f"Gnumeric {nom_court(resume)}: the .ods read by ssconvert: "
                    + ("right" if not gfautes else f"{len(gfautes)} faults")] + [f"  {f}" for f in gfautes[:10]]
        fautes += gfautes
    return rapport, len(fautes)


def main():
    resumes = [os.path.abspath(r) for r in sys.argv[1:]]
    if not resumes:
        print(__doc__, file=sys.stderr)
        return 2
    if shutil.which("soffice") is None:
        print("recettes: soffice not found (Debian package libreoffice-calc-nogui)", file=sys.stderr)
        return 1
    with tempfile.TemporaryDirectory() as dossier:
        # One soffice per profile, the three at once.
        with concurrent.futures.ThreadPoolExecutor(len(PROFILS)) as pool:
            resultats = list(pool.map(lambda locale: verifie_profil(dossier, locale, resumes), PROFILS))
            resultats.append(ods_ailleurs(dossier, resumes[-1]))
    total = 0
    for rapport, nbfautes in resultats:
        for ligne in rapport:
            print(f"recettes: {ligne}")
        total += nbfautes
    if total:
        print(f"recettes: {total} faults", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
