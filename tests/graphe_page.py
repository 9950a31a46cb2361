#!/usr/bin/python3
"""Checks the month's page as a browser shows and prints it.

    graphe_page.py PAGE.html SCREEN-1280x900.png PHONE-390.png PRINT.pdf

- the first screen at 1280x900 holds chart colour: the temperature's
  vermilion and the rain's blue, so that charts stand above the fold;
- the phone's rendering at 390 px holds them too;
- the print is A4, and every panel is whole on one page: on each page, as
  many panel titles as day axes (the axis reads "1 3 5 7 9 ...").
"""
import html
import re
import subprocess
import sys

from PIL import Image

VERMILLON = (0xD5, 0x5E, 0x00)
BLEU = (0x00, 0x72, 0xB2)


def pixels(png, couleur, hauteur=None):
    """How many pixels of png (its top hauteur rows) are within a few levels of couleur."""
    image = Image.open(png).convert('RGB')
    largeur, haut = image.size
    zone = image.crop((0, 0, largeur, min(haut, hauteur or haut)))
    return sum(n for n, c in zone.getcolors(1 << 24) if all(abs(a - b) <= 8 for a, b in zip(c, couleur)))


def titres(page):
    """The first line of each panel's title, as the page draws it."""
    texte = open(page, encoding='utf-8').read()
    return [html.unescape(t) for t in re.findall(
        r'<figure class="panneau">\n<svg [^>]*>\n<g [^>]*>\n<title>[^<]*</title>\n<text [^>]*>([^<]*)</text>', texte)]


def main():
    page, ecran, telephone, pdf = sys.argv[1:5]
    erreurs = []
    for png, hauteur, nom in ((ecran, 900, 'the first screen at 1280x900'), (telephone, None, 'the 390-px rendering')):
        for couleur, quoi in ((VERMILLON, 'temperature'), (BLEU, 'rain')):
            if pixels(png, couleur, hauteur) < 40:
                erreurs.append(f'{nom} shows no {quoi} chart colour')
    info = subprocess.run(['pdfinfo', pdf], capture_output=True, text=True, check=True).stdout
    taille = re.search(r'Page size:\s+([\d.]+) x ([\d.]+) pts', info)
    if not taille or abs(float(taille[1]) - 595) > 2 or abs(float(taille[2]) - 842) > 2:
        erreurs.append(f'the print is not A4: {taille[0] if taille else "no size"}')
    nb_pages = int(re.search(r'Pages:\s+(\d+)', info)[1])
    lignes = titres(page)
    if not lignes:
        erreurs.append('no panel title found in the page')
    vus = 0
    for n in range(1, nb_pages + 1):
        texte = subprocess.run(['pdftotext', '-layout', '-f', str(n), '-l', str(n), pdf, '-'],
                               capture_output=True, text=True, check=True).stdout
        axes = len(re.findall(r'(?<!\d)1 +3 +5 +7 +9(?!\d)', texte))
        sur_page = sum(texte.count(t) for t in set(lignes))
        vus += sur_page
        if axes != sur_page:
            erreurs.append(f'page {n}: {sur_page} panel titles but {axes} day axes: a panel is cut')
    if vus != len(lignes):
        erreurs.append(f'{vus} panel titles printed of {len(lignes)}')
    for e in erreurs:
        print(f'{page}: {e}')
    print(f'{page}: {"FAIL" if erreurs else "ok"}: chart colour on the first screen and the phone, '
          f'{len(lignes)} panels whole on {nb_pages} A4 pages')
    sys.exit(1 if erreurs else 0)


if __name__ == '__main__':
    main()
