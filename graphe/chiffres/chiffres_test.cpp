/*
 * Checks the month's figures as finished French texts, and the flags that keep a figure off a
 * panel's scale. Most cases start from Mois, which builds a small summary in memory, so the tests
 * depend on no file. The groups that ChiffresStation returns are flattened into lines or text
 * before the comparison, so their order counts as much as their wording. Aberrants is tested on
 * panels built by hand, one flag per day.
 */
#include "graphe/chiffres/chiffres.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace rm::graphe {
namespace {

using Jours = std::vector<std::optional<double>>;
// Stands for a day without a figure in the lists of days, so that each list keeps one entry per
// day and a position still gives the date.
const std::nullopt_t _ = std::nullopt;

// A month of one outdoor station, its temperature (with a time at each end)
// and its rain; the month has as many days as the figures.
ResumeLu Mois(const Jours& min, const Jours& max, const Jours& pluie) {
    // The first of this month is a Sunday, which the "dim. 1" of the FiguresJour test relies on:
    // another year or month here changes that expected weekday.
    ResumeLu r;
    r.an = 2026;
    r.mois = 2;
    // The length of min sets the month's length, and max is read at the same indexes, so it must
    // be at least as long. Four lows give a month of four days, not the calendar's.
    r.nbJoursMois = static_cast<int>(min.size());
    r.jourPresent.assign(min.size(), true);
    r.stations = {{"ISS Essai", &Genres[0]}};
    Serie t{"Temp", min, max, {}, {}};
    // Each day has its own times, so an expected text shows which day a time was taken from: index
    // 2, the 3rd, has its low at 02:10 and its high at 12:20. A day without a figure has no time
    // either.
    for (std::size_t j = 0; j < min.size(); ++j) {
        t.hBas.push_back(min[j] ? std::optional<std::string>("0" + std::to_string(j % 10) + ":10") : std::nullopt);
        t.hHaut.push_back(max[j] ? std::optional<std::string>("1" + std::to_string(j % 10) + ":20") : std::nullopt);
    }
    // The temperature goes in first and the rain second; the FiguresJour test picks them by these
    // positions.
    r.panneaux.push_back({0, Grandeur::Temperature, "\u00b0C", {t}});
    const std::vector<std::optional<std::string>> sansHeure(min.size());
    // Rain fills only the high side. The lows are as many empty days, so both sides can be read at
    // the same index.
    r.panneaux.push_back({0, Grandeur::Pluie, "mm", {{"Pluie", Jours(min.size()), pluie, sansHeure, sansHeure}}});
    return r;
}

// The month's figures as the page writes them, checked by value: every day
// of a tie is named, the first reached first; a day without figure counts
// nowhere and each count says what it is over; means are rounded halves away
// from zero.
TEST(ChiffresStation, GivesTheMonthsFiguresByValue) {
    // The first case pins both directions of rounding. Its highs add up to 28.6 over 4 days, so
    // 7.15 becomes 7,2; its lows add up to -0.2, so -0.05 becomes -0,1 and not 0.
    const struct {
        const char* cas;
        // The suspect and impossible cases differ by whether the figure stays in the mean. Highs
        // of 10, 11, 12, 45 and 11 keep the 45 and give 89 / 5 = 17,8; with 85 in its place it is
        // dropped, and 44 / 4 gives 11,0 over 4 days.
        ResumeLu mois;
        // Each heading is followed by its own lines. A line adds "(sur 2 jours)" where its side
        // has fewer days than the heading says: highs of 4.0 and 5.1 give 4.55, written 4,6 over 2
        // days, under a heading of 3 days.
        std::vector<std::string> attendu;
    } cas[] = {
        {"ties: each day named with its time",
         Mois({1.0, -2.1, 3.0, -2.1}, {8.3, 5.0, 8.3, 7.0}, {0.0, 4.5, 4.5, 1.0}),
         {"Temp\u00e9rature (sur 4 jours)",
          "max. 8,3 \u00b0C le 1 \u00e0 10:20 et le 3 \u00e0 12:20 ; min. -2,1 \u00b0C le 2 \u00e0 01:10 et le 4 \u00e0 "
          "03:10",
          "moyenne des max. 7,2 \u00b0C ; moyenne des min. -0,1 \u00b0C", "jours de gel (min. \u2264 0 \u00b0C) : 2",
          "Pluie du mois (sur 4 jours)", "total : 10,0 mm ; jour le plus pluvieux : 4,5 mm le 2 et le 3",
          "jours de pluie : 3 (\u2265 0,2 mm) ; 3 (\u2265 1 mm) ; 0 (\u2265 10 mm)"}},
        {"every threshold reached and missed, by a tenth; more than three days tied are counted",
         Mois({2, 2, 2, 2, 2, 2, 2, 2}, {3, 3, 3, 3, 3, 3, 3, 3}, {0.0, 0.1, 0.2, 0.9, 1.0, 9.9, 10.0, 12.4}),
         {"Temp\u00e9rature (sur 8 jours)",
          "max. 3,0 \u00b0C le 1 \u00e0 10:20, le 2 \u00e0 11:20, le 3 \u00e0 12:20 et 5 autres jours ; min. 2,0 \u00b0C le "
          "1 \u00e0 00:10, le 2 \u00e0 01:10, le 3 \u00e0 02:10 et 5 autres jours",
          "moyenne des max. 3,0 \u00b0C ; moyenne des min. 2,0 \u00b0C", "jours de gel (min. \u2264 0 \u00b0C) : 0",
          "Pluie du mois (sur 8 jours)", "total : 34,5 mm ; jour le plus pluvieux : 12,4 mm le 8",
          "jours de pluie : 6 (\u2265 0,2 mm) ; 4 (\u2265 1 mm) ; 2 (\u2265 10 mm)"}},
        {"days without figures are left out and said",
         Mois({_, 0.0, -0.1, 1.1}, {_, 4.0, _, 5.1}, {_, _, 0.1, _}),
         {"Temp\u00e9rature (sur 3 jours)",
          "max. 5,1 \u00b0C le 4 \u00e0 13:20 (sur 2 jours) ; min. -0,1 \u00b0C le 3 \u00e0 02:10",
          "moyenne des max. 4,6 \u00b0C (sur 2 jours) ; moyenne des min. 0,3 \u00b0C",
          "jours de gel (min. \u2264 0 \u00b0C) : 2", "Pluie du mois (sur 1 jour)", "total : 0,1 mm",
          "jours de pluie : 0 (\u2265 0,2 mm) ; 0 (\u2265 1 mm) ; 0 (\u2265 10 mm)"}},
        {"a month below zero: its means round away from zero",
         Mois({-10.0, -10.1, -12.0, -12.0}, {-1.0, -1.1, -3.0, -3.0}, {0, 0, 0, 0}),
         {"Temp\u00e9rature (sur 4 jours)",
          "max. -1,0 \u00b0C le 1 \u00e0 10:20 ; min. -12,0 \u00b0C le 3 \u00e0 02:10 et le 4 \u00e0 03:10",
          "moyenne des max. -2,0 \u00b0C ; moyenne des min. -11,0 \u00b0C", "jours de gel (min. \u2264 0 \u00b0C) : 4",
          "Pluie du mois (sur 4 jours)", "total : 0,0 mm",
          "jours de pluie : 0 (\u2265 0,2 mm) ; 0 (\u2265 1 mm) ; 0 (\u2265 10 mm)"}},
        {"an impossible figure: counted nowhere, quoted once with what leaves it out",
         Mois({5.0, 6.0, 4.0, 7.0, 5.0}, {10.0, 11.0, 12.0, 85.0, 11.0}, {0, 0, 0, 0, 0}),
         {"Temp\u00e9rature (sur 5 jours)",
          "max. 12,0 \u00b0C le 3 \u00e0 12:20 (sur 4 jours) ; min. 4,0 \u00b0C le 3 \u00e0 02:10",
          "moyenne des max. 11,0 \u00b0C (sur 4 jours) ; moyenne des min. 5,4 \u00b0C",
          "jours de gel (min. \u2264 0 \u00b0C) : 0", "sans le 4 : 85,0 \u00b0C impossible",
          "Pluie du mois (sur 5 jours)", "total : 0,0 mm",
          "jours de pluie : 0 (\u2265 0,2 mm) ; 0 (\u2265 1 mm) ; 0 (\u2265 10 mm)"}},
        {"suspect spikes: counted, marked, and every statement counting one says so",
         Mois({5.0, 6.0, -15.0, 7.0, 5.0}, {10.0, 11.0, 12.0, 45.0, 11.0}, {0, 0, 0, 0, 0}),
         {"Temp\u00e9rature (sur 5 jours)",
          "max. 45,0 \u00b0C le 4 \u00e0 13:20 (\u00e0 v\u00e9rifier) ; min. -15,0 \u00b0C le 3 \u00e0 02:10 "
          "(\u00e0 v\u00e9rifier)",
          "moyenne des max. 17,8 \u00b0C (avec 45,0 \u00b0C \u00e0 v\u00e9rifier) ; moyenne des min. 1,6 \u00b0C "
          "(avec -15,0 \u00b0C \u00e0 v\u00e9rifier)",
          "jours de gel (min. \u2264 0 \u00b0C) : 1 (avec -15,0 \u00b0C \u00e0 v\u00e9rifier)",
          "Pluie du mois (sur 5 jours)", "total : 0,0 mm",
          "jours de pluie : 0 (\u2265 0,2 mm) ; 0 (\u2265 1 mm) ; 0 (\u2265 10 mm)"}},
        {"a rain gauge that gave only impossible figures says so",
         Mois({5.0, 6.0}, {10.0, 11.0}, {2500.0, 3000.0}),
         {"Temp\u00e9rature (sur 2 jours)", "max. 11,0 \u00b0C le 2 \u00e0 11:20 ; min. 5,0 \u00b0C le 1 \u00e0 00:10",
          "moyenne des max. 10,5 \u00b0C ; moyenne des min. 5,5 \u00b0C", "jours de gel (min. \u2264 0 \u00b0C) : 0",
          "Pluie du mois (sur 2 jours)",
          "aucun chiffre utilisable : le capteur n'a donn\u00e9 que des chiffres impossibles",
          "sans le 1 : 2500,0 mm impossible et le 2 : 3000,0 mm impossible"}},
        {"a half tenth below zero",
         Mois({-1.0, -1.1}, {1.0, 1.1}, {_, _}),
         {"Temp\u00e9rature (sur 2 jours)", "max. 1,1 \u00b0C le 2 \u00e0 11:20 ; min. -1,1 \u00b0C le 2 \u00e0 01:10",
          "moyenne des max. 1,1 \u00b0C ; moyenne des min. -1,1 \u00b0C", "jours de gel (min. \u2264 0 \u00b0C) : 2"}},
        {"a single day",
         Mois({-0.4}, {6.6}, {25.0}),
         {"Temp\u00e9rature (sur 1 jour)", "max. 6,6 \u00b0C le 1 \u00e0 10:20 ; min. -0,4 \u00b0C le 1 \u00e0 00:10",
          "moyenne des max. 6,6 \u00b0C ; moyenne des min. -0,4 \u00b0C", "jours de gel (min. \u2264 0 \u00b0C) : 1",
          "Pluie du mois (sur 1 jour)", "total : 25,0 mm ; jour le plus pluvieux : 25,0 mm le 1",
          "jours de pluie : 1 (\u2265 0,2 mm) ; 1 (\u2265 1 mm) ; 1 (\u2265 10 mm)"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        std::vector<std::string> lignes;
        // The loop keeps the returned vector alive until it ends, so g can be a reference into it.
        for (const GroupeChiffres& g : ChiffresStation(c.mois, 0)) {
            lignes.push_back(g.titre);
            lignes.insert(lignes.end(), g.lignes.begin(), g.lignes.end());
        }
        // The whole list is compared at once, so a group or line that is added, lost or moved
        // fails the case too.
        EXPECT_EQ(lignes, c.attendu);
    }
}

// Covers the kinds of panel the first test leaves out, each station quoting only its own panels
// though all of them sit in one list.
TEST(ChiffresStation, QuotesEachKindsFigures) {
    // Only the dates and the length of three days are used from this month: its panels are
    // replaced below.
    ResumeLu r = Mois({1.0, 2.0, 3.0}, {5.0, 6.0, 7.0}, {_, _, _});
    r.panneaux.erase(r.panneaux.begin(), r.panneaux.end());
    r.stations = {{"ISS a", &Genres[0]}, {"AGR b", &Genres[1]}, {"BAR c", &Genres[3]}};
    // The times tell the days apart, and the series given none must be quoted without "à".
    const std::vector<std::optional<std::string>> h{"06:00", "07:00", "08:00"}, rien(3);
    // The gusts lack the 3rd, so their line says 2 days under a heading of 3. The average wind
    // comes first here but second in the expected text, which shows that the order written does
    // not follow the order of the series.
    r.panneaux = {
        {0,
         Grandeur::Vent,
         "km/h",
         {{"Vent", Jours(3), {10.0, 12.5, 12.5}, rien, h, VentMoyMax}, {"Raf", Jours(3), {20.0, 31.0, _}, rien, h, RafMax}}},
        {0, Grandeur::Energie, "kWh/m\u00b2", {{"Rad", Jours(3), {1.2, _, 3.4}, rien, rien}}},
        {0, Grandeur::UV, "", {{"UV", Jours(3), {2.0, 4.0, 4.0}, rien, rien}}},
        {1, Grandeur::HumSol, "cb", {{"Moist2", {20, 25, 9}, {30, 25, 10}, rien, rien, Moist2Max}}},
        {2, Grandeur::PressionMer, "hPa", {{"Bar", {1010.0, 1008.5, 1012.0}, {1013.0, 1020.2, 1015.0}, h, h}}},
    };
    // Lines are indented under their heading, so a line that slips into another group shows in the
    // comparison.
    const auto texte = [&](int station) {
        std::string t;
        for (const GroupeChiffres& g : ChiffresStation(r, station)) {
            t += g.titre + "\n";
            for (const auto& l : g.lignes)
                t += "  " + l + "\n";
        }
        return t;
    };
    EXPECT_EQ(texte(0), "Vent du mois (sur 3 jours)\n"
                        "  plus forte rafale : 31,0 km/h le 2 \u00e0 07:00 (sur 2 jours)\n"
                        "  plus fort vent moyen : 12,5 km/h le 2 \u00e0 07:00 et le 3 \u00e0 08:00\n"
                        "\u00c9nergie solaire (sur 2 jours)\n  total : 4,6 kWh/m\u00b2\n"
                        "Indice UV (sur 3 jours)\n  le plus haut : 4,0 le 2 et le 3\n");
    // The range takes the lowest low and the highest high, from different days: 9 on the 3rd and
    // 30 on the 1st, both written without decimals.
    EXPECT_EQ(texte(1), "Humidit\u00e9s du sol (sur 3 jours)\n"
                        "  en cb : plus le chiffre est haut, plus le sol est sec\n"
                        "  sonde 2 : min. 9 cb le 3 ; max. 30 cb le 1\n");
    EXPECT_EQ(texte(2), "Pression au niveau de la mer (sur 3 jours)\n"
                        "  min. 1008,5 hPa le 2 \u00e0 07:00 ; max. 1020,2 hPa le 2 \u00e0 07:00\n");
}

TEST(FiguresJour, GivesTheDaysFiguresWithTheirWeekday) {
    const ResumeLu r = Mois({1.2, _}, {8.3, _}, {0.0, _});
    EXPECT_EQ(FiguresJour(r, r.panneaux[0], 0),
              "dim. 1 : min. 1,2 \u00b0C \u00e0 00:10, max. 8,3 \u00b0C \u00e0 10:20");
    // With a high side only, the figure stands alone, without "max." and without a time.
    EXPECT_EQ(FiguresJour(r, r.panneaux[1], 0), "dim. 1 : 0,0 mm");
    // The second day has no figure, so the text is empty rather than a weekday with nothing after
    // it.
    EXPECT_EQ(FiguresJour(r, r.panneaux[0], 1), "");
}

// Off the scale: every impossible figure, and a suspect one only when it
// would flatten the rest.
TEST(Aberrants, KeepsImpossibleAndFlatteningSpikesOffTheScale) {
    const struct {
        const char* cas;
        Grandeur grandeur;
        // Worked from the cases: beside 9 to 12, a range of 3, the least range of 5 applies and 45
        // is 33 above, so it is off. Beside 0 to 10, 19 is only 9 above and stays. In the steady
        // month 24 is 4 above 20, under the least range of 5, and stays.
        std::vector<std::optional<double>> haut;
        std::vector<bool> attendu;
    } cas[] = {
        {"a spike far above", Grandeur::Temperature, {10, 12, 11, 45, 9}, {false, false, false, true, false}},
        {"a drop far below", Grandeur::PressionMer, {1012, 1015, 1009, 950, 1018}, {false, false, false, true, false}},
        {"within twice the range", Grandeur::Temperature, {0, 10, 5, 19, 3}, {false, false, false, false, false}},
        {"a steady month", Grandeur::Temperature, {20, 20, 20, 24, 20}, {false, false, false, false, false}},
        {"a storm among small rains", Grandeur::Pluie, {0, 30, 2, 250, _}, {false, false, false, false, false}},
        {"one rain in a dry month", Grandeur::Pluie, {0, 0, 0, 8, 0}, {false, false, false, false, false}},
        {"too few days to flatten", Grandeur::Temperature, {10, 11, 45, _, _}, {false, false, false, false, false}},
        {"impossible, even among few days", Grandeur::Temperature, {10, 85, _, _, _}, {false, true, false, false, false}},
        {"impossible rain", Grandeur::Pluie, {0, 2500, 2, 1, 0}, {false, true, false, false, false}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        // The lows are all empty but as many as the highs, so the high side alone decides the
        // flags.
        Panneau p{0, c.grandeur, "", {{"x", std::vector<std::optional<double>>(c.haut.size()), c.haut, {}, {}}}};
        EXPECT_EQ(Aberrants(p).haut[0], c.attendu);
    }
}

} // namespace
} // namespace rm::graphe
