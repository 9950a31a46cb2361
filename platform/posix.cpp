// The platform services on Linux and other POSIX systems. The export is held
// with a shared advisory lock and the summary with an exclusive one, so that
// two runs, or a run and a program that locks the files, do not collide. The
// export is read through a link only when the link is trusted; the summary is
// never written through one, nor into a file that another account planted.
#include "platform/platform.hpp"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace rm {

namespace {

// The run's result code for a system error number.
int CodeErrno(int erreur) {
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
    case ELOOP:  // a link where none is followed
    case ENXIO:  // a FIFO that nothing reads, or a socket
        return 5;
    case EBADF: return 6;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return 101;
    default: return CodeSysteme + erreur;
    }
}

// Writes all taille bytes, again after an interrupted write. Returns 0 or a
// result code.
int EcritTout(int fd, const char* octets, std::size_t taille) {
    while (taille > 0) {
        const ssize_t ecrits = ::write(fd, octets, taille);
        if (ecrits < 0) {
            if (errno == EINTR) continue;
            return CodeErrno(errno);
        }
        octets += ecrits;
        taille -= static_cast<std::size_t>(ecrits);
    }
    return 0;
}

// Takes an advisory lock without waiting. A file system without locks does
// not keep the tool from working; a lock held by another program does.
int Verrouille(int fd, int mode) {
    if (::flock(fd, mode | LOCK_NB) == 0) return 0;
    const int erreur = errno;
    if (erreur == ENOLCK || erreur == EINVAL || erreur == EOPNOTSUPP) return 0;
    return CodeErrno(erreur);
}

// Checks on the descriptor itself what was opened, and only then locks it,
// makes it blocking again and, for writing, empties it; closes it on a
// refusal. Only a regular file is taken; for writing it must also have no
// other name, since emptying it would empty every one of them.
int PrendFichier(int& fd, bool ecriture, int verrou) {
    struct stat etat {};
    int code = ::fstat(fd, &etat) != 0 ? CodeErrno(errno) : 0;
    if (code == 0 && (!S_ISREG(etat.st_mode) || (ecriture && etat.st_nlink != 1))) code = CodeErrno(EACCES);
    if (code == 0) code = Verrouille(fd, verrou);
    if (code == 0 && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) code = CodeErrno(errno);
    if (code == 0 && ecriture && ::ftruncate(fd, 0) != 0) code = CodeErrno(errno);
    if (code != 0) {
        ::close(fd);
        fd = -1;
    }
    return code;
}

// A folder opened only to reach the names in it and to know its owner: with
// O_PATH it needs no right to list it.
#ifdef O_PATH
constexpr int DrapeauxDossier = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int DrapeauxDossier = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

