// The SVG canvas a month is drawn on, at the picture's width or at the
// width of one of the page's panels: its geometry, the figures' places on it
// and the text it holds. The panels' parts are drawn on it in panneau.cpp,
// the whole picture around them in image.cpp.
#pragma once

#include "graphe/chiffres/chiffres.hpp"
#include "graphe/chiffres/qualite.hpp"
#include "graphe/dessin/echelle.hpp"
#include "graphe/dessin/image.hpp"
#include "graphe/dessin/panneau.hpp"
#include "graphe/quantites.hpp"
#include "graphe/dessin/xml.hpp"
#include "graphe/modele/resume_lu.hpp"
#include "graphe/textes.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace rm::graphe {

// Text sizes: the picture shows at its natural width, some 1000 pixels for
// its 800 units; the month in numbers is a compact table at the panels' text
// size, so that charts stand on the first screen.
constexpr int TailleTitre = 26, TailleChiffres = 12, PasChiffres = 15;
constexpr int LargeurNaturelle = 1000;

// Whether a byte continues a UTF-8 character.
bool Suite(char c);

// The room a label of caracteres characters takes at taille: a character at
// most some 0.62 of the size wide, and a few units more for the widest label
// in a browser whose face runs wider (digits of 0.64 and more).
inline double LargeurTexte(int taille, std::size_t caracteres) {
    return 0.62 * taille * static_cast<double>(caracteres) + 4;
}

// The characters at taille that room of largeur holds, by the same rule.
inline std::size_t CaracteresDans(int taille, double largeur) {
    return largeur <= 4 ? 0 : static_cast<std::size_t>((largeur - 4) / (0.62 * taille));
}

// A text in lines of at most largeur characters, broken at a space where one
// is near, else inside a word but never inside a UTF-8 character: nothing is
// cut away, so two names never show as the same text. Each line made safe
// for XML.
std::vector<std::string> Coupe(std::string_view texte, std::size_t largeur);

// Lines cut from a text holding names between U+2068 and U+2069, each line
// with its isolates closed: a name cut across lines is isolated on each.
std::vector<std::string> IsolesParLigne(std::vector<std::string> lignes);

// A text in lines of at most largeur characters, broken only between words
// (a longer word stands whole on its line), each made safe for XML: read
// back, its lines joined by spaces give the text again.
std::vector<std::string> CoupeMots(std::string_view texte, std::size_t largeur);

// One cell of the month in numbers: one <text>, a <tspan> per line.
std::string Cellule(double x, double y, const std::vector<std::string>& lignes, const std::string& attributs);

// The style of a panel's series, from its quantity's row.
const Style& StyleDe(const Quantite& q, const Serie& s);

// A legend names the panel's series; the characters of a UTF-8 text.
bool ALegende(const Panneau& panneau);
std::size_t Caracteres(std::string_view texte);

// Where a panel's parts go and how large its texts are, in user units: the
// picture's, 800 wide, or the page's, as wide as a phone's column so that
// its texts show at about their size in CSS pixels.
struct Geometrie {
    int largeur, gauche, droite;
    int tailleGraduation, tailleValeur, tailleJour, tailleLegende;
    double pasLegende;  // the width of one series in the legend
    bool tousLesJours;  // every day numbered, else every other one and the weekends marked
};
constexpr Geometrie PourImage{Largeur, LargeurGauche, LargeurDroite, 11, 10, 10, 12, 96, true};
constexpr Geometrie PourPage{LargeurPanneauPage, 36, 8, 11, 11, 10, 11, 76, false};

// From a tick to its label of the running total's scale, and from the label
// to the panel's right edge, in user units.
constexpr double TraitCumul = 3, EcartCumul = 2, BordCumul = 2;

// The scale of a station's running total of rain, beside its rain panel's
// own: from 0 to past the month's total and the earlier years' mean total.
// None when the month has no running total or it stays at 0 with no mean.
std::optional<Echelle> EchelleCumul(const ReperesContexte& r);

// The plots' right margin: the geometry's, or wide enough for the labels of
// every rain panel's running-total scale, which stand right of its frame as
// the panel's own scale stands left of it. One margin for every panel, so
// that a day stands at one x on all of them.
double DroiteDe(const ResumeLu& resume, const Geometrie& g);

class Toile {
  public:
    Toile(const ResumeLu& resume, DateLocale aujourdhui, const Geometrie& g = PourImage)
        : resume_(resume), g_(g), droite_(g.largeur - DroiteDe(resume, g)),
          pasJour_((droite_ - g.gauche) / resume.nbJoursMois),
          enCours_(JourEnCours(resume, aujourdhui)) {}

