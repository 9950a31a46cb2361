/*
 * Runs whole months on an in-memory platform and checks what they leave behind: exit status,
 * console text, error report and the bytes of the summary. A test fills the fake's file map, may
 * set refusals, failure points or later additions, calls Execute, then inspects the same fake or
 * the one returned in Fin. The exports built here have seven lines before their first record, so
 * record n stands on line n + 7; the summaries have six heading rows, so lignes[6] is the first
 * day.
 */
#include "run/mois.hpp"

#include "export/lecteur.hpp"
#include "testsupport/essai_parcours.hpp"
#include "testsupport/fake.hpp"
#include "testsupport/fixtures.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace rm {
namespace {

using test::Contenu;
using test::Enregistrement;
using test::ExportDe;
using test::Source;

// Both names follow from folder "d" and a run dated 2 to 31 March 2024, or 1 April. A test that
// changes the date must keep to that period or use other names.
const std::string Export = "d/WLL_2024-03.txt";
const std::string Resume = "d/Resume-Mois_2024-03.csv";

// The exit status with the platform as the run left it. The platform is returned because the first
// Execute below works on its own copy, and the caller's fake shows nothing of the run.
struct Fin {
    int statut;
    PlateformeFactice p;
};

// Every test runs once per instruction set of the reader.
class ExecuteMoisParcours : public test::ParParcours {
protected:
    // Runs the month of 15 March 2024 on the given export.
    Fin Execute(const std::string& contenu, PlateformeFactice p = {}) {
        // Replaces whatever the given platform held under this name; its other files and settings
        // are kept.
        p.fichiers[Export] = contenu;
        const int statut = ParParcours::Execute(p, "d");
        return {statut, std::move(p)};
    }
    // Works on the caller's platform, which must already hold the export unless its absence is
    // what is being tested. Results are read from p afterwards.
    int Execute(PlateformeFactice& p) { return ParParcours::Execute(p, "d"); }
};
RM_PAR_PARCOURS(ExecuteMoisParcours);

// Splits on CR LF and drops the separators. Text after the last CR LF is not returned but fails
// the expectation below: for "a\r\nb" the list is {"a"}, debut is 3 and the size 4. An empty text
// gives an empty list and passes.
std::vector<std::string> Lignes(const std::string& texte) {
    std::vector<std::string> lignes;
    std::size_t debut = 0, fin;
    while ((fin = texte.find("\r\n", debut)) != std::string::npos) {
        lignes.push_back(texte.substr(debut, fin - debut));
        debut = fin + 2;
    }
    EXPECT_EQ(debut, texte.size()) << "the last line has no CR LF";
    return lignes;
}

// An ISS record at the given time: temperature, then the solar radiation.
std::string RecordISS(const std::string& horodatage, const std::string& temp, const std::string& sol) {
    // Index i here is field i + 1 of the record, the timestamp being field 0; solar radiation at
    // index 29 is thus reported as field 30. The "x" fields are ones the ISS plan does not read,
    // since "x" is not a number and would fail conversion. "----" stands for a missing reading,
    // which is accepted and leaves its column out when no record fills it.
    std::vector<std::string> champs(31, "x");
    for (int offset : {1, 16, 18, 26, 30}) champs[offset] = "----";
    champs[0] = temp;
    champs[29] = sol;
    return Enregistrement(horodatage, champs);
}

const std::string EnteteISS = "Date;ISS;1";

TEST_P(ExecuteMoisParcours, WritesTheWorkedExamplesFromTheirExports) {
    const struct {
        const char* fixture;
        std::string ligne7;
    } cas[] = {
        {"testdata/iss-116.txt",
         "15/03/2024; -2.3 ; 06:40; 12.4 ; 15:10; 48.0 ; 14:55; 97.0 ; 05:20; 12.9 ; 13:35; 35.4 ; 13:40; 0.0  ; "
         "2.3  ; ---- ;"},
        {"testdata/agr-95.txt",
         "15/03/2024; 8.4  ; 16.8 ; ---- ; ---- ; -0.0 ; 10.0 ; 7.3  ; 11.4 ;  12  ;  14  ; 9999 ; 9999 ;"},
        {"testdata/iss-agr-200.txt",
         "15/03/2024; -2.3 ; 06:40; 12.4 ; 15:10; 48.0 ; 14:55; 97.0 ; 05:20; 12.9 ; 13:35; 35.4 ; 13:40; 0.0  ; "
         "2.3  ; ---- ; 8.4  ; 16.8 ; ---- ; ---- ; -0.0 ; 10.0 ; 7.3  ; 11.4 ;  12  ;  14  ; 9999 ; 9999 ;"},
    };
    // Eight lines are six heading rows and two days, and only the first day is compared in full.
    // The run after this loop compares a complete summary byte for byte, so headings and spacing
    // are covered there.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.fixture);
        const Fin fin = Execute(Contenu(Source(c.fixture)));
        EXPECT_EQ(fin.statut, 0);
        const auto lignes = Lignes(fin.p.fichiers.at(Resume));
        ASSERT_EQ(lignes.size(), 8u);
        EXPECT_EQ(lignes[6], c.ligne7);
    }
    const Fin fin = Execute(Contenu(Source("testdata/exemple-844.txt")));
    EXPECT_EQ(fin.statut, 0);
    EXPECT_EQ(fin.p.fichiers.at(Resume), Contenu(Source("testdata/exemple-844.csv")));
    EXPECT_EQ(fin.p.sortie, "");
    EXPECT_EQ(fin.p.erreur, "");
    // A successful run clears the console once and does not wait for a key; the wait belongs to
    // the prompt for an export that cannot be opened.
    EXPECT_EQ(fin.p.effacements, 1);
    EXPECT_EQ(fin.p.attentes, 0);
}

