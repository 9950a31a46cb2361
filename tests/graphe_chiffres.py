#!/usr/bin/python3
"""Checks the month in numbers written in a month's picture or page against
the summary it was drawn from: the figures are computed here, on their own,
from the summary's cells (not by the program under test), written as the
picture writes them, and every line of each station's block (the picture's
text, the page's table rows) must be that text. An impossible figure (beyond
its quantity's gross limits) counts nowhere and is quoted once, as left out;
a suspect one (a spike against both neighbouring days) counts and is marked.

    graphe_chiffres.py [--detail] SUMMARY.csv PICTURE.svg|PAGE.html

With --detail every line compared is printed.
"""
import html
import re
import sys
from fractions import Fraction

# (kind, row-2 label) -> (group, series name in the block or '')
SERIES = {
    ('ISS', 'Temp'): ('temperature', ''), ('ISS', 'Hum'): (None, ''), ('ISS', 'Pluie'): ('pluie', ''), ('ISS', 'Rad'): ('energie', ''),
    ('ISS', 'Vent'): ('vent', 'vent moyen'), ('ISS', 'Raf'): ('vent', 'rafale'), ('ISS', 'UV'): ('uv', ''),
    ('INT', 'TempIn'): ('tempint', ''), ('INT', 'HumIn'): ('humint', ''),
    ('BAR', 'BarMer'): ('pressionmer', ''), ('BAR', 'BarAbs'): ('pressionabs', ''),
}
for k in '1234':
    SERIES[('AGR', 'Temp' + k)] = ('tempsol', 'sonde ' + k)
for k in '12':
    SERIES[('AGR', 'Moist' + k)] = ('humsol', 'sonde ' + k)
TITRES = {
    'temperature': 'Température', 'pluie': 'Pluie du mois', 'energie': 'Énergie solaire', 'vent': 'Vent du mois',
    'uv': 'Indice UV', 'tempsol': 'Températures du sol', 'humsol': 'Humidités du sol',
    'tempint': 'Température intérieure', 'humint': 'Humidité intérieure',
    'pressionmer': 'Pression au niveau de la mer', 'pressionabs': 'Pression absolue',
}
# Each quantity's gross limits and step in tenths (the wind's per series): a
# figure beyond the limits is impossible and counts nowhere; one that departs
# from both neighbouring days' by more than the step, the same way, is
# suspect, counted and marked. A step of 0: never judged by its neighbours.
LIMITES = {'temperature': (-800, 600, 200), 'pluie': (0, 20000, 0), 'energie': (0, 150, 0),
           ('vent', 'vent moyen'): (0, 3000, 0), ('vent', 'rafale'): (0, 4500, 0), 'uv': (0, 200, 0),
           'tempsol': (-800, 600, 150), 'humsol': (0, 2000, 0), 'tempint': (-400, 600, 150),
           'humint': (0, 1000, 0), 'pressionmer': (8500, 10900, 400), 'pressionabs': (3000, 11000, 400)}
ORDRE = ['temperature', 'pluie', 'energie', 'vent', 'uv', 'tempsol', 'humsol', 'tempint', 'humint',
         'pressionmer', 'pressionabs']


def dixiemes(texte):
    """A cell's figure in tenths, exactly, or None."""
    texte = texte.replace(' ', '')
    if texte in ('----', '-----'):
        return None
    return int(Fraction(texte) * 10)


