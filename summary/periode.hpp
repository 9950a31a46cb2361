// The report period and the names of its two files: the export read and the
// summary written by resume-mois, the summary read by resume-mois-graphe.
#pragma once

#include "platform/platform.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rm {

struct Periode {
    std::uint16_t An;   // the year of the report period
    std::uint16_t Mois; // its month, 1 to 12
};

// The previous month when the date is the 1st of a month, the current month on
// every other day.
Periode PeriodeRapport(const DateLocale& date);

// The year in decimal digits, without sign or leading zero.
std::string AnCh(const Periode& periode);
// The month in two digits, "01" to "12".
std::string MoisCh(const Periode& periode);
// "WLL_YYYY-MM.txt", the export of the period.
std::string NomFichLect(const Periode& periode);
// "Resume-Mois_YYYY-MM.csv", the summary of the period.
std::string NomFichEcrit(const Periode& periode);
// The period whose summary a path names: its last part starting with
// "Resume-Mois_YYYY-MM" (year from 1 to 9999, month 01 to 12), whatever
// follows. Nothing for any other path.
std::optional<Periode> PeriodeDuNom(std::string_view chemin);

} // namespace rm
