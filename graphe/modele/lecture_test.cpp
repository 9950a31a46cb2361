// The summary's bytes read within a month's bounds, on the fake platform.
#include "graphe/modele/lecture.hpp"

#include "graphe/graphe.hpp"
#include "testsupport/fake.hpp"
#include "testsupport/fixtures.hpp"

#include <gtest/gtest.h>

#include <string>

namespace rm::graphe {
namespace {

// A summary of the largest the tool writes is read whole; one byte more after
// the station row is refused there, without reading on.
TEST(LitResumeBorne, RefusesMoreThanTheLargestSummaryBeforeReadingItWhole) {
    const std::size_t reste = TailleApresStationsMax;
    EXPECT_GT(reste, 2'000'000u); // 32 day lines of 20 stations of 12 figures of 309 digits
    EXPECT_LT(reste, 3'000'000u);
    const std::string stations = "          ;ISS A;      ;\r\n";
    for (const std::size_t apres : {reste, reste + 1, reste + 10'000'000}) {
        SCOPED_TRACE(apres);
        std::string texte = stations + std::string(apres, ';');
        test::FichierTexte fichier(texte, 4096);
        std::string contenu;
        int code = 0;
        const LectureBornee lecture = LitResumeBorne(fichier, contenu, code);
        EXPECT_EQ(lecture, apres == reste ? LectureBornee::Lu : LectureBornee::TropGrand);
        EXPECT_LE(contenu.size(), stations.size() + reste);
    }
    PlateformeFactice p;
    p.fichiers["a.csv"] = stations + std::string(reste + 1, ';');
    EXPECT_EQ(ExecuteGraphe(p, {"a.csv"}), 1);
    EXPECT_EQ(p.erreur, "a.csv : plus de " + std::to_string(reste) +
                            " octets apres la ligne des stations, plus que tout resume d'un mois\n");
    EXPECT_EQ(p.fichiers.count("a.svg"), 0u);
}

// The station row is as long as line 1 of the export made it: each cell is
// kept up to a bound, cut at a character's start, and the row's cells are
// counted.
TEST(LitResumeBorne, CutsTheStationRowsCellsAndCountsThem) {
    const std::string e = "\xc3\xa9"; // é, two bytes
    const struct {
        std::string ligne1;
        LectureBornee lecture;
        std::string garde;
    } cas[] = {
        {"          ;ISS A;\r\n", LectureBornee::Lu, "          ;ISS A;\r\n"},
        {"ISS " + std::string(2000, 'x') + ";\r\n", LectureBornee::Lu,
         "ISS " + std::string(LongueurCelluleStations - 4, 'x') + "\u2026;\r\n"},
        {"ISS " + std::string(LongueurCelluleStations - 5, 'x') + e + "yy;\r\n", LectureBornee::Lu,
         "ISS " + std::string(LongueurCelluleStations - 5, 'x') + "\u2026;\r\n"},
        {"ISS " + std::string(LongueurCelluleStations - 6, 'x') + e + "yy\r\n", LectureBornee::Lu,
         "ISS " + std::string(LongueurCelluleStations - 6, 'x') + e + "\u2026\n"},
        {std::string(CellulesStationsMax - 1, ';') + "\r\n", LectureBornee::Lu,
         std::string(CellulesStationsMax - 1, ';') + "\r\n"},
        {std::string(CellulesStationsMax, ';') + "\r\n", LectureBornee::TropDeCellules, ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.ligne1.substr(0, 20));
        test::FichierTexte fichier(c.ligne1, 100);
        std::string contenu;
        int code = 0;
        EXPECT_EQ(LitResumeBorne(fichier, contenu, code), c.lecture);
        if (c.lecture == LectureBornee::Lu) {
            EXPECT_EQ(contenu, c.garde);
        }
    }
}

} // namespace
} // namespace rm::graphe
