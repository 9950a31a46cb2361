// End-to-end runs of the built tool, each in a fresh temporary folder, at a
// date set by faketime.
#include "testsupport/fixtures.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace rm {
namespace {

namespace fs = std::filesystem;
using test::Contenu;
using test::Source;

// What the tool finds on descriptor 0: /dev/null, nothing because it is closed, a pipe that ends
// without a byte, or a pipe with one byte and then its end.
enum class Entree { Nulle, Fermee, TubeFerme, TubeUnOctet };

// A run cut off at the time limit comes back with these defaults, -1 and two empty strings.
struct Fin {
    int statut = -1;
    std::string sortie, erreur;
};

class Dossier {
public:
    Dossier() {
        std::string modele = (fs::temp_directory_path() / "resume-mois-XXXXXX").string();
        // mkdtemp writes the unique name over the XXXXXX in place, so modele has to be a writable
        // string.
        chemin_ = ::mkdtemp(modele.data());
    }
    ~Dossier() {
        // With an error_code a failed removal does not throw, which would end the test program
        // from a destructor.
        std::error_code ignore;
        fs::remove_all(chemin_, ignore);
    }
    fs::path operator/(const std::string& nom) const { return chemin_ / nom; }
    void Ecrit(const std::string& nom, const std::string& contenu) const {
        std::ofstream(chemin_ / nom, std::ios::binary) << contenu;
    }
    const fs::path& chemin() const { return chemin_; }

private:
    fs::path chemin_;
};

// Runs the tool in dossier on 15 March 2024 at noon.
Fin Execute(const Dossier& dossier, Entree entree = Entree::Nulle) {
    // The captured output goes to a second folder, so the tool's working folder holds just what
    // the test and the tool put there.
    const Dossier sorties;
    const std::string sortie = (sorties / "stdout").string(), erreur = (sorties / "stderr").string();
    int tube[2] = {-1, -1};
    if (entree == Entree::TubeFerme || entree == Entree::TubeUnOctet) {
        EXPECT_EQ(::pipe(tube), 0);
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Until execlp succeeds the child leaves through _exit, which neither flushes output
        // buffers copied from the test program nor runs its exit handlers.
        if (::chdir(dossier.chemin().c_str()) != 0) ::_exit(120);
        if (entree == Entree::Nulle) ::dup2(::open("/dev/null", O_RDONLY), 0);
        if (entree == Entree::Fermee) ::close(0);
        // The child drops its own copy of the write end as well. If it stayed open, the tool would
        // hold its input open itself and a read would never reach the end.
        if (tube[0] >= 0) {
            ::dup2(tube[0], 0);
            ::close(tube[0]);
            ::close(tube[1]);
        }
        ::dup2(::open(sortie.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
        ::dup2(::open(erreur.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
        ::execlp("faketime", "faketime", "2024-03-15 12:00:00", RM_BINARY, "--ignored-argument", nullptr);
        ::_exit(127);
    }
    // Closing the parent's write end is what ends the input. A byte written before that stays in
    // the pipe, so the tool can read it first and then meets the end.
    if (tube[0] >= 0) {
        ::close(tube[0]);
        if (entree == Entree::TubeUnOctet) {
            EXPECT_EQ(::write(tube[1], "k", 1), 1);
        }
        ::close(tube[1]);
    }
    int etat = 0;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // WNOHANG gives 0 while the child still runs, so the loop can check the limit between waits,
    // which a blocking waitpid could not.
    while (::waitpid(pid, &etat, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > limite) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &etat, 0);
            // The child has been killed and reaped by now, so no process outlives the failed test.
            ADD_FAILURE() << "the run did not end";
            return {};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Fin fin;
    // An exit code of 217 stays 217, while death by SIGKILL, signal 9, gives -9. Exit codes are
    // never negative, so the two cannot be confused.
    fin.statut = WIFEXITED(etat) ? WEXITSTATUS(etat) : -WTERMSIG(etat);
    fin.sortie = Contenu(sortie);
    fin.erreur = Contenu(erreur);
    EXPECT_NE(fin.statut, 127) << "faketime could not be run: install it (apt-get install faketime)";
    return fin;
}

const std::string NomExport = "WLL_2024-03.txt";
const std::string NomResume = "Resume-Mois_2024-03.csv";
const std::string Invite = "Fin du traitement. Tapez une touche.\n";

// Line n of texte, counted from 1, without its newline. For "a\nb\n" and n = 2 the loop runs once
// and sets debut to 2, and the result is "b". texte must hold at least n - 1 newlines.
std::string Ligne(const std::string& texte, int n) {
    std::size_t debut = 0;
    for (int i = 1; i < n; ++i) debut = texte.find('\n', debut) + 1;
    return texte.substr(debut, texte.find('\n', debut) - debut);
}

TEST(ResumeMois, WritesTheSummaryAndEndsSilently) {
    const Dossier d;
    d.Ecrit(NomExport, Contenu(Source("testdata/exemple-844.txt")));
    // The comparison below covers the whole file, so any rest of this older text would show.
    d.Ecrit(NomResume, "an older, longer summary of the same month .............................");
    const Fin fin = Execute(d);
    EXPECT_EQ(fin.statut, 0);
    EXPECT_EQ(fin.sortie, "");
    EXPECT_EQ(fin.erreur, "");
    EXPECT_EQ(Contenu((d / NomResume).string()), Contenu(Source("testdata/exemple-844.csv")));
    EXPECT_EQ(Contenu((d / NomExport).string()), Contenu(Source("testdata/exemple-844.txt")));
}

TEST(ResumeMois, AMissingExportEndsWithThePromptWhateverTheInput) {
    for (Entree entree : {Entree::Nulle, Entree::Fermee, Entree::TubeFerme, Entree::TubeUnOctet}) {
        SCOPED_TRACE(static_cast<int>(entree));
        const Dossier d;
        // An export of the month before must not be taken for the missing one of March.
        d.Ecrit("WLL_2024-02.txt", Contenu(Source("testdata/exemple-844.txt")));
        const Fin fin = Execute(d, entree);
        EXPECT_EQ(fin.statut, 0);
        EXPECT_EQ(fin.sortie, "Fichier introuvable\n" + Invite);
        EXPECT_EQ(fin.erreur, "");
        EXPECT_FALSE(fs::exists(d / NomResume));
    }
}

TEST(ResumeMois, AnExportThatCannotBeReadEndsWithThePrompt) {
    const Dossier d;
    d.Ecrit(NomResume, "older");
    // A folder under the export's name exists but cannot be read as a file, so the message differs
    // from that for a missing export.
    fs::create_directory(d / NomExport);
    Fin fin = Execute(d);
    EXPECT_EQ(fin.statut, 0);
    EXPECT_EQ(fin.sortie, "Erreur de lecture du fichier\n" + Invite);
    fs::remove(d / NomExport);

    // Another program holds the export exclusively.
    d.Ecrit(NomExport, Contenu(Source("testdata/exemple-844.txt")));
    // The lock belongs to this open of the file. The tool opens the file anew, so its own lock
    // conflicts although the child inherits fd. The descriptor must stay open until the run has
    // ended.
    const int fd = ::open((d / NomExport).c_str(), O_RDWR);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    fin = Execute(d);
    ::close(fd);
    EXPECT_EQ(fin.statut, 0);
    EXPECT_EQ(fin.sortie, "Erreur de lecture du fichier\n" + Invite);
    // Checked after both runs, so neither refusal may have touched the earlier summary.
    EXPECT_EQ(Contenu((d / NomResume).string()), "older");
}

TEST(ResumeMois, ASummaryHeldByAnotherProgramIsLeftAlone) {
    const Dossier d;
    d.Ecrit(NomExport, Contenu(Source("testdata/exemple-844.txt")));
    d.Ecrit(NomResume, "the summary open in a spreadsheet");
    const int fd = ::open((d / NomResume).c_str(), O_RDWR);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    const Fin fin = Execute(d);
    ::close(fd);
    // Unlike an unreadable export, a refused summary ends with a failure status and a message on
    // standard error, without the prompt.
    EXPECT_EQ(fin.statut, 217);
    EXPECT_EQ(fin.sortie, "");
    EXPECT_EQ(Ligne(fin.erreur, 1), "An unhandled exception occurred at $CreeResume:");
    EXPECT_EQ(Ligne(fin.erreur, 2), "InputOutputError: Access denied");
    EXPECT_EQ(Contenu((d / NomResume).string()), "the summary open in a spreadsheet");
}

TEST(ResumeMois, ABadHourInTheHundredthRecordStopsTheRun) {
    std::vector<std::string> records;
    for (int i = 1; i <= 150; ++i)
        records.push_back(std::string(i == 100 ? "15/03/2024 ab:00" : "15/03/2024 10:00") + ";20.5;45");
    const Dossier d;
    d.Ecrit(NomExport, test::ExportDe("Date;INT Salon;1", records));
    const Fin fin = Execute(d);
    EXPECT_EQ(fin.statut, 217);
    EXPECT_EQ(fin.sortie, "");
    EXPECT_EQ(Ligne(fin.erreur, 2), "ConversionError: \"ab\" is an invalid integer");
    EXPECT_NE(fin.erreur.find("\n  in WLL_2024-03.txt, line 107, field 0\n"), std::string::npos) << fin.erreur;
    EXPECT_EQ(fin.erreur.substr(fin.erreur.size() - 2), "\n\n");
    EXPECT_TRUE(fs::exists(d / NomResume));
    // The summary has been created by then, but the 99 good records before the bad one leave
    // nothing in it.
    EXPECT_EQ(fs::file_size(d / NomResume), 0u);
}

} // namespace
} // namespace rm
