// The record just read and the loop values taken from it: every line from
// line 8 on is one record whose field 0 is its timestamp ("15/03/2024 06:40":
// date text in characters 1 to 10, hour in 12 and 13, minute in 15 and 16).
#pragma once

#include "export/releve.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace rm {

class LecteurExport;
class PlanLecture;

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

// Reads the first record: sets its readings (see LecteurExport::
// LitEnregistrement), DateCour, Heures, Minutes, HeureLue and TimeOld.
// Throws a conversion failure when the hour or minute text is not a whole
// number.
void LitPremiereLigne(LecteurExport& lecteur, const PlanLecture& plan, EnregCourant& enreg);

// Reads the next record: sets its readings, DateLue, Heures, Minutes,
// HeureLue, TimeNew and Intervalle (from TimeOld, which it leaves alone).
// Requires that the end-of-export test was false. Fails as LitPremiereLigne.
void LitLigneSuivante(LecteurExport& lecteur, const PlanLecture& plan, EnregCourant& enreg);

} // namespace rm
