#include "testsupport/lanceur.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <thread>

#include <fcntl.h>
#include <grp.h>
#include <semaphore.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace rm::test {

namespace fs = std::filesystem;

namespace {

// The libfaketime found when the build was configured, "" when none was.
const std::string& LibFaketime() {
    static const std::string chemin = fs::exists(RM_LIBFAKETIME) ? RM_LIBFAKETIME : "";
    return chemin;
}

// A temporary file for one of the child's streams, already unlinked.
int FichierFlux() {
    std::string modele = (fs::temp_directory_path() / "rm-flux-XXXXXX").string();
    const int fd = ::mkstemp(modele.data());
    if (fd < 0) throw std::runtime_error("mkstemp failed");
    ::unlink(modele.c_str());
    return fd;
}

std::string LitFd(int fd) {
    std::string texte;
    ::lseek(fd, 0, SEEK_SET);
    char tampon[1 << 16];
    for (ssize_t n; (n = ::read(fd, tampon, sizeof tampon)) > 0;) texte.append(tampon, static_cast<std::size_t>(n));
    ::close(fd);
    return texte;
}

// The semaphore and shared memory that libfaketime keeps between a program
// and its children, made for one run and named to it through
// FAKETIME_SHARED, so that no preloaded process makes a pair of its own: a
// process that is killed, ends by _exit or replaces itself by exec never
// removes the pair it made, and a later one of the same number then fails to
// make its own. The memory says, as the faketime wrapper's does, that the
// run's start is not known yet: the run's first process puts its own there
// and its children go on from it. (A zeroed one is a start at 1970, which a
// process that reads it after its own start, as one under AddressSanitizer
// does, takes: its clock then shows the date asked for plus 57 years.)
// Readable and writable by every account, for the runs made by another;
// removed once the run has ended.
class PaireFaketime {
public:
    PaireFaketime() : PaireFaketime(Numero()) {}
    explicit PaireFaketime(const std::string& numero)
        : sem_("/rm-essai-faketime-sem-" + numero), shm_("/rm-essai-faketime-shm-" + numero) {
        const mode_t masque = ::umask(0);
        for (int essai = 0; essai < 2 && !Cree(); ++essai) Retire(); // one left by an earlier process of this number
        ::umask(masque);
        if (!cree_) throw std::runtime_error("cannot make libfaketime's shared semaphore and memory");
    }
    ~PaireFaketime() {
        if (::getpid() == createur_) Retire();
    }
    PaireFaketime(const PaireFaketime&) = delete;
    PaireFaketime& operator=(const PaireFaketime&) = delete;
    std::string Variable() const { return "FAKETIME_SHARED=" + sem_ + " " + shm_; }

private:
    bool Cree() {
        sem_t* sem = ::sem_open(sem_.c_str(), O_CREAT | O_EXCL, 0666, 1);
        if (sem == SEM_FAILED) return false;
        ::sem_close(sem);
        const int fd = ::shm_open(shm_.c_str(), O_CREAT | O_EXCL | O_RDWR, 0666);
        // More than libfaketime keeps there: two counters, then the start in
        // real, monotonic, raw and boot time, each unknown (-1 nanoseconds).
        const std::int64_t debut[10] = {0, 0, 0, -1, 0, -1, 0, -1, 0, -1};
        cree_ = fd >= 0 && ::ftruncate(fd, 4096) == 0 &&
                ::pwrite(fd, debut, sizeof debut, 0) == static_cast<ssize_t>(sizeof debut);
        if (fd >= 0) ::close(fd);
        if (!cree_) Retire();
        return cree_;
    }
    void Retire() {
        ::sem_unlink(sem_.c_str());
        ::shm_unlink(shm_.c_str());
    }
    // This process's number and its count of runs: a name of its own.
    static std::string Numero() {
        static std::atomic<unsigned> compte{0};
        return std::to_string(::getpid()) + "-" + std::to_string(compte++);
    }
    std::string sem_, shm_;
    pid_t createur_ = ::getpid();
    bool cree_ = false;
};

// This process's environment with the clock shim in place of any earlier
// one. "@" starts the clock at the date and lets it run. Only the date is
// chosen: the monotonic clock and the files' times stay real.
// The language is the one asked for, whatever this account's.
std::vector<std::string> Environnement(const std::string& date, const std::string& langue,
                                       const PaireFaketime& paire) {
    std::vector<std::string> env;
    for (char** v = environ; *v != nullptr; ++v) {
        const std::string_view e = *v;
        if (e.starts_with("LD_PRELOAD=") || e.starts_with("FAKETIME") || e.starts_with("NO_FAKE_STAT=")) continue;
        if (e.starts_with("LANG=") || e.starts_with("LC_ALL=") || e.starts_with("LC_MESSAGES=")) continue;
        env.emplace_back(e);
    }
    // LC_ALL comes first for a POSIX program, and Wine takes the Windows
    // interface language from it.
    env.push_back("LC_ALL=" + langue);
    env.push_back("LD_PRELOAD=" + LibFaketime());
    env.push_back("FAKETIME=@" + date);
    env.push_back("FAKETIME_DONT_FAKE_MONOTONIC=1");
    env.push_back("NO_FAKE_STAT=1");
    env.push_back(paire.Variable());
    return env;
}

std::vector<char*> Pointeurs(std::vector<std::string>& textes) {
    std::vector<char*> p;
    for (std::string& t : textes) p.push_back(t.data());
    p.push_back(nullptr);
    return p;
}

// In the child: its input as asked, its two streams, its folder, its account.
bool PrepareEnfant(Entree entree, const int tube[2], int sortie, int erreur, const fs::path& dossier, uid_t compte) {
    if (entree == Entree::Nulle) {
        const int vide = ::open("/dev/null", O_RDONLY);
        if (vide < 0 || ::dup2(vide, 0) < 0) return false;
    } else if (entree == Entree::Fermee) {
        ::close(0);
    } else {
        if (::dup2(tube[0], 0) < 0) return false;
        ::close(tube[0]);
        ::close(tube[1]);
    }
    if (::dup2(sortie, 1) < 0 || ::dup2(erreur, 2) < 0 || ::chdir(dossier.c_str()) != 0) return false;
    return compte == 0 || (::setgroups(0, nullptr) == 0 && ::setgid(compte) == 0 && ::setuid(compte) == 0);
}

} // namespace

