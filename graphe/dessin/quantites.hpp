// The quantities drawn, one row each: which catalogue figures a panel holds
// and how it draws, scales, writes and names them. Code walks the rows; a new
// panel is a new row (and its statements in chiffres when it quotes new ones).
#pragma once

#include "graphe/textes.hpp"
#include "stats/catalogue.hpp"

#include <cstddef>
#include <string_view>

namespace rm::graphe {

// The quantities drawn, one panel each, in the order a station's panels
// follow one another.
enum class Grandeur {
    Temperature, // ISS: daily temperature range
    Humidite,    // ISS: daily humidity range
    Pluie,       // ISS: the day's rain
    Energie,     // ISS: the day's solar energy
    Vent,        // ISS: highest average wind and highest gust
    UV,          // ISS: highest UV index
    TempSol,     // AGR: the four soil temperatures' ranges
    HumSol,      // AGR: the two soil moistures' ranges
    TempInt,     // INT: indoor temperature range
    HumInt,      // INT: indoor humidity range
    PressionMer, // BAR: sea-level pressure range
    PressionAbs, // BAR: absolute pressure range
};

// How a quantity is drawn: a bar from minimum to maximum per day, a bar from
// zero per day, points joined day to day, or each series' minimum and
// maximum as two lines joined day to day (told apart by marker and dashes).
enum class Trace { Plage, Barres, Points, Lignes };

// Whether a trace shows each day's range, minimum to maximum.
constexpr bool MontrePlage(Trace t) {
    return t == Trace::Plage || t == Trace::Lignes;
}

// What the month in numbers quotes of a quantity: its extremes and means
// with the frost days, the rain's total and days, the strongest wind, a
// total, the highest figure, each series' range, or nothing.
enum class Citation { Extremes, Pluie, PlusFort, Total, PlusHaut, Plages, Rien };

enum class Marque { Rond, Carre, Triangle, Losange };

struct Style {
    const char* couleur;
    Marque marque;
    const char* tirets; // stroke-dasharray of a joined series, "" for a full line
};

// One series of a panel: the catalogue figures of its daily low and high
// ends (bas is NbFigures for a single figure), its name in the legend and
// the tooltips (Cle::Vide for a panel's only series), and its style.
struct SerieQuantite {
    Figure bas, haut;
    Cle nom;
    Style style;
};

struct Quantite {
    Grandeur grandeur;
    const char* classe; // the panel group's class, for tools that read the picture
    Trace trace;
    double plageMin;     // the least range a glitch is judged against (5 °C, 10 mm, ...)
    int decimales;       // the decimals its figures are written with
    Cle titre;           // the panel's title, before what of the day it shows
    Cle groupe;          // the month in numbers' heading; Cle::Vide when it quotes nothing
    Citation citation;
    bool legende;        // a legend names its series even when there is one
    bool valeursHaut;    // figures written above their marks (the month's highest)
    bool valeursBas;     // figures written below their marks (the month's lowest)
    int nbSeries;
    SerieQuantite series[4];
    // How to read its figures, after the panel's title and as the month in
    // numbers' first line (Cle::Vide for none).
    Cle lectureTitre = Cle::Vide;
    Cle lectureChiffres = Cle::Vide;
    double plafond = 0; // the highest figure it can take (100 %), which its scale then stays within; 0 for none
};

// What the picture says of a station's kind: one row per kind of the
// catalogue (stats/catalogue.hpp Genres), by its code.
struct GenreDessine {
    std::string_view code;
    Cle description; // "station extérieure", "sol", ...
};
inline constexpr GenreDessine GenresDessines[] = {
    {.code = "ISS", .description = Cle::GenreISS},
    {.code = "AGR", .description = Cle::GenreAGR},
    {.code = "INT", .description = Cle::GenreINT},
    {.code = "BAR", .description = Cle::GenreBAR},
};

namespace quantites {

// Okabe-Ito colours: told apart by colour-blind readers; within a panel the
// series differ by marker and line style as well, for grey-scale prints.
inline constexpr const char* Vermillon = "#D55E00";
inline constexpr const char* Bleu = "#0072B2";
inline constexpr const char* BleuCiel = "#56B4E9";
inline constexpr const char* Vert = "#009E73";
inline constexpr const char* Orange = "#E69F00";
inline constexpr const char* Pourpre = "#CC79A7";

using enum Grandeur;
using enum Trace;
using enum Marque;

inline constexpr Quantite Table[] = {
    {Temperature, "temperature", Plage, 5, 1, Cle::Temperature, Cle::Temperature, Citation::Extremes, false, true, true,
     1, {{TempMin, TempMax, Cle::Vide, {Vermillon, Rond, ""}}}},
    {Humidite, "humidite", Plage, 10, 1, Cle::Humidite, Cle::Vide, Citation::Rien, false, false, false, 1,
     {{HumMin, HumMax, Cle::Vide, {Bleu, Rond, ""}}}, Cle::Vide, Cle::Vide, 100},
    {Pluie, "pluie", Barres, 10, 1, Cle::PluieDuJour, Cle::PluieDuMois, Citation::Pluie, false, true, false, 1,
     {{NbFigures, PluieJour, Cle::Vide, {Bleu, Carre, ""}}}},
    {Energie, "energie", Barres, 2, 1, Cle::EnergieDuJour, Cle::Energie, Citation::Total, false, false, false, 1,
     {{NbFigures, RadSol, Cle::Vide, {Orange, Carre, ""}}}},
    {Vent, "vent", Points, 20, 1, Cle::VentTitre, Cle::VentDuMois, Citation::PlusFort, true, true, false, 2,
     {{NbFigures, VentMoyMax, Cle::SerieVentMoyen, {Vert, Rond, ""}},
      {NbFigures, RafMax, Cle::SerieRafale, {Pourpre, Triangle, "5,3"}}}},
    {UV, "uv", Barres, 3, 1, Cle::UVDuJour, Cle::UV, Citation::PlusHaut, false, false, false, 1,
     {{NbFigures, UVMax, Cle::Vide, {Pourpre, Carre, ""}}}},
    {TempSol, "tempsol", Lignes, 5, 1, Cle::TempSol, Cle::TempSol, Citation::Plages, true, false, false, 4,
     {{Temp1Min, Temp1Max, Cle::Sonde1, {Vermillon, Rond, ""}},
      {Temp2Min, Temp2Max, Cle::Sonde2, {Bleu, Carre, "6,3"}},
      {Temp3Min, Temp3Max, Cle::Sonde3, {Vert, Triangle, "2,2"}},
      {Temp4Min, Temp4Max, Cle::Sonde4, {Pourpre, Losange, "8,3,2,3"}}}},
    {HumSol, "humsol", Lignes, 20, 0, Cle::HumSol, Cle::HumSol, Citation::Plages, true, false, false, 2,
     {{Moist1Min, Moist1Max, Cle::Sonde1, {Bleu, Carre, ""}}, {Moist2Min, Moist2Max, Cle::Sonde2, {Orange, Rond, "6,3"}}},
     Cle::LectureHumSolTitre, Cle::LectureHumSol},
    {TempInt, "tempint", Plage, 5, 1, Cle::TempInt, Cle::TempInt, Citation::Plages, false, false, false, 1,
     {{TempInMin, TempInMax, Cle::Vide, {Vermillon, Rond, ""}}}},
    {HumInt, "humint", Plage, 10, 1, Cle::HumInt, Cle::HumInt, Citation::Plages, false, false, false, 1,
     {{HumInMin, HumInMax, Cle::Vide, {BleuCiel, Rond, ""}}}, Cle::Vide, Cle::Vide, 100},
    {PressionMer, "pressionmer", Plage, 10, 1, Cle::PressionMer, Cle::PressionMer, Citation::Plages, false, false,
     false, 1, {{BarSeaMin, BarSeaMax, Cle::Vide, {Bleu, Rond, ""}}}},
    {PressionAbs, "pressionabs", Plage, 10, 1, Cle::PressionAbs, Cle::PressionAbs, Citation::Plages, false, false,
     false, 1, {{BarAbsMin, BarAbsMax, Cle::Vide, {Vert, Rond, ""}}}},
};

inline constexpr std::size_t NbGrandeurs = std::size(Table);

// Where a catalogue figure is drawn: its quantity, its series and its end.
struct Place {
    Grandeur grandeur;
    int serie;
    Bout bout;
};

constexpr Place PlaceDe(Figure f) {
    for (const Quantite& q : Table)
        for (int s = 0; s < q.nbSeries; ++s) {
            if (q.series[s].bas == f) return {q.grandeur, s, Bout::Min};
            if (q.series[s].haut == f) return {q.grandeur, s, Bout::Max};
        }
    return {Grandeur::Temperature, -1, Bout::Max};
}

// Each row in Grandeur order, and each catalogue figure in exactly one series.
constexpr bool TableJuste() {
    for (std::size_t g = 0; g < NbGrandeurs; ++g)
        if (static_cast<std::size_t>(Table[g].grandeur) != g || Table[g].nbSeries < 1 || Table[g].nbSeries > 4)
            return false;
    for (int f = 0; f < NbFigures; ++f) {
        int places = 0;
        for (const Quantite& q : Table)
            for (int s = 0; s < q.nbSeries; ++s)
                places += (q.series[s].bas == f) + (q.series[s].haut == f);
        if (places != 1) return false;
    }
    return true;
}
static_assert(TableJuste(), "every figure of the catalogue has one place in one quantity");

} // namespace quantites

constexpr const Quantite& QuantiteDe(Grandeur g) {
    return quantites::Table[static_cast<std::size_t>(g)];
}

constexpr Trace TraceDe(Grandeur g) {
    return QuantiteDe(g).trace;
}

// The index of the series whose high end (or low, for a series that has only
// one) is the catalogue figure f, in its quantity's row; 0 when none is.
constexpr int IndexSerie(const Quantite& q, Figure f) {
    for (int s = 0; s < q.nbSeries; ++s)
        if (q.series[s].haut == f || q.series[s].bas == f) return s;
    return 0;
}

} // namespace rm::graphe
