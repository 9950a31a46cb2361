// Line 1 of the export: the stations it names, and the plan of the fields
// read from every record for them.
#pragma once

#include "export/lecteur.hpp"
#include "stats/stations.hpp"

namespace rm {

// Reads line 1 into the station table, then drops lines 2 to 7. A field is a
// station when its first three characters, spaces removed, are exactly ISS,
// AGR, INT or BAR; the next field (spaces removed, "" when there is none) is
// its id. Sets TabPremiereLecture and nbLectures. Throws an export-layout
// failure, once the whole line has been examined, when it names more than 20
// stations.
void LitStations(LecteurExport& lecteur, TableStations& stations);

// The fields a record is read for: station after station, each station's
// catalogued fields in catalogue order, so that reading TabPremiereLecture[N]
// + I is station N's measurement I.
PlanLecture PlanChamps(const TableStations& stations);

} // namespace rm
