/*
 * Checks how earlier months found in a folder change what is said and drawn about the month in
 * hand, March 2026. Summaries are generated as text, put in a fake platform's files, and read back
 * through the same calls as real ones: open the folder, LitResume, FiguresAnterieures, then either
 * the text tables or MetEnContexte and the picture. The last test skips the folder and gives
 * ContexteStation its figures directly. Days are mostly uniform, so that expected means and totals
 * can be worked out by hand.
 */
#include "graphe/chiffres/contexte.hpp"
#include "graphe/modele/mois_anterieurs.hpp"

#include "graphe/dessin/image.hpp"
#include "testsupport/fake.hpp"
#include "testsupport/resume_essai.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace rm::graphe {
namespace {

using test::JourEssai;

// A month of jours days (all of it by default): min. 10\u202f°C below max., a
// 40\u202fkm/h gust, pluie mm of rain and 1\u202fkWh/m² a day.
std::string Mois(const std::string& nom, int an, int mois, double max, double pluie = 1.0, int jours = 0) {
    // Zero days stands for the month's full length, so a short month has to be asked for: 19 gives
    // the 1st to the 19th.
    std::vector<JourEssai> j(static_cast<std::size_t>(jours > 0 ? jours : JoursDuMois(an, mois)),
                             JourEssai{max - 10, max, 40.0, pluie, 1.0});
    return test::ResumeEssai(nom, an, mois, j);
}

// The month is padded to two digits because the reader looks files up by exact name: 2025 and 3
// must give Resume-Mois_2025-03.csv, or the fake's file would count as absent.
std::string Nom(int an, int mois) {
    return "Resume-Mois_" + std::to_string(an) + "-" + (mois < 10 ? "0" : "") + std::to_string(mois) + ".csv";
}

// texte with the last occurrence of avant made apres.
std::string Coupe(std::string texte, const std::string& avant, const std::string& apres) {
    // When avant is not in the text, rfind gives npos and replace throws out_of_range, so a
    // pattern that no longer matches stops the test instead of letting an intact summary through.
    return texte.replace(texte.rfind(avant), avant.size(), apres);
}

// The month drawn: March 2026 at 15\u202f°C, 2\u202fmm a day.
const std::string Ici = Mois("ISS Jardin", 2026, 3, 15.0, 2.0);

// A March 2025 of 12\u202f°C days but the 9th's maximum.
std::string Glitch(double max) {
    // Index 8 is the 9th. With a maximum of 45 the month's mean is (30 * 12 + 45) / 31 = 13.1;
    // with 85 the cases expect that day to be left out, and the mean stays at 12.0.
    std::vector<JourEssai> j(31, JourEssai{2.0, 12.0, 40.0, 1.0, 1.0});
    j[8].max = max;
    return test::ResumeEssai("ISS Jardin", 2025, 3, j);
}

struct Fichier {
    int an, mois;
    std::string texte; // "" for a file that cannot be opened
};

// Every line of the context of the month drawn, with the notes.
std::vector<std::string> Lignes(const std::vector<Fichier>& fichiers, int* nbLus = nullptr) {
    // The fake holds the whole folder in two maps, one of texts and one of error codes by path. A
    // month put in neither is simply absent and leaves no note.
    PlateformeFactice p;
    p.fichiers["d/" + Nom(2026, 3)] = Ici;
    for (const Fichier& f : fichiers) {
        // An empty text is the marker for a refusal: opening then fails with code 5, which Lit
        // turns into Illisible.
        if (f.texte.empty())
            p.refus["d/" + Nom(f.an, f.mois)] = 5;
        else
            p.fichiers["d/" + Nom(f.an, f.mois)] = f.texte;
    }
    std::unique_ptr<Dossier> dossier;
    std::string nom, vu;
    // Opening by the drawn file's path yields both its folder and its bare name; LitResume takes
    // the month from that name.
    EXPECT_EQ(p.OuvreDossierDe("d/" + Nom(2026, 3), dossier, nom, vu), 0);
    const ResumeLu resume = LitResume(Ici, nom);
    const MoisAnterieurs anterieurs = FiguresAnterieures(*dossier, resume);
    if (nbLus) *nbLus = anterieurs.nbLus;
    // Ici has a single station, so index 0 serves both for its own figures and for its share of
    // the earlier ones.
    const graphe::Contexte c = ContexteStation(FiguresStation(resume, 0), 2026, 3, anterieurs.parStation[0]);
    const Langue fr = Langue::Francais;
    // Comparisons, records and notes go into one list, so a case can name any of them without
    // saying where it comes from.
    std::vector<std::string> lignes = LignesTable(TableComparaisons(c, 2026, 3, 0, fr), fr);
    for (const auto& l : LignesTable(TableRecords(c, 3, fr), fr)) lignes.push_back(l);
    for (const auto& l : anterieurs.notes) lignes.push_back(l);
    return lignes;
}

// Each case's lines that must be there, by value.
TEST(LitMoisAnterieurs, SetsTheMonthAgainstTheFoldersEarlierMonths) {
    // All days of the drawn month reach 15 degrees, and among equal days the first holds the
    // record, hence the 1st.
    const std::string nouveau = "15,0\u202f\u00b0C le 01/03/2026, nouveau record du dossier";
    // Expected values follow from the uniform days. In the first case the earlier maxima average
    // (10 + 12) / 2 = 11.0, so March 2026 stands 4.0 above; its rain is 31 * 2 = 62.0 mm against
    // 31 * 1 = 31.0. The two illisible notes of the third case come by different ways: one file is
    // refused on opening, the other opens but its text is rejected by the parser. In the 20-day
    // case, 2025 has 19 days, so the mean rests on 2024 alone while 30.0 still takes the record.
    const struct {
        const char* cas;
        std::vector<Fichier> fichiers;
        std::vector<std::string> attendues;
    } cas[] = {
        {"a gap of years",
         {{2020, 3, Mois("ISS Jardin", 2020, 3, 10.0)}, {2023, 3, Mois("ISS Jardin", 2023, 3, 12.0)}},
         {"moyenne des max. \u2014 mars 2026 : 15,0\u202f\u00b0C"
          " ; moyenne de mars : 11,0\u202f\u00b0C (2 ans) ; \u00e9cart \u00e0 la moyenne : +4,0\u202f\u00b0C",
          "total de pluie \u2014 mars 2026 : 62,0\u202fmm"
          " ; moyenne de mars : 31,0\u202fmm (2 ans) ; \u00e9cart \u00e0 la moyenne : +31,0\u202fmm",
          "max. le plus haut \u2014 en mars : " + nouveau + " ; tous mois : " + nouveau}},
        {"a station renamed: its months are another station's",
         {{2025, 3, Mois("ISS Verger", 2025, 3, 20.0)}, {2026, 2, Mois("ISS Jardin", 2026, 2, 5.0)}},
         {"moyenne des max. \u2014 mars 2026 : 15,0\u202f\u00b0C ; f\u00e9vrier 2026 : 5,0\u202f\u00b0C",
          "max. le plus haut \u2014 en mars : 15,0\u202f\u00b0C le 01/03/2026, premier mois de mars du dossier ; "
          "tous mois : " +
              nouveau}},
        {"an unreadable and a foreign file, noted, the others read",
         {{2025, 3, ""}, {2025, 2, "bonjour\r\n"}, {2024, 3, Mois("ISS Jardin", 2024, 3, 14.0, 3.0)}},
         {"moyenne des max. \u2014 mars 2026 : 15,0\u202f\u00b0C"
          " ; moyenne de mars : 14,0\u202f\u00b0C (1 an) ; \u00e9cart \u00e0 la moyenne : +1,0\u202f\u00b0C",
          "total de pluie \u2014 mars 2026 : 62,0\u202fmm"
          " ; moyenne de mars : 93,0\u202fmm (1 an) ; \u00e9cart \u00e0 la moyenne : \u221231,0\u202fmm",
          "Resume-Mois_2025-03.csv : illisible, ignor\u00e9", "Resume-Mois_2025-02.csv : illisible, ignor\u00e9"}},
        {"a day line short of a cell, or with a figure that is none, is no summary",
         {{2025, 3, Coupe(Mois("ISS Jardin", 2025, 3, 20.0), " 1.0 ; 1.0 ;\r\n", " 1.0 ;\r\n")},
          {2024, 3, Coupe(Mois("ISS Jardin", 2024, 3, 20.0), " 20.0 ;", " 2O.0 ;")},
          {2023, 3, Mois("ISS Jardin", 2023, 3, 14.0)}},
         {"moyenne des max. \u2014 mars 2026 : 15,0\u202f\u00b0C"
          " ; moyenne de mars : 14,0\u202f\u00b0C (1 an) ; \u00e9cart \u00e0 la moyenne : +1,0\u202f\u00b0C",
          "Resume-Mois_2025-03.csv : illisible, ignor\u00e9", "Resume-Mois_2024-03.csv : illisible, ignor\u00e9"}},
        {"a month below 20 days counts in no mean, but its days hold records",
         {{2025, 3, Mois("ISS Jardin", 2025, 3, 30.0, 1.0, 19)}, {2024, 3, Mois("ISS Jardin", 2024, 3, 12.0)}},
         {"moyenne des max. \u2014 mars 2026 : 15,0\u202f\u00b0C ; mars 2025 : 30,0\u202f\u00b0C (sur 19 jours)"
          " ; moyenne de mars : 12,0\u202f\u00b0C (1 an) ; "
          "\u00e9cart \u00e0 la moyenne : +3,0\u202f\u00b0C",
          "max. le plus haut \u2014 en mars : 30,0\u202f\u00b0C le 01/03/2025 ; tous mois : 30,0\u202f\u00b0C le 01/03/2025",
          "mois le plus sec \u2014 en mars : 31,0\u202fmm en mars 2024 ; tous mois : 31,0\u202fmm en mars 2024"}},
        {"a tie across years: the first year holds the record",
         {{2025, 3, Mois("ISS Jardin", 2025, 3, 18.0)}, {2024, 3, Mois("ISS Jardin", 2024, 3, 18.0)}},
         {"max. le plus haut \u2014 en mars : 18,0\u202f\u00b0C le 01/03/2024 ; tous mois : 18,0\u202f\u00b0C le 01/03/2024"}},
        {"a record equalled and one set",
         {{2025, 3, Mois("ISS Jardin", 2025, 3, 15.0)}},
         {"moyenne des max. \u2014 mars 2026 : 15,0\u202f\u00b0C ; mars 2025 : 15,0\u202f\u00b0C"
          " ; moyenne de mars : 15,0\u202f\u00b0C (1 an) ; \u00e9cart \u00e0 la moyenne : 0,0\u202f\u00b0C",
          "max. le plus haut \u2014 en mars : 15,0\u202f\u00b0C le 01/03/2025, record du dossier \u00e9gal\u00e9 ; "
          "tous mois : 15,0\u202f\u00b0C le 01/03/2025, record du dossier \u00e9gal\u00e9",
          "mois le plus pluvieux \u2014 en mars : 62,0\u202fmm en mars 2026, nouveau record du dossier ; "
          "tous mois : 62,0\u202fmm "
          "en mars 2026, nouveau record du dossier"}},
        {"an impossible figure of an earlier month is no record and in no mean",
         {{2025, 3, Glitch(85.0)}},
         {"max. le plus haut \u2014 en mars : " + nouveau + " ; tous mois : " + nouveau,
          "moyenne des max. \u2014 mars 2026 : 15,0\u202f\u00b0C ; mars 2025 : 12,0\u202f\u00b0C ; moyenne de mars : 12,0\u202f"
          "\u00b0C (1 an) ; \u00e9cart \u00e0 la moyenne : +3,0\u202f\u00b0C"}},
        {"a suspect figure of an earlier month is quoted beside the record, marked",
         {{2025, 3, Glitch(45.0)}},
         {"max. le plus haut \u2014 en mars : " + nouveau +
          " (45,0\u202f\u00b0C le 09/03/2025 \u00e0 v\u00e9rifier) ; tous mois : " + nouveau +
          " (45,0\u202f\u00b0C le 09/03/2025 \u00e0 v\u00e9rifier)",
          // and every comparison that counts it says so
          "moyenne des max. \u2014 mars 2026 : 15,0\u202f\u00b0C ; mars 2025 : 13,1\u202f\u00b0C (\u00e0 v\u00e9rifier) ; "
          "moyenne de mars : 13,1\u202f\u00b0C (\u00e0 v\u00e9rifier) (1 an) ; \u00e9cart \u00e0 la moyenne : +1,9\u202f"
          "\u00b0C (\u00e0 v\u00e9rifier)",
          "max. le plus haut \u2014 mars 2026 : 15,0\u202f\u00b0C ; mars 2025 : 45,0\u202f\u00b0C (\u00e0 v\u00e9rifier) ; "
          "moyenne de mars : 45,0\u202f\u00b0C (\u00e0 v\u00e9rifier) (1 an) ; \u00e9cart \u00e0 la moyenne : "
          "\u221230,0\u202f\u00b0C (\u00e0 v\u00e9rifier)"}},
    };
    // Each expected line must equal a whole line of the output, wherever it stands; other lines
    // are ignored. The trace names the case, and a failure prints all the lines obtained.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        const std::vector<std::string> lignes = Lignes(c.fichiers);
        for (const std::string& attendue : c.attendues)
            EXPECT_NE(std::find(lignes.begin(), lignes.end(), attendue), lignes.end())
                << attendue << "\n  among:\n" << ::testing::PrintToString(lignes);
    }
}

