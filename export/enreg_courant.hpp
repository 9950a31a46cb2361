// The record just read and the loop values taken from it.
#pragma once

#include "export/releve.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace rm {

struct EnregCourant {
    Releve releve;             // field 0 and the readings of the plan
    std::string_view DateLue;  // characters 1 to 10 of field 0
    std::string DateCour;      // the date text of the day being accumulated
    std::int32_t Heures = 0;
    std::int32_t Minutes = 0;
    std::string_view HeureLue; // characters 12 to 16 of field 0
    std::uint16_t TimeOld = 0; // minute of the day, modulo 65536
    std::uint16_t TimeNew = 0;
    // Minutes since the previous record, or 0 when the clock did not move
    // forward. Wider than the minute values so that a long gap counts in full.
    std::int32_t Intervalle = 0;
};

} // namespace rm
