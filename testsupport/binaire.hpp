// Runs the built tool as a separate process in a folder of its own and
// measures it: exit status or signal, what it wrote to its two streams, its
// wall-clock time and its peak resident memory. POSIX only.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include <sys/types.h>

namespace rm::essai {

// A fresh, empty temporary folder, removed with everything in it (and any
// file system mounted on it detached) when the object goes.
class DossierTemp {
public:
    DossierTemp();
    ~DossierTemp();
    DossierTemp(const DossierTemp&) = delete;
    DossierTemp& operator=(const DossierTemp&) = delete;
    const std::filesystem::path& Chemin() const { return chemin_; }
    std::filesystem::path operator/(const std::string& nom) const { return chemin_ / nom; }

private:
    std::filesystem::path chemin_;
};

// The export's and the summary's names for a run started now.
std::string NomExportDuJour();
std::string NomResumeDuJour();

struct Execution {
    bool termine = false;   // ended by itself with an exit status
    int statut = -1;        // the exit status when termine
    int signal = 0;         // the signal that ended it, or 0
    bool hors_delai = false; // killed for running past the limit
    std::string sortie, erreur;
    double secondes = 0;
    long rssMaxKo = 0; // peak resident memory, in KiB
};

// Runs binaire with dossier as its working folder, standard input empty and
// both output streams captured, in a process group of its own that is killed
// after limiteSecondes. pendant, when given, is called every fraction of a
// millisecond with that group's id while the run lasts, until it returns
// false. With mesureur (the rm_mesure program) the run starts from that small
// process, so that its peak memory is the tool's own; without it the peak
// also counts what the child inherited from this process.
Execution Lance(const std::string& binaire, const std::filesystem::path& dossier, double limiteSecondes,
                const std::function<bool(pid_t)>& pendant = {}, const std::string& mesureur = {});

// The whole content of a file ("" when it cannot be read).
std::string LitFichier(const std::filesystem::path& chemin);
void EcritFichier(const std::filesystem::path& chemin, const std::string& contenu);

} // namespace rm::essai
