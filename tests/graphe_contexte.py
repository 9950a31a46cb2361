#!/usr/bin/python3
"""Checks the month in context written in a month's picture against the
folder it was drawn in: the counts and degree-days, the comparisons with the
earlier months and the folder's records are computed here, on their own, from
the cells of every Resume-Mois_AAAA-MM.csv of the folder (not by the program
under test), written as the picture and the page write them, and each
station's block of the picture and its tables in the page must hold that
text (compared without spaces, as the picture wraps lines).

    graphe_contexte.py [--detail] FOLDER AAAA-MM [DAY]

The month in brief at the top of each station of the page is checked the
same way (with DAY, as the month in progress on that day).

With --detail every group compared is printed.
"""
import html
import os
import re
import sys
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
# The summary's cells, per station and group, and the quality rules: an
# impossible figure counts nowhere, a suspect one holds no record but is
# quoted beside it.
from graphe_chiffres import juge, lit, sans_impossibles  # noqa: E402

MOIS = ['janvier', 'février', 'mars', 'avril', 'mai', 'juin', 'juillet', 'août', 'septembre', 'octobre',
        'novembre', 'décembre']
MOINS = '\u2212'


def arrondi(q):
    """A fraction to the nearest whole number, halves away from zero."""
    r = int(abs(q) + Fraction(1, 2))
    return -r if q < 0 else r


def nombre(t):
    return (MOINS if t < 0 else '') + f'{abs(t) // 10},{abs(t) % 10}'


def jours(n):
    return f'{n} jour' + ('s' if n > 1 else '')


def comptee(groupe):
    """A group's series with a figure as they count, and the suspect days of each: {(series, side, day)}."""
    series = {n: x for n, x in groupe['series'].items() if x['bas'] or x['haut']}
    d, c = juge(groupe['cle'], series)
    return c, {(n, cote, j) for n in d for cote in d[n] for j, t in d[n][cote].items() if t == 'suspect'}


def figures(groupes):
    """One station's month: per compared figure (tenths, days, suspect), per extreme (best beyond doubt, best
    suspect one beyond it)."""
    f, ext = {}, {}

    def meilleur(b, plus, hors):
        dans = [(v, j) for j, (v, _) in sorted(b.items()) if not hors(j)]
        loin = [(v, j) for j, (v, _) in sorted(b.items()) if hors(j)]
        cle = (lambda x: (-x[0], x[1])) if plus else (lambda x: (x[0], x[1]))
        d = min(dans, key=cle) if dans else None
        h = min(loin, key=cle) if loin else None
        if h and d and not (h[0] > d[0] if plus else h[0] < d[0]):
            h = None
        return d, h

    if 'temperature' in groupes:
        series, hors = comptee(dict(groupes['temperature'], cle='temperature'))
        s = series['']
        for cote, plus, moy, ex in (('haut', True, 'MoyenneMax', 'MaxMax'), ('bas', False, 'MoyenneMin', 'MinMin')):
            b = s[cote]
            if not b:
                continue
            suspects = any(('', cote, j) in hors for j in b)
            f[moy] = (arrondi(Fraction(sum(v for v, _ in b.values()), len(b))), len(b), suspects)
            d, h = meilleur(b, plus, lambda j: ('', cote, j) in hors)
            ext[ex] = (d, h)
            # The month's extreme, suspect or not, marked when suspect.
            if h or d:
                f[ex] = ((h or d)[0], len(b), h is not None)
        # The mean temperature, over the days with both figures, counts a suspect one of those days.
        ext['MoyenneSuspecte'] = any(('', c, j) in hors for j in s['haut'] if j in s['bas'] for c in ('haut', 'bas'))
        if s['bas']:
            gel = [j for j, (v, _) in s['bas'].items() if v <= 0]
            f['Gel'] = (10 * len(gel), len(s['bas']), any(('', 'bas', j) in hors for j in gel))
    if 'pluie' in groupes:
        series, hors = comptee(dict(groupes['pluie'], cle='pluie'))
        b = series['']['haut'] if '' in series else {}
        if b:
            f['Pluie'] = (sum(v for v, _ in b.values()), len(b), False)
            f['JoursPluie'] = (10 * sum(1 for v, _ in b.values() if v >= 10), len(b), False)
            ext['PluieJour'] = meilleur(b, True, lambda j: ('', 'haut', j) in hors)
    if 'vent' in groupes and 'rafale' in groupes['vent']['series']:
        series, hors = comptee(dict(groupes['vent'], cle='vent'))
        b = series['rafale']['haut'] if 'rafale' in series else {}
        d, h = meilleur(b, True, lambda j: ('rafale', 'haut', j) in hors)
        ext['Rafale'] = (d, h)
        if h or d:
            f['Rafale'] = ((h or d)[0], len(b), h is not None)
    if 'energie' in groupes:
        series, _ = comptee(dict(groupes['energie'], cle='energie'))
        b = series['']['haut'] if '' in series else {}
        if b:
            f['Energie'] = (sum(v for v, _ in b.values()), len(b), False)
    return f, ext