TEST_P(ExecuteMoisParcours, ReadsInBlocksOfAnySize) {
    const std::string attendu = Contenu(Source("testdata/exemple-844.csv"));
    // With blocks of 1 and 7 bytes, reads end inside fields and between CR and LF, so the reader
    // has to join the pieces. The summary must not depend on where a block ends.
    for (std::size_t bloc : {1, 7, 4096}) {
        PlateformeFactice p;
        p.bloc = bloc;
        EXPECT_EQ(Execute(Contenu(Source("testdata/exemple-844.txt")), p).p.fichiers.at(Resume), attendu) << bloc;
    }
}

TEST_P(ExecuteMoisParcours, AnExportThatCannotBeOpenedEndsWithThePrompt) {
    const struct {
        int code;
        const char* ligne;
    } cas[] = {{2, "Fichier introuvable\n"}, {5, "Erreur de lecture du fichier\n"}, {3, "Erreur de lecture du fichier\n"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.code);
        PlateformeFactice p;
        // Code 2 comes from the export simply being absent from the fake, while the other codes
        // are forced through refus. Codes 5 and 3 share one text because only 2 is told apart.
        if (c.code != 2) p.refus[Export] = c.code;
        p.fichiers[Resume] = "older summary";
        EXPECT_EQ(Execute(p), 0);
        EXPECT_EQ(p.sortie, std::string(c.ligne) + "Fin du traitement. Tapez une touche.\n");
        EXPECT_EQ(p.attentes, 1);
        // The opening is tried before the summary is created, so the earlier content must survive.
        // Creating the summary first would empty it.
        EXPECT_EQ(p.fichiers.at(Resume), "older summary");
        EXPECT_EQ(p.erreur, "");
    }
}

TEST_P(ExecuteMoisParcours, TheFirstOfTheMonthFinishesThePreviousMonth) {
    PlateformeFactice p;
    // On the 1st the period steps back a month, so a run on 1 April must read and write the March
    // files and give the same bytes as a run in March.
    p.date = {2024, 4, 1};
    p.fichiers["d/WLL_2024-03.txt"] = Contenu(Source("testdata/exemple-844.txt"));
    EXPECT_EQ(Execute(p), 0);
    EXPECT_EQ(p.fichiers.at(Resume), Contenu(Source("testdata/exemple-844.csv")));
}

