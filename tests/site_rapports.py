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
A year drawn on a day of its month in progress (Resume-Annee_AAAA.au-MM-JJ.html,
.txt, .en.txt: drawn on JJ/MM/AAAA) holds that month over its days 1 to JJ
only (a line dated after them in none of its figures), marked as to date,
and its departure, its share of usual and the year to date's are checked
against the same days of the other years' month: the mean of all their days'
(min. + max.) / 2, the mean of their rain, each year counted with at least
min(20, JJ) of those days.

    site_rapports.py FOLDER

Each day's figure is judged as tests/graphe_chiffres.py judges it, on its
own: an impossible one (beyond its quantity's limits) must be quoted marked
"!" and be in no mean, total, count, degree-day or extreme of the day, the
month or the year; a suspect one (a spike against both neighbours) is
counted, and it and every figure that counts it must be marked "?" (" ?" in
the year page's cells); any other figure must carry no mark.
"""
import os
import re
import sys
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from graphe_chiffres import lit, juge  # the summary's cells; the limits and spikes  # noqa: E402

MOIS_L = [6, 8, 8, 6, 8, 6, 8, 8, 8, 8, 8, 6]
ANNEE_L = [6, 8, 8, 8, 8, 6, 8, 6, 8, 8, 8, 8, 6, 6, 6, 6, 7, 6, 6, 6]


def arrondi(q):
    r = int(abs(q) + Fraction(1, 2))
    return -r if q < 0 else r


def nb(t):
    return '' if t is None else ('\u2212' if t < 0 else '') + f'{abs(t) // 10}.{abs(t) % 10}'


def colonnes(ligne, largeurs):
    cellules, p = [], 0
    for l in largeurs:
        cellules.append(ligne[p:p + l].strip())
        p += l
    return cellules


VIDE = {'bas': {}, 'haut': {}}


def mois_station(groupes):
    """One station's month as it counts, per day its figures (the impossible
    ones left out), and per quantity the doubts {end: {day: kind}} of the
    figures the report quotes."""
    def groupe(cle):
        series = groupes.get(cle, {'series': {}})['series']
        return juge(cle, series) if series else ({}, {})
    (dt, ct), (dp, cp), (dv, cv) = groupe('temperature'), groupe('pluie'), groupe('vent')
    t = ct.get('', VIDE)
    p = cp.get('', VIDE)['haut']
    moyen, rafale = cv.get('vent moyen', VIDE)['haut'], cv.get('rafale', VIDE)['haut']
    doutes = {'t': dt.get('', VIDE), 'p': dp.get('', VIDE)['haut'], 'v': dv.get('vent moyen', VIDE)['haut'],
              'r': dv.get('rafale', VIDE)['haut']}
    return t, p, moyen, rafale, doutes


def suspect(d, jours):
    """Whether a suspect figure is among days (of one end's doubts d)."""
    return any(d.get(j) == 'suspect' for j in jours)


def bilan(groupes):
    """The month's figures as the reports quote them (tenths), and the set of
    those that count a suspect figure."""
    t, p, moyen, rafale, d = mois_station(groupes)
    bas, haut = t['bas'], t['haut']
    db, dh = d['t']['bas'], d['t']['haut']
    deux = [j for j in bas if j in haut]
    b, s = {}, set()
    b['somme_moy'] = sum(bas[j][0] + haut[j][0] for j in deux)
    b['moy'] = arrondi(Fraction(b['somme_moy'], 2 * len(deux))) if deux else None
    b['moymax'] = arrondi(Fraction(sum(v for v, _ in haut.values()), len(haut))) if haut else None
    b['moymin'] = arrondi(Fraction(sum(v for v, _ in bas.values()), len(bas))) if bas else None
    b['ch'] = (sum(max(0, 360 - bas[j][0] - haut[j][0]) for j in deux) + 1) // 2 if deux else None
    b['cl'] = (sum(max(0, bas[j][0] + haut[j][0] - 360) for j in deux) + 1) // 2 if deux else None
    b['pluie'] = sum(v for v, _ in p.values()) if p else None
    b['vent'] = arrondi(Fraction(sum(v for v, _ in moyen.values()), len(moyen))) if moyen else None
    if suspect(db, deux) or suspect(dh, deux):
        s |= {'moy', 'ch', 'cl'}
    for cle, serie, dd in (('moymax', haut, dh), ('moymin', bas, db), ('pluie', p, d['p']), ('vent', moyen, d['v'])):
        if suspect(dd, serie):
            s.add(cle)

    def meilleur(cle, serie, dd, plus):
        """The best figure, the first day with it, one beyond doubt before a suspect one."""
        if not serie:
            return None
        v, _, j = min((-v if plus else v, dd.get(j) == 'suspect', j) for j, (v, _) in serie.items())
        if dd.get(j) == 'suspect':
            s.add(cle)
        return (-v if plus else v, j)
    b['max'] = meilleur('max', haut, dh, True)
    b['min'] = meilleur('min', bas, db, False)
    b['pmax'] = meilleur('pmax', p, d['p'], True)
    b['raf'] = meilleur('raf', rafale, d['r'], True)
    seuils = [('x30', haut, dh, lambda v: v >= 300), ('x0', haut, dh, lambda v: v <= 0),
              ('n0', bas, db, lambda v: v <= 0), ('n20', bas, db, lambda v: v <= -200),
              ('p02', p, d['p'], lambda v: v >= 2), ('p1', p, d['p'], lambda v: v >= 10),
              ('p10', p, d['p'], lambda v: v >= 100)]
    b['comptes'] = [sum(f(v) for v, _ in serie.values()) for _, serie, _, f in seuils]
    for cle, serie, dd, f in seuils:
        if suspect(dd, [j for j, (v, _) in serie.items() if f(v)]):
            s.add(cle)
    b['jours'] = (len(bas), len(haut), len(deux), len(p))
    b['suspects'] = s
    return b


SIGNE = {'impossible': '!', 'suspect': '?'}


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
        t, p, moyen, rafale, d = mois_station(groupes)
        bas, haut = t['bas'], t['haut']
        brut = groupes.get('temperature', {'series': {}})['series'].get('', VIDE)
        brut_p = groupes.get('pluie', {'series': {}})['series'].get('', VIDE)['haut']
        brut_v = groupes.get('vent', {'series': {}})['series']
        brut_m, brut_r = brut_v.get('vent moyen', VIDE)['haut'], brut_v.get('rafale', VIDE)['haut']

        def cite(serie, dd, j):
            """A day's figure as quoted, counted or not, with its mark."""
            return nb(serie[j][0]) + SIGNE.get(dd.get(j), '') if j in serie else ''
        for ligne in jours:
            c = colonnes(ligne.ljust(sum(MOIS_L)), MOIS_L)
            j = int(c[0])
            vb, vh = bas.get(j), haut.get(j)  # as they count
            attendu = [str(j)]
            signe = '?' if suspect(d['t']['bas'], [j]) or suspect(d['t']['haut'], [j]) else ''
            moy = nb(arrondi(Fraction(vb[0] + vh[0], 2))) + signe if vb and vh else ''
            ch = nb((max(0, 360 - vb[0] - vh[0]) + 1) // 2) + signe if vb and vh else ''
            cl = nb((max(0, vb[0] + vh[0] - 360) + 1) // 2) + signe if vb and vh else ''
            hh, hb = brut['haut'].get(j), brut['bas'].get(j)
            attendu += [moy, cite(brut['haut'], d['t']['haut'], j), hh[1] if hh and hh[1] else '',
                        cite(brut['bas'], d['t']['bas'], j), hb[1] if hb and hb[1] else '', ch, cl,
                        cite(brut_p, d['p'], j), cite(brut_m, d['v'], j),
                        cite(brut_r, d['r'], j), brut_r[j][1] if j in brut_r and brut_r[j][1] else '']
            lu = c
            if lu != attendu:
                echecs.append(f'{base}.txt {station} day {j}: {lu} != {attendu}')
        b = bilan(groupes)
        fin = lignes[traits[1] + 1:traits[1] + 4]
        c = [colonnes(l.ljust(sum(MOIS_L)), MOIS_L) for l in fin]
        le = (lambda e: f'le {e[1]}' if e else '')
        f = (lambda cle: marque(b, cle))
        e = (lambda cle: nb(b[cle][0]) + ('?' if cle in b['suspects'] else '') if b[cle] else '')
        attendu = [
            ['MOY.', f('moy'), f('moymax'), '', f('moymin'), '', '', '', '', f('vent'), '', ''],
            ['EXTR.', '', e('max'), le(b['max']), e('min'), le(b['min']), '', '', e('pmax'), '', e('raf'),
             le(b['raf'])],
            ['TOTAL', '', '', '', '', '', f('ch'), f('cl'), f('pluie'), '', '', '']]
        if c != attendu:
            echecs.append(f'{base}.txt {station} month: {c} != {attendu}')
        comptes = [l.rsplit(':', 1)[1].strip() for l in lignes[traits[1] + 4:]
                   if re.match(r'jours de .*: +[0-9]+\??$', l)]
        cles = ['x30', 'x0', 'n0', 'n20', 'p02', 'p1', 'p10']
        attendu = [str(n) + ('?' if k in b['suspects'] else '') for n, k in zip(b['comptes'], cles)]
        if comptes != attendu:
            echecs.append(f'{base}.txt {station} counts: {comptes} != {attendu}')
        notes = [l[0] for l in lignes if l[:2] in ('! ', '? ')]
        vus = {x for x in ''.join(jours) if x in '!?'}
        vus |= {'?'} if b['suspects'] else set()
        if sorted(notes) != sorted(vus):
            echecs.append(f'{base}.txt {station} footnotes {notes} for the marks {sorted(vus)}')


def coupe(groupes, jusqua):
    """A month's groups over its days 1 to jusqua only."""
    return {g: {**v, 'series': {n: {c: {j: x for j, x in d[c].items() if j <= jusqua} for c in ('bas', 'haut')}
                                for n, d in v['series'].items()}}
            for g, v in groupes.items()}


def verifie_annee(dossier, an, echecs, nom=None, au=None):
    """au: (month, day) of a month in progress, which counts over its days so far."""
    mois = {}
    for m in range(1, 13):
        chemin = os.path.join(dossier, f'Resume-Mois_{an}-{m:02d}.csv')
        if os.path.exists(chemin) and (au is None or m <= au[0]):
            for station, genre, groupes in lit(chemin):
                if genre == 'ISS':
                    mois.setdefault(station, {})[m] = bilan(coupe(groupes, au[1]) if au and m == au[0] else groupes)
    nom = nom or f'Resume-Annee_{an}.txt'
    texte = open(os.path.join(dossier, nom), encoding='utf-8', newline='').read()
    par = blocs(texte, 'ANNUEL')
    for station, ms in mois.items():
        if station not in par:
            echecs.append(f'{nom}: no block for {station}')
            continue
        lignes = par[station]
        traits = [i for i, l in enumerate(lignes) if l and set(l) == {'-'}]
        lus = [colonnes(l.ljust(sum(ANNEE_L)), ANNEE_L) for l in lignes[traits[0] + 1:traits[1]]]
        sommes = {}
        for c in lus:
            m = int(c[0].rstrip('*'))
            if m not in ms:
                if any(c[1:]):
                    echecs.append(f'{nom} {station} month {m}: figures without a summary')
                continue
            en_cours = au is not None and m == au[0]
            assez = min(20, au[1]) if en_cours else 20
            b = ms[m]
            sus = b['suspects']
            ext = lambda cle: (nb(b[cle][0]) + ('?' if cle in sus else ''), str(b[cle][1])) if b[cle] else ('', '')  # noqa: E731,E501
            nbj = lambda k, cle, present: str(b['comptes'][k]) + ('?' if cle in sus else '') if present else ''  # noqa: E731,E501
            jb, jh, jd, jp = b['jours']
            attendu = [f'{m:02d}' + ('*' if en_cours else ''), marque(b, 'moy'), marque(b, 'moymax'), marque(b, 'moymin'), *ext('max'),
                       *ext('min'), marque(b, 'ch'), marque(b, 'cl'), marque(b, 'pluie'), *ext('raf')]
            attendu += [nbj(0, 'x30', jh), nbj(1, 'x0', jh), nbj(2, 'n0', jb), nbj(3, 'n20', jb)]
            attendu += [nbj(4 + k, cle, jp) for k, cle in enumerate(('p02', 'p1', 'p10'))]
            if c != attendu:
                echecs.append(f'{nom} {station} month {m}: {c} != {attendu}')
            for cle, v, jours in (('moy', b['moy'], jd), ('pluie', b['pluie'], jp), ('ch', b['ch'], jd)):
                if v is not None and jours >= assez:
                    sommes.setdefault(cle, []).append(v)
                    if cle in sus:
                        sommes.setdefault('suspects', set()).add(cle)
        annee = colonnes(lignes[traits[1] + 1].ljust(sum(ANNEE_L)), ANNEE_L)
        moy = sommes.get('moy')
        sus = sommes.get('suspects', set())
        q = (lambda cle: '?' if cle in sus else '')
        attendu = {1: nb(arrondi(Fraction(sum(moy), len(moy)))) + q('moy') if moy else '',
                   8: nb(sum(sommes['ch'])) + q('ch') if 'ch' in sommes else '',
                   10: nb(sum(sommes['pluie'])) + q('pluie') if 'pluie' in sommes else ''}
        for k, v in attendu.items():
            if annee[k] != v:
                echecs.append(f'{nom} {station} year, column {k}: {annee[k]!r} != {v!r}')


MOIS_FR = ['janvier', 'février', 'mars', 'avril', 'mai', 'juin', 'juillet', 'août', 'septembre', 'octobre',
           'novembre', 'décembre']


def virgule(t):
    return '' if t is None else nb(t).replace('.', ',')


def marque(b, cle):
    """A month's figure in a text report, "?" after one that counts a suspect figure."""
    return nb(b[cle]) + ('?' if cle in b['suspects'] and b[cle] is not None else '')


def ecart(t):
    if t is None:
        return ''
    return '0,0' if t == 0 else ('\u2212' if t < 0 else '+') + virgule(abs(t))


def au_jour(ce, autres, jusqua):
    """A month's groups over its days 1 to jusqua (ce) against the same days
    of the other years' groups: (departure, usual mean, suspect), (share in
    percent, usual rain, suspect), each None without a year counted."""
    assez = min(20, jusqua)

    def jours(groupes):
        t, p, _, _, d = mois_station(groupes)
        deux = [j for j in t['bas'] if j in t['haut'] and j <= jusqua]
        pluie = [j for j in p if j <= jusqua]
        sus_t = suspect(d['t']['bas'], deux) or suspect(d['t']['haut'], deux)
        return ([t['bas'][j][0] + t['haut'][j][0] for j in deux], [p[j][0] for j in pluie], sus_t,
                suspect(d['p'], pluie))
    c_deux, c_pluie, _, _ = jours(ce)
    ans = [jours(g) for g in autres]
    temp = [a for a in ans if len(a[0]) >= assez]
    pluie = [a for a in ans if len(a[1]) >= assez]
    t = p = None
    if c_deux and temp:
        somme, n = sum(sum(a[0]) for a in temp), sum(len(a[0]) for a in temp)
        t = (arrondi(Fraction(sum(c_deux), 2 * len(c_deux)) - Fraction(somme, 2 * n)), arrondi(Fraction(somme, 2 * n)),
             any(a[2] for a in temp))
    if c_pluie and pluie and sum(sum(a[1]) for a in pluie) > 0:
        somme = sum(sum(a[1]) for a in pluie)
        p = (arrondi(Fraction(sum(c_pluie) * len(pluie) * 100, somme)), arrondi(Fraction(somme, len(pluie))),
             any(a[3] for a in pluie))
    return t, p


def verifie_page_annee(dossier, an, tous, echecs, groupes_de=None, nom=None, au=None):
    """tous: per station, per (year, month), its bilan; with au, (month, day)
    of the month in progress, groupes_de the months' groups."""
    nom = nom or f'Resume-Annee_{an}.html'
    chemin = os.path.join(dossier, nom)
    texte = open(chemin, encoding='utf-8').read()
    sections = re.split(r'<section class="station"[^>]*>\n<h2>', texte)[1:]
    vus = 0
    for section in sections:
        station = html_texte(re.sub(r'</?bdi>', '', section[:section.index('</h2>')]))
        corps = section[section.index('<tbody'):section.index('</tbody>')]
        annee = {'ecarts': [], 'pluie': 0, 'usuel': 0, 'moy': [], 'pluies': [], 's_e': False, 's_p': False}
        for ligne in re.findall(r'<tr><th scope="row">(.*?)</th>(.*?)</tr>', corps):
            nom_mois = html_texte(re.sub(r'<[^>]+>', '', ligne[0]))
            en_cours = au is not None and nom_mois == f'{MOIS_FR[au[0] - 1]} (au {au[1]})'
            m = au[0] if en_cours else MOIS_FR.index(nom_mois) + 1
            cellules = [html_texte(c) for c in re.findall(r'<td[^>]*>(.*?)</td>', ligne[1])]
            if (an, m) not in tous[station]:
                if any(cellules):
                    echecs.append(f'{nom} {station} {nom_mois}: figures without a summary')
                continue
            if au is not None and m == au[0] and not en_cours:
                echecs.append(f'{nom} {station} {nom_mois}: the month in progress not said to be to date')
            b = tous[station][(an, m)]
            if en_cours:
                groupes = groupes_de[station]
                b = bilan(coupe(groupes[(an, m)], au[1]))
                (dep_t, u_t, s_t), (part_p, u_p, s_p) = [x or (None, None, False) for x in au_jour(
                    coupe(groupes[(an, m)], au[1]), [g for (a, mm), g in groupes.items() if mm == m and a != an],
                    au[1])]
            jb, jh, jd, jp = b['jours']
            assez = min(20, au[1]) if en_cours else 20

            def usuel(cle, jours_cle):
                autres = [x for (a, mm), x in tous[station].items()
                          if mm == m and a != an and x[cle] is not None and x['jours'][jours_cle] >= 20]
                if not autres:
                    return None, False
                # the mean temperature over all their days together, the rain the mean of their totals
                moyenne = (Fraction(sum(x['somme_moy'] for x in autres), 2 * sum(x['jours'][2] for x in autres))
                           if cle == 'moy' else Fraction(sum(x[cle] for x in autres), len(autres)))
                return arrondi(moyenne), any(cle in x['suspects'] for x in autres)
            sus = b['suspects']
            q = (lambda oui: ' ?' if oui else '')
            v = (lambda cle: virgule(b[cle]) + q(cle in sus) if b[cle] is not None else '')
            le = (lambda cle: f'{virgule(b[cle][0])} le {b[cle][1]}' + q(cle in sus) if b[cle] else '')
            if en_cours:
                dep = dep_t if b['moy'] is not None else None
                part = f'{part_p} %' + q(s_p or 'pluie' in sus) if part_p is not None else ''
                # The panels' bars, to date.
                for cle in ('moy', 'pluie'):
                    titre = f'<title>{MOIS_FR[m - 1]} (au {au[1]}) : {virgule(b[cle])}</title>'
                    if b[cle] is not None and titre not in section:
                        echecs.append(f'{nom} {station}: no bar {titre}')
            else:
                (u_t, s_t), (u_p, s_p) = usuel('moy', 2), usuel('pluie', 3)
                dep = b['moy'] - u_t if b['moy'] is not None and jd >= 20 and u_t is not None else None
                part = (f'{(b["pluie"] * 200 + u_p) // (2 * u_p)} %' + q(s_p or 'pluie' in sus)
                        if b['pluie'] is not None and jp >= 20 and u_p else '')
            # The year to date: the months of enough days, each against its usual.
            if dep is not None:
                annee['ecarts'].append(dep)
                annee['s_e'] |= s_t or 'moy' in sus
            if part:
                annee['pluie'] += b['pluie']
                annee['usuel'] += u_p
                annee['s_p'] |= s_p or 'pluie' in sus
            if b['moy'] is not None and jd >= assez:
                annee['moy'].append(b['moy'])
            if b['pluie'] is not None and jp >= assez:
                annee['pluies'].append(b['pluie'])
            attendu = {0: v('moy'), 1: ecart(dep) + q(s_t or 'moy' in sus) if dep is not None else '',
                       2: v('moymax'), 3: v('moymin'), 4: le('max'), 5: le('min'), 6: v('pluie'), 7: part,
                       8: str(b['comptes'][5]) + q('p1' in sus) if jp else '',
                       9: le('raf'), 11: str(b['comptes'][2]) + q('n0' in sus) if jb else '', 12: v('ch')}
            for k, v in attendu.items():
                if cellules[k] != v:
                    echecs.append(f'{nom} {station} {nom_mois}, column {k + 1}: '
                                  f'{cellules[k]!r} != {v!r}')
            vus += 1
        if au is None:
            continue
        # The year to date's mean and rain over its months, departure and
        # share against the usual of the same span (suspect marks aside).
        pied = section[section.index('<tfoot'):section.index('</tfoot>')]
        cellules = [re.sub(r' \?$', '', html_texte(c)) for c in re.findall(r'<td[^>]*>(.*?)</td>', pied)]
        moy, pluies = annee['moy'], annee['pluies']
        attendu = {0: f'{virgule(arrondi(Fraction(sum(moy), len(moy))))} (sur {len(moy)} mois)' if moy else '',
                   1: ecart(arrondi(Fraction(sum(annee['ecarts']), len(annee['ecarts'])))) if annee['ecarts'] else '',
                   6: f'{virgule(sum(pluies))} (sur {len(pluies)} mois)' if pluies else '',
                   7: f'{(annee["pluie"] * 200 + annee["usuel"]) // (2 * annee["usuel"])} %' if annee['usuel'] else ''}
        for k, v in attendu.items():
            if cellules[k] != v:
                echecs.append(f'{nom} {station} the year to date, column {k + 1}: {cellules[k]!r} != {v!r}')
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
    tous, groupes_de = {}, {}
    for nom in sorted(os.listdir(dossier)):
        m = re.match(r'Resume-Mois_([0-9]{4})-([0-9]{2})\.csv$', nom)
        if m:
            for station, genre, groupes in lit(os.path.join(dossier, nom)):
                if genre == 'ISS':
                    cle = (int(m.group(1)), int(m.group(2)))
                    tous.setdefault(station, {})[cle] = bilan(groupes)
                    groupes_de.setdefault(station, {})[cle] = groupes
    lignes_annee, au_jour_vus = 0, 0
    for nom in sorted(os.listdir(dossier)):
        m = re.match(r'Resume-Annee_([0-9]{4})\.html$', nom)
        if m:
            lignes_annee += verifie_page_annee(dossier, int(m.group(1)), tous, echecs)
        # A year drawn on a day of its month in progress.
        m = re.match(r'Resume-Annee_([0-9]{4})\.au-([0-9]{2})-([0-9]{2})\.(html|txt|en\.txt)$', nom)
        if m:
            an, au = int(m.group(1)), (int(m.group(2)), int(m.group(3)))
            au_jour_vus += 1
            if m.group(4) == 'html':
                lignes_annee += verifie_page_annee(dossier, an, tous, echecs, groupes_de, nom, au)
            else:
                verifie_annee(dossier, an, echecs, nom, au)
    for e in echecs[:40]:
        print(e, file=sys.stderr)
    if echecs or mois == 0:
        print(f'site_rapports: {len(echecs)} faults in {mois} months, {len(ans)} years', file=sys.stderr)
        sys.exit(1)
    print(f'site_rapports: {mois} month reports, {len(ans)} year reports and {lignes_annee} months of the year '
          f'pages agree with their summaries, {au_jour_vus} pages and reports of a year drawn in its month in progress among them')


if __name__ == '__main__':
    main()