COMPAREES = [('MoyenneMax', 'moyenne des max.', '°C', False), ('MoyenneMin', 'moyenne des min.', '°C', False),
             ('MaxMax', 'max. le plus haut', '°C', False), ('MinMin', 'min. le plus bas', '°C', False),
             ('Pluie', 'total de pluie', 'mm', False), ('JoursPluie', 'jours de pluie ≥ 1 mm', '', True),
             ('Rafale', 'plus forte rafale', 'km/h', False), ('Gel', 'jours de gel (min. ≤ 0 °C)', '', True),
             ('Energie', 'énergie solaire', 'kWh/m²', False)]
RECORDS = [('MaxMax', 'max. le plus haut', '°C', True), ('MinMin', 'min. le plus bas', '°C', False),
           ('PluieJour', 'jour le plus pluvieux', 'mm', True), ('Rafale', 'plus forte rafale', 'km/h', True),
           ('MoisPluvieux', 'mois le plus pluvieux', 'mm', True), ('MoisSec', 'mois le plus sec', 'mm', False)]


def unite(texte, u):
    return texte + (' ' + u if u else '')


def comptes(groupes, n):
    if 'temperature' not in groupes:
        return []
    brutes = {n: x for n, x in groupes['temperature']['series'].items() if x['bas'] or x['haut']}
    if not brutes:
        return []
    d, series = juge('temperature', brutes)
    s = series['']
    bas = {j: v for j, (v, _) in s['bas'].items()}
    haut = {j: v for j, (v, _) in s['haut'].items()}
    deux = [j for j in bas if j in haut]

    def sur(k):
        return f' (sur {jours(k)})' if k < n else ''
    lignes = []
    for texte, valeurs, test in (('jours sans dégel (max. ≤ 0 °C)', haut, lambda v: v <= 0),
                                 (f'fortes gelées (min. ≤ {MOINS}5 °C)', bas, lambda v: v <= -50),
                                 ('jours de chaleur (max. ≥ 25 °C)', haut, lambda v: v >= 250),
                                 ('jours de forte chaleur (max. ≥ 30 °C)', haut, lambda v: v >= 300),
                                 ('nuits tropicales (min. ≥ 20 °C)', bas, lambda v: v >= 200)):
        if valeurs:
            lignes.append(f'{texte} : {sum(1 for v in valeurs.values() if test(v))}{sur(len(valeurs))}')
    if deux:
        # Fractions of a degree: the day's mean is (min. + max.) / 2 exactly.
        hdd = sum(max(Fraction(0), Fraction(180) - Fraction(bas[j] + haut[j], 2)) for j in deux)
        gdd = sum(max(Fraction(0), Fraction(bas[j] + haut[j], 2) - 100) for j in deux)
        lignes.append(f'degrés-jours de chauffage (base 18 °C) : {nombre(arrondi(hdd))}{sur(len(deux))}')
        lignes.append(f'degrés-jours de croissance (base 10 °C) : {nombre(arrondi(gdd))}{sur(len(deux))}')
    # The impossible figures they leave out, the suspect ones they count.
    sans = sans_impossibles(brutes, d, lambda t: nombre(t) + ' °C')
    if sans:
        lignes.append(f'laissés de côté : {sans}')
    suspects = sorted((j, 0 if c == 'bas' else 1, s[c][j]) for c in ('bas', 'haut') for j, t in d[''][c].items()
                      if t == 'suspect')
    if suspects:
        lignes.append('comptés, à vérifier : ' + ' ; '.join(f'{nombre(v[0])} °C le {j}' for j, _, v in suspects))
    return [('Seuils et degrés-jours', lignes)]


