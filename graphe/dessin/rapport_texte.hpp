// The climatological text reports that station sites publish and networks
// exchange: fixed-width UTF-8 text, LF line ends, metric units and a decimal
// point in either language, one block per outdoor station; a figure the
// summary does not give is left blank, never a zero.
#pragma once

#include "graphe/chiffres/annee.hpp"
#include "graphe/modele/resume_lu.hpp"
#include "platform/platform.hpp"

#include <string>

namespace rm::graphe {

// The month's report: per outdoor station a header (station, period,
// units), one line per day (day, mean, high and its time, low and its time,
// heating and cooling degree-days over base 18, rain, the day's strongest
// average wind, strongest gust and its time), the month's lines (means,
// extremes with their days, totals) and the days counted at the usual
// thresholds. Each figure is judged as graphe/chiffres/qualite.hpp does: an
// impossible one is quoted marked "!" and counted in no figure of the day or
// the month; a suspect one, and every figure that counts it, is marked "?";
// the block's footnotes say which marks it used. Drawn at aujourdhui as the page is: the
// same summary and date always give the same bytes.
std::string RapportMois(const ResumeLu& resume, DateLocale aujourdhui);

// The year an's report: per outdoor station of the folder's months of that
// year, one line per month, then the year's line (means and totals over the
// months of at least JoursPourAnnee days, extremes over all); a figure that
// counts a suspect day's is marked "?", as in the month's report. A year in
// progress shows its months as MoisMontres gives them, its month in
// progress marked "*" and over its days so far.
std::string RapportAnnee(const Site& site, int an, DateLocale aujourdhui, Langue langue);

} // namespace rm::graphe
