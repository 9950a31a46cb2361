#!/usr/bin/python3
"""Checks a rendering of a month's picture against the summary it was drawn
from: every panel, found in the SVG by its class and its plot frame, must have
coloured ink in the column of each day that has a figure for its quantity, and
none in the column of a day without one.

    graphe_encre.py SUMMARY.csv PICTURE.svg RENDERING.png [RENDERING.png ...]

The summary is read here on its own (not by the program under test): its
station row and label rows say which station and quantity each column holds.
"""
import re
import sys

from PIL import Image

# (kind, row-2 label) -> the panel's class; time columns are not drawn.
PANNEAUX = {
    ('ISS', 'Temp'): 'temperature', ('ISS', 'Hum'): 'humidite', ('ISS', 'Pluie'): 'pluie',
    ('ISS', 'Rad'): 'energie', ('ISS', 'Vent'): 'vent', ('ISS', 'Raf'): 'vent', ('ISS', 'UV'): 'uv',
    ('AGR', 'Temp1'): 'tempsol', ('AGR', 'Temp2'): 'tempsol', ('AGR', 'Temp3'): 'tempsol',
    ('AGR', 'Temp4'): 'tempsol', ('AGR', 'Moist1'): 'humsol', ('AGR', 'Moist2'): 'humsol',
    ('INT', 'TempIn'): 'tempint', ('INT', 'HumIn'): 'humint',
    ('BAR', 'BarMer'): 'pressionmer', ('BAR', 'BarAbs'): 'pressionabs',
}
# The gross limits of each quantity (the wind's per series): a figure beyond
# them is impossible, drawn as an arrow alone (black: no ink), so its day
# needs a figure within them to show ink.
LIMITES = {'temperature': (-80, 60), 'humidite': (0, 100), 'pluie': (0, 2000), 'energie': (0, 15),
           'Vent': (0, 300), 'Raf': (0, 450), 'uv': (0, 20), 'tempsol': (-80, 60), 'humsol': (0, 200),
           'tempint': (-40, 60), 'humint': (0, 100), 'pressionmer': (850, 1090), 'pressionabs': (300, 1100)}
ORDRE = ['temperature', 'humidite', 'pluie', 'energie', 'vent', 'uv', 'tempsol', 'humsol',
         'tempint', 'humint', 'pressionmer', 'pressionabs']
JOURS_MOIS = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]


def attendus(chemin):
    """The panels in drawing order, each (class, set of days with a figure), and the month's length."""
    lignes = [l.split(';')[:-1] for l in open(chemin, encoding='utf-8', newline='').read().split('\r\n') if l]
    noms = lignes[0][1:]
    if len(noms) != len(lignes[2]) - 1:
        sys.exit(f'{chemin}: a station without columns; this check does not read such summaries')
    station, stations = -1, []
    for cellule in noms:
        if cellule.strip():
            station += 1
        stations.append(station)
    jours = {}
    premier = lignes[6][0]
    mois, an = int(premier[3:5]), int(premier[6:10])
    longueur = 29 if mois == 2 and an % 4 == 0 else JOURS_MOIS[mois - 1]
    for c in range(1, len(lignes[2])):
        if lignes[2][c].strip() == 'Heure':
            continue
        genre = lignes[0][1 + [i for i, s in enumerate(stations) if s == stations[c - 1]][0]][:3]
        cle = (stations[c - 1], PANNEAUX[(genre, lignes[2][c].strip())])
        for ligne in lignes[6:]:
            texte = ligne[c].replace(' ', '')
            if texte not in ('----', '-----') and not (genre == 'AGR' and texte == '9999'):
                jours.setdefault(cle, set())
                bas, haut = LIMITES.get(lignes[2][c].strip()) or LIMITES[cle[1]]
                if bas <= float(texte) <= haut:
                    jours[cle].add(int(ligne[0][:2]))
    ordre = sorted(jours, key=lambda k: (k[0], ORDRE.index(k[1])))
    return [(k[1], jours[k]) for k in ordre], longueur


def panneaux(chemin):
    """Each panel of the picture: its class and its plot frame (x, y, width, height)."""
    svg = open(chemin, encoding='utf-8').read()
    trouves = re.findall(r'<g id="panneau-\d+" class="(\w+)[^"]*"[^>]*>.*?<rect class="cadre" x="([\d.]+)" '
                         r'y="([\d.]+)" width="([\d.]+)" height="([\d.]+)"', svg, re.S)
    taille = re.search(r'<svg [^>]*viewBox="0 0 (\d+) ([\d.]+)"', svg)
    return [(t[0], *map(float, t[1:])) for t in trouves], (int(taille[1]), float(taille[2]))


def encre(image, x0, x1, y0, y1):
    """The coloured pixels in a box: grey lines, text and the grey of missing days are not ink."""
    n = 0
    for y in range(int(y0), int(y1)):
        for x in range(int(x0), int(x1)):
            r, g, b = image.getpixel((x, y))[:3]
            if max(r, g, b) - min(r, g, b) >= 60:
                n += 1
    return n


def verifie(csv, svg, png):
    voulus, longueur = attendus(csv)
    dessines, (largeur, hauteur) = panneaux(svg)
    erreurs = []
    if [p[0] for p in dessines] != [v[0] for v in voulus]:
        return [f'panels {[p[0] for p in dessines]} where the summary gives {[v[0] for v in voulus]}']
    image = Image.open(png).convert('RGB')
    # The picture fills the rendering's width: its units scaled alike.
    k = image.size[0] / largeur
    if image.size[1] < int(hauteur * k):
        return [f'{png}: {image.size} is shorter than the picture, {largeur} x {hauteur} scaled by {k}']
    for numero, ((classe, x, y, l, h), (_, jours)) in enumerate(zip(dessines, voulus), 1):
        x, y, l, h = x * k, y * k, l * k, h * k
        pas = l / longueur
        for jour in range(1, longueur + 1):
            centre = x + (jour - 0.5) * pas
            n = encre(image, centre - 0.4 * pas, centre + 0.4 * pas, y + 1.5, y + h - 1)
            if (n > 0) != (jour in jours):
                erreurs.append(f'panel {numero} ({classe}), day {jour}: {n} coloured pixels, '
                               f'{"a figure" if jour in jours else "no figure"} in the summary')
    return erreurs


def main():
    csv, svg, pngs = sys.argv[1], sys.argv[2], sys.argv[3:]
    echec = False
    for png in pngs:
        erreurs = verifie(csv, svg, png)
        for e in erreurs:
            print(f'{png}: {e}')
        echec = echec or bool(erreurs)
        print(f'{png}: {"FAIL" if erreurs else "ok"}')
    sys.exit(1 if echec else 0)


if __name__ == '__main__':
    main()
