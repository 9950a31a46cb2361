/*
 * Checks what LitResume makes of a summary's text: the month it settles on, the days present, the
 * panels and their figures, and the notes on lines it does not draw. Some tests read summaries
 * from testdata; the others write theirs inline, so that the merging of days, the choice of month
 * and the notes can be traced by eye. Day vectors are indexed from 0, so the 2nd of the month is
 * index 1. Figures are compared as optionals, so a missing figure fails against a number.
 */
#include "graphe/modele/resume_lu.hpp"

#include "testsupport/fixtures.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rm::graphe {
namespace {

using test::Contenu;
using test::Source;

// The pointer goes into r.panneaux, so r must outlive it. Null means that the station has no such
// panel, which is how a quantity without figures shows up.
const Panneau* Trouve(const ResumeLu& r, int station, Grandeur g) {
    for (const auto& p : r.panneaux)
        if (p.station == station && p.grandeur == g) return &p;
    return nullptr;
}

TEST(LitResume, ReadsTheStationsPanelsAndFiguresOfASummary) {
    const ResumeLu r = LitResume(Contenu(Source("testdata/exemple-844.csv")));
    EXPECT_EQ(r.an, 2024);
    EXPECT_EQ(r.mois, 3);
    EXPECT_EQ(r.nbJoursMois, 31);
    ASSERT_EQ(r.stations.size(), 2u);
    EXPECT_EQ(r.stations[0].nom, "ISS Jardin");
    EXPECT_EQ(r.stations[1].genre->code, "INT");
    // Index 2 is the 3rd of the month, which has no day line although the month has 31 days.
    EXPECT_TRUE(r.jourPresent[0] && r.jourPresent[1] && !r.jourPresent[2]);
    // Wind columns were left out and the indoor humidity too: no panel.
    std::vector<Grandeur> grandeurs;
    for (const auto& p : r.panneaux)
        grandeurs.push_back(p.grandeur);
    // Compares the whole list, so an extra panel or a wrong order fails too. Vent would stand
    // between Energie and UV; TempInt comes last because it belongs to the second station.
    EXPECT_EQ(grandeurs, (std::vector<Grandeur>{Grandeur::Temperature, Grandeur::Humidite, Grandeur::Pluie,
                                                Grandeur::Energie, Grandeur::UV, Grandeur::TempInt}));
    const Panneau* t = Trouve(r, 0, Grandeur::Temperature);
    // Stops the test here on a null pointer, before the lines below read through it.
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->unite, "°C");
    EXPECT_EQ(t->series[0].bas[0], 3.2);
    EXPECT_EQ(t->series[0].haut[1], 16.3);
    const Panneau* uv = Trouve(r, 0, Grandeur::UV);
    EXPECT_EQ(uv->unite, "");
    EXPECT_FALSE(uv->series[0].haut[0].has_value()); // " ---- ": a gap
    EXPECT_EQ(uv->series[0].haut[1], 2.0);
    EXPECT_EQ(Trouve(r, 0, Grandeur::Energie)->unite, "kWh/m²");
    EXPECT_EQ(Trouve(r, 0, Grandeur::Pluie)->series[0].haut[1], 0.0); // a zero is a figure
    EXPECT_EQ(Trouve(r, 1, Grandeur::TempInt)->series[0].bas[1], 19.8);
}

TEST(LitResume, TakesMissingDaysGapsAndTheMoisturesNoValue) {
    const ResumeLu r = LitResume(Contenu(Source("testdata/graphe/trous.csv")));
    EXPECT_EQ(r.nbJoursMois, 28);
    // Two kinds of hole are told apart here: the 10th and the 28th have no day line at all, while
    // the 5th and the 6th below lack a single figure.
    EXPECT_FALSE(r.jourPresent[9]);
    EXPECT_FALSE(r.jourPresent[27]);
    EXPECT_TRUE(r.jourPresent[19]);
    EXPECT_FALSE(Trouve(r, 0, Grandeur::Pluie)->series[0].haut[4].has_value());
    EXPECT_FALSE(Trouve(r, 0, Grandeur::Temperature)->series[0].bas[5].has_value());
    // Moist2 is 9999 on every day: the panel has Moist1 alone.
    const Panneau* sol = Trouve(r, 1, Grandeur::HumSol);
    ASSERT_NE(sol, nullptr);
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
    EXPECT_EQ(r20.stations[10].genre->code, "INT");
    const ResumeLu r1 = LitResume(Contenu(Source("testdata/graphe/un-jour.csv")));
    EXPECT_EQ(std::count(r1.jourPresent.begin(), r1.jourPresent.end(), true), 1);
    EXPECT_EQ(r1.stations.size(), 2u);
}

TEST(LitResume, ReadsASummaryWithoutStations) {
    // Six header rows holding the date column alone, then one day line. With no name passed, the
    // month comes from that line, and the 5th is index 4.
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
    // Panels follow Grandeur order: 0 is the temperature, 1 the rain, 2 the energy. The lower of
    // 3.0 and 1.0 is kept as the minimum, the higher of 9.0 and 7.0 as the maximum.
    EXPECT_EQ(r.panneaux[0].series[0].bas[1], 1.0);
    EXPECT_EQ(r.panneaux[0].series[0].haut[1], 9.0);
    EXPECT_EQ(r.panneaux[1].series[0].haut[1], 0.2); // the later line's rain
    // 1.5 + 0.5 is exact in binary, so plain equality is enough.
    EXPECT_EQ(r.panneaux[2].series[0].haut[1], 2.0); // energies add up
}

