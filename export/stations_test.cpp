/*
 * Checks the header scan, the field plan and the timestamp reading by running small exports
 * through a real LecteurExport. Two helpers do the common work: Stations stops after the header
 * lines, and Premier goes on to the first record; both return copies that can be compared after
 * the reader is gone. The tests that need a second record build their own reader and call
 * LitStations, LitPremiereLigne and LitLigneSuivante in that order.
 */
#include "export/stations.hpp"

#include "export/echec.hpp"
#include "testsupport/fixtures.hpp"

#include <gtest/gtest.h>

namespace rm {
namespace {

using test::ExportDe;
using test::FichierTexte;

TableStations Stations(const std::string& ligne1) {
    FichierTexte fichier(ExportDe(ligne1, {}));
    LecteurExport lecteur(fichier, "WLL_2024-03.txt");
    TableStations stations;
    LitStations(lecteur, stations);
    EXPECT_EQ(lecteur.NumeroLigne(), 7);
    return stations;
}

struct Station {
    std::string nom, id;
    int colonne;
    bool operator==(const Station&) const = default;
};

// Starts at 1 because entry 0 of the tables is unused; the order is that of the header's fields,
// so comparing the lists also checks the numbering.
std::vector<Station> Liste(const TableStations& s) {
    std::vector<Station> liste;
    for (int N = 1; N <= s.nbstations; ++N)
        liste.push_back({s.TabNomStations[N], s.TabIdStations[N], s.TabNumColStations[N]});
    return liste;
}

TEST(LitStations, FindsStationsByTheirFirstThreeCharacters) {
    using L = std::vector<Station>;
    // The rows cover case ("iss" and "Iss" are refused), a space within the first three characters
    // (" ISS" leaves only "IS"), a station whose name is also the previous one's id, a missing id
    // at the end of the line, and bytes outside ASCII, which pass through unchanged.
    const struct {
        std::string ligne1;
        L stations;
    } cas[] = {
        {"T;ISS 1;1234;x;AGR;56 7;", L{{"ISS 1", "1234", 1}, {"AGR", "567", 4}}},
        {"T; ISS;1;iss;2;Iss;3;IS;4;;5;I SS;6", L{}},
        {"T;ISSX;9", L{{"ISSX", "9", 1}}},
        {"T;ISS;BAR 2;99", L{{"ISS", "BAR2", 1}, {"BAR 2", "99", 2}}},
        {"T;INT a;1;INT b;2", L{{"INT a", "1", 1}, {"INT b", "2", 3}}},
        {"T;x;BAR", L{{"BAR", "", 2}}},
        {"T;no station here", L{}},
        {"", L{}},
        {"BAR\xc2\xb0;\xc2\xb0 1", L{{"BAR\xc2\xb0", "\xc2\xb0" "1", 0}}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.ligne1);
        EXPECT_EQ(Liste(Stations(c.ligne1)), c.stations);
    }
}

TEST(LitStations, CountsTheFieldsEveryRecordMustHold) {
    // Without stations only field 0 is needed.
    EXPECT_EQ(Stations("T").nbChampsLus, 1u);
    EXPECT_EQ(Stations("T;ISS;1").nbChampsLus, 32u);          // column 1 + 30
    EXPECT_EQ(Stations("T;ISS;1;BAR;2;INT").nbChampsLus, 32u); // INT at 5 reads up to 6
    // INT lies in field 10 and reads up to field 11, hence 12 fields.
    EXPECT_EQ(Stations("T;x;x;x;x;x;x;x;x;x;INT").nbChampsLus, 12u);
}

TEST(LitStations, RefusesMoreThanTwentyStationsOnceLineOneIsExamined) {
    std::string ligne1 = "T";
    for (int i = 0; i < 20; ++i) ligne1 += ";INT " + std::to_string(i) + ";" + std::to_string(i);
    EXPECT_EQ(Stations(ligne1).nbstations, 20);
    try {
        // The count in the message must be 22 and not 21: the scan goes on past the first station
        // in excess, to the end of the line.
        Stations(ligne1 + ";BAR;21;AGR;22");
        FAIL() << "22 stations were accepted";
    } catch (const Echec& e) {
        EXPECT_EQ(e.genre, GenreEchec::Export);
        EXPECT_EQ(e.message, "line 1 names 22 stations; 20 is the most");
    }
}

struct Horodatage {
    std::string date, heureLue;
    int minuteDuJour;
    bool operator==(const Horodatage&) const = default;
};

// The header names no station, so the plan holds field 0 alone and the result depends only on the
// timestamp. HeureLue is a view and is copied into a string before the reader and its file go out
// of scope.
Horodatage Premier(const std::string& champ0) {
    FichierTexte fichier(ExportDe("T", {champ0 + ";1"}));
    LecteurExport lecteur(fichier, "WLL_2024-03.txt");
    TableStations stations;
    EnregCourant enreg;
    LitStations(lecteur, stations);
    LitPremiereLigne(lecteur, stations, enreg);
    return {enreg.DateCour, std::string(enreg.HeureLue), enreg.TimeOld};
}

TEST(LitPremiereLigne, ReadsTheTimestamp) {
    // The rows mix both timestamp readings. " 6:40" and "06:4" are refused by the usual form and
    // go through LitEntier, giving 6 * 60 + 40 = 400 and 6 * 60 + 4 = 364. The separators and the
    // date's form are not examined, so "2024-03-15T06:40" is read as well. Hour -1 gives -60,
    // stored modulo 65536 as 65476.
    const struct {
        std::string champ0;
        Horodatage attendu;
    } cas[] = {
        {"15/03/2024 06:40", {"15/03/2024", "06:40", 400}},
        {"15/03/2024 06:40:00", {"15/03/2024", "06:40", 400}},
        {"15/03/2024 06:40 extra", {"15/03/2024", "06:40", 400}},
        {"15/03/2024 23:59", {"15/03/2024", "23:59", 1439}},
        {"15/03/2024 00:00", {"15/03/2024", "00:00", 0}},
        {"15/03/2024  6:40", {"15/03/2024", " 6:40", 400}},
        {"2024-03-15T06:40", {"2024-03-15", "06:40", 400}},
        {"15/03/2024 06:4", {"15/03/2024", "06:4", 364}},
        {"15/03/2024 -1:00", {"15/03/2024", "-1:00", 65476}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.champ0);
        EXPECT_EQ(Premier(c.champ0), c.attendu);
    }
}

TEST(LitPremiereLigne, FailsOnATimeThatIsNotANumber) {
    // Positions are fixed, so a one-digit hour shifts the text: in "15/03/2024 6:40" characters 12
    // and 13 are "6:". With the hour unreadable the minute is never tried, which is why an empty
    // field 0 reports one empty text.
    const struct {
        std::string champ0, message;
    } cas[] = {
        {"15/03/2024 ab:40", "\"ab\" is an invalid integer"},
        {"15/03/2024 6:40", "\"6:\" is an invalid integer"},
        {"15/03/2024 06:", "\"\" is an invalid integer"},
        {"15/03/2024 06:4x", "\"4x\" is an invalid integer"},
        {"", "\"\" is an invalid integer"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.champ0);
        try {
            Premier(c.champ0);
            ADD_FAILURE() << "no failure";
        } catch (const Echec& e) {
            EXPECT_EQ(e.message, c.message);
            // LitHorodatage marks the failure with field 0 before passing it on.
            EXPECT_EQ(e.champ, 0);
        }
    }
}

// Intervalle counts a long gap in full and a step back as no time at all.
// A station's readings follow one another in the plan unless stations share
// or interleave fields; only then is a record read in its plain form.
TEST(PlanChamps, AStationsReadingsFollowOneAnotherUnlessStationsOverlap) {
    // The first entries are filled even when the readings do not follow one another. ISS has seven
    // readings, so BAR starts at 1 + 7 = 8 and INT at 8 + 2 = 10.
    const struct {
        std::string ligne1;
        bool suivies;
        std::vector<std::uint32_t> premieres;
    } cas[] = {
        {"T;INT;1;BAR;2;x", true, {1, 3}},  // INT reads 1 and 2, BAR 3 and 5
        {"T;INT;1;INT;2", true, {1, 3}},
        {"T;BAR;INT;x", false, {1, 3}},     // BAR reads 1 and 3, INT 2 and 3
        {"T;ISS;1;BAR;2;INT", false, {1, 8, 10}}, // BAR and INT inside ISS's fields
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.ligne1);
        const TableStations stations = Stations(c.ligne1);
        EXPECT_EQ(stations.lecturesSuivies, c.suivies);
        ASSERT_EQ(static_cast<std::size_t>(stations.nbstations), c.premieres.size());
        for (int N = 1; N <= stations.nbstations; ++N)
            EXPECT_EQ(stations.TabPremiereLecture[static_cast<std::size_t>(N)], c.premieres[N - 1u]);

        std::string enreg = "15/03/2024 10:00";
        // Forty readings after the timestamp reach field 40, beyond field 31, the highest that ISS
        // in column 1 reads. Each is a plain decimal, so the layout alone decides which reading is
        // used.
        for (int k = 0; k < 40; ++k) enreg += ";2.5";
        // Two records are needed because LitPremiereLigne always reads in the general form; only
        // LitLigneSuivante tries the plain one.
        FichierTexte fichier(ExportDe(c.ligne1, {enreg, enreg}));
        LecteurExport lecteur(fichier, "WLL_2024-03.txt");
        TableStations lues;
        EnregCourant courant;
        LitStations(lecteur, lues);
        LitPremiereLigne(lecteur, lues, courant);
        LitLigneSuivante(lecteur, lues, courant);
        EXPECT_EQ(courant.Lectures != nullptr, c.suivies);
    }
}

TEST(LitLigneSuivante, IntervalleIsTheForwardStepInMinutes) {
    const struct {
        std::string avant, apres;
        int intervalle;
    } cas[] = {
        {"08:00", "08:05", 5}, {"10:00", "15:00", 300}, {"10:05", "10:00", 0},
        {"10:00", "10:00", 0}, {"00:00", "23:59", 1439}, {"23:55", "00:00", 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.avant + " -> " + c.apres);
        FichierTexte fichier(ExportDe("T", {"15/03/2024 " + c.avant, "15/03/2024 " + c.apres}));
        LecteurExport lecteur(fichier, "WLL_2024-03.txt");
        TableStations stations;
        EnregCourant enreg;
        LitStations(lecteur, stations);
        LitPremiereLigne(lecteur, stations, enreg);
        // LitLigneSuivante requires that a record is left.
        ASSERT_FALSE(lecteur.FinExport());
        LitLigneSuivante(lecteur, stations, enreg);
        EXPECT_EQ(enreg.Intervalle, c.intervalle);
        // Shows that the second record was really consumed, whichever reading took it.
        EXPECT_TRUE(lecteur.FinExport());
    }
}

} // namespace
} // namespace rm
