/*
 * Checks how daily figures are judged and what is made of the doubts. The first test runs a table
 * of one-series panels through Juge and compares the doubts on the high end. The second takes one
 * panel of two series through Juge, Comptee, Impossibles and SansImpossibles, and reads the
 * resulting phrase in French and in English.
 */
#include "graphe/chiffres/qualite.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace rm::graphe {
namespace {

using Jours = std::vector<std::optional<double>>;
// A day without a figure, short enough to keep the rows of days readable. The name is allowed
// because it sits in a namespace: a leading underscore is reserved at global scope.
const std::nullopt_t _ = std::nullopt;
// One letter for each doubt, so that an expected row can be read day by day against its figures.
constexpr Doute O = Doute::Aucun, S = Doute::Suspect, X = Doute::Impossible;

// One series of figures of a quantity judged: beyond its limits, a spike
// against both neighbours, or weather.
TEST(Juge, TellsImpossibleFromSuspectFromWeather) {
    // Each case is one series. Its figures are in the quantity's own units, not in tenths, and
    // attendu needs one doubt per day, missing days included, because the vectors are compared
    // with their lengths.
    const struct {
        const char* cas;
        Grandeur grandeur;
        // Selects the row of limits where a quantity has several: 310 is possible for RafMax,
        // whose limit is 450, and impossible for VentMoyMax, whose limit is 300.
        Figure figure;
        Jours haut;
        std::vector<Doute> attendu;
    } cas[] = {
        {"the limits themselves are possible", Grandeur::Temperature, TempMax, {-80, 60, -80.1, 60.1}, {O, O, X, X}},
        {"a spike above both neighbours", Grandeur::Temperature, TempMax, {11, 11, 45, 11, 11}, {O, O, S, O, O}},
        {"a step of exactly 20 °C is weather", Grandeur::Temperature, TempMax, {11, 11, 31, 11, 11}, {O, O, O, O, O}},
        {"a heat wave's first day departs from one neighbour only",
         Grandeur::Temperature, TempMax, {11, 11, 32, 33, 34}, {O, O, O, O, O}},
        {"a cold snap of five days", Grandeur::Temperature, TempMin, {8, 9, -8, -9, -10, -9, -8, 9, 8},
         {O, O, O, O, O, O, O, O, O}},
        {"the first day against its neighbour and the median", Grandeur::Temperature, TempMax, {45, 11, 11, 12, 11},
         {S, O, O, O, O}},
        {"the last day likewise, below", Grandeur::Temperature, TempMin, {11, 12, 11, 11, -15}, {O, O, O, O, S}},
        {"an impossible figure is no neighbour", Grandeur::Temperature, TempMax, {11, 85, 11, 45, 11}, {O, X, O, S, O}},
        {"a missing day: the nearest days judge", Grandeur::Temperature, TempMax, {11, _, 45, _, 11, 12},
         {O, O, S, O, O, O}},
        {"too few possible figures to judge", Grandeur::Temperature, TempMax, {11, 45, 99}, {O, O, X}},
        {"a fixture's constant readings", Grandeur::Temperature, TempMax, {10, 10, 10, 10}, {O, O, O, O}},
        {"a storm among dry days", Grandeur::Pluie, PluieJour, {0, 0, 180, 0, 0}, {O, O, O, O, O}},
        {"more rain than the world's record day", Grandeur::Pluie, PluieJour, {0, 2500, 0, 1825, -0.1},
         {O, X, O, O, X}},
        {"a gale among calm days", Grandeur::Vent, RafMax, {30, 45, 130, 35, 40}, {O, O, O, O, O}},
        {"a gust's limits, not the mean wind's", Grandeur::Vent, RafMax, {310, 450, 451}, {O, O, X}},
        {"the mean wind's", Grandeur::Vent, VentMoyMax, {300, 310}, {O, X}},
        {"a hygrometer at 100 % for weeks", Grandeur::Humidite, HumMax, {100, 100, 100, 100, 130},
         {O, O, O, O, X}},
        {"a pressure drop of 60 hPa for a day", Grandeur::PressionMer, BarSeaMin, {1013, 1012, 952, 1011, 1013},
         {O, O, S, O, O}},
        {"a deep low over days", Grandeur::PressionMer, BarSeaMin, {1013, 990, 965, 975, 1000}, {O, O, O, O, O}},
        {"sea-level and absolute pressure limits", Grandeur::PressionMer, BarSeaMax, {1350, 849.9, 1090}, {X, X, O}},
        {"absolute pressure on a mountain", Grandeur::PressionAbs, BarAbsMin, {620, 615, 625}, {O, O, O}},
        {"a room's limits", Grandeur::TempInt, TempInMax, {21, 21, -40.1, 60, 59}, {O, O, X, O, O}},
        {"the soil's moisture, in whole centibars", Grandeur::HumSol, Moist1Max, {0, 200, 201, 9999}, {O, O, X, X}},
        {"solar energy and UV", Grandeur::Energie, RadSol, {0, 15, 15.1}, {O, O, X}},
    };
    // Two cases traced: in 11, 85, 11, 45, 11 the 85 is over 60 and drops out, leaving 45 to be
    // judged against 11 on both sides, 34 away from each. The pressure 952 lies 60 below the day
    // before and 59 below the day after, both over the step of 40.
    for (const auto& c : cas) {
        // The cases share one expectation, so a failure needs the case's text to tell which of
        // them it comes from.
        SCOPED_TRACE(c.cas);
        // The low end gets as many empty days as the high end has figures. The case's figures
        // therefore go on the high end even when the figure is a minimum, such as TempMin or
        // BarSeaMin.
        const Panneau p{0, c.grandeur, "", {{"x", Jours(c.haut.size()), c.haut, {}, {}, c.figure}}};
        EXPECT_EQ(Juge(p).haut[0], c.attendu);
    }
}

// An impossible figure leaves the panel as it counts, with its time; what
// leaves it out names it once, with the series where there are several.
TEST(Juge, LeavesImpossibleFiguresOutAndSaysWhich) {
    // The first series has times and the second has none, to show that a time goes with its figure
    // and that empty times do no harm.
    const std::vector<std::optional<std::string>> h{"01:00", "02:00", "03:00"}, rien(3);
    // One impossible figure on each end: the low of -95 on the second day, under -80, and the high
    // of 85 on the third, over 60.
    const Panneau p{0,
                    Grandeur::TempSol,
                    "\u00b0C",
                    {{"Temp1", {1, -95, 2}, {5, 6, 7}, h, h, Temp1Max}, {"Temp2", {1, 2, 3}, {5, 6, 85}, rien, rien, Temp2Max}}};
    const Panneau c = Comptee(p);
    // Only the faulty end of the day is emptied: the high figure's time for that day, checked
    // below, stays.
    EXPECT_EQ(c.series[0].bas, (Jours{1, _, 2}));
    EXPECT_EQ(c.series[0].hBas[1], std::nullopt);
    EXPECT_EQ(c.series[0].hHaut[1], "02:00");
    EXPECT_EQ(c.series[1].haut, (Jours{5, 6, _}));
    const Doutes d = Juge(p);
    // The list is drawn from the full panel p, as c no longer holds the figures to name. Day
    // indices 1 and 2 are written as the 2 and the 3.
    EXPECT_EQ(SansImpossibles(p, Impossibles(p, d), Langue::Francais),
              "sans le 2 : sonde 1 -95,0 \u00b0C impossible et le 3 : sonde 2 85,0 \u00b0C impossible");
    EXPECT_EQ(SansImpossibles(p, Impossibles(p, d), Langue::Anglais),
              "without the 2nd: probe 1 -95.0 \u00b0C impossible and the 3rd: probe 2 85.0 \u00b0C impossible");
    // Judging the counted panel again finds nothing impossible, so the phrase is empty and can be
    // appended without a test.
    EXPECT_EQ(SansImpossibles(c, Impossibles(c, Juge(c)), Langue::Francais), "");
    // The marks carry their own leading space, and no doubt gives an empty text, so they can
    // follow a figure directly.
    EXPECT_EQ(MarqueTexte(Doute::Impossible, Langue::Francais), " (impossible, non compt\u00e9)");
    EXPECT_EQ(MarqueTexte(Doute::Suspect, Langue::Anglais), " (to be checked)");
    EXPECT_EQ(MarqueTexte(Doute::Aucun, Langue::Francais), "");
}

} // namespace
} // namespace rm::graphe
