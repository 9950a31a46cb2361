#!/usr/bin/python3
"""Checks the climatological text reports and the year pages of a folder
against its summaries:
every figure of each Resume-Mois_AAAA-MM.txt (the day lines, the month's
means, extremes and totals, the days counted) and of each
Resume-Annee_AAAA.txt (a line per month, the year's line) is computed here,
on its own, from the cells of the folder's Resume-Mois_AAAA-MM.csv (not by
the program under test) and must be what the report writes in its column.
The months' rows of each Resume-Annee_AAAA.html (mean, its departure from
the usual of the folder's other years, means of the max. and min., rain and
its share of usual, rain days, frost days, heating degree-days) likewise.

    site_rapports.py FOLDER

A figure the report marks "*" (off its panel's scale, by the glitch rule this
script applies too) is left out of the extremes, as the report says.
"""
import os
import re
import sys
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from graphe_chiffres import lit, aberrants  # the summary's cells; the glitch rule  # noqa: E402

MOIS_L = [6, 8, 8, 6, 8, 6, 8, 8, 8, 8, 8, 6]
ANNEE_L = [6, 8, 8, 8, 8, 5, 8, 5, 8, 8, 8, 8, 5, 6, 6, 6, 7, 6, 6, 6]


def arrondi(q):
    r = int(abs(q) + Fraction(1, 2))
    return -r if q < 0 else r


def nb(t):
    return '' if t is None else ('-' if t < 0 else '') + f'{abs(t) // 10}.{abs(t) % 10}'


def colonnes(ligne, largeurs):
    cellules, p = [], 0
    for l in largeurs:
        cellules.append(ligne[p:p + l].strip())
        p += l
    return cellules


def mois_station(groupes):
    """One station's month: per day its figures, and the month's."""
    t = groupes.get('temperature', {'series': {}})['series'].get('', {'bas': {}, 'haut': {}})
    p = groupes.get('pluie', {'series': {}})['series'].get('', {'bas': {}, 'haut': {}})['haut']
    v = groupes.get('vent', {'series': {}})['series']
    moyen, rafale = v.get('vent moyen', {'haut': {}})['haut'], v.get('rafale', {'haut': {}})['haut']
    ht = aberrants('temperature', groupes['temperature']['series']) if 'temperature' in groupes else {}
    hp = aberrants('pluie', groupes['pluie']['series']) if 'pluie' in groupes else {}
    hv = aberrants('vent', v) if v else {}
    return t, p, moyen, rafale, ht, hp, hv


def bilan(groupes):
    """The month's figures as the reports quote them (tenths)."""
    t, p, moyen, rafale, ht, hp, hv = mois_station(groupes)
    bas, haut = t['bas'], t['haut']
    deux = [j for j in bas if j in haut]
    b = {}
    b['moy'] = arrondi(Fraction(sum(bas[j][0] + haut[j][0] for j in deux), 2 * len(deux))) if deux else None
    b['moymax'] = arrondi(Fraction(sum(v for v, _ in haut.values()), len(haut))) if haut else None
    b['moymin'] = arrondi(Fraction(sum(v for v, _ in bas.values()), len(bas))) if bas else None
    b['ch'] = (sum(max(0, 360 - bas[j][0] - haut[j][0]) for j in deux) + 1) // 2 if deux else None
    b['cl'] = (sum(max(0, bas[j][0] + haut[j][0] - 360) for j in deux) + 1) // 2 if deux else None
    b['pluie'] = sum(v for v, _ in p.values()) if p else None
    b['vent'] = arrondi(Fraction(sum(v for v, _ in moyen.values()), len(moyen))) if moyen else None

    def meilleur(serie, hors, plus):
        dans = [(v, j) for j, (v, _) in sorted(serie.items()) if j not in hors]
        if not dans:
            return None
        return min(dans, key=(lambda x: (-x[0], x[1])) if plus else (lambda x: (x[0], x[1])))
    b['max'] = meilleur(haut, ht.get('', {}).get('haut', set()), True)
    b['min'] = meilleur(bas, ht.get('', {}).get('bas', set()), False)
    b['pmax'] = meilleur(p, hp.get('', {}).get('haut', set()), True)
    b['raf'] = meilleur(rafale, hv.get('rafale', {}).get('haut', set()), True)
    b['comptes'] = [sum(v >= 300 for v, _ in haut.values()), sum(v <= 0 for v, _ in haut.values()),
                    sum(v <= 0 for v, _ in bas.values()), sum(v <= -200 for v, _ in bas.values()),
                    sum(v >= 2 for v, _ in p.values()), sum(v >= 10 for v, _ in p.values()),
                    sum(v >= 100 for v, _ in p.values())]
    b['jours'] = (len(bas), len(haut), len(deux), len(p))
    return b