// The panels' marks: the earlier years' means, the rain's running total.
TEST(MetEnContexte, GivesThePanelsTheirMarks) {
    PlateformeFactice p;
    std::vector<JourEssai> jours(31, JourEssai{5.0, 15.0, 40.0, 2.0, 1.0});
    // The 4th loses its rain figure, to show what the running total does at a gap.
    jours[3].pluie.reset();
    p.fichiers["d/" + Nom(2026, 3)] = test::ResumeEssai("ISS Jardin", 2026, 3, jours);
    p.fichiers["d/" + Nom(2025, 3)] = Mois("ISS Jardin", 2025, 3, 12.0, 1.0);
    p.fichiers["d/" + Nom(2024, 3)] = Mois("ISS Jardin", 2024, 3, 13.0, 3.0);
    p.fichiers["d/" + Nom(2023, 3)] = Mois("ISS Jardin", 2023, 3, 30.0, 3.0, 10); // too short for a mean
    std::unique_ptr<Dossier> dossier;
    std::string nom, vu;
    ASSERT_EQ(p.OuvreDossierDe("d/" + Nom(2026, 3), dossier, nom, vu), 0);
    // Not const, since MetEnContexte writes the marks into it. The earlier figures are complete
    // before that call starts, as they are its argument.
    ResumeLu resume = LitResume(p.fichiers["d/" + Nom(2026, 3)], nom);
    MetEnContexte(resume, FiguresAnterieures(*dossier, resume));
    const ReperesContexte& r = resume.reperes.at(0);
    // Figures are in tenths: the maxima of 2025 and 2024 average (12 + 13) / 2 = 12.5, kept as
    // 125, and the minima (2 + 3) / 2 = 2.5, kept as 25. The ten days of 2023 at 30 degrees would
    // pull both up if they counted.
    EXPECT_EQ(r.moyenneMax, 125);
    EXPECT_EQ(r.moyenneMin, 25);
    EXPECT_EQ(r.ansMax, 2);
    EXPECT_EQ(r.pluieMoyenne, 620); // (31 + 93) / 2\u202fmm
    ASSERT_EQ(r.cumulPluie.size(), 31u);
    // Three days of 2 mm make 6.0 mm, or 60. The 4th has no value, but the total is carried over
    // it: the 5th stands at 80 and the 31st at 30 * 2 = 60.0 mm, or 600.
    EXPECT_EQ(r.cumulPluie[2], 60);
    EXPECT_FALSE(r.cumulPluie[3].has_value());
    EXPECT_EQ(r.cumulPluie[4], 80);
    EXPECT_EQ(r.cumulPluie[30], 600);
}

