// A summary read back, the inverse of EcritResume: its stations with their
// retained columns from the header rows, then its day lines one at a time,
// each cell giving the figure, the time text or the date text written.
#pragma once

#include "stats/catalogue.hpp"
#include "summary/cellules.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rm {

// Why a text is not a summary; the values each refusal carries, in order,
// beside it. The picture program's catalogue says each in words.
enum class RefusResume : std::uint8_t {
    FichierVide,      // an empty text
    EnteteCoupee,     // the text ends within the six header rows
    AucunJour,        // no day line after them
    LigneVide,        // an empty line
    SansPointVirgule, // a line that does not end in ";"
    TropDeCellules,   // more than (1) cells in a line
    NomAttendu,       // a blank cell where a station's name is expected
    StationInconnue,  // a station of no known kind: (1) its name
    TropDeStations,   // more than (1) stations
    Largeur,          // (1) cells in a line, instead of (2) as in row 3
    TraitAttendu,     // a dash row's cell other than its dash (1)
    DateAttendue,     // row 3's first cell other than (1)
    CelluleVide,      // a first cell that should be blank
    ColonneInconnue,  // labels (1) that no column of station (2) has there
    PasUneFigure,     // a figure cell (1), neither a number nor the mark (2)
    MoisInconnu,      // no day line names a date and the name no month
};
inline constexpr std::size_t NbRefus = static_cast<std::size_t>(RefusResume::MoisInconnu) + 1;

// The refusal's name, "FichierVide", ... as what() gives it.
std::string_view NomRefus(RefusResume refus);

// A text that is not a summary: the line (from 1) and the cell (from 1, as a
// spreadsheet counts its columns; 0 for the line as a whole) where it fails,
// why, and the values that say it (each with its control bytes shown, and a
// quoted cell cut at 40 bytes followed by "..."). what() gives the
// refusal's name and values, for logs; a reader's message comes from its
// catalogue.
class ErreurResume : public std::runtime_error {
public:
    ErreurResume(int ligne, int cellule, RefusResume refus, std::vector<std::string> valeurs = {});
    int ligne() const { return ligne_; }
    int cellule() const { return cellule_; }
    RefusResume refus() const { return refus_; }
    const std::vector<std::string>& valeurs() const { return valeurs_; }

private:
    int ligne_, cellule_;
    RefusResume refus_;
    std::vector<std::string> valeurs_;
};

// "A", "B", ... "Z", "AA": the spreadsheet's name of a column counted from 1.
std::string NomColonne(int cellule);

// The six header rows: the station row, a dash row, three label rows and a
// dash row. The day lines follow from line PremiereLigneJour.
inline constexpr int LignesEntete = 6;
inline constexpr int PremiereLigneJour = LignesEntete + 1;

// The most cells of the station row as it is read: those of the widest row,
// and the empty text after its last ";".
inline constexpr std::size_t CellulesStationsMax = CellulesMax + 1;

// A summary's bytes as they arrive, kept within the bounds of what
// EcritResume can write for one month of one export: each cell of the
// station row (a station's name, as long as line 1 of the export made it)
// cut at longueurCellule bytes, at a character's start, ending in "…"; at
// most CellulesStationsMax cells in that row; at most TailleApresStationsMax
// bytes after it. So no file makes its reader hold more than a few megabytes.
class BornesResume {
public:
    enum class Etat { Lu, TropDeCellules, TropGrand };

    explicit BornesResume(std::size_t longueurCellule) : longueurCellule_(longueurCellule) {}

    // Appends octets, the next bytes read, to contenu within the bounds.
    // Gives the bound passed, appending nothing more, as soon as one is.
    Etat Ajoute(std::string_view octets, std::string& contenu);

    // At the end of the bytes: ends a cell cut last.
    void Finit(std::string& contenu);

private:
    std::size_t longueurCellule_;
    bool stations_ = true;       // still in the station row
    std::size_t cellules_ = 1;   // cells of the station row begun
    std::size_t debutCellule_ = 0, finStations_ = 0;
    bool coupee_ = false;        // the current cell was cut
};

struct StationResume {
    std::string nom; // the station row's cell, as written
    const Genre* genre = nullptr;
};

// One retained column: its station (index into the stations) and its entry
// in the station kind's catalogue.
struct ColonneResume {
    int station = 0;
    const Colonne* colonne = nullptr;
};

// One cell of a day line: a figure column's figure or a time column's time
// text, nothing for no reading.
struct CelluleJour {
    std::optional<double> figure;
    std::optional<std::string_view> heure;
};

struct JourResume {
    int ligne = 0;                     // from 1
    std::string_view date;             // the date cell as written
    std::vector<CelluleJour> cellules; // one per retained column
};

// Reads a summary held in texte, which must outlive the reader and what it
// gives: lines ended by CR LF (LF alone is taken too), every cell followed by
// ";", the station row, a dash row, three label rows, a dash row, then at
// least one day line. Holds one line's cells at a time, and refuses a line
// of more than CellulesMax cells as soon as it meets the next one. Its text
// is read once, from start to end: the header rows in the constructor, then
// the day lines one at a time.
class LecteurResume {
public:
    // Reads the six header rows and checks that a day line follows. Throws
    // ErreurResume where the text is not what EcritResume writes.
    explicit LecteurResume(std::string_view texte);

    const std::vector<StationResume>& Stations() const { return stations_; }
    // The columns whose cells JourSuivant gives, in their order: every
    // retained column, or those Choisit kept.
    const std::vector<ColonneResume>& Colonnes() const { return colonnes_; }

    // Keeps of Colonnes() only those for which garde (given the column's
    // station and catalogue entry) is true: the day lines' other cells are
    // counted, never converted. Requires that no day line has been read.
    void Choisit(const std::function<bool(const StationResume&, const Colonne&)>& garde);

    // Reads the next day line into jour; false at the end of the text.
    // Throws ErreurResume on a line of another number of cells or on a
    // figure cell of Colonnes() that no figure's text gives.
    bool JourSuivant(JourResume& jour);

private:
    std::string_view LigneSuivante();
    std::size_t Decoupe(std::string_view ligne, std::size_t derniere);
    void LitEntetes();

    std::string_view texte_;
    std::size_t pos_ = 0;
    int numero_ = 0; // the line read last, from 1
    std::size_t nbCellules_ = 0;     // the cells of every line: the date's, then one per retained column
    std::vector<std::string_view> cellules_; // the current line's, up to the last one read
    std::vector<std::size_t> fins_;          // where the last line split had its ";"
    std::vector<StationResume> stations_;
    std::vector<ColonneResume> colonnes_;
    std::vector<std::size_t> places_; // per column of colonnes_, its cell in a line
};

// The day a date cell names: "JJ/MM/AAAA" as stations write it, or "AAAA-MM-JJ";
// each form also with "/", "-" or "." between its parts. Nothing for any
// other text or a day the calendar has not.
struct DateJour {
    int an = 0, mois = 0, jour = 0;
};
std::optional<DateJour> LitDateJour(std::string_view date);

// The number of days of a month, 28 to 31.
int JoursDuMois(int an, int mois);

} // namespace rm
