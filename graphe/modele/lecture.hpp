// The summary's bytes, read within the bounds of what the summary tool can
// write for one month of one export, so that no file makes the picture
// program hold more than a few megabytes.
#pragma once

#include "platform/platform.hpp"
#include "summary/lit_resume.hpp"

#include <cstddef>
#include <string>

namespace rm::graphe {

// The most bytes kept of one cell of the station row (a station's name, as
// long as line 1 of the export made it): a longer one is cut there, at a
// character's start, and ends in "…".
inline constexpr std::size_t LongueurCelluleStations = 1024;

// The most bytes of the station row read: as long as the longest line of an
// export (TamponLignes::LongueurLigneMax) makes it, each cell padded. With
// TailleApresStationsMax, the most bytes read of any summary: a file that
// never ends its station row (a sparse one, a cell cut and read on) is too
// large there.
inline constexpr std::size_t OctetsStationsMax = (std::size_t{16} << 20) + 16 * CellulesStationsMax;

enum class LectureBornee { Lu, Illisible, TropDeCellules, TropGrand };

// Reads fichier to its end into contenu within the summary's bounds
// (BornesResume), the station row's cells cut at LongueurCelluleStations.
// Stops, without reading on, at the first cell past CellulesStationsMax in
// the station row (TropDeCellules) or the first byte past
// TailleApresStationsMax after it or past OctetsStationsMax +
// TailleApresStationsMax bytes in all (TropGrand); sets code on a failed read or
// close (Illisible).
LectureBornee LitResumeBorne(FichierLecture& fichier, std::string& contenu, int& code);

} // namespace rm::graphe
