/*
 * Turns the text of a monthly summary into stations and panels of daily figures ready to draw, or
 * throws ErreurResume with the line and cell at fault, both counted from 1. LitResume leads: the
 * text is cut into cells, the label rows are matched to a catalogue of known columns, and the
 * station names of row 1 are shared out over those columns. Only then are the day lines read, each
 * merged into the panel of its station and quantity. Cells are views into the caller's text, so
 * that text must stay alive until LitResume returns; what the result keeps is copied.
 */
#include "graphe/resume_lu.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

namespace rm::graphe {

namespace {

// Decides where a figure goes and how two figures of one day merge: Min fills the low values and
// keeps the smaller, Max and Valeur fill the high ones, Heure is never read as a figure but as the
// time of the column before it.
enum class Role { Min, Max, Valeur, Heure };

// A column the summary tool can write, known by its three label cells with
// their spaces removed (row 4 holds the unit of a figure's column).
struct ColonneConnue {
    Genre genre;
    std::string_view l2, l3, l4;
    Grandeur grandeur;
    // Place of the curve within its panel, from 0: the mean wind is 0 and the gusts 1 in the same
    // wind panel, and Temp1 to Temp4 are 0 to 3. Columns with the same number in one panel share
    // one Serie, as a minimum and its maximum do.
    int serie;
    Role role;
    bool entier; // a whole-number column, where 9999 means no reading
};

using G = Grandeur;
using R = Role;

// Each kind's columns in the order the tool writes them: a station's retained
// columns come in this order, which is what tells two stations apart.
constexpr ColonneConnue Catalogue[] = {
    {Genre::ISS, "Temp", "Min", "°C", G::Temperature, 0, R::Min, false},
    {Genre::ISS, "Heure", "Temp", "Min", G::Temperature, 0, R::Heure, false},
    {Genre::ISS, "Temp", "Max", "°C", G::Temperature, 0, R::Max, false},
    {Genre::ISS, "Heure", "Temp", "Max", G::Temperature, 0, R::Heure, false},
    {Genre::ISS, "Hum", "Min", "%", G::Humidite, 0, R::Min, false},
    {Genre::ISS, "Heure", "Hum", "Min", G::Humidite, 0, R::Heure, false},
    {Genre::ISS, "Hum", "Max", "%", G::Humidite, 0, R::Max, false},
    {Genre::ISS, "Heure", "Hum", "Max", G::Humidite, 0, R::Heure, false},
    {Genre::ISS, "Vent", "MoyMax", "km/h", G::Vent, 0, R::Valeur, false},
    {Genre::ISS, "Heure", "Vent", "MoyMax", G::Vent, 0, R::Heure, false},
    {Genre::ISS, "Raf", "Max", "km/h", G::Vent, 1, R::Valeur, false},
    {Genre::ISS, "Heure", "Raf", "Max", G::Vent, 1, R::Heure, false},
    {Genre::ISS, "Pluie", "Jour", "mm", G::Pluie, 0, R::Valeur, false},
    {Genre::ISS, "Rad", "Sol", "kWh/m²", G::Energie, 0, R::Valeur, false},
    {Genre::ISS, "UV", "Index", "", G::UV, 0, R::Valeur, false},
    {Genre::AGR, "Temp1", "Min", "°C", G::TempSol, 0, R::Min, false},
    {Genre::AGR, "Temp1", "Max", "°C", G::TempSol, 0, R::Max, false},
    {Genre::AGR, "Temp2", "Min", "°C", G::TempSol, 1, R::Min, false},
    {Genre::AGR, "Temp2", "Max", "°C", G::TempSol, 1, R::Max, false},
    {Genre::AGR, "Temp3", "Min", "°C", G::TempSol, 2, R::Min, false},
    {Genre::AGR, "Temp3", "Max", "°C", G::TempSol, 2, R::Max, false},
    {Genre::AGR, "Temp4", "Min", "°C", G::TempSol, 3, R::Min, false},
    {Genre::AGR, "Temp4", "Max", "°C", G::TempSol, 3, R::Max, false},
    {Genre::AGR, "Moist1", "Min", "cb", G::HumSol, 0, R::Min, true},
    {Genre::AGR, "Moist1", "Max", "cb", G::HumSol, 0, R::Max, true},
    {Genre::AGR, "Moist2", "Min", "cb", G::HumSol, 1, R::Min, true},
    {Genre::AGR, "Moist2", "Max", "cb", G::HumSol, 1, R::Max, true},
    {Genre::INT, "TempIn", "Min", "°C", G::TempInt, 0, R::Min, false},
    {Genre::INT, "TempIn", "Max", "°C", G::TempInt, 0, R::Max, false},
    {Genre::INT, "HumIn", "Min", "%", G::HumInt, 0, R::Min, false},
    {Genre::INT, "HumIn", "Max", "%", G::HumInt, 0, R::Max, false},
    {Genre::BAR, "BarMer", "Min", "hPa", G::PressionMer, 0, R::Min, false},
    {Genre::BAR, "Heure", "BarMer", "Min", G::PressionMer, 0, R::Heure, false},
    {Genre::BAR, "BarMer", "Max", "hPa", G::PressionMer, 0, R::Max, false},
    {Genre::BAR, "Heure", "BarMer", "Max", G::PressionMer, 0, R::Heure, false},
    {Genre::BAR, "BarAbs", "Min", "hPa", G::PressionAbs, 0, R::Min, false},
    {Genre::BAR, "BarAbs", "Max", "hPa", G::PressionAbs, 0, R::Max, false},
};
// Columns are passed around as indexes into the catalogue, so moving a row changes both the order
// test of Attribue and the pairing of a figure with its time.
constexpr int NbConnues = static_cast<int>(std::size(Catalogue));
// Panels are found by the numeric value of their quantity, so no quantity used in the catalogue
// may be declared after PressionAbs: its index would fall into the next station's panels or past
// the end.
constexpr int NbGrandeurs = static_cast<int>(G::PressionAbs) + 1;
// Also limits how deep Attribue can recurse. The error text in LitStations spells the number out
// and must change with it.
constexpr int NbStationsMax = 20;

// Inner spaces go as well as the padding, so labels and figures compare alike whatever the width
// of their cell. Tabs and other blanks stay, and make a label unknown or a figure incorrect.
std::string SansEspaces(std::string_view texte) {
    std::string resultat;
    for (char c : texte)
        if (c != ' ') resultat += c;
    return resultat;
}

// True for an empty cell too.
bool Blanc(std::string_view texte) {
    return std::all_of(texte.begin(), texte.end(), [](char c) { return c == ' '; });
}

// A cell quoted for a message, cut when it is long.
std::string Cite(std::string_view texte) {
    if (texte.size() > 40) return "\"" + std::string(texte.substr(0, 40)) + "...\"";
    return "\"" + std::string(texte) + "\"";
}

// Only the first three characters count, in capitals and without leading spaces: "BAR Nord" is a
// BAR station, "bar Nord" none. A shorter name is compared whole and matches nothing.
std::optional<Genre> GenreDe(std::string_view nom) {
    const std::string_view code = nom.substr(0, std::min<std::size_t>(3, nom.size()));
    if (code == "ISS") return Genre::ISS;
    if (code == "AGR") return Genre::AGR;
    if (code == "INT") return Genre::INT;
    if (code == "BAR") return Genre::BAR;
    return std::nullopt;
}

// The summary's lines, each split into its cells; the empty text after each
// line's final ";" is not kept.
struct Ligne {
    std::vector<std::string_view> cellules;
};

// Accepts LF or CR LF line ends, and a last line with or without one. Every line returned has at
// least one cell, which lets the later steps read cell 0 without a check.
std::vector<Ligne> Decoupe(std::string_view texte) {
    std::vector<Ligne> lignes;
    std::size_t debut = 0;
    while (debut < texte.size()) {
        std::size_t fin = texte.find('\n', debut);
        std::size_t suite = fin == std::string_view::npos ? texte.size() : fin + 1;
        if (fin == std::string_view::npos) fin = texte.size();
        std::string_view ligne = texte.substr(debut, fin - debut);
        if (!ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
        const int numero = static_cast<int>(lignes.size()) + 1;
        // A final line end starts no new line, as the loop stops at the end of the text; an empty
        // line is therefore one with its own line end, refused even at the end of the file.
        if (ligne.empty()) throw ErreurResume(numero, 0, "ligne vide");
        if (ligne.back() != ';')
            throw ErreurResume(numero, 0, "la ligne ne finit pas par \";\": ce n'est pas un resume");
        Ligne l;
        std::size_t p = 0;
        // The line is known to end in ";", so the search below always finds one. "a;b;" gives "a"
        // and "b": after the second, p equals the size and the loop ends.
        while (p < ligne.size()) {
            const std::size_t q = ligne.find(';', p);
            l.cellules.push_back(ligne.substr(p, q - p));
            p = q + 1;
        }
        lignes.push_back(std::move(l));
        debut = suite;
    }
    return lignes;
}

// The figure of a cell: nothing for " ---- " (also after a "-", as a figure
// of -9999 is written) and for a whole number's 9999.
std::optional<double> LitFigure(std::string_view cellule, bool entier, int ligne, int numero) {
    // Numbers are a sign, digits and at most one point with digits on both sides: "-3.5" is read,
    // while "", "-", ".5", "5." and "5,1" are refused. ligne and numero only serve to place the
    // error.
    const std::string texte = SansEspaces(cellule);
    if (texte == "----" || texte == "-----") return std::nullopt;
    std::size_t p = texte.size() > 0 && texte[0] == '-' ? 1 : 0;
    std::uint64_t mantisse = 0;
    int chiffres = 0, decimales = 0;
    // False from the start when nothing follows the sign, which refuses both an empty cell and a
    // lone "-".
    bool point = false, correct = p < texte.size();
    for (; correct && p < texte.size(); ++p) {
        const char c = texte[p];
        if (c == '.' && !point && chiffres > 0) {
            // The point is taken once and only after a digit; a second one falls through to the
            // refusal below.
            point = true;
        } else if (c >= '0' && c <= '9' && chiffres < 17) {
            // At most 17 digits are taken, so the sum stays below 10^17 and cannot overflow 64
            // bits. The point is left out and its place counted: "12.5" gives 125 with one
            // decimal, divided by 10 at the end.
            mantisse = mantisse * 10 + static_cast<std::uint64_t>(c - '0');
            ++chiffres;
            if (point) ++decimales;
        } else {
            correct = false;
        }
    }
    if (!correct || (point && decimales == 0))
        throw ErreurResume(ligne, numero, Cite(cellule) + " n'est ni un nombre ni \" ---- \"");
    // The sign is not looked at, so "-9999" means no reading too; "9999.0", written with a point,
    // remains a figure.
    if (entier && !point && mantisse == 9999) return std::nullopt;
    double valeur = static_cast<double>(mantisse);
    // One division by an exact power of ten: correctly rounded.
    double puissance = 1;
    for (int k = 0; k < decimales; ++k)
        puissance *= 10;
    valeur /= puissance;
    // The sign is applied last, as the mantissa is unsigned. The text has at least one digit here,
    // so its first character exists.
    return texte[0] == '-' ? -valeur : valeur;
}

// mois must be 1 to 12, as it indexes the table. The century rule counts: 2000, divisible by 400,
// has a 29 February, 1900 has not.
int JoursDuMois(int an, int mois) {
    static constexpr std::array<int, 12> jours = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bissextile = (an % 4 == 0 && an % 100 != 0) || an % 400 == 0;
    return mois == 2 && bissextile ? 29 : jours[static_cast<std::size_t>(mois - 1)];
}

struct Date {
    int jour, mois, an;
};

std::optional<Date> LitDate(std::string_view texte) {
    // No space is trimmed: the cell must be exactly ten characters, such as "02/01/2025".
    if (texte.size() != 10 || texte[2] != '/' || texte[5] != '/') return std::nullopt;
    int valeurs[3] = {0, 0, 0};
    const int debuts[3] = {0, 3, 6}, longueurs[3] = {2, 2, 4};
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < longueurs[k]; ++i) {
            const char c = texte[static_cast<std::size_t>(debuts[k] + i)];
            if (c < '0' || c > '9') return std::nullopt;
            valeurs[k] = valeurs[k] * 10 + (c - '0');
        }
    // The month is checked before the day because JoursDuMois indexes its table with it.
    // "29/02/2024" passes, "29/02/2023" does not.
    if (valeurs[1] < 1 || valeurs[1] > 12 || valeurs[2] < 1) return std::nullopt;
    if (valeurs[0] < 1 || valeurs[0] > JoursDuMois(valeurs[2], valeurs[1])) return std::nullopt;
    return Date{valeurs[0], valeurs[1], valeurs[2]};
}

// The header rows: the two dash rows, the first cells, and the column that
// each label triple names.
std::vector<int> LitEntetes(const std::vector<Ligne>& lignes) {
    if (lignes.size() < 6)
        throw ErreurResume(static_cast<int>(lignes.size()) + 1, 0,
                           "fin du fichier avant la fin des six lignes d'en-tete: ce n'est pas un resume");
    const std::size_t nbCellules = lignes[2].cellules.size();
    for (int l = 1; l < 6; ++l) {
        const auto& cellules = lignes[static_cast<std::size_t>(l)].cellules;
        if (cellules.size() != nbCellules)
            throw ErreurResume(l + 1, 0,
                               std::to_string(cellules.size()) + " cellules au lieu de " + std::to_string(nbCellules) +
                                   " comme la ligne 3");
    }
    // Compared as written, spaces included: ten dashes under the date, six under each column.
    for (int l : {1, 5})
        for (std::size_t c = 0; c < nbCellules; ++c)
            if (lignes[static_cast<std::size_t>(l)].cellules[c] != (c == 0 ? "----------" : "------"))
                throw ErreurResume(l + 1, static_cast<int>(c) + 1, "un trait \"------\" est attendu");
    // Indexed by the row's number from 0; the entry for row 1, a dash row, is only a placeholder.
    const std::string_view premieres[] = {"", "", "Date", "", ""};
    for (int l : {0, 2, 3, 4})
        if (SansEspaces(lignes[static_cast<std::size_t>(l)].cellules[0]) != premieres[l])
            throw ErreurResume(l + 1, 1, l == 2 ? "\"Date\" est attendu" : "une cellule vide est attendue");
    std::vector<int> colonnes;
    for (std::size_t c = 1; c < nbCellules; ++c) {
        const std::string l2 = SansEspaces(lignes[2].cellules[c]), l3 = SansEspaces(lignes[3].cellules[c]),
                          l4 = SansEspaces(lignes[4].cellules[c]);
        // All three labels must match: "Heure", "Temp", "Min" is the time of the lowest
        // temperature, "Temp", "Min", "°C" the temperature itself. No two catalogue rows have the
        // same three, so the first match is the only one.
        int trouvee = -1;
        for (int k = 0; k < NbConnues && trouvee < 0; ++k)
            if (Catalogue[k].l2 == l2 && Catalogue[k].l3 == l3 && Catalogue[k].l4 == l4) trouvee = k;
        if (trouvee < 0)
            throw ErreurResume(3, static_cast<int>(c) + 1,
                               "colonne inconnue " + Cite(l2 + " " + l3 + " " + l4) + " (lignes 3 a 5)");
        colonnes.push_back(trouvee);
    }
    // One catalogue index per column after the date: entry c describes cell c + 1 of each day
    // line.
    return colonnes;
}

struct StationEntete {
    StationLue station;
    int cellule; // its name's cell in row 1, from 1
    int largeur; // its cells in row 1: its name and the blank cells after it
};

std::vector<StationEntete> LitStations(const Ligne& ligne1) {
    // A summary of an export without stations has its date column alone.
    std::vector<StationEntete> stations;
    for (std::size_t c = 1; c < ligne1.cellules.size(); ++c) {
        const std::string_view cellule = ligne1.cellules[c];
        if (Blanc(cellule)) {
            // Only the cell right after the date can come here, since any later one follows a
            // station already found or an error; hence the fixed cell number 2.
            if (stations.empty()) throw ErreurResume(1, 2, "un nom de station est attendu");
            // A blank cell widens the station before it. A name followed by two blank cells makes
            // a station of three columns.
            ++stations.back().largeur;
            continue;
        }
        const auto genre = GenreDe(cellule);
        if (!genre)
            throw ErreurResume(1, static_cast<int>(c) + 1,
                               Cite(cellule) + " n'est pas une station ISS, AGR, INT ou BAR");
        if (stations.size() == NbStationsMax) throw ErreurResume(1, static_cast<int>(c) + 1, "plus de 20 stations");
        stations.push_back({{std::string(cellule), *genre}, static_cast<int>(c) + 1, 1});
    }
    return stations;
}

// Gives each station its columns. A station gets one cell of row 1 per
// retained column, and one too when it has none, so a one-cell station may
// have one column or none: the first choice that makes every station's
// columns of its kind and in catalogue order wins.
bool Attribue(const std::vector<StationEntete>& stations, const std::vector<int>& colonnes, std::size_t s,
              std::size_t col, std::vector<std::size_t>& debuts) {
    // Every column must have an owner: running out of stations with columns left over is a
    // failure, and sends the search back to an earlier choice.
    if (s == stations.size()) return col == colonnes.size();
    // The stations left can take at most one column per cell of theirs.
    std::size_t place = 0;
    for (std::size_t t = s; t < stations.size(); ++t)
        place += static_cast<std::size_t>(stations[t].largeur);
    // col never exceeds the number of columns, so the subtraction cannot wrap around.
    if (colonnes.size() - col > place) return false;
    const int largeur = stations[s].largeur;
    // A wider station takes exactly its width. A one-cell station tries one column first, then
    // none: with "ISS A" and "BAR B" over a single BarMer column, A cannot take it for its kind,
    // takes none, and B gets it. Two INT stations over a single TempIn column leave it to the
    // first.
    for (int nb : largeur > 1 ? std::vector<int>{largeur} : std::vector<int>{1, 0}) {
        if (col + static_cast<std::size_t>(nb) > colonnes.size()) continue;
        bool accord = true;
        for (int i = 0; i < nb && accord; ++i) {
            const int k = colonnes[col + static_cast<std::size_t>(i)];
            // Strictly increasing catalogue indexes within a station also rule out the same column
            // twice.
            accord = Catalogue[k].genre == stations[s].station.genre &&
                     (i == 0 || k > colonnes[col + static_cast<std::size_t>(i) - 1]);
        }
        // Set before the recursion and overwritten by the next attempt, so it holds valid starts
        // only once the whole call returns true. A station without columns starts where the next
        // one does.
        debuts[s] = col;
        if (accord && Attribue(stations, colonnes, s + 1, col + static_cast<std::size_t>(nb), debuts)) return true;
    }
    return false;
}

// Merges a figure into the day's; true when the day takes the new figure
// (a tie keeps the first, reached first).
bool Fusionne(std::optional<double>& cible, std::optional<double> valeur, Role role, Grandeur grandeur) {
    // Several lines may carry the same date, and this settles which figure stands. A missing
    // reading changes nothing, so it never erases an earlier figure.
    if (!valeur) return false;
    if (!cible || (role == Role::Valeur && grandeur == Grandeur::Pluie)) {
        cible = valeur; // the later line holds the later rain total
        return true;
    }
    if (role == Role::Valeur && grandeur == Grandeur::Energie) {
        *cible += *valeur;
        // Energy adds up over the lines of one day: 1.5 then 2.0 gives 3.5.
        return false;
    }
    // Outside Min the larger figure wins, for Max as for the wind, gusts and UV of role Valeur.
    // Equal figures return false, which keeps the time of the first.
    const bool prend = role == Role::Min ? *valeur < *cible : *valeur > *cible;
    if (prend) cible = valeur;
    return prend;
}

// The "HH:MM" of a time cell, or nothing.
std::optional<std::string> LitHeure(std::string_view cellule) {
    // Anything but two digits, ":" and two digits gives no time rather than an error, so a dashed
    // time cell leaves its figure without one.
    const std::string texte = SansEspaces(cellule);
    if (texte.size() != 5 || texte[2] != ':') return std::nullopt;
    for (std::size_t i : {0u, 1u, 3u, 4u})
        if (texte[i] < '0' || texte[i] > '9') return std::nullopt;
    return texte;
}

// The day lines read into every panel a station could have; the caller
// keeps those that get figures.
struct Tableau {
    // Reserves a slot for every pair of station and quantity, then sets up those that have a
    // figure column. Only a reference to the columns is kept, so the caller's vector must outlive
    // this object.
    Tableau(const std::vector<Ligne>& lignes, const std::vector<int>& colonnes_,
            const std::vector<StationEntete>& entetes, const std::vector<std::size_t>& debuts)
        : colonnes(colonnes_), stationDe(colonnes_.size(), 0), tous(entetes.size() * NbGrandeurs) {
        for (std::size_t s = 0; s < entetes.size(); ++s) {
            // A station's columns run up to the start of the next one; the last station's run to
            // the end.
            const std::size_t fin = s + 1 < entetes.size() ? debuts[s + 1] : colonnes.size();
            for (std::size_t c = debuts[s]; c < fin; ++c)
                stationDe[c] = static_cast<int>(s);
        }
        for (std::size_t c = 0; c < colonnes.size(); ++c) {
            const ColonneConnue& connue = Catalogue[colonnes[c]];
            if (connue.role == Role::Heure) continue;
            Panneau& p = PanneauDe(c);
            p.station = stationDe[c];
            p.grandeur = connue.grandeur;
            // Taken from the panel's first figure column, while it has no series yet; cell c + 1
            // because the date comes first.
            if (p.series.empty()) p.unite = SansEspaces(lignes[4].cellules[c + 1]);
            // Grows up to the column's own number: a station that kept only Temp3 gets three
            // series, the first two nameless and without figures, which LitResume drops at the
            // end.
            if (p.series.size() <= static_cast<std::size_t>(connue.serie))
                p.series.resize(static_cast<std::size_t>(connue.serie) + 1);
            p.series[static_cast<std::size_t>(connue.serie)].nom = std::string(connue.l2);
        }
    }

