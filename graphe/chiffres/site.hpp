// The folder's site: the names of its files beside the summaries, and the
// folder's summaries read for the year's pages, the index and the links
// between months.
#pragma once

#include "graphe/chiffres/annee.hpp"
#include "platform/platform.hpp"

#include <string>

namespace rm::graphe {

// "Resume-Mois_2026-03.html", "Resume-Mois_2026-03.txt": a month's page and
// text report; "Resume-Annee_2026.html", "Resume-Annee_2026.txt": a year's;
// "Resume-Index.html": the folder's index.
std::string NomPageMois(int an, int mois);
std::string NomRapportMois(int an, int mois);
std::string NomPageAnnee(int an);
std::string NomRapportAnnee(int an);
inline constexpr const char* NomIndex = "Resume-Index.html";

// A month as a key, an * 12 + mois - 1, and back.
inline int CleMois(int an, int mois) { return an * 12 + mois - 1; }

// Looks in dossier for the summaries Resume-Mois_AAAA-MM.csv of the months
// from cleDebut to cleFin (keys as CleMois, from year 1), by name, and reads
// each found as the earlier months are read (graphe/modele/mois_anterieurs.hpp):
// through a link only its owner may make, within the summary's bounds. One
// that cannot be opened or read, or is not a summary, becomes a note in
// langue, never a failure. Holds one summary's text at a time. Notes too
// the months' and years' pages that stand beside them (Site::pagesMois).
// A month in progress at aujourdhui is reduced as its page quotes it.
Site LitSite(Dossier& dossier, int cleDebut, int cleFin, Langue langue, DateLocale aujourdhui);

} // namespace rm::graphe
