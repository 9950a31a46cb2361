// Checks of what a run leaves behind, shared by the fuzz target and the tests:
// the shape every written summary has, whatever the export held, and the
// shape of every failure report. Each check gives "" when all holds, or a
// sentence saying what does not.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rm::test {

// The lines of a summary without their CR LF. A text that does not end with
// CR LF gives its last piece as a line too.
std::vector<std::string_view> Lignes(std::string_view resume);

// The cells of a row: the texts before each ";". A text after the last ";"
// is dropped.
std::vector<std::string_view> Cellules(std::string_view ligne);

// True when the cell, spaces removed, is exactly "----".
bool EstTirets(std::string_view cellule);

// A written summary: every line ends with CR LF and holds no other CR or LF,
// the summary's reader (LecteurResume) reads it back whole, and no retained
// column shows only " ---- " on every day line, unless marqueLue: a day's
// figure of the run rounded to 9999.0 or -9999.0, which the summary shows
// as the mark of no reading. Needs at least one day line.
std::string VerifieResume(std::string_view resume, bool marqueLue = false);

// A failure report: "An unhandled exception occurred at $<place>:", then
// "<kind>: <message>" for one of the known kinds with a message of its form,
// then indented trace lines, then one empty line.
std::string VerifieRapport(std::string_view rapport);

// The kind named on line 2 of a report ("" when there is none).
std::string_view GenreRapport(std::string_view rapport);

} // namespace rm::test
