#include "graphe/dessin/image.hpp"

#include "graphe/chiffres/chiffres.hpp"
#include "graphe/chiffres/contexte.hpp"
#include "graphe/dessin/echelle.hpp"
#include "graphe/textes.hpp"
#include "graphe/dessin/xml.hpp"
#include "graphe/modele/dates.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <vector>

namespace rm::graphe {

namespace {

// Text sizes: the picture shows at its natural width, some 1000 pixels for
// its 800 units; the month in numbers is a compact table at the panels' text
// size, so that charts stand on the first screen.
constexpr int TailleTitre = 26, TailleChiffres = 12, PasChiffres = 15;
constexpr int LargeurNaturelle = 1000;

// The panel's title, saying only what it draws.
std::string TitrePanneau(const Panneau& p, const Quantite& d, Langue l) {
    std::string titre(Mot(l, d.titre));
    if (p.grandeur == Grandeur::Vent) {
        bool moyen = false, rafale = false;
        for (const Serie& s : p.series)
            (EstRafale(s) ? rafale : moyen) = true;
        return titre + std::string(Mot(l, moyen && rafale ? Cle::VentDeux
                                          : rafale        ? Cle::VentRafaleSeule
                                                          : Cle::VentMoyenSeul));
    }
    if (!MontrePlage(TraceDe(p.grandeur))) return titre;
    bool bas = false, haut = false;
    for (const Serie& s : p.series) {
        bas = bas || std::any_of(s.bas.begin(), s.bas.end(), [](auto v) { return v.has_value(); });
        haut = haut || std::any_of(s.haut.begin(), s.haut.end(), [](auto v) { return v.has_value(); });
    }
    titre += Mot(l, bas && haut ? Cle::DuMinAuMax : bas ? Cle::MinDuJour : Cle::MaxDuJour);
    titre += Mot(l, d.lectureTitre);
    return titre;
}

} // namespace

std::string DescriptionGenre(const Genre& genre, Langue l) {
    for (const GenreDessine& g : GenresDessines)
        if (g.code == genre.code) return std::string(Mot(l, g.description));
    return "";
}

namespace {


bool Suite(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// A text in lines of at most largeur characters, broken at a space where one
// is near, else inside a word but never inside a UTF-8 character: nothing is
// cut away, so two names never show as the same text. Each line made safe
// for XML.
std::vector<std::string> Coupe(std::string_view texte, std::size_t largeur) {
    std::vector<std::string> lignes;
    while (!texte.empty()) {
        std::size_t fin = 0, caracteres = 0, espace = 0;
        while (fin < texte.size() && caracteres < largeur) {
            if (texte[fin] == ' ') espace = fin;
            ++fin;
            while (fin < texte.size() && Suite(texte[fin]))
                ++fin;
            ++caracteres;
        }
        if (fin < texte.size() && texte[fin] != ' ' && espace > largeur / 2) fin = espace;
        lignes.push_back(TexteXml(texte.substr(0, fin)));
        texte.remove_prefix(fin);
        while (!texte.empty() && texte.front() == ' ')
            texte.remove_prefix(1);
    }
    if (lignes.empty()) lignes.emplace_back();
    return lignes;
}

// A text in lines of at most largeur characters, broken only between words
// (a longer word stands whole on its line), each made safe for XML: read
// back, its lines joined by spaces give the text again.
std::vector<std::string> CoupeMots(std::string_view texte, std::size_t largeur) {
    std::vector<std::string> lignes;
    std::string ligne;
    std::size_t caracteres = 0;
    while (!texte.empty()) {
        const std::size_t fin = std::min(texte.find(' '), texte.size());
        const std::string_view mot = texte.substr(0, fin);
        std::size_t n = 0;
        for (char c : mot)
            n += !Suite(c);
        if (!ligne.empty() && caracteres + 1 + n > largeur) {
            lignes.push_back(TexteXml(ligne));
            ligne.clear();
            caracteres = 0;
        }
        if (!ligne.empty()) {
            ligne += ' ';
            ++caracteres;
        }
        ligne += mot;
        caracteres += n;
        texte.remove_prefix(std::min(fin + 1, texte.size()));
    }
    lignes.push_back(TexteXml(ligne));
    return lignes;
}

// One cell of the month in numbers: one <text>, a <tspan> per line.
std::string Cellule(double x, double y, const std::vector<std::string>& lignes, const std::string& attributs) {
    std::string texte = "<text x=\"" + Nb(x) + "\" y=\"" + Nb(y) + "\"" + attributs + ">";
    if (lignes.size() == 1) return texte + lignes.front() + "</text>\n";
    for (std::size_t k = 0; k < lignes.size(); ++k)
        texte += "<tspan x=\"" + Nb(x) + "\"" + (k > 0 ? " dy=\"" + std::to_string(PasChiffres) + "\"" : "") + ">" +
                 lignes[k] + "</tspan>";
    return texte + "</text>\n";
}

const Style& StyleDe(const Quantite& q, const Serie& s) {
    return q.series[IndexSerie(q, s.figure)].style;
}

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

// The scale of a station's running total of rain, beside its rain panel's
// own: from 0 to past the month's total and the earlier years' mean total.
// None when the month has no running total or it stays at 0 with no mean.
std::optional<Echelle> EchelleCumul(const ReperesContexte& r) {
    if (r.cumulPluie.empty()) return std::nullopt;
    long long plus = r.pluieMoyenne.value_or(0);
    for (const auto& v : r.cumulPluie)
        if (v) plus = std::max(plus, *v);
    if (plus <= 0) return std::nullopt;
    return ChoisitEchelle(0, static_cast<double>(plus) / 10);
}

// From a tick to its label of the running total's scale, and from the label
// to the panel's right edge, in user units.
constexpr double TraitCumul = 3, EcartCumul = 2, BordCumul = 2;

// The plots' right margin: the geometry's, or wide enough for the labels of
// every rain panel's running-total scale, which stand right of its frame as
// the panel's own scale stands left of it. One margin for every panel, so
// that a day stands at one x on all of them.
double DroiteDe(const ResumeLu& resume, const Geometrie& g) {
    double marge = g.droite;
    for (const Panneau& p : resume.panneaux) {
        const auto s = static_cast<std::size_t>(p.station);
        if (p.grandeur != Grandeur::Pluie || s >= resume.reperes.size()) continue;
        const auto e = EchelleCumul(resume.reperes[s]);
        if (!e) continue;
        for (long long k = e->kBas + 1; k <= e->kHaut; ++k) {
            std::size_t caracteres = 0;
            for (char c : Graduation(*e, k, resume.langue))
                caracteres += !Suite(c);
            // A character at most some 0.62 of the font size wide.
            marge = std::max(marge, std::ceil(TraitCumul + EcartCumul + 0.62 * g.tailleGraduation *
                                                                  static_cast<double>(caracteres) + BordCumul));
        }
    }
    return marge;
}

class Page {
  public:
    Page(const ResumeLu& resume, DateLocale aujourdhui, const Geometrie& g = PourImage)
        : resume_(resume), g_(g), droite_(g.largeur - DroiteDe(resume, g)),
          pasJour_((droite_ - g.gauche) / resume.nbJoursMois),
          enCours_(aujourdhui.an == resume.an && aujourdhui.mois == resume.mois ? aujourdhui.jour : 0) {}

    std::string Dessine();
    // One panel with its own day axis, as a whole <svg> element.
    std::string Seul(const Panneau& panneau, int numero);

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
    void Fleche(double x, bool enHaut, const std::string& valeur);
    void AxeJours();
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
    // A figure judged a glitch that lies beyond the drawn scale.
    bool Hors(const std::optional<double>& v, bool aberrant) const {
        return aberrant && v && (*v > echelle_.haut() || *v < echelle_.bas());
    }
    std::string Figure(const Panneau& p, double v) const {
        const std::string n = Decimal(Dixiemes(v), DecimalesDe(p.grandeur), l_);
        return p.unite.empty() ? n : n + " " + TexteXml(p.unite);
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
    std::string corps_;
};

void Page::Marqueur(Marque marque, double x, double y, const char* couleur) {
    corps_ += Symbole(marque, x, y, couleur);
}

void Page::Titre() {
    corps_ += Texte(12, 40, TailleTitre, " font-weight=\"bold\"", TexteXml(TitreMois(resume_)));
    y_ = 66;
    // The stations' names whole, wrapped between names (inside one only when
    // it is longer than a line).
    std::vector<std::string> noms{std::string(Mot(l_, resume_.stations.empty() ? Cle::StationsAucune : Cle::Stations))};
    for (std::size_t s = 0; s < resume_.stations.size(); ++s) {
        const std::string nom = resume_.stations[s].nom + (s + 1 < resume_.stations.size() ? "," : "");
        std::size_t caracteres = 0;
        for (char c : noms.back() + " " + nom)
            caracteres += !Suite(c);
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
    std::vector<std::string> lignes;
    for (const auto& note : NotesMois(resume_, enCours_))
        for (auto& l : Coupe(note, 92))
            lignes.push_back(std::move(l));
    for (const auto& ligne : lignes) {
        corps_ += Texte(12, y_, 14, " fill=\"#444444\"", ligne);
        y_ += 18;
    }
}

void Page::EnteteStation(const StationLue& station, int numero, bool sansPanneau) {
    y_ += 26;
    corps_ += "<path d=\"M12 " + Nb(y_ - 24) + "H" + Nb(g_.largeur - 12) + "\" stroke=\"#888888\" stroke-width=\"1\"/>\n";
    for (const auto& ligne : Coupe(station.nom, 60)) {
        corps_ += Texte(12, y_, 18, " font-weight=\"bold\"", ligne);
        y_ += 22;
    }
    corps_ += Texte(12, y_ - 4, 13, " fill=\"#444444\"",
                    TexteXml(DescriptionGenre(*station.genre, l_) + (sansPanneau ? std::string(Mot(l_, Cle::AucuneMesure)) : "")));
    y_ += 20;
    // The month in numbers, as text a reader can select, search and quote:
    // a table of two columns, each group's heading beside its statements,
    // each cell broken into lines between words.
    const std::vector<GroupeChiffres> groupes = ChiffresStation(resume_, numero);
    if (groupes.empty()) {
        EnContexte(numero);
        return;
    }
    constexpr double XTexte = 262;
    corps_ += "<g class=\"chiffres\" font-size=\"" + std::to_string(TailleChiffres) + "\">\n";
    y_ -= 6;
    for (const GroupeChiffres& g : groupes) {
        corps_ += "<path d=\"M12 " + Nb(y_ - 11) + "H" + Nb(g_.largeur - 12) + "\" stroke=\"#dddddd\" stroke-width=\"1\"/>\n";
        const double debut = y_;
        corps_ += Cellule(12, debut, CoupeMots(g.titre, 38), " font-weight=\"bold\"");
        double y = debut;
        for (const std::string& ligne : g.lignes) {
            const auto morceaux = CoupeMots(ligne, 74);
            corps_ += Cellule(XTexte, y, morceaux, "");
            y += PasChiffres * static_cast<double>(morceaux.size());
        }
        y_ = std::max(y, debut + PasChiffres * static_cast<double>(CoupeMots(g.titre, 38).size())) + 4;
    }
    corps_ += "</g>\n";
    y_ += 4;
    EnContexte(numero);
}

// The month in context under the month in numbers, laid out the same way:
// each table's caption, then each row's heading beside its cells.
void Page::EnContexte(int numero) {
    const auto n = static_cast<std::size_t>(numero);
    if (n >= resume_.contexte.size() || resume_.contexte[n].empty()) return;
    constexpr double XTexte = 262;
    corps_ += "<g class=\"contexte\" font-size=\"" + std::to_string(TailleChiffres) + "\">\n";
    for (const TableContexte& t : resume_.contexte[n]) {
        y_ += 6;
        corps_ += Cellule(12, y_, CoupeMots(t.legende, 100), " font-weight=\"bold\"");
        y_ += PasChiffres * static_cast<double>(CoupeMots(t.legende, 100).size());
        for (const auto& ligne : t.lignes) {
            if (ligne.empty()) continue;
            const auto entete = CoupeMots(ligne[0], 38), cellules = CoupeMots(CellulesEnTexte(t, ligne, l_), 74);
            corps_ += Cellule(12, y_, entete, "");
            corps_ += Cellule(XTexte, y_, cellules, "");
            y_ += PasChiffres * static_cast<double>(std::max(entete.size(), cellules.size()));
        }
    }
    corps_ += "</g>\n";
    y_ += 4;
}

void Page::Cadre(const Echelle& e, double haut) {
    const double droite = droite_;
    corps_ += "<rect class=\"cadre\" x=\"" + Nb(g_.gauche) + "\" y=\"" + Nb(haut) + "\" width=\"" +
              Nb(droite - g_.gauche) + "\" height=\"" + Nb(HauteurTrace) +
              "\" fill=\"#ffffff\" stroke=\"#888888\" stroke-width=\"1\"/>\n";
    for (std::size_t j = 0; j < resume_.jourPresent.size(); ++j)
        if (!resume_.jourPresent[j] && !AVenir(j))
            corps_ += "<rect x=\"" + Nb(XJour(j) - pasJour_ / 2) + "\" y=\"" + Nb(haut + 0.5) + "\" width=\"" +
                      Nb(pasJour_) + "\" height=\"" + Nb(HauteurTrace - 1) + "\" fill=\"#e4e4e4\"/>\n";
    for (long long k = e.kBas; k <= e.kHaut; ++k) {
        const double y = Y(static_cast<double>(k) * e.pas);
        if (k != e.kBas && k != e.kHaut)
            corps_ += "<path d=\"M" + Nb(g_.gauche) + " " + Nb(y) + "H" + Nb(droite) +
                      "\" stroke=\"#d0d0d0\" stroke-width=\"0.8\"/>\n";
        corps_ += Texte(g_.gauche - 4, y + 4, g_.tailleGraduation, " text-anchor=\"end\"", Graduation(e, k, l_));
    }
    if (enCours_ > 0 && enCours_ <= resume_.nbJoursMois) {
        const double x = XJour(static_cast<std::size_t>(enCours_ - 1)) - pasJour_ / 2;
        corps_ += "<rect x=\"" + Nb(x + 0.5) + "\" y=\"" + Nb(haut + 0.5) + "\" width=\"" + Nb(pasJour_ - 1) +
                  "\" height=\"" + Nb(HauteurTrace - 1) +
                  "\" fill=\"none\" stroke=\"#555555\" stroke-width=\"1\" stroke-dasharray=\"3,2\"/>\n";
    }
    std::string ticks;
    for (std::size_t j = 0; j < resume_.jourPresent.size(); ++j)
        ticks += "M" + Nb(XJour(j)) + " " + Nb(haut + HauteurTrace) + "v3";
    corps_ += "<path d=\"" + ticks + "\" stroke=\"#888888\" stroke-width=\"1\"/>\n";
}

bool ALegende(const Panneau& panneau) {
    return panneau.series.size() > 1 || QuantiteDe(panneau.grandeur).legende;
}

std::size_t Caracteres(std::string_view texte) {
    std::size_t n = 0;
    for (char c : texte)
        n += !Suite(c);
    return n;
}

double Page::PasLegende(const Panneau& panneau, const Serie& s) const {
    // The page's legend leaves each name its room: a character is at most
    // some 0.62 of the font size wide.
    if (g_.tousLesJours) return g_.pasLegende;
    return 24 + 0.62 * g_.tailleLegende * static_cast<double>(Caracteres(NomSerie(panneau, s, l_))) + 10;
}

double Page::LargeurLegende(const Panneau& panneau) const {
    if (!ALegende(panneau)) return 0;
    double largeur = 0;
    for (const Serie& s : panneau.series)
        largeur += PasLegende(panneau, s);
    return largeur;
}

void Page::Legende(const Quantite& d, const Panneau& panneau) {
    if (!ALegende(panneau)) return;
    double x = droite_ - LargeurLegende(panneau);
    for (const Serie& s : panneau.series) {
        const Style& st = StyleDe(d, s);
        if (*st.tirets != '\0' || d.trace == Trace::Points || d.trace == Trace::Lignes)
            corps_ += "<path d=\"M" + Nb(x) + " " + Nb(y_ - 4) + "h20\" stroke=\"" + st.couleur +
                      "\" stroke-width=\"1.5\"" +
                      (*st.tirets ? std::string(" stroke-dasharray=\"") + st.tirets + "\"" : "") + "/>\n";
        Marqueur(st.marque, x + 10, y_ - 4, st.couleur);
        corps_ += Texte(x + 24, y_, g_.tailleLegende, "", TexteXml(NomSerie(panneau, s, l_)));
        x += PasLegende(panneau, s);
    }
}

// A day's marks go in a group of their own, its title the day's figures: a
// browser shows them on hover, a screen reader reads them. A clear rect over
// the day's column takes the pointer between the marks.
void Page::OuvreJour(const Panneau& panneau, std::size_t jour) {
    std::string titre = FiguresJour(resume_, panneau, jour);
    if (titre.empty()) {
        const int j = static_cast<int>(jour) + 1;
        titre = Phrase(l_, Cle::JourFigures,
                       {JourSemaine(resume_.an, resume_.mois, j, l_), std::to_string(j),
                        Mot(l_, AVenir(jour)                ? Cle::AVenir
                                : resume_.jourPresent[jour] ? Cle::SansValeur
                                                            : Cle::AbsentResume)});
    } else if (static_cast<int>(jour) + 1 == enCours_) {
        titre += Mot(l_, Cle::JourEnCoursParen);
    }
    corps_ += "<g><title>" + TexteXml(titre) + "</title><rect x=\"" + Nb(XJour(jour) - pasJour_ / 2) + "\" y=\"" +
              Nb(haut_) + "\" width=\"" + Nb(pasJour_) + "\" height=\"" + Nb(HauteurTrace) +
              "\" fill=\"#ffffff\" fill-opacity=\"0\"/>\n";
}

// A figure written beside its mark, kept inside the frame.
void Page::Valeur(double x, double y, const std::string& texte) {
    y = std::clamp(y, haut_ + 10, haut_ + HauteurTrace - 2);
    const char* ancre = x < g_.gauche + 24             ? " text-anchor=\"start\""
                        : x > droite_ - 24 ? " text-anchor=\"end\""
                                                           : " text-anchor=\"middle\"";
    corps_ += Texte(x < g_.gauche + 24 ? x - 6 : x > droite_ - 24 ? x + 6 : x, y, g_.tailleValeur, ancre, texte);
}

// An off-scale figure: an arrow at the frame's edge and its value.
void Page::Fleche(double x, bool enHaut, const std::string& valeur) {
    const double bord = enHaut ? haut_ + 1 : haut_ + HauteurTrace - 1;
    const double pointe = enHaut ? -1 : 1;
    // Black, to show on its own bar's colour.
    corps_ += "<path d=\"M" + Nb(x) + " " + Nb(bord) + "L" + Nb(x + 5) + " " + Nb(bord - 9 * pointe) + "L" + Nb(x - 5) +
              " " + Nb(bord - 9 * pointe) + "Z\" fill=\"#000000\"/>\n";
    // Right of the arrow while it stays inside the frame (a character at
    // most some 0.62 of the font size wide), else left of it.
    const std::string texte = valeur + TexteXml(Mot(l_, Cle::HorsEchelle));
    const double largeur = 0.62 * g_.tailleValeur * static_cast<double>(Caracteres(texte));
    const bool aDroite = x < droite_ - 120 && x + 8 + largeur <= droite_;
    corps_ += Texte(aDroite ? x + 8 : x - 8, enHaut ? bord + 9 : bord - 3, g_.tailleValeur, aDroite ? "" : " text-anchor=\"end\"",
                    texte);
}

void Page::Plages(const Panneau& panneau, const Quantite& d) {
    const double n = static_cast<double>(panneau.series.size());
    const double largeurSerie = pasJour_ * 0.8 / n;
    const double largeurBarre = std::min(pasJour_ * 0.45, largeurSerie * 0.7);
    std::optional<ChiffresSerie> mois;
    if (d.valeursBas) mois = Compte(panneau.series.front());
    for (std::size_t j = 0; j < resume_.jourPresent.size(); ++j) {
        OuvreJour(panneau, j);
        for (std::size_t k = 0; k < panneau.series.size(); ++k) {
            const Serie& s = panneau.series[k];
            const Style& st = StyleDe(d, s);
            if (!s.bas[j] && !s.haut[j]) continue;
            const double x = XJour(j) + (static_cast<double>(k) - (n - 1) / 2) * largeurSerie;
            const double vHaut = s.haut[j] ? *s.haut[j] : *s.bas[j], vBas = s.bas[j] ? *s.bas[j] : *s.haut[j];
            double yHaut = YBorne(vHaut), yBas = YBorne(vBas);
            if (yBas - yHaut < 2) {
                yHaut = std::clamp((yHaut + yBas) / 2 - 1, haut_, haut_ + HauteurTrace - 2);
                yBas = yHaut + 2;
            }
            corps_ += "<rect x=\"" + Nb(x - largeurBarre / 2) + "\" y=\"" + Nb(yHaut) + "\" width=\"" +
                      Nb(largeurBarre) + "\" height=\"" + Nb(yBas - yHaut) + "\" fill=\"" + st.couleur + "\"/>\n";
            if (ALegende(panneau))
                Marqueur(st.marque, x, yHaut, st.couleur);
            const bool horsHaut = Hors(s.haut[j], hors_.haut[k][j]), horsBas = Hors(s.bas[j], hors_.bas[k][j]);
            if (horsHaut) Fleche(x, vHaut > echelle_.haut(), Figure(panneau, vHaut));
            if (horsBas && !(horsHaut && (vBas > echelle_.haut()) == (vHaut > echelle_.haut())))
                Fleche(x, vBas > echelle_.haut(), Figure(panneau, vBas));
            // The month's warmest and coldest days, their figures beside their ends.
            const int jour = static_cast<int>(j) + 1;
            if (mois && mois->max && mois->max->jour == jour && !horsHaut) Valeur(x, yHaut - 3, Figure(panneau, vHaut));
            if (mois && mois->min && mois->min->jour == jour && !horsBas) Valeur(x, yBas + 11, Figure(panneau, vBas));
        }
        corps_ += "</g>\n";
    }
}

void Page::Barres(const Panneau& panneau, const Quantite& d) {
    const Serie& s = panneau.series.front();
    const double zero = Y(0);
    // The figure written above its bar: the month's highest, where the
    // quantity writes it (the wettest day), so that no label meets the next bar.
    const auto max = d.valeursHaut ? Compte(s).max : std::nullopt;
    for (std::size_t j = 0; j < s.haut.size(); ++j) {
        OuvreJour(panneau, j);
        if (s.haut[j]) {
            const double v = *s.haut[j];
            const double y = YBorne(v);
            if (Dixiemes(v) == 0) {
                // A zero is no bar but a ring on the axis, apart from a gap.
                corps_ += "<circle class=\"zero\" cx=\"" + Nb(XJour(j)) + "\" cy=\"" + Nb(zero) +
                          "\" r=\"2\" fill=\"none\" stroke=\"" + d.series[0].style.couleur + "\" stroke-width=\"1.2\"/>\n";
            } else {
                // From zero, in proportion; the least figure keeps one unit.
                const double haut = std::min(y, zero - 1), bas = std::max(y, zero);
                const double yBarre = v >= 0 ? haut : zero;
                corps_ += "<rect x=\"" + Nb(XJour(j) - pasJour_ * 0.3) + "\" y=\"" + Nb(yBarre) + "\" width=\"" +
                          Nb(pasJour_ * 0.6) + "\" height=\"" + Nb(v >= 0 ? zero - haut : std::max(bas - zero, 1.0)) +
                          "\" fill=\"" + d.series[0].style.couleur + "\"/>\n";
            }
            if (Hors(s.haut[j], hors_.haut[0][j]))
                Fleche(XJour(j), v > echelle_.haut(), Figure(panneau, v));
            else if (max && max->jour == static_cast<int>(j) + 1 && Dixiemes(v) > 0)
                Valeur(XJour(j), y - 3, Figure(panneau, v));
        }
        corps_ += "</g>\n";
    }
}

void Page::Points(const Panneau& panneau, const Quantite& d) {
    for (const Serie& s : panneau.series) {
        const Style& st = StyleDe(d, s);
        std::string trace;
        for (std::size_t j = 0; j < s.haut.size(); ++j) {
            if (!s.haut[j]) continue;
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
            const Style& st = StyleDe(d, s);
            const double v = *s.haut[j];
            Marqueur(st.marque, XJour(j), YBorne(v), st.couleur);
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

// A series' figures joined day to day where one follows another.
void Page::Ligne(const std::vector<std::optional<double>>& v, const Style& st, double epaisseur) {
    std::string trace;
    for (std::size_t j = 0; j < v.size(); ++j) {
        if (!v[j]) continue;
        trace += j > 0 && v[j - 1] ? 'L' : 'M';
        trace += Nb(XJour(j)) + " " + Nb(YBorne(*v[j]));
    }
    if (trace.empty()) return;
    corps_ += "<path d=\"" + trace + "\" fill=\"none\" stroke=\"" + st.couleur + "\" stroke-width=\"" + Nb(epaisseur) +
              "\"" + (*st.tirets ? std::string(" stroke-dasharray=\"") + st.tirets + "\"" : "") + "/>\n";
}

// Each probe's maxima as a line with its marker on every day, its minima as
// a thinner line of the same dashes: one probe's month reads along its line.
void Page::Lignes(const Panneau& panneau, const Quantite& d) {
    for (const Serie& s : panneau.series) {
        const Style& st = StyleDe(d, s);
        Ligne(s.haut, st, 1.6);
        Ligne(s.bas, st, 0.9);
    }
    for (std::size_t j = 0; j < resume_.jourPresent.size(); ++j) {
        OuvreJour(panneau, j);
        for (std::size_t k = 0; k < panneau.series.size(); ++k) {
            const Serie& s = panneau.series[k];
            const Style& st = StyleDe(d, s);
            if (s.haut[j]) Marqueur(st.marque, XJour(j), YBorne(*s.haut[j]), st.couleur);
            if (s.bas[j] && !s.haut[j]) Marqueur(st.marque, XJour(j), YBorne(*s.bas[j]), st.couleur);
            const bool horsHaut = Hors(s.haut[j], hors_.haut[k][j]), horsBas = Hors(s.bas[j], hors_.bas[k][j]);
            if (horsHaut) Fleche(XJour(j), *s.haut[j] > echelle_.haut(), Figure(panneau, *s.haut[j]));
            if (horsBas && !(horsHaut && (*s.bas[j] > echelle_.haut()) == (*s.haut[j] > echelle_.haut())))
                Fleche(XJour(j), *s.bas[j] > echelle_.haut(), Figure(panneau, *s.bas[j]));
        }
        corps_ += "</g>\n";
    }
}

void Page::Dessine(const Panneau& panneau, int numero) {
    const Quantite& d = QuantiteDe(panneau.grandeur);
    const StationLue& station = resume_.stations[static_cast<std::size_t>(panneau.station)];
    const std::string unite = panneau.unite.empty() ? "" : " (" + TexteXml(panneau.unite) + ")";
    const std::string titre = TexteXml(TitrePanneau(panneau, d, l_)) + unite;
    corps_ += "<g id=\"panneau-" + std::to_string(numero) + "\" class=\"" + d.classe + "\">\n<title>" +
              TexteXml(station.nom) + " : " + titre + "</title>\n";
    y_ += 18;
    // The legend at the right of the title, or under it when they would meet
    // (a character is some 7.5 units wide at most). The page's narrow panel
    // breaks its title into lines.
    std::size_t caracteres = 0;
    if (g_.tousLesJours) {
        corps_ += Texte(g_.gauche, y_, 13, "", titre);
        caracteres = Caracteres(titre);
    } else {
        const std::string brut = TitrePanneau(panneau, d, l_) + (panneau.unite.empty() ? "" : " (" + panneau.unite + ")");
        const auto lignes = Coupe(brut, static_cast<std::size_t>((g_.largeur - 8) / 7.5));
        for (std::size_t k = 0; k < lignes.size(); ++k) {
            corps_ += Texte(8, y_, 13, "", lignes[k]);
            if (k + 1 < lignes.size()) y_ += 16;
        }
        caracteres = Caracteres(lignes.back());
    }
    const double debutTitre = g_.tousLesJours ? g_.gauche : 8;
    if (ALegende(panneau) &&
        debutTitre + 7.5 * static_cast<double>(caracteres) > droite_ - LargeurLegende(panneau) - 8)
        y_ += 16;
    Legende(d, panneau);
    haut_ = y_ + (g_.tousLesJours ? 6 : 8);

    // The scale is set by the figures that are not off it.
    hors_ = Aberrants(panneau);
    const Trace trace = d.trace;
    echelle_ = EchellePanneau(panneau, hors_, HauteurTrace);
    ElargitPourReperes(panneau);
    Cadre(echelle_, haut_);
    switch (trace) {
    case Trace::Plage: Plages(panneau, d); break;
    case Trace::Barres: Barres(panneau, d); break;
    case Trace::Points: Points(panneau, d); break;
    case Trace::Lignes: Lignes(panneau, d); break;
    }
    y_ = haut_ + HauteurTrace + 4;
    Reperes(panneau);
    corps_ += "</g>\n";
}

// The temperature's scale taken wide enough for the earlier years' means.
void Page::ElargitPourReperes(const Panneau& panneau) {
    const auto s = static_cast<std::size_t>(panneau.station);
    if (panneau.grandeur != Grandeur::Temperature || s >= resume_.reperes.size()) return;
    double bas = echelle_.bas(), haut = echelle_.haut();
    for (const auto& m : {resume_.reperes[s].moyenneMax, resume_.reperes[s].moyenneMin})
        if (m) {
            bas = std::min(bas, static_cast<double>(*m) / 10);
            haut = std::max(haut, static_cast<double>(*m) / 10);
        }
    if (bas < echelle_.bas() || haut > echelle_.haut()) echelle_ = ChoisitEchelle(bas, haut);
}

// The month in context on its panels: the earlier years' means of the daily
// maxima and minima as dotted lines across the temperature panel; on the
// rain panel, the month's running total as a line against its own scale
// (its ticks right of the frame), with the same month's mean total as a
// dotted mark at the month's end. Each named in a legend under the panel.
void Page::Reperes(const Panneau& panneau) {
    const auto s = static_cast<std::size_t>(panneau.station);
    if (s >= resume_.reperes.size()) return;
    const ReperesContexte& r = resume_.reperes[s];
    const double gauche = g_.gauche, droite = droite_;
    const auto ans = [&](const std::string& texte, int n) {
        return Phrase(l_, n > 1 ? Cle::CtxAnsN : Cle::CtxAn1, {texte, std::to_string(n)});
    };
    std::vector<std::tuple<std::string, const char*, bool>> noms; // name, colour, dotted
    if (panneau.grandeur == Grandeur::Temperature) {
        for (const auto& [moyenne, nb, nom, couleur] :
             {std::tuple{r.moyenneMax, r.ansMax, Cle::CtxMoyMax, quantites::Vermillon},
              std::tuple{r.moyenneMin, r.ansMin, Cle::CtxMoyMin, quantites::Bleu}}) {
            if (!moyenne) continue;
            const double y = YBorne(static_cast<double>(*moyenne) / 10);
            corps_ += "<path class=\"moyenne\" d=\"M" + Nb(gauche) + " " + Nb(y) + "H" + Nb(droite) +
                      "\" stroke=\"" + couleur + "\" stroke-width=\"1.5\" stroke-dasharray=\"2,3\"/>\n";
            noms.emplace_back(ans(std::string(Mot(l_, nom)), nb), couleur, true);
        }
    } else if (const auto cumul = panneau.grandeur == Grandeur::Pluie ? EchelleCumul(r) : std::nullopt) {
        const Echelle& e = *cumul;
        const auto y = [&](double v) { return haut_ + (e.haut() - v) / (e.haut() - e.bas()) * HauteurTrace; };
        // The ticks and their labels right of the frame, in the margin kept
        // for them: clear of the bars, their figures and the mean's mark.
        std::string traits;
        for (long long k = e.kBas + 1; k <= e.kHaut; ++k) {
            const double yk = y(static_cast<double>(k) * e.pas);
            traits += "M" + Nb(droite) + " " + Nb(yk) + "h" + Nb(TraitCumul);
            corps_ += Texte(droite + TraitCumul + EcartCumul, yk + 4, g_.tailleGraduation, " fill=\"#333333\"",
                            Graduation(e, k, l_));
        }
        corps_ += "<path d=\"" + traits + "\" stroke=\"#333333\" stroke-width=\"1\"/>\n";
        const std::optional<double> ym =
            r.pluieMoyenne ? std::optional(y(static_cast<double>(*r.pluieMoyenne) / 10)) : std::nullopt;
        std::string trace;
        for (std::size_t j = 0; j < r.cumulPluie.size(); ++j)
            if (r.cumulPluie[j])
                trace += (trace.empty() ? "M" : "L") + Nb(XJour(j)) + " " +
                         Nb(y(static_cast<double>(*r.cumulPluie[j]) / 10));
        corps_ += "<path class=\"cumul\" d=\"" + trace +
                  "\" fill=\"none\" stroke=\"#333333\" stroke-width=\"1.5\"/>\n";
        noms.emplace_back(Phrase(l_, Cle::CtxCumul, {panneau.unite}), "#333333", false);
        if (ym) {
            corps_ += "<path class=\"moyenne\" d=\"M" + Nb(XJour(r.cumulPluie.size() - 1) - pasJour_) + " " +
                      Nb(*ym) + "H" + Nb(droite) +
                      "\" stroke=\"#333333\" stroke-width=\"2.5\" stroke-dasharray=\"2,2\"/>\n";
            noms.emplace_back(Phrase(l_, Cle::CtxMoyenneMois,
                                     {ans(std::string(Mot(l_, Cle::CtxPluie)), r.ansPluie),
                                      Decimal(*r.pluieMoyenne, 1, l_) + " " + panneau.unite}),
                              "#333333", true);
        }
    }
    LegendeReperes(noms);
}

void Page::LegendeReperes(const std::vector<std::tuple<std::string, const char*, bool>>& noms) {
    for (const auto& [nom, couleur, pointille] : noms) {
        y_ += g_.tailleLegende + 3;
        corps_ += "<path d=\"M" + Nb(g_.gauche) + " " + Nb(y_ - 4) + "h20\" stroke=\"" + couleur +
                  "\" stroke-width=\"1.5\"" + (pointille ? " stroke-dasharray=\"2,3\"" : "") + "/>\n";
        corps_ += Texte(g_.gauche + 24, y_, g_.tailleLegende, "", TexteXml(nom));
    }
    if (!noms.empty()) y_ += 4;
}

void Page::AxeJours() {
    y_ += 12;
    corps_ += "<g font-size=\"" + std::to_string(g_.tailleJour) + "\" text-anchor=\"middle\">\n";
    std::string weekends;
    for (std::size_t j = 0; j < resume_.jourPresent.size(); ++j) {
        const int jour = static_cast<int>(j) + 1;
        const int semaine = JourDeSemaine(resume_.an, resume_.mois, jour);
        // A weekend is a dark mark under its day, which prints in black and
        // white; under a narrow panel every other day is numbered.
        if (semaine == 0 || semaine == 6)
            weekends += "M" + Nb(XJour(j) - pasJour_ / 2 + 1) + " " + Nb(y_ + 3) + "h" + Nb(pasJour_ - 2);
        if (!g_.tousLesJours && jour % 2 == 0 && jour != enCours_) continue;
        corps_ += "<text x=\"" + Nb(XJour(j)) + "\" y=\"" + Nb(y_) + "\"" +
                  (jour == enCours_ ? " font-weight=\"bold\""
                   : AVenir(j)      ? " fill=\"#888888\""
                                    : "") +
                  ">" + std::to_string(jour) + "</text>\n";
    }
    corps_ += "</g>\n";
    if (!weekends.empty())
        corps_ += "<path class=\"weekend\" d=\"" + weekends + "\" stroke=\"#555555\" stroke-width=\"2.5\"/>\n";
    if (enCours_ > 0 && enCours_ <= resume_.nbJoursMois) {
        y_ += 12;
        const double x = XJour(static_cast<std::size_t>(enCours_ - 1));
        const char* ancre = x < 100 ? "start" : x > g_.largeur - 100 ? "end" : "middle";
        corps_ += Texte(x, y_, g_.tailleJour + 1,
                        std::string(" text-anchor=\"") + ancre + "\" font-style=\"italic\"", TexteXml(Mot(l_, Cle::JourEnCours)));
    }
    y_ += 6;
}

std::string Page::Seul(const Panneau& panneau, int numero) {
    corps_.clear();
    y_ = 0;
    Dessine(panneau, numero);
    AxeJours();
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + std::to_string(g_.largeur) + " " +
           Nb(y_ + 4) + "\">\n" + corps_ + "</svg>\n";
}

std::string Page::Dessine() {
    Titre();
    int numero = 0;
    for (std::size_t s = 0; s < resume_.stations.size(); ++s) {
        std::vector<const Panneau*> siens;
        for (const auto& p : resume_.panneaux)
            if (p.station == static_cast<int>(s)) siens.push_back(&p);
        EnteteStation(resume_.stations[s], static_cast<int>(s), siens.empty());
        // Each panel with its day axis, so that a day's number is never far.
        for (const Panneau* p : siens) {
            Dessine(*p, ++numero);
            AxeJours();
        }
        y_ += 6;
    }
    const std::string hauteur = Nb(y_ + 10);
    const std::string titre = TexteXml(TitreMois(resume_));
    // As wide as what shows it up to its natural width, as high as that
    // width makes it.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"100%\" style=\"max-width:" +
           std::to_string(LargeurNaturelle) + "px;height:auto\" viewBox=\"0 0 " +
           std::to_string(g_.largeur) + " " + hauteur + "\" font-family=\"sans-serif\">\n<title>" + titre +
           "</title>\n<rect width=\"" + std::to_string(g_.largeur) + "\" height=\"" + hauteur + "\" fill=\"#ffffff\"/>\n" +
           corps_ + "</svg>\n";
}

} // namespace

std::string TitreMois(const ResumeLu& resume) {
    return Phrase(resume.langue, Cle::TitreMois, {NomMois(resume.langue, resume.mois), std::to_string(resume.an)});
}

int JourEnCours(const ResumeLu& resume, DateLocale aujourdhui) {
    return aujourdhui.an == resume.an && aujourdhui.mois == resume.mois ? aujourdhui.jour : 0;
}

std::vector<std::string> NotesMois(const ResumeLu& resume, int enCours) {
    const Langue l = resume.langue;
    std::vector<std::string> notes{std::string(Mot(l, Cle::NoteVide))};
    if (enCours > 0 && enCours <= resume.nbJoursMois)
        notes.push_back(Phrase(l, Cle::NoteEnCours, {Quantieme(l, enCours)}));
    notes.insert(notes.end(), resume.nonDessines.begin(), resume.nonDessines.end());
    return notes;
}

std::string DessineMois(const ResumeLu& resume, DateLocale aujourdhui) {
    return Page(resume, aujourdhui).Dessine();
}

std::string DessinePanneau(const ResumeLu& resume, const Panneau& panneau, int numero, DateLocale aujourdhui) {
    return Page(resume, aujourdhui, PourPage).Seul(panneau, numero);
}

} // namespace rm::graphe
