// The picture program's files, on the fake platform: what a failure at each
// step leaves, a folder swapped during the run, and the bounds on what is read.
#include "graphe/graphe.hpp"
#include "graphe/lecture.hpp"

#include "testsupport/fake.hpp"
#include "testsupport/fixtures.hpp"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

namespace rm::graphe {
namespace {

using test::Contenu;
using test::Source;

const std::string Demo = Contenu(Source("testdata/graphe/exemple.csv"));
const std::string ImageDemo = Contenu(Source("testdata/graphe/exemple.svg"));

// The temporary files the fake holds.
std::vector<std::string> Provisoires(const PlateformeFactice& p) {
    std::vector<std::string> noms;
    for (const auto& [chemin, contenu] : p.fichiers)
        if (chemin.ends_with(".tmp")) noms.push_back(chemin);
    return noms;
}

TEST(EcritImage, ReplacesThePictureAndLeavesNothingElse) {
    PlateformeFactice p;
    p.fichiers["meteo/mars.csv"] = Demo;
    p.fichiers["meteo/mars.svg"] = "an older picture";
    p.fichiers["meteo/mars.svg.tmp"] = "planted at the old fixed name";
    EXPECT_EQ(ExecuteGraphe(p, {"meteo/mars.csv"}), 0);
    EXPECT_EQ(p.erreur, "");
    EXPECT_EQ(p.fichiers["meteo/mars.svg"], ImageDemo);
    EXPECT_EQ(p.fichiers["meteo/mars.svg.tmp"], "planted at the old fixed name");
    EXPECT_EQ(p.fichiers["meteo/mars.html"].rfind("<!DOCTYPE html>\n", 0), 0u); // the page beside it
    EXPECT_EQ(p.fichiers.size(), 4u);
    EXPECT_EQ(p.ouverturesDossier, 1);
}

// Root that cannot take the account of the folder's owner says so and
// stops before it opens a file: the older picture kept, the summary unread.
TEST(EcritImage, AFailedSwitchToTheFoldersOwnerTouchesNothing) {
    PlateformeFactice p;
    p.fichiers["meteo/mars.csv"] = Demo;
    p.fichiers["meteo/mars.svg"] = "an older picture";
    p.codeCompte = 5;
    EXPECT_EQ(ExecuteGraphe(p, {"meteo/mars.csv"}), 1);
    EXPECT_EQ(p.erreur, "Impossible d'agir en tant que propri\u00e9taire du dossier : meteo/ (acces refuse), aucun "
                        "fichier touch\u00e9\n");
    EXPECT_EQ(p.fichiers["meteo/mars.svg"], "an older picture");
    EXPECT_EQ(p.fichiers.size(), 2u);
    EXPECT_EQ(p.octetsLus.size(), 0u);
}

TEST(EcritImage, AFailureAtAnyStepKeepsTheOlderPictureAndNoTemporaryFile) {
    const struct {
        const char* nom;
        void (*prepare)(PlateformeFactice&);
        std::string erreur;
    } cas[] = {
        {"folder refused", [](PlateformeFactice& p) { p.refus["meteo/"] = 5; },
         "Erreur d'ouverture du dossier : meteo/ (acces refuse)\n"},
        {"summary's disk failing", [](PlateformeFactice& p) { p.echecLectureApres = 100, p.codeLecture = CodeLectureDisque; },
         "Erreur de lecture du fichier : meteo/mars.csv (erreur de lecture du disque)\n"},
        {"picture's disk failing", [](PlateformeFactice& p) { p.echecEcritureApres = 10, p.codeEcriture = CodeEcritureDisque; },
         "Erreur d'ecriture de l'image provisoire : meteo/.resume-mois-graphe.1.tmp (erreur d'ecriture du disque)\n"
         "Erreur d'ecriture de la page provisoire : meteo/.resume-mois-graphe.2.tmp (erreur d'ecriture du disque)\n"},
        {"summary unreadable", [](PlateformeFactice& p) { p.echecLectureApres = 100; },
         "Erreur de lecture du fichier : meteo/mars.csv (acces refuse)\n"},
        {"temporary file refused", [](PlateformeFactice& p) { p.refus["meteo/.resume-mois-graphe.1.tmp"] = 5; },
         "Erreur de creation de l'image provisoire : meteo/.resume-mois-graphe.1.tmp (acces refuse)\n"},
        {"disk full while writing", [](PlateformeFactice& p) { p.echecEcritureApres = 1000; },
         "Erreur d'ecriture de l'image provisoire : meteo/.resume-mois-graphe.1.tmp (disque plein)\n"
         "Erreur d'ecriture de la page provisoire : meteo/.resume-mois-graphe.2.tmp (disque plein)\n"},
        {"flush to disk failed", [](PlateformeFactice& p) { p.codeTermine = CodeSysteme + 5; },
         "Erreur d'ecriture de l'image provisoire : meteo/.resume-mois-graphe.1.tmp (system error 5)\n"
         "Erreur d'ecriture de la page provisoire : meteo/.resume-mois-graphe.2.tmp (system error 5)\n"},
        {"rename refused", [](PlateformeFactice& p) { p.codeRemplace = 5; },
         "Erreur de remplacement de l'image : meteo/mars.svg (acces refuse)\n"
         "Erreur de remplacement de la page : meteo/mars.html (acces refuse)\n"},
        {"no memory", [](PlateformeFactice& p) { p.avantRemplace = [] { throw std::bad_alloc(); }; },
         "Memoire insuffisante pour dessiner : meteo/mars.csv\n"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        PlateformeFactice p;
        p.fichiers["meteo/mars.csv"] = Demo;
        p.fichiers["meteo/mars.svg"] = "an older picture";
        c.prepare(p);
        EXPECT_EQ(ExecuteGraphe(p, {"meteo/mars.csv"}), 1);
        EXPECT_EQ(p.erreur, c.erreur);
        EXPECT_EQ(p.fichiers["meteo/mars.svg"], "an older picture");
        EXPECT_EQ(Provisoires(p), std::vector<std::string>{});
        EXPECT_EQ(p.fichiers["meteo/mars.csv"], Demo);
    }
}

// A flush of the folder that fails after the rename: the new picture is in
// place, and the message says so. A temporary picture that a killed run left
// is removed by the next run; other files are left.
TEST(EcritImage, TellsWhatStandsAfterTheRenameAndClearsWhatAKilledRunLeft) {
    PlateformeFactice p;
    p.fichiers["meteo/mars.csv"] = Demo;
    p.fichiers["meteo/mars.svg"] = "an older picture";
    p.fichiers["meteo/.resume-mois-graphe.0123456789abcdef.tmp"] = "";
    p.fichiers["meteo/.mars.svg.0123456789abcdef.tmp"] = "not of the pattern";
    p.codeFlushDossier = CodeEcritureDisque;
    EXPECT_EQ(ExecuteGraphe(p, {"meteo/mars.csv"}), 0);
    EXPECT_EQ(p.erreur, "Image remplacee, mais le dossier n'a pu etre ecrit sur le disque : meteo/mars.svg (erreur "
                        "d'ecriture du disque) ; la nouvelle image est en place, un arret brutal du systeme pourrait "
                        "la perdre\n"
                        "Page remplacee, mais le dossier n'a pu etre ecrit sur le disque : meteo/mars.html (erreur "
                        "d'ecriture du disque) ; la nouvelle page est en place, un arret brutal du systeme pourrait "
                        "la perdre\n");
    EXPECT_EQ(p.fichiers["meteo/mars.svg"], ImageDemo);
    EXPECT_EQ(p.abandonnes, 1);
    EXPECT_EQ(Provisoires(p), std::vector<std::string>{"meteo/.mars.svg.0123456789abcdef.tmp"});
}

// F8: a NUL, an escape or a bell in a quoted cell is shown, not sent, and
// the message goes on to its end.
TEST(EcritImage, ControlBytesOfACellAreShownInTheMessage) {
    PlateformeFactice p;
    p.fichiers["meteo/mars.csv"] = std::string("          ;XY\0\x1b[2J\x07;\r\n", 22) + Demo.substr(Demo.find('\n') + 1);
    EXPECT_EQ(ExecuteGraphe(p, {"meteo/mars.csv"}), 1);
    EXPECT_EQ(p.erreur, "meteo/mars.csv, ligne 1, cellule 2 (colonne B) : \"XY\\x00\\x1B[2J\\x07\" n'est pas une station "
                        "connue\n");
}

// The folder is looked up once: renamed and replaced by another (a link to
// a folder of someone else's choosing) between the read and the rename, it
// still gets the picture, and the other gets nothing.
TEST(EcritImage, AFolderSwappedDuringTheRunCannotRedirectThePicture) {
    PlateformeFactice p;
    p.fichiers["partage/sub/mars.csv"] = Demo;
    p.fichiers["ailleurs/mars.csv"] = "chosen by another account";
    p.avantRemplace = [&p] {
        p.DeplaceDossier("partage/sub", "partage/sub.ancien");
        p.DeplaceDossier("ailleurs", "partage/sub");
    };
    EXPECT_EQ(ExecuteGraphe(p, {"partage/sub/mars.csv"}), 0);
    EXPECT_EQ(p.fichiers["partage/sub.ancien/mars.svg"], ImageDemo);
    EXPECT_EQ(p.fichiers.count("partage/sub/mars.svg"), 0u);
    EXPECT_EQ(Provisoires(p), std::vector<std::string>{});
    EXPECT_EQ(p.ouverturesDossier, 1);
}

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
        const Lecture lecture = LitResumeBorne(fichier, contenu, code);
        EXPECT_EQ(lecture, apres == reste ? Lecture::Lu : Lecture::TropGrand);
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
        Lecture lecture;
        std::string garde;
    } cas[] = {
        {"          ;ISS A;\r\n", Lecture::Lu, "          ;ISS A;\r\n"},
        {"ISS " + std::string(2000, 'x') + ";\r\n", Lecture::Lu,
         "ISS " + std::string(LongueurCelluleStations - 4, 'x') + "\u2026;\r\n"},
        {"ISS " + std::string(LongueurCelluleStations - 5, 'x') + e + "yy;\r\n", Lecture::Lu,
         "ISS " + std::string(LongueurCelluleStations - 5, 'x') + "\u2026;\r\n"},
        {"ISS " + std::string(LongueurCelluleStations - 6, 'x') + e + "yy\r\n", Lecture::Lu,
         "ISS " + std::string(LongueurCelluleStations - 6, 'x') + e + "\u2026\n"},
        {std::string(CellulesStationsMax - 1, ';') + "\r\n", Lecture::Lu,
         std::string(CellulesStationsMax - 1, ';') + "\r\n"},
        {std::string(CellulesStationsMax, ';') + "\r\n", Lecture::TropDeCellules, ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.ligne1.substr(0, 20));
        test::FichierTexte fichier(c.ligne1, 100);
        std::string contenu;
        int code = 0;
        EXPECT_EQ(LitResumeBorne(fichier, contenu, code), c.lecture);
        if (c.lecture == Lecture::Lu) {
            EXPECT_EQ(contenu, c.garde);
        }
    }
}

} // namespace
} // namespace rm::graphe
