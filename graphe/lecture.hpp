// The summary's bytes, read within the bounds of what the summary tool can
// write for one month of one export, so that no file makes the picture
// program hold more than a few megabytes.
#pragma once

#include "platform/platform.hpp"

#include <cstddef>
#include <string>

namespace rm::graphe {

// The most bytes kept of one cell of the station row (a station's name, as
// long as line 1 of the export made it): a longer one is cut there, at a
// character's start, and ends in "…".
inline constexpr std::size_t LongueurCelluleStations = 1024;

// The most cells of the station row: the date's, every column of 20 stations
// of the widest kind, and the empty one after the last ";".
std::size_t CellulesStationsMax();

// The most bytes after the station row: two dash rows, three label rows and
// 32 day lines (a month's days and the next month's 1st), every cell of 20
// stations of the widest kind at the widest figure the formatter writes.
std::size_t TailleApresStationsMax();

enum class Lecture { Lu, Illisible, TropDeCellules, TropGrand };

// Reads fichier to its end into contenu, the station row's cells cut at
// LongueurCelluleStations. Stops, without reading on, at the first cell past
// CellulesStationsMax() in the station row (TropDeCellules) or the first byte
// past TailleApresStationsMax() after it (TropGrand); sets code on a failed
// read or close (Illisible).
Lecture LitResumeBorne(FichierLecture& fichier, std::string& contenu, int& code);

} // namespace rm::graphe
