// The drawing model: a monthly summary read back through LecteurResume, once,
// as its stations, its month and, for every measured quantity it shows, the
// day-by-day figures that the picture and the page draw; and the month in
// context, which graphe/chiffres/contexte.hpp sets.
#pragma once

#include "graphe/quantites.hpp"
#include "summary/lit_resume.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rm::graphe {

// One series of a panel: per day of the month (index 0 is the 1st), the low
// and high ends of its range; a single figure sits in haut. A day without a
// figure holds no value.
struct Serie {
    std::string nom; // "Temp1", "Raf", ... as row 2 of the summary names it, for the notes
    std::vector<std::optional<double>> bas, haut;
    // Per day, the "HH:MM" time text of the low or high figure where the
    // summary has a time column for it, else nothing.
    std::vector<std::optional<std::string>> hBas, hHaut;
    // What it is: the catalogue figure of its high end (TempMax, RafMax,
    // Temp2Max, ...), which its legend, style and statements go by.
    Figure figure = NbFigures;
};

struct Panneau {
    int station = 0; // index into ResumeLu::stations
    Grandeur grandeur = Grandeur::Temperature;
    std::string unite;         // row 4 of the summary, spaces removed; "" for the UV index
    std::vector<Serie> series; // only the series with at least one figure
};

struct StationLue {
    std::string nom; // the name as the summary's first row gives it
    const rm::Genre* genre = nullptr; // its kind in the catalogue
};

// A table of the month in context: its caption, its column headings (the
// first over the rows' headings) and its rows, each a heading cell then one
// cell per column after the first, "" for none. Texts in UTF-8, not escaped.
struct TableContexte {
    std::string legende;
    std::vector<std::string> colonnes;
    std::vector<std::vector<std::string>> lignes;
};

// What a station's panels draw of the month in context, in tenths: the
// earlier years' mean of this month's daily maxima and minima, over ansMax
// and ansMin years; the month's running total of rain, per day with a figure
// (a day without one has none, and the total goes on past it), and this
// month's mean total over ansPluie earlier years.
struct ReperesContexte {
    std::optional<long long> moyenneMax, moyenneMin, pluieMoyenne;
    int ansMax = 0, ansMin = 0, ansPluie = 0;
    std::vector<std::optional<long long>> cumulPluie;
};

struct ResumeLu {
    int an = 0, mois = 0;          // the month of the day lines
    int nbJoursMois = 0;           // its length, 28 to 31
    std::vector<bool> jourPresent; // per day of the month: a day line gives it
    std::vector<StationLue> stations;
    std::vector<Panneau> panneaux; // in station order, then in Grandeur order
    std::vector<std::string> nonDessines; // one note per day line not drawn
    Langue langue = Langue::Francais;     // the language of every text drawn from it
    bool datesMoisJour = false;           // the day lines' dates read month-first (graphe/modele/dates.hpp)
    // Per station, the month in context (graphe/chiffres/contexte.hpp
    // MetEnContexte); empty until it is set.
    std::vector<std::vector<TableContexte>> contexte;
    std::vector<ReperesContexte> reperes; // per station, with contexte
};

// The drawing model of a summary read by LecteurResume. The month drawn is
// the period that nom (the summary's path) names as "Resume-Mois_AAAA-MM",
// else the month that most day lines name. A day line of that month is drawn
// on its day, two of one date merged by the catalogue's rules; any other day
// line is named in nonDessines, and so is a figure not finite or too large
// for a scale (beyond 1e12). Throws ErreurResume where the text is not a
// summary, or when no day line names a date and nom no period.
// The notes are written in langue, which the model keeps.
ResumeLu LitResume(std::string_view texte, std::string_view nom = {}, Langue langue = Langue::Francais);

// The same from a reader whose header rows are read and whose day lines are
// not: of its columns (LecteurResume::Choisit), all or some.
ResumeLu LitResume(LecteurResume& lecteur, std::string_view nom, Langue langue = Langue::Francais);

} // namespace rm::graphe