// Guards both ends of the search as well as the empty folder. A month without any earlier one
// yields no line at all, neither comparison nor record nor note.
TEST(LitMoisAnterieurs, WithNoEarlierMonthTheMonthStandsAlone) {
    // Starts at -1 so that the 0 expected below has to have been written by the call.
    int nbLus = -1;
    EXPECT_TRUE(Lignes({}, &nbLus).empty());
    EXPECT_EQ(nbLus, 0);
    // A summary of the month after, or 101 years before, is not an earlier month.
    EXPECT_TRUE(Lignes({{2026, 4, Mois("ISS Jardin", 2026, 4, 9.0)}, {1925, 3, Mois("ISS Jardin", 1925, 3, 9.0)}},
                         &nbLus)
                    .empty());
    // Files out of range are not even opened, so they are neither counted nor noted.
    EXPECT_EQ(nbLus, 0);
    // The lower end is included: March 1926 is exactly 1200 months before March 2026, the last one
    // tried.
    EXPECT_FALSE(Lignes({{1926, 3, Mois("ISS Jardin", 1926, 3, 9.0)}}, &nbLus).empty());
    EXPECT_EQ(nbLus, 1);
}

// The marks on the panels, as the picture draws them: the means as two
// dotted lines named in the legend, the running total rising day by day
// against its own scale, the mean total marked at the month's end.
TEST(MetEnContexte, ThePanelsDrawTheMarks) {
    PlateformeFactice p;
    p.fichiers["d/" + Nom(2026, 3)] = Ici;
    p.fichiers["d/" + Nom(2025, 3)] = Mois("ISS Jardin", 2025, 3, 25.0, 1.0); // a mean beyond the month's scale
    p.fichiers["d/" + Nom(2024, 3)] = Mois("ISS Jardin", 2024, 3, 13.0, 3.0);
    std::unique_ptr<Dossier> dossier;
    std::string nom, vu;
    ASSERT_EQ(p.OuvreDossierDe("d/" + Nom(2026, 3), dossier, nom, vu), 0);
    ResumeLu resume = LitResume(Ici, nom);
    MetEnContexte(resume, FiguresAnterieures(*dossier, resume));
    const std::string image = DessineMois(resume, {2026, 4, 1});
    // Three marks are expected: the mean of the maxima, the mean of the minima and the mean rain
    // total. Searching on from k + 1 keeps a match from being counted twice.
    std::size_t moyennes = 0;
    for (std::size_t k = image.find("class=\"moyenne\""); k != std::string::npos;
         k = image.find("class=\"moyenne\"", k + 1))
        ++moyennes;
    EXPECT_EQ(moyennes, 3u);
    EXPECT_NE(image.find(">moyenne des max. (2 ans)</text>"), std::string::npos);
    EXPECT_NE(image.find(">moyenne des min. (2 ans)</text>"), std::string::npos);
    // The mean total is (31 * 1 + 31 * 3) / 2 = 62.0 mm.
    EXPECT_NE(image.find(">total de pluie (2 ans), moyenne de ce mois\u00a0: 62,0\u202fmm</text>"), std::string::npos);
    // The temperature's scale reaches the mean of the maxima, 19\u202f°C.
    const std::size_t temperature = image.find("class=\"temperature ");
    // The mean is (25 + 13) / 2 = 19 while the month itself peaks at 15, so a label of 20 shows
    // that the scale was stretched for the mean. The search starts at the temperature panel, so a
    // 20 drawn before it does not count; without that panel the start is npos and the check fails.
    EXPECT_NE(image.find("class=\"d11\">20</text>", temperature), std::string::npos);
    // The running total: 31 points, each higher on the page (a smaller y) than the one before.
    const std::size_t cumul = image.find("class=\"cumul\" d=\"");
    // Fatal, because the offsets below are reckoned from this position.
    ASSERT_NE(cumul, std::string::npos);
    // 17 is the length of the searched text, class="cumul" d=" with its last quote, so d holds the
    // path's data up to the closing quote.
    const std::string d = image.substr(cumul + 17, image.find('"', cumul + 17) - cumul - 17);
    std::vector<double> ys;
    // Each point is a letter M or L, x, a space, then y up to the next letter: "M10 90L20 85"
    // gives 90 and 85. After the last point suite is npos, which takes the rest of the string and
    // ends the loop.
    for (std::size_t k = 0; k < d.size();) {
        const std::size_t espace = d.find(' ', k), suite = d.find_first_of("ML", espace);
        ys.push_back(std::stod(d.substr(espace + 1, suite - espace - 1)));
        k = suite;
    }
    // The drawn month has rain every day, so there is a point for each of its 31 days and no two
    // are level.
    ASSERT_EQ(ys.size(), 31u);
    for (std::size_t j = 1; j < ys.size(); ++j) EXPECT_LT(ys[j], ys[j - 1]) << j;
}

