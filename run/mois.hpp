// One monthly run: picks the report month from today's date, reads that
// month's export from the folder and writes its summary beside it.
#pragma once

#include "platform/platform.hpp"

#include <string>

namespace rm {

inline constexpr int StatutEchec = 217;

// Runs the whole month in dossier ("" for the current folder) with the given
// platform services, and gives the exit status: 0 after a successful run and
// after the export-cannot-be-opened prompt, 217 after any other failure, whose
// report has then gone to standard error.
int ExecuteMois(Plateforme& plateforme, const std::string& dossier);

} // namespace rm
