/*
 * Checks whole day lines against worked examples for one station, two stations and none, then the
 * replacement of absent figures on its own. Helpers build the station table and fill a day's
 * figures by station slot, and both must use the same numbering from 1 for the figures to land
 * under the right station.
 */
#include "summary/enreg_jour.hpp"

#include "summary/cellules.hpp"

#include <gtest/gtest.h>

namespace rm {
namespace {

// The count is raised before it serves as index, so the first name goes to slot 1 and slot 0 is
// left untouched.
TableStations Stations(std::initializer_list<const char*> noms) {
    TableStations s;
    for (const char* nom : noms) {
        ++s.nbstations;
        s.TabNomStations[s.nbstations] = nom;
        s.TabGenreStations[s.nbstations] = GenreStation(nom);
    }
    return s;
}

void Heure(FiguresStation& f, Temps t, std::string_view texte) { f.heures[t].Affecte(texte); }

// The day of the ISS example: every figure set as a finished day leaves it.
void JourISS(FiguresStation& f) {
    auto& v = f.valeurs;
    v[TempMin] = -2.25, v[TempMax] = 12.35, v[HumMin] = 48, v[HumMax] = 97, v[VentMoyMax] = 12.9;
    v[RafMax] = 35.4, v[PluieJour] = 0, v[RadSol] = 2.3456, v[UVMax] = ValAbsente;
    Heure(f, HTempMin, "06:40"), Heure(f, HTempMax, "15:10"), Heure(f, HHumMin, "14:55");
    Heure(f, HHumMax, "05:20"), Heure(f, HVentMoyMax, "13:35"), Heure(f, HRafMax, "13:40");
}

// Absent values are given to both kinds of column: the decimal ones end as dashes, while the
// whole-number ones print "9999", which has no ".0" to match and stays.
void JourAGR(FiguresStation& f) {
    auto& v = f.valeurs;
    v[Temp1Min] = 8.4, v[Temp1Max] = 16.75, v[Temp2Min] = v[Temp2Max] = ValAbsente;
    v[Temp3Min] = -0.04, v[Temp3Max] = 10, v[Temp4Min] = 7.25, v[Temp4Max] = 11.35;
    v[Moist1Min] = 12, v[Moist1Max] = 14.9, v[Moist2Min] = v[Moist2Max] = ValAbsente;
}

// The date and its ";" take 11 characters and each of the 15 cells takes 7, hence the 116 expected
// below; the 12 AGR cells add 84.
constexpr std::string_view LigneISS =
    "15/03/2024; -2.3 ; 06:40; 12.4 ; 15:10; 48.0 ; 14:55; 97.0 ; 05:20; 12.9 ; 13:35; 35.4 ; 13:40; 0.0  ; 2.3  "
    "; ---- ;";
constexpr std::string_view CellulesAGR =
    " 8.4  ; 16.8 ; ---- ; ---- ; -0.0 ; 10.0 ; 7.3  ; 11.4 ;  12  ;  14  ; 9999 ; 9999 ;";

TEST(EnregJour, BuildsTheWorkedExampleLines) {
    StatsJour stats;
    JoursEnreg jours;
    JourISS(stats.TabFigures[1]);
    EnregJour(Stations({"ISS"}), "15/03/2024", stats, jours);
    EXPECT_EQ(jours.LigneEnreg, LigneISS);
    EXPECT_EQ(jours.LigneEnreg.size(), 116u);

    JourAGR(stats.TabFigures[1]);
    EnregJour(Stations({"AGR"}), "15/03/2024", stats, jours);
    EXPECT_EQ(jours.LigneEnreg, "15/03/2024;" + std::string(CellulesAGR));
    EXPECT_EQ(jours.LigneEnreg.size(), 95u);

    JourISS(stats.TabFigures[1]);
    JourAGR(stats.TabFigures[2]);
    EnregJour(Stations({"ISS", "AGR"}), "15/03/2024", stats, jours);
    EXPECT_EQ(jours.LigneEnreg, std::string(LigneISS) + std::string(CellulesAGR));
    EXPECT_EQ(jours.LigneEnreg.size(), 200u);

    // The three calls share one JoursEnreg, so lines pile up; the first must still be the ISS line
    // although the buffer has been rebuilt twice since.
    EXPECT_EQ(jours.NbEnreg, 3);
    ASSERT_EQ(jours.TabLigneEnreg.size(), 3u);
    EXPECT_EQ(jours.TabLigneEnreg[0], LigneISS);
}

TEST(EnregJour, WithNoStationTheLineIsTheDate) {
    StatsJour stats;
    JoursEnreg jours;
    EnregJour(Stations({}), "01/03/2024", stats, jours);
    EXPECT_EQ(jours.LigneEnreg, "01/03/2024;");
}

TEST(RemplaceAbsents, ReplacesEveryMatchLeftToRight) {
    const struct {
        std::string ligne, attendu;
    } cas[] = {
        {"9999.0;", " ---- ;"},
        {"-9999.0;", "- ---- ;"},
        {"99999.0;", "9 ---- ;"},
        {"9999.09999.0;", " ----  ---- ;"},
        {"19999.05;", "1 ---- 5;"},
        {"9999.1; 9999 ;", "9999.1; 9999 ;"},
        {"9999.0/03/2024;", " ---- /03/2024;"},
    };
    // Taken by value because the replacement edits the line in place and the table is const.
    for (auto c : cas) {
        SCOPED_TRACE(c.ligne);
        RemplaceAbsents(c.ligne);
        EXPECT_EQ(c.ligne, c.attendu);
    }
}

} // namespace
} // namespace rm
