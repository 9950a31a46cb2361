// The folder's earlier months: the summaries Resume-Mois_AAAA-MM.csv that
// stand beside the one drawn, read as it is, each reduced at once to the few
// figures that set the month in context.
#pragma once

#include "graphe/chiffres/contexte.hpp"
#include "graphe/modele/resume_lu.hpp"
#include "platform/platform.hpp"

#include <string>
#include <vector>

namespace rm::graphe {

// The most months before the one drawn that are looked for: a hundred years.
inline constexpr int MoisAnterieursMax = 1200;

struct MoisAnterieurs {
    // Per station of the month drawn (index into ResumeLu::stations), its
    // earlier months: those of a summary that has a station of that very name.
    std::vector<std::vector<MoisStation>> parStation;
    // One note per summary that could not be used, in the language of the
    // month drawn: "Resume-Mois_2024-02.csv : illisible, ignoré".
    std::vector<std::string> notes;
    int nbLus = 0; // the earlier summaries read
};

// Looks in dossier for the summaries of the MoisAnterieursMax months before
// resume's, by name, and reads each found as the period's own summary is read:
// opened only through a link its owner may make (Liens::DeConfiance), within
// the bounds of graphe/lecture.hpp, once through LecteurResume, which converts
// only the cells of the figures the context reads. A month without a
// summary is skipped; one that cannot be opened or read, is too large, or is
// not a summary becomes a note, never a failure. Holds one summary's text
// at a time.
MoisAnterieurs LitMoisAnterieurs(Dossier& dossier, const ResumeLu& resume);

// Sets resume.contexte: per station, its counts and degree-days, and with
// earlier months of it, its comparisons and the folder's records, each a
// group of lines. Adds to resume.nonDessines the order its dates were read
// in when month-first ("dates lues mois/jour") and the notes of anterieurs.
void MetEnContexte(ResumeLu& resume, const MoisAnterieurs& anterieurs);

} // namespace rm::graphe
