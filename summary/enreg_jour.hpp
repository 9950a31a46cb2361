// Day record lines: one finished day's figures as one line of the table, the
// date cell then every station's cells in catalogue order, each followed by
// ";", with every "9999.0" shown as " ---- ".
#pragma once

#include "stats/stations.hpp"
#include "stats/stats_jour.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rm {

struct JoursEnreg {
    std::string LigneEnreg;                 // the line built last
    std::vector<std::string> TabLigneEnreg; // the stored lines, oldest first
    std::int64_t NbEnreg = 0;
};

// Builds the finished day's line from DateCour and every station's figures,
// stores it as the next entry of TabLigneEnreg and counts it in NbEnreg.
// There is no limit on the number of days stored.
void EnregJour(const TableStations& stations, std::string_view DateCour, const StatsJour& stats,
               JoursEnreg& jours);

} // namespace rm
