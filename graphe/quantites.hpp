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
    double plageMin;     // the least range a suspect spike is judged against to flatten the panel (5 °C, 10 mm, ...)
    int decimales;       // the decimals its figures are written with
    Cle titre;           // the panel's title, before what of the day it shows
    Cle groupe;          // the month in numbers' heading; Cle::Vide when it quotes nothing
    Citation citation;
    bool legende = false;     // a legend names its series even when there is one
    bool valeursHaut = false; // figures written above their marks (the month's highest)
    bool valeursBas = false;  // figures written below their marks (the month's lowest)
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
    bool exterieure;  // the weather outdoors: its text reports, its rows in the year's pages and the index
};
inline constexpr GenreDessine GenresDessines[] = {
    {.code = "ISS", .description = Cle::GenreISS, .exterieure = true},
    {.code = "AGR", .description = Cle::GenreAGR, .exterieure = false},
    {.code = "INT", .description = Cle::GenreINT, .exterieure = false},
    {.code = "BAR", .description = Cle::GenreBAR, .exterieure = false},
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
    {.grandeur = Temperature, .classe = "temperature", .trace = Plage, .plageMin = 5, .decimales = 1,
     .titre = Cle::Temperature, .groupe = Cle::Temperature, .citation = Citation::Extremes, .valeursHaut = true,
     .valeursBas = true, .nbSeries = 1,
     .series = {{.bas = TempMin, .haut = TempMax, .nom = Cle::Vide, .style = {Vermillon, Rond, ""}}}},
    {.grandeur = Humidite, .classe = "humidite", .trace = Plage, .plageMin = 10, .decimales = 1,
     .titre = Cle::Humidite, .groupe = Cle::Vide, .citation = Citation::Rien, .nbSeries = 1,
     .series = {{.bas = HumMin, .haut = HumMax, .nom = Cle::Vide, .style = {Bleu, Rond, ""}}}, .plafond = 100},
    {.grandeur = Pluie, .classe = "pluie", .trace = Barres, .plageMin = 10, .decimales = 1, .titre = Cle::PluieDuJour,
     .groupe = Cle::PluieDuMois, .citation = Citation::Pluie, .valeursHaut = true, .nbSeries = 1,
     .series = {{.bas = NbFigures, .haut = PluieJour, .nom = Cle::Vide, .style = {Bleu, Carre, ""}}}},
    {.grandeur = Energie, .classe = "energie", .trace = Barres, .plageMin = 2, .decimales = 1,
     .titre = Cle::EnergieDuJour, .groupe = Cle::Energie, .citation = Citation::Total, .nbSeries = 1,
     .series = {{.bas = NbFigures, .haut = RadSol, .nom = Cle::Vide, .style = {Orange, Carre, ""}}}},
    {.grandeur = Vent, .classe = "vent", .trace = Points, .plageMin = 20, .decimales = 1, .titre = Cle::VentTitre,
     .groupe = Cle::VentDuMois, .citation = Citation::PlusFort, .legende = true, .valeursHaut = true, .nbSeries = 2,
     .series = {{.bas = NbFigures, .haut = VentMoyMax, .nom = Cle::SerieVentMoyen, .style = {Vert, Rond, ""}},
                {.bas = NbFigures, .haut = RafMax, .nom = Cle::SerieRafale, .style = {Pourpre, Triangle, "5,3"}}}},
    {.grandeur = UV, .classe = "uv", .trace = Barres, .plageMin = 3, .decimales = 1, .titre = Cle::UVDuJour,
     .groupe = Cle::UV, .citation = Citation::PlusHaut, .nbSeries = 1,
     .series = {{.bas = NbFigures, .haut = UVMax, .nom = Cle::Vide, .style = {Pourpre, Carre, ""}}}},
    {.grandeur = TempSol, .classe = "tempsol", .trace = Lignes, .plageMin = 5, .decimales = 1, .titre = Cle::TempSol,
     .groupe = Cle::TempSol, .citation = Citation::Plages, .legende = true, .nbSeries = 4,
     .series = {{.bas = Temp1Min, .haut = Temp1Max, .nom = Cle::Sonde1, .style = {Vermillon, Rond, ""}},
                {.bas = Temp2Min, .haut = Temp2Max, .nom = Cle::Sonde2, .style = {Bleu, Carre, "6,3"}},
                {.bas = Temp3Min, .haut = Temp3Max, .nom = Cle::Sonde3, .style = {Vert, Triangle, "2,2"}},
                {.bas = Temp4Min, .haut = Temp4Max, .nom = Cle::Sonde4, .style = {Pourpre, Losange, "8,3,2,3"}}}},
    {.grandeur = HumSol, .classe = "humsol", .trace = Lignes, .plageMin = 20, .decimales = 0, .titre = Cle::HumSol,
     .groupe = Cle::HumSol, .citation = Citation::Plages, .legende = true, .nbSeries = 2,
     .series = {{.bas = Moist1Min, .haut = Moist1Max, .nom = Cle::Sonde1, .style = {Bleu, Carre, ""}},
                {.bas = Moist2Min, .haut = Moist2Max, .nom = Cle::Sonde2, .style = {Orange, Rond, "6,3"}}},
     .lectureTitre = Cle::LectureHumSolTitre, .lectureChiffres = Cle::LectureHumSol},
    {.grandeur = TempInt, .classe = "tempint", .trace = Plage, .plageMin = 5, .decimales = 1, .titre = Cle::TempInt,
     .groupe = Cle::TempInt, .citation = Citation::Plages, .nbSeries = 1,
     .series = {{.bas = TempInMin, .haut = TempInMax, .nom = Cle::Vide, .style = {Vermillon, Rond, ""}}}},
    {.grandeur = HumInt, .classe = "humint", .trace = Plage, .plageMin = 10, .decimales = 1, .titre = Cle::HumInt,
     .groupe = Cle::HumInt, .citation = Citation::Plages, .nbSeries = 1,
     .series = {{.bas = HumInMin, .haut = HumInMax, .nom = Cle::Vide, .style = {BleuCiel, Rond, ""}}},
     .plafond = 100},
    {.grandeur = PressionMer, .classe = "pressionmer", .trace = Plage, .plageMin = 10, .decimales = 1,
     .titre = Cle::PressionMer, .groupe = Cle::PressionMer, .citation = Citation::Plages, .nbSeries = 1,
     .series = {{.bas = BarSeaMin, .haut = BarSeaMax, .nom = Cle::Vide, .style = {Bleu, Rond, ""}}}},
    {.grandeur = PressionAbs, .classe = "pressionabs", .trace = Plage, .plageMin = 10, .decimales = 1,
     .titre = Cle::PressionAbs, .groupe = Cle::PressionAbs, .citation = Citation::Plages, .nbSeries = 1,
     .series = {{.bas = BarAbsMin, .haut = BarAbsMax, .nom = Cle::Vide, .style = {Vert, Rond, ""}}}},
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
