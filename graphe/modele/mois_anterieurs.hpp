// The folder's earlier months: the summaries Resume-Mois_AAAA-MM.csv that
// stand beside the one drawn, found by name and read as it is, each handed
// on as soon as it is read, of only the figures asked for.
#pragma once

#include "graphe/modele/resume_lu.hpp"
#include "platform/platform.hpp"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace rm::graphe {

// The most months before the one drawn that are looked for: a hundred years.
inline constexpr int MoisAnterieursMax = 1200;

// An earlier month as read (lu, of the figures asked for only) and, per
// station of the month drawn, the index of its station of that very name in
// lu.stations, -1 when lu has none with figures.
using RecoitMois = std::function<void(const ResumeLu& lu, const std::vector<int>& stations)>;

struct LectureAnterieurs {
    // One note per summary that could not be used, in the language of the
    // month drawn: "Resume-Mois_2024-02.csv : illisible, ignoré".
    std::vector<std::string> notes;
    int nbLus = 0; // the earlier summaries read
};

// Looks in dossier for the summaries of the MoisAnterieursMax months before
// resume's, by name, and reads each found as the period's own summary is read:
// opened only through a link its owner may make (Liens::DeConfiance), within
// the bounds of graphe/modele/lecture.hpp, once through LecteurResume, which
// converts only the cells of figures (figure columns, no time) of the
// stations of resume. Gives each month read with such cells to recoit, the
// latest first. A month without a summary is skipped; one that cannot be
// opened or read, is too large, or is not a summary becomes a note, never a
// failure. Holds one summary's text at a time.
LectureAnterieurs LitMoisAnterieurs(Dossier& dossier, const ResumeLu& resume, std::span<const Figure> figures,
                                    const RecoitMois& recoit);

} // namespace rm::graphe
