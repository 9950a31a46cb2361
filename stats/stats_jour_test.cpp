/*
 * Checks how a day's figures are started and folded, by feeding text records through the real
 * export reader. The fixture Jour sets up a table of one station, joins the fields into a
 * one-record file, reads it by the plan, then hands the result to InitStatsJour or MajStatsJour.
 * One StatsJour carries the state from record to record, so the order of the Record calls in a
 * test is the order of the day. A reading that cannot be taken is noted while the record is read
 * and thrown only when the figures are updated.
 */
#include "stats/stats_jour.hpp"

#include "platform/echec.hpp"
#include "stats/lit_stations.hpp"

#include "testsupport/fixtures.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace rm {
namespace {

using test::FichierTexte;

// One station of a kind at column 1, fed records built from its readings.
class Jour {
public:
    // The name also selects the kind, so it must be one that GenreStation knows.
    // TabPremiereLecture[1] stays 0, since the only station's readings start the list. The plan
    // comes last because it is made from the filled table.
    explicit Jour(const char* nom) {
        stations.nbstations = 1;
        stations.TabNomStations[1] = nom;
        stations.TabNumColStations[1] = 1;
        stations.TabGenreStations[1] = GenreStation(nom);
        stations.nbLectures = static_cast<std::uint32_t>(stations.TabGenreStations[1]->mesures.size());
        plan = PlanChamps(stations);
    }

    // Reads a record of these fields into enreg.
    void Lit(const std::vector<std::string>& champs) {
        std::string texte;
        for (std::size_t i = 0; i < champs.size(); ++i) texte += (i == 0 ? "" : ";") + champs[i];
        fichier_ = std::make_unique<FichierTexte>(texte + "\r\n");
        lecteur_ = std::make_unique<LecteurExport>(*fichier_, "t");
        lecteur_->LitEnregistrement(plan, enreg.releve);
    }

    // readings: offset -> text; every other field of the run holds "x".
    void Record(const std::string& heure, const std::vector<std::pair<int, std::string>>& lectures,
                int intervalle = 5) {
        // One field for column 0, then offsets 0 to offsetMax. The "x" is no number, so a plan
        // that read a field outside the catalogue would make the test fail.
        champs_.assign(1 + stations.TabGenreStations[1]->offsetMax() + 1, "x");
        // Measurements start out missing, so a test lists only the readings it is about.
        for (const Mesure& m : stations.TabGenreStations[1]->mesures) champs_[1 + m.offset] = "----";
        for (const auto& [offset, texte] : lectures) champs_[1 + offset] = texte;
        heure_ = heure;
        Lit(champs_);
        enreg.HeureLue = heure_;
        enreg.Intervalle = intervalle;
        if (premier_) InitStatsJour(stations, enreg, stats);
        else MajStatsJour(stations, enreg, stats);
        // Reached only if neither call threw: after a failed first record, the next one still
        // starts the day.
        premier_ = false;
    }

    // Goes through FigureJour because an extreme without a reading is held as an infinity, which
    // must come out as ValAbsente.
    double V(Figure f) const { return FigureJour(stats.TabFigures[1], f); }
    std::string_view H(Temps t) const { return stats.TabFigures[1].heures[t].Vue(); }

