/*
 * Runs a built program as a child process in a given folder and hands back what it did: its status
 * or ending signal, its two output streams, its time and its peak memory. Each stream goes to an
 * unlinked temporary file, read back once the child has been reaped, so a child that writes a lot
 * never blocks on a full pipe. The rest gives tests a folder removed with its object, whole-file
 * reads and writes, and the file names that go with today's date.
 */
#include "testsupport/binaire.hpp"

#include "run/periode.hpp"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace rm::essai {

namespace fs = std::filesystem;

DossierTemp::DossierTemp() {
    // mkdtemp replaces the six X in place, so it needs a modifiable string that then holds the
    // real path.
    std::string modele = (fs::temp_directory_path() / "rm-essai-XXXXXX").string();
    if (::mkdtemp(modele.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    chemin_ = modele;
}

DossierTemp::~DossierTemp() {
    std::error_code ignore;
    // A test may have mounted a small file system on a folder inside.
    for (const auto& e : fs::directory_iterator(chemin_, ignore))
        if (e.is_directory(ignore)) ::umount2(e.path().c_str(), MNT_DETACH);
    fs::remove_all(chemin_, ignore);
}

namespace {

Periode PeriodeDuJour() {
    const std::time_t maintenant = std::time(nullptr);
    struct tm local {};
    ::localtime_r(&maintenant, &local);
    // tm counts years from 1900 and months from 0: 126 and 2 become 2026 and 3.
    return PeriodeRapport({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
}

// A temporary file for one of the child's streams, already unlinked.
int FichierFlux() {
    std::string modele = (fs::temp_directory_path() / "rm-flux-XXXXXX").string();
    const int fd = ::mkstemp(modele.data());
    if (fd < 0) throw std::runtime_error("mkstemp failed");
    ::unlink(modele.c_str());
    return fd;
}

// The child shares this descriptor's offset and leaves it at the end of its output, hence the
// rewind. The descriptor is closed here, and the unlinked file goes with it, so each can be read
// only once.
std::string LitFd(int fd) {
    std::string texte;
    ::lseek(fd, 0, SEEK_SET);
    char tampon[1 << 16];
    for (ssize_t n; (n = ::read(fd, tampon, sizeof tampon)) > 0;) texte.append(tampon, static_cast<std::size_t>(n));
    ::close(fd);
    return texte;
}

} // namespace

std::string NomExportDuJour() { return NomFichLect(PeriodeDuJour()); }
std::string NomResumeDuJour() { return NomFichEcrit(PeriodeDuJour()); }

Execution Lance(const std::string& binaire, const fs::path& dossier, double limiteSecondes,
                const std::function<bool(pid_t)>& pendant, const std::string& mesureur) {
    const int sortie = FichierFlux();
    const int erreur = FichierFlux();
    // Beside the run's folder, not in it, so that a test looking at that folder finds only the
    // run's own files.
    const std::string rapport = (dossier.parent_path() / "rm-mesure.txt").string();
    const auto debut = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        ::setpgid(0, 0);
        const int vide = ::open("/dev/null", O_RDONLY);
        // A failed setup ends with 126 and a failed exec with 127. _exit keeps the child from
        // flushing the stdio buffers it copied from the test program.
        if (vide < 0 || ::dup2(vide, 0) < 0 || ::dup2(sortie, 1) < 0 || ::dup2(erreur, 2) < 0 ||
            ::chdir(dossier.c_str()) != 0)
            ::_exit(126);
        if (mesureur.empty())
            ::execl(binaire.c_str(), binaire.c_str(), static_cast<char*>(nullptr));
        else
            ::execl(mesureur.c_str(), mesureur.c_str(), rapport.c_str(), binaire.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::setpgid(pid, pid); // also here, so that the group exists before any kill
    Execution x;
    bool actif = static_cast<bool>(pendant);
    int etat = 0;
    struct rusage usage {};
    for (;;) {
        const pid_t fini = ::wait4(pid, &etat, WNOHANG, &usage);
        if (fini == pid) break;
        if (fini < 0 && errno != EINTR) throw std::runtime_error("wait4 failed");
        const std::chrono::duration<double> ecoule = std::chrono::steady_clock::now() - debut;
        // The flag makes the kill go out once. The loop then goes on until wait4 reaps the child,
        // which also fills usage.
        if (!x.hors_delai && ecoule.count() > limiteSecondes) {
            x.hors_delai = true;
            ::kill(-pid, SIGKILL);
        }
        // Once pendant returns false it is not called again, and polling slows from 200
        // microseconds to 2 milliseconds.
        if (actif) actif = pendant(pid);
        std::this_thread::sleep_for(std::chrono::microseconds(actif ? 200 : 2000));
    }
    x.secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    x.rssMaxKo = usage.ru_maxrss;
    x.termine = WIFEXITED(etat);
    if (x.termine) x.statut = WEXITSTATUS(etat);
    if (WIFSIGNALED(etat)) x.signal = WTERMSIG(etat);
    x.sortie = LitFd(sortie);
    x.erreur = LitFd(erreur);
    if (!mesureur.empty() && x.termine && x.statut == 0) {
        // The measured run's own ending, as rm_mesure saw it.
        std::ifstream f(rapport);
        // These replace the measurer's own figures: "217 0 51200" gives status 217, no signal and
        // a peak of 51200.
        if (!(f >> x.statut >> x.signal >> x.rssMaxKo)) throw std::runtime_error("rm_mesure left no report");
        x.termine = x.signal == 0;
        fs::remove(rapport);
    }
    return x;
}

std::string LitFichier(const fs::path& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    std::ostringstream texte;
    texte << f.rdbuf();
    return texte.str();
}

void EcritFichier(const fs::path& chemin, const std::string& contenu) {
    std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
    f.write(contenu.data(), static_cast<std::streamsize>(contenu.size()));
    // Flushing here makes a failed write throw; left to the destructor, the error would be lost.
    if (!f.flush()) throw std::runtime_error("cannot write " + chemin.string());
}

} // namespace rm::essai
