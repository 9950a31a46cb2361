// Daily accumulation: every station's figures for the day being read, started
// from the day's first record and folded in record by record, by the rules of
// the measurement catalogue.
#pragma once

#include "export/enreg_courant.hpp"
#include "stats/catalogue.hpp"
#include "stats/stations.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace rm {

// A figure that has had no reading this day.
inline constexpr double ValAbsente = 9999.0;
// A time that has had no reading this day: the very text ValAbsente takes in
// decimal form, so that one replacement shows both as " ---- ".
inline constexpr std::string_view HeureAbsente = "9999.0";

// A time text held without allocation: at most six characters (a record's
// "06:40", possibly shorter, or HeureAbsente).
class TexteHeure {
public:
    void Affecte(std::string_view texte) {
        n_ = static_cast<std::uint8_t>(texte.size() < c_.size() ? texte.size() : c_.size());
        for (std::size_t i = 0; i < n_; ++i) c_[i] = texte[i];
    }
    std::string_view Vue() const { return {c_.data(), n_}; }

private:
    std::array<char, 6> c_{};
    std::uint8_t n_ = 0;
};

// While a day is read, a minimum or maximum that stands at ValAbsente (no
// reading yet, or a reading of that very value) is held as +infinity or
// -infinity: then every reading, always finite, passes the one strict test
// against it, as it passes the test for the mark. FigureJour gives the figure
// as the summary shows it.
struct FiguresStation {
    std::array<double, NbFigures> valeurs{}; // indexed by Figure: TempMin, RafMax, ...
    std::array<TexteHeure, NbTemps> heures{}; // indexed by Temps: HTempMin, ...
};

inline double FigureJour(const FiguresStation& f, Figure figure) {
    const double v = f.valeurs[figure];
    return std::isinf(v) ? ValAbsente : v;
}

struct StatsJour {
    std::array<FiguresStation, MaxStations + 1> TabFigures; // by station number, 1 to 20
};

// Starts every station's figures from the current record's readings: a
// present reading sets minimum and maximum (and their times to HeureLue), a
// missing one sets ValAbsente and HeureAbsente; the energy sum starts at 0.0
// without the reading. When the reader could not take a reading (the
// record's defaut), throws its conversion failure, or an export-layout
// failure for a record too short for a station, naming the station, the
// measurement and, in champ, the field.
void InitStatsJour(const TableStations& stations, const EnregCourant& enreg, StatsJour& stats);

// Folds the current record into the day's figures: strict comparisons, so a
// time shown is the first that reached its extreme; the rain becomes the last
// reading; the energy sum adds Intervalle x reading / 60000.0. Fails as
// InitStatsJour.
void MajStatsJour(const TableStations& stations, const EnregCourant& enreg, StatsJour& stats);

} // namespace rm
