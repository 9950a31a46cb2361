// The platform services on Linux. The export is held with a shared advisory
// lock and the summary with an exclusive one, so that two runs, or a run and
// a program that locks the files, do not collide. The export's path is walked
// one name at a time and read through a link only when every link met is
// trusted; the summary is never written through one, nor into a file that
// another account planted. Every file is named from a folder held open.
#include "platform/platform.hpp"
#include "platform/provisoire.hpp"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <termios.h>
#include <unistd.h>

namespace rm {

namespace {

// The run's result code for a system error number. An I/O error of the
// device is a disk read or write error, as the operation was.
int CodeErrno(int erreur, bool ecriture = false) {
    switch (erreur) {
    case 0: return 0;
    case ENOENT: return 2;
    case ENAMETOOLONG:
    case ENOTDIR: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EWOULDBLOCK:
    case ELOOP:  // a link where none is followed, or too many links
    case ENXIO:  // a FIFO that nothing reads, or a socket
        return 5;
    case EBADF: return 6;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return 101;
    case EIO: return ecriture ? CodeEcritureDisque : CodeLectureDisque;
    default: return CodeSysteme + erreur;
    }
}

int CodeEcriture(int erreur) { return CodeErrno(erreur, true); }

// Writes all taille bytes, again after an interrupted write. Returns 0 or a
// result code.
int EcritTout(int fd, const char* octets, std::size_t taille) {
    while (taille > 0) {
        const ssize_t ecrits = ::write(fd, octets, taille);
        if (ecrits < 0) {
            if (errno == EINTR) continue;
            return CodeEcriture(errno);
        }
        octets += ecrits;
        taille -= static_cast<std::size_t>(ecrits);
    }
    return 0;
}

void Dort(int millisecondes) {
    struct timespec reste {millisecondes / 1000, (millisecondes % 1000) * 1000000L};
    while (::nanosleep(&reste, &reste) != 0 && errno == EINTR) {}
}

// The lock waits of a run, one budget for all of them: every open of every
// folder of the platform waits only for what the earlier ones left of it,
// so that locks held on file after file cannot hold the run longer than
// once the wait. Counted in steps, not by the clock, which a test may have
// stopped; a test reads the count from another thread.
struct Attente {
    explicit Attente(int ms) : budgetMs(ms) {}
    const int budgetMs;
    std::atomic<int> attenduMs{0};
};

// Takes an advisory lock, waiting for another program to release it for what
// is left of attente (nullptr: tried once): a reader that keeps the file
// locked cannot hold every run. A file system without locks does not keep
// the tool from working.
int Verrouille(int fd, int mode, Attente* attente) {
    constexpr int Pas = 100;
    for (;;) {
        if (::flock(fd, mode | LOCK_NB) == 0) return 0;
        const int erreur = errno;
        if (erreur == ENOLCK || erreur == EINVAL || erreur == EOPNOTSUPP) return 0;
        if (erreur == EINTR) continue;
        if (erreur != EWOULDBLOCK) return CodeErrno(erreur);
        if (attente == nullptr || attente->attenduMs.load() >= attente->budgetMs) return CodeVerrouille;
        Dort(Pas);
        attente->attenduMs += Pas;
    }
}

// A descriptor closed when it goes.
struct Descripteur {
    int fd = -1;
    Descripteur() = default;
    explicit Descripteur(int f) : fd(f) {}
    Descripteur(const Descripteur&) = delete;
    Descripteur& operator=(const Descripteur&) = delete;
    ~Descripteur() { Remplace(-1); }
    void Remplace(int f) {
        if (fd >= 0) ::close(fd);
        fd = f;
    }
    int Lache() {
        const int f = fd;
        fd = -1;
        return f;
    }
};

int FermeFd(int& fd) {
    if (fd < 0) return 0;
    const int resultat = ::close(fd);
    fd = -1;
    return resultat == 0 || errno == EINTR ? 0 : CodeEcriture(errno);
}

// A handle that names a file without opening it (no device is woken, no FIFO
// waited on, no right to read needed) and, with O_NOFOLLOW, a link itself.
constexpr int DrapeauxNom = O_PATH | O_NOFOLLOW | O_CLOEXEC;

// Whether the account uid may read a file of this owner, group and mode, by
// those alone (the rights root has beyond them do not count).
bool PeutLire(uid_t uid, const struct stat& fichier) {
    if (uid == fichier.st_uid) return (fichier.st_mode & S_IRUSR) != 0;
    bool membre = false;
    long taille = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> tampon(static_cast<std::size_t>(taille > 0 ? taille : 16384));
    struct passwd compte {}, *trouve = nullptr;
    if (::getpwuid_r(uid, &compte, tampon.data(), tampon.size(), &trouve) == 0 && trouve != nullptr) {
        membre = compte.pw_gid == fichier.st_gid;
        int n = 64;
        std::vector<gid_t> groupes(static_cast<std::size_t>(n));
        if (!membre && ::getgrouplist(compte.pw_name, compte.pw_gid, groupes.data(), &n) < 0) {
            groupes.resize(static_cast<std::size_t>(n));
            ::getgrouplist(compte.pw_name, compte.pw_gid, groupes.data(), &n);
        }
        for (int k = 0; !membre && k < n && static_cast<std::size_t>(k) < groupes.size(); ++k)
            membre = groupes[static_cast<std::size_t>(k)] == fichier.st_gid;
    }
    return (fichier.st_mode & (membre ? S_IRGRP : S_IROTH)) != 0;
}

// Whether every account but the owner that may write in the folder dossier
// may also read the file: its group when the folder is group-writable, all
// accounts when it is writable by all.
bool LisiblePourQuiEcrit(const struct stat& dossier, const struct stat& fichier) {
    if ((dossier.st_mode & S_IWOTH) != 0 && (fichier.st_mode & S_IROTH) == 0) return false;
    if ((dossier.st_mode & S_IWGRP) != 0 && (fichier.st_mode & S_IROTH) == 0 &&
        !(fichier.st_gid == dossier.st_gid && (fichier.st_mode & S_IRGRP) != 0))
        return false;
    return true;
}

// Whether the link lien (its handle and state), in the folder dossier, may
// be followed: its owner is the account running or the folder's owner (the
// rule Linux applies, with fs.protected_symlinks, to sticky folders that all
// may write; here it holds in every folder, whatever the setting). A link
// with a second name may have been linked there by anyone: only the folder
// owner's is followed.
bool LienDeConfiance(const struct stat& dossier, const struct stat& lien) {
    if (lien.st_nlink > 1) return lien.st_uid == dossier.st_uid;
    return lien.st_uid == ::geteuid() || lien.st_uid == dossier.st_uid;
}

// Whether the folder dossier, entered from the folder parent on the way to
// a file, may hold a link that is followed: it is the account running's or
// the parent's owner's (not a folder another account made in a folder all
// may write), and no other account may put a link in it, unless it has the
// sticky bit and the link is its owner's.
bool DossierDuLienDeConfiance(const struct stat& parent, const struct stat& dossier, const struct stat& lien) {
    if (dossier.st_uid != ::geteuid() && dossier.st_uid != parent.st_uid) return false;
    if ((dossier.st_mode & (S_IWGRP | S_IWOTH)) == 0) return true;
    return (dossier.st_mode & S_ISVTX) != 0 && lien.st_uid == dossier.st_uid;
}

// The names of a path, in order; empty names and "." dropped.
void AjouteNoms(const std::string& chemin, std::vector<std::string>& noms) {
    std::vector<std::string> nouveaux;
    std::size_t debut = 0;
    while (debut <= chemin.size()) {
        std::size_t fin = chemin.find('/', debut);
        if (fin == std::string::npos) fin = chemin.size();
        std::string nom = chemin.substr(debut, fin - debut);
        if (!nom.empty() && nom != ".") nouveaux.push_back(std::move(nom));
        debut = fin + 1;
    }
    // noms is a stack: its last name is the next one walked.
    noms.insert(noms.end(), nouveaux.rbegin(), nouveaux.rend());
}

// What the walk of a path found: the folder that holds the last name, the
// name, and a handle of what stands there (not a link) with its state.
struct Trouve {
    Descripteur dossier;
    std::string nom;
    Descripteur objet;
    struct stat etat {};
};

// Walks chemin from the folder depart one name at a time, never letting the
// system follow a link: each link met, on the way or at the end, is read and
// its text walked in turn, from the folder that holds it (or from "/"), when
// liens allows it; at most 40 links. Returns 0 and sets trouve, or a result
// code (5 for a link refused or too many links, 3 for a path that names no
// file).
int Parcourt(int depart, const std::string& chemin, Liens liens, Trouve& trouve) {
    std::vector<std::string> noms;
    AjouteNoms(chemin, noms);
    if (noms.empty()) return CodeErrno(ENOTDIR);
    Descripteur courant(chemin[0] == '/' ? ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC)
                                         : ::fcntl(depart, F_DUPFD_CLOEXEC, 0));
    if (courant.fd < 0) return CodeErrno(errno);
    // The folder that the walk entered courant from, when it went down into
    // it by name: the folder the walk starts from, "/", and a folder reached
    // by ".." are the user's or the system's, and judged by their links alone.
    struct stat parent {};
    bool parentConnu = false;
    int liensSuivis = 0;
    while (!noms.empty()) {
        std::string nom = std::move(noms.back());
        noms.pop_back();
        Descripteur objet(::openat(courant.fd, nom.c_str(), DrapeauxNom));
        if (objet.fd < 0) return CodeErrno(errno);
        struct stat etat {}, etatDossier {};
        if (::fstat(objet.fd, &etat) != 0) return CodeErrno(errno);
        if (S_ISLNK(etat.st_mode)) {
            if (++liensSuivis > 40) return CodeErrno(ELOOP);
            if (::fstat(courant.fd, &etatDossier) != 0) return CodeErrno(errno);
            if (liens == Liens::DeConfiance && !LienDeConfiance(etatDossier, etat)) return CodeErrno(EACCES);
            if (liens == Liens::DeConfiance && parentConnu && !DossierDuLienDeConfiance(parent, etatDossier, etat))
                return CodeErrno(EACCES);
            char texte[4096];
            const ssize_t n = ::readlinkat(objet.fd, "", texte, sizeof texte);
            if (n < 0) return CodeErrno(errno);
            if (n == 0) return CodeErrno(ENOENT);
            if (static_cast<std::size_t>(n) == sizeof texte) return CodeErrno(ENAMETOOLONG);
            const std::string cible(texte, static_cast<std::size_t>(n));
            // A link that ends in "/" names a folder, never the file asked for.
            if (noms.empty() && cible.back() == '/') return CodeErrno(ENOTDIR);
            AjouteNoms(cible, noms);
            if (cible[0] == '/') {
                courant.Remplace(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
                if (courant.fd < 0) return CodeErrno(errno);
                parentConnu = false;
            }
            if (noms.empty()) return CodeErrno(ENOTDIR); // a link to "/" or "."
            continue;
        }
        if (noms.empty()) {
            if (nom == "..") return CodeErrno(EISDIR);
            trouve.dossier.Remplace(courant.Lache());
            trouve.nom = std::move(nom);
            trouve.objet.Remplace(objet.Lache());
            trouve.etat = etat;
            return 0;
        }
        if (!S_ISDIR(etat.st_mode)) return CodeErrno(ENOTDIR);
        parentConnu = nom != ".." && ::fstat(courant.fd, &parent) == 0;
        courant.Remplace(objet.Lache());
    }
    return CodeErrno(ENOTDIR);
}

// Opens for reading the file that the handle trouve.objet names, through the
// handle itself, so that what is opened is what was checked; where the
// system shows no /proc, by its name, checked to be the same file after.
// O_NONBLOCK: nothing can make the open wait.
int RouvreLecture(const Trouve& trouve, int& fd) {
    const std::string parHandle = "/proc/self/fd/" + std::to_string(trouve.objet.fd);
    fd = ::open(parHandle.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0 || errno != ENOENT) return fd >= 0 ? 0 : CodeErrno(errno);
    fd = ::openat(trouve.dossier.fd, trouve.nom.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return CodeErrno(errno);
    struct stat ouvert {};
    if (::fstat(fd, &ouvert) != 0 || ouvert.st_dev != trouve.etat.st_dev || ouvert.st_ino != trouve.etat.st_ino) {
        FermeFd(fd);
        return CodeErrno(EACCES);
    }
    return 0;
}

// Whether the file system of the handle objet is one of the kernel's, whose
// files show its state, its log or its devices rather than hold data: a
// read there may block for good or give what only root should see. Such a
// file is refused as a device is. devtmpfs tells itself apart from tmpfs
// only by being the file system of /dev.
bool SystemeDuNoyau(int objet, const struct stat& etat) {
    struct statfs fs {};
    if (::fstatfs(objet, &fs) != 0) return true;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case BPF_FS_MAGIC:
    case PSTOREFS_MAGIC:
    case EFIVARFS_MAGIC:
    case DEVPTS_SUPER_MAGIC:
        return true;
    case TMPFS_MAGIC: {
        struct stat dev {};
        return ::stat("/dev", &dev) == 0 && dev.st_dev == etat.st_dev;
    }
    default:
        return false;
    }
}

// Opens nom, a path from the folder dossier, for reading, as
// Dossier::OuvreLecture says, a lock waited for as Verrouille says. Returns 0
// and sets fd, or a result code (CodeVerrouille for a lock held throughout).
int OuvreLectureDans(int dossier, const std::string& nom, Liens liens, Attente* attente, int& fd) {
    Trouve trouve;
    int code = Parcourt(dossier, nom, liens, trouve);
    if (code != 0) return code;
    if (!S_ISREG(trouve.etat.st_mode)) return CodeErrno(S_ISDIR(trouve.etat.st_mode) ? EISDIR : EACCES);
    if (SystemeDuNoyau(trouve.objet.fd, trouve.etat)) return CodeErrno(EACCES);
    if (liens == Liens::DeConfiance) {
        // Linux's fs.protected_regular, widened to every folder that others
        // may write, sticky or not, and to reading: what another account
        // put there is not this run's to believe.
        struct stat etatDossier {};
        if (::fstat(trouve.dossier.fd, &etatDossier) != 0) return CodeErrno(errno);
        if ((etatDossier.st_mode & (S_IWGRP | S_IWOTH)) != 0 && trouve.etat.st_uid != ::geteuid() &&
            trouve.etat.st_uid != etatDossier.st_uid)
            return CodeAutreCompte;
    }
    if (trouve.etat.st_nlink > 1) {
        // Linux's fs.protected_hardlinks, whatever the setting, as the
        // folder's owner would meet it: a second name of a file that owner
        // could not read was put there by someone else. In a folder that
        // others may write, any of them may have put it there: it is read
        // only if they could read it themselves, so nothing they could not
        // see comes out in the summary.
        struct stat etatDossier {};
        if (::fstat(trouve.dossier.fd, &etatDossier) != 0) return CodeErrno(errno);
        if (!PeutLire(etatDossier.st_uid, trouve.etat)) return CodeErrno(EACCES);
        if (!LisiblePourQuiEcrit(etatDossier, trouve.etat)) return CodeErrno(EACCES);
    }
    code = RouvreLecture(trouve, fd);
    if (code == 0) code = Verrouille(fd, LOCK_SH, attente);
    if (code == 0 && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) code = CodeErrno(errno);
    if (code != 0) FermeFd(fd);
    return code;
}

// Whether a file found at a name, not created by this run, is one that
// another account may have planted there: Linux's fs.protected_regular=2
// rule, applied whatever the setting. In a sticky folder that its group or
// all may write, only the folder's owner and the file's owner can replace
// the file; if neither is the account running, its content is not this
// run's to trust or to give to others.
bool PoseParAutrui(const struct stat& dossier, const struct stat& fichier) {
    const bool partage = (dossier.st_mode & S_ISVTX) != 0 && (dossier.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    return partage && fichier.st_uid != ::geteuid() && fichier.st_uid != dossier.st_uid;
}

// Checks on the descriptor itself what was opened for writing, and only then
// locks it, makes it blocking again and empties it; closes it on a refusal.
// Only a regular file with no other name is taken, since emptying it would
// empty every one of them.
int PrendEcriture(Attente* attente, int& fd) {
    struct stat etat {};
    int code = ::fstat(fd, &etat) != 0 ? CodeErrno(errno) : 0;
    if (code == 0 && (!S_ISREG(etat.st_mode) || etat.st_nlink != 1)) code = CodeErrno(EACCES);
    if (code == 0) code = Verrouille(fd, LOCK_EX, attente);
    if (code == 0 && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) code = CodeErrno(errno);
    if (code == 0 && ::ftruncate(fd, 0) != 0) code = CodeEcriture(errno);
    if (code != 0) FermeFd(fd);
    return code;
}

// Opens nom of the folder d for writing, creating it when no file is there.
// O_NOFOLLOW: a symbolic link in its place, even one that points nowhere, is
// refused rather than followed to a file elsewhere. An existing file is
// opened without O_CREAT, so that it is known to be found rather than made,
// and refused when PoseParAutrui. Returns 0 and sets fd, or a result code.
int CreeSansFichierPose(int d, const std::string& nom, int& fd) {
    if (nom.empty() || nom.find('/') != std::string::npos || nom == "." || nom == "..") return CodeErrno(ENOTDIR);
    constexpr int drapeaux = O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    for (int essai = 0; essai < 8; ++essai) {
        fd = ::openat(d, nom.c_str(), drapeaux | O_CREAT | O_EXCL, 0666);
        if (fd >= 0) return 0;
        if (errno != EEXIST) return CodeErrno(errno);
        // What stands there is looked at before it is opened: a device or
        // a FIFO is never opened.
        struct stat vu {};
        if (::fstatat(d, nom.c_str(), &vu, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT) continue; // removed in between: made afresh
            return CodeErrno(errno);
        }
        if (!S_ISREG(vu.st_mode)) return CodeErrno(S_ISDIR(vu.st_mode) ? EISDIR : EACCES);
        fd = ::openat(d, nom.c_str(), drapeaux);
        if (fd < 0 && errno == ENOENT) continue;
        if (fd < 0) return CodeErrno(errno);
        struct stat etatDossier {}, etat {};
        int code = ::fstat(d, &etatDossier) != 0 || ::fstat(fd, &etat) != 0 ? CodeErrno(errno) : 0;
        if (code == 0 && (etat.st_dev != vu.st_dev || etat.st_ino != vu.st_ino)) code = CodeErrno(EACCES);
        if (code == 0 && PoseParAutrui(etatDossier, etat)) code = CodeErrno(EACCES);
        if (code != 0) FermeFd(fd);
        return code;
    }
    return CodeErrno(EEXIST);
}

class LecturePosix final : public FichierLecture {
public:
    explicit LecturePosix(int fd) : fd_(fd) {}
    ~LecturePosix() override { FermeFd(fd_); }
    int Lit(char* tampon, std::size_t taille, std::size_t& lus) override {
        for (;;) {
            const ssize_t n = ::read(fd_, tampon, taille);
            if (n >= 0) {
                lus = static_cast<std::size_t>(n);
                return 0;
            }
            if (errno != EINTR) return CodeErrno(errno);
        }
    }
    int Ferme() override {
        // Closing a file read gives no error worth a report.
        const int code = FermeFd(fd_);
        return code == CodeEcritureDisque ? CodeLectureDisque : code;
    }
    void Patiente(int millisecondes) override { Dort(millisecondes); }

private:
    int fd_;
};

class EcriturePosix final : public FichierEcriture {
public:
    explicit EcriturePosix(int fd) : fd_(fd) {}
    ~EcriturePosix() override { FermeFd(fd_); }
    int Ecrit(const char* octets, std::size_t taille) override { return EcritTout(fd_, octets, taille); }
    // Some file systems cannot flush a file (EINVAL); their writes are as
    // durable as they make them.
    int Ferme() override {
        const int code = fd_ < 0 || ::fsync(fd_) == 0 || errno == EINVAL ? 0 : CodeEcriture(errno);
        const int fermeture = FermeFd(fd_);
        return code != 0 ? code : fermeture;
    }

private:
    int fd_;
};

class ProvisoirePosix final : public FichierProvisoire {
public:
    ProvisoirePosix(int dossier, std::string nom, int fd) : dossier_(dossier), nom_(std::move(nom)), fd_(fd) {}
    ~ProvisoirePosix() override { Supprime(); }
    int Ecrit(const char* octets, std::size_t taille) override { return EcritTout(fd_, octets, taille); }
    // Created private, the file gets the account's usual access only once
    // its bytes are all on disk.
    int Termine() override {
        if (::fsync(fd_) != 0) return CodeEcriture(errno);
        const mode_t masque = ::umask(0);
        ::umask(masque);
        return ::fchmod(fd_, 0666 & ~masque) == 0 ? 0 : CodeErrno(errno);
    }
    // The folder is held by a handle that only names it: it is flushed
    // through a descriptor opened from that handle.
    int Remplace(const std::string& nom) override {
        if (::renameat(dossier_, nom_.c_str(), dossier_, nom.c_str()) != 0) return CodeErrno(errno);
        place_ = true;
        const int fermeture = FermeFd(fd_);
        if (fermeture != 0) return fermeture;
        Descripteur lu(::openat(dossier_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (lu.fd < 0) return CodeErrno(errno);
        // Some file systems cannot flush a folder (EINVAL); their renames
        // are as durable as they make them.
        return ::fsync(lu.fd) == 0 || errno == EINVAL ? 0 : CodeEcriture(errno);
    }
    // Only the file this run created is removed: the name is checked to
    // still give it (same device and inode) just before.
    int Supprime() override {
        if (place_ || fd_ < 0) return FermeFd(fd_);
        struct stat sien {}, present {};
        int code = 0;
        if (::fstat(fd_, &sien) != 0) {
            code = CodeErrno(errno);
        } else if (::fstatat(dossier_, nom_.c_str(), &present, AT_SYMLINK_NOFOLLOW) == 0) {
            if (present.st_dev == sien.st_dev && present.st_ino == sien.st_ino &&
                ::unlinkat(dossier_, nom_.c_str(), 0) != 0)
                code = CodeErrno(errno);
        } else if (errno != ENOENT) {
            code = CodeErrno(errno);
        }
        const int fermeture = FermeFd(fd_);
        return code != 0 ? code : fermeture;
    }
    bool EnPlace() const override { return place_; }

private:
    int dossier_; // held by the Dossier, which outlives the file
    std::string nom_;
    int fd_;
    bool place_ = false;
};

// Takes the account uid for good, as PrendCompteProprietaire says: groups
// first, then the group, then the user, since root's rights go with the last.
// The ids are read back, and root's must be out of reach.
int PrendCompte(uid_t uid, gid_t gidDossier) {
    long taille = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> tampon(static_cast<std::size_t>(taille > 0 ? taille : 16384));
    struct passwd compte {}, *trouve = nullptr;
    gid_t gid = gidDossier;
    if (::getpwuid_r(uid, &compte, tampon.data(), tampon.size(), &trouve) == 0 && trouve != nullptr) {
        gid = compte.pw_gid;
        if (::initgroups(compte.pw_name, gid) != 0) return CodeErrno(errno);
    } else if (::setgroups(0, nullptr) != 0) {
        return CodeErrno(errno);
    }
    if (::setresgid(gid, gid, gid) != 0 || ::setresuid(uid, uid, uid) != 0) return CodeErrno(errno);
    uid_t r = 0, e = 0, s = 0;
    gid_t rg = 0, eg = 0, sg = 0;
    if (::getresuid(&r, &e, &s) != 0 || ::getresgid(&rg, &eg, &sg) != 0) return CodeErrno(errno);
    if (r != uid || e != uid || s != uid || rg != gid || eg != gid || sg != gid) return CodeErrno(EPERM);
    if (::setuid(0) == 0) return CodeErrno(EPERM);
    return 0;
}

// A lock held throughout the wait of an open that waits is refused access, as
// a file that cannot be had.
int Refuse(int code) { return code == CodeVerrouille ? CodeErrno(EWOULDBLOCK) : code; }

class DossierPosix final : public Dossier {
public:
    DossierPosix(int fd, std::shared_ptr<Attente> attente) : fd_(fd), attente_(std::move(attente)) {}
    ~DossierPosix() override { FermeFd(fd_); }
    int OuvreLecture(const std::string& nom, std::unique_ptr<FichierLecture>& fichier, Liens liens) override {
        int fd = -1;
        const int code = Refuse(OuvreLectureDans(fd_, nom, liens, attente_.get(), fd));
        if (code == 0) fichier = std::make_unique<LecturePosix>(fd);
        return code;
    }
    int OuvreLectureSansAttente(const std::string& nom, std::unique_ptr<FichierLecture>& fichier,
                                Liens liens) override {
        int fd = -1;
        const int code = OuvreLectureDans(fd_, nom, liens, nullptr, fd);
        if (code == 0) fichier = std::make_unique<LecturePosix>(fd);
        return code;
    }
    int CreeEcriture(const std::string& nom, std::unique_ptr<FichierEcriture>& fichier) override {
        int fd = -1;
        int code = CreeSansFichierPose(fd_, nom, fd);
        if (code == 0) code = Refuse(PrendEcriture(attente_.get(), fd));
        if (code == 0) fichier = std::make_unique<EcriturePosix>(fd);
        return code;
    }
    // O_EXCL with O_NOFOLLOW takes nothing that stands under the name, not
    // even a link to nowhere; 64 random bits make the name unguessable, and
    // a name met anyway is drawn again.
    int CreeProvisoire(const std::string& debut, std::string& nom,
                       std::unique_ptr<FichierProvisoire>& fichier) override {
        int code = 0;
        for (int essai = 0; essai < 8; ++essai) {
            unsigned char aleas[8];
            if (::getentropy(aleas, sizeof aleas) != 0) return CodeErrno(errno);
            nom = NomProvisoire(debut, aleas);
            const int fd = ::openat(fd_, nom.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd >= 0) {
                fichier = std::make_unique<ProvisoirePosix>(fd_, nom, fd);
                return 0;
            }
            code = CodeErrno(errno);
            if (errno != EEXIST) break;
        }
        return code;
    }
    // Each name is checked again on the file itself, through a handle, just
    // before it goes; a file that another account owns is never removed.
    int SupprimeAbandonnes(const std::string& debut) override {
        const int lu = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (lu < 0) return 0;
        DIR* liste = ::fdopendir(lu);
        if (liste == nullptr) {
            ::close(lu);
            return 0;
        }
        std::vector<std::string> noms;
        while (const struct dirent* entree = ::readdir(liste))
            if (EstNomProvisoire(entree->d_name, debut)) noms.push_back(entree->d_name);
        ::closedir(liste);
        int supprimes = 0;
        const std::time_t maintenant = std::time(nullptr);
        for (const std::string& nom : noms) {
            struct stat etat {};
            if (::fstatat(fd_, nom.c_str(), &etat, AT_SYMLINK_NOFOLLOW) != 0) continue;
            if (!S_ISREG(etat.st_mode) || etat.st_uid != ::geteuid() || etat.st_mtime > maintenant - 3600) continue;
            if (::unlinkat(fd_, nom.c_str(), 0) == 0) ++supprimes;
        }
        return supprimes;
    }
    int PrendCompteProprietaire() override {
        if (::geteuid() != 0) return 0;
        struct stat etat {};
        if (::fstat(fd_, &etat) != 0) return CodeErrno(errno);
        return etat.st_uid == 0 ? 0 : PrendCompte(etat.st_uid, etat.st_gid);
    }

private:
    int fd_;
    std::shared_ptr<Attente> attente_;
};

// The terminal's settings while a key is awaited, restored on the way out,
// also when a signal ends the wait.
struct termios g_terminal {};
volatile std::sig_atomic_t g_terminalModifie = 0;

extern "C" void RestaureTerminal(int signal) {
    if (g_terminalModifie != 0) ::tcsetattr(STDIN_FILENO, TCSANOW, &g_terminal);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

class PlateformePosix final : public Plateforme {
public:
    explicit PlateformePosix(int attenteVerrouMs) : attente_(std::make_shared<Attente>(attenteVerrouMs)) {}

    void EffaceConsole() override {
        if (::isatty(STDOUT_FILENO) == 1) EcritSortie("\x1b[H\x1b[2J\x1b[3J");
    }

    void AttendTouche() override {
        char octet = 0;
        if (::isatty(STDIN_FILENO) == 1 && ::tcgetattr(STDIN_FILENO, &g_terminal) == 0) {
            struct termios brut = g_terminal;
            brut.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
            brut.c_cc[VMIN] = 1;
            brut.c_cc[VTIME] = 0;
            for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) std::signal(s, RestaureTerminal);
            g_terminalModifie = 1;
            ::tcsetattr(STDIN_FILENO, TCSANOW, &brut);
            while (::read(STDIN_FILENO, &octet, 1) < 0 && errno == EINTR) {}
            // A key can send several bytes (an arrow's escape sequence, a
            // UTF-8 letter): the rest is dropped, not left for the shell.
            ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_terminal);
            g_terminalModifie = 0;
            return;
        }
        // No terminal: a byte, the end of input or a closed input ends the wait.
        while (::read(STDIN_FILENO, &octet, 1) < 0 && errno == EINTR) {}
    }

    DateLocale DateDuJour() override {
        const std::time_t maintenant = std::time(nullptr);
        struct tm local {};
        ::localtime_r(&maintenant, &local);
        return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    }

    void EcritSortie(std::string_view texte) override { EcritTout(STDOUT_FILENO, texte.data(), texte.size()); }
    void EcritErreur(std::string_view texte) override { EcritTout(STDERR_FILENO, texte.data(), texte.size()); }

    // The folder's path is looked up here once, links on it followed as the
    // system does: it is the path the user gave. It is held only to name
    // what is in it, so a folder that may be entered but not listed serves.
    int OuvreDossierDe(const std::string& chemin, std::unique_ptr<Dossier>& dossier, std::string& nom,
                       std::string& dossierVu) override {
        const std::size_t barre = chemin.rfind('/');
        nom = barre == std::string::npos ? chemin : chemin.substr(barre + 1);
        dossierVu = chemin.substr(0, chemin.size() - nom.size());
        if (nom.empty() || nom == "." || nom == "..") return CodeErrno(ENOTDIR);
        const std::string cheminDossier = barre == std::string::npos ? "." : barre == 0 ? "/" : dossierVu;
        const int fd = ::open(cheminDossier.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return CodeErrno(errno);
        dossier = std::make_unique<DossierPosix>(fd, attente_);
        return 0;
    }

    std::string TexteSysteme(int code) override {
        return code > CodeSysteme ? std::string(std::strerror(code - CodeSysteme)) : std::string();
    }

    Langue LangueInterface() override {
        for (const char* nom : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* valeur = std::getenv(nom);
            if (valeur == nullptr || *valeur == '\0') continue;
            return std::strncmp(valeur, "en", 2) == 0 ? Langue::Anglais : Langue::Francais;
        }
        return Langue::Francais;
    }

    int AttenduVerrouMs() override { return attente_->attenduMs.load(); }

private:
    std::shared_ptr<Attente> attente_;
};

} // namespace

// A standard descriptor left closed by whoever started the run would be the
// first number the system gives to a file of the run: the report meant for
// standard error would then go into that file.
void OuvreDescripteursStandard() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int nul = ::open("/dev/null", O_RDWR);
        if (nul > fd) {
            ::dup2(nul, fd);
            ::close(nul);
        }
    }
}

std::unique_ptr<Plateforme> PlateformeSysteme(int attenteVerrouMs) {
    OuvreDescripteursStandard();
    // Past a file-size limit a write then fails with EFBIG, reported as a
    // full disk, instead of the signal ending the run without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    return std::make_unique<PlateformePosix>(attenteVerrouMs);
}

} // namespace rm
