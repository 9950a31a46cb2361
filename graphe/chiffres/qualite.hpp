// How far a day's figure can be believed, as station networks' quality
// control judges it: impossible when it lies beyond what the quantity can be
// anywhere on Earth (a gross-limit check), suspect when it is a spike against
// both neighbouring days (a step check), else weather. An impossible figure
// never counts; a suspect one counts and is marked wherever it is quoted;
// weather is neither, however rare (a storm, a cold snap, a gale).
#pragma once

#include "graphe/modele/resume_lu.hpp"
#include "graphe/textes.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace rm::graphe {

enum class Doute : std::uint8_t { Aucun, Suspect, Impossible };

// A quantity's gross limits and its step, in the summary's units. figure is
// the one series of its quantity the row is for, or NbFigures for all of
// them; pas is 0 for a quantity never judged against its neighbours (rain,
// wind and gusts, humidity, solar energy and UV: one day's figure may be any
// size beside the next one's, and a saturated hygrometer reads 100 % for
// weeks).
struct Bornes {
    Grandeur grandeur;
    Figure figure;
    double bas, haut, pas;
};

namespace qualite {

// The limits, wider than any figure on record and narrower than what a fault
// reads: the WMO guidelines for automatic weather stations (a plausible value
// check against gross limits, then a time-consistency check of the step from
// one reading to the next), the range table of a large network of networks
// (air -59..+57 °C, sea-level pressure 600..1049 hPa, humidity 0..100 %,
// gust up to 150 kt) and the world's records: -89.2 and +56.7 °C in the air,
// 1825 mm of rain in a day, 408 km/h in a gust, 870 and 1084 hPa at sea
// level. A solar day above the atmosphere brings less than 15 kWh/m²; soil
// moisture probes read 0 to 200 cb; a heated room stays within -40..+60 °C.
// The steps: a daily extreme of the air 20 °C away from both neighbouring
// days', of the soil or a room 15 °C away (they change more slowly), a
// pressure 40 hPa away; a front moves the air's extremes by 10 to 15 °C and
// the pressure by 20 to 30 hPa in a day.
inline constexpr Bornes Table[] = {
    {Grandeur::Temperature, NbFigures, -80, 60, 20},
    {Grandeur::Humidite, NbFigures, 0, 100, 0},
    {Grandeur::Pluie, NbFigures, 0, 2000, 0},
    {Grandeur::Energie, NbFigures, 0, 15, 0},
    {Grandeur::Vent, VentMoyMax, 0, 300, 0},
    {Grandeur::Vent, RafMax, 0, 450, 0},
    {Grandeur::UV, NbFigures, 0, 20, 0},
    {Grandeur::TempSol, NbFigures, -80, 60, 15},
    {Grandeur::HumSol, NbFigures, 0, 200, 0},
    {Grandeur::TempInt, NbFigures, -40, 60, 15},
    {Grandeur::HumInt, NbFigures, 0, 100, 0},
    {Grandeur::PressionMer, NbFigures, 850, 1090, 40},
    {Grandeur::PressionAbs, NbFigures, 300, 1100, 40},
};

// Every quantity and every series of the wind has its row, and each row's
// limits hold its step.
constexpr bool TableJuste() {
    for (std::size_t g = 0; g < quantites::NbGrandeurs; ++g) {
        const Quantite& q = quantites::Table[g];
        for (int s = 0; s < q.nbSeries; ++s) {
            int lignes = 0;
            for (const Bornes& b : Table)
                lignes += b.grandeur == q.grandeur && (b.figure == NbFigures || b.figure == q.series[s].haut);
            if (lignes != 1) return false;
        }
    }
    for (const Bornes& b : Table)
        if (!(b.bas < b.haut) || b.pas < 0 || b.pas > b.haut - b.bas) return false;
    return true;
}
static_assert(TableJuste(), "one row of limits for every series drawn");

} // namespace qualite

// The limits of the series of grandeur whose high end is figure.
constexpr const Bornes& BornesDe(Grandeur grandeur, Figure figure) {
    for (const Bornes& b : qualite::Table)
        if (b.grandeur == grandeur && (b.figure == NbFigures || b.figure == figure)) return b;
    return qualite::Table[0];
}

// Per series of a panel and per day (from 0), the doubt on its low and high
// figure; Aucun for a day without one.
struct Doutes {
    std::vector<std::vector<Doute>> bas, haut;
    Doute De(std::size_t serie, bool enHaut, std::size_t jour) const;
    bool Aucun(Doute d) const; // no figure of the panel has doubt d
};

// The panel's figures judged: impossible beyond its limits; suspect, where
// its quantity has a step, when a possible figure departs from both the
// previous and the next day's (the nearest days of the same series and end
// with a possible figure) by more than the step in the same direction, the
// first and last such day judged against their one neighbour and the
// series' median. A series with fewer than three possible figures has no
// suspect one.
Doutes Juge(const Panneau& panneau);

// The panel as it counts: its impossible figures left out (and their times).
Panneau Comptee(const Panneau& panneau);

// The mark after a quoted figure: " (impossible, non compté)", " (à
// vérifier)" or "" (in English, " (impossible, not counted)", " (to be
// checked)"); in a table's cell " ⚠" or " ?", which the page's legend says.
std::string MarqueTexte(Doute d, Langue langue);
std::string MarqueCellule(Doute d);

// The impossible figures of a panel, in day order: (day from 1, series
// index, tenths).
struct Impossible {
    int jour;
    std::size_t serie;
    long long dixiemes;
};
std::vector<Impossible> Impossibles(const Panneau& panneau, const Doutes& doutes);

// "sans le 12 : 85,0 °C impossible" ("without the 12th: 85.0 °C
// impossible"), each of them once, with its series' name where the panel has
// several; "" for none. What a statement that leaves them out says.
std::string SansImpossibles(const Panneau& panneau, const std::vector<Impossible>& impossibles, Langue langue);

} // namespace rm::graphe