// A month in progress holds no whole month's record that its days to come
// could still take from it: its rain so far is no driest month, while rain
// so far beyond the wettest month already is one. Whole, the same days do
// make it the driest.
TEST(ContexteStation, AMonthInProgressIsNoDriestMonthYet) {
    const auto figures = [](int an, int mois, double pluie, int jours) {
        return FiguresStation(LitResume(Mois("ISS Jardin", an, mois, 15.0, pluie, jours)), 0);
    };
    // At 1 mm a day the earlier totals are 31.0 mm for March 2025 and 28.0 mm for February 2026:
    // the driest month of all is a February, the driest March another one.
    const std::vector<MoisStation> anterieurs{{2025, 3, figures(2025, 3, 1.0, 31)},
                                              {2026, 2, figures(2026, 2, 1.0, 28)}};
    const auto record = [](const graphe::Contexte& c, Recordee r) {
        for (const RecordDossier& d : c.records)
            if (d.quoi == r) return d;
        // The lambda returns a value, so a fatal assertion cannot be used in it; the failure is
        // recorded and an empty record lets the remaining cases run.
        ADD_FAILURE() << "no record " << static_cast<int>(r);
        return RecordDossier{};
    };
    struct Cas {
        double pluie;
        int jusqua; // the day in progress, 0 for a whole month
        Recordee quoi;
        Record tenu;
        Etat etat;
    };
    // A month's record holds its total in tenths of a millimetre, the year and the month, with day
    // 0 because no single day holds it.
    const Record mars2025Sec{310, 2025, 3, 0}, fevrier2026Sec{280, 2026, 2, 0};
    // First, 0 mm up to the 25th leaves February's 280 as the driest, since rain may still fall.
    // Next, the same 0 mm over a whole month takes the record. Last, 25 days of 2 mm make 500,
    // already above the 310 of March 2025, and more rain could only raise it.
    for (const Cas& c : std::vector<Cas>{
             {0.0, 25, Recordee::MoisSec, fevrier2026Sec, Etat::Ancien},
             {0.0, 0, Recordee::MoisSec, {0, 2026, 3, 0}, Etat::Nouveau},
             {2.0, 25, Recordee::MoisPluvieux, {500, 2026, 3, 0}, Etat::Nouveau},
         }) {
        // jusqua serves twice: as the number of day lines written and as the day in progress given
        // to ContexteStation. A whole month has 31 lines and passes 0.
        const graphe::Contexte ctx =
            ContexteStation(figures(2026, 3, c.pluie, c.jusqua > 0 ? c.jusqua : 31), 2026, 3, anterieurs, c.jusqua);
        const RecordDossier d = record(ctx, c.quoi);
        EXPECT_EQ(d.toutTemps, c.tenu) << c.pluie << " " << c.jusqua;
        EXPECT_EQ(d.etatTout, c.etat) << c.pluie << " " << c.jusqua;
        // Among the Marches alone the driest is still that of 2025, and the unfinished month must
        // not mark either record as doubtful.
        if (c.quoi == Recordee::MoisSec && c.jusqua > 0) {
            EXPECT_EQ(d.duMois, mars2025Sec);
            EXPECT_FALSE(d.douteuxMois || d.douteuxTout);
        }
    }
}

} // namespace
} // namespace rm::graphe