def au_jour(fig, jours, jusqua):
    """A month's figures over its days 1 to jusqua (0: the whole month's): its mean max. and min., highest max.,
    lowest min., rain, rain days and frost days, each keeping the whole month's suspect mark; no gust or solar
    energy."""
    if not jusqua:
        return fig
    f, ext = fig
    f = dict(f)
    mx, mn, pl = jours
    for q in ('Rafale', 'Energie'):
        f.pop(q, None)
    for q, valeurs, calcul in (('MaxMax', mx, max), ('MinMin', mn, min),
                               ('MoyenneMax', mx, lambda v: arrondi(Fraction(sum(v), len(v)))),
                               ('MoyenneMin', mn, lambda v: arrondi(Fraction(sum(v), len(v)))),
                               ('Gel', mn, lambda v: 10 * sum(1 for x in v if x <= 0)),
                               ('Pluie', pl, sum), ('JoursPluie', pl, lambda v: 10 * sum(1 for x in v if x >= 10))):
        v = [x for j, x in valeurs.items() if j <= jusqua]
        if q in f and v:
            f[q] = (calcul(v), len(v), f[q][2])
        elif q in f:
            del f[q]
    return f, ext


def contexte(ce, an, mois, anterieurs, jusqua=0, jours_mois=None, ce_jours=None):
    """anterieurs: {(an, mois): (figures, extremes)} of the station; with jusqua, a month in progress compared
    over its days so far (jours_mois: the months' days, ce_jours this month's)."""
    if not anterieurs:
        return []
    # The records keep the month's own figures; the comparisons, those to the day.
    f, ext = au_jour(ce, ce_jours, jusqua)
    groupes = []

    def part(c, compte, u):
        return unite(str(c[0] // 10) if compte else nombre(c[0]), u) + (' (à vérifier)' if c[2] else '') + \
            (f' (sur {jours(c[1])})' if c[1] < 20 else '')

    cle = an * 12 + mois - 1
    prec = anterieurs.get(((cle - 1) // 12, (cle - 1) % 12 + 1))
    dernier = anterieurs.get((an - 1, mois))
    if dernier:
        dernier = au_jour(dernier, jours_mois[(an - 1, mois)], jusqua)
    au = f' au {jusqua}' if jusqua else ''
    colonnes = [f'{MOIS[mois - 1]} {an}{au}', f'{MOIS[(cle - 1) % 12]} {(cle - 1) // 12}',
                f'{MOIS[mois - 1]} {an - 1}{au}', f'moyenne de {MOIS[mois - 1]}{au}', 'écart à la moyenne']
    assez = min(20, jusqua) if jusqua else 20
    lignes = []
    for q, nom, u, compte in COMPAREES:
        if q not in f:
            continue
        cellules = [part(f[q], compte, u), '', '', '', '']
        if prec and q in prec[0]:
            cellules[1] = part(prec[0][q], compte, u)
        if dernier and q in dernier[0]:
            cellules[2] = part(dernier[0][q], compte, u)
        memes = [au_jour(a, jours_mois[(y, m)], jusqua)[0] for (y, m), a in anterieurs.items() if m == mois]
        ans = [a[q] for a in memes if q in a and a[q][1] >= assez]
        if ans:
            moy = arrondi(Fraction(sum(a[0] for a in ans), len(ans)))
            douteuse = any(a[2] for a in ans)
            e = f[q][0] - moy
            ecart = nombre(0) if e == 0 else ('+' if e > 0 else MOINS) + nombre(abs(e))
            cellules[3] = (f'{unite(nombre(moy), u)}{" (à vérifier)" if douteuse else ""} '
                           f'({len(ans)} an{"s" if len(ans) > 1 else ""})')
            cellules[4] = unite(ecart, u) + (' (à vérifier)' if f[q][2] or douteuse else '')
        if any(cellules[1:]):
            lignes.append(f'{nom} \u2014 ' + ' ; '.join(f'{c} : {v}' for c, v in zip(colonnes, cellules) if v))
    if lignes:
        groupes.append((f'Comparé aux mois du dossier ({len(anterieurs)} mois)', lignes))

    def candidats(r, y, m, fig, douteux):
        figs, exts = fig
        if r in ('MoisPluvieux', 'MoisSec'):
            if douteux or 'Pluie' not in figs or figs['Pluie'][1] < 20:
                return None
            return (figs['Pluie'][0], y, m, 0)
        e = exts.get(r, (None, None))[1 if douteux else 0]
        return (e[0], y, m, e[1]) if e else None

    def tenu(c, u):
        v = unite(nombre(c[0]), u)
        return f'{v} en {MOIS[c[2] - 1]} {c[1]}' if c[3] == 0 else f'{v} le {c[3]:02d}/{c[2]:02d}/{c[1]}'

    lignes = []
    for r, nom, u, plus in RECORDS:
        def bat(a, b):
            return b is None or (a[0] > b[0] if plus else a[0] < b[0])
        parties = []
        anterieur = False
        for seul_mois in (True, False):
            rec = dou = None
            for (y, m) in sorted(anterieurs):
                if seul_mois and m != mois:
                    continue
                c = candidats(r, y, m, anterieurs[(y, m)], False)
                anterieur = anterieur or (c is not None and not seul_mois)
                h = candidats(r, y, m, anterieurs[(y, m)], True)
                if c and bat(c, rec):
                    rec = c
                if h and bat(h, dou):
                    dou = h
            c = candidats(r, an, mois, ce, False)
            h = candidats(r, an, mois, ce, True)
            if r == 'MoisSec' and jusqua:
                # A month in progress is no driest month yet: its rain can only grow.
                c = h = None
            etat = ''
            if c:
                if rec is None:
                    rec, etat = c, ('premier mois de ' + MOIS[mois - 1] + ' du dossier' if seul_mois
                                    else 'premier du dossier')
                elif bat(c, rec):
                    # A month in progress is the wettest only so far.
                    rec, etat = c, ('le plus pluvieux à ce jour' if r == 'MoisPluvieux' and jusqua
                                    else 'nouveau record du dossier')
                elif c[0] == rec[0]:
                    etat = 'record du dossier égalé' + (' à ce jour' if r == 'MoisPluvieux' and jusqua else '')
            if h and bat(h, dou):
                dou = h
            texte = tenu(rec, u) if rec else 'aucun'
            if etat:
                texte += ', ' + etat
            if dou and bat(dou, rec):
                texte += f' ({tenu(dou, u)} à vérifier)'
            parties.append(texte)
        if anterieur:
            lignes.append(f'{nom} \u2014 en {MOIS[mois - 1]} : {parties[0]} ; tous mois : {parties[1]}')
    if lignes:
        groupes.append(('Records du dossier', lignes))
    return groupes


def jours_bref(groupes):
    """A month's days as the month in brief compares them: {day: max}, {day: min}, {day: rain}, as they count."""
    mx = mn = pl = {}
    if 'temperature' in groupes:
        brutes = {n: x for n, x in groupes['temperature']['series'].items() if x['bas'] or x['haut']}
        if brutes:
            _, series = juge('temperature', brutes)
            mx = {j: v for j, (v, _) in series['']['haut'].items()}
            mn = {j: v for j, (v, _) in series['']['bas'].items()}
    if 'pluie' in groupes:
        series, _ = comptee(dict(groupes['pluie'], cle='pluie'))
        pl = {j: v for j, (v, _) in series['']['haut'].items()} if '' in series else {}
    return mx, mn, pl


def sommes(jours, jusqua):
    mx, mn, pl = jours
    deux = [mx[j] + mn[j] for j in mx if j in mn and j <= jusqua]
    pluie = [v for j, v in pl.items() if j <= jusqua]
    return {'deux': deux, 'pluie': pluie,
            'chauffage': sum(Fraction(max(0, 360 - d), 2) for d in deux),
            'croissance': sum(Fraction(max(0, d - 200), 2) for d in deux)}


def signe(q, u=''):
    e = arrondi(q)
    return unite(nombre(0) if e == 0 else ('+' if e > 0 else MOINS) + nombre(abs(e)), u)


def vrai(t, u=''):
    """A figure in tenths with a true minus."""
    return unite((MOINS if t < 0 else '') + nombre(abs(t)), u)


def bref(groupes, ce, mois, jusqua, en_cours, anterieurs_jours):
    """The month in brief of a station, over its days 1 to jusqua, against the same days of the earlier years of
    this calendar month: each usual from the day figures, each departure rounded once."""
    c = sommes(jours_bref(groupes), jusqua)
    ans = [sommes(j, jusqua) for (y, m), j in anterieurs_jours.items() if m == mois]
    assez = min(20, jusqua)
    au = f' au {jusqua}' if en_cours else ''

    def normale(texte_normale, n, ecart):
        an = f'{n} an' + ('s' if n > 1 else '')
        return f', normale du dossier{au} : {texte_normale} sur {an}, écart {ecart}'
    f, ext = ce
    lignes = []
    if c['deux']:
        t = 'température moyenne ' + vrai(arrondi(Fraction(sum(c['deux']), 2 * len(c['deux']))), '°C')
        if ext.get('MoyenneSuspecte'):
            t += ' (à vérifier)'
        pris = [a for a in ans if len(a['deux']) >= assez]
        if pris:
            usuel = Fraction(sum(sum(a['deux']) for a in pris), 2 * sum(len(a['deux']) for a in pris))
            t += normale(vrai(arrondi(usuel), '°C'), len(pris),
                         signe(Fraction(sum(c['deux']), 2 * len(c['deux'])) - usuel, '°C'))
        lignes.append(t)
    if c['pluie']:
        t = 'pluie ' + vrai(sum(c['pluie']), 'mm')
        j1 = sum(1 for v in c['pluie'] if v >= 10)
        j = str(j1)
        pris = [a for a in ans if len(a['pluie']) >= assez]
        if pris:
            n = len(pris)
            total = sum(sum(a['pluie']) for a in pris)
            an = f'{n} an' + ('s' if n > 1 else '')
            if total > 0:
                t += f', {arrondi(Fraction(100 * sum(c["pluie"]) * n, total))} % de la normale du dossier{au} ' \
                     f'({vrai(arrondi(Fraction(total, n)), "mm")} sur {an})'
            else:
                t += normale(vrai(0, 'mm'), n, signe(Fraction(sum(c['pluie'])), 'mm'))
            usuel = Fraction(10 * sum(sum(1 for v in a['pluie'] if v >= 10) for a in pris), n)
            j += normale(vrai(arrondi(usuel)), n, signe(10 * j1 - usuel))
        lignes.append(t)
        lignes.append('jours de pluie ≥ 1 mm : ' + j)
    for cle, nom, u in (('MaxMax', 'jour le plus chaud', '°C'), ('MinMin', 'jour le plus froid', '°C'),
                        ('PluieJour', 'jour le plus pluvieux', 'mm'), ('Rafale', 'plus forte rafale', 'km/h')):
        d, h = ext.get(cle, (None, None))
        if h or d:
            v, jour = h or d
            lignes.append(f'{nom} : {vrai(v, u)} le {jour}' + (' (à vérifier)' if h else ''))
    if c['deux']:
        for cle, nom in (('chauffage', 'degrés-jours de chauffage'), ('croissance', 'degrés-jours de croissance')):
            t = f'{nom} {vrai(arrondi(c[cle]))}'
            pris = [a for a in ans if len(a['deux']) >= assez]
            if pris:
                usuel = Fraction(sum(a[cle] for a in pris), len(pris))
                t += normale(vrai(arrondi(usuel)), len(pris), signe(c[cle] - usuel))
            lignes.append(t)
    if en_cours and lignes:
        lignes[0] = f'au {jusqua} : ' + lignes[0]
    return lignes


def lu_bref(chemin):
    """Per station block of the page, its month in brief's statements, compared as Sans writes them."""
    texte = open(chemin, encoding='utf-8').read()
    blocs = []
    for section in re.findall(r'<section class="station".*?</section>', texte, re.S):
        m = re.search(r'<div class="bref">(.*?)</div>', section, re.S)
        if m:
            blocs.append([Sans(html.unescape(li)) for li in re.findall(r'<li>(.*?)</li>', m[1], re.S)])
    return blocs


def lu(chemin):
    """Per block of the month in context of the picture or the page: [(caption, text of its rows)],
    compared as Sans writes them."""
    texte = open(chemin, encoding='utf-8').read()
    blocs = []
    if chemin.endswith('.svg'):
        for bloc in re.findall(r'<g class="contexte"[^>]*>(.*?)</g>', texte, re.S):
            groupes = []
            for attributs, contenu in re.findall(r'<text ([^>]*)>(.*?)</text>', bloc, re.S):
                t = html.unescape(re.sub(r'<[^>]*>', ' ', contenu))
                if 'font-weight="bold"' in attributs:
                    groupes.append((' '.join(t.split()), ''))
                else:
                    groupes[-1] = (groupes[-1][0], groupes[-1][1] + t)
            blocs.append(groupes)
    else:
        # The page: one table per group, each station's after its month in numbers.
        for section in re.findall(r'<section class="station".*?</section>', texte, re.S):
            groupes = []
            for table in re.findall(r'<table class="contexte">(.*?)</table>', section, re.S):
                legende = html.unescape(re.search(r'<caption>(.*?)</caption>', table, re.S)[1])
                # The heading row, its corner over the rows' headings an empty cell.
                tete = re.search(r'<thead>(.*?)</thead>', table, re.S)
                colonnes = [html.unescape(c) for c in re.findall(r'<t[hd][^>]*>(.*?)</t[hd]>', tete[1])] if tete else []
                rangs = ''
                for rang in re.findall(r'<tr><th scope="row">(.*?)</th>(.*?)</tr>', table, re.S):
                    cellules = [html.unescape(c) for c in re.findall(r'<td[^>]*>(.*?)</td>', rang[1])]
                    rangs += html.unescape(re.sub(r'</?bdi>', '', rang[0]))
                    if len(colonnes) == 2:
                        rangs += ''.join(cellules)
                    else:
                        rangs += ';'.join(f'{c}:{v}' for c, v in zip(colonnes[1:], cellules) if v)
                groupes.append((legende, rangs))
            if groupes:
                blocs.append(groupes)
    return [[(t, Sans(r)) for t, r in g] for g in blocs]


def Sans(texte):
    """A text compared without spaces, the dash and the colons that set a row's parts apart."""
    for espace in (' ', '\u00a0', '\u202f', '\u2014', ':'):
        texte = texte.replace(espace, '')
    return texte


def main():
    detail = sys.argv[1] == '--detail'
    dossier, periode = sys.argv[1 + detail:3 + detail]
    # With a day, the month is in progress on that day.
    en_cours = int(sys.argv[3 + detail]) if len(sys.argv) > 3 + detail else 0
    an, mois = int(periode[:4]), int(periode[5:7])
    mois_lus = {}
    for nom in os.listdir(dossier):
        m = re.fullmatch(r'Resume-Mois_(\d{4})-(\d{2})\.csv', nom)
        if not m:
            continue
        try:
            mois_lus[(int(m[1]), int(m[2]))] = lit(os.path.join(dossier, nom))
        except Exception:  # noqa: BLE001 - an unreadable summary is noted by the program, not checked here
            pass
    stations = mois_lus[(an, mois)]
    nb_jours = [31, 29 if (an % 4 == 0 and an % 100 != 0) or an % 400 == 0 else 28, 31, 30, 31, 30, 31, 31, 30,
                31, 30, 31][mois - 1]
    attendus, brefs = [], []
    # A month is in progress whenever it has a day in progress, its last day included.
    jusqua = min(en_cours, nb_jours) if en_cours > 0 else nb_jours
    for nom, genre, groupes in stations:
        anterieurs, anterieurs_jours = {}, {}
        for (y, m), autres in mois_lus.items():
            if y * 12 + m < an * 12 + mois and y * 12 + m >= an * 12 + mois - 1200:
                for nom2, _, g2 in autres:
                    if nom2 == nom:
                        anterieurs[(y, m)] = figures(g2)
                        anterieurs_jours[(y, m)] = jours_bref(g2)
                        break
        partiel = jusqua if en_cours > 0 else 0
        g = comptes(groupes, nb_jours) + contexte(figures(groupes), an, mois, anterieurs, partiel, anterieurs_jours,
                                                  jours_bref(groupes))
        if g:
            attendus.append([(t, Sans(''.join(lignes))) for t, lignes in g])
        b = bref(groupes, figures(groupes), mois, jusqua, en_cours > 0, anterieurs_jours)
        if b:
            brefs.append([Sans(x) for x in b])
    faux = 0
    obtenus = lu_bref(os.path.join(dossier, f'Resume-Mois_{periode}.html'))
    for k, (a, o) in enumerate(zip(brefs, obtenus)):
        for x, y in zip(a, o):
            if detail or x != y:
                print(('ok   ' if x == y else 'FAUX ') + 'le mois en bref\n     attendu ' + x + '\n     obtenu  ' + y)
        faux += a != o
    if len(brefs) != len(obtenus):
        faux += 1
        print(f'FAUX {len(brefs)} mois en bref attendus, {len(obtenus)} obtenus')
    for extension in ('.svg', '.html'):
        faux += compare(attendus, lu(os.path.join(dossier, f'Resume-Mois_{periode}{extension}')), detail)
    total = sum(len(a) for a in attendus)
    print(f'{total} groupes sur {total} conformes, dans l\'image et la page, et {len(brefs)} mois en bref'
          if faux == 0 else f'{faux} différences')
    return 1 if faux else 0


def compare(attendus, obtenus, detail):
    faux = 0
    for k, (a, o) in enumerate(zip(attendus, obtenus)):
        for ga, go in zip(a, o):
            ok = ga == go
            faux += not ok
            if detail or not ok:
                print(('ok   ' if ok else 'FAUX ') + ga[0] + '\n     attendu ' + ga[1] + '\n     obtenu  ' + go[1])
        if len(a) != len(o):
            faux += 1
            print(f'FAUX bloc {k}: {len(a)} groupes attendus, {len(o)} obtenus')
    if len(attendus) != len(obtenus):
        faux += 1
        print(f'FAUX {len(attendus)} blocs attendus, {len(obtenus)} obtenus')
    return faux


if __name__ == '__main__':
    sys.exit(main())