std::string SansDateChoisie() {
    if (!LibFaketime().empty()) return {};
    return "no libfaketime (Debian package libfaketime): the tool cannot be run at a chosen date";
}

std::vector<std::string> Programme(const std::string& construit) {
    const char* windows = std::getenv("RM_E2E_WINDOWS");
    if (windows == nullptr || *windows == '\0') return {construit};
    std::vector<std::string> commande;
    const std::string_view emulateur = std::getenv("RM_E2E_EMULATEUR") ? std::getenv("RM_E2E_EMULATEUR") : "";
    for (std::size_t debut = 0; debut < emulateur.size();) {
        const std::size_t fin = std::min(emulateur.find('|', debut), emulateur.size());
        if (fin > debut) commande.emplace_back(emulateur.substr(debut, fin - debut));
        debut = fin + 1;
    }
    commande.push_back((fs::path(windows) / fs::path(construit).filename()).string() + ".exe");
    return commande;
}

bool SousWine() {
    const char* windows = std::getenv("RM_E2E_WINDOWS");
    return windows != nullptr && *windows != '\0';
}

Execution Lance(const std::string& binaire, const fs::path& dossier, const Lancement& l) {
    return Lance(std::vector<std::string>{binaire}, dossier, l);
}

Execution Lance(const std::vector<std::string>& commande, const fs::path& dossier, const Lancement& l) {
    if (const std::string raison = SansDateChoisie(); !raison.empty()) throw std::runtime_error(raison);
    const bool parTube = l.entree == Entree::TubeFerme || l.entree == Entree::TubeUnOctet;
    int tube[2] = {-1, -1};
    if (parTube && ::pipe(tube) != 0) throw std::runtime_error("pipe failed");
    const int sortie = FichierFlux();
    const int erreur = FichierFlux();
    const std::string rapport = (dossier.parent_path() / ("rm-mesure-" + dossier.filename().string() + ".txt")).string();
    std::vector<std::string> args;
    if (!l.mesureur.empty()) args = {l.mesureur, rapport};
    args.insert(args.end(), commande.begin(), commande.end());
    args.insert(args.end(), l.arguments.begin(), l.arguments.end());
    const PaireFaketime paire;
    std::vector<std::string> env = Environnement(l.date, l.langue, paire);
    std::vector<char*> argv = Pointeurs(args), envp = Pointeurs(env);

    // Writes to a pipe whose reader has gone then fail instead of ending this
    // process; the run gets the default back.
    ::signal(SIGPIPE, SIG_IGN);
    const auto debut = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        ::setpgid(0, 0);
        ::signal(SIGPIPE, SIG_DFL);
        if (!PrepareEnfant(l.entree, tube, sortie, erreur, dossier, l.compte)) ::_exit(126);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::setpgid(pid, pid); // also here, so that the group exists before any kill
    if (parTube) ::close(tube[0]);
    bool entreeDonnee = !parTube;
    Execution x;
    bool actif = static_cast<bool>(l.pendant);
    int etat = 0;
    struct rusage usage {};
    for (;;) {
        const pid_t fini = ::wait4(pid, &etat, WNOHANG, &usage);
        if (fini == pid) break;
        if (fini < 0 && errno != EINTR) throw std::runtime_error("wait4 failed");
        const std::chrono::duration<double> ecoule = std::chrono::steady_clock::now() - debut;
        if (!entreeDonnee && ecoule.count() >= l.delaiEntree) {
            // A byte alone must end the wait: the pipe stays open after it.
            // (A run that ended meanwhile makes the write fail, not kill.)
            if (l.entree == Entree::TubeUnOctet) {
                (void)!::write(tube[1], "k", 1);
            } else {
                ::close(tube[1]);
                tube[1] = -1;
            }
            entreeDonnee = true;
        }
        if (!x.hors_delai && ecoule.count() > l.limiteSecondes) {
            x.hors_delai = true;
            ::kill(-pid, SIGKILL);
        }
        if (actif) actif = l.pendant(pid);
        std::this_thread::sleep_for(std::chrono::microseconds(actif ? 200 : 2000));
    }
    // A run that could not use the shared pair (one whose address space is
    // limited, say) made its own under its number: it goes with the run.
    const std::string numero = std::to_string(pid);
    ::sem_unlink(("/faketime_sem_" + numero).c_str());
    ::shm_unlink(("/faketime_shm_" + numero).c_str());
    x.finiAvantEntree = !entreeDonnee;
    if (tube[1] >= 0) ::close(tube[1]);
    x.secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    x.rssMaxKo = usage.ru_maxrss;
    x.termine = WIFEXITED(etat);
    if (x.termine) x.statut = WEXITSTATUS(etat);
    if (WIFSIGNALED(etat)) x.signal = WTERMSIG(etat);
    x.sortie = LitFd(sortie);
    x.erreur = LitFd(erreur);
    if (x.termine && (x.statut == 126 || x.statut == 127) && x.erreur.empty())
        throw std::runtime_error("cannot start " + args[0] + " in " + dossier.string());
    if (!l.mesureur.empty() && x.termine && x.statut == 0) {
        // The measured run's own ending, as rm_mesure saw it.
        std::ifstream f(rapport);
        if (!(f >> x.statut >> x.signal >> x.rssMaxKo)) throw std::runtime_error("rm_mesure left no report");
        x.termine = x.signal == 0;
        f.close();
        fs::remove(rapport);
    }
    return x;
}

} // namespace rm::test
