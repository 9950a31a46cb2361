/*
 * Checks the summary table from header building to the bytes written, with the output kept in
 * memory. Table makes the production calls in the order they need, and FichierMemoire stands in
 * for the output file. The cases compare whole tables, single rows and raw flags, including a
 * table without stations and a failed write.
 */
#include "summary/resume.hpp"

#include "platform/echec.hpp"
#include "testsupport/fixtures.hpp"

#include <gtest/gtest.h>

namespace rm {
namespace {

// A non-zero code makes Ecrit fail and leaves contenu unchanged.
class FichierMemoire final : public FichierEcriture {
public:
    std::string contenu;
    int code = 0;
    int Ecrit(const char* octets, std::size_t taille) override {
        if (code != 0) return code;
        contenu.append(octets, taille);
        return 0;
    }
    int Ferme() override { return 0; }
};

TableStations Stations(std::initializer_list<std::pair<const char*, const char*>> liste) {
    TableStations s;
    for (const auto& [nom, id] : liste) {
        // Incremented first because stations are numbered from 1.
        ++s.nbstations;
        s.TabNomStations[s.nbstations] = nom;
        s.TabIdStations[s.nbstations] = id;
        s.TabGenreStations[s.nbstations] = GenreStation(nom);
    }
    return s;
}

// The table of the given stations and day lines, as EcritResume writes it.
std::string Table(const TableStations& stations, const std::vector<std::string>& lignes) {
    TableResume resume;
    JoursEnreg jours;
    InitEntetes(resume);
    for (int N = 1; N <= stations.nbstations; ++N) AjouteEnteteStation(stations, N, resume);
    // Comes after the last station and before the first marked line, since it sets every flag back
    // to 1.
    InitColVides(resume);
    for (const std::string& ligne : lignes) {
        jours.TabLigneEnreg.push_back(ligne);
        ++jours.NbEnreg;
        MarqueColonnesPleines(ligne, resume);
    }
    FichierMemoire fichier;
    EcritResume(stations, jours, resume, fichier, "Resume-Mois_2024-03.csv");
    return fichier.contenu;
}

// The 15th column after the date holds the marker on the first day but 2.0 on the second, so both
// rows keep it; columns 9 to 12, 18 and 19 are empty on both days and disappear.
TEST(EcritResume, WritesTheWorkedExampleByteForByte) {
    const std::string table = Table(
        Stations({{"ISS Jardin", "1"}, {"INT Salon", "2"}}),
        {"01/03/2024; 3.2  ; 06:45; 14.8 ; 15:10; 48.0 ; 15:20; 96.0 ; 06:30; ---- ; ---- ; ---- ; ---- ; 2.4  ; 2.7 "
         " ; ---- ; 19.5 ; 21.0 ; ---- ; ---- ;",
         "02/03/2024; 5.1  ; 07:05; 16.3 ; 14:40; 52.0 ; 14:35; 94.0 ; 07:00; ---- ; ---- ; ---- ; ---- ; 0.0  ; 3.4 "
         " ; 2.0  ; 19.8 ; 21.4 ; ---- ; ---- ;"});
    EXPECT_EQ(table, test::Contenu(test::Source("testdata/exemple-844.csv")));
    EXPECT_EQ(table.size(), 844u);
}

// Ligne1 is a single cell here, which gives two flags and M = 0, so each row shrinks to field 0.
TEST(EcritResume, WithNoStationWritesSixOneCellRowsThenTheDates) {
    EXPECT_EQ(Table(Stations({}), {"01/03/2024;", "02/03/2024;"}),
              "          ;\r\n----------;\r\n   Date   ;\r\n          ;\r\n          ;\r\n----------;\r\n"
              "01/03/2024;\r\n02/03/2024;\r\n");
}

// A station without any retained column adds no cell, so the names after it
// stay over their own columns.
TEST(EcritResume, StationRowNamesOnlyStationsWithRetainedColumns) {
    const std::string vide = " ---- ; ---- ; ---- ; ---- ;";
    const std::string table = Table(Stations({{"INT A", "1"}, {"INT B", "2"}, {"INT C", "3"}}),
                                    {"01/03/2024;" + vide + " 1.0  ; ---- ; ---- ; ---- ;" + " 2.0  ; 3.0  ; 4.0  ; 5.0  ;"});
    const auto premiere = table.substr(0, table.find("\r\n"));
    // INT A has no value and vanishes. INT B keeps one column, so 4 - 3 - 1 = 0 blanks follow its
    // name; INT C gets 4 - 0 - 1 = 3.
    EXPECT_EQ(premiere, "          ;INT B;INT C;      ;      ;      ;");
    EXPECT_EQ(table.substr(table.rfind("01/03")), "01/03/2024; 1.0  ; 2.0  ; 3.0  ; 4.0  ; 5.0  ;\r\n");
}

TEST(MarqueColonnesPleines, OnlyTheExactMarkerLeavesAColumnEmpty) {
    TableResume resume;
    InitEntetes(resume);
    const TableStations stations = Stations({{"INT", "1"}});
    AjouteEnteteStation(stations, 1, resume);
    InitColVides(resume);
    ASSERT_EQ(resume.TabColVide.size(), 6u);
    // "- -- -" equals the marker once its spaces are removed, while "abc" counts as a value. The
    // date and the empty field after the last ";" clear flags 0 and 5.
    MarqueColonnesPleines("01/03/2024; ---- ; abc  ; - -- -;9999.1;", resume);
    EXPECT_EQ(resume.TabColVide, (std::vector<std::uint8_t>{0, 1, 0, 1, 0, 0}));
    EXPECT_EQ(Raccourcit("D;a;b;c;d;", resume), "D;b;d;");
}

TEST(EcritResume, AFailedWriteIsReported) {
    TableResume resume;
    InitEntetes(resume);
    InitColVides(resume);
    FichierMemoire fichier;
    // The few rows stay below the buffer limit, so the error arises in the final Vide.
    fichier.code = 101;
    try {
        EcritResume(Stations({}), JoursEnreg{}, resume, fichier, "Resume-Mois_2024-03.csv");
        FAIL() << "the failed write was not reported";
    } catch (const Echec& e) {
        EXPECT_EQ(e.message, "Disk Full");
        EXPECT_EQ(e.trace.at(0), "in EcritResume, writing Resume-Mois_2024-03.csv");
    }
}

} // namespace
} // namespace rm
