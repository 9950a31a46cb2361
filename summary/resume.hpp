// The summary table: header rows built as the stations are registered, one
// flag per column that stays true while no stored day line has had a value
// there, and the writing of the whole table with those empty columns left out.
#pragma once

#include "stats/stations.hpp"
#include "platform/platform.hpp"
#include "summary/enreg_jour.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rm {

struct TableResume {
    std::string Ligne1; // the column template: one cell per table column
    std::string Ligne2, Ligne3, Ligne4; // the label rows
    std::vector<std::uint8_t> TabColVide; // per template field: 1 while empty
};

// Sets the header rows to their first cells.
void InitEntetes(TableResume& resume);

// Appends station N's cells to the four header rows: name, id and nbcol - 2
// blank cells to Ligne1; the kind's label cells to Ligne2 to Ligne4.
void AjouteEnteteStation(const TableStations& stations, int N, TableResume& resume);

// One flag per field of Ligne1 (M + 2 of them), every flag true.
void InitColVides(TableResume& resume);

// Clears the flag of every field of ligne whose text, spaces removed, is not
// exactly "----".
void MarqueColonnesPleines(std::string_view ligne, TableResume& resume);

// The row with its left-out columns removed: field 0, then every field 1 to M
// whose flag is false, each followed by ";".
std::string Raccourcit(std::string_view ligne, const TableResume& resume);

// Writes the table to fichier: station row, dash row, rows 2 to 4, dash row,
// then every stored day line, shortened, each ended by CR LF. A station none
// of whose columns is retained adds no cell to the station row. Throws an
// input/output failure (nom names the file) when a write fails.
void EcritResume(const TableStations& stations, const JoursEnreg& jours, const TableResume& resume,
                 FichierEcriture& fichier, const std::string& nom);

} // namespace rm
