// The month the command line names, and the usage line shown when it names
// none that the tool can take.
#pragma once

#include "summary/periode.hpp"

#include <optional>
#include <string_view>
#include <vector>

namespace rm {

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
