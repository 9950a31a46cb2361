// The month in numbers: the figures a station owner quotes (extremes with
// their day and time, means, totals, days counted at thresholds), computed
// from the summary read back and written in the summary's language; and the
// figures kept off a panel's scale (graphe/chiffres/qualite.hpp: impossible
// ones and flattening spikes), which set no scale.
#pragma once

#include "graphe/modele/resume_lu.hpp"

#include <optional>
#include <string>
#include <vector>

namespace rm::graphe {

// A figure of the summary in tenths: it writes one decimal at most, so the
// month's sums and comparisons are exact in tenths.
long long Dixiemes(double valeur);

// Day j (from 0) of a series in tenths, when the day has a figure.
std::optional<long long> DixiemesDuJour(const std::vector<std::optional<double>>& serie, std::size_t j);

// The panel of station's quantity g, when the summary has one.
const Panneau* PanneauDe(const ResumeLu& resume, int station, Grandeur g);

// "8,3", "−2,1" (a true minus), "0,0"; with decimales 0, "21" (a whole-number figure):
// the language's decimal separator, a comma in French, a point in English.
std::string Decimal(long long dixiemes, int decimales = 1, Langue langue = Langue::Francais);

// The decimals a panel's figures are written with: 0 for the soil's
// moisture, a whole number, 1 otherwise.
int DecimalesDe(Grandeur grandeur);

// A day's figure that stands out in the month: its value, its day (from 1)
// and, where the summary gives it, its time.
// Later days that reach it too follow in egaux, each with its time.
struct Extreme {
    long long dixiemes = 0;
    int jour = 0;
    std::optional<std::string> heure;
    struct Egal {
        int jour;
        std::optional<std::string> heure;
        bool operator==(const Egal&) const = default;
    };
    std::vector<Egal> egaux;
    bool operator==(const Extreme&) const = default;
};

// The days of an extreme: "le 3 à 14:10", "le 3 et le 25", "le 3, le 12 et
// le 25", then "le 3, le 12, le 25 et 2 autres jours"; each day's time with
// it where heures is set and the summary gives one.
std::string JoursDe(const Extreme& e, bool heures = true, Langue langue = Langue::Francais);

// One series over the month. A day without a figure counts nowhere.
struct ChiffresSerie {
    int joursBas = 0, joursHaut = 0;       // days with a low, with a high figure
    std::optional<Extreme> min, max;       // the lowest low and the highest high, from the first day reached
    long long sommeBas = 0, sommeHaut = 0; // in tenths
    int basSousZero = 0;                   // days whose low figure is zero or below: frost days
    int hautAuMoins[3] = {};               // days whose high figure reaches 0.2, 1 and 10
};

ChiffresSerie Compte(const Serie& serie);

// The figures of one series of a panel as they count: its impossible ones
// (graphe/chiffres/qualite.hpp) left out.
ChiffresSerie ComptePossibles(const Panneau& panneau, std::size_t serie);

// A mean in tenths, rounded to the nearest tenth, halves away from zero.
// Requires jours > 0.
long long Moyenne(long long somme, int jours);

// The days of the panel with at least one figure.
int JoursAvecFigure(const Panneau& panneau);

// Whether a series of the wind panel is its gusts' (else its average wind's).
bool EstRafale(const Serie& serie);

// One group of the month in numbers: its heading and its lines.
struct GroupeChiffres {
    std::string titre;
    std::vector<std::string> lignes;
};

// The month in numbers of one station (index into resume.stations), in
// resume.langue, one
// group per panel it quotes: temperature, rain, wind, sun, UV outdoors;
// each sensor's range in the soil, with how to read a moisture; the
// month's range indoors and for the pressures. Texts in UTF-8, not escaped.
std::vector<GroupeChiffres> ChiffresStation(const ResumeLu& resume, int station);

// A day's figures in a panel, for its tooltip: "mar. 3 : min. 1,2 °C à
// 06:45, max. 8,3 °C à 14:10"; jour from 0. Empty when the day has none.
std::string FiguresJour(const ResumeLu& resume, const Panneau& panneau, std::size_t jour);

// The name of a series as the legend and the tooltips give it: "sonde 2",
// "rafale", "vent moyen"; empty for a panel's only series.
std::string NomSerie(const Panneau& panneau, const Serie& serie, Langue langue = Langue::Francais);

// Per series of a panel and per day (from 0), whether its low and its high
// figure are off the scale.
struct HorsEchelle {
    std::vector<std::vector<bool>> bas, haut;
    bool Aucun() const;
};

// The figures kept off the panel's scale, drawn as an arrow at its edge: the
// impossible ones (graphe/chiffres/qualite.hpp), and the suspect ones that
// would flatten the rest, beyond the other days' range (from zero for bars)
// by more than that range, or than the quantity's least range when it is
// smaller (5 °C, 10 hPa, ...), judged with three other days. Weather stays
// on the scale, which grows to hold it.
HorsEchelle Aberrants(const Panneau& panneau);

} // namespace rm::graphe