    // The panels of a station lie side by side, so a slot is the station times the number of
    // quantities, plus the quantity. Valid for columns of times as well, though none is looked up.
    Panneau& PanneauDe(std::size_t c) {
        return tous[static_cast<std::size_t>(stationDe[c]) * NbGrandeurs +
                    static_cast<std::size_t>(Catalogue[colonnes[c]].grandeur)];
    }

    // Reads day line numero into the panels; the first one sets the month.
    void LitJour(const Ligne& ligne, int numero, ResumeLu& resume) {
        const auto& cellules = ligne.cellules;
        if (cellules.size() != colonnes.size() + 1)
            throw ErreurResume(numero, 0,
                               std::to_string(cellules.size()) + " cellules au lieu de " +
                                   std::to_string(colonnes.size() + 1) + " comme la ligne 3");
        const auto date = LitDate(cellules[0]);
        if (!date) throw ErreurResume(numero, 1, Cite(cellules[0]) + " n'est pas une date JJ/MM/AAAA");
        // A month has at least 28 days, so 0 can only mean that no day line has been read yet.
        if (resume.nbJoursMois == 0) {
            resume.an = date->an;
            resume.mois = date->mois;
            resume.nbJoursMois = JoursDuMois(date->an, date->mois);
            resume.jourPresent.assign(static_cast<std::size_t>(resume.nbJoursMois), false);
            for (auto& p : tous)
                for (auto& s : p.series) {
                    // Every list gets one empty slot per day, the unused ones too, so the day can
                    // index any of them unchecked. This relies on the constructor having created
                    // all the series beforehand.
                    s.bas.resize(static_cast<std::size_t>(resume.nbJoursMois));
                    s.haut.resize(static_cast<std::size_t>(resume.nbJoursMois));
                    s.hBas.resize(static_cast<std::size_t>(resume.nbJoursMois));
                    s.hHaut.resize(static_cast<std::size_t>(resume.nbJoursMois));
                }
        } else if (date->mois != resume.mois || date->an != resume.an) {
            throw ErreurResume(numero, 1,
                               Cite(cellules[0]) + " n'est pas du mois de la ligne 7 (" +
                                   (resume.mois < 10 ? "0" : "") + std::to_string(resume.mois) + "/" +
                                   std::to_string(resume.an) + "): le dessin est celui d'un seul mois");
        }
        // Days count from 0 in the lists. LitDate has kept the day within its month, and the month
        // is that of the lists, so the index is in range.
        const auto jour = static_cast<std::size_t>(date->jour - 1);
        // Marked even if every figure of the line is missing, which tells a day without readings
        // from a day without a line.
        resume.jourPresent[jour] = true;
        for (std::size_t c = 0; c < colonnes.size(); ++c) {
            const ColonneConnue& connue = Catalogue[colonnes[c]];
            if (connue.role == Role::Heure) continue;
            const auto valeur = LitFigure(cellules[c + 1], connue.entier, numero, static_cast<int>(c) + 2);
            Serie& s = PanneauDe(c).series[static_cast<std::size_t>(connue.serie)];
            // Rain, wind and the other single values share the high list with the maxima.
            const bool bas = connue.role == Role::Min;
            // A figure's time, when the summary has one, is the next column.
            if (Fusionne(bas ? s.bas[jour] : s.haut[jour], valeur, connue.role, connue.grandeur) &&
                c + 1 < colonnes.size() && colonnes[c + 1] == colonnes[c] + 1 &&
                Catalogue[colonnes[c + 1]].role == Role::Heure)
                (bas ? s.hBas[jour] : s.hHaut[jour]) = LitHeure(cellules[c + 2]);
        }
    }

