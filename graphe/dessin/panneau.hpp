// One panel of the page: one quantity of one station over the month, drawn
// on a canvas of the page's panel width with its own day axis.
#pragma once

#include "graphe/modele/resume_lu.hpp"
#include "platform/platform.hpp"

#include <string>

namespace rm::graphe {

// One panel of the page (numero its place among all, from 1), drawn by the
// picture's code at the page's width, with its own day axis (every other day
// numbered, weekends marked): an inline <svg> element with its viewBox.
std::string DessinePanneau(const ResumeLu& resume, const Panneau& panneau, int numero, DateLocale aujourdhui);

} // namespace rm::graphe
