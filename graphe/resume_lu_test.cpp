/*
 * Gives LitResume summaries taken from testdata files and from literals, and compares what comes
 * back with figures written out here: the month, the stations, the panels, each day's values.
 * Trouve picks one panel out of a result, so that a test need not know its index. Lignes and Texte
 * take a good summary apart and join it again, which lets the refusal test spoil one line or cut
 * the end and then check the line, cell and message of the ErreurResume.
 */
#include "graphe/resume_lu.hpp"

#include "testsupport/fixtures.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rm::graphe {
namespace {

using test::Contenu;
using test::Source;

// Null when the station has no such panel, which is how a column left out of the summary shows.
// The pointer goes into r.panneaux, so r has to be a named result that outlives it, not a
// temporary.
const Panneau* Trouve(const ResumeLu& r, int station, Grandeur g) {
    for (const auto& p : r.panneaux)
        if (p.station == station && p.grandeur == g) return &p;
    return nullptr;
}

// The lines of a text ended by CR LF, and back.
std::vector<std::string> Lignes(const std::string& texte) {
    std::vector<std::string> lignes;
    // Every line must end in CR LF, the last one too: without it find gives npos, and npos + 2
    // wraps round to 1 instead of ending the loop.
    for (std::size_t p = 0; p < texte.size();) {
        const std::size_t q = texte.find("\r\n", p);
        lignes.push_back(texte.substr(p, q - p));
        p = q + 2;
    }
    return lignes;
}
std::string Texte(const std::vector<std::string>& lignes) {
    std::string texte;
    for (const auto& l : lignes)
        texte += l + "\r\n";
    return texte;
}

TEST(LitResume, ReadsTheStationsPanelsAndFiguresOfASummary) {
    const ResumeLu r = LitResume(Contenu(Source("testdata/exemple-844.csv")));
    EXPECT_EQ(r.an, 2024);
    EXPECT_EQ(r.mois, 3);
    EXPECT_EQ(r.nbJoursMois, 31);
    ASSERT_EQ(r.stations.size(), 2u);
    EXPECT_EQ(r.stations[0].nom, "ISS Jardin");
    EXPECT_EQ(r.stations[1].genre, Genre::INT);
    EXPECT_TRUE(r.jourPresent[0] && r.jourPresent[1] && !r.jourPresent[2]);
    // Wind columns were left out and the indoor humidity too: no panel.
    std::vector<Grandeur> grandeurs;
    for (const auto& p : r.panneaux)
        grandeurs.push_back(p.grandeur);
    // Comparing the whole list checks the order as well as the presence: the outdoor station's
    // panels in Grandeur order, Vent skipped between Energie and UV, then the indoor station's.
    EXPECT_EQ(grandeurs, (std::vector<Grandeur>{Grandeur::Temperature, Grandeur::Humidite, Grandeur::Pluie,
                                                Grandeur::Energie, Grandeur::UV, Grandeur::TempInt}));
    const Panneau* t = Trouve(r, 0, Grandeur::Temperature);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->unite, "°C");
    EXPECT_EQ(t->series[0].bas[0], 3.2);
    EXPECT_EQ(t->series[0].haut[1], 16.3);
    const Panneau* uv = Trouve(r, 0, Grandeur::UV);
    EXPECT_EQ(uv->unite, "");
    EXPECT_FALSE(uv->series[0].haut[0].has_value()); // " ---- ": a gap
    EXPECT_EQ(uv->series[0].haut[1], 2.0);
    EXPECT_EQ(Trouve(r, 0, Grandeur::Energie)->unite, "kWh/m²");
    // An empty optional never equals 0.0, so this fails if a dry day is read as a gap.
    EXPECT_EQ(Trouve(r, 0, Grandeur::Pluie)->series[0].haut[1], 0.0); // a zero is a figure
    EXPECT_EQ(Trouve(r, 1, Grandeur::TempInt)->series[0].bas[1], 19.8);
}

TEST(LitResume, TakesMissingDaysGapsAndTheMoisturesNoValue) {
    const ResumeLu r = LitResume(Contenu(Source("testdata/graphe/trous.csv")));
    EXPECT_EQ(r.nbJoursMois, 28);
    EXPECT_FALSE(r.jourPresent[9]);
    EXPECT_FALSE(r.jourPresent[27]);
    EXPECT_TRUE(r.jourPresent[19]);
    EXPECT_FALSE(Trouve(r, 0, Grandeur::Pluie)->series[0].haut[4].has_value());
    EXPECT_FALSE(Trouve(r, 0, Grandeur::Temperature)->series[0].bas[5].has_value());
    // Moist2 is 9999 on every day: the panel has Moist1 alone.
    const Panneau* sol = Trouve(r, 1, Grandeur::HumSol);
    ASSERT_NE(sol, nullptr);
    // ASSERT rather than EXPECT, since the next lines index series[0] and must not run on an empty
    // panel.
    ASSERT_EQ(sol->series.size(), 1u);
    EXPECT_EQ(sol->series[0].nom, "Moist1");
    EXPECT_EQ(sol->series[0].bas[0], 33.0);
    ASSERT_NE(Trouve(r, 1, Grandeur::TempSol), nullptr);
    EXPECT_EQ(Trouve(r, 1, Grandeur::TempSol)->series.size(), 4u);
}