    const std::vector<int>& colonnes;
    std::vector<int> stationDe; // per column, its station
    std::vector<Panneau> tous;  // per station, one panel per quantity
};

} // namespace

// A cell number of 0 means that the message is about the whole line.
ErreurResume::ErreurResume(int ligne, int cellule, const std::string& message)
    : std::runtime_error(message), ligne_(ligne), cellule_(cellule) {}

Trace TraceDe(Grandeur grandeur) {
    switch (grandeur) {
    case Grandeur::Pluie:
    case Grandeur::Energie:
    case Grandeur::UV: return Trace::Barres;
    case Grandeur::Vent: return Trace::Points;
    // The quantities with a low and a high each day; one added to the enumeration is drawn this
    // way too until it gets a case of its own.
    default: return Trace::Plage;
    }
}

std::string NomColonne(int cellule) {
    std::string nom;
    // Letters run from 1 to 26 with no zero, hence the n - 1 at each step: 26 gives "Z", and 27
    // gives "A", then (27 - 1) / 26 = 1 gives another "A" put in front, "AA". A number of 0 gives
    // an empty name.
    for (int n = cellule; n > 0; n = (n - 1) / 26)
        nom.insert(nom.begin(), static_cast<char>('A' + (n - 1) % 26));
    return nom;
}

// The steps depend on each other: the rows are checked for equal width before columns are looked
// up, and the columns have owners before any figure is stored. The first error found ends the
// reading, with no partial result.
ResumeLu LitResume(std::string_view texte) {
    if (texte.empty()) throw ErreurResume(1, 0, "fichier vide: ce n'est pas un resume");
    const std::vector<Ligne> lignes = Decoupe(texte);
    const std::vector<int> colonnes = LitEntetes(lignes);
    const std::vector<StationEntete> entetes = LitStations(lignes[0]);
    std::vector<std::size_t> debuts(entetes.size(), 0);
    if (!Attribue(entetes, colonnes, 0, 0, debuts))
        throw ErreurResume(1, 0, "les stations ne correspondent pas aux colonnes des lignes 3 a 5");
    if (lignes.size() < 7) throw ErreurResume(7, 0, "aucune ligne de jour");

    ResumeLu resume;
    // Stations without any figure stay in the list, as a panel refers to its station by position.
    for (const auto& e : entetes)
        resume.stations.push_back(e.station);
    Tableau tableau(lignes, colonnes, entetes, debuts);
    // In file order, which the merging of lines with the same date relies on: the last rain total
    // is the one kept, and the first of equal extremes.
    for (std::size_t l = 6; l < lignes.size(); ++l)
        tableau.LitJour(lignes[l], static_cast<int>(l) + 1, resume);
    for (auto& p : tableau.tous) {
        std::erase_if(p.series, [](const Serie& s) {
            // Both lists are looked at because a series may fill only one: a single value such as
            // rain has no low figures, and a station may have kept its minimum without its
            // maximum.
            return std::none_of(s.bas.begin(), s.bas.end(), [](auto v) { return v.has_value(); }) &&
                   std::none_of(s.haut.begin(), s.haut.end(), [](auto v) { return v.has_value(); });
        });
        // The panels left follow the order of the stations, then that of the quantities in their
        // enumeration.
        if (!p.series.empty()) resume.panneaux.push_back(std::move(p));
    }
    return resume;
}

} // namespace rm::graphe
