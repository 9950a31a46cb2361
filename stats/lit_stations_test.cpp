#include "stats/lit_stations.hpp"

#include "platform/echec.hpp"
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

// Copies only slots 1 to nbstations, so that unused slots of the table play no part in the
// comparison.
std::vector<Station> Liste(const TableStations& s) {
    std::vector<Station> liste;
    for (int N = 1; N <= s.nbstations; ++N)
        liste.push_back({s.TabNomStations[N], s.TabIdStations[N], s.TabNumColStations[N]});
    return liste;
}

TEST(LitStations, FindsStationsByTheirFirstThreeCharacters) {
    using L = std::vector<Station>;
    // Spaces are removed after the first three characters are cut, not before: "I SS" gives "I S",
    // then "IS", and is no station. An id field is itself examined too, so "BAR 2" is both the id
    // of ISS and a station.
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

TEST(PlanChamps, CountsTheFieldsEveryRecordMustHold) {
    // The count is the highest position read plus one. Without stations it is still 1, for the
    // date and time in field 0; INT at column 10 reads up to 11, hence 12.
    EXPECT_EQ(PlanChamps(Stations("T")).Voulus().NbChamps(), 1u);
    EXPECT_EQ(PlanChamps(Stations("T;ISS;1")).Voulus().NbChamps(), 32u);          // column 1 + 30
    EXPECT_EQ(PlanChamps(Stations("T;ISS;1;BAR;2;INT")).Voulus().NbChamps(), 32u); // INT at 5 reads up to 6
    EXPECT_EQ(PlanChamps(Stations("T;x;x;x;x;x;x;x;x;x;INT")).Voulus().NbChamps(), 12u);
}

TEST(LitStations, RefusesMoreThanTwentyStationsOnceLineOneIsExamined) {
    std::string ligne1 = "T";
    for (int i = 0; i < 20; ++i) ligne1 += ";INT " + std::to_string(i) + ";" + std::to_string(i);
    EXPECT_EQ(Stations(ligne1).nbstations, 20);
    // Two stations too many, not one: the figure 22 in the message shows that the examination goes
    // on past the twenty-first.
    try {
        Stations(ligne1 + ";BAR;21;AGR;22");
        FAIL() << "22 stations were accepted";
    } catch (const Echec& e) {
        EXPECT_EQ(e.genre, GenreEchec::Export);
        EXPECT_EQ(e.message, "line 1 names 22 stations; 20 is the most");
    }
}

// Every layout of stations is read by the fast way when its records are
// plain: stations that share or interleave fields, and kinds whose fields
// come in any order, included. A station's readings follow one another.
TEST(PlanChamps, AStationsReadingsFollowOneAnotherWhateverTheLayout) {
    const struct {
        std::string ligne1;
        std::vector<std::uint32_t> premieres;
    } cas[] = {
        {"T;INT;1;BAR;2;x", {0, 2}},  // INT reads 1 and 2, BAR 3 and 5
        {"T;INT;1;INT;2", {0, 2}},
        {"T;BAR;INT;x", {0, 2}},       // BAR reads 1 and 3, INT 2 and 3
        {"T;ISS;1;BAR;2;INT", {0, 7, 9}}, // BAR and INT inside ISS's fields
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.ligne1);
        const TableStations stations = Stations(c.ligne1);
        // Stops the case on a mismatch, since the loop below indexes the expected values by
        // station number.
        ASSERT_EQ(static_cast<std::size_t>(stations.nbstations), c.premieres.size());
        for (int N = 1; N <= stations.nbstations; ++N)
            EXPECT_EQ(stations.TabPremiereLecture[static_cast<std::size_t>(N)], c.premieres[N - 1u]);
        const PlanLecture plan = PlanChamps(stations);
        ASSERT_EQ(plan.NbLectures(), stations.nbLectures);
        for (int N = 1; N <= stations.nbstations; ++N) {
            const auto& mesures = stations.TabGenreStations[N]->mesures;
            for (std::size_t I = 0; I < mesures.size(); ++I)
                EXPECT_EQ(plan.Champ(stations.TabPremiereLecture[N] + I),
                          static_cast<std::size_t>(stations.TabNumColStations[N] + mesures[I].offset));
        }

        // Field k holds the number k, so a reading's value tells which field it came from. Forty
        // fields reach past the highest position read here, 31 for ISS at column 1.
        std::string enreg = "15/03/2024 10:00";
        for (int k = 1; k <= 40; ++k) enreg += ";" + std::to_string(k);
        FichierTexte fichier(ExportDe(c.ligne1, {enreg, enreg}));
        LecteurExport lecteur(fichier, "WLL_2024-03.txt");
        TableStations lues;
        LitStations(lecteur, lues);
        Releve releve;
        for (int k = 0; k < 2; ++k) {
            lecteur.LitEnregistrement(plan, releve);
            ASSERT_EQ(releve.defaut.lecture, DefautLecture::Aucune);
            // Exact equality is sound because small whole numbers have exact double values.
            for (std::size_t j = 0; j < plan.NbLectures(); ++j)
                EXPECT_EQ(releve.lectures[j].valeur, static_cast<double>(plan.Champ(j)));
        }
        // Both records must count as simple, which shows that shared or out-of-order fields do not
        // force the slower way.
        EXPECT_EQ(lecteur.NbEnregistrementsSimples(), 2);
    }
}

} // namespace
} // namespace rm
