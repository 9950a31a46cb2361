#include "graphe/dessin.hpp"

#include "graphe/xml.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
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

enum class Marque { Rond, Carre, Triangle, Losange };

struct Style {
    const char* couleur;
    Marque marque;
    const char* tirets; // stroke-dasharray of a joined series, "" for a full line
};

struct Description {
    const char* classe; // the panel group's class, for tools that read the picture
    const char* titre;
    Style styles[4];
    const char* legendes[4];
};

Description Decrit(Grandeur g) {
    switch (g) {
    case Grandeur::Temperature:
        return {
            "temperature", "Temp\u00e9rature, du minimum au maximum du jour", {{Vermillon, Marque::Rond, ""}}, {""}};
    case Grandeur::Humidite:
        return {"humidite", "Humidit\u00e9, du minimum au maximum du jour", {{Bleu, Marque::Rond, ""}}, {""}};
    case Grandeur::Pluie: return {"pluie", "Pluie du jour", {{Bleu, Marque::Carre, ""}}, {""}};
    case Grandeur::Energie: return {"energie", "\u00c9nergie solaire du jour", {{Orange, Marque::Carre, ""}}, {""}};
    case Grandeur::Vent:
        return {"vent",
                "Vent : plus forte moyenne et plus forte rafale du jour",
                {{Vert, Marque::Rond, ""}, {Pourpre, Marque::Triangle, "5,3"}},
                {"vent moyen", "rafale"}};
    case Grandeur::UV: return {"uv", "Indice UV maximal du jour", {{Pourpre, Marque::Carre, ""}}, {""}};
    case Grandeur::TempSol:
        return {"tempsol",
                "Temp\u00e9ratures du sol, du minimum au maximum du jour",
                {{Vermillon, Marque::Rond, ""},
                 {Bleu, Marque::Carre, ""},
                 {Vert, Marque::Triangle, ""},
                 {Pourpre, Marque::Losange, ""}},
                {"Temp1", "Temp2", "Temp3", "Temp4"}};
    case Grandeur::HumSol:
        return {"humsol",
                "Humidit\u00e9s du sol, du minimum au maximum du jour",
                {{Bleu, Marque::Carre, ""}, {Orange, Marque::Rond, ""}},
                {"Moist1", "Moist2"}};
    case Grandeur::TempInt:
        return {"tempint",
                "Temp\u00e9rature int\u00e9rieure, du minimum au maximum du jour",
                {{Vermillon, Marque::Rond, ""}},
                {""}};
    case Grandeur::HumInt:
        return {"humint",
                "Humidit\u00e9 int\u00e9rieure, du minimum au maximum du jour",
                {{BleuCiel, Marque::Rond, ""}},
                {""}};
    case Grandeur::PressionMer:
        return {"pressionmer",
                "Pression au niveau de la mer, du minimum au maximum du jour",
                {{Bleu, Marque::Rond, ""}},
                {""}};
    case Grandeur::PressionAbs:
        return {"pressionabs", "Pression absolue, du minimum au maximum du jour", {{Vert, Marque::Rond, ""}}, {""}};
    }
    return {};
}

const char* DescriptionGenre(Genre genre) {
    switch (genre) {
    case Genre::ISS: return "station ext\u00e9rieure";
    case Genre::AGR: return "sol";
    case Genre::INT: return "int\u00e9rieur";
    case Genre::BAR: return "barom\u00e8tre";
    }
    return "";
}

constexpr const char* NomsMois[12] = {"janvier", "f\u00e9vrier", "mars",      "avril",   "mai",      "juin",
                                      "juillet", "ao\u00fbt",    "septembre", "octobre", "novembre", "d\u00e9cembre"};

// A coordinate with one decimal, rounded to the nearest tenth: integer
// arithmetic only, so the text is the same on every system.
std::string Nb(double valeur) {
    const long long dixiemes = std::llround(valeur * 10.0);
    const long long absolu = dixiemes < 0 ? -dixiemes : dixiemes;
    std::string texte = (dixiemes < 0 ? "-" : "") + std::to_string(absolu / 10);
    if (absolu % 10 != 0) texte += "." + std::to_string(absolu % 10);
    return texte;
}

// The y axis of a panel: ticks at k * pas for k from kBas to kHaut, pas being
// mantisse * 10^exposant with mantisse 1, 2 or 5.
struct Echelle {
    long long kBas = 0, kHaut = 1;
    int mantisse = 1, exposant = 0;
    double pas = 1;
    double bas() const { return static_cast<double>(kBas) * pas; }
    double haut() const { return static_cast<double>(kHaut) * pas; }
};

