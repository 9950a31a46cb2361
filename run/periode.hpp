// The report period and the names of its two files.
#pragma once

#include "platform/platform.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// The month a command line names, "AAAA-MM": four digits of a year from 1000
// to 9999, "-", two digits of a month from 01 to 12, and nothing else, so that
// its files are named with that very text. Nothing for any other text.
std::optional<Periode> PeriodeDuTexte(std::string_view texte);

// What the command line (the words after the program's name) asks for: with
// no word, the report period of today's date (mois empty); with one word that
// names a month, that month. Any other command line is not valide.
struct Demande {
    bool valide = false;
    std::optional<Periode> mois;
};
Demande LitArguments(const std::vector<std::string_view>& arguments);

// The one line written to standard error when the command line is not valide,
// before any file is opened, and the exit status the run then ends with.
inline constexpr std::string_view UsageArguments =
    "Usage : resume-mois [AAAA-MM] (sans argument : le mois en cours, ou le mois precedent le 1er ; "
    "AAAA-MM : ce mois-la, par exemple 2026-11)\n";
inline constexpr int StatutUsage = 2;

} // namespace rm