def blocs(texte, titre):
    """Per station (its name), the lines of its block."""
    sortie, nom = {}, None
    for ligne in texte.split('\n'):
        m = re.match(r'Station ?: (.*)$', ligne)
        if m:
            nom = m.group(1)
            sortie[nom] = []
        elif nom is not None:
            sortie[nom].append(ligne)
    return sortie


def verifie_mois(dossier, nom, echecs):
    base = nom[:-4]
    stations = [s for s in lit(os.path.join(dossier, nom)) if s[1] == 'ISS']
    texte = open(os.path.join(dossier, base + '.txt'), encoding='utf-8', newline='').read()
    if '\r' in texte:
        echecs.append(f'{base}.txt: a CR')
    par = blocs(texte, 'MENSUEL')
    for station, _, groupes in stations:
        if station not in par:
            echecs.append(f'{base}.txt: no block for {station}')
            continue
        lignes = par[station]
        traits = [i for i, l in enumerate(lignes) if l and set(l) == {'-'}]
        jours = lignes[traits[0] + 1:traits[1]]
        t, p, moyen, rafale, ht, hp, hv = mois_station(groupes)
        bas, haut = t['bas'], t['haut']
        for ligne in jours:
            c = colonnes(ligne.ljust(sum(MOIS_L)), MOIS_L)
            j = int(c[0])
            vb, vh = bas.get(j), haut.get(j)
            attendu = [str(j)]
            moy = arrondi(Fraction(vb[0] + vh[0], 2)) if vb and vh else None
            ch = (max(0, 360 - vb[0] - vh[0]) + 1) // 2 if vb and vh else None
            cl = (max(0, vb[0] + vh[0] - 360) + 1) // 2 if vb and vh else None
            attendu += [nb(moy), nb(vh[0] if vh else None), vh[1] if vh and vh[1] else '',
                        nb(vb[0] if vb else None), vb[1] if vb and vb[1] else '', nb(ch), nb(cl),
                        nb(p[j][0] if j in p else None), nb(moyen[j][0] if j in moyen else None),
                        nb(rafale[j][0] if j in rafale else None), rafale[j][1] if j in rafale and rafale[j][1] else '']
            lu = [x.rstrip('*') for x in c]
            if lu != attendu:
                echecs.append(f'{base}.txt {station} day {j}: {lu} != {attendu}')
        b = bilan(groupes)
        fin = lignes[traits[1] + 1:traits[1] + 4]
        c = [colonnes(l.ljust(sum(MOIS_L)), MOIS_L) for l in fin]
        le = (lambda e: f'le {e[1]}' if e else '')
        attendu = [
            ['MOY.', nb(b['moy']), nb(b['moymax']), '', nb(b['moymin']), '', '', '', '', nb(b['vent']), '', ''],
            ['EXTR.', '', nb(b['max'][0] if b['max'] else None), le(b['max']), nb(b['min'][0] if b['min'] else None),
             le(b['min']), '', '', nb(b['pmax'][0] if b['pmax'] else None), '',
             nb(b['raf'][0] if b['raf'] else None), le(b['raf'])],
            ['TOTAL', '', '', '', '', '', nb(b['ch']), nb(b['cl']), nb(b['pluie']), '', '', '']]
        if c != attendu:
            echecs.append(f'{base}.txt {station} month: {c} != {attendu}')
        comptes = [int(l.rsplit(':', 1)[1]) for l in lignes[traits[1] + 4:] if re.match(r'jours de .*: +[0-9]+$', l)]
        if comptes != b['comptes']:
            echecs.append(f'{base}.txt {station} counts: {comptes} != {b["comptes"]}')