TEST_P(ExecuteMoisParcours, ABadHourStopsTheRunWithAReportNamingItsLine) {
    std::vector<std::string> records;
    for (int i = 1; i <= 120; ++i) records.push_back(RecordISS(i == 100 ? "15/03/2024 ab:00" : "15/03/2024 10:00", "1", "0"));
    PlateformeFactice p;
    p.fichiers[Resume] = "older summary";
    const Fin fin = Execute(ExportDe(EnteteISS, records), p);
    EXPECT_EQ(fin.statut, 217);
    EXPECT_EQ(fin.p.fichiers.at(Resume), "");
    EXPECT_EQ(fin.p.sortie, "");
    // The trace goes from the innermost step outwards: the conversion, the part of the timestamp,
    // then the line added by LitExport and the folder added by ExecuteMois.
    EXPECT_EQ(fin.p.erreur,
              "An unhandled exception occurred at $LitEntier:\n"
              "ConversionError: \"ab\" is an invalid integer\n"
              "  in LitEntier\n"
              "  in LitLigneSuivante, the time of the timestamp (characters 12 to 16)\n"
              "  in WLL_2024-03.txt, line 107, field 0\n"
              "  in ExecuteMois, d\n"
              "\n");
}

TEST_P(ExecuteMoisParcours, ABadReadingNamesItsLineAndField) {
    const Fin fin = Execute(ExportDe(EnteteISS, {RecordISS("15/03/2024 10:00", "1", "0"),
                                                 RecordISS("15/03/2024 10:05", "1", "1.5E")}));
    EXPECT_EQ(fin.statut, 217);
    std::istringstream rapport(fin.p.erreur);
    std::string ligne;
    std::getline(rapport, ligne);
    // The second getline overwrites the first, leaving the message line to compare.
    std::getline(rapport, ligne);
    EXPECT_EQ(ligne, "ConversionError: \"1.5E\" is an invalid float");
    EXPECT_NE(fin.p.erreur.find("  in MajStatsJour, station 1 (ISS), solar radiation\n"
                                "  in WLL_2024-03.txt, line 9, field 30\n"),
              std::string::npos)
        << fin.p.erreur;
}

