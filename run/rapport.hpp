// The failure report of a stopped run, as written to standard error.
#pragma once

#include "platform/echec.hpp"

#include <string>

namespace rm {

// "An unhandled exception occurred at $<operation>:", then "<kind>: <message>",
// then one indented line per trace step, innermost first, then an empty line.
std::string RapportEchec(const Echec& echec);

} // namespace rm
