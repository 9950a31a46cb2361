// The picture of a month: a standalone SVG 1.1 document drawn from a summary
// read back.
#pragma once

#include "graphe/resume_lu.hpp"

#include <string>
#include <string_view>

namespace rm::graphe {

// The page's fixed geometry, in SVG user units (pixels). A panel's plot area
// spans the days of the month from LargeurGauche to Largeur - LargeurDroite;
// day d (from 1) is centred at LargeurGauche + (d - 0.5) * (plot width / days).
inline constexpr int Largeur = 1000;
inline constexpr int LargeurGauche = 64;
inline constexpr int LargeurDroite = 16;
inline constexpr int HauteurTrace = 64;

// Draws the summary: a title with the month and the stations, then for every
// station, in header order, one panel per quantity it has figures for, all on
// one day axis. The same summary always gives the same bytes: no clock, no
// locale, no text measured, numbers written by integer arithmetic.
std::string DessineMois(const ResumeLu& resume);

} // namespace rm::graphe
