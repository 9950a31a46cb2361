// The month named on the command line: a past month redone on a later day
// gives the very summary that the run of its 1st gave, and any other command
// line ends at once with status 2, every file of the folder left as it was.
// The Windows build runs them again on its own tool, under Wine.
#include "testsupport/fixtures.hpp"
#include "testsupport/lanceur.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace rm {
namespace {

namespace fs = std::filesystem;
using test::Contenu;
using test::EcritFichier;
using test::Source;

class MoisDemande : public test::AvecBinaire {};

test::Execution Execute(const test::DossierTemp& dossier, const std::string& date,
                        const std::vector<std::string>& arguments) {
    test::Lancement l;
    l.date = date;
    l.arguments = arguments;
    l.limiteSecondes = 30;
    const test::Execution x = test::Lance(test::Programme(RM_BINARY), dossier.Chemin(), l);
    EXPECT_TRUE(x.termine) << "the run did not end by itself";
    return x;
}

// Every file of the folder with its bytes and its time of last change.
struct Fichier {
    std::string octets;
    fs::file_time_type modifie;
    bool operator==(const Fichier&) const = default;
};
std::map<std::string, Fichier> Etat(const test::DossierTemp& dossier) {
    std::map<std::string, Fichier> etat;
    for (const auto& f : fs::directory_iterator(dossier.Chemin()))
        etat[f.path().filename().string()] = {Contenu(f.path()), fs::last_write_time(f.path())};
    return etat;
}

// A month redone on a later day, by name, against the run without argument
// on the 1st after it (the run that finishes a month), in folders that also
// hold the export and summary of the month of the later day, left alone.
TEST_F(MoisDemande, APastMonthRedoneLaterIsTheRunOfItsFirst) {
    const std::string exportMois = Contenu(Source("testdata/exemple-844.txt"));
    const struct {
        const char* mois;     // the month named
        const char* premier;  // the 1st after it, when the run without argument finishes it
        const char* plusTard; // the day it is redone on
    } cas[] = {
        {"2026-02", "2026-03-01 00:30:00", "2026-03-15 12:00:00"},
        {"2025-12", "2026-01-01 00:30:00", "2026-03-15 12:00:00"}, // a year back
        {"2026-02", "2026-03-01 00:30:00", "2026-04-01 00:30:00"}, // on the 1st of another month
        {"2026-03", "2026-04-01 00:30:00", "2026-03-31 23:59:00"}, // the current month, on its last day
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.mois) + " on " + c.plusTard);
        const std::string mois = c.mois;
        const test::DossierTemp premier, plusTard;
        for (const test::DossierTemp* d : {&premier, &plusTard}) EcritFichier(*d / ("WLL_" + mois + ".txt"), exportMois);
        const std::string autreMois = mois == "2026-03" ? "2026-04" : "2026-03";
        EcritFichier(plusTard / ("WLL_" + autreMois + ".txt"), Contenu(Source("testdata/exemple.txt")));
        EcritFichier(plusTard / ("Resume-Mois_" + autreMois + ".csv"), "ancien;\r\n");

        const test::Execution a = Execute(premier, c.premier, {});
        const test::Execution b = Execute(plusTard, c.plusTard, {mois});
        EXPECT_EQ(a.statut, 0) << a.sortie << a.erreur;
        EXPECT_EQ(b.statut, 0) << b.sortie << b.erreur;
        EXPECT_EQ(b.sortie, "");
        EXPECT_EQ(b.erreur, "");
        const std::string resume = "Resume-Mois_" + mois + ".csv";
        EXPECT_EQ(Contenu(plusTard / resume), Contenu(premier / resume));
        EXPECT_EQ(Contenu(plusTard / resume), Contenu(Source("testdata/exemple-844.csv")));
        EXPECT_EQ(Contenu(plusTard / ("Resume-Mois_" + autreMois + ".csv")), "ancien;\r\n");
    }
}

// A month named whose export is missing: the usual prompt, for that month.
TEST_F(MoisDemande, AMonthWithoutExportEndsWithThePrompt) {
    const test::DossierTemp d;
    EcritFichier(d / test::ExportMiMars, Contenu(Source("testdata/exemple.txt")));
    const test::Execution x = Execute(d, test::DateMiMars, {"2026-02"});
    EXPECT_EQ(x.statut, 0);
    EXPECT_EQ(x.sortie, "Fichier introuvable\nFin du traitement. Tapez une touche.\n");
    EXPECT_FALSE(fs::exists(d / "Resume-Mois_2026-02.csv"));
    EXPECT_FALSE(fs::exists(d / test::ResumeMiMars));
}

// Anything but nothing or one month: one line on standard error, status 2,
// no prompt, and not a file created, written or emptied, whether the month's
// export is there or not.
TEST_F(MoisDemande, AnyOtherCommandLineTouchesNoFile) {
    const std::vector<std::vector<std::string>> cas = {
        {"2026-00"}, {"2026-13"}, {"2026-3"},  {"26-03"},   {"2026/03"}, {"2026-03-15"}, {"mars"},
        {"--help"},  {"-h"},      {""},        {" 2026-03"}, {"2026-03", "2026-02"}, {"2026-02", "x"},
    };
    const test::DossierTemp d;
    EcritFichier(d / test::ExportMiMars, Contenu(Source("testdata/exemple.txt")));
    EcritFichier(d / "WLL_2026-02.txt", Contenu(Source("testdata/exemple-844.txt")));
    EcritFichier(d / test::ResumeMiMars, "ancien;\r\n");
    EcritFichier(d / "Resume-Mois_2026-02.csv", "");
    const auto avant = Etat(d);
    for (const auto& arguments : cas) {
        std::string trace;
        for (const std::string& a : arguments) trace += "[" + a + "]";
        SCOPED_TRACE(trace);
        const test::Execution x = Execute(d, test::DateMiMars, arguments);
        EXPECT_EQ(x.statut, 2);
        EXPECT_EQ(x.sortie, "");
        EXPECT_EQ(x.erreur.rfind("Usage : resume-mois [AAAA-MM] (", 0), 0u) << x.erreur;
        EXPECT_EQ(x.erreur.find('\n'), x.erreur.size() - 1) << x.erreur;
        EXPECT_TRUE(Etat(d) == avant);
    }
}

} // namespace
} // namespace rm
