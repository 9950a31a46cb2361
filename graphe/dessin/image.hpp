// The picture of a month: a standalone SVG 1.1 document drawn from a summary
// read back, its title, its stations with their month in numbers and in
// context, and their panels; and the texts the page shares with it.
#pragma once

#include "graphe/modele/resume_lu.hpp"
#include "platform/platform.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace rm::graphe {

// The page's geometry, in SVG user units; the picture scales to the width of
// what shows it. A panel's plot area spans the days of the month from
// LargeurGauche to Largeur - LargeurDroite; day d (from 1) is centred at
// LargeurGauche + (d - 0.5) * (plot width / days). A month whose rain panel
// carries its running total's scale keeps a wider right margin for that
// scale's labels, on every panel alike.
inline constexpr int Largeur = 800;
inline constexpr int LargeurGauche = 56;
inline constexpr int LargeurDroite = 14;
inline constexpr int HauteurTrace = 80;

// The width of a panel of the page, in user units: about the CSS pixels of
// a phone's column, so that its texts show at about their size in pixels.
inline constexpr int LargeurPanneauPage = 360;

// Draws the summary: a title with the month and the stations, then for every
// station, in header order, its month in numbers and one panel per quantity
// it has figures for, all on one day axis. When the month is aujourdhui's,
// that day is the day in progress and the days after it without a line are
// days to come, not missing days. The same summary and date always give the
// same bytes: no clock, no locale, no text measured, numbers written by
// integer arithmetic.
std::string DessineMois(const ResumeLu& resume, DateLocale aujourdhui);

// "Résumé du mois : mars 2026", the title of the picture and the page.
std::string TitreMois(const ResumeLu& resume);

// "station extérieure", "sol", ...: what a station of the kind measures.
// Empty for a kind without its row in GenresDessines.
std::string DescriptionGenre(const Genre& genre, Langue langue = Langue::Francais);

// The sensors of station (index into resume.stations) that gave no figure
// all month, one sentence each in the summary's language ("Températures du
// sol, sonde 3 : aucune mesure ce mois-ci"), each said once, in the order of
// its kind's measurements. None for a station without any figure (its
// heading says so) or of a kind the catalogue does not know.
std::vector<std::string> CapteursAbsents(const ResumeLu& resume, int station);

// The day in progress of the month drawn (JourEnCours of graphe/modele/dates.hpp).
int JourEnCours(const ResumeLu& resume, DateLocale aujourdhui);

// The notes under the title: how a day without figure shows, the month in
// progress (enCours from JourEnCours), and every day line not drawn.
std::vector<std::string> NotesMois(const ResumeLu& resume, int enCours);

} // namespace rm::graphe
