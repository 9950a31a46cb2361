// The summary's cells, defined once for the writer and its reader: the first
// cells of the header rows, the dash cells, the no-reading marks, the widest
// table, and each day cell's text read back as the figure or time written.
#pragma once

#include "stats/catalogue.hpp"
#include "stats/stations.hpp"
#include "stats/stats_jour.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace rm {

// Every "9999.0" of a day line is shown as MarqueAbsente: ValAbsente's decimal
// text and HeureAbsente alike, and the end of a longer figure ("19999.0"
// stands as "1 ---- ").
inline constexpr std::string_view TexteAbsent = HeureAbsente;
inline constexpr std::string_view MarqueAbsente = " ---- ";
static_assert(TexteAbsent.size() == MarqueAbsente.size());

// A whole-number column (the moistures) shows ValAbsente as "9999".
inline constexpr double EntierAbsent = ValAbsente;

// The first cell of each header row, then the cells of the two dash rows and
// the blank cell under a station's name. Cells are shown here without the ";"
// that follows every one of them.
inline constexpr std::string_view CelluleSansTitre = "          ";
inline constexpr std::string_view CelluleDate = "   Date   ";
inline constexpr std::string_view TraitDate = "----------";
inline constexpr std::string_view TraitColonne = "------";
inline constexpr std::string_view CelluleVide = "      ";

// The widest row the writer can make: the date, then every column of
// MaxStations stations of the kind with the most columns.
constexpr std::size_t CellulesMaxCalcul() {
    std::size_t plus = 0;
    for (const Genre& g : Genres) plus = g.colonnes.size() > plus ? g.colonnes.size() : plus;
    return 1 + MaxStations * plus;
}
inline constexpr std::size_t CellulesMax = CellulesMaxCalcul();

// A label cell of the catalogue (row 2, 3 or 4 of a column) as it is compared
// when read back: its ";" and its spaces removed.
std::string EtiquetteLue(std::string_view etiquette);

// The text that ComplChamp made up to cellule: a cell of six characters that
// starts with a space loses the padding that its last non-space character
// tells; any other cell is its own text. Exact for every text whose last
// character is not a space, as the times and figures of a day line are.
std::string_view SansComplChamp(std::string_view cellule);

// Reads a day cell of a decimal or whole-number column back into the figure
// written: every text AjouteDecimal or AjouteEntier makes (any length, "NaN",
// "Inf", "-Inf"), padded by ComplChamp, with a final "9999.0" shown as
// MarqueAbsente. Sets figure to nothing for no reading: MarqueAbsente alone or
// after "-" (ValAbsente and -ValAbsente), and "9999" in a whole-number column.
// Returns false, leaving figure alone, for any other text.
bool LitCelluleFigure(std::string_view cellule, Forme forme, std::optional<double>& figure);

// Reads a day cell of a time column back into the time text written, or
// nothing for MarqueAbsente.
std::optional<std::string_view> LitCelluleHeure(std::string_view cellule);

} // namespace rm