def verifie_annee(dossier, an, echecs):
    mois = {}
    for m in range(1, 13):
        chemin = os.path.join(dossier, f'Resume-Mois_{an}-{m:02d}.csv')
        if os.path.exists(chemin):
            for station, genre, groupes in lit(chemin):
                if genre == 'ISS':
                    mois.setdefault(station, {})[m] = bilan(groupes)
    texte = open(os.path.join(dossier, f'Resume-Annee_{an}.txt'), encoding='utf-8', newline='').read()
    par = blocs(texte, 'ANNUEL')
    for station, ms in mois.items():
        if station not in par:
            echecs.append(f'Resume-Annee_{an}.txt: no block for {station}')
            continue
        lignes = par[station]
        traits = [i for i, l in enumerate(lignes) if l and set(l) == {'-'}]
        lus = [colonnes(l.ljust(sum(ANNEE_L)), ANNEE_L) for l in lignes[traits[0] + 1:traits[1]]]
        sommes = {}
        for c in lus:
            m = int(c[0])
            if m not in ms:
                if any(c[1:]):
                    echecs.append(f'Resume-Annee_{an}.txt {station} month {m}: figures without a summary')
                continue
            b = ms[m]
            ext = lambda e: (nb(e[0]), str(e[1])) if e else ('', '')  # noqa: E731
            nbj = lambda n, present: str(n) if present else ''  # noqa: E731
            jb, jh, jd, jp = b['jours']
            attendu = [f'{m:02d}', nb(b['moy']), nb(b['moymax']), nb(b['moymin']), *ext(b['max']), *ext(b['min']),
                       nb(b['ch']), nb(b['cl']), nb(b['pluie']), *ext(b['raf'])]
            attendu += [nbj(b['comptes'][0], jh), nbj(b['comptes'][1], jh), nbj(b['comptes'][2], jb),
                        nbj(b['comptes'][3], jb)] + [nbj(x, jp) for x in b['comptes'][4:]]
            if c != attendu:
                echecs.append(f'Resume-Annee_{an}.txt {station} month {m}: {c} != {attendu}')
            for cle, v, jours in (('moy', b['moy'], jd), ('pluie', b['pluie'], jp), ('ch', b['ch'], jd)):
                if v is not None and jours >= 20:
                    sommes.setdefault(cle, []).append(v)
        annee = colonnes(lignes[traits[1] + 1].ljust(sum(ANNEE_L)), ANNEE_L)
        moy = sommes.get('moy')
        attendu = {1: nb(arrondi(Fraction(sum(moy), len(moy)))) if moy else '',
                   8: nb(sum(sommes['ch'])) if 'ch' in sommes else '',
                   10: nb(sum(sommes['pluie'])) if 'pluie' in sommes else ''}
        for k, v in attendu.items():
            if annee[k] != v:
                echecs.append(f'Resume-Annee_{an}.txt {station} year, column {k}: {annee[k]!r} != {v!r}')


MOIS_FR = ['janvier', 'février', 'mars', 'avril', 'mai', 'juin', 'juillet', 'août', 'septembre', 'octobre',
           'novembre', 'décembre']


def virgule(t):
    return '' if t is None else nb(t).replace('.', ',')


def ecart(t):
    if t is None:
        return ''
    return '0,0' if t == 0 else ('\u2212' if t < 0 else '+') + virgule(abs(t))


