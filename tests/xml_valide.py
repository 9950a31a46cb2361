#!/usr/bin/env python3
"""Every picture and page is well-formed XML 1.0, whatever the names in its
summary, and every page is self-contained: no script, no outside reference.

    tests/xml_valide.py GRAPHE_PROGRAM SOURCE_DIR WORK_DIR A_LA_DATE

Each run goes through the build's a-la-date (A_LA_DATE), at a date of its
own choosing.

Parses with a real XML parser (the standard library's expat, and xmllint
when it is there) every committed picture under testdata/graphe/, then the
pictures drawn from summaries made odd on purpose: station names holding
every byte, XML's forbidden characters (controls, U+FFFE, U+FFFF, lone
surrogates), markup, very long names; then seeded random byte changes of the
header rows. Every odd-name summary must be drawn; a changed one may be
refused (exit 1), but what is drawn must parse.
"""
import concurrent.futures
import os
import pathlib
import re
import random
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET


def analyse(chemin, xmllint):
    """None when the file parses, else the parser's complaint."""
    try:
        ET.parse(chemin)
    except ET.ParseError as e:
        return f"expat: {e}"
    if xmllint:
        r = subprocess.run([xmllint, "--noout", str(chemin)], capture_output=True)
        if r.returncode != 0:
            return "xmllint: " + r.stderr.decode(errors="replace")
    return None


# The only address a page may hold: the SVG namespace of its panels.
ESPACE_SVG = "http://www.w3.org/2000/svg"
INTERDITS = ("<script", "href", "src=", "url(", "@import", "<link", "<iframe", "<object", "<embed", "<img",
             "<image", "<foreignObject", "javascript:")


# The links a page of the station's site may hold: files of its own folder.
LIEN_SITE = re.compile(r' href="Resume-(Mois_[0-9]{4}-[0-9]{2}|Annee_[0-9]{4})\.(html|txt)"| href="Resume-Index\.html"')


# A reference inside the document itself (the panels' common day axis, drawn
# once): it must name an element of the same document.
RENVOI = re.compile(r' href="#([A-Za-z][\w-]*)"')


def renvois(texte):
    """None when every reference inside the document names one of its elements."""
    ids = set(re.findall(r' id="([^"]*)"', texte))
    for cible in RENVOI.findall(texte):
        if cible not in ids:
            return f"refers to #{cible}, which is not in the document"
    return None


def analyse_page(chemin, xmllint, site=False):
    """None when the page parses and stands alone (but for links to the
    site's own files, for a page of the site), else what is wrong."""
    if (faute := analyse(chemin, xmllint)) is not None:
        return faute
    texte = chemin.read_text(encoding="utf-8")
    if site:
        texte = LIEN_SITE.sub("", texte)
    if (faute := renvois(texte)) is not None:
        return faute
    texte = RENVOI.sub("", texte)
    if not re.match(r'<!DOCTYPE html>\n<html lang="(fr|en)">\n<head>\n<meta charset="utf-8"/>', texte):
        return "no HTML5 doctype, lang and charset first"
    minuscules = texte.lower()
    for interdit in INTERDITS:
        if interdit.lower() in minuscules:
            return f"holds {interdit!r}"
    if texte.replace(ESPACE_SVG, "").find("://") >= 0:
        return "holds an address"
    if re.search(r"<[a-zA-Z][^>]*\son[a-z]+=", texte):
        return "holds an event attribute"
    return None


def dessine(a_la_date, programme, travail, nom, resume):
    csv = travail / (nom + ".csv")
    csv.write_bytes(resume)
    env = {k: v for k, v in os.environ.items() if k not in ("LANG", "LC_MESSAGES")}
    env["LC_ALL"] = "fr_FR.UTF-8"  # whatever this account's language, the pages are the same
    r = subprocess.run([a_la_date, "2026-03-15 12:00:00", programme, str(csv)], capture_output=True, timeout=60, env=env)
    return r.returncode, csv.with_suffix(".svg"), r.stderr.decode(errors="replace")


SAUTE = "skipped"  # a-la-date found no libfaketime


def verifie(travail_):
    """The case's complaint or None, and whether it was a changed summary
    drawn."""
    programme, travail, xmllint, a_la_date, cas, resume, exige = travail_
    statut, svg, erreur = dessine(a_la_date, programme, travail, cas, resume)
    faute = None
    if statut == 77:
        faute = SAUTE
    elif statut == 0:
        if (f := analyse(svg, xmllint) or analyse_page(svg.with_suffix(".html"), xmllint)) is not None:
            faute = f"{cas}: {f}"
    elif exige:
        faute = f"{cas}: not drawn, status {statut}: {erreur}"
    elif statut != 1 or not erreur:
        faute = f"{cas}: status {statut} without a message: {erreur}"
    if not exige:
        for fichier in (svg, svg.with_suffix(".html"), svg.with_suffix(".csv")):
            fichier.unlink(missing_ok=True)
    return faute, statut == 0 and not exige


