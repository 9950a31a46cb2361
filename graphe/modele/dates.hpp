// Every date the picture program reckons with: a summary's day lines read in
// the order its period explains (a summary written where dates are
// month-first, or without leading zeros, is still drawn day by day), and the
// day of the week of a date.
#pragma once

#include "graphe/textes.hpp"
#include "platform/platform.hpp"
#include "summary/lit_resume.hpp"

#include <optional>
#include <string>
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

// The order that places more of the day lines' dates (their date cells) in
// the month an/mois: month-first only when it places more of them than
// day-first does.
OrdreDates OrdreDuMois(const std::vector<std::string_view>& dates, int an, int mois);

// The day of the week of a date of the Gregorian calendar, 0 for Sunday.
int JourDeSemaine(int an, int mois, int jour);

// "lun.", "mar.", ... ("Mon", "Tue", ... in English): the day of the week of
// a date of the Gregorian calendar.
std::string JourSemaine(int an, int mois, int jour, Langue langue = Langue::Francais);

// The day in progress (from 1) when aujourdhui falls in the month an/mois,
// else 0: a month with a day in progress is in progress, its last day
// included, on its page, its picture, its month in context, its report and
// the site's index alike.
int JourEnCours(int an, int mois, DateLocale aujourdhui);

} // namespace rm::graphe
