// Runs of the built resume-mois-graphe, each in a fresh temporary folder, at
// a date set by faketime.
#include "testsupport/fixtures.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace rm {
namespace {

namespace fs = std::filesystem;
using test::Contenu;
using test::Source;

struct Fin {
    // Stays -1 unless the run sets it; a run ended by a signal gives the signal's number negated,
    // so it cannot pass for an exit status of 0 to 2.
    int statut = -1;
    std::string sortie, erreur;
};

// A fresh folder for one test, removed with all it holds when the object goes out of scope, a
// failed test included.
class Dossier {
  public:
    Dossier() {
        std::string modele = (fs::temp_directory_path() / "resume-mois-graphe-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X in place, hence a modifiable string rather
        // than a constant.
        chemin_ = ::mkdtemp(modele.data());
    }
    ~Dossier() {
        // The overload taking an error code does not throw on a failed removal, which in a
        // destructor would end the whole test program.
        std::error_code ignore;
        fs::remove_all(chemin_, ignore);
    }
    std::string operator/(const std::string& nom) const { return (chemin_ / nom).string(); }
    void Ecrit(const std::string& nom, const std::string& contenu) const {
        // The stream is a temporary, closed at the end of this statement, so the bytes are in the
        // file before a run starts; binary mode leaves the summary's line ends as they are.
        std::ofstream(chemin_ / nom, std::ios::binary) << contenu;
    }
    const fs::path& chemin() const { return chemin_; }

  private:
    fs::path chemin_;
};

// Runs the program in dossier at noon on the given date.
Fin Execute(const Dossier& dossier, const std::vector<std::string>& arguments, const char* date = "2026-03-15") {
    // The captured output goes to a second folder, so that tests counting the files of the first
    // see only what the program left there.
    const Dossier sorties;
    const std::string sortie = sorties / "stdout", erreur = sorties / "stderr";
    const std::string quand = std::string(date) + " 12:00:00";
    // The vector borrows the characters of quand and arguments, which both outlive the fork.
    std::vector<const char*> argv{"faketime", quand.c_str(), RM_GRAPHE_BINARY};
    for (const auto& a : arguments)
        argv.push_back(a.c_str());
    // execvp finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only the child changes folder, so the names a test passes are relative to dossier while
        // the test program stays where it was. _exit leaves without running the test program's own
        // exit handlers a second time.
        if (::chdir(dossier.chemin().c_str()) != 0) ::_exit(120);
        ::dup2(::open("/dev/null", O_RDONLY), 0);
        ::dup2(::open(sortie.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
        ::dup2(::open(erreur.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
        ::execvp("faketime", const_cast<char* const*>(argv.data()));
        ::_exit(127);
    }
    int etat = 0;
    ::waitpid(pid, &etat, 0);
    Fin fin;
    // A normal exit gives 0 or more, a signal a negative number: an abort, signal 6, gives -6.
    fin.statut = WIFEXITED(etat) ? WEXITSTATUS(etat) : -WTERMSIG(etat);
    fin.sortie = Contenu(sortie);
    fin.erreur = Contenu(erreur);
    // The child exits with 127 when execvp returns, which it does only on failure.
    EXPECT_NE(fin.statut, 127) << "faketime could not be run: install it (apt-get install faketime)";
    return fin;
}

// The summary and the picture expected of it, compared byte for byte: a deliberate change to the
// drawing needs exemple.svg made again.
const std::string Demo = Contenu(Source("testdata/graphe/exemple.csv"));
const std::string ImageDemo = Contenu(Source("testdata/graphe/exemple.svg"));

TEST(ResumeMoisGraphe, DrawsTheCurrentPeriodsSummaryBesideIt) {
    const Dossier d;
    d.Ecrit("Resume-Mois_2026-03.csv", Demo);
    d.Ecrit("Resume-Mois_2026-03.svg", "an older picture, longer than nothing");
    const Fin fin = Execute(d, {});
    EXPECT_EQ(fin.statut, 0);
    EXPECT_EQ(fin.sortie, "");
    EXPECT_EQ(fin.erreur, "");
    EXPECT_EQ(Contenu(d / "Resume-Mois_2026-03.svg"), ImageDemo);
    EXPECT_EQ(Contenu(d / "Resume-Mois_2026-03.csv"), Demo);
    // The summary and its picture, and nothing else: a temporary file left behind would make
    // three.
    EXPECT_EQ(std::distance(fs::directory_iterator(d.chemin()), fs::directory_iterator()), 2);
}

TEST(ResumeMoisGraphe, OnTheFirstDrawsThePreviousMonth) {
    const Dossier d;
    d.Ecrit("Resume-Mois_2025-12.csv", Demo);
    // Were this month's file chosen instead, its text would be refused as a summary and the status
    // would be 1.
    d.Ecrit("Resume-Mois_2026-01.csv", "not read");
    EXPECT_EQ(Execute(d, {}, "2026-01-01").statut, 0);
    EXPECT_EQ(Contenu(d / "Resume-Mois_2025-12.svg"), ImageDemo);
    EXPECT_FALSE(fs::exists(d / "Resume-Mois_2026-01.svg"));
}

TEST(ResumeMoisGraphe, DrawsANamedSummary) {
    const Dossier d;
    fs::create_directory(d / "meteo");
    d.Ecrit("meteo/mars.CSV", Demo);
    // A name without the .csv ending keeps its whole length and gets .svg added, while mars.CSV
    // above has its ending replaced whatever its case.
    d.Ecrit("meteo/brut", Demo);
    EXPECT_EQ(Execute(d, {"meteo/mars.CSV"}).statut, 0);
    EXPECT_EQ(Contenu(d / "meteo/mars.svg"), ImageDemo);
    EXPECT_EQ(Execute(d, {"meteo/brut"}).statut, 0);
    EXPECT_EQ(Contenu(d / "meteo/brut.svg"), ImageDemo);
}

TEST(ResumeMoisGraphe, KeepsTheOlderPictureOnEveryFailure) {
    const struct {
        const char* nom;
        std::vector<std::string> arguments;
        bool resume, dossierProvisoire;
        int statut;
        std::string erreur;
    } cas[] = {
        {"no summary", {}, false, false, 1, "Fichier introuvable : Resume-Mois_2026-03.csv\n"},
        {"not a summary",
         {},
         true,
         false,
         1,
         "Resume-Mois_2026-03.csv, ligne 8, cellule 2 (colonne B) : \" 5,1  \" n'est ni un nombre ni \" ---- \"\n"},
        {"cannot write",
         {"Resume-Mois_2026-03.csv"},
         false,
         true,
         1,
         "Erreur d'ecriture de l'image : Resume-Mois_2026-03.svg (code 5)\n"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const Dossier d;
        std::string resume = Demo;
        // Skips the ten characters of the date and its ";" to overwrite the six of the first
        // figure with as many, so only that cell is wrong: a decimal comma where a point is
        // required.
        if (c.resume) resume.replace(resume.find("02/01/2025") + 11, 6, " 5,1  ");
        if (c.resume || c.dossierProvisoire) d.Ecrit("Resume-Mois_2026-03.csv", resume);
        if (c.dossierProvisoire) fs::create_directory(d / "Resume-Mois_2026-03.svg.tmp");
        d.Ecrit("Resume-Mois_2026-03.svg", "an older picture");
        const Fin fin = Execute(d, c.arguments);
        EXPECT_EQ(fin.statut, c.statut);
        EXPECT_EQ(fin.erreur, c.erreur);
        EXPECT_EQ(Contenu(d / "Resume-Mois_2026-03.svg"), "an older picture");
    }
}

TEST(ResumeMoisGraphe, PrintsItsUsage) {
    const Dossier d;
    const Fin aide = Execute(d, {"--help"});
    EXPECT_EQ(aide.statut, 0);
    EXPECT_EQ(aide.sortie.rfind("Usage : resume-mois-graphe [FICHIER.csv]\n", 0), 0u);
    // An unknown option and a second file are both refused before any file is opened; the usage
    // follows the reason, so it is searched for anywhere in the message.
    for (const auto& faux : std::vector<std::vector<std::string>>{{"--verbose"}, {"a.csv", "b.csv"}}) {
        const Fin fin = Execute(d, faux);
        EXPECT_EQ(fin.statut, 2);
        EXPECT_NE(fin.erreur.find("Usage : "), std::string::npos);
    }
    EXPECT_TRUE(fs::is_empty(d.chemin()));
}

} // namespace
} // namespace rm
