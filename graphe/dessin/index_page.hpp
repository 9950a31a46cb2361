// The folder's index, Resume-Index.html: the latest month in brief with a
// link to its page, so that one name always shows the latest month; then per
// outdoor station a table of years by months, each cell the month's mean
// temperature, its departure from the usual (a month in progress over its
// days so far, against the same days of the other years) and its rain,
// coloured by that departure on a colour-blind-safe diverging scale, linking
// to the month's page, each row to its year's page.
#pragma once

#include "graphe/chiffres/annee.hpp"
#include "platform/platform.hpp"

#include <string>

namespace rm::graphe {

// The index of the folder's site in langue, drawn at aujourdhui: its latest
// month, when in progress (JourEnCours), is said to be so. The latest month's
// figures are those its month in brief quotes (BilanMois::bref). The same
// folder and day always give the same bytes.
std::string PageIndex(const Site& site, DateLocale aujourdhui, Langue langue);

} // namespace rm::graphe