TEST(LitResume, ReadsTwentyStationsAndASingleDay) {
    const ResumeLu r20 = LitResume(Contenu(Source("testdata/graphe/stations-20.csv")));
    EXPECT_EQ(r20.stations.size(), 20u);
    EXPECT_EQ(r20.stations[10].nom, "INT");
    const ResumeLu r1 = LitResume(Contenu(Source("testdata/graphe/un-jour.csv")));
    EXPECT_EQ(std::count(r1.jourPresent.begin(), r1.jourPresent.end(), true), 1);
    EXPECT_EQ(r1.stations.size(), 2u);
}

// A station none of whose columns is retained has its name in the station
// row and no column: the stations after it stand one cell further right.
TEST(LitResume, GivesColumnsToTheRightStationWhenOneHasNone) {
    // Row 1 has five cells where the rows below have four; the extra one is INT B's. INT C is
    // followed by a blank cell, so it spans two columns, and both TempIn columns are its own
    // although INT B's name stands above the first.
    const std::string entetes = "          ;ISS A;INT B;INT C;      ;\r\n"
                                "----------;------;------;------;\r\n"
                                "   Date   ; Pluie;TempIn;TempIn;\r\n"
                                "          ; Jour ; Min  ; Max  ;\r\n"
                                "          ;  mm  ;  °C  ;  °C  ;\r\n"
                                "----------;------;------;------;\r\n"
                                "01/03/2024; 1.2  ; 19.0 ; 21.0 ;\r\n";
    const ResumeLu r = LitResume(entetes);
    ASSERT_EQ(r.stations.size(), 3u);
    ASSERT_EQ(r.panneaux.size(), 2u);
    EXPECT_EQ(r.panneaux[0].station, 0);
    EXPECT_EQ(r.panneaux[1].station, 2); // INT B has no column, INT C both
    // One cell for a station of one column or none: the kinds decide.
    const ResumeLu r2 =
        LitResume("          ;INT A;ISS B;\r\n----------;------;\r\n   Date   ; Pluie;\r\n          ; Jour ;\r\n"
                  "          ;  mm  ;\r\n----------;------;\r\n01/03/2024; 1.2  ;\r\n");
    // INT A and ISS B share a single column. It shows rain, which an indoor station does not
    // measure, so it belongs to station 1. at() turns a missing panel into a test failure.
    EXPECT_EQ(r2.panneaux.at(0).station, 1);
}

TEST(LitResume, ReadsASummaryWithoutStations) {
    const ResumeLu r = LitResume("          ;\r\n----------;\r\n   Date   ;\r\n          ;\r\n          ;\r\n"
                                 "----------;\r\n05/03/2024;\r\n");
    EXPECT_TRUE(r.stations.empty());
    EXPECT_TRUE(r.panneaux.empty());
    EXPECT_TRUE(r.jourPresent[4]);
}

TEST(LitResume, MergesTwoLinesOfTheSameDate) {
    const ResumeLu r =
        LitResume("          ;ISS A;      ;      ;      ;\r\n----------;------;------;------;------;\r\n"
                  "   Date   ; Temp ; Temp ; Pluie; Rad  ;\r\n          ; Min  ; Max  ; Jour ; Sol  ;\r\n"
                  "          ;  °C  ;  °C  ;  mm  ;kWh/m²;\r\n----------;------;------;------;------;\r\n"
                  "02/03/2024; 3.0  ; 9.0  ; 1.0  ; 1.5  ;\r\n"
                  "02/03/2024; 1.0  ; 7.0  ; 0.2  ; 0.5  ;\r\n");
    EXPECT_EQ(r.panneaux[0].series[0].bas[1], 1.0);
    EXPECT_EQ(r.panneaux[0].series[0].haut[1], 9.0);
    EXPECT_EQ(r.panneaux[1].series[0].haut[1], 0.2); // the later line's rain
    EXPECT_EQ(r.panneaux[2].series[0].haut[1], 2.0); // energies add up
}

