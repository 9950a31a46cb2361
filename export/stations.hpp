// The export's layout: line 1 names the stations, lines 2 to 7 are dropped,
// and every later line is one record whose field 0 is its timestamp
// ("15/03/2024 06:40": date text in characters 1 to 10, hour in 12 and 13,
// minute in 15 and 16).
#pragma once

#include "export/lecteur.hpp"
#include "export/texte.hpp"
#include "stats/catalogue.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rm {

inline constexpr int MaxStations = 20;

// The most measurements a kind reads from a record.
inline constexpr std::size_t MaxMesures = [] {
    std::size_t n = 0;
    for (const Genre& g : Genres) n = g.mesures.size() > n ? g.mesures.size() : n;
    return n;
}();

// The stations of line 1, numbered 1 to nbstations in the order of their
// fields; entry 0 of each table is unused.
struct TableStations {
    int nbstations = 0;
    std::array<std::string, MaxStations + 1> TabNomStations;  // the whole header field
    std::array<std::string, MaxStations + 1> TabIdStations;   // the next field, spaces removed
    std::array<int, MaxStations + 1> TabNumColStations{};     // index of the station's field
    std::array<const Genre*, MaxStations + 1> TabGenreStations{}; // kind, from the name
    std::size_t nbChampsLus = 1; // fields of a record that any station reads
    ChampsVoulus champsLus = ChampsVoulus::Premiers(1); // field 0 and every catalogued field
    // Where station N's measurement I (in catalogue order) lies in a record
    // read with champsLus.
    std::array<std::array<ChampsVoulus::Rang, MaxMesures>, MaxStations + 1> TabRangs{};
    // True when the readings of every station come one after the other in
    // champsLus, in catalogue order, station after station (no two stations
    // read the same field, and their fields do not interleave): station N's
    // measurement I is then entry TabPremiereLecture[N] + I of a record's
    // readings. The plain reading is only used then.
    bool lecturesSuivies = false;
    std::array<std::uint32_t, MaxStations + 1> TabPremiereLecture{};
};

// Sets nbChampsLus, champsLus, TabRangs, lecturesSuivies and TabPremiereLecture
// from the stations' columns and kinds.
void PlanChamps(TableStations& stations);

// The record just read and the loop values taken from it.
struct EnregCourant {
    std::string_view Ligne;
    // Where the fields of TableStations::champsLus lie in Ligne (see
    // LecteurExport::Bords), and how many fields the record has, up to
    // TableStations::nbChampsLus.
    const std::size_t* Bords = nullptr;
    std::size_t NbChamps = 0;
    // When the record was read in its plain form (LecteurExport::
    // LitEnregistrementSimple, only with TableStations::lecturesSuivies):
    // every catalogued reading, already converted, by its Rang's rang, which
    // is TabPremiereLecture[N] + I for station N's measurement I; Ligne,
    // Bords and NbChamps are then not set. nullptr otherwise.
    const Lecture* Lectures = nullptr;
    std::vector<Lecture> TabLectures; // what Lectures points into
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

    // The text of a field asked for, located by its Rang; requires its number
    // below NbChamps.
    std::string_view Champ(const ChampsVoulus::Rang& r) const {
        const std::size_t debut = Bords[r.debut] + 1;
        return {Ligne.data() + debut, Bords[r.fin] - debut};
    }
};

// Reads line 1 into the station table, then drops lines 2 to 7. A field is a
// station when its first three characters, spaces removed, are exactly ISS,
// AGR, INT or BAR; the next field (spaces removed, "" when there is none) is
// its id. Throws an export-layout failure, once the whole line has been
// examined, when it names more than 20 stations.
void LitStations(LecteurExport& lecteur, TableStations& stations);

// Reads the first record: sets Ligne, Bords, NbChamps, DateCour, Heures, Minutes,
// HeureLue and TimeOld. Throws a conversion failure when the hour or minute
// text is not a whole number.
void LitPremiereLigne(LecteurExport& lecteur, const TableStations& stations, EnregCourant& enreg);

// Reads the next record: sets DateLue, Heures, Minutes, HeureLue, TimeNew and
// Intervalle (from TimeOld, which it leaves alone), and either Lectures, when
// the record is in its plain form with the usual timestamp, or Ligne, Bords
// and NbChamps (Lectures then nullptr) for the general reading of the
// stations' fields. Requires that the end-of-export test was false. Fails as
// LitPremiereLigne.
void LitLigneSuivante(LecteurExport& lecteur, const TableStations& stations, EnregCourant& enreg);

} // namespace rm