def verifie_page_annee(dossier, an, tous, echecs):
    """tous: per station, per (year, month), its bilan."""
    chemin = os.path.join(dossier, f'Resume-Annee_{an}.html')
    texte = open(chemin, encoding='utf-8').read()
    sections = re.split(r'<section class="station"[^>]*>\n<h2>', texte)[1:]
    vus = 0
    for section in sections:
        station = html_texte(section[:section.index('</h2>')])
        corps = section[section.index('<tbody>'):section.index('</tbody>')]
        for ligne in re.findall(r'<tr><th scope="row">(.*?)</th>(.*?)</tr>', corps):
            nom_mois = html_texte(re.sub(r'<[^>]+>', '', ligne[0]))
            m = MOIS_FR.index(nom_mois) + 1
            cellules = [html_texte(c) for c in re.findall(r'<td[^>]*>(.*?)</td>', ligne[1])]
            if (an, m) not in tous[station]:
                if any(cellules):
                    echecs.append(f'Resume-Annee_{an}.html {station} {nom_mois}: figures without a summary')
                continue
            b = tous[station][(an, m)]
            jb, jh, jd, jp = b['jours']

            def usuel(cle, jours_cle):
                autres = [x[cle] for (a, mm), x in tous[station].items()
                          if mm == m and a != an and x[cle] is not None and x['jours'][jours_cle] >= 20]
                return arrondi(Fraction(sum(autres), len(autres))) if autres else None
            u_t, u_p = usuel('moy', 2), usuel('pluie', 3)
            dep = b['moy'] - u_t if b['moy'] is not None and jd >= 20 and u_t is not None else None
            part = (f'{(b["pluie"] * 200 + u_p) // (2 * u_p)} %' if b['pluie'] is not None and jp >= 20 and u_p
                    else '')
            attendu = {0: virgule(b['moy']), 1: ecart(dep), 2: virgule(b['moymax']), 3: virgule(b['moymin']),
                       6: virgule(b['pluie']), 7: part, 8: str(b['comptes'][5]) if jp else '',
                       11: str(b['comptes'][2]) if jb else '', 12: virgule(b['ch'])}
            for k, v in attendu.items():
                if cellules[k] != v:
                    echecs.append(f'Resume-Annee_{an}.html {station} {nom_mois}, column {k + 1}: '
                                  f'{cellules[k]!r} != {v!r}')
            vus += 1
    return vus


def html_texte(t):
    import html
    return html.unescape(t)


def main():
    dossier = sys.argv[1]
    echecs, mois, ans = [], 0, set()
    for nom in sorted(os.listdir(dossier)):
        m = re.match(r'Resume-Mois_([0-9]{4})-[0-9]{2}\.csv$', nom)
        if m and os.path.exists(os.path.join(dossier, nom[:-4] + '.txt')):
            verifie_mois(dossier, nom, echecs)
            mois += 1
            if os.path.exists(os.path.join(dossier, f'Resume-Annee_{m.group(1)}.txt')):
                ans.add(m.group(1))
    for an in sorted(ans):
        verifie_annee(dossier, an, echecs)
    tous = {}
    for nom in sorted(os.listdir(dossier)):
        m = re.match(r'Resume-Mois_([0-9]{4})-([0-9]{2})\.csv$', nom)
        if m:
            for station, genre, groupes in lit(os.path.join(dossier, nom)):
                if genre == 'ISS':
                    tous.setdefault(station, {})[(int(m.group(1)), int(m.group(2)))] = bilan(groupes)
    lignes_annee = 0
    for nom in sorted(os.listdir(dossier)):
        m = re.match(r'Resume-Annee_([0-9]{4})\.html$', nom)
        if m:
            lignes_annee += verifie_page_annee(dossier, int(m.group(1)), tous, echecs)
    for e in echecs[:40]:
        print(e, file=sys.stderr)
    if echecs or mois == 0:
        print(f'site_rapports: {len(echecs)} faults in {mois} months, {len(ans)} years', file=sys.stderr)
        sys.exit(1)
    print(f'site_rapports: {mois} month reports, {len(ans)} year reports and {lignes_annee} months of the year '
          'pages agree with their summaries')


if __name__ == '__main__':
    main()
