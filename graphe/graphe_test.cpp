// The picture program's run, on the fake platform: what a failure at each
// step leaves, a folder swapped during the run, today's date read once, and
// every refusal of a summary in both languages, the site's other months
// tried once.
#include "graphe/graphe.hpp"

#include "summary/lit_resume.hpp"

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

TEST(PlaceFichier, ReplacesThePictureAndLeavesNothingElse) {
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
TEST(ExecuteGraphe, AFailedSwitchToTheFoldersOwnerTouchesNothing) {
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

// Today's date read once per run: across midnight the picture and the page
// agree on the day in progress.
TEST(ExecuteGraphe, ReadsTodaysDateOnce) {
    PlateformeFactice p;
    p.date = {2026, 3, 15};
    p.fichiers["meteo/mars.csv"] = Demo;
    EXPECT_EQ(ExecuteGraphe(p, {"meteo/mars.csv"}), 0);
    EXPECT_EQ(p.lecturesDate, 1);
}

// The site's other months are read as the earlier months are: a month that
// another program holds locked is tried once, never waited for, and one that
// another account put there is left out, each with its note; the month asked
// for is drawn all the same, in the daily run and with --tous.
TEST(ExecuteGraphe, TheSitesOtherMonthsAreTriedOnceAndAnotherAccountsLeftOut) {
    for (const bool tous : {false, true}) {
        SCOPED_TRACE(tous ? "--tous" : "the daily run");
        PlateformeFactice p;
        p.date = {2026, 3, 15};
        for (const char* mois : {"01", "02", "03"}) {
            const std::string nom = std::string("Resume-Mois_2026-") + mois + ".csv";
            p.fichiers[nom] = Contenu(Source("testdata/graphe/site/" + nom));
        }
        p.refus["Resume-Mois_2026-02.csv"] = CodeVerrouille;
        p.refus["Resume-Mois_2026-01.csv"] = CodeAutreCompte;
        EXPECT_EQ(ExecuteGraphe(p, tous ? std::vector<std::string>{"--tous"} : std::vector<std::string>{}), 0)
            << p.erreur;
        EXPECT_EQ(p.attentesVerrou, 0);
        EXPECT_EQ(p.fichiers.count("Resume-Mois_2026-03.html"), 1u);
        EXPECT_EQ(p.fichiers.count("Resume-Mois_2026-02.html"), 0u);
        const std::string& index = p.fichiers["Resume-Index.html"];
        EXPECT_NE(index.find("Resume-Mois_2026-02.csv : verrouill\u00e9, ignor\u00e9"), std::string::npos) << index;
        EXPECT_NE(index.find("Resume-Mois_2026-01.csv : appartient \u00e0 un autre compte, ignor\u00e9"),
                  std::string::npos);
    }
}

TEST(PlaceFichier, AFailureAtAnyStepKeepsTheOlderPictureAndNoTemporaryFile) {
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
TEST(PlaceFichier, TellsWhatStandsAfterTheRenameAndClearsWhatAKilledRunLeft) {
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
TEST(PlaceFichier, ControlBytesOfACellAreShownInTheMessage) {
    PlateformeFactice p;
    p.fichiers["meteo/mars.csv"] = std::string("          ;XY\0\x1b[2J\x07;\r\n", 22) + Demo.substr(Demo.find('\n') + 1);
    EXPECT_EQ(ExecuteGraphe(p, {"meteo/mars.csv"}), 1);
    EXPECT_EQ(p.erreur, "meteo/mars.csv, ligne 1, cellule 2 (colonne B) : \"XY\\x00\\x1B[2J\\x07\" n'est pas une station "
                        "connue\n");
}

// The folder is looked up once: renamed and replaced by another (a link to
// a folder of someone else's choosing) between the read and the rename, it
// still gets the picture, and the other gets nothing.
TEST(PlaceFichier, AFolderSwappedDuringTheRunCannotRedirectThePicture) {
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

// Every refusal of a summary, as its reader says it in French and in English:
// where (the file, line and cell) and why, with the values that say it.
TEST(ExecuteGraphe, SaysEveryRefusalOfASummaryInBothLanguages) {
    const std::vector<std::string> bon = {"          ;ISS Jardin;      ;", "----------;------;------;",
                                          "   Date   ; Temp ; Temp ;",    "          ; Min  ; Max  ;",
                                          "          ;  \u00b0C  ;  \u00b0C  ;", "----------;------;------;",
                                          "01/03/2026; 3.2  ; 14.8 ;",    "02/03/2026; 5.1  ; 16.3 ;"};
    const auto texte = [](const std::vector<std::string>& lignes) {
        std::string t;
        for (const auto& l : lignes) t += l + "\r\n";
        return t;
    };
    const auto avec = [&](std::vector<std::pair<std::size_t, std::string>> changes) {
        auto l = bon;
        for (auto& [n, ligne] : changes) l[n - 1] = ligne;
        return texte(l);
    };
    std::string vingtEtUne = "          ;";
    for (int k = 0; k < 21; ++k) vingtEtUne += "INT " + std::to_string(k) + ";";
    const std::string max = std::to_string(CellulesMax);
    using R = RefusResume;
    const struct {
        RefusResume refus;
        std::string texte;
        int ligne, cellule;
        std::string fr, en;
    } cas[] = {
        {R::FichierVide, "", 1, 0, "fichier vide: ce n'est pas un resume", "empty file: not a summary"},
        {R::EnteteCoupee, texte({bon.begin(), bon.begin() + 4}), 5, 0,
         "fin du fichier avant la fin des six lignes d'en-tete: ce n'est pas un resume",
         "end of the file before the end of the six header rows: not a summary"},
        {R::AucunJour, texte({bon.begin(), bon.begin() + 6}), 7, 0, "aucune ligne de jour", "no day line"},
        {R::LigneVide, avec({{3, ""}}), 3, 0, "ligne vide", "empty line"},
        {R::SansPointVirgule, avec({{7, "01/03/2026; 3.2  ; 14.8 "}}), 7, 0,
         "la ligne ne finit pas par \";\": ce n'est pas un resume", "the line does not end in \";\": not a summary"},
        {R::TropDeCellules, avec({{8, std::string(CellulesMax + 5, ';')}}), 8, static_cast<int>(CellulesMax) + 1,
         "plus de " + max + " cellules: ce n'est pas un resume", "more than " + max + " cells: not a summary"},
        {R::NomAttendu, avec({{1, "          ;      ;      ;"}}), 1, 2, "un nom de station est attendu",
         "a station's name is expected"},
        {R::StationInconnue, avec({{1, "          ;XYZ Jardin;      ;"}}), 1, 2,
         "\"XYZ Jardin\" n'est pas une station connue", "\"XYZ Jardin\" is not a known station"},
        {R::TropDeStations, avec({{1, vingtEtUne}}), 1, 22, "plus de 20 stations", "more than 20 stations"},
        {R::Largeur, avec({{8, "02/03/2026; 5.1  ;"}}), 8, 0, "2 cellules au lieu de 3 comme la ligne 3",
         "2 cells instead of 3 as in row 3"},
        {R::TraitAttendu, avec({{2, "----------;--- --;------;"}}), 2, 2, "un trait \"------\" est attendu",
         "a dash \"------\" is expected"},
        {R::DateAttendue, avec({{3, "   Jour   ; Temp ; Temp ;"}}), 3, 1, "\"Date\" est attendu", "\"Date\" is expected"},
        {R::CelluleVide, avec({{4, "    x     ; Min  ; Max  ;"}}), 4, 1, "une cellule vide est attendue",
         "an empty cell is expected"},
        {R::ColonneInconnue, avec({{4, "          ; Moy  ; Max  ;"}}), 3, 2,
         "colonne \"Temp Moy \u00b0C\" inconnue, ou hors de sa place, pour \"ISS Jardin\" (lignes 3 a 5)",
         "column \"Temp Moy \u00b0C\" unknown, or out of its place, for \"ISS Jardin\" (rows 3 to 5)"},
        {R::PasUneFigure, avec({{7, "01/03/2026; 3,2  ; 14.8 ;"}}), 7, 2, "\" 3,2  \" n'est ni un nombre ni \" ---- \"",
         "\" 3,2  \" is neither a number nor \" ---- \""},
        {R::MoisInconnu, avec({{7, "jour 1    ; 3.2  ; 14.8 ;"}, {8, "jour 2    ; 5.1  ; 16.3 ;"}}), 7, 1,
         "aucune ligne de jour ne porte une date: le mois du dessin est inconnu",
         "no day line names a date: the month to draw is unknown"},
    };
    std::vector<bool> vus(NbRefus, false);
    for (const auto& c : cas) {
        SCOPED_TRACE(NomRefus(c.refus));
        vus[static_cast<std::size_t>(c.refus)] = true;
        for (const Langue l : {Langue::Francais, Langue::Anglais}) {
            PlateformeFactice p;
            p.langue = l;
            p.fichiers["meteo/mars.csv"] = c.texte;
            EXPECT_EQ(ExecuteGraphe(p, {"meteo/mars.csv"}), 1);
            const bool fr = l == Langue::Francais;
            std::string ou = "meteo/mars.csv, " + std::string(fr ? "ligne " : "line ") + std::to_string(c.ligne);
            if (c.cellule > 0)
                ou += (fr ? ", cellule " : ", cell ") + std::to_string(c.cellule) + (fr ? " (colonne " : " (column ") +
                      NomColonne(c.cellule) + ")";
            EXPECT_EQ(p.erreur, ou + (fr ? " : " + c.fr : ": " + c.en) + "\n");
        }
    }
    for (std::size_t k = 0; k < NbRefus; ++k) EXPECT_TRUE(vus[k]) << NomRefus(static_cast<RefusResume>(k));
}

} // namespace
} // namespace rm::graphe