    TableStations stations;
    PlanLecture plan;
    EnregCourant enreg;
    StatsJour stats;

private:
    std::vector<std::string> champs_;
    std::unique_ptr<FichierTexte> fichier_;
    std::unique_ptr<LecteurExport> lecteur_;
    std::string heure_;
    bool premier_ = true;
};

// Only InitStatsJour runs here, so the one temperature has to serve as both minimum and maximum,
// with its time set twice.
TEST(StatsJour, ASingleRecordGivesItsOwnReadings) {
    Jour j("ISS");
    j.Record("06:40", {{0, "3.5"}, {1, "80"}, {16, "4.0"}, {18, "9.1"}, {26, "0.2"}, {29, "500"}, {30, "1.5"}});
    EXPECT_EQ(j.V(TempMin), 3.5);
    EXPECT_EQ(j.V(TempMax), 3.5);
    EXPECT_EQ(j.H(HTempMin), "06:40");
    EXPECT_EQ(j.H(HTempMax), "06:40");
    EXPECT_EQ(j.V(RafMax), 9.1);
    EXPECT_EQ(j.H(HRafMax), "06:40");
    EXPECT_EQ(j.V(PluieJour), 0.2);
    EXPECT_EQ(j.V(RadSol), 0.0); // the first reading is not added
    EXPECT_EQ(j.V(UVMax), 1.5);
}

// The second record matters: it shows that MajStatsJour also leaves extremes, times and the energy
// sum at their marks when nothing is present.
TEST(StatsJour, MissingReadingsKeepTheMarks) {
    Jour j("ISS");
    j.Record("00:00", {});
    j.Record("00:05", {});
    EXPECT_EQ(j.V(TempMin), ValAbsente);
    EXPECT_EQ(j.H(HTempMin), HeureAbsente);
    EXPECT_EQ(j.V(RadSol), ValAbsente);
    EXPECT_EQ(j.V(UVMax), ValAbsente);
    EXPECT_EQ(j.H(HVentMoyMax), HeureAbsente);
}

// At 00:05 the -1.0 beats both infinities and sets both extremes; -3.5 then lowers only the
// minimum and 2 raises only the maximum.
TEST(StatsJour, FirstPresentReadingSetsBothExtremesAndTimes) {
    Jour j("ISS");
    j.Record("00:00", {{0, " ---- "}});
    j.Record("00:05", {{0, "-1.0"}});
    j.Record("00:10", {{0, "- - - -"}});
    j.Record("00:15", {{0, "-3.5"}});
    j.Record("00:20", {{0, "2"}});
    EXPECT_EQ(j.V(TempMin), -3.5);
    EXPECT_EQ(j.H(HTempMin), "00:15");
    EXPECT_EQ(j.V(TempMax), 2.0);
    EXPECT_EQ(j.H(HTempMax), "00:20");
}

TEST(StatsJour, AnExtremeReachedAgainKeepsItsFirstTime) {
    Jour j("BAR");
    j.Record("07:00", {{0, "1010.0"}, {2, "990"}});
    j.Record("09:00", {{0, "1005.5"}, {2, "985"}});
    j.Record("12:00", {{0, "1012.0"}, {2, "995"}});
    j.Record("16:00", {{0, "1005.5"}, {2, "985"}});
    // Offset 1 is not among this kind's measurements, so the garbage is never converted.
    j.Record("18:00", {{0, "1012.0"}, {1, "garbage"}, {2, "995"}});
    EXPECT_EQ(j.H(HBarSeaMin), "09:00");
    EXPECT_EQ(j.H(HBarSeaMax), "12:00");
    EXPECT_EQ(j.V(BarAbsMin), 985.0);
    EXPECT_EQ(j.V(BarAbsMax), 995.0);
}

// The no-value mark is a value like any other: a real reading of 9999.0 is
// taken for it, so the next reading replaces it whatever its size.
TEST(StatsJour, AReadingOf9999IsTakenForTheMark) {
    Jour j("ISS");
    j.Record("00:00", {{0, "9999.0"}, {16, "9999"}, {30, "9999"}, {29, "0"}});
    j.Record("00:05", {{0, "50"}, {16, "3.0"}, {30, "1.0"}, {29, "9999"}});
    j.Record("00:10", {{0, "60"}, {16, "2.0"}, {30, "0.5"}, {29, "600"}});
    // Had 9999 been kept as a plain maximum, neither 50 nor 60 could have replaced it.
    EXPECT_EQ(j.V(TempMin), 50.0);
    EXPECT_EQ(j.V(TempMax), 60.0);
    EXPECT_EQ(j.H(HTempMin), "00:05");
    EXPECT_EQ(j.H(HTempMax), "00:10");
    EXPECT_EQ(j.V(VentMoyMax), 3.0);
    EXPECT_EQ(j.H(HVentMoyMax), "00:05");
    EXPECT_EQ(j.V(UVMax), 1.0);
    // 5 x 9999 / 60000 is no mark; 5 x 600 / 60000 is added to it.
    EXPECT_EQ(j.V(RadSol), 5 * 9999 / 60000.0 + 5 * 600 / 60000.0);
}

// A reading of the mark's own value is kept, then gives way to any later
// reading as the mark does, lower or higher.
TEST(StatsJour, AReadingOfTheMarksValueGivesWayLikeTheMark) {
    Jour j("ISS");
    j.Record("00:00", {{0, "9999"}, {18, "9999.0"}});
    j.Record("00:05", {{0, "10000"}, {18, "5"}});
    j.Record("00:10", {{0, "9999.0"}, {18, "3"}});
    // 9999 is below 10000, so it becomes the minimum at 00:10, but is held as +infinity; that is
    // why 20000 can replace it next.
    EXPECT_EQ(j.V(TempMin), ValAbsente);
    EXPECT_EQ(j.H(HTempMin), "00:10");
    j.Record("00:15", {{0, "20000"}});
    EXPECT_EQ(j.V(TempMin), 20000.0);
    EXPECT_EQ(j.H(HTempMin), "00:15");
    EXPECT_EQ(j.V(TempMax), 20000.0);
    EXPECT_EQ(j.H(HTempMax), "00:15");
    EXPECT_EQ(j.V(RafMax), 5.0);
    EXPECT_EQ(j.H(HRafMax), "00:05");
}

TEST(StatsJour, RainIsTheLastRecordsReading) {
    Jour a("ISS");
    a.Record("00:00", {{26, "0.2"}});
    a.Record("00:05", {{26, "0.4"}});
    a.Record("00:10", {});
    EXPECT_EQ(a.V(PluieJour), ValAbsente);
    Jour b("ISS");
    b.Record("00:00", {{26, "0.2"}});
    b.Record("00:05", {});
    b.Record("00:10", {{26, "0.6"}});
    EXPECT_EQ(b.V(PluieJour), 0.6);
}

TEST(StatsJour, EnergyWeighsEachReadingByItsInterval) {
    Jour a("ISS");
    a.Record("10:00", {{29, "500"}});
    a.Record("10:05", {{29, "600"}});
    a.Record("10:10", {{29, "300"}});
    // Exact equality holds because the terms are added in the same order as the fold adds them:
    // 0.05, then 0.025.
    EXPECT_EQ(a.V(RadSol), 0.0 + 5 * 600 / 60000.0 + 5 * 300 / 60000.0);
    EXPECT_DOUBLE_EQ(a.V(RadSol), 0.075);

    // With no first reading the sum stands at ValAbsente, and the first increment must replace it,
    // not be added to 9999.
    Jour b("ISS");
    b.Record("10:00", {});
    b.Record("10:05", {{29, "600"}});
    EXPECT_DOUBLE_EQ(b.V(RadSol), 0.05);

    // A long gap counts in full; a step back or a repeated minute adds 0.0.
    Jour c("ISS");
    // The interval is the last argument, not worked out from the times: 300 x 100 / 60000 = 0.5.
    c.Record("10:00", {});
    c.Record("15:00", {{29, "100"}}, 300);
    EXPECT_DOUBLE_EQ(c.V(RadSol), 0.5);
    Jour d("ISS");
    d.Record("10:05", {});
    d.Record("10:00", {{29, "100"}}, 0);
    // Zero, not ValAbsente: a present reading ends the mark even when its interval is 0.
    EXPECT_EQ(d.V(RadSol), 0.0);
}

TEST(StatsJour, MoisturesAndIndoorFiguresAreMinMax) {
    Jour a("AGR");
    a.Record("00:00", {{0, "5"}, {4, "14.9"}, {5, "12"}});
    a.Record("00:05", {{0, "-5"}, {4, "12"}, {5, "13"}});
    EXPECT_EQ(a.V(Temp1Min), -5.0);
    EXPECT_EQ(a.V(Moist1Max), 14.9);
    EXPECT_EQ(a.V(Moist2Min), 12.0);
    EXPECT_EQ(a.V(Temp2Min), ValAbsente);
    Jour i("INT");
    i.Record("00:00", {{0, "21.5"}, {1, "45"}});
    i.Record("00:05", {{0, "20.5"}, {1, "47"}});
    EXPECT_EQ(i.V(TempInMin), 20.5);
    EXPECT_EQ(i.V(HumInMax), 47.0);
}

TEST(StatsJour, ABadReadingNamesItsStationAndField) {
    Jour j("ISS");
    // A good first record is needed for the failure to come from MajStatsJour, as the trace
    // checked below says.
    j.Record("00:00", {});
    try {
        j.Record("00:05", {{18, "12,5"}});
        FAIL() << "the bad reading was accepted";
    } catch (const Echec& e) {
        EXPECT_EQ(e.message, "\"12,5\" is an invalid float");
        // Station column 1 plus offset 18.
        EXPECT_EQ(e.champ, 19);
        EXPECT_EQ(e.trace.back(), "in MajStatsJour, station 1 (ISS), gust speed");
    }
    // Spaces alone are not a missing reading, unlike dashes: they are removed and the empty text
    // fails to convert.
    try {
        j.Record("00:10", {{0, "   "}});
        FAIL() << "a field of spaces was accepted";
    } catch (const Echec& e) {
        EXPECT_EQ(e.message, "\"\" is an invalid float");
    }
}

// The solar reading of a day's first record is not added, but it is a
// reading all the same: a bad one stops the run.
TEST(StatsJour, TheFirstSolarReadingOfADayIsCheckedThoughNotAdded) {
    // The reader converts the field before any rule is applied, so InitStatsJour throws although
    // the energy rule would ignore the value.
    Jour j("ISS");
    try {
        j.Record("00:00", {{29, "abc"}});
        FAIL() << "the bad reading was accepted";
    } catch (const Echec& e) {
        EXPECT_EQ(e.message, "\"abc\" is an invalid float");
        EXPECT_EQ(e.champ, 30);
    }
}

TEST(StatsJour, AShortRecordNamesTheMissingField) {
    Jour j("ISS");
    // Calls Lit directly, since Record always builds a full-length record. Fields 1 and 2 serve
    // offsets 0 and 1; the next measurement is at offset 16, hence field 17.
    j.Lit({"15/03/2024 00:00", "1.0", "50"});
    try {
        InitStatsJour(j.stations, j.enreg, j.stats);
        FAIL() << "the short record was accepted";
    } catch (const Echec& e) {
        EXPECT_EQ(e.genre, GenreEchec::Export);
        EXPECT_EQ(e.message, "the record has 3 fields, but station 1 (ISS) reads field 17 (average wind speed)");
        EXPECT_EQ(e.champ, 17);
    }
}

} // namespace
} // namespace rm
