// Reading the records of the export: every line from line 8 on is one record
// whose field 0 is its timestamp ("15/03/2024 06:40": date text in characters
// 1 to 10, hour in 12 and 13, minute in 15 and 16).
#pragma once

#include "export/enreg_courant.hpp"
#include "export/lecteur.hpp"

namespace rm {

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
