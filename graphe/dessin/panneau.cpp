#include "graphe/dessin/panneau.hpp"

#include "graphe/chiffres/contexte.hpp"
#include "graphe/chiffres/qualite.hpp"
#include "graphe/dessin/toile.hpp"
#include "graphe/modele/dates.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace rm::graphe {

namespace {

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

void Toile::Cadre(const Echelle& e, double haut) {
    const double droite = droite_;
    corps_ += "<rect class=\"cadre\" x=\"" + Nb(g_.gauche) + "\" y=\"" + Nb(haut) + "\" width=\"" +
              Nb(droite - g_.gauche) + "\" height=\"" + Nb(HauteurTrace) +
              "\" fill=\"#ffffff\" stroke=\"#888888\" stroke-width=\"1\"/>\n";
    for (std::size_t j = 0; j < resume_.jourPresent.size(); ++j)
        if (!resume_.jourPresent[j] && !AVenir(j))
            corps_ += "<rect x=\"" + Nb(XJour(j) - pasJour_ / 2) + "\" y=\"" + Nb(haut + 0.5) + "\" width=\"" +
                      Nb(pasJour_) + "\" height=\"" + Nb(HauteurTrace - 1) + "\" fill=\"#e4e4e4\"/>\n";
    std::string grille;
    for (long long k = e.kBas + 1; k < e.kHaut; ++k)
        grille += "M" + Nb(g_.gauche) + " " + Nb(Y(static_cast<double>(k) * e.pas)) + "H" + Nb(droite);
    if (!grille.empty()) corps_ += "<path d=\"" + grille + "\" stroke=\"#d0d0d0\" stroke-width=\"0.8\"/>\n";
    for (long long k = e.kBas; k <= e.kHaut; ++k)
        corps_ += Texte(g_.gauche - 4, Y(static_cast<double>(k) * e.pas) + 4, g_.tailleGraduation,
                        " text-anchor=\"end\"", Graduation(e, k, l_));
    if (enCours_ > 0 && enCours_ <= resume_.nbJoursMois) {
        const double x = XJour(static_cast<std::size_t>(enCours_ - 1)) - pasJour_ / 2;
        corps_ += "<rect x=\"" + Nb(x + 0.5) + "\" y=\"" + Nb(haut + 0.5) + "\" width=\"" + Nb(pasJour_ - 1) +
                  "\" height=\"" + Nb(HauteurTrace - 1) +
                  "\" fill=\"none\" stroke=\"#555555\" stroke-width=\"1\" stroke-dasharray=\"3,2\"/>\n";
    }
    corps_ += Reference("traits", &AxesPage::traits, haut + HauteurTrace);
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

double Toile::PasLegende(const Panneau& panneau, const Serie& s) const {
    // The page's legend leaves each name its room: a character is at most
    // some 0.62 of the font size wide.
    if (g_.tousLesJours) return g_.pasLegende;
    return 24 + LargeurTexte(g_.tailleLegende, Caracteres(NomSerie(panneau, s, l_))) + 10;
}

double Toile::LargeurLegende(const Panneau& panneau) const {
    if (!ALegende(panneau)) return 0;
    double largeur = 0;
    for (const Serie& s : panneau.series)
        largeur += PasLegende(panneau, s);
    return largeur;
}

void Toile::Legende(const Quantite& d, const Panneau& panneau) {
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
// the day's column takes the pointer between the marks: the style sets it,
// the first after a title in a panel's day, at the panel's plot top and size.
void Toile::OuvreJour(const Panneau& panneau, std::size_t jour) {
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
    corps_ += "<g><title>" + TexteXml(titre) + "</title><rect x=\"" + Nb(XJour(jour) - pasJour_ / 2) + "\"/>\n";
}

// Where Valeur writes a figure: its box, left, top, right, bottom.
std::array<double, 4> Toile::BoiteValeur(double x, double y, const std::string& texte) const {
    y = std::clamp(y, haut_ + 10, haut_ + HauteurTrace - 2);
    const double largeur = LargeurTexte(g_.tailleValeur, Caracteres(texte));
    const double gauche = x < g_.gauche + 24 ? x - 6 : x > droite_ - 24 ? x + 6 - largeur : x - largeur / 2;
    return {gauche, y - 0.75 * g_.tailleValeur, gauche + largeur, y + 0.2 * g_.tailleValeur};
}

// A figure written beside its mark, kept inside the frame.
void Toile::Valeur(double x, double y, const std::string& texte) {
    y = std::clamp(y, haut_ + 10, haut_ + HauteurTrace - 2);
    const char* ancre = x < g_.gauche + 24             ? " text-anchor=\"start\""
                        : x > droite_ - 24 ? " text-anchor=\"end\""
                                                           : " text-anchor=\"middle\"";
    corps_ += Texte(x < g_.gauche + 24 ? x - 6 : x > droite_ - 24 ? x + 6 : x, y, g_.tailleValeur, ancre, texte);
}

// An off-scale figure: an arrow at the frame's edge and its value, marked.
void Toile::Fleche(double x, bool enHaut, const std::string& valeur, Doute doute) {
    const double bord = enHaut ? haut_ + 1 : haut_ + HauteurTrace - 1;
    const double pointe = enHaut ? -1 : 1;
    // Black, to show on its own bar's colour.
    corps_ += "<path d=\"M" + Nb(x) + " " + Nb(bord) + "L" + Nb(x + 5) + " " + Nb(bord - 9 * pointe) + "L" + Nb(x - 5) +
              " " + Nb(bord - 9 * pointe) + "Z\" fill=\"#000000\"/>\n";
    // Right of the arrow while it stays inside the frame (a character at
    // most some 0.62 of the font size wide), else left of it; the other side
    // when that one meets another arrow or its label, or leaves the frame.
    // Where neither side holds the figure with its mark in words, the mark
    // the tables use (the notes say it); where neither holds that, no label
    // (the day's tooltip still gives the figure, marked).
    for (const std::string& texte : {valeur + TexteXml(MarqueTexte(doute, l_)), valeur + MarqueCellule(doute)}) {
        const double largeur = LargeurTexte(g_.tailleValeur, Caracteres(texte));
        const double yTexte = enHaut ? bord + 9 : bord - 3;
        const double dessus = yTexte - 0.75 * g_.tailleValeur, dessous = yTexte + 0.2 * g_.tailleValeur;
        const auto place = [&](bool droite) {
            const double a = droite ? x + 8 : x - 8 - largeur, b = droite ? x + 8 + largeur : x - 8;
            if (a < g_.gauche || b > droite_) return false;
            const auto jour = static_cast<std::size_t>(std::max(0.0, (x - g_.gauche) / pasJour_));
            for (std::size_t k = 0; k < marques_.size(); ++k) {
                const double xk = XJour(k);
                if (k != jour && xk + pasJour_ / 2 > a && xk - pasJour_ / 2 < b && marques_[k].first < dessous &&
                    dessus < marques_[k].second)
                    return false;
            }
            for (const auto& [haut, xa] : fleches_)
                if (haut == enHaut && std::abs(xa - x) > 1e-6 && xa + 5 > a && xa - 5 < b) return false;
            for (const auto& [haut, ea, eb] : etiquettes_)
                if (haut == enHaut && ea < b && a < eb) return false;
            for (const auto& v : valeurs_)
                if (v[0] < b && a < v[2] && v[1] < dessous && dessus < v[3]) return false;
            return true;
        };
        const bool prefere = x < droite_ - 120 && x + 8 + largeur <= droite_;
        for (const bool aDroite : {prefere, !prefere}) {
            if (!place(aDroite)) continue;
            etiquettes_.emplace_back(enHaut, aDroite ? x + 8 : x - 8 - largeur, aDroite ? x + 8 + largeur : x - 8);
            corps_ += Texte(aDroite ? x + 8 : x - 8, yTexte, g_.tailleValeur, aDroite ? "" : " text-anchor=\"end\"",
                            texte);
            return;
        }
    }
}

// Where the panel's arrows stand: each figure off its scale, at its day's x
// (its series' within the day, for ranges side by side); and what their
// labels stay off.
void Toile::ReleveFleches(const Panneau& panneau) {
    fleches_.clear();
    etiquettes_.clear();
    const double n = static_cast<double>(panneau.series.size());
    for (std::size_t k = 0; k < panneau.series.size(); ++k) {
        const Serie& s = panneau.series[k];
        const double decalage =
            TraceDe(panneau.grandeur) == Trace::Plage ? (static_cast<double>(k) - (n - 1) / 2) * pasJour_ * 0.8 / n : 0;
        for (std::size_t j = 0; j < s.haut.size(); ++j)
            for (const auto& [v, hors] : {std::pair{s.bas[j], hors_.bas[k][j]}, std::pair{s.haut[j], hors_.haut[k][j]}})
                if (Hors(v, hors)) fleches_.emplace_back(*v > echelle_.haut(), XJour(j) + decalage);
    }
    ReleveMarques(panneau);
    ReleveValeurs(panneau);
}

// Per day, the vertical extent of the marks of its figures that count: a
// marker's size around each (a unit for a bar's end), a bar down to zero.
void Toile::ReleveMarques(const Panneau& panneau) {
    constexpr double Rien = 1e300;
    marques_.assign(resume_.jourPresent.size(), {Rien, -Rien});
    const Trace trace = TraceDe(panneau.grandeur);
    const bool barres = trace == Trace::Barres;
    const double marqueur = trace == Trace::Points || trace == Trace::Lignes || ALegende(panneau) ? 4 : 1;
    for (const Serie& s : Comptee(panneau).series)
        for (std::size_t j = 0; j < s.haut.size() && j < marques_.size(); ++j)
            for (const auto* v : {&s.bas[j], &s.haut[j]})
                if (*v) {
                    const double y = YBorne(**v);
                    marques_[j].first = std::min({marques_[j].first, y - marqueur, barres ? Y(0) - 2 : Rien});
                    marques_[j].second = std::max({marques_[j].second, y + marqueur, barres ? Y(0) : -Rien});
                }
}

// The boxes of the figures the traces write beside their marks: the month's
// highest and lowest of a range, the wettest day's, the strongest gust's.
void Toile::ReleveValeurs(const Panneau& panneau) {
    valeurs_.clear();
    const Quantite& q = QuantiteDe(panneau.grandeur);
    const double n = static_cast<double>(panneau.series.size());
    for (std::size_t k = 0; k < panneau.series.size(); ++k) {
        const bool rafale = q.trace == Trace::Points && EstRafale(panneau.series[k]);
        if (!rafale && !(k == 0 && (q.trace == Trace::Plage || q.trace == Trace::Barres))) continue;
        const ChiffresSerie c = ComptePossibles(panneau, k);
        const double x0 = q.trace == Trace::Plage ? -(n - 1) / 2 * pasJour_ * 0.8 / n : 0;
        for (const bool enHaut : {true, false}) {
            const auto& e = enHaut ? c.max : c.min;
            if (!e || !(enHaut ? q.valeursHaut || rafale : q.valeursBas && q.trace == Trace::Plage)) continue;
            const auto j = static_cast<std::size_t>(e->jour - 1);
            const auto& v = (enHaut ? panneau.series[k].haut : panneau.series[k].bas)[j];
            if (Hors(v, (enHaut ? hors_.haut : hors_.bas)[k][j])) continue;
            const double y = q.trace == Trace::Plage ? (enHaut ? YBorne(*v) - 3 : YBorne(*v) + 11)
                                                     : YBorne(*v) - (rafale ? 6 : 3);
            valeurs_.push_back(BoiteValeur(XJour(j) + x0, y,
                                           Figure(panneau, *v) + MarqueTexte(doutes_.De(k, enHaut, j), l_)));
        }
    }
}

void Toile::Plages(const Panneau& panneau, const Quantite& d) {
    const double n = static_cast<double>(panneau.series.size());
    const double largeurSerie = pasJour_ * 0.8 / n;
    const double largeurBarre = std::min(pasJour_ * 0.45, largeurSerie * 0.7);
    std::optional<ChiffresSerie> mois;
    if (d.valeursBas) mois = ComptePossibles(panneau, 0);
    for (std::size_t j = 0; j < resume_.jourPresent.size(); ++j) {
        OuvreJour(panneau, j);
        for (std::size_t k = 0; k < panneau.series.size(); ++k) {
            const Serie& s = panneau.series[k];
            const Style& st = StyleDe(d, s);
            if (!s.bas[j] && !s.haut[j]) continue;
            const double x = XJour(j) + (static_cast<double>(k) - (n - 1) / 2) * largeurSerie;
            const double vHaut = s.haut[j] ? *s.haut[j] : *s.bas[j], vBas = s.bas[j] ? *s.bas[j] : *s.haut[j];
            // The bar spans the figures that count: an impossible end is its
            // arrow alone.
            const std::optional<double> bas = Dessinee(s.bas[j], k, false, j), haute = Dessinee(s.haut[j], k, true, j);
            double yHaut = YBorne(vHaut), yBas = YBorne(vBas);
            if (bas || haute) {
                yHaut = YBorne(haute ? *haute : *bas);
                yBas = YBorne(bas ? *bas : *haute);
                if (yBas - yHaut < 2) {
                    yHaut = std::clamp((yHaut + yBas) / 2 - 1, haut_, haut_ + HauteurTrace - 2);
                    yBas = yHaut + 2;
                }
                corps_ += "<rect x=\"" + Nb(x - largeurBarre / 2) + "\" y=\"" + Nb(yHaut) + "\" width=\"" +
                          Nb(largeurBarre) + "\" height=\"" + Nb(yBas - yHaut) + "\"" +
                          (fondBarres_ ? "" : Remplissage(st.couleur)) + "/>\n";
                if (ALegende(panneau)) Marqueur(st.marque, x, yHaut, st.couleur);
            }
            const bool horsHaut = Hors(s.haut[j], hors_.haut[k][j]), horsBas = Hors(s.bas[j], hors_.bas[k][j]);
            if (horsHaut) Fleche(x, vHaut > echelle_.haut(), Figure(panneau, vHaut), doutes_.De(k, true, j));
            if (horsBas && !(horsHaut && (vBas > echelle_.haut()) == (vHaut > echelle_.haut())))
                Fleche(x, vBas > echelle_.haut(), Figure(panneau, vBas), doutes_.De(k, false, j));
            // The month's warmest and coldest days, their figures beside their ends.
            const int jour = static_cast<int>(j) + 1;
            if (mois && mois->max && mois->max->jour == jour && !horsHaut)
                Valeur(x, yHaut - 3, Figure(panneau, vHaut) + TexteXml(MarqueTexte(doutes_.De(k, true, j), l_)));
            if (mois && mois->min && mois->min->jour == jour && !horsBas)
                Valeur(x, yBas + 11, Figure(panneau, vBas) + TexteXml(MarqueTexte(doutes_.De(k, false, j), l_)));
        }
        corps_ += "</g>\n";
    }
}

// The height of the bar of a figure too small for its scale.
constexpr double MoindreBarre = 2;

void Toile::Barres(const Panneau& panneau, const Quantite& d) {
    const Serie& s = panneau.series.front();
    const double zero = Y(0);
    // The figure written above its bar: the month's highest, where the
    // quantity writes it (the wettest day), so that no label meets the next bar.
    const auto max = d.valeursHaut ? ComptePossibles(panneau, 0).max : std::nullopt;
    for (std::size_t j = 0; j < s.haut.size(); ++j) {
        OuvreJour(panneau, j);
        if (s.haut[j]) {
            const double v = *s.haut[j];
            const double y = YBorne(v);
            if (!Dessinee(s.haut[j], 0, true, j)) {
                // An impossible figure: its arrow alone.
            } else if (Dixiemes(v) == 0) {
                // A zero is no bar but a ring on the axis, apart from a gap.
                corps_ += "<circle class=\"zero\" cx=\"" + Nb(XJour(j)) + "\" cy=\"" + Nb(zero) +
                          "\" r=\"2\" stroke=\"" + d.series[0].style.couleur + "\"/>\n";
            } else {
                // From zero, in proportion; the least figure keeps two units,
                // clear of the frame's line under a scale a storm sets.
                const double haut = std::min(y, zero - MoindreBarre), bas = std::max(y, zero);
                const double yBarre = v >= 0 ? haut : zero;
                corps_ += "<rect x=\"" + Nb(XJour(j) - pasJour_ * 0.3) + "\" y=\"" + Nb(yBarre) + "\" width=\"" +
                          Nb(pasJour_ * 0.6) + "\" height=\"" + Nb(v >= 0 ? zero - haut : std::max(bas - zero, MoindreBarre)) +
                          "\"/>\n";
            }
            if (Hors(s.haut[j], hors_.haut[0][j]))
                Fleche(XJour(j), v > echelle_.haut(), Figure(panneau, v), doutes_.De(0, true, j));
            else if (max && max->jour == static_cast<int>(j) + 1 && Dixiemes(v) > 0)
                Valeur(XJour(j), y - 3, Figure(panneau, v) + TexteXml(MarqueTexte(doutes_.De(0, true, j), l_)));
        }
        corps_ += "</g>\n";
    }
}

void Toile::Points(const Panneau& panneau, const Quantite& d) {
    const Panneau compte = Comptee(panneau);
    for (const Serie& s : compte.series) {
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
            if (Dessinee(s.haut[j], k, true, j)) Marqueur(st.marque, XJour(j), YBorne(v), st.couleur);
            if (Hors(s.haut[j], hors_.haut[k][j])) {
                Fleche(XJour(j), v > echelle_.haut(), Figure(panneau, v), doutes_.De(k, true, j));
            } else if (EstRafale(s)) {
                // The month's strongest gust, its figure above its mark.
                const auto max = ComptePossibles(panneau, k).max;
                if (max && max->jour == static_cast<int>(j) + 1)
                    Valeur(XJour(j), YBorne(v) - 6, Figure(panneau, v) + TexteXml(MarqueTexte(doutes_.De(k, true, j), l_)));
            }
        }
        corps_ += "</g>\n";
    }
}

// A series' figures joined day to day where one follows another.
void Toile::Ligne(const std::vector<std::optional<double>>& v, const Style& st, double epaisseur) {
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
void Toile::Lignes(const Panneau& panneau, const Quantite& d) {
    for (const Serie& s : Comptee(panneau).series) {
        const Style& st = StyleDe(d, s);
        Ligne(s.haut, st, 1.6);
        Ligne(s.bas, st, 0.9);
    }
    for (std::size_t j = 0; j < resume_.jourPresent.size(); ++j) {
        OuvreJour(panneau, j);
        for (std::size_t k = 0; k < panneau.series.size(); ++k) {
            const Serie& s = panneau.series[k];
            const Style& st = StyleDe(d, s);
            const auto bas = Dessinee(s.bas[j], k, false, j), haute = Dessinee(s.haut[j], k, true, j);
            if (haute) Marqueur(st.marque, XJour(j), YBorne(*haute), st.couleur);
            if (bas && !haute) Marqueur(st.marque, XJour(j), YBorne(*bas), st.couleur);
            const bool horsHaut = Hors(s.haut[j], hors_.haut[k][j]), horsBas = Hors(s.bas[j], hors_.bas[k][j]);
            if (horsHaut)
                Fleche(XJour(j), *s.haut[j] > echelle_.haut(), Figure(panneau, *s.haut[j]), doutes_.De(k, true, j));
            if (horsBas && !(horsHaut && (*s.bas[j] > echelle_.haut()) == (*s.haut[j] > echelle_.haut())))
                Fleche(XJour(j), *s.bas[j] > echelle_.haut(), Figure(panneau, *s.bas[j]), doutes_.De(k, false, j));
        }
        corps_ += "</g>\n";
    }
}

void Toile::Dessine(const Panneau& panneau, int numero) {
    const Quantite& d = QuantiteDe(panneau.grandeur);
    const StationLue& station = resume_.stations[static_cast<std::size_t>(panneau.station)];
    const std::string unite = panneau.unite.empty() ? "" : " (" + TexteXml(panneau.unite) + ")";
    const std::string titre = TexteXml(TitrePanneau(panneau, d, l_)) + unite;
    // The bars' colour, when they have one, is the panel's, which they take.
    fondBarres_ = nullptr;
    if (d.trace == Trace::Barres) fondBarres_ = d.series[0].style.couleur;
    if (d.trace == Trace::Plage && !panneau.series.empty()) {
        fondBarres_ = StyleDe(d, panneau.series.front()).couleur;
        for (const Serie& s : panneau.series)
            if (std::string_view(StyleDe(d, s).couleur) != fondBarres_) fondBarres_ = nullptr;
    }
    corps_ += "<g id=\"panneau-" + std::to_string(numero) + "\"" +
              (fondBarres_ ? Remplissage(fondBarres_, d.classe) : " class=\"" + std::string(d.classe) + "\"") +
              // The size and top of the days' hover targets, which they take from here.
              " style=\"width:" + Nb(pasJour_) + "px;height:" + Nb(HauteurTrace) + "px;--y:";
    const std::size_t haut = corps_.size(); // the plot's top, once its title and legend are set
    corps_ += "px\">\n<title>" + TexteXml(IsoleAttribut(station.nom)) + " : " + titre + "</title>\n";
    y_ += 18;
    // The legend at the right of the title, or under it when they would meet
    // (each measured by LargeurTexte's rule). The page's narrow panel breaks
    // its title into lines of the width that rule gives.
    std::size_t caracteres = 0;
    if (g_.tousLesJours) {
        corps_ += Texte(g_.gauche, y_, 13, "", titre);
        caracteres = Caracteres(titre);
    } else {
        const std::string brut = TitrePanneau(panneau, d, l_) + (panneau.unite.empty() ? "" : " (" + panneau.unite + ")");
        const auto lignes = Coupe(brut, CaracteresDans(13, g_.largeur - 8));
        for (std::size_t k = 0; k < lignes.size(); ++k) {
            corps_ += Texte(8, y_, 13, "", lignes[k]);
            if (k + 1 < lignes.size()) y_ += 16;
        }
        caracteres = Caracteres(lignes.back());
    }
    const double debutTitre = g_.tousLesJours ? g_.gauche : 8;
    if (ALegende(panneau) &&
        debutTitre + LargeurTexte(13, caracteres) > droite_ - LargeurLegende(panneau) - 8)
        y_ += 16;
    Legende(d, panneau);
    haut_ = y_ + (g_.tousLesJours ? 6 : 8);
    corps_.insert(haut, Nb(haut_));

    // The scale is set by the figures that are not off it.
    hors_ = Aberrants(panneau);
    doutes_ = Juge(panneau);
    const Trace trace = d.trace;
    echelle_ = EchellePanneau(panneau, hors_, HauteurTrace);
    ElargitPourReperes(panneau);
    ReleveFleches(panneau);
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
void Toile::ElargitPourReperes(const Panneau& panneau) {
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
void Toile::Reperes(const Panneau& panneau) {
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
        for (long long k = e.kBas; k <= e.kHaut; ++k) {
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
        // The usual running total, dotted, under the month's.
        std::string normal;
        for (std::size_t j = 0; j < r.cumulNormal.size(); ++j)
            normal += (normal.empty() ? "M" : "L") + Nb(XJour(j)) + " " +
                      Nb(y(static_cast<double>(r.cumulNormal[j]) / 10));
        if (!normal.empty())
            corps_ += "<path class=\"cumul-normal\" d=\"" + normal +
                      "\" fill=\"none\" stroke=\"#333333\" stroke-width=\"1.5\" stroke-dasharray=\"1,3\"/>\n";
        corps_ += "<path class=\"cumul\" d=\"" + trace +
                  "\" fill=\"none\" stroke=\"#333333\" stroke-width=\"1.5\"/>\n";
        noms.emplace_back(Phrase(l_, Cle::CtxCumul, {panneau.unite}), "#333333", false);
        if (!normal.empty())
            noms.emplace_back(ans(std::string(Mot(l_, Cle::CtxCumulNormal)), r.ansPluie), "#333333", true);
        if (ym) {
            corps_ += "<path class=\"moyenne\" d=\"M" + Nb(XJour(r.cumulPluie.size() - 1) - pasJour_) + " " +
                      Nb(*ym) + "H" + Nb(droite) +
                      "\" stroke=\"#333333\" stroke-width=\"2.5\" stroke-dasharray=\"2,2\"/>\n";
            noms.emplace_back(Phrase(l_, Cle::CtxMoyenneMois,
                                     {ans(std::string(Mot(l_, Cle::CtxPluie)), r.ansPluie),
                                      Decimal(*r.pluieMoyenne, 1, l_) + "\u202f" + panneau.unite}),
                              "#333333", true);
        }
    }
    legendeReperes_ = std::move(noms); // named under the day numbers
}

void Toile::LegendeReperes(const std::vector<std::tuple<std::string, const char*, bool>>& noms) {
    // Each name on as many lines as the panel's width holds (LargeurTexte's
    // rule), under its symbol's line.
    const double place = g_.largeur - (g_.gauche + 24) - 2;
    const std::size_t caracteres = std::max<std::size_t>(8, CaracteresDans(g_.tailleLegende, place));
    for (const auto& [nom, couleur, pointille] : noms) {
        y_ += g_.tailleLegende + 3;
        corps_ += "<path d=\"M" + Nb(g_.gauche) + " " + Nb(y_ - 4) + "h20\" stroke=\"" + couleur +
                  "\" stroke-width=\"1.5\"" + (pointille ? " stroke-dasharray=\"2,3\"" : "") + "/>\n";
        // A colon stays with the word before it, as French sets it.
        std::string texte = nom;
        for (std::size_t p = 0; (p = texte.find(" : ", p)) != std::string::npos; p += 2)
            texte.replace(p, 1, "\u00a0");
        const std::vector<std::string> lignes = CoupeMots(texte, caracteres);
        for (std::size_t k = 0; k < lignes.size(); ++k) {
            if (k > 0) y_ += g_.tailleLegende + 2;
            corps_ += Texte(g_.gauche + 24, y_, g_.tailleLegende, "", lignes[k]);
        }
    }
    if (!noms.empty()) y_ += 4;
}

std::string Toile::Traits(const std::string& id, double y) const {
    std::string ticks;
    for (std::size_t j = 0; j < resume_.jourPresent.size(); ++j)
        ticks += "M" + Nb(XJour(j)) + " " + Nb(y) + "v3";
    return "<path id=\"" + id + "\" class=\"traits\" d=\"" + ticks + "\" stroke=\"#888888\" stroke-width=\"1\"/>\n";
}

std::string Toile::Jours(const std::string& id, double y) const {
    const std::string ordonnee = y == 0 ? "" : " y=\"" + Nb(y) + "\"";
    std::string jours, weekends;
    for (std::size_t j = 0; j < resume_.jourPresent.size(); ++j) {
        const int jour = static_cast<int>(j) + 1;
        const int semaine = JourDeSemaine(resume_.an, resume_.mois, jour);
        // A weekend is a dark mark under its day, which prints in black and
        // white; under a narrow panel every other day is numbered.
        if (semaine == 0 || semaine == 6)
            weekends += "M" + Nb(XJour(j) - pasJour_ / 2 + 1) + " " + Nb(y + 3) + "h" + Nb(pasJour_ - 2);
        if (!g_.tousLesJours && jour % 2 == 0 && jour != enCours_) continue;
        jours += "<text x=\"" + Nb(XJour(j)) + "\"" + ordonnee +
                 (jour == enCours_ ? " font-weight=\"bold\""
                  : AVenir(j)      ? " class=\"avenir\" fill=\"#707070\""
                                   : "") +
                 ">" + std::to_string(jour) + "</text>\n";
    }
    std::string axe = "<g id=\"" + id + "\" class=\"numeros\">\n<g font-size=\"" + std::to_string(g_.tailleJour) +
                      "\" text-anchor=\"middle\">\n" + jours + "</g>\n";
    if (!weekends.empty())
        axe += "<path class=\"weekend\" d=\"" + weekends + "\" stroke=\"#555555\" stroke-width=\"2.5\"/>\n";
    return axe + "</g>\n";
}

std::string Toile::AxeCommun() const {
    return Traits("traits", 0) + Jours("jours", 0);
}

std::string Toile::Reference(const char* nom, std::vector<double> AxesPage::*places, double y) {
    if (!axes_) return std::string("<use href=\"#") + nom + "\" y=\"" + Nb(y) + "\"/>\n";
    // On the page each axis is drawn where it stands, once per place, so
    // that a panel's axis shows as its own would.
    std::vector<double>& ici = (*axes_).*places;
    const auto k = static_cast<std::size_t>(std::find(ici.begin(), ici.end(), y) - ici.begin());
    if (k == ici.size()) ici.push_back(y);
    return std::string("<use href=\"#") + nom + "-" + std::to_string(k + 1) + "\"/>\n";
}

void Toile::AxeJours() {
    y_ += 12;
    corps_ += Reference("jours", &AxesPage::jours, y_);
    if (enCours_ > 0 && enCours_ <= resume_.nbJoursMois) {
        y_ += 12;
        const double x = XJour(static_cast<std::size_t>(enCours_ - 1));
        const char* ancre = x < 100 ? "start" : x > g_.largeur - 100 ? "end" : "middle";
        corps_ += Texte(x, y_, g_.tailleJour + 1,
                        std::string(" text-anchor=\"") + ancre + "\" font-style=\"italic\"", TexteXml(Mot(l_, Cle::JourEnCours)));
    }
    // The legend of the earlier years' marks under the days, clear of the
    // weekends' marks: the plot and its day numbers kept together.
    if (!legendeReperes_.empty()) y_ += 2;
    LegendeReperes(legendeReperes_);
    legendeReperes_.clear();
    y_ += 6;
}

std::string Toile::Seul(const Panneau& panneau, int numero) {
    corps_.clear();
    y_ = 0;
    Dessine(panneau, numero);
    AxeJours();
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + std::to_string(g_.largeur) + " " +
           Nb(y_ + 4) + "\">\n" + corps_ + "</svg>\n";
}

std::string DessinePanneau(const ResumeLu& resume, const Panneau& panneau, int numero, DateLocale aujourdhui,
                           AxesPage& axes) {
    Toile toile(resume, aujourdhui, PourPage);
    toile.SurPage(axes);
    return toile.Seul(panneau, numero);
}

std::string AxePanneaux(const ResumeLu& resume, DateLocale aujourdhui, const AxesPage& axes) {
    const Toile toile(resume, aujourdhui, PourPage);
    std::string axe;
    for (std::size_t k = 0; k < axes.traits.size(); ++k)
        axe += toile.Traits("traits-" + std::to_string(k + 1), axes.traits[k]);
    for (std::size_t k = 0; k < axes.jours.size(); ++k)
        axe += toile.Jours("jours-" + std::to_string(k + 1), axes.jours[k]);
    return axe;
}

} // namespace rm::graphe