    std::string Dessine();
    // One panel with its own day axis, as a whole <svg> element.
    std::string Seul(const Panneau& panneau, int numero);
    // What every panel's day axis shows, drawn once and shown under each
    // panel by reference: the days' ticks ("traits"), and their numbers with
    // the weekends' marks ("jours"), from the axis's own top at 0.
    std::string AxeCommun() const;
    // The ticks and the day numbers with the weekends' marks, each as one
    // element of that id, at y.
    std::string Traits(const std::string& id, double y) const;
    std::string Jours(const std::string& id, double y) const;
    // On the page: the axes drawn where they stand, each place once.
    void SurPage(AxesPage& axes) { axes_ = &axes; }

  private:
    double XJour(std::size_t jour) const { return g_.gauche + (static_cast<double>(jour) + 0.5) * pasJour_; }
    bool AVenir(std::size_t j) const {
        return enCours_ > 0 && static_cast<int>(j) + 1 > enCours_ && !resume_.jourPresent[j];
    }
    void Titre();
    void EnteteStation(const StationLue& station, int numero, bool sansPanneau);
    void EnContexte(int numero);
    void Dessine(const Panneau& panneau, int numero);
    void Cadre(const Echelle& e, double haut);
    void Legende(const Quantite& d, const Panneau& panneau);
    void OuvreJour(const Panneau& panneau, std::size_t jour);
    void Plages(const Panneau& panneau, const Quantite& d);
    void Barres(const Panneau& panneau, const Quantite& d);
    void Points(const Panneau& panneau, const Quantite& d);
    void Lignes(const Panneau& panneau, const Quantite& d);
    void Ligne(const std::vector<std::optional<double>>& v, const Style& st, double epaisseur);
    void Valeur(double x, double y, const std::string& texte);
    void Fleche(double x, bool enHaut, const std::string& valeur, Doute doute);
    void AxeJours();
    std::string Reference(const char* nom, std::vector<double> AxesPage::*places, double y);
    void Reperes(const Panneau& panneau);
    void ElargitPourReperes(const Panneau& panneau);
    void LegendeReperes(const std::vector<std::tuple<std::string, const char*, bool>>& noms);
    double PasLegende(const Panneau& panneau, const Serie& s) const;
    double LargeurLegende(const Panneau& panneau) const;
    void Marqueur(Marque marque, double x, double y, const char* couleur);
    double Y(double valeur) const {
        return haut_ + (echelle_.haut() - valeur) / (echelle_.haut() - echelle_.bas()) * HauteurTrace;
    }
    // A figure's place, held to the frame: an off-scale figure's reaches its edge.
    double YBorne(double valeur) const { return std::clamp(Y(valeur), haut_, haut_ + HauteurTrace); }
    // A figure kept off the scale (impossible, or a flattening spike) that lies beyond the drawn scale.
    bool Hors(const std::optional<double>& v, bool aberrant) const {
        return aberrant && v && (*v > echelle_.haut() || *v < echelle_.bas());
    }
    std::string Figure(const Panneau& p, double v) const {
        const std::string n = Decimal(Dixiemes(v), DecimalesDe(p.grandeur), l_);
        return p.unite.empty() ? n : n + "\u202f" + TexteXml(p.unite);
    }

    const ResumeLu& resume_;
    const Langue l_ = resume_.langue;
    const Geometrie& g_;
    double droite_;   // the plots' right edge
    double pasJour_;
    int enCours_;     // the day in progress, from 1; 0 when the month is not the current one
    double y_ = 0;    // the top of what is drawn next
    double haut_ = 0; // the current panel's plot top
    Echelle echelle_;
    HorsEchelle hors_;
    Doutes doutes_;
    // The current panel's arrows (at its top edge or not, and their x), and
    // the extents of the labels written beside them so far, so that no
    // label is written over another arrow's or label.
    std::vector<std::pair<bool, double>> fleches_;
    std::vector<std::tuple<bool, double, double>> etiquettes_;
    // Per day, the vertical extent of its marks (its column's width), which
    // an arrow's label of another day stays off.
    std::vector<std::pair<double, double>> marques_;
    std::vector<std::array<double, 4>> valeurs_; // the boxes of the figures written beside their marks
    // the earlier years' marks named under the day numbers: name, colour, dotted
    std::vector<std::tuple<std::string, const char*, bool>> legendeReperes_;
    std::array<double, 4> BoiteValeur(double x, double y, const std::string& texte) const;
    // A day's figure of series k as its mark draws it: none when it is
    // impossible, which only its arrow shows.
    std::optional<double> Dessinee(const std::optional<double>& v, std::size_t k, bool enHaut, std::size_t j) const {
        return doutes_.De(k, enHaut, j) == Doute::Impossible ? std::nullopt : v;
    }
    void ReleveFleches(const Panneau& panneau);
    void ReleveMarques(const Panneau& panneau);
    void ReleveValeurs(const Panneau& panneau);
    AxesPage* axes_ = nullptr;
    const char* fondBarres_ = nullptr; // the current panel's bars' one colour, set on the panel
    std::string corps_;
};

} // namespace rm::graphe
