#!/usr/bin/python3
"""Checks that no label of a panel runs into another label, a legend's symbol
or another day's mark, nor past the edge of its drawing, in pictures and
pages as drawn.

    graphe_etiquettes.py FILE.svg|FILE.html ...

A text's box is computed from its font size, as a renderer sets a sans-serif
face: each character at most 0.6 of the size wide (0.62 for digits and
capitals is rare in these labels; 0.6 is the face's average bound), from 0.75
of the size above the baseline to 0.2 below. The marks are the bars and
markers of each day's group and the marks of the month in context (the
dotted means, the mean total at the month's end); a day's label is checked
against the marks of the other days (its own day's bar is what it labels),
a label of no day (a scale's graduation right of the frame, a legend's
name) against every day's marks, and every label against the marks in
context and every other text and legend symbol of its panel. Only the
graduations left of the frame are left out: they stand beside its edge by
construction.
"""
import html
import re
import sys

NOMBRE = r'(-?[\d.]+)'


def boite_texte(attributs, texte, taille_defaut):
    x = float(re.search(r'\bx="' + NOMBRE, attributs)[1])
    y = float(m[1]) if (m := re.search(r'\by="' + NOMBRE, attributs)) else 0.0
    # class="dN": the face of N units set against its right.
    classe = re.search(r'class="d(\d+)"', attributs)
    taille = float(m[1]) if (m := re.search(r'font-size="' + NOMBRE, attributs) or classe) else taille_defaut
    # the isolates around a name take no room
    largeur = 0.6 * taille * len(re.sub('[\u2066-\u2069]', '', html.unescape(texte)))
    ancre = m[1] if (m := re.search(r'text-anchor="(\w+)"', attributs)) else 'end' if classe else 'start'
    gauche = x - largeur if ancre == 'end' else x - largeur / 2 if ancre == 'middle' else x
    return (gauche, y - 0.75 * taille, gauche + largeur, y + 0.2 * taille)


def boites_marques(groupe):
    """The boxes of the bars (a rect with a colour fill, a palette's class, or none: the panel's colour) and
    markers of a day's group."""
    boites = []
    for a in re.findall(r'<rect ([^>]*)/>', groupe):
        if 'width=' not in a or 'fill-opacity="0"' in a:
            continue  # a day's hover target
        if not re.search(r'fill="#[0-9A-F]{6}"|class="f[a-z]"', a) and re.search(r'\b(fill|class)=', a):
            continue  # a frame, a gap, the day in progress
        x, y = (float(re.search(r'\b' + k + '="' + NOMBRE, a)[1]) for k in ('x', 'y'))
        l, h = (float(re.search(k + '="' + NOMBRE, a)[1]) for k in ('width', 'height'))
        boites.append((x, y, x + l, y + h))
    for a in re.findall(r'<circle ([^>]*)/>', groupe):
        cx, cy, r = (float(re.search(k + '="' + NOMBRE, a)[1]) for k in ('cx', 'cy', 'r'))
        boites.append((cx - r, cy - r, cx + r, cy + r))
    return boites


def boites_moyennes(corps):
    """The boxes of the marks in context: horizontal dotted paths "Mx yHx2"."""
    boites = []
    for d, largeur in re.findall(r'<path class="moyenne" d="([^"]*)"[^>]*stroke-width="' + NOMBRE + '"', corps):
        m = re.fullmatch(r'M' + NOMBRE + ' ' + NOMBRE + 'H' + NOMBRE, d)
        x, y, x2, demi = float(m[1]), float(m[2]), float(m[3]), float(largeur) / 2
        boites.append((min(x, x2), y - demi, max(x, x2), y + demi))
    return boites


def touche(a, b, marge=0.0):
    return a[0] < b[2] - marge and b[0] < a[2] - marge and a[1] < b[3] - marge and b[1] < a[3] - marge


def panneaux(document):
    """Each panel's text: from its group's start to the next panel or the end."""
    debuts = [m.start() for m in re.finditer(r'<g id="panneau-\d+"', document)]
    return [document[d:f] for d, f in zip(debuts, debuts[1:] + [len(document)])]


def hors_bords(document):
    """The labels of each drawing (an <svg> with its viewBox) that run past its left or right edge."""
    erreurs = []
    for m in re.finditer(r'<svg [^>]*viewBox="0 0 ' + NOMBRE + r' [\d.]+"[^>]*>(.*?)</svg>', document, re.S):
        largeur = float(m[1])
        for a, t in re.findall(r'<text ([^>]*)>([^<]*)</text>', m[2]):
            b = boite_texte(a, t, 10)
            if b[0] < 0 or b[2] > largeur:
                erreurs.append(f'"{t}" runs past the edge of its drawing ({b[0]:.1f} to {b[2]:.1f} of {largeur:g})')
    return erreurs


def verifie(chemin):
    document = open(chemin, encoding='utf-8').read()
    erreurs = hors_bords(document)
    for numero, panneau in enumerate(panneaux(document), 1):
        # The panel's own part, before its day axis or anything after it.
        corps = re.split(r'<g font-size=|<use href="#jours', panneau, maxsplit=1)[0]
        jours = re.findall(r'<g><title>[^<]*</title>(.*?)</g>', corps, re.S)
        hors_jours = re.sub(r'<g><title>[^<]*</title>.*?</g>', '', corps, flags=re.S)
        etiquettes = []  # (box, text, day or None)
        for jour, groupe in enumerate(jours):
            for a, t in re.findall(r'<text ([^>]*)>([^<]*)</text>', groupe):
                etiquettes.append((boite_texte(a, t, 10), t, jour))
        cadre = re.search(r'<rect class="cadre" x="' + NOMBRE, corps)
        gauche_cadre = float(cadre[1]) if cadre else 0.0
        for a, t in re.findall(r'<text ([^>]*)>([^<]*)</text>', hors_jours):
            if (re.search(r'text-anchor="end"|class="d\d+"', a) and re.fullmatch(r'-?[\d,. \u202f\xa0]+', html.unescape(t))
                    and float(re.search(r'\bx="' + NOMBRE, a)[1]) <= gauche_cadre):
                continue  # the scale's graduations, left of the frame
            etiquettes.append((boite_texte(a, t, 10), t, None))
        symboles = boites_marques(hors_jours)  # the legend's markers
        marques = [(b, jour) for jour, groupe in enumerate(jours) for b in boites_marques(groupe)]
        moyennes = boites_moyennes(hors_jours)
        for i, (b, t, jour) in enumerate(etiquettes):
            for b2, t2, _ in etiquettes[i + 1:]:
                if touche(b, b2):
                    erreurs.append(f'panel {numero}: "{t}" runs into "{t2}"')
            for s in symboles:
                if touche(b, s):
                    erreurs.append(f'panel {numero}: "{t}" runs into a legend symbol')
            for m in moyennes:
                if touche(b, m):
                    erreurs.append(f'panel {numero}: "{t}" runs into a mark of the month in context')
                    break
            for m, autre in marques:
                if autre != jour and touche(b, m, 0.5):
                    de = '' if jour is None else f' of day {jour + 1}'
                    erreurs.append(f'panel {numero}: "{t}"{de} runs into day {autre + 1}\'s mark')
                    break
    for e in erreurs:
        print(f'{chemin}: {e}')
    print(f'{chemin}: {"FAIL" if erreurs else "ok"}, no label runs into another or past its drawing\'s edge')
    return not erreurs


if __name__ == '__main__':
    resultats = [verifie(c) for c in sys.argv[1:]]
    sys.exit(0 if all(resultats) else 1)
