/*
 * Turns a month's summary into a single SVG document, returned as text. A page object walks down
 * the stations, appending markup to one string while a cursor, y_, holds the height where the next
 * item goes; each drawing step advances it, so the steps must run in page order. For each panel
 * the off-scale figures are found first, then the scale is chosen from the rest, and only then can
 * values be turned into heights for the frame, the marks and the written figures. The SVG header
 * is put in front last, because the picture's height is known only once the cursor has stopped.
 */
#include "graphe/dessin.hpp"

#include "graphe/chiffres.hpp"
#include "graphe/contexte.hpp"
#include "graphe/echelle.hpp"
#include "graphe/xml.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace rm::graphe {

namespace {

// Okabe-Ito colours: told apart by colour-blind readers; within a panel the
// series differ by marker and line style as well, for grey-scale prints.
constexpr const char* Vermillon = "#D55E00";
constexpr const char* Bleu = "#0072B2";
constexpr const char* BleuCiel = "#56B4E9";
constexpr const char* Vert = "#009E73";
constexpr const char* Orange = "#E69F00";
constexpr const char* Pourpre = "#CC79A7";

// Text sizes: the title and the month in numbers are read on a phone, where
// the page's 800 units are some 390 pixels.
constexpr int TailleTitre = 30, TailleChiffres = 22, PasChiffres = 27;

enum class Marque { Rond, Carre, Triangle, Losange };

// How one series is drawn. Both strings are read without a null test (tirets through *st.tirets),
// so a style in use must have them set.
struct Style {
    const char* couleur;
    Marque marque;
    const char* tirets; // stroke-dasharray of a joined series, "" for a full line
};

struct Description {
    const char* classe; // the panel group's class, for tools that read the picture
    const char* titre;  // what the panel shows, before what of the day it shows
    // Slots that Decrit does not fill hold null pointers. The index from IndexSerie must therefore
    // stay below the number of styles given for the quantity: four for TempSol, two for HumSol and
    // Vent, one for the others.
    Style styles[4];
};

// A new Grandeur needs its own case here: the empty Description returned after the switch has null
// pointers, and TitrePanneau builds a std::string from titre.
Description Decrit(Grandeur g) {
    switch (g) {
    case Grandeur::Temperature: return {"temperature", "Temp\u00e9rature", {{Vermillon, Marque::Rond, ""}}};
    case Grandeur::Humidite: return {"humidite", "Humidit\u00e9", {{Bleu, Marque::Rond, ""}}};
    case Grandeur::Pluie: return {"pluie", "Pluie du jour", {{Bleu, Marque::Carre, ""}}};
    case Grandeur::Energie: return {"energie", "\u00c9nergie solaire du jour", {{Orange, Marque::Carre, ""}}};
    // The title is only a beginning, which TitrePanneau completes according to the series present.
    // The styles are in the order IndexSerie uses: the mean first, the gust second.
    case Grandeur::Vent: return {"vent", "Vent : ", {{Vert, Marque::Rond, ""}, {Pourpre, Marque::Triangle, "5,3"}}};
    case Grandeur::UV: return {"uv", "Indice UV maximal du jour", {{Pourpre, Marque::Carre, ""}}};
    case Grandeur::TempSol:
        return {"tempsol",
                "Temp\u00e9ratures du sol",
                {{Vermillon, Marque::Rond, ""},
                 {Bleu, Marque::Carre, ""},
                 {Vert, Marque::Triangle, ""},
                 {Pourpre, Marque::Losange, ""}}};
    case Grandeur::HumSol:
        return {"humsol", "Humidit\u00e9s du sol", {{Bleu, Marque::Carre, ""}, {Orange, Marque::Rond, ""}}};
    case Grandeur::TempInt: return {"tempint", "Temp\u00e9rature int\u00e9rieure", {{Vermillon, Marque::Rond, ""}}};
    case Grandeur::HumInt: return {"humint", "Humidit\u00e9 int\u00e9rieure", {{BleuCiel, Marque::Rond, ""}}};
    case Grandeur::PressionMer: return {"pressionmer", "Pression au niveau de la mer", {{Bleu, Marque::Rond, ""}}};
    case Grandeur::PressionAbs: return {"pressionabs", "Pression absolue", {{Vert, Marque::Rond, ""}}};
    }
    return {};
}

// The panel's title, saying only what it draws.
std::string TitrePanneau(const Panneau& p, const Description& d) {
    std::string titre = d.titre;
    if (p.grandeur == Grandeur::Vent) {
        bool moyen = false, rafale = false;
        // The conditional chooses which of the two flags is set, so after the loop each one tells
        // whether a series of that kind is in the panel.
        for (const Serie& s : p.series)
            (EstRafale(s) ? rafale : moyen) = true;
        return titre + (moyen && rafale ? "plus forte moyenne et plus forte rafale du jour"
                        : rafale        ? "plus forte rafale du jour"
                                        : "plus forte moyenne du jour");
    }
    if (TraceDe(p.grandeur) != Trace::Plage) return titre;
    // The figures are searched, not the series, since a range may have only one of its ends filled
    // for the whole month. A panel with lows on some days and highs on others still counts as
    // having both.
    bool bas = false, haut = false;
    for (const Serie& s : p.series) {
        bas = bas || std::any_of(s.bas.begin(), s.bas.end(), [](auto v) { return v.has_value(); });
        haut = haut || std::any_of(s.haut.begin(), s.haut.end(), [](auto v) { return v.has_value(); });
    }
    titre += bas && haut ? ", du minimum au maximum du jour" : bas ? ", minimum du jour" : ", maximum du jour";
    if (p.grandeur == Grandeur::HumSol) titre += " (plus haut = sol plus sec)";
    return titre;
}

const char* DescriptionGenre(Genre genre) {
    switch (genre) {
    case Genre::ISS: return "station ext\u00e9rieure";
    case Genre::AGR: return "sol";
    case Genre::INT: return "int\u00e9rieur";
    case Genre::BAR: return "barom\u00e8tre";
    }
    // An empty string rather than null, because EnteteStation builds a std::string from the
    // result.
    return "";
}

// Indexed by month minus one, so the summary's month has to be from 1 to 12.
constexpr const char* NomsMois[12] = {"janvier", "f\u00e9vrier", "mars",      "avril",   "mai",      "juin",
                                      "juillet", "ao\u00fbt",    "septembre", "octobre", "novembre", "d\u00e9cembre"};

// A coordinate with one decimal, rounded to the nearest tenth: integer
// arithmetic only, so the text is the same on every system.
std::string Nb(double valeur) {
    // The sign is kept apart from the digits because integer division would lose it: -0.5 gives -5
    // tenths, and -5 / 10 is 0. A value that rounds to nothing has no sign either: -0.04 gives
    // "0", not "-0".
    const long long dixiemes = std::llround(valeur * 10.0);
    const long long absolu = dixiemes < 0 ? -dixiemes : dixiemes;
    std::string texte = (dixiemes < 0 ? "-" : "") + std::to_string(absolu / 10);
    // A whole number is written without a decimal: 12.34 gives "12.3", but 11.98 gives "12".
    if (absolu % 10 != 0) texte += "." + std::to_string(absolu % 10);
    return texte;
}

bool Suite(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// A text in lines of at most largeur characters, broken at a space where one
// is near, else inside a word but never inside a UTF-8 character: nothing is
// cut away, so two names never show as the same text. Each line made safe
// for XML.
std::vector<std::string> Coupe(std::string_view texte, std::size_t largeur) {
    // The width must be at least 1: with 0 no byte would be taken from the text and the loop would
    // not end.
    std::vector<std::string> lignes;
    while (!texte.empty()) {
        // fin and espace are byte offsets, while caracteres counts whole characters. An espace of
        // 0 means that no usable space was met.
        std::size_t fin = 0, caracteres = 0, espace = 0;
        while (fin < texte.size() && caracteres < largeur) {
            if (texte[fin] == ' ') espace = fin;
            ++fin;
            while (fin < texte.size() && Suite(texte[fin]))
                ++fin;
            ++caracteres;
        }
        // Goes back to the last space only when the cut would fall inside a word and the space is
        // past half the width. With a width of 10, "Station nord" stops before the "r" and goes
        // back to offset 7, giving "Station" and "nord"; "Station du jardin" stops right at a
        // space and is cut there; a ten-character run without a space is cut as it stands.
        if (fin < texte.size() && texte[fin] != ' ' && espace > largeur / 2) fin = espace;
        // Escaped after the cut, so that the width counts characters as shown and no XML entity is
        // split between two lines.
        lignes.push_back(TexteXml(texte.substr(0, fin)));
        texte.remove_prefix(fin);
        while (!texte.empty() && texte.front() == ' ')
            texte.remove_prefix(1);
    }
    // An empty text still gives one empty line, so a caller gets at least one line and its cursor
    // moves down.
    if (lignes.empty()) lignes.emplace_back();
    return lignes;
}

// The index of a series in its panel's styles: the soil's by their number,
// the wind's by what they are.
int IndexSerie(const Panneau& panneau, const Serie& s) {
    if (panneau.grandeur == Grandeur::Vent) return EstRafale(s) ? 1 : 0;
    if ((panneau.grandeur == Grandeur::TempSol || panneau.grandeur == Grandeur::HumSol) && !s.nom.empty()) {
        // The last character of the name gives the slot: a name ending in "3" gives 2, the third
        // style. A "0", a letter or a number beyond the filled styles fails the range test and
        // takes the first style.
        const int n = s.nom.back() - '1';
        if (n >= 0 && n < (panneau.grandeur == Grandeur::TempSol ? 4 : 2)) return n;
    }
    return 0;
}

// Neither string is escaped here: texte must already be fit for XML, and attributs must be empty
// or begin with a space. In SVG, y is the baseline of the text, not its top.
std::string Texte(double x, double y, int taille, const std::string& attributs, const std::string& texte) {
    return "<text x=\"" + Nb(x) + "\" y=\"" + Nb(y) + "\" font-size=\"" + std::to_string(taille) + "\"" + attributs +
           ">" + texte + "</text>\n";
}

// Holds the state of one drawing. The summary is kept by reference and must outlive the object,
// and its number of days must not be zero, since it divides the plot's width into day columns.
class Page {
  public:
    Page(const ResumeLu& resume, DateLocale aujourdhui)
        : resume_(resume), pasJour_(static_cast<double>(Largeur - LargeurGauche - LargeurDroite) / resume.nbJoursMois),
          enCours_(aujourdhui.an == resume.an && aujourdhui.mois == resume.mois ? aujourdhui.jour : 0) {}

    std::string Dessine();

  private:
    // The middle of a day's column, for a day counted from 0. Its left edge is half of pasJour_
    // before that, which is how the callers place a column's rectangle.
    double XJour(std::size_t jour) const { return LargeurGauche + (static_cast<double>(jour) + 0.5) * pasJour_; }
    // The index counts from 0 but enCours_ from 1, hence the + 1: on the 15th, index 14 is today
    // and index 15 is the first day to come. A later day that the summary does contain is treated
    // as an ordinary one.
    bool AVenir(std::size_t j) const {
        return enCours_ > 0 && static_cast<int>(j) + 1 > enCours_ && !resume_.jourPresent[j];
    }
    void Titre();
    void EnteteStation(const StationLue& station, int numero, bool sansPanneau);
    void EnContexte(int numero);
    void Dessine(const Panneau& panneau, int numero);
    void Cadre(const Echelle& e, double haut);
    void Legende(const Description& d, const Panneau& panneau);
    void OuvreJour(const Panneau& panneau, std::size_t jour);
    void Plages(const Panneau& panneau, const Description& d);
    void Barres(const Panneau& panneau, const Description& d);
    void Points(const Panneau& panneau, const Description& d);
    void Valeur(double x, double y, const std::string& texte);
    void Fleche(double x, bool enHaut, const std::string& valeur);
    void AxeJours();
    void Marqueur(Marque marque, double x, double y, const char* couleur);
    // Linear from the scale's top at haut_ down to its bottom at haut_ + HauteurTrace, as SVG
    // heights grow downwards: on a scale from 0 to 20, 15 lies a quarter of the way down. It reads
    // echelle_ and haut_, so both must already be those of the current panel.
    double Y(double valeur) const {
        return haut_ + (echelle_.haut() - valeur) / (echelle_.haut() - echelle_.bas()) * HauteurTrace;
    }
    // A figure's place, held to the frame: an off-scale figure's reaches its edge.
    double YBorne(double valeur) const { return std::clamp(Y(valeur), haut_, haut_ + HauteurTrace); }
    // A figure judged a glitch that lies beyond the drawn scale.
    bool Hors(const std::optional<double>& v, bool aberrant) const {
        // Both tests are needed: a glitch that happens to fall within the scale is drawn like any
        // other figure, without an arrow.
        return aberrant && v && (*v > echelle_.haut() || *v < echelle_.bas());
    }
    // The unit is escaped here, so the result goes through Valeur or Fleche to Texte as it is.
    std::string Figure(const Panneau& p, double v) const {
        const std::string n = Decimal(Dixiemes(v), DecimalesDe(p.grandeur));
        return p.unite.empty() ? n : n + " " + TexteXml(p.unite);
    }

    const ResumeLu& resume_;
    double pasJour_;
    int enCours_;     // the day in progress, from 1; 0 when the month is not the current one
    double y_ = 0;    // the top of what is drawn next
    double haut_ = 0; // the current panel's plot top
    // Set for each panel by Dessine, before anything calls Y.
    Echelle echelle_;
    // Flags by series, then by day, in the same order as the current panel's series.
    HorsEchelle hors_;
    // Everything drawn so far, without the enclosing svg element.
    std::string corps_;
};

void Page::Marqueur(Marque marque, double x, double y, const char* couleur) {
    // The end shared by all the shapes: it closes the element, so each case below writes only its
    // opening and its geometry. The coordinates are laid out around (x, y), for instance a square
    // 5.6 wide starting 2.8 to the left.
    const std::string c = std::string(" fill=\"") + couleur + "\" stroke=\"#000000\" stroke-width=\"0.6\"/>\n";
    switch (marque) {
    case Marque::Rond: corps_ += "<circle cx=\"" + Nb(x) + "\" cy=\"" + Nb(y) + "\" r=\"3\"" + c; break;
    case Marque::Carre:
        corps_ += "<rect x=\"" + Nb(x - 2.8) + "\" y=\"" + Nb(y - 2.8) + "\" width=\"5.6\" height=\"5.6\"" + c;
        break;
    case Marque::Triangle:
        corps_ += "<path d=\"M" + Nb(x) + " " + Nb(y - 3.5) + "L" + Nb(x + 3.5) + " " + Nb(y + 2.6) + "L" +
                  Nb(x - 3.5) + " " + Nb(y + 2.6) + "Z\"" + c;
        break;
    case Marque::Losange:
        corps_ += "<path d=\"M" + Nb(x) + " " + Nb(y - 3.8) + "L" + Nb(x + 3.8) + " " + Nb(y) + "L" + Nb(x) + " " +
                  Nb(y + 3.8) + "L" + Nb(x - 3.8) + " " + Nb(y) + "Z\"" + c;
        break;
    }
}

// Starts the cursor: the title has a fixed place, and from y_ = 66 on each line written moves y_
// down by its own height.
void Page::Titre() {
    const std::string mois = std::string(NomsMois[resume_.mois - 1]) + " " + std::to_string(resume_.an);
    corps_ += Texte(12, 40, TailleTitre, " font-weight=\"bold\"", "R\u00e9sum\u00e9 du mois : " + mois);
    y_ = 66;
    // The stations' names whole, wrapped between names (inside one only when
    // it is longer than a line).
    std::vector<std::string> noms{resume_.stations.empty() ? "Stations : aucune" : "Stations :"};
    for (std::size_t s = 0; s < resume_.stations.size(); ++s) {
        // The comma is joined to the name before measuring, so it counts in the width and never
        // begins a line.
        const std::string nom = resume_.stations[s].nom + (s + 1 < resume_.stations.size() ? "," : "");
        std::size_t caracteres = 0;
        for (char c : noms.back() + " " + nom)
            caracteres += !Suite(c);
        // The same width as the one given to Coupe below, so a line accepted here is not broken
        // again. An 80-character line takes a space and 7 more characters, comma included; with 8
        // the name starts a new line, and only a name longer than 88 by itself is then split.
        if (caracteres <= 88)
            noms.back() += " " + nom;
        else
            noms.push_back(nom);
    }
    for (const auto& ligne : noms)
        for (const auto& morceau : Coupe(ligne, 88)) {
            corps_ += Texte(12, y_, 15, "", morceau);
            y_ += 20;
        }
    std::vector<std::string> lignes =
        Coupe("Un jour sans valeur est laiss\u00e9 vide ; fond gris : jour absent du r\u00e9sum\u00e9.", 92);
    // The upper bound keeps out a day beyond the month's own length, for which there is no column.
    // Cadre and AxeJours make the same test, so this note and the dashed frame it explains appear
    // together.
    if (enCours_ > 0 && enCours_ <= resume_.nbJoursMois)
        for (auto& l : Coupe("Mois en cours : le " + std::to_string(enCours_) +
                                 " est le jour en cours (cadre pointill\u00e9), ses chiffres sont partiels ; les "
                                 "jours suivants, \u00e0 venir, sont laiss\u00e9s en blanc.",
                             92))
            lignes.push_back(std::move(l));
    // These messages come from the summary, and Coupe escapes them as it wraps them; the loop
    // below can then write every line as it is.
    for (const auto& nonDessine : resume_.nonDessines)
        for (auto& l : Coupe(nonDessine, 92))
            lignes.push_back(std::move(l));
    for (const auto& ligne : lignes) {
        corps_ += Texte(12, y_, 14, " fill=\"#444444\"", ligne);
        y_ += 18;
    }
}

// Here numero is the station's index in the summary, used to fetch its figures and its context,
// and not the running number that panels receive.
void Page::EnteteStation(const StationLue& station, int numero, bool sansPanneau) {
    y_ += 26;
    // The separating line falls 2 units below where the cursor stood on entry, leaving the height
    // of the name's letters between it and the first baseline.
    corps_ += "<path d=\"M12 " + Nb(y_ - 24) + "H" + Nb(Largeur - 12) + "\" stroke=\"#888888\" stroke-width=\"1\"/>\n";
    for (const auto& ligne : Coupe(station.nom, 50)) {
        corps_ += Texte(12, y_, 22, " font-weight=\"bold\"", ligne);
        y_ += 26;
    }
    // The loop has already moved y_ a full 26 units below the last line of the name; going back 4
    // brings this smaller line closer to it.
    corps_ += Texte(12, y_ - 4, 16, " fill=\"#444444\"",
                    std::string(DescriptionGenre(station.genre)) + (sansPanneau ? ", aucune mesure ce mois" : ""));
    y_ += 24;
    // The month in numbers, as text a reader can select, search and quote.
    const std::vector<GroupeChiffres> groupes = ChiffresStation(resume_, numero);
    if (!groupes.empty()) {
        // The size is set once on the group and inherited by its lines, so they are written
        // directly instead of through Texte, which puts a size on each element.
        corps_ += "<g class=\"chiffres\" font-size=\"" + std::to_string(TailleChiffres) + "\">\n";
        for (const GroupeChiffres& g : groupes) {
            corps_ += "<text x=\"12\" y=\"" + Nb(y_) + "\" font-weight=\"bold\">" + TexteXml(g.titre) + "</text>\n";
            y_ += PasChiffres;
            for (const std::string& ligne : g.lignes) {
                corps_ += "<text x=\"32\" y=\"" + Nb(y_) + "\">" + TexteXml(ligne) + "</text>\n";
                y_ += PasChiffres;
            }
        }
        corps_ += "</g>\n";
    }
    EnContexte(numero);
}

// The month in context under the month in numbers, a size smaller, each line
// wrapped to the page's width.
void Page::EnContexte(int numero) {
    const auto n = static_cast<std::size_t>(numero);
    // The context list may be shorter than the list of stations: a station beyond its end, or with
    // no table, gets nothing, not even an empty group.
    if (n >= resume_.contexte.size() || resume_.contexte[n].empty()) return;
    corps_ += "<g class=\"contexte\" font-size=\"16\">\n";
    for (const TableContexte& t : resume_.contexte[n]) {
        corps_ += "<text x=\"12\" y=\"" + Nb(y_) + "\" font-weight=\"bold\">" + TexteXml(t.legende) + "</text>\n";
        y_ += 21;
        for (const std::string& ligne : LignesTable(t))
            for (const std::string& morceau : Coupe(ligne, 84)) {
                // Coupe has already escaped this piece, unlike the table's legend above; escaping
                // it again would show the entities as text.
                corps_ += "<text x=\"32\" y=\"" + Nb(y_) + "\">" + morceau + "</text>\n";
                y_ += 20;
            }
    }
    corps_ += "</g>\n";
}

// SVG paints in document order, so the order here is that of the layers: white background, grey
// columns, grid lines, then the dashed frame of the current day. The marks come later and cover
// them all. The parameters must equal echelle_ and haut_, because Y reads the members and not e or
// haut.
void Page::Cadre(const Echelle& e, double haut) {
    const double droite = Largeur - LargeurDroite;
    corps_ += "<rect class=\"cadre\" x=\"" + Nb(LargeurGauche) + "\" y=\"" + Nb(haut) + "\" width=\"" +
              Nb(droite - LargeurGauche) + "\" height=\"" + Nb(HauteurTrace) +
              "\" fill=\"#ffffff\" stroke=\"#888888\" stroke-width=\"1\"/>\n";
    // Only a day missing from the summary is greyed; one still to come stays white. Starting half
    // a unit down and being one unit shorter keeps the grey off the frame's top and bottom lines.
    for (std::size_t j = 0; j < resume_.jourPresent.size(); ++j)
        if (!resume_.jourPresent[j] && !AVenir(j))
            corps_ += "<rect x=\"" + Nb(XJour(j) - pasJour_ / 2) + "\" y=\"" + Nb(haut + 0.5) + "\" width=\"" +
                      Nb(pasJour_) + "\" height=\"" + Nb(HauteurTrace - 1) + "\" fill=\"#e4e4e4\"/>\n";
    // Each graduation is computed from its integer rank, so no rounding error builds up from one
    // step to the next. With kBas = -1, kHaut = 3 and pas = 5, the labels are for -5, 0, 5, 10 and
    // 15, and the lines cross the plot at 0, 5 and 10 only.
    for (long long k = e.kBas; k <= e.kHaut; ++k) {
        const double y = Y(static_cast<double>(k) * e.pas);
        if (k != e.kBas && k != e.kHaut)
            corps_ += "<path d=\"M" + Nb(LargeurGauche) + " " + Nb(y) + "H" + Nb(droite) +
                      "\" stroke=\"#d0d0d0\" stroke-width=\"0.8\"/>\n";
        corps_ += Texte(LargeurGauche - 4, y + 4, 11, " text-anchor=\"end\"", Graduation(e, k));
    }
    if (enCours_ > 0 && enCours_ <= resume_.nbJoursMois) {
        const double x = XJour(static_cast<std::size_t>(enCours_ - 1)) - pasJour_ / 2;
        corps_ += "<rect x=\"" + Nb(x + 0.5) + "\" y=\"" + Nb(haut + 0.5) + "\" width=\"" + Nb(pasJour_ - 1) +
                  "\" height=\"" + Nb(HauteurTrace - 1) +
                  "\" fill=\"none\" stroke=\"#555555\" stroke-width=\"1\" stroke-dasharray=\"3,2\"/>\n";
    }
    // All the ticks go into one path, each a move to the bottom of the frame followed by a stroke
    // of 3 units down. Dessine leaves 4 units under the plot, which is enough for them.
    std::string ticks;
    for (std::size_t j = 0; j < resume_.jourPresent.size(); ++j)
        ticks += "M" + Nb(XJour(j)) + " " + Nb(haut + HauteurTrace) + "v3";
    corps_ += "<path d=\"" + ticks + "\" stroke=\"#888888\" stroke-width=\"1\"/>\n";
}

// Shared by Dessine, which makes room for the legend, and Legende, which draws it, so the two
// agree. Soil and wind panels have a legend even for a lone series.
bool ALegende(const Panneau& panneau) {
    return panneau.series.size() > 1 || panneau.grandeur == Grandeur::TempSol || panneau.grandeur == Grandeur::HumSol ||
           panneau.grandeur == Grandeur::Vent;
}

void Page::Legende(const Description& d, const Panneau& panneau) {
    if (!ALegende(panneau)) return;
    // Each series gets a slot of 96 units, and the start is chosen so that the last slot ends at
    // the plot's right side. Dessine uses the same 96 to see whether the title would run into the
    // legend, so the two must change together.
    double x = Largeur - LargeurDroite - 96.0 * static_cast<double>(panneau.series.size());
    for (const Serie& s : panneau.series) {
        const Style& st = d.styles[IndexSerie(panneau, s)];
        if (*st.tirets != '\0' || panneau.grandeur == Grandeur::Vent)
            corps_ += "<path d=\"M" + Nb(x) + " " + Nb(y_ - 4) + "h20\" stroke=\"" + st.couleur +
                      "\" stroke-width=\"1.5\"" +
                      (*st.tirets ? std::string(" stroke-dasharray=\"") + st.tirets + "\"" : "") + "/>\n";
        // Placed 10 units in, at the middle of the 20-unit line sample when there is one.
        Marqueur(st.marque, x + 10, y_ - 4, st.couleur);
        corps_ += Texte(x + 24, y_, 12, "", TexteXml(NomSerie(panneau, s)));
        x += 96;
    }
}

// A day's marks go in a group of their own, its title the day's figures: a
// browser shows them on hover, a screen reader reads them. A clear rect over
// the day's column takes the pointer between the marks.
void Page::OuvreJour(const Panneau& panneau, std::size_t jour) {
    // The group is left open: the caller adds the day's marks and must then write the closing tag,
    // even for a day without figures.
    std::string titre = FiguresJour(resume_, panneau, jour);
    if (titre.empty()) {
        const int j = static_cast<int>(jour) + 1;
        titre = std::string(JourSemaine(resume_.an, resume_.mois, j)) + " " + std::to_string(j) + " : " +
                (AVenir(jour)                ? "\u00e0 venir"
                 : resume_.jourPresent[jour] ? "sans valeur"
                                             : "absent du r\u00e9sum\u00e9");
    } else if (static_cast<int>(jour) + 1 == enCours_) {
        titre += " (jour en cours)";
    }
    // The rectangle comes before the marks so that they are painted over it. Its opacity is zero
    // instead of its fill being "none", since by default an SVG shape without fill does not catch
    // the pointer in its interior.
    corps_ += "<g><title>" + TexteXml(titre) + "</title><rect x=\"" + Nb(XJour(jour) - pasJour_ / 2) + "\" y=\"" +
              Nb(haut_) + "\" width=\"" + Nb(pasJour_) + "\" height=\"" + Nb(HauteurTrace) +
              "\" fill=\"#ffffff\" fill-opacity=\"0\"/>\n";
}

// A figure written beside its mark, kept inside the frame.
void Page::Valeur(double x, double y, const std::string& texte) {
    // The height is a baseline: 10 units under the top leave room for text of size 10, and 2 above
    // the bottom keep it off the line.
    y = std::clamp(y, haut_ + 10, haut_ + HauteurTrace - 2);
    // Within 24 units of either side, a centred text could cross the frame. It is then anchored on
    // that side and shifted 6 units outwards: for a mark 10 units from the left side, the text
    // starts 4 units from it.
    const char* ancre = x < LargeurGauche + 24             ? " text-anchor=\"start\""
                        : x > Largeur - LargeurDroite - 24 ? " text-anchor=\"end\""
                                                           : " text-anchor=\"middle\"";
    corps_ += Texte(x < LargeurGauche + 24 ? x - 6 : x > Largeur - LargeurDroite - 24 ? x + 6 : x, y, 10, ancre, texte);
}

// An off-scale figure: an arrow at the frame's edge and its value.
void Page::Fleche(double x, bool enHaut, const std::string& valeur) {
    // The tip lies 1 unit inside the edge and the base 9 units further in. At the top pointe is
    // -1, so the base is at haut_ + 10; at the bottom the signs turn round and the arrow points
    // down.
    const double bord = enHaut ? haut_ + 1 : haut_ + HauteurTrace - 1;
    const double pointe = enHaut ? -1 : 1;
    // Black, to show on its own bar's colour.
    corps_ += "<path d=\"M" + Nb(x) + " " + Nb(bord) + "L" + Nb(x + 5) + " " + Nb(bord - 9 * pointe) + "L" + Nb(x - 5) +
              " " + Nb(bord - 9 * pointe) + "Z\" fill=\"#000000\"/>\n";
    // The label is written to the right of the arrow, except in the last 120 units of the plot,
    // where it goes to the left and ends at the arrow.
    const bool aDroite = x < Largeur - LargeurDroite - 120;
    corps_ += Texte(aDroite ? x + 8 : x - 8, enHaut ? bord + 9 : bord - 3, 10, aDroite ? "" : " text-anchor=\"end\"",
                    valeur + " hors \u00e9chelle");
}

void Page::Plages(const Panneau& panneau, const Description& d) {
    const double n = static_cast<double>(panneau.series.size());
    // The series of a day share 80% of its column, and a bar takes 70% of its share but at most
    // 45% of the column. One series alone is held to 0.45 of a day; four have a share of 0.2 each
    // and bars of 0.14.
    const double largeurSerie = pasJour_ * 0.8 / n;
    const double largeurBarre = std::min(pasJour_ * 0.45, largeurSerie * 0.7);
    std::optional<ChiffresSerie> mois;
    // Only the temperature panel has its month's extremes written out, and they are taken from its
    // first series, which must exist.
    if (panneau.grandeur == Grandeur::Temperature) mois = Compte(panneau.series.front());
    // The loop follows the summary's days while the series are read at the same index, so bas,
    // haut and the off-scale flags need an entry for each of those days.
    for (std::size_t j = 0; j < resume_.jourPresent.size(); ++j) {
        OuvreJour(panneau, j);
        for (std::size_t k = 0; k < panneau.series.size(); ++k) {
            const Serie& s = panneau.series[k];
            const Style& st = d.styles[IndexSerie(panneau, s)];
            if (!s.bas[j] && !s.haut[j]) continue;
            // Centres the series on the middle of the day: with four of them the offsets are -1.5,
            // -0.5, 0.5 and 1.5 shares, with a single one 0.
            const double x = XJour(j) + (static_cast<double>(k) - (n - 1) / 2) * largeurSerie;
            // When one end is missing it takes the other's value. The bar then has no height, and
            // the next step makes it visible.
            const double vHaut = s.haut[j] ? *s.haut[j] : *s.bas[j], vBas = s.bas[j] ? *s.bas[j] : *s.haut[j];
            double yHaut = YBorne(vHaut), yBas = YBorne(vBas);
            // A bar is at least 2 units high, centred on its place: both ends at 50 give 49 to 51.
            // The clamp moves it back inside the frame when it lies at an edge.
            if (yBas - yHaut < 2) {
                yHaut = std::clamp((yHaut + yBas) / 2 - 1, haut_, haut_ + HauteurTrace - 2);
                yBas = yHaut + 2;
            }
            corps_ += "<rect x=\"" + Nb(x - largeurBarre / 2) + "\" y=\"" + Nb(yHaut) + "\" width=\"" +
                      Nb(largeurBarre) + "\" height=\"" + Nb(yBas - yHaut) + "\" fill=\"" + st.couleur + "\"/>\n";
            if (panneau.series.size() > 1 || panneau.grandeur == Grandeur::TempSol ||
                panneau.grandeur == Grandeur::HumSol)
                Marqueur(st.marque, x, yHaut, st.couleur);
            const bool horsHaut = Hors(s.haut[j], hors_.haut[k][j]), horsBas = Hors(s.bas[j], hors_.bas[k][j]);
            // The direction comes from the value, not from the end it belongs to, because a day's
            // maximum may itself be below the scale.
            if (horsHaut) Fleche(x, vHaut > echelle_.haut(), Figure(panneau, vHaut));
            // When both ends leave by the same edge, only the maximum's arrow is drawn, since the
            // two would cover each other. On a scale from 0 to 30, a day from 60 to 80 has one
            // arrow marked 80, while a day from -40 to 80 has one at each edge.
            if (horsBas && !(horsHaut && (vBas > echelle_.haut()) == (vHaut > echelle_.haut())))
                Fleche(x, vBas > echelle_.haut(), Figure(panneau, vBas));
            // The month's warmest and coldest days, their figures beside their ends.
            const int jour = static_cast<int>(j) + 1;
            // An end that is off the scale already has its figure beside its arrow, so it is not
            // written a second time.
            if (mois && mois->max && mois->max->jour == jour && !horsHaut) Valeur(x, yHaut - 3, Figure(panneau, vHaut));
            if (mois && mois->min && mois->min->jour == jour && !horsBas) Valeur(x, yBas + 11, Figure(panneau, vBas));
        }
        corps_ += "</g>\n";
    }
}

// Draws the first series only, from its haut figures, each bar running from the zero line to the
// value.
void Page::Barres(const Panneau& panneau, const Description& d) {
    const Serie& s = panneau.series.front();
    // Within the frame because Dessine starts the range of a bar panel at zero before adding the
    // figures.
    const double zero = Y(0);
    for (std::size_t j = 0; j < s.haut.size(); ++j) {
        OuvreJour(panneau, j);
        if (s.haut[j]) {
            const double v = *s.haut[j];
            double y = YBorne(v);
            double hauteur = zero - y;
            // A zero is a thin mark on the axis, so that it reads apart from a
            // gap; rain from 0.2 mm stands clearly above it.
            const bool pluie = panneau.grandeur == Grandeur::Pluie && Dixiemes(v) >= 2;
            // The order of the tests matters. Rain of 0.2 mm whose bar would be 1 unit high is
            // raised to 6; 0.0 or 0.1 mm at that height fails the first test and gets 2. The last
            // case turns over a bar below zero, as a rect cannot have a negative height.
            if (pluie && hauteur < 6) {
                y = zero - 6;
                hauteur = 6;
            } else if (std::abs(hauteur) < 2) {
                y = zero - 2;
                hauteur = 2;
            } else if (hauteur < 0) {
                y = zero;
                hauteur = -hauteur;
            }
            corps_ += "<rect x=\"" + Nb(XJour(j) - pasJour_ * 0.3) + "\" y=\"" + Nb(y) + "\" width=\"" +
                      Nb(pasJour_ * 0.6) + "\" height=\"" + Nb(hauteur) + "\" fill=\"" + d.styles[0].couleur + "\"/>\n";
            // An off-scale bar has its figure at the arrow. Otherwise rain of 10 tenths or more,
            // that is 1.0 mm, has its amount written above the bar, without the unit.
            if (Hors(s.haut[j], hors_.haut[0][j]))
                Fleche(XJour(j), v > echelle_.haut(), Figure(panneau, v));
            else if (panneau.grandeur == Grandeur::Pluie && Dixiemes(v) >= 10)
                Valeur(XJour(j), y - 3, Decimal(Dixiemes(v)));
        }
        corps_ += "</g>\n";
    }
}

void Page::Points(const Panneau& panneau, const Description& d) {
    // The lines of all the series are written before the first day's group, so that no line passes
    // over a marker.
    for (const Serie& s : panneau.series) {
        const Style& st = d.styles[IndexSerie(panneau, s)];
        std::string trace;
        for (std::size_t j = 0; j < s.haut.size(); ++j) {
            if (!s.haut[j]) continue;
            // The line is joined only to the day just before; after a gap a new piece begins.
            // Figures on days 1, 2 and 4 give a move, a line and a move, so day 4 shows by its
            // marker alone.
            const bool suite = j > 0 && s.haut[j - 1].has_value();
            trace += suite ? 'L' : 'M';
            trace += Nb(XJour(j));
            trace += ' ';
            trace += Nb(YBorne(*s.haut[j]));
        }
        corps_ += "<path d=\"" + trace + "\" fill=\"none\" stroke=\"" + st.couleur + "\" stroke-width=\"1.5\"" +
                  (*st.tirets ? std::string(" stroke-dasharray=\"") + st.tirets + "\"" : "") + "/>\n";
    }
    for (std::size_t j = 0; j < resume_.jourPresent.size(); ++j) {
        OuvreJour(panneau, j);
        for (std::size_t k = 0; k < panneau.series.size(); ++k) {
            const Serie& s = panneau.series[k];
            if (!s.haut[j]) continue;
            const Style& st = d.styles[IndexSerie(panneau, s)];
            const double v = *s.haut[j];
            Marqueur(st.marque, XJour(j), YBorne(v), st.couleur);
            // The marker itself stays at the frame's edge, where YBorne holds it, and the arrow
            // gives the real value. A gust shown that way does not get its figure again as the
            // month's strongest.
            if (Hors(s.haut[j], hors_.haut[k][j])) {
                Fleche(XJour(j), v > echelle_.haut(), Figure(panneau, v));
            } else if (EstRafale(s)) {
                // The month's strongest gust, its figure above its mark.
                const auto max = Compte(s).max;
                if (max && max->jour == static_cast<int>(j) + 1) Valeur(XJour(j), YBorne(v) - 6, Figure(panneau, v));
            }
        }
        corps_ += "</g>\n";
    }
}

// Draws one panel and leaves y_ just under it. numero becomes part of the group's id, so it must
// differ for each panel of the page.
void Page::Dessine(const Panneau& panneau, int numero) {
    const Description d = Decrit(panneau.grandeur);
    const StationLue& station = resume_.stations[static_cast<std::size_t>(panneau.station)];
    const std::string unite = panneau.unite.empty() ? "" : " (" + TexteXml(panneau.unite) + ")";
    const std::string titre = TexteXml(TitrePanneau(panneau, d)) + unite;
    corps_ += "<g id=\"panneau-" + std::to_string(numero) + "\" class=\"" + d.classe + "\">\n<title>" +
              TexteXml(station.nom) + " : " + titre + "</title>\n";
    y_ += 18;
    corps_ += Texte(LargeurGauche, y_, 13, "", titre);
    // The legend at the right of the title, or under it when they would meet
    // (a character is some 7.5 units wide at most, the legend 96 a series).
    std::size_t caracteres = 0;
    for (char c : titre)
        caracteres += !Suite(c);
    // Compares the estimated end of the title with the start of the legend, less a gap of 8. The
    // title is already escaped, so an entity counts as several characters and can only make the
    // legend move down sooner. The move has to come before haut_ is set, as the plot hangs from
    // y_.
    if (ALegende(panneau) && LargeurGauche + 7.5 * static_cast<double>(caracteres) >
                                 Largeur - LargeurDroite - 96.0 * static_cast<double>(panneau.series.size()) - 8)
        y_ += 16;
    Legende(d, panneau);
    haut_ = y_ + 6;

    // The scale is set by the figures that are not off it.
    hors_ = Aberrants(panneau);
    const Trace trace = TraceDe(panneau.grandeur);
    double bas = 0, haut = 0;
    // While premier is true, the first figure kept replaces the initial zeros. Bars start with it
    // false, so zero stays in their range whatever the figures are.
    bool premier = trace != Trace::Barres; // bars stand on zero
    for (std::size_t k = 0; k < panneau.series.size(); ++k)
        for (std::size_t j = 0; j < panneau.series[k].haut.size(); ++j)
            for (const auto& [v, hors] : {std::pair{panneau.series[k].bas[j], hors_.bas[k][j]},
                                          std::pair{panneau.series[k].haut[j], hors_.haut[k][j]}}) {
                if (!v || hors) continue;
                bas = premier ? *v : std::min(bas, *v);
                haut = premier ? *v : std::max(haut, *v);
                premier = false;
            }
    // Bars that are all zero, or absent, would give a range without height; it is widened to 0 to
    // 1.
    if (trace == Trace::Barres && haut - bas < 1e-9) haut = bas + 1;
    // A little room, so that the highest figure does not sit on the frame,
    // and more where a figure is written above or below its mark.
    const double marge = (haut - bas) * 0.04;
    const bool valeursHaut = panneau.grandeur == Grandeur::Temperature || panneau.grandeur == Grandeur::Pluie ||
                             panneau.grandeur == Grandeur::Vent;
    const bool valeursBas = panneau.grandeur == Grandeur::Temperature;
    // The 14 units a written figure needs, converted into the panel's own unit, counting on 14
    // kept free at both top and bottom. If the plot were 128 units high, temperatures from 5 to 25
    // would give 20 / 100 * 14 = 2.8; with the margin of 0.8, the range asked for would run from
    // 1.4 to 28.6.
    const double place = (haut - bas) / (HauteurTrace - 28.0) * 14.0;
    // A scale of figures that are all positive does not go below zero.
    if (trace != Trace::Barres) {
        const double dessous = marge + (valeursBas ? place : 0);
        bas = bas >= 0 ? std::max(0.0, bas - dessous) : bas - dessous;
    }
    haut += marge + (valeursHaut ? place : 0);
    // Must be stored before Cadre and the drawing functions run, since they all place their values
    // through Y.
    echelle_ = ChoisitEchelle(bas, haut);
    Cadre(echelle_, haut_);
    switch (trace) {
    case Trace::Plage: Plages(panneau, d); break;
    case Trace::Barres: Barres(panneau, d); break;
    case Trace::Points: Points(panneau, d); break;
    }
    corps_ += "</g>\n";
    y_ = haut_ + HauteurTrace + 4;
}

// Written once under a station's last panel: the panels share the same columns, so one row of day
// numbers serves them all.
void Page::AxeJours() {
    y_ += 12;
    corps_ += "<g font-size=\"10\" text-anchor=\"middle\">\n";
    for (std::size_t j = 0; j < resume_.jourPresent.size(); ++j)
        corps_ += "<text x=\"" + Nb(XJour(j)) + "\" y=\"" + Nb(y_) + "\"" +
                  (static_cast<int>(j) + 1 == enCours_ ? " font-weight=\"bold\""
                   : AVenir(j)                         ? " fill=\"#888888\""
                                                       : "") +
                  ">" + std::to_string(j + 1) + "</text>\n";
    corps_ += "</g>\n";
    if (enCours_ > 0 && enCours_ <= resume_.nbJoursMois) {
        y_ += 12;
        const double x = XJour(static_cast<std::size_t>(enCours_ - 1));
        // Near either side of the page the words are anchored on that side, so that they do not
        // run off it.
        const char* ancre = x < 100 ? "start" : x > Largeur - 100 ? "end" : "middle";
        corps_ +=
            Texte(x, y_, 11, std::string(" text-anchor=\"") + ancre + "\" font-style=\"italic\"", "jour en cours");
    }
    y_ += 6;
}

std::string Page::Dessine() {
    Titre();
    // Counts on from one station to the next, so that the panels' ids are unique in the whole
    // document.
    int numero = 0;
    for (std::size_t s = 0; s < resume_.stations.size(); ++s) {
        // Pointers into the summary's own list, which is not changed during the drawing. The
        // panels keep their order there, and a station without any gets its heading but no day
        // axis.
        std::vector<const Panneau*> siens;
        for (const auto& p : resume_.panneaux)
            if (p.station == static_cast<int>(s)) siens.push_back(&p);
        EnteteStation(resume_.stations[s], static_cast<int>(s), siens.empty());
        for (const Panneau* p : siens)
            Dessine(*p, ++numero);
        if (!siens.empty()) AxeJours();
        y_ += 6;
    }
    // Read only now, once everything has been drawn, with 10 units left at the bottom.
    const std::string hauteur = Nb(y_ + 10);
    const std::string titre =
        std::string("R\u00e9sum\u00e9 du mois : ") + NomsMois[resume_.mois - 1] + " " + std::to_string(resume_.an);
    // As wide as what shows it, as high as that width makes it.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"100%\" style=\"height:auto\" "
           "viewBox=\"0 0 " +
           std::to_string(Largeur) + " " + hauteur + "\" font-family=\"sans-serif\">\n<title>" + titre +
           "</title>\n<rect width=\"" + std::to_string(Largeur) + "\" height=\"" + hauteur + "\" fill=\"#ffffff\"/>\n" +
           corps_ + "</svg>\n";
}

} // namespace

// The current day is an argument and no clock is read here. It matters only when its year and
// month are those of the summary; otherwise no day is marked as in progress or to come.
std::string DessineMois(const ResumeLu& resume, DateLocale aujourdhui) {
    return Page(resume, aujourdhui).Dessine();
}

} // namespace rm::graphe
