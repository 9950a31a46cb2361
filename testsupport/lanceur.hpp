// The one way tests start the built tool: as a separate process, in a folder
// of its own, at a date and time the test picks, its exit, streams and time
// caught. The date comes from libfaketime: on POSIX (lanceur_posix.cpp) it is
// preloaded into each run, whose clock calls then answer the chosen date; a
// Windows test program (lanceur_windows.cpp) is itself started under Wine at
// the tests' date by the build's a-la-date (testsupport/a-la-date), and its
// runs inherit that clock.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace rm::test {

// The date a run sees unless its test picks another (local time, as
// "YYYY-MM-DD hh:mm:ss"), and the files of that date's report period. The
// Windows tests run at this date only (tests/CMakeLists.txt gives it to a-la-date).
inline const std::string DateMiMars = "2026-03-15 12:00:00";
inline const std::string ExportMiMars = "WLL_2026-03.txt";
inline const std::string ResumeMiMars = "Resume-Mois_2026-03.csv";

// What the tool's standard input is.
enum class Entree { Nulle, Fermee, TubeFerme, TubeUnOctet };

struct Lancement {
    std::string date = DateMiMars;     // the local date and time at the start
    std::vector<std::string> arguments; // after the program's name
    // /dev/null (NUL); closed; a pipe closed empty, or given one byte and
    // kept open until the run ends.
    Entree entree = Entree::Nulle;
    // For a pipe: how long after the start the byte is written or the pipe
    // closed; Execution::finiAvantEntree tells whether the run ended first.
    double delaiEntree = 0;
    double limiteSecondes = 60;        // past this the process group is killed
    // When given, called every fraction of a millisecond with the run's
    // process group while it lasts, until it returns false. POSIX only.
    std::function<bool(pid_t)> pendant;
    // The rm_mesure program, when the peak memory must be the tool's own
    // rather than count what the child inherited from this process. POSIX
    // only.
    std::string mesureur;
    // POSIX, for a test run as root: the account (user and group number, no
    // other groups) the run is made by; 0 for this process's.
    unsigned compte = 0;
    // The language the run is asked for, as LC_ALL gives it (LANG and
    // LC_MESSAGES removed): French unless a test asks for another, so that
    // no run depends on the account's own settings. POSIX (and Wine, whose
    // interface language follows it) only.
    std::string langue = "fr_FR.UTF-8";
};

struct Execution {
    bool termine = false;    // ended by itself with an exit status
    int statut = -1;         // the exit status when termine
    int signal = 0;          // the signal that ended it, or 0
    bool hors_delai = false; // killed for running past the limit
    bool finiAvantEntree = false; // ended before its input pipe was written or closed
    std::string sortie, erreur;
    double secondes = 0;
    long rssMaxKo = 0; // peak resident memory, in KiB (POSIX only)
};

// "" when runs at a chosen date can be started here, or why not: no
// libfaketime found when the build was configured, or, on Windows, a test
// program not started at DateMiMars.
std::string SansDateChoisie();

// The command that runs a built program, given by the path this test
// program was built with: that path, or, when RM_E2E_WINDOWS names the folder
// of a Windows build, the program of that name there (its ".exe") run by the
// emulator whose words RM_E2E_EMULATEUR gives, "|" between them. The Windows
// build's tests so run the Linux tests of tests/e2e/ on its own programs under
// Wine: one table of cases for both builds.
std::vector<std::string> Programme(const std::string& construit);

// True when the programs run are a Windows build's, under Wine (Programme).
bool SousWine();

// Runs binaire with dossier as its working folder and both output streams
// caught, in a process group of its own, at lancement.date. Throws when the
// process cannot be started or not at that date; tests that run the binary
// derive from AvecBinaire, which skips them when SansDateChoisie() says why.
Execution Lance(const std::string& binaire, const std::filesystem::path& dossier, const Lancement& lancement = {});

// The same for a command: a program and the words it starts with (an
// emulator and its arguments before the program it runs).
Execution Lance(const std::vector<std::string>& commande, const std::filesystem::path& dossier,
                const Lancement& lancement = {});

// A test that runs the binary: skipped, with the reason, where runs at a
// chosen date cannot be started. A fixture deriving from it calls
// AvecBinaire::SetUp() first and returns when IsSkipped().
class AvecBinaire : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::string raison = SansDateChoisie(); !raison.empty()) GTEST_SKIP() << raison;
    }
};

} // namespace rm::test
