// The summary's cells, defined once for the writer and its reader: the first
// cells of the header rows, the dash cells, the no-reading marks, the widest
// table, and each form of a day cell (its padding, its figures, its marks)
// with its writer above its reader.
#pragma once

#include "stats/catalogue.hpp"
#include "stats/stations.hpp"
#include "stats/stats_jour.hpp"

#include <cstddef>
#include <limits>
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

// The most bytes of a summary after its station row: two dash rows, three
// label rows and JoursEcritsMax day lines (a month's days and the next
// month's 1st), every cell of MaxStations stations of the widest kind at the
// widest text of its form, its ";" included. A decimal figure is written with
// every integer digit: the largest double has max_exponent10 + 1 of them, then
// a sign and ".0"; a whole number the same without ".0"; a time is the
// export's five characters, made up to six like every shorter cell. The
// station row has no such bound: it holds the export's station names whole.
inline constexpr std::size_t JoursEcritsMax = 31 + 1;
constexpr std::size_t LargeurCelluleMax(Forme forme) {
    constexpr std::size_t chiffres = std::numeric_limits<double>::max_exponent10 + 1;
    switch (forme) {
    case Forme::Decimale: return 1 + chiffres + 2 + 1;
    case Forme::Entiere: return 1 + chiffres + 1;
    case Forme::Heure: return 6 + 1;
    }
    return 0;
}
// What one station of the widest kind adds to a row, each cell as largeur says.
template <typename F> constexpr std::size_t ParStationMax(F largeur) {
    std::size_t plus = 0;
    for (const Genre& g : Genres) {
        std::size_t n = 0;
        for (const Colonne& c : g.colonnes) n += largeur(c);
        plus = n > plus ? n : plus;
    }
    return plus;
}
constexpr std::size_t TailleApresStationsCalcul() {
    constexpr std::size_t debut = CelluleDate.size() + 1, fin = 2; // the first cell, CR LF
    const auto ligne = [](auto largeur) { return debut + MaxStations * ParStationMax(largeur) + fin; };
    const std::size_t jour = ligne([](const Colonne& c) { return LargeurCelluleMax(c.forme); });
    const std::size_t trait = ligne([](const Colonne&) { return TraitColonne.size() + 1; });
    const std::size_t libelles = ligne([](const Colonne& c) { return c.ligne2.size(); }) +
                                 ligne([](const Colonne& c) { return c.ligne3.size(); }) +
                                 ligne([](const Colonne& c) { return c.ligne4.size(); });
    return 2 * trait + libelles + JoursEcritsMax * jour;
}
inline constexpr std::size_t TailleApresStationsMax = TailleApresStationsCalcul();

// A label cell of the catalogue (row 2, 3 or 4 of a column) as it is compared
// when read back: its ";" and its spaces removed.
std::string EtiquetteLue(std::string_view etiquette);

// True when cellule, a label cell read, is the catalogue's etiquette as
// EtiquetteLue compares it: spaces skipped on both sides, compared in place.
bool EtiquetteEgale(std::string_view cellule, std::string_view etiquette);

// Each cell form's writer, then its reader.

// Padding. Appends texte made up to six characters: "" gives six spaces;
// lengths 1 to 3 are centred with two spaces after; 4 gets one space each
// side; 5 one space before; 6 or more is unchanged.
void AjouteComplChamp(std::string_view texte, std::string& sortie);

// The same as a new text.
std::string ComplChamp(std::string_view texte);

// The text that ComplChamp made up to cellule: a cell of six characters that
// starts with a space loses the padding that its last non-space character
// tells; any other cell is its own text. Exact for every text whose last
// character is not a space, as the times and figures of a day line are.
std::string_view SansComplChamp(std::string_view cellule);

// Figures. Appends x with exactly one digit after ".": the
// 17-significant-digit text of |x|, rounded half away from zero at the first
// decimal; "-" for any x below zero (-0.04 gives "-0.0"), "0.0" for a zero of
// either sign. Every integer digit is written, whatever the magnitude. Not
// finite: "Inf", "-Inf", "NaN".
void AjouteDecimal(double x, std::string& sortie);

// Appends x truncated toward zero, exactly, in decimal digits ("-3" for -3.7,
// "0" for -0.5).
void AjouteEntier(double x, std::string& sortie);

// The no-reading marks. Replaces every TexteAbsent ("9999.0") of ligne by
// MarqueAbsente (" ---- "), left to right, without overlap. LitCelluleFigure
// puts a final "9999.0" back.
void RemplaceAbsents(std::string& ligne);

// A day cell. Appends the text of colonne's form for a station's figures,
// before its padding: its figure as a decimal or a whole number, or its time
// text. A figure or time without reading gives "9999.0" (a whole number
// "9999"), until RemplaceAbsents shows it.
void AjouteCellule(const FiguresStation& figures, const Colonne& colonne, std::string& sortie);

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
