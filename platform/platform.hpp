// The operating system's services, behind one small interface: the console,
// the local date and the two files of a run. One implementation per system is
// chosen by the build; tests use a fake.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace rm {

struct DateLocale {
    int an;   // e.g. 2024
    int mois; // 1 to 12
    int jour; // 1 to 31
};

// The language the user reads: French unless the system asks for English.
enum class Langue { Francais, Anglais };

// Result codes of file operations: 0 for success, otherwise the codes the run
// reports (2 no such file, 3 invalid name, 4 too many open files, 5 access
// denied, 6 invalid handle, 101 disk full, ...). A system error with no code
// of its own is CodeSysteme + the system's error number.
inline constexpr int CodeSysteme = 100000;

class FichierLecture {
public:
    virtual ~FichierLecture() = default;
    // Reads up to taille bytes into tampon and sets lus; lus is 0 only at the
    // end of the file. Returns 0 or a result code.
    virtual int Lit(char* tampon, std::size_t taille, std::size_t& lus) = 0;
    // Releases the file. Returns 0 or a result code.
    virtual int Ferme() = 0;
    // Waits about millisecondes, so that a program writing the file can add
    // to it before the next read. A file that nothing writes (a test's text)
    // need not wait.
    virtual void Patiente(int millisecondes) { (void)millisecondes; }
};

class FichierEcriture {
public:
    virtual ~FichierEcriture() = default;
    // Writes all taille bytes. Returns 0 or a result code.
    virtual int Ecrit(const char* octets, std::size_t taille) = 0;
    // Flushes every byte written to the disk itself, then releases the file;
    // a failed flush is a failed close. Returns 0 or a result code.
    virtual int Ferme() = 0;
};

// Which symbolic links an open for reading follows.
enum class Liens {
    Tous,        // every link
    DeConfiance, // every link met, at the file's name or on the way to it, only
                 // when its owner is the account running or the owner of the
                 // folder that holds the link (a link with a second name: only
                 // the folder owner's)
};

// Result codes of the disk itself failing (an I/O error of the device).
inline constexpr int CodeEcritureDisque = 160;
inline constexpr int CodeLectureDisque = 161;
// A file read by name that another account may have put there: in a folder
// that accounts other than its owner may write, a file owned neither by the
// account running nor by the folder's owner.
inline constexpr int CodeAutreCompte = 170;
// A file that another program holds locked, when the lock is not waited for.
inline constexpr int CodeVerrouille = 171;

// A new file written under a name of its own in a folder held open
// (Dossier::CreeProvisoire), then put in place of another file of that folder
// in one step. Dropped before it is placed, it is removed (only this file:
// a file put under its name by someone else meanwhile is left alone).
class FichierProvisoire {
public:
    virtual ~FichierProvisoire() = default;
    // Writes all taille bytes. Returns 0 or a result code.
    virtual int Ecrit(const char* octets, std::size_t taille) = 0;
    // Flushes every byte written to the disk itself and gives the file the
    // access that a new file of the account gets. Returns 0 or a result code.
    virtual int Termine() = 0;
    // Renames the file over nom in the same folder (whatever stands there,
    // a link included, is replaced as a name, never written into), flushes
    // the folder to disk and releases the file. Returns 0 or a result code;
    // on a failure of the rename the file is still there, to be removed.
    virtual int Remplace(const std::string& nom) = 0;
    // Removes the file, when its name still gives this file, and releases it.
    // Returns 0 or a result code.
    virtual int Supprime() = 0;
    // Whether Remplace renamed the file over its new name: then a failure it
    // gave was the folder's flush, with the new file in place.
    virtual bool EnPlace() const = 0;
};

