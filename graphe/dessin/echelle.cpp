#include "graphe/dessin/echelle.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace rm::graphe {

namespace {

double Puissance10(int exposant) {
    double p = 1;
    for (int k = 0; k < exposant; ++k)
        p *= 10;
    for (int k = 0; k > exposant; --k)
        p /= 10;
    return p;
}

} // namespace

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

std::string Graduation(const Echelle& e, long long k, Langue langue) {
    long long entier = k * e.mantisse;
    for (int i = 0; i < e.exposant; ++i)
        entier *= 10;
    const bool negatif = entier < 0;
    std::string chiffres = std::to_string(negatif ? -entier : entier);
    if (e.exposant < 0) {
        const auto decimales = static_cast<std::size_t>(-e.exposant);
        if (chiffres.size() <= decimales) chiffres.insert(0, decimales + 1 - chiffres.size(), '0');
        chiffres.insert(chiffres.size() - decimales, 1, SeparateurDecimal(langue));
    }
    return (negatif ? "-" : "") + chiffres;
}

Echelle EchellePanneau(const Panneau& panneau, const HorsEchelle& hors, double hauteurTrace) {
    const Quantite& q = QuantiteDe(panneau.grandeur);
    double bas = 0, haut = 0;
    bool premier = q.trace != Trace::Barres; // bars stand on zero
    for (std::size_t k = 0; k < panneau.series.size(); ++k)
        for (std::size_t j = 0; j < panneau.series[k].haut.size(); ++j)
            for (const auto& [v, aberrant] : {std::pair{panneau.series[k].bas[j], hors.bas[k][j]},
                                              std::pair{panneau.series[k].haut[j], hors.haut[k][j]}}) {
                if (!v || aberrant) continue;
                bas = premier ? *v : std::min(bas, *v);
                haut = premier ? *v : std::max(haut, *v);
                premier = false;
            }
    if (q.trace == Trace::Barres && haut - bas < 1e-9) haut = bas + 1;
    // Figures off the scale, below or above it: their arrows' values are
    // written along that edge.
    bool horsDessous = false, horsDessus = false;
    for (std::size_t k = 0; k < panneau.series.size(); ++k)
        for (std::size_t j = 0; j < panneau.series[k].haut.size(); ++j)
            for (const auto& [v, aberrant] : {std::pair{panneau.series[k].bas[j], hors.bas[k][j]},
                                              std::pair{panneau.series[k].haut[j], hors.haut[k][j]}})
                if (v && aberrant) (*v < bas ? horsDessous : horsDessus) = true;
    // A little room, so that the highest figure does not sit on the frame,
    // and more where a figure is written above or below its mark or along
    // an edge, so that no mark within the scale reaches the text.
    const double marge = (haut - bas) * 0.04;
    const double place = (haut - bas) / (hauteurTrace - 28.0) * 14.0;
    // A scale of figures that are all positive does not go below zero,
    // unless a figure is written below them.
    if (q.trace != Trace::Barres) {
        const bool texteDessous = q.valeursBas || horsDessous;
        const double dessous = marge + (texteDessous ? place : 0);
        bas = bas >= 0 && !texteDessous ? std::max(0.0, bas - dessous) : bas - dessous;
    }
    // A scale stays within what the quantity can be (humidity to 100 %)
    // when its figures do: its room is then below the ceiling.
    const bool sousPlafond = q.plafond > 0 && haut <= q.plafond;
    haut += marge + (q.valeursHaut || horsDessus ? place : 0);
    if (sousPlafond) haut = std::min(haut, q.plafond);
    return ChoisitEchelle(bas, haut);
}

} // namespace rm::graphe