// The entetes of a one-station summary, then its day lines.
std::string Resume(std::initializer_list<const char*> jours) {
    // These six header rows make the first day line number 7 of the text, which the line numbers
    // in the expected notes depend on. The degree sign's literal is closed before the C because a
    // hex escape would otherwise take that letter as one more digit.
    std::string t = "          ;ISS A;      ;      ;      ;      ;\r\n----------;------;------;------;------;------;\r\n"
                    "   Date   ; Temp ; Heure; Temp ; Heure; Pluie;\r\n          ; Min  ; Temp ; Max  ; Temp ; Jour ;\r\n"
                    "          ;  \xC2\xB0""C  ;  Min ;  \xC2\xB0""C  ;  Max ;  mm  ;\r\n"
                    "----------;------;------;------;------;------;\r\n";
    for (const char* j : jours) t += std::string(j) + "\r\n";
    return t;
}

TEST(LitResume, KeepsTheTimeOfEachExtreme) {
    // The second line of the 2nd lowers the minimum, equals the maximum and has no rain, so each
    // merging rule shows in one day. The 3rd has a maximum without a minimum.
    const ResumeLu r = LitResume(Resume({"02/03/2024; 3.0  ; 06:10; 9.0  ; 14:00; 1.0  ;",
                                         "02/03/2024; 1.0  ; 23:50; 9.0  ; 23:55; ---- ;",
                                         "03/03/2024; ---- ; ---- ; 8.0  ; 7:05 ; 0.0  ;"}));
    const Serie& t = r.panneaux.at(0).series.at(0);
    EXPECT_EQ(t.bas[1], 1.0);
    EXPECT_EQ(t.hBas[1], "23:50"); // the lower minimum's time
    EXPECT_EQ(t.hHaut[1], "14:00"); // the same maximum: the first time it was reached
    EXPECT_FALSE(t.hBas[2].has_value());
    // The time stays as the summary writes it, with no leading zero added.
    EXPECT_EQ(t.hHaut[2], "7:05");
    EXPECT_EQ(r.panneaux.at(1).series.at(0).haut[1], 1.0); // a later line without rain keeps it
    // No time column follows the rain in the header, so its figure has no time.
    EXPECT_TRUE(r.panneaux.at(1).series.at(0).hHaut[1] == std::nullopt);
}

// The month drawn is the file's period, else the month most lines name;
// every other day line is named in a note, never dropped in silence.
TEST(LitResume, DrawsOneMonthAndNamesTheLinesOfOthers) {
    // Two days of April in two date forms, one day of May, and a fourth line, number 10 of the
    // text, whose first cell is no date.
    const std::string texte = Resume({"29/04/2022; 3.0  ; 06:10; 9.0  ; 14:00; 1.0  ;",
                                      "2022-04-30; 3.0  ; 06:10; 9.0  ; 14:00; 1.0  ;",
                                      "01/05/2022; 3.0  ; 06:10; 9.0  ; 14:00; 1.0  ;",
                                      "jour 31   ; 3.0  ; 06:10; 9.0  ; 14:00; 1.0  ;"});
    // The first name gives April by its period; the empty one leaves the choice to the lines, two
    // for April against one for May. The last shows that a name with backslashes and a suffix
    // after the period still counts, and that it wins over the majority.
    const struct {
        const char* nom;
        int mois;
        std::vector<std::string> notes;
    } cas[] = {
        {"d/Resume-Mois_2022-04.csv", 4,
         {"01/05/2022 : hors du mois, non dessin\u00e9", "ligne 10 : \"jour 31   \" n'est pas une date, non dessin\u00e9e"}},
        {"", 4,
         {"01/05/2022 : hors du mois, non dessin\u00e9", "ligne 10 : \"jour 31   \" n'est pas une date, non dessin\u00e9e"}},
        {"C:\\meteo\\Resume-Mois_2022-05 (1).csv", 5,
         {"29/04/2022 : hors du mois, non dessin\u00e9", "2022-04-30 : hors du mois, non dessin\u00e9",
          "ligne 10 : \"jour 31   \" n'est pas une date, non dessin\u00e9e"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const ResumeLu r = LitResume(texte, c.nom);
        EXPECT_EQ(r.an, 2022);
        EXPECT_EQ(r.mois, c.mois);
        // Notes come in the order of the lines, and each date is quoted in the form its line used.
        EXPECT_EQ(r.nonDessines, c.notes);
        EXPECT_EQ(std::count(r.jourPresent.begin(), r.jourPresent.end(), true), c.mois == 4 ? 2 : 1);
    }
    // Neither a dated line nor a name gives a month here, so there is nothing to draw on. With a
    // name, as below, the same text is accepted and February 2024 has its 29 days.
    EXPECT_THROW(LitResume(Resume({"jour 1    ; 3.0  ; 06:10; 9.0  ; 14:00; 1.0  ;"})), ErreurResume);
    EXPECT_EQ(LitResume(Resume({"jour 1    ; 3.0  ; 06:10; 9.0  ; 14:00; 1.0  ;"}), "Resume-Mois_2024-02.csv")
                  .nbJoursMois,
              29);
}

TEST(LitResume, CountsTheNotesPastTwenty) {
    // Identical lines outside the month are not merged in the notes: 25 lines give 20 notes and a
    // last one counting the other 5, hence 21.
    std::vector<std::string> lignes(25, "01/01/2020; 3.0  ; 06:10; 9.0  ; 14:00; 1.0  ;");
    std::string texte = Resume({});
    for (const auto& l : lignes) texte += l + "\r\n";
    const ResumeLu r = LitResume(texte, "Resume-Mois_2020-02.csv");
    ASSERT_EQ(r.nonDessines.size(), 21u);
    EXPECT_EQ(r.nonDessines.back(), "... et 5 autres lignes non dessin\u00e9es");
}

} // namespace
} // namespace rm::graphe