double Puissance10(int exposant) {
    double p = 1;
    for (int k = 0; k < exposant; ++k)
        p *= 10;
    for (int k = 0; k > exposant; --k)
        p /= 10;
    return p;
}

Echelle ChoisitEchelle(double bas, double haut) {
    if (haut - bas < 1e-9) {
        bas -= 1;
        haut += 1;
    }
    int exposant = 0;
    while (Puissance10(exposant) > (haut - bas) / 2 && exposant > -6)
        --exposant;
    while (Puissance10(exposant + 1) <= (haut - bas) / 2)
        ++exposant;
    --exposant;
    for (;;) {
        for (int mantisse : {1, 2, 5}) {
            Echelle e;
            e.mantisse = mantisse;
            e.exposant = exposant;
            e.pas = mantisse * Puissance10(exposant);
            e.kBas = static_cast<long long>(std::floor(bas / e.pas + 1e-9));
            e.kHaut = static_cast<long long>(std::ceil(haut / e.pas - 1e-9));
            if (e.kHaut == e.kBas) ++e.kHaut;
            if (e.kHaut - e.kBas <= 5) return e;
        }
        ++exposant;
    }
}

// A tick's label: k * mantisse with the decimal point placed by the exponent.
std::string Graduation(const Echelle& e, long long k) {
    long long entier = k * e.mantisse;
    for (int i = 0; i < e.exposant; ++i)
        entier *= 10;
    const bool negatif = entier < 0;
    std::string chiffres = std::to_string(negatif ? -entier : entier);
    if (e.exposant < 0) {
        const auto decimales = static_cast<std::size_t>(-e.exposant);
        if (chiffres.size() <= decimales) chiffres.insert(0, decimales + 1 - chiffres.size(), '0');
        chiffres.insert(chiffres.size() - decimales, ".");
    }
    return (negatif ? "-" : "") + chiffres;
}

// A station's name as the page shows it: cut after 48 bytes (not inside a
// UTF-8 character) and ended by an ellipsis, since nothing is measured and
// a long name must not run into what stands beside it.
std::string NomCourt(std::string_view nom) {
    if (nom.size() <= 48) return TexteXml(nom);
    std::size_t fin = 47;
    while (fin > 0 && (static_cast<unsigned char>(nom[fin]) & 0xC0) == 0x80)
        --fin;
    return TexteXml(nom.substr(0, fin)) + "\u2026";
}

// The index of a series in its panel's styles: AGR series by their number,
// the wind's by name.
int IndexSerie(const Panneau& panneau, const Serie& s) {
    if (panneau.grandeur == Grandeur::Vent) return s.nom == "Raf" ? 1 : 0;
    if (panneau.grandeur == Grandeur::TempSol || panneau.grandeur == Grandeur::HumSol) return s.nom.back() - '1';
    return 0;
}

class Page {
  public:
    explicit Page(const ResumeLu& resume)
        : resume_(resume), pasJour_(static_cast<double>(Largeur - LargeurGauche - LargeurDroite) / resume.nbJoursMois) {
    }

    std::string Dessine();

  private:
    double XJour(std::size_t jour) const { return LargeurGauche + (static_cast<double>(jour) + 0.5) * pasJour_; }
    void Titre();
    void EnteteStation(const StationLue& station, bool sansPanneau);
    void Dessine(const Panneau& panneau, int numero);
    void Cadre(const Echelle& e, double haut);
    void Legende(const Description& d, const Panneau& panneau);
    void Plages(const Panneau& panneau, const Description& d);
    void Barres(const Panneau& panneau, const Description& d);
    void Points(const Panneau& panneau, const Description& d);
    void AxeJours();
    void Marqueur(Marque marque, double x, double y, const char* couleur);
    double Y(double valeur) const {
        return haut_ + (echelle_.haut() - valeur) / (echelle_.haut() - echelle_.bas()) * HauteurTrace;
    }

    const ResumeLu& resume_;
    double pasJour_;
    double y_ = 0;    // the top of what is drawn next
    double haut_ = 0; // the current panel's plot top
    Echelle echelle_;
    std::string corps_;
};

