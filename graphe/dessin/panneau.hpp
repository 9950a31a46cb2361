// One panel of the page: one quantity of one station over the month, drawn
// on a canvas of the page's panel width with its own day axis.
#pragma once

#include "graphe/modele/resume_lu.hpp"
#include "platform/platform.hpp"

#include <string>
#include <vector>

namespace rm::graphe {

// The places of the day axes the page's panels show by reference: every
// panel's axis at one of them, each drawn once.
struct AxesPage {
    std::vector<double> traits, jours; // the ticks' tops, the day numbers' baselines
};

// One panel of the page (numero its place among all, from 1), drawn by the
// picture's code at the page's width, with its own day axis (every other day
// numbered, weekends marked) shown by reference to one of axes, which it adds
// to: an inline <svg> element with its viewBox.
std::string DessinePanneau(const ResumeLu& resume, const Panneau& panneau, int numero, DateLocale aujourdhui,
                           AxesPage& axes);

// The day axes the page's panels show ("#traits-K", "#jours-K"), for the
// page to hold once.
std::string AxePanneaux(const ResumeLu& resume, DateLocale aujourdhui, const AxesPage& axes);

} // namespace rm::graphe
