// One monthly run: picks the report month from today's date, reads that
// month's export from the folder and writes its summary beside it.
#pragma once

#include "export/jeu_instructions.hpp"
#include "platform/platform.hpp"
#include "run/periode.hpp"
#include "stats/stats_jour.hpp"

#include <cstdint>

#include <string>
#include <vector>

namespace rm {

inline constexpr int StatutEchec = 217;

// Runs the whole month in dossier ("" for the current folder) with the given
// platform services, and gives the exit status: 0 after a successful run and
// after the export-cannot-be-opened prompt, 217 after any other failure, whose
// report has then gone to standard error.
int ExecuteMois(Plateforme& plateforme, const std::string& dossier);

// The same run for the month mois, whatever today's date: it writes the
// summary that the run of the 1st of the next month writes.
int ExecuteMois(Plateforme& plateforme, const std::string& dossier, const Periode& mois);

// What a test may set of a whole run: the instruction set the export reader
// scans with, and where to leave the count of the records it read by the
// fast way (their plain form), and where to keep the figures of every day
// line written, in their order, with the station table.
struct ReglagesEssai {
    JeuInstructions jeu = JeuInstructions::Meilleur;
    std::int64_t* enregistrementsSimples = nullptr;
    std::vector<StatsJour>* joursFinis = nullptr;
    TableStations* stations = nullptr;
};
int ExecuteMois(Plateforme& plateforme, const std::string& dossier, const ReglagesEssai& reglages);

} // namespace rm