void Page::Marqueur(Marque marque, double x, double y, const char* couleur) {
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

void Page::Titre() {
    const std::string mois = std::string(NomsMois[resume_.mois - 1]) + " " + std::to_string(resume_.an);
    corps_ += "<text x=\"" + Nb(LargeurGauche) +
              "\" y=\"30\" font-size=\"20\" font-weight=\"bold\">R\u00e9sum\u00e9 du mois : " + mois + "</text>\n";
    // The stations' names, wrapped by their number of characters.
    std::vector<std::string> lignes{resume_.stations.empty() ? "Stations : aucune" : "Stations : "};
    std::size_t longueur = lignes.back().size();
    for (std::size_t s = 0; s < resume_.stations.size(); ++s) {
        const std::string nom = NomCourt(resume_.stations[s].nom) + (s + 1 < resume_.stations.size() ? ", " : "");
        const std::size_t n = std::min<std::size_t>(resume_.stations[s].nom.size(), 48) + 2;
        if (longueur + n > 130 && longueur > 11) {
            lignes.emplace_back();
            longueur = 0;
        }
        lignes.back() += nom;
        longueur += n;
    }
    y_ = 52;
    for (const auto& ligne : lignes) {
        corps_ += "<text x=\"" + Nb(LargeurGauche) + "\" y=\"" + Nb(y_) + "\" font-size=\"12\">" + ligne + "</text>\n";
        y_ += 16;
    }
    corps_ += "<text x=\"" + Nb(LargeurGauche) + "\" y=\"" + Nb(y_) +
              "\" font-size=\"10\" fill=\"#444444\">Un jour sans valeur est laiss\u00e9 vide ; fond gris : jour "
              "absent du r\u00e9sum\u00e9.</text>\n";
    y_ += 14;
    // The day lines left out of the picture, one note each.
    for (const std::string& note : resume_.nonDessines) {
        corps_ += "<text class=\"non-dessine\" x=\"" + Nb(LargeurGauche) + "\" y=\"" + Nb(y_) +
                  "\" font-size=\"10\" fill=\"#a03000\">" + TexteXml(note) + "</text>\n";
        y_ += 13;
    }
}

void Page::EnteteStation(const StationLue& station, bool sansPanneau) {
    y_ += 18;
    // The name on the left and its kind at the right edge: two texts, so that
    // neither's place depends on the other's width.
    corps_ += "<text x=\"8\" y=\"" + Nb(y_) + "\" font-size=\"14\" font-weight=\"bold\">" + NomCourt(station.nom) +
              "</text>\n<text x=\"" + Nb(Largeur - LargeurDroite) + "\" y=\"" + Nb(y_) +
              "\" font-size=\"12\" fill=\"#444444\" text-anchor=\"end\">" + DescriptionGenre(station.genre) +
              (sansPanneau ? ", aucune mesure ce mois" : "") + "</text>\n";
    y_ += 6;
}

void Page::Cadre(const Echelle& e, double haut) {
    const double droite = Largeur - LargeurDroite;
    corps_ += "<rect class=\"cadre\" x=\"" + Nb(LargeurGauche) + "\" y=\"" + Nb(haut) + "\" width=\"" +
              Nb(droite - LargeurGauche) + "\" height=\"" + Nb(HauteurTrace) +
              "\" fill=\"#ffffff\" stroke=\"#888888\" stroke-width=\"1\"/>\n";
    for (std::size_t j = 0; j < resume_.jourPresent.size(); ++j)
        if (!resume_.jourPresent[j])
            corps_ += "<rect x=\"" + Nb(XJour(j) - pasJour_ / 2) + "\" y=\"" + Nb(haut + 0.5) + "\" width=\"" +
                      Nb(pasJour_) + "\" height=\"" + Nb(HauteurTrace - 1) + "\" fill=\"#e4e4e4\"/>\n";
    for (long long k = e.kBas; k <= e.kHaut; ++k) {
        const double y = Y(static_cast<double>(k) * e.pas);
        if (k != e.kBas && k != e.kHaut)
            corps_ += "<path d=\"M" + Nb(LargeurGauche) + " " + Nb(y) + "H" + Nb(droite) +
                      "\" stroke=\"#d0d0d0\" stroke-width=\"0.8\"/>\n";
        corps_ += "<text x=\"" + Nb(LargeurGauche - 4) + "\" y=\"" + Nb(y + 3) +
                  "\" font-size=\"9\" text-anchor=\"end\">" + Graduation(e, k) + "</text>\n";
    }
    std::string ticks;
    for (std::size_t j = 0; j < resume_.jourPresent.size(); ++j)
        ticks += "M" + Nb(XJour(j)) + " " + Nb(haut + HauteurTrace) + "v3";
    corps_ += "<path d=\"" + ticks + "\" stroke=\"#888888\" stroke-width=\"1\"/>\n";
}

void Page::Legende(const Description& d, const Panneau& panneau) {
    if (panneau.series.size() < 2 && panneau.grandeur != Grandeur::TempSol && panneau.grandeur != Grandeur::HumSol &&
        panneau.grandeur != Grandeur::Vent)
        return;
    double x = Largeur - LargeurDroite - 110.0 * static_cast<double>(panneau.series.size());
    for (const Serie& s : panneau.series) {
        const int i = IndexSerie(panneau, s);
        const Style& st = d.styles[i];
        if (*st.tirets != '\0' || panneau.grandeur == Grandeur::Vent)
            corps_ += "<path d=\"M" + Nb(x) + " " + Nb(y_ - 4) + "h20\" stroke=\"" + st.couleur +
                      "\" stroke-width=\"1.5\"" +
                      (*st.tirets ? std::string(" stroke-dasharray=\"") + st.tirets + "\"" : "") + "/>\n";
        Marqueur(st.marque, x + 10, y_ - 4, st.couleur);
        corps_ += "<text x=\"" + Nb(x + 24) + "\" y=\"" + Nb(y_) + "\" font-size=\"11\">" + d.legendes[i] + "</text>\n";
        x += 110;
    }
}

void Page::Plages(const Panneau& panneau, const Description& d) {
    const double n = static_cast<double>(panneau.series.size());
    const double largeurSerie = pasJour_ * 0.8 / n;
    const double largeurBarre = std::min(pasJour_ * 0.45, largeurSerie * 0.7);
    for (std::size_t k = 0; k < panneau.series.size(); ++k) {
        const Serie& s = panneau.series[k];
        const Style& st = d.styles[IndexSerie(panneau, s)];
        for (std::size_t j = 0; j < s.haut.size(); ++j) {
            if (!s.bas[j] && !s.haut[j]) continue;
            const double x = XJour(j) + (static_cast<double>(k) - (n - 1) / 2) * largeurSerie;
            double yHaut = Y(s.haut[j] ? *s.haut[j] : *s.bas[j]);
            double yBas = Y(s.bas[j] ? *s.bas[j] : *s.haut[j]);
            if (yBas - yHaut < 2) {
                yHaut = (yHaut + yBas) / 2 - 1;
                yBas = yHaut + 2;
            }
            corps_ += "<rect x=\"" + Nb(x - largeurBarre / 2) + "\" y=\"" + Nb(yHaut) + "\" width=\"" +
                      Nb(largeurBarre) + "\" height=\"" + Nb(yBas - yHaut) + "\" fill=\"" + st.couleur + "\"/>\n";
            if (panneau.series.size() > 1 || panneau.grandeur == Grandeur::TempSol ||
                panneau.grandeur == Grandeur::HumSol)
                Marqueur(st.marque, x, yHaut, st.couleur);
        }
    }
}

void Page::Barres(const Panneau& panneau, const Description& d) {
    const Serie& s = panneau.series.front();
    const double zero = Y(0);
    for (std::size_t j = 0; j < s.haut.size(); ++j) {
        if (!s.haut[j]) continue;
        double y = Y(*s.haut[j]);
        double hauteur = zero - y;
        // A zero is a thin mark on the axis, so that it reads apart from a gap.
        if (std::abs(hauteur) < 2) {
            y = zero - 2;
            hauteur = 2;
        } else if (hauteur < 0) {
            y = zero;
            hauteur = -hauteur;
        }
        corps_ += "<rect x=\"" + Nb(XJour(j) - pasJour_ * 0.3) + "\" y=\"" + Nb(y) + "\" width=\"" +
                  Nb(pasJour_ * 0.6) + "\" height=\"" + Nb(hauteur) + "\" fill=\"" + d.styles[0].couleur + "\"/>\n";
    }
}

void Page::Points(const Panneau& panneau, const Description& d) {
    for (const Serie& s : panneau.series) {
        const Style& st = d.styles[IndexSerie(panneau, s)];
        std::string trace;
        for (std::size_t j = 0; j < s.haut.size(); ++j) {
            if (!s.haut[j]) continue;
            const bool suite = j > 0 && s.haut[j - 1].has_value();
            trace += suite ? 'L' : 'M';
            trace += Nb(XJour(j));
            trace += ' ';
            trace += Nb(Y(*s.haut[j]));
        }
        corps_ += "<path d=\"" + trace + "\" fill=\"none\" stroke=\"" + st.couleur + "\" stroke-width=\"1.5\"" +
                  (*st.tirets ? std::string(" stroke-dasharray=\"") + st.tirets + "\"" : "") + "/>\n";
        for (std::size_t j = 0; j < s.haut.size(); ++j)
            if (s.haut[j]) Marqueur(st.marque, XJour(j), Y(*s.haut[j]), st.couleur);
    }
}

void Page::Dessine(const Panneau& panneau, int numero) {
    const Description d = Decrit(panneau.grandeur);
    const StationLue& station = resume_.stations[static_cast<std::size_t>(panneau.station)];
    const std::string unite = panneau.unite.empty() ? "" : " (" + TexteXml(panneau.unite) + ")";
    corps_ += "<g id=\"panneau-" + std::to_string(numero) + "\" class=\"" + d.classe + "\">\n<title>" +
              TexteXml(station.nom) + " : " + d.titre + unite + "</title>\n";
    y_ += 14;
    corps_ +=
        "<text x=\"" + Nb(LargeurGauche) + "\" y=\"" + Nb(y_) + "\" font-size=\"11\">" + d.titre + unite + "</text>\n";
    Legende(d, panneau);
    haut_ = y_ + 5;

    double bas = 0, haut = 0;
    bool premier = TraceDe(panneau.grandeur) != Trace::Barres; // bars stand on zero
    for (const Serie& s : panneau.series)
        for (const auto* valeurs : {&s.bas, &s.haut})
            for (const auto& v : *valeurs) {
                if (!v) continue;
                bas = premier ? *v : std::min(bas, *v);
                haut = premier ? *v : std::max(haut, *v);
                premier = false;
            }
    if (TraceDe(panneau.grandeur) == Trace::Barres && haut - bas < 1e-9) haut = bas + 1;
    // A little room, so that the highest figure does not sit on the frame.
    const double marge = (haut - bas) * 0.04;
    // A scale of figures that are all positive does not go below zero.
    if (TraceDe(panneau.grandeur) != Trace::Barres) bas = bas >= 0 ? std::max(0.0, bas - marge) : bas - marge;
    haut += marge;
    echelle_ = ChoisitEchelle(bas, haut);
    Cadre(echelle_, haut_);
    switch (TraceDe(panneau.grandeur)) {
    case Trace::Plage: Plages(panneau, d); break;
    case Trace::Barres: Barres(panneau, d); break;
    case Trace::Points: Points(panneau, d); break;
    }
    corps_ += "</g>\n";
    y_ = haut_ + HauteurTrace + 4;
}

void Page::AxeJours() {
    y_ += 10;
    corps_ += "<g font-size=\"9\" text-anchor=\"middle\">\n";
    for (std::size_t j = 0; j < resume_.jourPresent.size(); ++j)
        corps_ += "<text x=\"" + Nb(XJour(j)) + "\" y=\"" + Nb(y_) + "\">" + std::to_string(j + 1) + "</text>\n";
    corps_ += "</g>\n";
    y_ += 6;
}

std::string Page::Dessine() {
    Titre();
    int numero = 0;
    for (std::size_t s = 0; s < resume_.stations.size(); ++s) {
        std::vector<const Panneau*> siens;
        for (const auto& p : resume_.panneaux)
            if (p.station == static_cast<int>(s)) siens.push_back(&p);
        EnteteStation(resume_.stations[s], siens.empty());
        for (const Panneau* p : siens)
            Dessine(*p, ++numero);
        if (!siens.empty()) AxeJours();
        y_ += 6;
    }
    const std::string hauteur = Nb(y_ + 10);
    const std::string titre =
        std::string("R\u00e9sum\u00e9 du mois : ") + NomsMois[resume_.mois - 1] + " " + std::to_string(resume_.an);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
           std::to_string(Largeur) + "\" height=\"" + hauteur + "\" viewBox=\"0 0 " + std::to_string(Largeur) + " " +
           hauteur + "\" font-family=\"sans-serif\">\n<title>" + titre + "</title>\n<rect width=\"" +
           std::to_string(Largeur) + "\" height=\"" + hauteur + "\" fill=\"#ffffff\"/>\n" + corps_ + "</svg>\n";
}

} // namespace

std::string DessineMois(const ResumeLu& resume) {
    return Page(resume).Dessine();
}

} // namespace rm::graphe