def lit(chemin):
    """Per station (name, kind): its groups, each {series name: {'bas'|'haut': {day: (tenths, time)}}, 'unite'}."""
    lignes = [l.split(';')[:-1] for l in open(chemin, encoding='utf-8', newline='').read().split('\r\n') if l]
    l2 = [c.strip() for c in lignes[2]]
    l3 = [c.strip() for c in lignes[3]]
    l4 = [c.replace(' ', '') for c in lignes[4]]
    stations, de = [], []
    for cellule in lignes[0][1:]:
        if cellule.strip():
            stations.append((cellule, cellule[:3], {}))
        de.append(len(stations) - 1)
    jours = [int(l[0][:2]) for l in lignes[6:]]
    assert len(set(jours)) == len(jours), 'one line per day expected'
    for c in range(1, len(l2)):
        if l2[c] == 'Heure':
            continue
        nom, genre, groupes = stations[de[c - 1]]
        groupe, serie = SERIES[(genre, l2[c])]
        if groupe is None:  # the outdoor humidity is drawn, not quoted
            continue
        bout = 'bas' if l3[c] == 'Min' else 'haut'
        heure = c + 1 < len(l2) and l2[c + 1] == 'Heure' and l3[c + 1] == l2[c] and l4[c + 1] == l3[c]
        g = groupes.setdefault(groupe, {'unite': l4[c], 'series': {}})
        s = g['series'].setdefault(serie, {'bas': {}, 'haut': {}})
        for jour, ligne in zip(jours, lignes[6:]):
            v = dixiemes(ligne[c])
            if genre == 'AGR' and l2[c].startswith('Moist') and ligne[c].strip() == '9999':
                v = None
            if v is not None:
                s[bout][jour] = (v, ligne[c + 1].strip() if heure else None)
    return stations


def doutes(cle, nom, b):
    """{day: 'impossible' | 'suspect'} of one end {day: (tenths, time)} of a
    series: beyond the limits; else, with three possible figures or more, a
    spike against the previous and next possible figures (the first and the
    last day against their one neighbour and the median)."""
    bas, haut, pas = LIMITES.get((cle, nom), LIMITES.get(cle))
    d = {j: 'impossible' for j, (v, _) in b.items() if v < bas or v > haut}
    possibles = sorted(j for j in b if j not in d)
    if pas and len(possibles) >= 3:
        tries = sorted(b[j][0] for j in possibles)
        m = len(tries) // 2
        mediane = Fraction(tries[m]) if len(tries) % 2 else Fraction(tries[m - 1] + tries[m], 2)
        for k, j in enumerate(possibles):
            x = b[j][0]
            avant = b[possibles[k - 1]][0] if k > 0 else mediane
            apres = b[possibles[k + 1]][0] if k + 1 < len(possibles) else mediane
            if (x - avant > pas and x - apres > pas) or (avant - x > pas and apres - x > pas):
                d[j] = 'suspect'
    return d


def juge(cle, series):
    """Per series and end: its doubts, and the series as it counts (no impossible figure)."""
    d = {n: {c: doutes(cle, n, s[c]) for c in ('bas', 'haut')} for n, s in series.items()}
    comptee = {n: {c: {j: x for j, x in s[c].items() if d[n][c].get(j) != 'impossible'} for c in ('bas', 'haut')}
               for n, s in series.items()}
    return d, comptee


def sans_impossibles(series, d, fig):
    """'sans le 12 : 85,0 °C impossible', every impossible figure in day order, or ''."""
    plusieurs = len(series) > 1
    liste = sorted((j, k, 0 if c == 'bas' else 1, (n + ' ' if plusieurs and n else '') + fig(series[n][c][j][0]))
                   for k, n in enumerate(series) for c in ('bas', 'haut')
                   for j, t in d[n][c].items() if t == 'impossible')
    if not liste:
        return ''
    textes = [f'le {j} : {f} impossible' for j, _, _, f in liste]
    return 'sans ' + (textes[0] if len(textes) == 1 else ', '.join(textes[:-1]) + ' et ' + textes[-1])


