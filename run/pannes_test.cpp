// Faults from outside the export, met in the course of a whole run on the
// fake platform: a read that fails part-way, a disk that fills, a summary that
// cannot be closed. Each must stop the run with its report and status 217 and
// leave the export as it was. (The same faults from the real system, on the
// built tool, are in tests/e2e/pannes_test.cpp.)
#include "run/mois.hpp"
#include "testsupport/controle.hpp"
#include "testsupport/fake.hpp"
#include "testsupport/fixtures.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>

namespace rm {
namespace {

std::string Ligne2(const std::string& rapport) {
    const std::size_t debut = rapport.find('\n') + 1;
    return rapport.substr(debut, rapport.find('\n', debut) - debut);
}

TEST(PannesFactices, StopTheRunWithTheirReport) {
    const std::string exportTexte = test::ExempleExport(3, 20);
    const std::size_t n = exportTexte.size();
    const std::size_t finEntete = exportTexte.find("en-tete 7");
    const struct {
        const char* cas;
        std::optional<std::size_t> lecture;
        int codeLecture;
        std::optional<std::size_t> ecriture;
        int codeFermeture;
        const char* ligne2;
        std::optional<std::size_t> octetsResume; // nullopt: the whole table
    } cas[] = {
        {"read fails at once", 0, CodeSysteme + 5, {}, 0, "InputOutputError: Unknown Run-Time error : 005", 0},
        {"read fails in line 1", 10, CodeSysteme + 5, {}, 0, "InputOutputError: Unknown Run-Time error : 005", 0},
        {"read fails in the dropped lines", finEntete, 5, {}, 0, "InputOutputError: Access denied", 0},
        {"read fails among the records", n / 2, CodeSysteme + 5, {}, 0, "InputOutputError: Unknown Run-Time error : 005", 0},
        {"read fails before the last byte", n - 1, 6, {}, 0, "InputOutputError: Invalid file handle", 0},
        {"read fails at the end of the file", n, CodeSysteme + 5, {}, 0, "InputOutputError: Unknown Run-Time error : 005", 0},
        {"disk full at the first write", {}, 0, 0, 0, "InputOutputError: Disk Full", 0},
        {"disk full part-way", {}, 0, 150, 0, "InputOutputError: Disk Full", 150},
        {"closing the summary fails", {}, 0, {}, 101, "InputOutputError: Disk Full", std::nullopt},
        {"the disk fails while the export is read", n / 2, CodeLectureDisque, {}, 0, "InputOutputError: Disk Read Error", 0},
        {"the disk fails as the summary is flushed and closed", {}, 0, {}, CodeEcritureDisque,
         "InputOutputError: Disk Write Error", std::nullopt},
    };
    PlateformeFactice sain;
    sain.fichiers["d/WLL_2024-03.txt"] = exportTexte;
    ASSERT_EQ(ExecuteMois(sain, "d"), 0);
    const std::string complet = sain.fichiers["d/Resume-Mois_2024-03.csv"];

    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        PlateformeFactice p;
        p.fichiers["d/WLL_2024-03.txt"] = exportTexte;
        p.bloc = 97; // reads that end inside lines
        p.echecLectureApres = c.lecture;
        p.codeLecture = c.codeLecture;
        p.echecEcritureApres = c.ecriture;
        p.codeEcriture = 101;
        p.codeFermeture = c.codeFermeture;
        EXPECT_EQ(ExecuteMois(p, "d"), StatutEchec);
        EXPECT_EQ(test::VerifieRapport(p.erreur), "") << p.erreur;
        EXPECT_EQ(Ligne2(p.erreur), c.ligne2);
        EXPECT_EQ(p.sortie, "");
        ASSERT_TRUE(p.fichiers.count("d/Resume-Mois_2024-03.csv"));
        const std::string& resume = p.fichiers["d/Resume-Mois_2024-03.csv"];
        EXPECT_EQ(resume, complet.substr(0, c.octetsResume.value_or(complet.size())));
        EXPECT_EQ(p.fichiers["d/WLL_2024-03.txt"], exportTexte);
    }
}

} // namespace
} // namespace rm

namespace rm {
namespace {

// Root that cannot take the account of the folder's owner stops before it
// opens a file: its report, status 217, nothing read nor written.
TEST(PannesFactices, AFailedSwitchToTheFoldersOwnerTouchesNothing) {
    PlateformeFactice p;
    p.fichiers["d/WLL_2024-03.txt"] = test::ExempleExport(3, 20);
    p.codeCompte = 5;
    EXPECT_EQ(ExecuteMois(p, "d"), StatutEchec);
    EXPECT_EQ(test::VerifieRapport(p.erreur), "") << p.erreur;
    EXPECT_EQ(Ligne2(p.erreur), "InputOutputError: Access denied");
    EXPECT_NE(p.erreur.find("acting as the owner of the folder d"), std::string::npos) << p.erreur;
    EXPECT_EQ(p.sortie, "");
    EXPECT_EQ(p.fichiers.size(), 1u);
    EXPECT_EQ(p.octetsLus.size(), 0u);
}

} // namespace
} // namespace rm