def main():
    programme, source, travail, a_la_date = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3]), sys.argv[4]
    shutil.rmtree(travail, ignore_errors=True)
    travail.mkdir(parents=True)
    xmllint = shutil.which("xmllint")
    echecs = []

    for image in sorted((source / "testdata/graphe").glob("*.svg")):
        if (faute := analyse(image, xmllint) or renvois(image.read_text(encoding="utf-8"))) is not None:
            echecs.append(f"{image.name}: {faute}")
    for page in sorted((source / "testdata/graphe").glob("*.html")):
        if (faute := analyse_page(page, xmllint)) is not None:
            echecs.append(f"{page.name}: {faute}")
    for page in sorted((source / "testdata/graphe/site").glob("*.html")) + sorted(
            (source / "testdata/graphe/contexte").glob("*.html")):
        if (faute := analyse_page(page, xmllint, site=True)) is not None:
            echecs.append(f"{page.parent.name}/{page.name}: {faute}")

    demo = (source / "testdata/graphe/exemple.csv").read_bytes()
    lignes = demo.split(b"\r\n")
    nom = b"ISS Jardin"
    assert nom in lignes[0]

    tous = bytes(b for b in range(1, 256) if b not in b";\r\n")
    noms = {
        "every-byte": b"ISS " + tous,
        "nul-and-controls": b"ISS \x00\x01\x08\x0b\x0c\x1b\x7f",
        "fffe-ffff": b"ISS \xef\xbf\xbe\xef\xbf\xbf",
        "lone-surrogates": b"ISS \xed\xa0\x80\xed\xbf\xbf",
        "overlong-and-cut": b"ISS \xc0\xaf\xe0\x80\xaf\xf4\x90\x80\x80\xe2\x82",
        "markup": b"ISS <script>&amp\"']]></svg>",
        "long": b"ISS " + b"\xc3\xa9" * 5000,
    }
    travaux = []  # (case, summary, whether it must be drawn)
    for cas, nouveau in noms.items():
        travaux.append((cas, b"\r\n".join([lignes[0].replace(nom, nouveau)] + lignes[1:]), True))

    # Random bytes put into the station names (any byte but the cell and
    # line ends, which would make another table), then into any header row.
    hasard = random.Random(20)
    noms_pos, debut = [], 0
    for cellule in lignes[0].split(b";"):
        if cellule[:3] in (b"ISS", b"AGR", b"INT", b"BAR"):
            noms_pos += range(debut + 3, debut + len(cellule))
        debut += len(cellule) + 1
    for k in range(400):
        if k < 300:
            entete = bytearray(lignes[0])
            for _ in range(hasard.randint(1, 12)):
                entete[hasard.choice(noms_pos)] = hasard.choice(tous + b"\x00")
            resume = b"\r\n".join([bytes(entete)] + lignes[1:])
        else:
            entete = bytearray(b"\r\n".join(lignes[:5]))
            for _ in range(hasard.randint(1, 8)):
                entete[hasard.randrange(len(entete))] = hasard.randrange(256)
            resume = bytes(entete) + b"\r\n" + b"\r\n".join(lignes[5:])
        travaux.append((f"hasard-{k}", resume, False))

    # The cases are independent, each in files of its own: checked side by
    # side, in processes, since the parsing holds the interpreter.
    with concurrent.futures.ProcessPoolExecutor(max_workers=min(8, os.cpu_count() or 1)) as pool:
        resultats = list(pool.map(verifie, [(programme, travail, xmllint, a_la_date) + t for t in travaux],
                                  chunksize=8))
    if any(faute == SAUTE for faute, _ in resultats):
        return 77
    echecs += [faute for faute, _ in resultats if faute is not None]
    dessines = sum(1 for _, dessine_ in resultats if dessine_)

    for e in echecs:
        print(e, file=sys.stderr)
    print(f"{dessines} of 400 changed summaries drawn; xmllint {'used' if xmllint else 'not found'}")
    print(f"{0 if echecs else 1} passed, {len(echecs)} failed")
    return 1 if echecs else 0


if __name__ == "__main__":
    sys.exit(main())
