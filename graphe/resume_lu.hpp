// A monthly summary read back from its text: its stations, its month and,
// for every measured quantity it shows, the day-by-day figures that the
// picture draws.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rm::graphe {

enum class Genre { ISS, AGR, INT, BAR };

// The quantities drawn, one panel each, in the order a station's panels
// follow one another.
enum class Grandeur {
    Temperature, // ISS: daily temperature range
    Humidite,    // ISS: daily humidity range
    Pluie,       // ISS: the day's rain
    Energie,     // ISS: the day's solar energy
    Vent,        // ISS: highest average wind and highest gust
    UV,          // ISS: highest UV index
    TempSol,     // AGR: the four soil temperatures' ranges
    HumSol,      // AGR: the two soil moistures' ranges
    TempInt,     // INT: indoor temperature range
    HumInt,      // INT: indoor humidity range
    PressionMer, // BAR: sea-level pressure range
    PressionAbs, // BAR: absolute pressure range
};

// How a quantity is drawn: a bar from minimum to maximum per day, a bar from
// zero per day, or points joined day to day.
enum class Trace { Plage, Barres, Points };

Trace TraceDe(Grandeur grandeur);

// One series of a panel: per day of the month (index 0 is the 1st), the low
// and high ends of its range; a single figure sits in haut. A day without a
// figure holds no value. hBas and hHaut hold, per day, the "HH:MM" time of
// the low and high figure where the summary has a time column for it.
struct Serie {
    std::string nom; // "Temp1", "Raf", ... as row 2 of the summary names it
    std::vector<std::optional<double>> bas, haut;
    std::vector<std::optional<std::string>> hBas, hHaut;
};

struct Panneau {
    int station = 0; // index into ResumeLu::stations
    Grandeur grandeur = Grandeur::Temperature;
    std::string unite;         // row 4 of the summary, spaces removed; "" for the UV index
    std::vector<Serie> series; // only the series with at least one figure
};

struct StationLue {
    std::string nom; // the name as the summary's first row gives it
    Genre genre = Genre::ISS;
};

struct ResumeLu {
    int an = 0, mois = 0;          // the month of the day lines
    int nbJoursMois = 0;           // its length, 28 to 31
    std::vector<bool> jourPresent; // per day of the month: a day line gives it
    std::vector<StationLue> stations;
    std::vector<Panneau> panneaux;        // in station order, then in Grandeur order
    std::vector<std::string> nonDessines; // one note per day line not drawn
};

// A text that is not a summary: the line (from 1) and the cell (from 1, as a
// spreadsheet counts its columns; 0 for the line as a whole) where it fails.
class ErreurResume : public std::runtime_error {
  public:
    ErreurResume(int ligne, int cellule, const std::string& message);
    int ligne() const { return ligne_; }
    int cellule() const { return cellule_; }

  private:
    int ligne_, cellule_;
};

// Reads a summary as the summary tool writes it: lines ended by CR LF (LF
// alone is taken too), every cell followed by ";", the station row, a dash
// row, three label rows, a dash row and one line per day, all days of one
// month. Two lines of the same date are merged. Throws ErreurResume on
// anything else.
ResumeLu LitResume(std::string_view texte);

// "A", "B", ... "Z", "AA": the spreadsheet's name of a column counted from 1.
std::string NomColonne(int cellule);

} // namespace rm::graphe
