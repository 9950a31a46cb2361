#!/usr/bin/python3
"""Checks the Windows package: a .zip with resume-mois.exe at its top, so that
every C:\\resume-mois\\... path that the README and the guide give (the zip
unzipped into C:\\resume-mois) is in it.

    paquet_windows.py ZIP DOCUMENT...

e.g. tests/paquet_windows.py build-windows/resume-mois-1.0.0-win64.zip README.md docs/USER.md
"""
import re
import sys
import zipfile


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__.strip())
    zip_, docs = sys.argv[1], sys.argv[2:]
    noms = set(zipfile.ZipFile(zip_).namelist())
    if "resume-mois.exe" not in noms:
        sys.exit("%s: no resume-mois.exe at the top: %s" % (zip_, sorted(noms)))
    for doc in docs:
        with open(doc, encoding="utf-8") as f:
            chemins = sorted(set(re.findall(r"C:\\resume-mois\\([^\s\"'<>|&`]+)", f.read())))
        if not chemins:
            sys.exit("%s names no path under C:\\resume-mois" % doc)
        manquants = [c for c in chemins if c.replace("\\", "/") not in noms]
        if manquants:
            sys.exit("%s gives %s, which %s does not hold: %s"
                     % (doc, ", ".join("C:\\resume-mois\\" + c for c in manquants), zip_, sorted(noms)))
        print("%s holds the %s of %s" % (zip_, ", ".join("C:\\resume-mois\\" + c for c in chemins), doc))


if __name__ == "__main__":
    main()
