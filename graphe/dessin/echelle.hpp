// A panel's vertical scale: which figures set it (all but those Aberrants
// puts off it), and its ticks.
#pragma once

#include "graphe/chiffres/chiffres.hpp"
#include "graphe/modele/resume_lu.hpp"

#include <string>
#include <vector>

namespace rm::graphe {

// The y axis of a panel: ticks at k * pas for k from kBas to kHaut, pas being
// mantisse * 10^exposant with mantisse 1, 2 or 5.
struct Echelle {
    long long kBas = 0, kHaut = 1;
    int mantisse = 1, exposant = 0;
    double pas = 1;
    double bas() const { return static_cast<double>(kBas) * pas; }
    double haut() const { return static_cast<double>(kHaut) * pas; }
};

// The coarsest ticks, at most six, that span bas to haut.
Echelle ChoisitEchelle(double bas, double haut);

// A tick's label, "21,5" or "-5": k * pas with the language's decimal separator.
std::string Graduation(const Echelle& e, long long k, Langue langue = Langue::Francais);

// A panel's scale, set by its figures that hors does not put off it: from
// zero for bars, not below zero for figures that all are positive, with room
// above (and below) for the figures its quantity writes beside its marks in
// a plot hauteurTrace units high.
Echelle EchellePanneau(const Panneau& panneau, const HorsEchelle& hors, double hauteurTrace);

} // namespace rm::graphe