TEST(LitResume, NamesTheLineAndCellOfWhatIsNotASummary) {
    const std::vector<std::string> bon = Lignes(Contenu(Source("testdata/exemple-844.csv")));
    // Takes the line number as the error reports it, from 1, and works on a copy, so that no case
    // sees another's change.
    const auto avec = [&](std::size_t ligne, const std::string& texte) {
        auto l = bon;
        l[ligne - 1] = texte;
        return Texte(l);
    };
    const auto sans = [&](std::size_t depuis) { return Texte({bon.begin(), bon.begin() + static_cast<long>(depuis)}); };
    std::string vingtEtUne = "          ;";
    for (int s = 0; s < 21; ++s)
        vingtEtUne += "INT " + std::to_string(s) + ";";
    const std::string jour1 = bon[6];
    // The cuts count bytes: the date cell and its ";" take 11, and each further cell of plain
    // ASCII takes 7. Cell 2 thus runs from 11 to 18, cell 3 from 18 to 25, and the cut at 67 is 11
    // + 8 * 7, the start of cell 10.
    const struct {
        const char* nom;
        std::string texte;
        int ligne, cellule;
        std::string message;
    } cas[] = {
        {"empty", "", 1, 0, "fichier vide: ce n'est pas un resume"},
        {"header cut", sans(4), 5, 0, "fin du fichier avant la fin des six lignes d'en-tete: ce n'est pas un resume"},
        {"no day", sans(6), 7, 0, "aucune ligne de jour"},
        {"no final ;", avec(7, jour1.substr(0, jour1.size() - 1)), 7, 0,
         "la ligne ne finit pas par \";\": ce n'est pas un resume"},
        {"empty line", avec(3, ""), 3, 0, "ligne vide"},
        {"dash row", avec(6, bon[5].substr(0, 18) + "--- --;" + bon[5].substr(25)), 6, 3,
         "un trait \"------\" est attendu"},
        {"no Date", avec(3, "   Jour   ;" + bon[2].substr(11)), 3, 1, "\"Date\" est attendu"},
        {"label", avec(4, bon[3].substr(0, 11) + " Moy  ;" + bon[3].substr(18)), 3, 2,
         "colonne inconnue \"Temp Moy °C\" (lignes 3 a 5)"},
        {"row 4 short", avec(5, bon[4].substr(0, 26)), 5, 0, "3 cellules au lieu de 14 comme la ligne 3"},
        {"no kind", avec(1, "          ;XYZ Jardin;" + bon[0].substr(22)), 1, 2,
         "\"XYZ Jardin\" n'est pas une station ISS, AGR, INT ou BAR"},
        {"blank first", avec(1, "          ;      ;" + bon[0].substr(22)), 1, 2, "un nom de station est attendu"},
        {"21 stations", avec(1, vingtEtUne), 1, 22, "plus de 20 stations"},
        {"wrong kinds", avec(1, "          ;INT Jardin;" + bon[0].substr(22)), 1, 0,
         "les stations ne correspondent pas aux colonnes des lignes 3 a 5"},
        {"comma", avec(8, bon[7].substr(0, 11) + " 5,1  ;" + bon[7].substr(18)), 8, 2,
         "\" 5,1  \" n'est ni un nombre ni \" ---- \""},
        {"text", avec(7, bon[6].substr(0, 67) + " abc  ;" + bon[6].substr(74)), 7, 10,
         "\" abc  \" n'est ni un nombre ni \" ---- \""},
        {"bad date", avec(7, "2024-03-01;" + bon[6].substr(11)), 7, 1, "\"2024-03-01\" n'est pas une date JJ/MM/AAAA"},
        {"31 April", avec(7, "31/04/2024;" + bon[6].substr(11)), 7, 1, "\"31/04/2024\" n'est pas une date JJ/MM/AAAA"},
        {"other month", avec(8, "02/04/2024;" + bon[7].substr(11)), 8, 1,
         "\"02/04/2024\" n'est pas du mois de la ligne 7 (03/2024): le dessin est celui d'un seul mois"},
        {"short day", avec(8, bon[7].substr(0, 25)), 8, 0, "3 cellules au lieu de 14 comme la ligne 3"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        try {
            LitResume(c.texte);
            // Reached only when nothing was thrown. An exception of another type is not caught
            // below and fails the whole test.
            ADD_FAILURE() << "read as a summary";
        } catch (const ErreurResume& e) {
            EXPECT_EQ(e.ligne(), c.ligne);
            EXPECT_EQ(e.cellule(), c.cellule);
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

TEST(NomColonne, CountsLikeASpreadsheet) {
    EXPECT_EQ(NomColonne(1), "A");
    EXPECT_EQ(NomColonne(26), "Z");
    EXPECT_EQ(NomColonne(27), "AA");
    // There is no digit for zero, so 26 is Z and 27 is AA. 301 is 11 * 26 + 15: K is the 11th
    // letter and O the 15th.
    EXPECT_EQ(NomColonne(301), "KO");
}

} // namespace
} // namespace rm::graphe
