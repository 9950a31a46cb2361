// End-to-end runs of the built tool, each in a fresh temporary folder, at a
// date the test picks; the Windows build runs them again on its own tool,
// under Wine.
#include "stats/catalogue.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/lanceur.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace rm {
namespace {

namespace fs = std::filesystem;
using test::Contenu;
using test::EcritFichier;
using test::Entree;
using test::Source;

class ResumeMois : public test::AvecBinaire {};

// Runs the tool in dossier on 15 March 2026 at noon, without argument; a
// pipe for its input is written or closed delaiEntree seconds after the start.
test::Execution Execute(const test::DossierTemp& dossier, Entree entree = Entree::Nulle, double delaiEntree = 0) {
    test::Lancement l;
    l.entree = entree;
    l.delaiEntree = delaiEntree;
    l.limiteSecondes = 30;
    const test::Execution x = test::Lance(test::Programme(RM_BINARY), dossier.Chemin(), l);
    EXPECT_TRUE(x.termine) << "the run did not end by itself";
    return x;
}

// Wine does not see the locks that another Unix program takes (flock): a file
// held by another program is, for the Windows build, a case of
// tests/e2e/windows_test.cpp, held the Windows way.
const bool VerrousUnixVus = !test::SousWine();

const std::string NomExport = test::ExportMiMars;
const std::string NomResume = test::ResumeMiMars;
const std::string Invite = "Fin du traitement. Tapez une touche.\n";

std::string Ligne(const std::string& texte, int n) {
    std::size_t debut = 0;
    for (int i = 1; i < n; ++i) debut = texte.find('\n', debut) + 1;
    return texte.substr(debut, texte.find('\n', debut) - debut);
}

TEST_F(ResumeMois, WritesTheSummaryAndEndsSilently) {
    const test::DossierTemp d;
    EcritFichier(d / NomExport, Contenu(Source("testdata/exemple-844.txt")));
    EcritFichier(d / NomResume, "an older, longer summary of the same month .............................");
    const test::Execution fin = Execute(d);
    EXPECT_EQ(fin.statut, 0);
    EXPECT_EQ(fin.sortie, "");
    EXPECT_EQ(fin.erreur, "");
    EXPECT_EQ(Contenu(d / NomResume), Contenu(Source("testdata/exemple-844.csv")));
    EXPECT_EQ(Contenu(d / NomExport), Contenu(Source("testdata/exemple-844.txt")));
}

// The date of the run picks the export: its own month's, or the previous
// month's on the 1st, up to the last second of that day.
TEST_F(ResumeMois, TheDateOfTheRunPicksTheExport) {
    const struct {
        const char* date;
        const char* periode;
    } cas[] = {{"2026-03-15 12:00:00", "2026-03"}, {"2026-03-01 00:00:01", "2026-02"},
               {"2026-01-01 23:59:58", "2025-12"}, {"2026-03-02 00:00:01", "2026-03"},
               {"2024-02-29 08:00:00", "2024-02"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.date);
        const test::DossierTemp d;
        const std::string periode = c.periode;
        EcritFichier(d / ("WLL_" + periode + ".txt"), Contenu(Source("testdata/exemple-844.txt")));
        test::Lancement l;
        l.date = c.date;
        const test::Execution x = test::Lance(test::Programme(RM_BINARY), d.Chemin(), l);
        EXPECT_EQ(x.statut, 0) << x.sortie << x.erreur;
        EXPECT_EQ(x.sortie, "");
        EXPECT_EQ(Contenu(d / ("Resume-Mois_" + periode + ".csv")), Contenu(Source("testdata/exemple-844.csv")));
    }
}

// Without a console the prompt waits for one byte of input, which alone ends
// the wait with the input still open, or for the end of input. An earlier
// summary of the month stays as it was.
TEST_F(ResumeMois, AMissingExportEndsWithThePromptWhateverTheInput) {
    for (Entree entree : {Entree::Nulle, Entree::Fermee, Entree::TubeFerme, Entree::TubeUnOctet}) {
        SCOPED_TRACE(static_cast<int>(entree));
        const bool parTube = entree == Entree::TubeFerme || entree == Entree::TubeUnOctet;
        const test::DossierTemp d;
        EcritFichier(d / "WLL_2026-02.txt", Contenu(Source("testdata/exemple-844.txt")));
        if (parTube) EcritFichier(d / NomResume, "ancien;\r\n");
        const test::Execution fin = Execute(d, entree, parTube ? 1 : 0);
        EXPECT_FALSE(fin.finiAvantEntree) << "did not wait";
        EXPECT_EQ(fin.statut, 0);
        EXPECT_EQ(fin.sortie, "Fichier introuvable\n" + Invite);
        EXPECT_EQ(fin.erreur, "");
        if (parTube)
            EXPECT_EQ(Contenu(d / NomResume), "ancien;\r\n");
        else
            EXPECT_FALSE(fs::exists(d / NomResume));
    }
}

TEST_F(ResumeMois, AnExportThatCannotBeReadEndsWithThePrompt) {
    const test::DossierTemp d;
    EcritFichier(d / NomResume, "older");
    fs::create_directory(d / NomExport);
    const test::Execution fin = Execute(d);
    EXPECT_EQ(fin.statut, 0);
    EXPECT_EQ(fin.sortie, "Erreur de lecture du fichier\n" + Invite);
    EXPECT_EQ(Contenu(d / NomResume), "older");
}

// A file held by another program for the whole wait ends the run as
// run/verrous_test.cpp shows with a short wait; this run waits the tool's
// whole wait of ten seconds (ctest label "lent"), for the summary held by a
// spreadsheet.
class ResumeMoisLent : public test::AvecBinaire {};

TEST_F(ResumeMoisLent, ASummaryHeldByAnotherProgramIsLeftAloneAfterTheWholeWait) {
    if (!VerrousUnixVus) GTEST_SKIP() << "Wine does not see a Unix program's flock";
    const test::DossierTemp d;
    EcritFichier(d / NomExport, Contenu(Source("testdata/exemple-844.txt")));
    EcritFichier(d / NomResume, "the summary open in a spreadsheet");
    const int fd = ::open((d / NomResume).c_str(), O_RDWR);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    const test::Execution fin = Execute(d);
    ::close(fd);
    EXPECT_GE(fin.secondes, 9.9);
    EXPECT_EQ(fin.statut, 217);
    EXPECT_EQ(fin.sortie, "");
    EXPECT_EQ(Ligne(fin.erreur, 1), "An unhandled exception occurred at $CreeResume:");
    EXPECT_EQ(Ligne(fin.erreur, 2), "InputOutputError: Access denied");
    EXPECT_EQ(Contenu(d / NomResume), "the summary open in a spreadsheet");
}

TEST_F(ResumeMois, ABadHourInTheHundredthRecordStopsTheRun) {
    std::vector<std::string> records;
    for (int i = 1; i <= 150; ++i)
        records.push_back(std::string(i == 100 ? "15/03/2024 ab:00" : "15/03/2024 10:00") + ";20.5;45");
    const test::DossierTemp d;
    EcritFichier(d / NomExport, test::ExportDe("Date;INT Salon;1", records));
    const test::Execution fin = Execute(d);
    EXPECT_EQ(fin.statut, 217);
    EXPECT_EQ(fin.sortie, "");
    EXPECT_EQ(Ligne(fin.erreur, 2), "ConversionError: \"ab\" is an invalid integer");
    EXPECT_NE(fin.erreur.find("\n  in WLL_2026-03.txt, line 107, field 0\n"), std::string::npos) << fin.erreur;
    EXPECT_EQ(fin.erreur.substr(fin.erreur.size() - 2), "\n\n");
    EXPECT_TRUE(fs::exists(d / NomResume));
    EXPECT_EQ(fs::file_size(d / NomResume), 0u);
}

// The export that gen-export writes by default, summarised: a station of
// every kind of the catalogue, each with every column the summary has for it.
class GenExport : public test::AvecBinaire {};

TEST_F(GenExport, ItsDefaultExportHoldsEveryKindOfTheCatalogue) {
    const test::DossierTemp d;
    test::Lancement l;
    l.arguments = {"--jours", "2", "-o", (d / NomExport).string()};
    const test::Execution gen = test::Lance(test::Programme(RM_GEN_BINARY), d.Chemin(), l);
    ASSERT_EQ(gen.statut, 0) << gen.erreur;
    const test::Execution fin = Execute(d);
    ASSERT_EQ(fin.statut, 0) << fin.sortie << fin.erreur;
    const std::string resume = Contenu(d / NomResume);
    std::size_t colonnes = 0;
    for (const Genre& genre : Genres) {
        EXPECT_NE(Ligne(resume, 1).find(";" + std::string(genre.code)), std::string::npos) << genre.code;
        colonnes += genre.colonnes.size();
    }
    const std::string labels = Ligne(resume, 3);
    EXPECT_EQ(static_cast<std::size_t>(std::count(labels.begin(), labels.end(), ';')), 1 + colonnes) << resume;
}

} // namespace
} // namespace rm
