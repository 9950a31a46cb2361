// Runs of the built resume-mois-graphe, each in a fresh temporary folder, at
// a date the test picks; the Windows build runs them again on its own, under
// Wine.
#include "testsupport/fixtures.hpp"
#include "testsupport/lanceur.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace rm {
namespace {

namespace fs = std::filesystem;
using test::Contenu;
using test::EcritFichier;
using test::Source;

// Runs the program in dossier at noon on the given date, in the language
// LC_ALL names.
test::Execution Execute(const test::DossierTemp& dossier, const std::vector<std::string>& arguments,
                        const char* date = "2026-03-15", const char* langue = "fr_FR.UTF-8") {
    test::Lancement lancement;
    lancement.langue = langue;
    lancement.date = std::string(date) + " 12:00:00";
    lancement.arguments = arguments;
    lancement.limiteSecondes = 30;
    const test::Execution fin = test::Lance(test::Programme(RM_GRAPHE_BINARY), dossier.Chemin(), lancement);
    EXPECT_TRUE(fin.termine) << "signal " << fin.signal << (fin.hors_delai ? ", past its time limit" : "");
    return fin;
}

// Adds nothing of its own but the suite's name; the setting up comes from AvecBinaire.
class ResumeMoisGraphe : public test::AvecBinaire {};

// Both are read once, during static initialisation, before any test starts. ImageDemo is the
// picture expected of Demo, compared byte for byte.
const std::string Demo = Contenu(Source("testdata/graphe/exemple.csv"));
const std::string ImageDemo = Contenu(Source("testdata/graphe/exemple.svg"));

// The month in progress: the summary of the 15th, drawn that day.
TEST_F(ResumeMoisGraphe, DrawsTheCurrentPeriodsSummaryBesideIt) {
    const test::DossierTemp d;
    EcritFichier(d / "Resume-Mois_2026-03.csv", test::ResumeEnCours());
    EcritFichier(d / "Resume-Mois_2026-03.svg", "an older picture, longer than nothing");
    const test::Execution fin = Execute(d, {}, "2026-03-15");
    EXPECT_EQ(fin.statut, 0);
    EXPECT_EQ(fin.sortie, "");
    EXPECT_EQ(fin.erreur, "");
    EXPECT_EQ(Contenu(d / "Resume-Mois_2026-03.svg"), test::ImageEnCours());
    EXPECT_EQ(Contenu(d / "Resume-Mois_2026-03.csv"), test::ResumeEnCours());
    // The month's text report, its year's page and report and the folder's index beside them.
    for (const char* nom : {"Resume-Mois_2026-03.html", "Resume-Mois_2026-03.txt", "Resume-Annee_2026.html",
                            "Resume-Annee_2026.txt", "Resume-Index.html"})
        EXPECT_TRUE(fs::exists(d / nom)) << nom;
    EXPECT_EQ(std::distance(fs::directory_iterator(d.Chemin()), fs::directory_iterator()), 7);
}

// On the 1st the default period is the month before: a run on 2025-02-01 looks for
// Resume-Mois_2025-01.csv. February's file is there too, with text that is no summary, so choosing
// the wrong month would show.
TEST_F(ResumeMoisGraphe, OnTheFirstDrawsThePreviousMonth) {
    const test::DossierTemp d;
    EcritFichier(d / "Resume-Mois_2025-01.csv", Demo);
    EcritFichier(d / "Resume-Mois_2025-02.csv", "not read");
    EXPECT_EQ(Execute(d, {}, "2025-02-01").statut, 0);
    EXPECT_EQ(Contenu(d / "Resume-Mois_2025-01.svg"), ImageDemo);
    EXPECT_FALSE(fs::exists(d / "Resume-Mois_2025-02.svg"));
}

// The run of the 1st finalises the month before, and its summary ends with
// the 1st's own line: the picture of that month is drawn, and that line named
// in a note, not drawn and not refused.
TEST_F(ResumeMoisGraphe, DrawsTheMonthFinishedOnTheFirstAndNamesTheNextMonthsLine) {
    const test::DossierTemp d;
    // Three days at two hours each give six records, the last two of them belonging to May.
    std::vector<std::string> enregs;
    for (const char* jour : {"29/04/2022", "30/04/2022", "01/05/2022"})
        for (const char* heure : {"00:00", "12:00"})
            enregs.push_back(test::Enregistrement(std::string(jour) + " " + heure, {"21.5", "45", "1013.2", "x", "985.0"}));
    EcritFichier(d / "WLL_2022-04.txt", test::ExportDe("Date;INT Salon;7;BAR Maison;8;x", enregs));
    test::Lancement run;
    run.date = "2022-05-01 00:30:00";
    // The summary comes from the real summary program, run half an hour into 1 May. ASSERT,
    // because without that file the drawing below has nothing to read.
    ASSERT_EQ(test::Lance(test::Programme(RM_BINARY), d.Chemin(), run).statut, 0);
    const test::Execution fin = Execute(d, {}, "2022-05-01");
    EXPECT_EQ(fin.statut, 0);
    EXPECT_EQ(fin.erreur, "");
    const std::string image = Contenu(d / "Resume-Mois_2022-04.svg");
    EXPECT_NE(image.find("R\u00e9sum\u00e9 du mois : avril 2022"), std::string::npos);
    // The angle brackets tie the match to the whole text of one element, so a longer note
    // containing these words would not pass.
    EXPECT_NE(image.find(">01/05/2022 : hors du mois, non dessin\u00e9<"), std::string::npos) << image;
}

// The picture goes beside the named summary, not into the current folder. An extension .CSV, in
// capitals here, gives way to .svg, while a name without one has .svg added: mars.CSV gives
// mars.svg and brut gives brut.svg.
TEST_F(ResumeMoisGraphe, DrawsANamedSummary) {
    const test::DossierTemp d;
    fs::create_directory(d / "meteo");
    EcritFichier(d / "meteo/mars.CSV", Demo);
    EcritFichier(d / "meteo/brut", Demo);
    EXPECT_EQ(Execute(d, {"meteo/mars.CSV"}).statut, 0);
    EXPECT_EQ(Contenu(d / "meteo/mars.svg"), ImageDemo);
    EXPECT_EQ(Execute(d, {"meteo/brut"}).statut, 0);
    EXPECT_EQ(Contenu(d / "meteo/brut.svg"), ImageDemo);
}

// The date it runs on says which day is in progress: the same summary drawn
// on the 15th of its month and once the month is over.
TEST_F(ResumeMoisGraphe, DrawsTheMonthAsItStandsOnTheDayItRuns) {
    const test::DossierTemp d;
    EcritFichier(d / "Resume-Mois_2026-03.csv", Contenu(Source("testdata/graphe/en-cours.csv")));
    EXPECT_EQ(Execute(d, {}).statut, 0);
    const std::string enCours = Contenu(d / "Resume-Mois_2026-03.svg");
    EXPECT_EQ(enCours, Contenu(Source("testdata/graphe/en-cours.svg")));
    // The summary has to be named here: on 2 April the default period is no longer March. This run
    // replaces the first picture, which is why enCours was read before it.
    EXPECT_EQ(Execute(d, {"Resume-Mois_2026-03.csv"}, "2026-04-02").statut, 0);
    const std::string fini = Contenu(d / "Resume-Mois_2026-03.svg");
    EXPECT_NE(enCours.find(">jour en cours</text>"), std::string::npos);
    EXPECT_EQ(fini.find(">jour en cours</text>"), std::string::npos);
}

TEST_F(ResumeMoisGraphe, KeepsTheOlderPictureOnEveryFailure) {
    const struct {
        const char* nom;
        std::vector<std::string> arguments;
        bool resume;
        int statut;
        std::string erreur;
    } cas[] = {
        {"no summary", {}, false, 1, "Fichier introuvable : Resume-Mois_2026-03.csv\n"},
        {"no such folder", {"meteo/mars.csv"}, false, 1, "Dossier introuvable : meteo/\n"},
        {"not a summary",
         {},
         true,
         1,
         "Resume-Mois_2026-03.csv, ligne 8, cellule 2 (colonne B) : \" 5,1  \" n'est ni un nombre ni \" ---- \"\n"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const test::DossierTemp d;
        std::string resume = Demo;
        if (c.resume) resume.replace(resume.find("02/01/2025") + 11, 6, " 5,1  ");
        if (c.resume) EcritFichier(d / "Resume-Mois_2026-03.csv", resume);
        EcritFichier(d / "Resume-Mois_2026-03.svg", "an older picture");
        const test::Execution fin = Execute(d, c.arguments);
        EXPECT_EQ(fin.statut, c.statut);
        EXPECT_EQ(fin.erreur, c.erreur);
        EXPECT_EQ(Contenu(d / "Resume-Mois_2026-03.svg"), "an older picture");
        EXPECT_EQ(std::distance(fs::directory_iterator(d.Chemin()), fs::directory_iterator()), c.resume ? 2 : 1);
    }
}

// English when the locale's language is, else French: the page, the
// picture, the usage and the messages alike.
TEST_F(ResumeMoisGraphe, SpeaksEnglishWhenTheLocaleAsksForIt) {
    // Under Wine the locale gives Windows its interface language, whose rule
    // is its own: only the two languages are checked there.
    const struct {
        const char* langue;
        bool anglais;
        bool posix;
    } cas[] = {{"en_GB.UTF-8", true, false}, {"en_US", true, true},  {"en", true, true},
               {"fr_FR.UTF-8", false, false}, {"C", false, true},   {"de_DE.UTF-8", false, true},
               {"", false, true}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.langue);
        if (c.posix && test::SousWine()) continue;
        const test::DossierTemp d;
        EcritFichier(d / "exemple.csv", Demo);
        const test::Execution fin = Execute(d, {"exemple.csv"}, "2026-04-01", c.langue);
        EXPECT_EQ(fin.statut, 0);
        const char* base = c.anglais ? "testdata/graphe/exemple.en" : "testdata/graphe/exemple";
        EXPECT_EQ(Contenu(d / "exemple.svg"), Contenu(Source(std::string(base) + ".svg")));
        EXPECT_EQ(Contenu(d / "exemple.html"), Contenu(Source(std::string(base) + ".html")));
        const test::Execution aide = Execute(d, {"--help"}, "2026-04-01", c.langue);
        EXPECT_EQ(aide.sortie.rfind(c.anglais ? "Usage: resume-mois-graphe [FILE.csv | --tous]\n"
                                              : "Usage : resume-mois-graphe [FICHIER.csv | --tous]\n",
                                    0),
                  0u);
        EXPECT_EQ(Execute(d, {"absent.csv"}, "2026-04-01", c.langue).erreur,
                  c.anglais ? "File not found: absent.csv\n" : "Fichier introuvable : absent.csv\n");
    }
}

TEST_F(ResumeMoisGraphe, PrintsItsUsage) {
    const test::DossierTemp d;
    const test::Execution aide = Execute(d, {"--help"});
    EXPECT_EQ(aide.statut, 0);
    EXPECT_EQ(aide.sortie.rfind("Usage : resume-mois-graphe [FICHIER.csv | --tous]\n", 0), 0u);
    for (const auto& faux : std::vector<std::vector<std::string>>{{"--verbose"}, {"a.csv", "b.csv"}}) {
        const test::Execution fin = Execute(d, faux);
        EXPECT_EQ(fin.statut, 2);
        EXPECT_NE(fin.erreur.find("Usage : "), std::string::npos);
    }
    EXPECT_TRUE(fs::is_empty(d.Chemin()));
}

} // namespace
} // namespace rm
