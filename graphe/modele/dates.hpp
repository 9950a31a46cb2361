// The dates of a summary's day lines in the order its period explains: a
// summary written where dates are month-first, or without leading zeros, is
// still drawn day by day.
#pragma once

#include "summary/lit_resume.hpp"

#include <optional>
#include <string_view>
#include <vector>

namespace rm::graphe {

// Which of a date's two short parts is the day, for "11/01/2026".
enum class OrdreDates { JourMois, MoisJour };

// The day a date cell names, read in ordre: "JJ/MM/AAAA" (or "MM/JJ/AAAA"
// for MoisJour), a day or month of one digit ("1/11/2023") taken too, or
// "AAAA-MM-JJ" whatever the order; "/", "-" or "." between the parts, one
// separator throughout, spaces around the cell ignored. Nothing for any other
// text or a day the calendar has not.
std::optional<DateJour> LitDateOrdre(std::string_view date, OrdreDates ordre);

// The order that places more of the day lines jours in the month an/mois:
// month-first only when it places more of them than day-first does.
OrdreDates OrdreDuMois(const std::vector<JourResume>& jours, int an, int mois);

} // namespace rm::graphe