// A folder opened once: the files named below are looked up in it, never by
// a path looked up again, so that renaming or replacing the folder (or one
// above it) meanwhile changes nothing. Every file of a run is opened, made,
// renamed and removed from one.
class Dossier {
public:
    virtual ~Dossier() = default;
    // Opens the file nom (a name of the folder, or a path from it) for
    // reading, shared with readers only. The path, and the text of every link
    // met on it, is followed one name at a time, each link only as liens
    // allows and at most 40 of them; a link it does not is refused with 5
    // before anything is read through it. What is found is checked before
    // it is opened: anything but a regular file (a device, a FIFO, a folder)
    // is refused with 5 and never opened, and so is a file with more than one
    // name that the owner of the folder holding it could not read by its
    // owner, group and mode. So is, on POSIX, a regular file of one of the
    // kernel's file systems (/proc, /sys, devtmpfs, debugfs, securityfs,
    // cgroup and the like), and, with Liens::DeConfiance, a file that
    // another account may have put there (CodeAutreCompte): in a folder
    // that its group or all may write, one owned neither by the account
    // running nor by the folder's owner; every link met on the way in a
    // folder entered by name must also stand in a folder of the account
    // running or of the owner of the folder above it, that no other account
    // may write unless it has the sticky bit and the link is its owner's.
    // A lock that another program holds on it is
    // waited for, for what is left of the run's lock wait (PlateformeSysteme).
    // Returns 0 and sets fichier, or a result code (2 when no such file
    // exists).
    virtual int OuvreLecture(const std::string& nom, std::unique_ptr<FichierLecture>& fichier, Liens liens) = 0;
    // As OuvreLecture, but a lock that another program holds on the file is
    // tried once, never waited for: CodeVerrouille.
    virtual int OuvreLectureSansAttente(const std::string& nom, std::unique_ptr<FichierLecture>& fichier,
                                        Liens liens) {
        return OuvreLecture(nom, fichier, liens);
    }
    // Creates the file nom of the folder for writing (the summary), shared
    // with readers only, and empties an existing file only once it is held.
    // Never follows a link: a link in its place (whatever it points to, if
    // anything), a file with more than one name, or anything but a regular
    // file is refused with 5 and left as it was. So is a file that another
    // account may have put there: in a folder with the sticky bit that its
    // group or all may write, an existing file owned neither by the account
    // running nor by the folder's owner. A lock is waited for as above.
    // Returns 0 and sets fichier, or a result code.
    virtual int CreeEcriture(const std::string& nom, std::unique_ptr<FichierEcriture>& fichier) = 0;
    // Creates a new file in the folder, named debut followed by a random part
    // no one can guess and ".tmp", private to the run while it is written
    // (mode 0600 on POSIX, shared with no one on Windows); never takes
    // anything that already stands under the name. Sets nom
    // to the name (also when the creation fails). Returns 0 and sets fichier,
    // or a result code.
    virtual int CreeProvisoire(const std::string& debut, std::string& nom,
                               std::unique_ptr<FichierProvisoire>& fichier) = 0;
    // Removes the files of the folder named as CreeProvisoire names them
    // from debut that a run killed while writing one left: a regular file of
    // the account running, unchanged for more than an hour. A folder that
    // cannot be listed is left alone. Returns how many were removed.
    virtual int SupprimeAbandonnes(const std::string& debut) = 0;
    // Run by root in a folder that another account owns (POSIX), the whole
    // process takes that account for good: its groups, its group and its user,
    // real, effective and saved, checked; an owner with no entry in the
    // account database keeps no supplementary group and takes the folder's
    // group. From then on nothing is read that the owner could not read, and
    // every file made is the owner's. Called once, before any file of the
    // folder is opened. Root in a folder of its own, any other account, and
    // other systems: nothing changes. Returns 0 or a result code.
    virtual int PrendCompteProprietaire() { return 0; }
};

// How long, by default, the opens of a run wait in all for locks that other
// programs hold on its files.
inline constexpr int AttenteVerrouMs = 10000;

class Plateforme {
public:
    virtual ~Plateforme() = default;
    // Clears the console window when there is one; otherwise does nothing.
    virtual void EffaceConsole() = 0;
    // Waits for a key press on a console; without one, for a byte or the end
    // of standard input. Never spins.
    virtual void AttendTouche() = 0;
    // Today's date from the system clock, in local time.
    virtual DateLocale DateDuJour() = 0;
    // Writes a text to standard output or to standard error, as it stands.
    virtual void EcritSortie(std::string_view texte) = 0;
    virtual void EcritErreur(std::string_view texte) = 0;
    // The one split of a path: sets nom to the file's name (after the last
    // separator) and dossierVu to the path before it, as given ("" for a bare
    // name). Then opens that folder (the current folder for a bare name),
    // its path looked up this once. Returns 0 and sets dossier, or a result
    // code (3 when chemin names no file, as "dir/" does).
    virtual int OuvreDossierDe(const std::string& chemin, std::unique_ptr<Dossier>& dossier, std::string& nom,
                               std::string& dossierVu) = 0;
    // The system's own words for a result code CodeSysteme + n; "" for the
    // other codes.
    virtual std::string TexteSysteme(int code) = 0;
    // The language of the user's interface: on POSIX English when the first
    // of LC_ALL, LC_MESSAGES and LANG that is set and not empty begins with
    // "en"; on Windows when the user's interface language is English.
    virtual Langue LangueInterface() = 0;
    // How long the opens of this platform's folders have waited for locks so
    // far, in all (PlateformeSysteme).
    virtual int AttenduVerrouMs() { return 0; }
};

// The implementation for the system the tool was built for. On POSIX it first
// opens on the null device each of the standard descriptors 0 to 2 that is
// closed, so that no file of the run takes a standard stream's place, and
// ignores SIGXFSZ, so that a file-size limit is a write that fails (101).
// Its folders' opens wait for a lock that another program holds, all of them
// together up to attenteVerrouMs: each waits only for what the earlier ones
// left, so that no run waits longer than that whatever it opens (a test gives
// a short wait; 0 tries once). The wait is counted in steps of a tenth of a
// second, not by the clock, which a test may have stopped.
std::unique_ptr<Plateforme> PlateformeSysteme(int attenteVerrouMs = AttenteVerrouMs);

} // namespace rm
