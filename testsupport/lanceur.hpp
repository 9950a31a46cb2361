// The one way tests start the built tool: as a separate process, in a folder
// of its own, at a date and time the test picks, its exit, streams, time and
// peak memory caught. The date comes from libfaketime, preloaded into the
// run: the tool reads the real clock call, which answers the chosen date.
// POSIX only.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace rm::test {

// The date a run sees unless its test picks another (local time, as
// "YYYY-MM-DD hh:mm:ss"), and the files of that date's report period.
inline const std::string DateMiMars = "2026-03-15 12:00:00";
inline const std::string ExportMiMars = "WLL_2026-03.txt";
inline const std::string ResumeMiMars = "Resume-Mois_2026-03.csv";

// What the tool's standard input is.
enum class Entree { Nulle, Fermee, TubeFerme, TubeUnOctet };

struct Lancement {
    std::string date = DateMiMars;     // the local date and time at the start
    std::vector<std::string> arguments; // after the program's name
    Entree entree = Entree::Nulle;     // /dev/null; closed; a pipe closed empty or after one byte
    double limiteSecondes = 60;        // past this the process group is killed
    // When given, called every fraction of a millisecond with the run's
    // process group while it lasts, until it returns false.
    std::function<bool(pid_t)> pendant;
    // The rm_mesure program, when the peak memory must be the tool's own
    // rather than count what the child inherited from this process.
    std::string mesureur;
};

struct Execution {
    bool termine = false;    // ended by itself with an exit status
    int statut = -1;         // the exit status when termine
    int signal = 0;          // the signal that ended it, or 0
    bool hors_delai = false; // killed for running past the limit
    std::string sortie, erreur;
    double secondes = 0;
    long rssMaxKo = 0; // peak resident memory, in KiB
};

// The libfaketime found when the build was configured, "" when none was.
const std::string& LibFaketime();

// Runs binaire with dossier as its working folder and both output streams
// caught, in a process group of its own, at lancement.date. Throws when the
// process cannot be started or no libfaketime was found; tests that run the
// binary derive from AvecBinaire, which skips them in that case.
Execution Lance(const std::string& binaire, const std::filesystem::path& dossier, const Lancement& lancement = {});

// A test that runs the binary: skipped, with the reason, on a machine without
// libfaketime. A fixture deriving from it calls AvecBinaire::SetUp() first and
// returns when IsSkipped().
class AvecBinaire : public ::testing::Test {
protected:
    void SetUp() override {
        if (LibFaketime().empty())
            GTEST_SKIP() << "no libfaketime (Debian package libfaketime): the tool cannot be run at a chosen date";
    }
};

} // namespace rm::test