TEST_P(ExecuteMoisParcours, LayoutFailuresStopTheRun) {
    std::string trop = "Date";
    for (int i = 0; i < 21; ++i) trop += ";INT " + std::to_string(i) + ";" + std::to_string(i) + ";x";
    const struct {
        const char* nom;
        std::string contenu, message, position;
    } cas[] = {
        {"21 stations", ExportDe(trop, {"15/03/2024 10:00"}), "line 1 names 21 stations; 20 is the most",
         "in LitStations, WLL_2024-03.txt, line 1"},
        {"short record", ExportDe("Date;x;INT;1;BAR;2", {"15/03/2024 10:00;x;20;40;1000"}),
         "the record has 5 fields, but station 2 (BAR) reads field 6 (absolute pressure)",
         "in WLL_2024-03.txt, line 8, field 6"},
        {"empty export", "", "\"\" is an invalid integer", "in WLL_2024-03.txt, line 8, field 0"},
        {"empty line", ExportDe(EnteteISS, {RecordISS("15/03/2024 10:00", "1", "0"), ""}),
         "\"\" is an invalid integer", "in WLL_2024-03.txt, line 9, field 0"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const Fin fin = Execute(c.contenu);
        EXPECT_EQ(fin.statut, 217);
        // The ": " before and the line end after make this match the whole message, not a part of
        // a longer one.
        EXPECT_NE(fin.p.erreur.find(": " + c.message + "\n"), std::string::npos) << fin.p.erreur;
        EXPECT_NE(fin.p.erreur.find("  " + c.position + "\n"), std::string::npos) << fin.p.erreur;
        EXPECT_EQ(fin.p.fichiers.at(Resume), "");
    }
}

TEST_P(ExecuteMoisParcours, FileFailuresStopTheRun) {
    const std::string export_ = Contenu(Source("testdata/exemple-844.txt"));
    PlateformeFactice refuse;
    refuse.refus[Resume] = 5;
    PlateformeFactice lecture;
    lecture.echecLectureApres = 1000;
    lecture.codeLecture = CodeSysteme + 5;
    PlateformeFactice plein;
    plein.echecEcritureApres = 300;
    PlateformeFactice fermeture;
    fermeture.codeFermeture = 101;
    const struct {
        const char* nom;
        // A reference, so the run changes the platforms declared above even though the table
        // itself is const.
        PlateformeFactice& p;
        std::string message;
        // The size expected of the summary, npos meaning that it was not created at all. A read
        // failure leaves 0 bytes, a full disk the 300 that fitted, and a failed close all 844, yet
        // with status 217.
        std::size_t octets;
    } cas[] = {
        {"summary refused", refuse, "Access denied", std::string::npos},
        {"read failure", lecture, "Unknown Run-Time error : 005", 0},
        {"disk full", plein, "Disk Full", 300},
        {"close failure", fermeture, "Disk Full", 844},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        c.p.fichiers[Export] = export_;
        EXPECT_EQ(Execute(c.p), 217);
        EXPECT_NE(c.p.erreur.find("InputOutputError: " + c.message + "\n"), std::string::npos) << c.p.erreur;
        if (c.octets == std::string::npos) {
            EXPECT_EQ(c.p.fichiers.count(Resume), 0u);
        } else {
            EXPECT_EQ(c.p.fichiers.at(Resume).size(), c.octets);
        }
        EXPECT_EQ(c.p.attentes, 0);
    }
}

// A gap of more than 255 minutes counts in full, and a clock step back adds
// nothing, where an 8-bit interval would weigh them as 44 and 251 minutes.
TEST_P(ExecuteMoisParcours, EnergyCountsLongGapsAndStepsBackAsTheyAre) {
    // On the 15th, 100 over 300 minutes gives 100 * 300 / 60000 = 0.5; with 44 minutes it would
    // show 0.1. On the 16th the step from 10:05 to 10:00 must add 0, where 251 minutes at 600
    // would show 2.5. Equal temperatures keep the time of the first, so 10:05 stays for both
    // extremes.
    const Fin fin = Execute(ExportDe(EnteteISS, {
        RecordISS("15/03/2024 10:00", "1", "0"), RecordISS("15/03/2024 15:00", "1", "100"),
        RecordISS("16/03/2024 10:05", "1", "0"), RecordISS("16/03/2024 10:00", "1", "600"),
    }));
    ASSERT_EQ(fin.statut, 0);
    const auto lignes = Lignes(fin.p.fichiers.at(Resume));
    ASSERT_EQ(lignes.size(), 8u);
    EXPECT_EQ(lignes[6], "15/03/2024; 1.0  ; 10:00; 1.0  ; 10:00; 0.5  ;");
    EXPECT_EQ(lignes[7], "16/03/2024; 1.0  ; 10:05; 1.0  ; 10:05; 0.0  ;");
}

// A station whose every column is left out takes no cell in the station row,
// so each later name still stands over its first column.
TEST_P(ExecuteMoisParcours, StationRowSkipsAStationWithoutColumns) {
    // Cave owns fields 1 and 2, both missing, and Salon fields 3 and 4. Salon's single readings
    // serve as minimum and maximum, hence four columns with 20.5 and 45.0 twice.
    const Fin fin = Execute(ExportDe("Date;INT Cave;1;INT Salon;2", {"15/03/2024 10:00;----;----;20.5;45"}));
    ASSERT_EQ(fin.statut, 0);
    const auto lignes = Lignes(fin.p.fichiers.at(Resume));
    EXPECT_EQ(lignes[0], "          ;INT Salon;      ;      ;      ;");
    EXPECT_EQ(lignes[2], "   Date   ;TempIn;TempIn; HumIn; HumIn;");
    EXPECT_EQ(lignes[6], "15/03/2024; 20.5 ; 20.5 ; 45.0 ; 45.0 ;");
}

TEST_P(ExecuteMoisParcours, EveryChangeOfDateStartsADayLine) {
    std::vector<std::string> records;
    // Four records give three day lines: the repeated 01 joins the first, and the return to 01
    // after 02 starts another instead of reopening it.
    for (const char* d : {"01", "01", "02", "01"}) records.push_back(std::string(d) + "/03/2024 10:00");
    // Forty further dates, each unlike the one before, take the table past the 31 days of a month.
    // For d = 28 the date is 01/05, and for d = 40 it is 13/05, the last line checked below.
    for (int d = 1; d <= 40; ++d) {
        char date[32];
        std::snprintf(date, sizeof date, "%02d/%02d/2024 10:00", d % 28 + 1, 4 + d / 28);
        records.push_back(date);
    }
    const Fin fin = Execute(ExportDe("Date", records));
    ASSERT_EQ(fin.statut, 0);
    const auto lignes = Lignes(fin.p.fichiers.at(Resume));
    ASSERT_EQ(lignes.size(), 6u + 3 + 40);
    EXPECT_EQ(lignes[0], "          ;");
    EXPECT_EQ(lignes[6], "01/03/2024;");
    EXPECT_EQ(lignes[7], "02/03/2024;");
    EXPECT_EQ(lignes[8], "01/03/2024;");
    EXPECT_EQ(lignes.back(), "13/05/2024;");
}

TEST_P(ExecuteMoisParcours, AnExportOfEightLinesHoldsOneDay) {
    // Seven header lines and one record, then a byte 26 that ends the export. The day is stored
    // without a second record, its one temperature is both minimum and maximum, and with no
    // interval the energy is 0.0.
    const Fin fin = Execute(ExportDe(EnteteISS, {RecordISS("15/03/2024 10:00", "-3.5", "120")}) + "\x1a");
    ASSERT_EQ(fin.statut, 0);
    const auto lignes = Lignes(fin.p.fichiers.at(Resume));
    ASSERT_EQ(lignes.size(), 7u);
    EXPECT_EQ(lignes[6], "15/03/2024; -3.5 ; 10:00; -3.5 ; 10:00; 0.0  ;");
}

// An export as the station software writes it: one station of each kind,
// records every 5 minutes over a day, every reading a plain decimal or
// "----". The fast way must take every record: a silent fall-back to the
// general reading would otherwise go unseen, the output being the same. (A
// line cut by the end of the bytes held is left to the general reading: the
// export is read whole.)
TEST_P(ExecuteMoisParcours, TheFastWayTakesEveryRecordOfAPlainExport) {
    std::vector<std::string> entete(43, "x");
    entete[0] = "Date";
    // Each station is named at its first field: ISS holds 1 to 31, AGR 32 to 37, INT 38 and 39,
    // BAR 40 to 42. A wrong start would shift the readings of the stations after it.
    for (const auto& [col, nom] : {std::pair{1, "ISS Jardin"}, {32, "AGR Sol"}, {38, "INT Salon"}, {40, "BAR"}}) {
        entete[col] = nom;
        entete[col + 1] = std::to_string(col);
    }
    std::string ligne1;
    for (const std::string& c : entete) ligne1 += (ligne1.empty() ? "" : ";") + c;
    std::vector<std::string> records;
    for (int k = 0; k < 288; ++k) {
        std::vector<std::string> champs;
        // Whole parts run from -100 to 299 with one decimal: k = 0, i = 1 gives "-87.1". A field
        // is missing whenever k + i is a multiple of 17, so the gaps move from one record to the
        // next.
        for (int i = 1; i < 43; ++i)
            champs.push_back((k + i) % 17 == 0 ? "----" : std::to_string((k * 7 + i * 13) % 400 - 100) + "." +
                                                              std::to_string((k + i) % 10));
        char horodatage[32];
        // k counts steps of five minutes: 0 is 00:00 and 287 is 23:55, all on the 14th, hence the
        // single day line expected at the end.
        std::snprintf(horodatage, sizeof horodatage, "%02d/03/2024 %02d:%02d", 14 + k / 288, k % 288 / 12,
                      k % 12 * 5);
        records.push_back(Enregistrement(horodatage, champs));
    }
    PlateformeFactice p;
    p.fichiers[Export] = ExportDe(ligne1, records);
    // The export must fit in one buffer and one block; otherwise a line cut at the end of the
    // bytes held would lower the count without any fault in the fast way.
    ASSERT_LT(p.fichiers[Export].size(), LecteurExport::TailleTampon);
    p.bloc = LecteurExport::TailleTampon;
    // Starts at -1, which no count can equal, so a run that leaves it unset fails too.
    std::int64_t simples = -1;
    ASSERT_EQ(ParParcours::Execute(p, "d", &simples), 0) << p.erreur;
    EXPECT_EQ(simples, static_cast<std::int64_t>(records.size()));
    EXPECT_EQ(Lignes(p.fichiers.at(Resume)).size(), 6u + 1);
}

// The station software may be appending to the export while the run reads
// it: a record that the file ends in is read once it is whole, read as it is
// when the file no longer grows (as a last record without a line end always
// was), and left for the next run when the file keeps growing without
// finishing it. A cut record is never a record: "...;98" of "...;984.75"
// would give a minimum of 98.0.
TEST_P(ExecuteMoisParcours, ARecordBeingAppendedIsReadWholeOrLeftForTheNextRun) {
    const std::string entier = Contenu(Source("testdata/iss_bar_3_jours.txt")) + "\r\n";
    // The search starts at the last character before the final CR LF, so it finds the line end of
    // the record before.
    const std::size_t dernier = entier.rfind('\n', entier.size() - 3) + 1; // where the last record begins
    const std::string sansDernier = entier.substr(0, dernier);
    // The cut falls just after the last ";98", leaving a text that would still convert as a number
    // if taken for a whole field.
    const std::size_t coupe = entier.rfind(";98") + 3;
    const struct {
        const char* cas;
        std::string debut;                // the file when the run opens it
        std::vector<std::string> ajouts;  // added at each wait, in turn
        std::string lu;                   // the export whose summary the run must give
        // The number of waits expected. A wait that brings nothing ends the waiting, and a file
        // that keeps growing is given up after AttentesMax.
        int patiences;
    } cas[] = {
        {"whole lines: no wait", entier, {}, entier, 0},
        {"no line end after the last record, nothing more comes: it is read", entier.substr(0, entier.size() - 2),
         {}, entier, 1},
        {"cut inside a field, finished at the first wait", entier.substr(0, coupe), {entier.substr(coupe)}, entier, 1},
        {"cut inside the timestamp, finished in two pieces", entier.substr(0, dernier + 5),
         {entier.substr(dernier + 5, 10), entier.substr(dernier + 15)}, entier, 2},
        {"a whole record and a cut one come, then the rest", entier.substr(0, dernier - 40),
         {entier.substr(dernier - 40, 60), entier.substr(dernier + 20)}, entier, 2},
        {"growing at every wait, the record never finished: left for the next run", entier.substr(0, coupe),
         {"4", ".", "7", "5", ";", "0", "0"}, sansDernier, TamponLignes::AttentesMax},
        {"cut between CR and LF: the line is whole", entier.substr(0, entier.size() - 1), {"\n"}, entier, 0},
        {"a 26 ends the export, whatever follows it", sansDernier + "\x1a" + "01/03/20", {"24 12:00"}, sansDernier, 0},
        {"cut inside line 1, finished at the first wait", entier.substr(0, 30), {entier.substr(30)}, entier, 1},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        // The expected summary comes from a run on the finished text, so the two runs differ only
        // in how the bytes arrive.
        PlateformeFactice attendu;
        attendu.fichiers[Export] = c.lu;
        ASSERT_EQ(Execute(attendu), 0) << attendu.erreur;
        PlateformeFactice p;
        p.fichiers[Export] = c.debut;
        p.ajouts[Export] = c.ajouts;
        EXPECT_EQ(Execute(p), 0) << p.erreur;
        EXPECT_EQ(p.fichiers.at(Resume), attendu.fichiers.at(Resume));
        EXPECT_EQ(p.patiences, c.patiences);
        EXPECT_EQ(p.msPatientes, c.patiences * TamponLignes::AttenteMs);
    }
}

} // namespace
} // namespace rm
