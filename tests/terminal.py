#!/usr/bin/env python3
"""Runs resume-mois by hand in a real terminal (a tmux pane) and checks what
the user sees.

Usage: tests/terminal.py [BINARY]       (default: build/resume-mois)

- A successful run leaves the screen and its scrollback empty: the console is
  cleared at the start and nothing is written after that.
- When the export is missing, or cannot be read, the screen shows the two
  French lines and the tool waits, echo off, for a key; a key press ends it
  with exit status 0, the key not echoed, and the terminal back as it was
  (echo and line editing on, no stray bytes left for the shell).
The tool runs on 15 March 2026 (the a-la-date of its build folder), so it reads the
export of March 2026. Needs tmux. Exits 0 when all is right, 1 with the list
of faults otherwise, 77 when the tool cannot be run at that date here.
"""
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import time

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATE = "2026-03-15 12:00:00"
EXPORT, RESUME = "WLL_2026-03.txt", "Resume-Mois_2026-03.csv"
SOCKET = f"rm-terminal-{os.getpid()}"
ATTENTE = "Fin du traitement. Tapez une touche."


def tmux(*args):
    fait = subprocess.run(["tmux", "-L", SOCKET, "-f", "/dev/null", *args], capture_output=True, text=True)
    if fait.returncode != 0:
        raise RuntimeError(f"tmux {' '.join(args[:2])}: {fait.stderr.strip()}")
    return fait.stdout


def ecran(historique=False):
    """The pane's lines, trailing blank lines dropped; with historique, the
    scrollback above the screen too."""
    lignes = tmux("capture-pane", "-p", "-t", "t", *(["-S", "-"] if historique else [])).split("\n")
    while lignes and lignes[-1].strip() == "":
        lignes.pop()
    return lignes


def attend(condition, delai=10.0):
    """Polls the screen until condition(lines) holds; returns the last lines."""
    fin = time.monotonic() + delai
    while True:
        lignes = ecran()
        if condition(lignes) or time.monotonic() > fin:
            return lignes
        time.sleep(0.05)


def etat_tty():
    """The echo and icanon flags of the pane's terminal, e.g. ['-echo', '-icanon']."""
    tty = tmux("display-message", "-p", "-t", "t", "#{pane_tty}").strip()
    drapeaux = subprocess.run(["stty", "-a", "-F", tty], check=True, capture_output=True, text=True).stdout.split()
    return [d for d in drapeaux if d.lstrip("-") in ("echo", "icanon")]


def lance(dossier, binaire):
    """Starts a pane that fills its screen and scrollback, runs the tool, then
    shows its exit status, the terminal's echo and icanon flags and whatever
    the terminal still holds for the next reader."""
    script = (
        "for i in $(seq 1 60); do echo avant$i; done; "
        f"{shlex.quote(os.path.join(os.path.dirname(binaire), 'a-la-date'))} {shlex.quote(DATE)} {shlex.quote(binaire)}; statut=$?; "
        "echo FIN:$statut; stty -a | tr ' ' '\\n' | grep -x -E -e '-?(echo|icanon)' | tr '\\n' ' '; echo; "
        "stty -icanon min 0 time 5; printf 'RESTE:'; dd bs=64 count=1 2>/dev/null | od -An -c | tr -s ' \\n' ' '; "
        "echo; echo FINI; stty sane; sleep 600")
    tmux("new-session", "-d", "-s", "t", "-x", "100", "-y", "30", "-c", dossier, "sh", "-c", script)


def termine(lignes):
    return "FINI" in lignes


def cas_succes(binaire, fautes):
    with tempfile.TemporaryDirectory() as dossier:
        shutil.copy(os.path.join(SOURCE, "testdata", "tableur.txt"), os.path.join(dossier, EXPORT))
        lance(dossier, binaire)
        lignes = attend(termine)
        tout = ecran(historique=True)
        tmux("kill-session", "-t", "t")
        if not lignes or lignes[0] != "FIN:0":
            fautes.append(f"success: screen shows {lignes!r}, not FIN:0 on a cleared screen")
        if any(l.startswith("avant") for l in tout):
            fautes.append("success: earlier output left in the scrollback")
        if not os.path.exists(os.path.join(dossier, RESUME)):
            fautes.append("success: no summary written")


def cas_attente(nom, preparation, premiere, touches, binaire, fautes):
    with tempfile.TemporaryDirectory() as dossier:
        preparation(dossier)
        lance(dossier, binaire)
        lignes = attend(lambda l: ATTENTE in l)
        if lignes != [premiere, ATTENTE]:
            fautes.append(f"{nom}: screen shows {lignes!r}")
        time.sleep(0.5)
        if any(l.startswith("FIN:") for l in ecran()):
            fautes.append(f"{nom}: the tool ended without waiting for a key")
        elif etat_tty() != ["-icanon", "-echo"]:
            fautes.append(f"{nom}: terminal while waiting: {etat_tty()}, expected echo and line editing off")
        tmux("send-keys", "-t", "t", *touches)
        lignes = [l.rstrip() for l in attend(termine)]
        tmux("kill-session", "-t", "t")
        attendu = [premiere, ATTENTE, "FIN:0", "icanon echo", "RESTE:", "FINI"]
        if lignes != attendu:
            fautes.append(f"{nom}, after {touches}: screen shows {lignes!r}, expected {attendu!r}")
        if os.path.exists(os.path.join(dossier, RESUME)):
            fautes.append(f"{nom}: a summary was written")


def main():
    binaire = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(SOURCE, "build", "resume-mois"))
    if shutil.which("tmux") is None:
        print("terminal: tmux not found (Debian package tmux)", file=sys.stderr)
        return 1
    essai = subprocess.run([os.path.join(os.path.dirname(binaire), "a-la-date"), DATE, "true"], capture_output=True, text=True)
    if essai.returncode == 77:
        print(f"terminal: skipped: {essai.stderr.strip()}", file=sys.stderr)
        return 77
    fautes = []
    try:
        # A session that outlives the cases keeps the server up between them.
        tmux("new-session", "-d", "-s", "garde", "sleep", "3600")
        cas_succes(binaire, fautes)
        absent = lambda dossier: None
        # A folder in the export's place cannot be opened as a file, even by root.
        illisible = lambda dossier: os.mkdir(os.path.join(dossier, EXPORT))
        cas_attente("missing export", absent, "Fichier introuvable", ["-l", "x"], binaire, fautes)
        cas_attente("unreadable export", illisible, "Erreur de lecture du fichier", ["Enter"], binaire, fautes)
        # Keys of several bytes: an arrow (ESC [ A), a UTF-8 letter; none may reach the shell.
        cas_attente("arrow key", absent, "Fichier introuvable", ["Up"], binaire, fautes)
        cas_attente("UTF-8 letter", absent, "Fichier introuvable", ["-l", "é"], binaire, fautes)
    finally:
        subprocess.run(["tmux", "-L", SOCKET, "kill-server"], capture_output=True)
    for faute in fautes:
        print(f"terminal: {faute}", file=sys.stderr)
    if fautes:
        return 1
    print("terminal: success clears the screen and prints nothing; both open failures wait for a key, echo off, "
          "and give the terminal back as it was")
    return 0


if __name__ == "__main__":
    sys.exit(main())
