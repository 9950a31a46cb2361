#!/usr/bin/python3
"""Crawls the station's site as a web server serves it: from the index,
every href of every page is fetched over HTTP; each must be a file name of
the folder (no scheme, host, path or parent), answer 200 with the content
type of its kind (pages text/html, reports text/plain, both in UTF-8), and
every file of the site the folder holds must be reached. Then a summary
fetched by name is text/csv, and a path out of the folder, a link, the
log and an export are refused.

    site_crawl.py http://127.0.0.1:PORT/ FOLDER

Prints the figures: pages, links followed, files, statuses.
"""
import collections
import http.client
import os
import re
import sys
import urllib.parse

TYPES = {'.html': 'text/html; charset=utf-8', '.txt': 'text/plain; charset=utf-8',
         '.csv': 'text/csv; charset=utf-8', '.svg': 'image/svg+xml'}
NOM = re.compile(r'Resume-(Mois_[0-9]{4}-[0-9]{2}|Annee_[0-9]{4})\.(html|txt|svg)$|Resume-Index\.html$')
REFERENCES = re.compile(r'\b(?:href|src|action|srcset|data)\s*=\s*"([^"]*)"', re.I)


def main():
    base, dossier = sys.argv[1], sys.argv[2]
    u = urllib.parse.urlsplit(base)
    connexion = http.client.HTTPConnection(u.hostname, u.port, timeout=10)

    def get(chemin):
        connexion.request('GET', chemin)
        r = connexion.getresponse()
        return r.status, r.getheader('Content-Type', ''), r.read()

    echecs, statuts, refus = [], collections.Counter(), collections.Counter()
    vus, a_voir, liens, pages = set(), ['Resume-Index.html'], 0, 0
    statut, type_, corps = get('/')
    statuts[statut] += 1
    if statut != 200 or b'<title>' not in corps or type_ != TYPES['.html']:
        echecs.append(f'/: {statut} {type_}')
    while a_voir:
        nom = a_voir.pop()
        if nom in vus:
            continue
        vus.add(nom)
        statut, type_, corps = get('/' + nom)
        statuts[statut] += 1
        attendu = TYPES[os.path.splitext(nom)[1]]
        if statut != 200 or type_ != attendu:
            echecs.append(f'{nom}: {statut} {type_!r}, expected 200 {attendu!r}')
            continue
        if corps != open(os.path.join(dossier, nom), 'rb').read():
            echecs.append(f'{nom}: served bytes differ from the file')
        if not nom.endswith('.html'):
            continue
        pages += 1
        texte = corps.decode('utf-8')
        for ref in REFERENCES.findall(texte):
            if ref == 'http://www.w3.org/2000/svg':
                continue
            if ref.startswith('#'):
                # a panel's day axis, drawn once in the same page
                if f' id="{ref[1:]}"' not in texte:
                    echecs.append(f'{nom}: {ref!r} names nothing in the page')
                continue
            liens += 1
            if not NOM.fullmatch(ref):
                echecs.append(f'{nom}: a reference outside the site: {ref!r}')
                continue
            a_voir.append(ref)
    sur_disque = {n for n in os.listdir(dossier)
                  if NOM.fullmatch(n) and not n.endswith('.svg') and not os.path.islink(os.path.join(dossier, n))}
    if sur_disque - vus:
        echecs.append(f'not reached from the index: {sorted(sur_disque - vus)[:5]}')
    resume = sorted(n for n in os.listdir(dossier) if n.endswith('.csv'))[0]
    statut, type_, _ = get('/' + resume)
    statuts[statut] += 1
    if statut != 200 or type_ != TYPES['.csv']:
        echecs.append(f'{resume}: {statut} {type_!r}')
    for dehors in ('/../../../../etc/passwd', '/%2e%2e/%2e%2e/etc/passwd', '/..%2f..%2fetc%2fpasswd', '/lien-dehors',
                   '/Resume-Mois_1999-01.html', '/resume-mois.log', '/WLL_2026-04.txt', '/.resume-mois-graphe.0.tmp'):
        statut, _, corps = get(dehors)
        refus[statut] += 1
        if statut == 200 or b'root:' in corps or b'the daily run' in corps:
            echecs.append(f'{dehors}: {statut}, outside the folder served')
    for e in echecs[:30]:
        print(e, file=sys.stderr)
    print(f'site_crawl: {pages} pages, {liens} links, {len(vus)} files fetched, statuses {dict(statuts)}, '
          f'paths out of the folder {dict(refus)}, {len(echecs)} faults')
    sys.exit(1 if echecs else 0)


if __name__ == '__main__':
    main()
