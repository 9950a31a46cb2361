// The station table: the stations that line 1 of the export names, their
// kinds, and where each one's readings stand among a record's readings.
#pragma once

#include "stats/catalogue.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace rm {

inline constexpr int MaxStations = 20;

// The stations of line 1, numbered 1 to nbstations in the order of their
// fields; entry 0 of each table is unused.
struct TableStations {
    int nbstations = 0;
    std::array<std::string, MaxStations + 1> TabNomStations;  // the whole header field
    std::array<std::string, MaxStations + 1> TabIdStations;   // the next field, spaces removed
    std::array<int, MaxStations + 1> TabNumColStations{};     // index of the station's field
    std::array<const Genre*, MaxStations + 1> TabGenreStations{}; // kind, from the name
    // A record's readings come station after station, each station's in
    // catalogue order: station N's measurement I is reading
    // TabPremiereLecture[N] + I. nbLectures counts them all.
    std::array<std::uint32_t, MaxStations + 1> TabPremiereLecture{};
    std::uint32_t nbLectures = 0;
};

} // namespace rm