def nombre(t, entier=False):
    if entier:
        return str(t // 10) if t >= 0 else '\u2212' + str(-t // 10)
    return ('\u2212' if t < 0 else '') + f'{abs(t) // 10},{abs(t) % 10}'


def jours(n):
    return f'{n} jour' + ('s' if n > 1 else '')


def attendu(stations):
    """The block's lines of each station with figures, computed from the cells."""
    blocs = []
    for nom, genre, groupes in stations:
        lignes = []
        for cle in ORDRE:
            if cle not in groupes:
                continue
            g = groupes[cle]
            u, entier = g['unite'], cle == 'humsol'
            brutes = {n: s for n, s in g['series'].items() if s['bas'] or s['haut']}
            tous = len({j for s in brutes.values() for b in s.values() for j in b})
            if tous == 0:
                continue

            def fig(t):
                return nombre(t, entier) + (' ' + u if u else '')

            d, series = juge(cle, brutes)
            sans = sans_impossibles(brutes, d, fig)
            n = len({j for s in series.values() for b in s.values() for j in b})
            if n == 0:
                lignes += [f'{TITRES[cle]} (sur {jours(tous)})',
                           "aucun chiffre utilisable : le capteur n'a donné que des chiffres impossibles", sans]
                continue

            def sur(k):
                return f' (sur {jours(k)})' if k < n else ''

            def marque(b, v, doute):
                """' (à vérifier)' when a day reaching v is suspect."""
                return ' (à vérifier)' if any(doute.get(j) == 'suspect' for j in b if b[j][0] == v) else ''

            def extreme(b, plus, doute, heures=True):
                v = (max if plus else min)(v for v, _ in b.values())
                return extreme_seul(b, plus, heures) + marque(b, v, doute)

            def avec(b, doute, garde=lambda v: True):
                valeurs = [fig(b[j][0]) for j in sorted(b) if doute.get(j) == 'suspect' and garde(b[j][0])]
                if not valeurs:
                    return ''
                return ' (avec ' + (valeurs[0] if len(valeurs) == 1 else ', '.join(valeurs[:-1]) + ' et ' +
                                    valeurs[-1]) + ' à vérifier)'

            def extreme_seul(b, plus, heures=True):
                # Every day of a tie, in order: three named, then counted.
                v = (max if plus else min)(v for v, _ in b.values())
                egaux = [j for j in sorted(b) if b[j][0] == v]
                noms = [f'le {j}' + (f' à {b[j][1]}' if b[j][1] and heures else '') for j in egaux[:3]]
                if len(egaux) > 3:
                    autres = len(egaux) - 3
                    noms.append(f'{autres} ' + ('autres jours' if autres > 1 else 'autre jour'))
                return fig(v) + ' ' + (noms[0] if len(noms) == 1 else ', '.join(noms[:-1]) + ' et ' + noms[-1])

            def moyenne(b):
                q = Fraction(sum(v for v, _ in b.values()), len(b))
                r = int(abs(q) + Fraction(1, 2))
                return -r if q < 0 else r

            lignes.append(f'{TITRES[cle]} (sur {jours(n)})')
            if cle == 'temperature':
                s, h = series[''], d['']
                hauts, bas = s['haut'], s['bas']
                parts = ([f'max. {extreme(hauts, True, h["haut"])}{sur(len(hauts))}'] if hauts else []) + \
                        ([f'min. {extreme(bas, False, h["bas"])}{sur(len(bas))}'] if bas else [])
                lignes.append(' ; '.join(parts))
                parts = ([f'moyenne des max. {fig(moyenne(hauts))}{avec(hauts, h["haut"])}{sur(len(hauts))}']
                         if hauts else []) + \
                        ([f'moyenne des min. {fig(moyenne(bas))}{avec(bas, h["bas"])}{sur(len(bas))}'] if bas else [])
                lignes.append(' ; '.join(parts))
                if bas:
                    gel = sum(1 for v, _ in bas.values() if v <= 0)
                    lignes.append(f'jours de gel (min. ≤ 0 {u}) : {gel}{avec(bas, h["bas"], lambda v: v <= 0)}'
                                  f'{sur(len(bas))}')
            elif cle == 'pluie':
                b, h = series['']['haut'], d['']['haut']
                total = f'total : {fig(sum(v for v, _ in b.values()))}{avec(b, h)}'
                if b and max(v for v, _ in b.values()) >= 2:
                    total += ' ; jour le plus pluvieux : ' + extreme(b, True, h, False)
                lignes.append(total)
                a, c, e = (sum(1 for v, _ in b.values() if v >= seuil) for seuil in (2, 10, 100))
                lignes.append(f'jours de pluie : {a} (≥ 0,2 {u}) ; {c} (≥ 1 {u}) ; {e} (≥ 10 {u})')
            elif cle == 'energie':
                b = series['']['haut']
                lignes.append(f'total : {fig(sum(v for v, _ in b.values()))}{avec(b, d[""]["haut"])}')
            elif cle == 'vent':
                for nom_serie, texte in (('rafale', 'plus forte rafale'), ('vent moyen', 'plus fort vent moyen')):
                    if nom_serie in series and series[nom_serie]['haut']:
                        b = series[nom_serie]['haut']
                        lignes.append(f'{texte} : {extreme(b, True, d[nom_serie]["haut"])}{sur(len(b))}')
            elif cle == 'uv':
                if series['']['haut']:
                    lignes.append(f'le plus haut : {extreme(series[""]["haut"], True, d[""]["haut"])}')
            else:
                if cle == 'humsol':
                    lignes.append(f'en {u} : plus le chiffre est haut, plus le sol est sec')
                for nom_serie in sorted(series):
                    s = series[nom_serie]
                    h = d[nom_serie]
                    parts = ([f'min. {extreme(s["bas"], False, h["bas"])}{sur(len(s["bas"]))}'] if s['bas'] else []) + \
                            ([f'max. {extreme(s["haut"], True, h["haut"])}{sur(len(s["haut"]))}'] if s['haut'] else [])
                    if parts:
                        lignes.append((nom_serie + ' : ' if nom_serie else '') + ' ; '.join(parts))
            lignes.append(sans)
        if lignes:
            blocs.append((nom, [l for l in lignes if l]))
    return blocs


def lu(chemin):
    """The text lines of each month-in-numbers block of the picture, or the
    heading and data cells of each station's table of the page, in order."""
    if chemin.endswith('.html'):
        page = open(chemin, encoding='utf-8').read()
        blocs = []
        for table in re.findall(r'<table class="chiffres">(.*?)</table>', page, re.S):
            cellules = []
            for rangee in re.findall(r'<tr>(.*?)</tr>', table, re.S):
                cellules += [html.unescape(t) for t in re.findall(r'<t[hd][^>]*>(?:<bdi>)?([^<]*)(?:</bdi>)?</t[hd]>', rangee)]
            blocs.append(cellules)
        return blocs
    svg = open(chemin, encoding='utf-8').read()
    # A cell broken into lines holds one <tspan> per line, broken between words.
    def cellule(t):
        morceaux = re.findall(r'<tspan[^>]*>([^<]*)</tspan>', t)
        return html.unescape(' '.join(morceaux) if morceaux else t)
    return [[cellule(t) for t in re.findall(r'<text [^>]*>(.*?)</text>', bloc)]
            for bloc in re.findall(r'<g class="chiffres"[^>]*>(.*?)</g>', svg, re.S)]


def main():
    detail = sys.argv[1] == '--detail'
    csv, svg = sys.argv[1 + detail:3 + detail]
    voulus, vus = attendu(lit(csv)), lu(svg)
    erreurs, nombres = [], 0
    if len(voulus) != len(vus):
        erreurs.append(f'{len(vus)} blocks in the picture where the summary gives {len(voulus)}')
    for (nom, lignes), obtenues in zip(voulus, vus):
        if detail:
            print(f'{svg}: {nom}')
        for k in range(max(len(lignes), len(obtenues))):
            a = lignes[k] if k < len(lignes) else '(none)'
            o = obtenues[k] if k < len(obtenues) else '(none)'
            # A number holds to its unit and a sign to its number: no plain space between them.
            colle = re.search(r'\d (°C|mm|km/h|kWh/m²|%|hPa|cb)|[≤≥] \d', o)
            if colle:
                erreurs.append(f'{nom}: "{o}" breaks at "{colle[0]}"')
            o = o.replace('\u202f', ' ').replace('\u00a0', ' ')
            if a != o:
                erreurs.append(f'{nom}: the picture says "{o}" where the summary gives "{a}"')
            else:
                nombres += len(re.findall(r'-?\d+(?:,\d)?', a))
                if detail:
                    print(f'  = {a}')
    for e in erreurs:
        print(f'{svg}: {e}')
    print(f'{svg}: {"FAIL" if erreurs else "ok"}, {sum(len(l) for _, l in voulus)} lines of '
          f'{len(voulus)} stations, {nombres} numbers equal to those computed from {csv}')
    sys.exit(1 if erreurs else 0)


if __name__ == '__main__':
    main()