// The folder part of a path and its last name: "a/b/c" gives "a/b" and "c",
// "c" gives "." and "c", "/c" gives "/" and "c". A path that ends in a
// folder's name ("a/", "a/..") gives the path itself and ".".
void Separe(const std::string& chemin, std::string& dossier, std::string& nom) {
    const std::size_t barre = chemin.rfind('/');
    dossier = barre == std::string::npos ? "." : barre == 0 ? "/" : chemin.substr(0, barre);
    nom = barre == std::string::npos ? chemin : chemin.substr(barre + 1);
    if (nom.empty() || nom == "." || nom == "..") {
        dossier = chemin;
        nom = ".";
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
};

// The text of the link nom in the folder dossier, when the link may be
// followed: its owner is the account running or the folder's owner (the
// rule that Linux applies, with fs.protected_symlinks, to sticky folders that
// all may write; here it holds in every folder, whatever the setting).
// Returns 0 and sets cible, 5 for a link planted by another account, -1 when
// nom is no longer a link (the caller opens it again), or another code.
// Owner and text are read from the same link: with O_PATH from a descriptor
// of the link itself, otherwise by checking that the link read is the one
// whose owner was checked.
int LienDeConfiance(int dossier, const std::string& nom, std::string& cible) {
    struct stat etatDossier {}, etatLien {};
    if (::fstat(dossier, &etatDossier) != 0) return CodeErrno(errno);
    char texte[4096];
    ssize_t n = -1;
#ifdef O_PATH
    const Descripteur lien(::openat(dossier, nom.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (lien.fd < 0) return CodeErrno(errno);
    if (::fstat(lien.fd, &etatLien) != 0) return CodeErrno(errno);
    if (!S_ISLNK(etatLien.st_mode)) return -1;
    if (etatLien.st_uid != ::geteuid() && etatLien.st_uid != etatDossier.st_uid) return CodeErrno(EACCES);
    n = ::readlinkat(lien.fd, "", texte, sizeof texte);
#else
    struct stat apres {};
    if (::fstatat(dossier, nom.c_str(), &etatLien, AT_SYMLINK_NOFOLLOW) != 0) return CodeErrno(errno);
    if (!S_ISLNK(etatLien.st_mode)) return -1;
    if (etatLien.st_uid != ::geteuid() && etatLien.st_uid != etatDossier.st_uid) return CodeErrno(EACCES);
    n = ::readlinkat(dossier, nom.c_str(), texte, sizeof texte);
    if (n >= 0 && (::fstatat(dossier, nom.c_str(), &apres, AT_SYMLINK_NOFOLLOW) != 0 ||
                   apres.st_ino != etatLien.st_ino || apres.st_dev != etatLien.st_dev ||
                   apres.st_ctime != etatLien.st_ctime))
        return -1;
#endif
    if (n < 0) return CodeErrno(errno);
    if (static_cast<std::size_t>(n) == sizeof texte) return CodeErrno(ENAMETOOLONG);
    if (n == 0) return CodeErrno(ENOENT);
    cible.assign(texte, static_cast<std::size_t>(n));
    return 0;
}

// Opens nom in the folder dossier for reading, a link at its name followed
// only when LienDeConfiance allows it, and so on for a link that it points
// to, each in its own folder; the folders on the way are the system's to
// resolve. Opens with O_NONBLOCK so that a FIFO cannot hold the run. Returns
// 0 and sets fd, or a result code. OuvreSansLienPose does the same for a path.
int OuvreSansLienPoseDans(int dossier, std::string nom, int& fd) {
    std::string sousDossier, cible;
    Descripteur suivant; // the folder of the last link followed
    int d = dossier;
    for (int sauts = 0; sauts <= 40; ++sauts) {
        fd = ::openat(d, nom.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) return 0;
        if (errno != ELOOP && errno != EMLINK) return CodeErrno(errno);
        const int code = LienDeConfiance(d, nom, cible);
        if (code == -1) continue;
        if (code != 0) return code;
        // The link's text is resolved from the folder that holds the link.
        Separe(cible, sousDossier, nom);
        suivant.Remplace(::openat(d, sousDossier.c_str(), DrapeauxDossier));
        if (suivant.fd < 0) return CodeErrno(errno);
        d = suivant.fd;
    }
    return CodeErrno(ELOOP);
}

int OuvreSansLienPose(const std::string& chemin, int& fd) {
    std::string dossier, nom;
    Separe(chemin, dossier, nom);
    const Descripteur d(::open(dossier.c_str(), DrapeauxDossier));
    if (d.fd < 0) return CodeErrno(errno);
    return OuvreSansLienPoseDans(d.fd, nom, fd);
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

// Opens chemin for writing, creating it when no file is there. O_NOFOLLOW: a
// symbolic link in its place, even one that points nowhere, is refused
// rather than followed to a file elsewhere. An existing file is opened
// without O_CREAT, so that it is known to be found rather than made, and
// refused when PoseParAutrui. Nothing is emptied here. Returns 0 and sets
// fd, or a result code.
int CreeSansFichierPose(const std::string& chemin, int& fd) {
    std::string dossier, nom;
    Separe(chemin, dossier, nom);
    const Descripteur d(::open(dossier.c_str(), DrapeauxDossier));
    if (d.fd < 0) return CodeErrno(errno);
    constexpr int drapeaux = O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    for (int essai = 0; essai < 8; ++essai) {
        fd = ::openat(d.fd, nom.c_str(), drapeaux | O_CREAT | O_EXCL, 0666);
        if (fd >= 0) return 0;
        if (errno != EEXIST) return CodeErrno(errno);
        fd = ::openat(d.fd, nom.c_str(), drapeaux);
        if (fd < 0 && errno == ENOENT) continue; // removed in between: made afresh
        if (fd < 0) return CodeErrno(errno);
        struct stat etatDossier {}, etat {};
        int code = ::fstat(d.fd, &etatDossier) != 0 || ::fstat(fd, &etat) != 0 ? CodeErrno(errno) : 0;
        if (code == 0 && PoseParAutrui(etatDossier, etat)) code = CodeErrno(EACCES);
        if (code != 0) {
            ::close(fd);
            fd = -1;
        }
        return code;
    }
    return CodeErrno(EEXIST);
}

int FermeFd(int& fd) {
    if (fd < 0) return 0;
    const int resultat = ::close(fd);
    fd = -1;
    return resultat == 0 || errno == EINTR ? 0 : CodeErrno(errno);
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
    int Ferme() override { return FermeFd(fd_); }
    void Patiente(int millisecondes) override {
        struct timespec reste {millisecondes / 1000, (millisecondes % 1000) * 1000000L};
        while (::nanosleep(&reste, &reste) != 0 && errno == EINTR) {}
    }

private:
    int fd_;
};

class EcriturePosix final : public FichierEcriture {
public:
    explicit EcriturePosix(int fd) : fd_(fd) {}
    ~EcriturePosix() override { FermeFd(fd_); }
    int Ecrit(const char* octets, std::size_t taille) override { return EcritTout(fd_, octets, taille); }
    int Ferme() override { return FermeFd(fd_); }

private:
    int fd_;
};

// The picture's files, all looked up from the folder's descriptor.

// Opens nom in the folder dossier for reading as OuvreFichier does a path:
// without waiting on a FIFO, a regular file only, with a shared lock.
int OuvreLectureDans(int dossier, const std::string& nom, Liens liens, int& fd) {
    if (liens == Liens::Tous) {
        fd = ::openat(dossier, nom.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) return CodeErrno(errno);
    } else if (const int code = OuvreSansLienPoseDans(dossier, nom, fd); code != 0) {
        return code;
    }
    return PrendFichier(fd, false, LOCK_SH);
}

class ProvisoirePosix final : public FichierProvisoire {
public:
    ProvisoirePosix(int dossier, std::string nom, int fd) : dossier_(dossier), nom_(std::move(nom)), fd_(fd) {}
    ~ProvisoirePosix() override { Supprime(); }
    int Ecrit(const char* octets, std::size_t taille) override { return EcritTout(fd_, octets, taille); }
    // Created private, the file gets the account's usual access only once
    // its bytes are all on disk.
    int Termine() override {
        if (::fsync(fd_) != 0) return CodeErrno(errno);
        const mode_t masque = ::umask(0);
        ::umask(masque);
        return ::fchmod(fd_, 0666 & ~masque) == 0 ? 0 : CodeErrno(errno);
    }
    int Remplace(const std::string& nom) override {
        if (::renameat(dossier_, nom_.c_str(), dossier_, nom.c_str()) != 0) return CodeErrno(errno);
        place_ = true;
        // Some file systems cannot flush a folder (EINVAL); their renames
        // are as durable as they make them.
        int code = ::fsync(dossier_) == 0 || errno == EINVAL ? 0 : CodeErrno(errno);
        const int fermeture = FermeFd(fd_);
        return code != 0 ? code : fermeture;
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

private:
    int dossier_; // held by the Dossier, which outlives the file
    std::string nom_;
    int fd_;
    bool place_ = false;
};

class DossierPosix final : public Dossier {
public:
    explicit DossierPosix(int fd) : fd_(fd) {}
    ~DossierPosix() override { FermeFd(fd_); }
    int OuvreLecture(const std::string& nom, std::unique_ptr<FichierLecture>& fichier, Liens liens) override {
        int fd = -1;
        const int code = OuvreLectureDans(fd_, nom, liens, fd);
        if (code == 0) fichier = std::make_unique<LecturePosix>(fd);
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
            static constexpr char Chiffres[] = "0123456789abcdef";
            nom = debut;
            for (unsigned char a : aleas) {
                nom += Chiffres[a >> 4];
                nom += Chiffres[a & 15];
            }
            nom += ".tmp";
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

private:
    int fd_;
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

    int OuvreLecture(const std::string& chemin, std::unique_ptr<FichierLecture>& fichier, Liens liens) override {
        int fd = -1;
        int code = 0;
        if (liens == Liens::Tous) {
            fd = ::open(chemin.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0) code = CodeErrno(errno);
        } else {
            code = OuvreSansLienPose(chemin, fd);
        }
        if (code == 0) code = PrendFichier(fd, false, LOCK_SH);
        if (code == 0) fichier = std::make_unique<LecturePosix>(fd);
        return code;
    }

    int CreeEcriture(const std::string& chemin, std::unique_ptr<FichierEcriture>& fichier) override {
        int fd = -1;
        int code = CreeSansFichierPose(chemin, fd);
        if (code == 0) code = PrendFichier(fd, true, LOCK_EX);
        if (code == 0) fichier = std::make_unique<EcriturePosix>(fd);
        return code;
    }

    // The folder's path is looked up here once; a link on it is followed.
    int OuvreDossierDe(const std::string& chemin, std::unique_ptr<Dossier>& dossier, std::string& nom) override {
        const std::size_t barre = chemin.rfind('/');
        nom = barre == std::string::npos ? chemin : chemin.substr(barre + 1);
        if (nom.empty()) return CodeErrno(ENOTDIR);
        const std::string chemin_dossier =
            barre == std::string::npos ? "." : barre == 0 ? "/" : chemin.substr(0, barre);
        const int fd = ::open(chemin_dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return CodeErrno(errno);
        dossier = std::make_unique<DossierPosix>(fd);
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

std::unique_ptr<Plateforme> PlateformeSysteme() {
    OuvreDescripteursStandard();
    return std::make_unique<PlateformePosix>();
}

} // namespace rm
