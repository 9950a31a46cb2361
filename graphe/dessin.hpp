// The picture of a month: a standalone SVG 1.1 document drawn from a summary
// read back.
#pragma once

#include "graphe/resume_lu.hpp"
#include "platform/platform.hpp"

#include <string>
#include <string_view>

namespace rm::graphe {

// The page's geometry, in SVG user units; the picture scales to the width of
// what shows it. A panel's plot area spans the days of the month from
// LargeurGauche to Largeur - LargeurDroite; day d (from 1) is centred at
// LargeurGauche + (d - 0.5) * (plot width / days).
inline constexpr int Largeur = 800;
inline constexpr int LargeurGauche = 56;
inline constexpr int LargeurDroite = 14;
inline constexpr int HauteurTrace = 80;

// Draws the summary: a title with the month and the stations, then for every
// station, in header order, its month in numbers and one panel per quantity
// it has figures for, all on one day axis. When the month is aujourdhui's,
// that day is the day in progress and the days after it without a line are
// days to come, not missing days. The same summary and date always give the
// same bytes: no clock, no locale, no text measured, numbers written by
// integer arithmetic.
std::string DessineMois(const ResumeLu& resume, DateLocale aujourdhui);

} // namespace rm::graphe
