#include "graphe/chiffres/contexte.hpp"

#include "testsupport/resume_essai.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace rm::graphe {
namespace {

using test::JourEssai;

// The counts and degree-days checked by value against figures worked out
// here from the days written: in hundredths, where every day's mean is a
// whole number, rounded to a tenth at the end.
TEST(ComptesStation, CountsAndDegreeDaysEqualTheirDefinitionOnSeededMonths) {
    std::mt19937 alea(26);
    for (int essai = 0; essai < 200; ++essai) {
        SCOPED_TRACE(essai);
        std::uniform_int_distribution<int> tirage(-150, 350), manque(0, 9);
        std::vector<JourEssai> jours(31);
        int gel = 0, sansDegel = 0, fortes = 0, chaleur = 0, forte = 0, tropicales = 0, deux = 0;
        long long chauffage = 0, croissance = 0; // hundredths
        for (JourEssai& j : jours) {
            int a = tirage(alea), b = tirage(alea);
            if (a > b) std::swap(a, b);
            // Thresholds hit exactly now and then.
            if (manque(alea) == 0) a = (essai % 3 == 0) ? 0 : -50;
            if (manque(alea) == 0) b = (essai % 2 == 0) ? 250 : 300;
            if (a > b) std::swap(a, b);
            if (manque(alea) != 0) j.min = a / 10.0;
            if (manque(alea) != 0) j.max = b / 10.0;
            if (!j.min && !j.max) j.pluie = 0.0; // the day still has a line
            if (j.min) {
                gel += a <= 0;
                fortes += a <= -50;
                tropicales += a >= 200;
            }
            if (j.max) {
                sansDegel += b <= 0;
                chaleur += b >= 250;
                forte += b >= 300;
            }
            if (j.min && j.max) {
                ++deux;
                const long long moyenne = (a + b) * 10 / 2; // exact: a + b tenths is 10 * (a + b) / 2 hundredths
                chauffage += std::max(0LL, 1800 - moyenne);
                croissance += std::max(0LL, moyenne - 1000);
            }
        }
        const ResumeLu r = LitResume(test::ResumeEssai("ISS Jardin", 2026, 1, jours), "Resume-Mois_2026-01.csv");
        const auto c = ComptesStation(r, 0);
        ASSERT_TRUE(c.has_value());
        EXPECT_EQ(c->gel, gel);
        EXPECT_EQ(c->sansDegel, sansDegel);
        EXPECT_EQ(c->fortesGelees, fortes);
        EXPECT_EQ(c->chaleur, chaleur);
        EXPECT_EQ(c->forteChaleur, forte);
        EXPECT_EQ(c->nuitsTropicales, tropicales);
        EXPECT_EQ(c->joursDeux, deux);
        EXPECT_EQ(c->chauffage, (chauffage + 5) / 10);
        EXPECT_EQ(c->croissance, (croissance + 5) / 10);
    }
}

TEST(TableComptes, WritesEachThresholdAndTheDaysCovered) {
    std::vector<JourEssai> jours(28);
    for (std::size_t j = 0; j < 28; ++j)
        jours[j] = {j < 3 ? -5.0 : 0.0, j == 27 ? std::nullopt : std::optional(0.1), {}, {}, {}};
    jours[4].max = 30.0;
    jours[5] = {20.0, 31.0, {}, {}, {}};
    const ResumeLu r = LitResume(test::ResumeEssai("ISS Jardin", 2026, 2, jours), "Resume-Mois_2026-02.csv");
    // Heating: 3 days at 18 + 2.45, 22 at 18 - 0.05, the 5th at 3.0: 459.25, a half rounded up.
    // Growing: 5.0 on the 5th, 15.5 on the 6th. The 28th has no max. and counts in neither.
    const Langue fr = Langue::Francais;
    EXPECT_EQ(LignesTable(TableComptes(*ComptesStation(r, 0), r.nbJoursMois, 2026, 2, fr), fr),
              (std::vector<std::string>{
                  "jours sans d\u00e9gel (max. \u2264\u00a00\u202f\u00b0C) : 0 (sur 27 jours)",
                  "fortes gel\u00e9es (min. \u2264\u00a0\u22125\u202f\u00b0C) : 3",
                  "jours de chaleur (max. \u2265\u00a025\u202f\u00b0C) : 2 (sur 27 jours)",
                  "jours de forte chaleur (max. \u2265\u00a030\u202f\u00b0C) : 2 (sur 27 jours)",
                  "nuits tropicales (min. \u2265\u00a020\u202f\u00b0C) : 1",
                  "degr\u00e9s-jours de chauffage (base 18\u202f\u00b0C) : 459,3 (sur 27 jours)",
                  "degr\u00e9s-jours de croissance (base 10\u202f\u00b0C) : 20,5 (sur 27 jours)",
              }));
}

TEST(Ecart, IsSignedWithATrueMinus) {
    EXPECT_EQ(Ecart(18), "+1,8");
    EXPECT_EQ(Ecart(-324), "\u2212" "32,4");
    EXPECT_EQ(Ecart(0), "0,0");
    EXPECT_EQ(Ecart(-30, 0), "\u2212" "3");
}

// The month in brief's usual from the day figures, not from the rounded
// means of earlier months: 4,74 and 4,75\u202f°C are 4,745\u202f°C together (4,7, where
// the mean of 4,7 and 4,8 would say 4,8); a month in progress set against the
// same days of earlier years, a year with too few of them left out.
TEST(BrefStation, UsualFromTheDaysAndToDate) {
    const auto temperatures = [](int jours, auto deux) {
        FiguresMois f;
        for (int j = 0; j < jours; ++j) {
            const int d = deux(j);
            f.jours.max[static_cast<std::size_t>(j)] = d - d / 2;
            f.jours.min[static_cast<std::size_t>(j)] = d / 2;
        }
        return f;
    };
    std::vector<MoisStation> anterieurs{
        {2024, 3, temperatures(20, [](int j) { return j < 16 ? 95 : 94; })},
        {2025, 3, temperatures(20, [](int) { return 95; })},
        {2025, 2, temperatures(20, [](int) { return 300; })}, // another calendar month
    };
    const auto ceMois = temperatures(20, [](int) { return 90; });
    const auto lignes = BrefStation(ceMois, 3, 31, false, anterieurs, Langue::Francais);
    ASSERT_FALSE(lignes.empty());
    EXPECT_EQ(lignes[0], "temp\u00e9rature moyenne 4,5\u202f\u00b0C, normale du dossier : 4,7\u202f\u00b0C sur "
                         "2\u00a0ans, \u00e9cart \u22120,2\u202f\u00b0C");

    // On the 10th: 5\u202fmm on the 1st against 1\u202fmm a day; a year with 9 of the 10 days left out.
    FiguresMois pluie, an1, an2;
    pluie.jours.pluie[0] = 50;
    for (std::size_t j = 1; j < 10; ++j) pluie.jours.pluie[j] = 0;
    for (std::size_t j = 0; j < 31; ++j) an1.jours.pluie[j] = 10;
    for (std::size_t j = 1; j < 31; ++j) an2.jours.pluie[j] = 500;
    const auto auDix =
        BrefStation(pluie, 3, 10, true, {{2024, 3, an1}, {2025, 3, an2}}, Langue::Francais);
    ASSERT_GE(auDix.size(), 2u);
    EXPECT_EQ(auDix[0], "au 10 : pluie 5,0\u202fmm, 50\u00a0% de la normale du dossier au 10 (10,0\u202fmm sur "
                        "1\u00a0an)");
    EXPECT_EQ(auDix[1], "jours de pluie \u2265\u00a01\u202fmm : 1, normale du dossier au 10 : 10,0 sur 1\u00a0an, "
                        "\u00e9cart \u22129,0");
    // In English, once the month is over and without earlier months: no departures.
    EXPECT_EQ(BrefStation(pluie, 3, 31, false, {}, Langue::Anglais)[0], "rain 5.0\u202fmm");
}

// The month's last day is still being recorded: drawn on the 31st, March is
// compared to date, takes no driest month and is the wettest only so far;
// drawn once over, it is a whole month. 31 mm against 15,5 and 62 mm.
TEST(MetEnContexte, AMonthIsInProgressThroughItsLastDay) {
    const auto mars = [](int an, double pluie) {
        const std::vector<JourEssai> jours(31, JourEssai{2.0, 12.0, {}, pluie, {}});
        return LitResume(test::ResumeEssai("ISS Jardin", an, 3, jours),
                         "Resume-Mois_" + std::to_string(an) + "-03.csv");
    };
    const struct {
        double avant;
        int enCours;
        const char *debut, *colonne, *record, *tenu;
    } cas[] = {
        {0.5, 31, "au 31 : ", "mars 2026 au 31", "mois le plus pluvieux",
         "31,0\u202fmm en mars 2026, le plus pluvieux \u00e0 ce jour"},
        {0.5, 0, "temp", "mars 2026", "mois le plus pluvieux", "31,0\u202fmm en mars 2026, nouveau record du dossier"},
        {2.0, 31, "au 31 : ", "mars 2026 au 31", "mois le plus sec", "62,0\u202fmm en mars 2025"},
        {2.0, 0, "temp", "mars 2026", "mois le plus sec", "31,0\u202fmm en mars 2026, nouveau record du dossier"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.record) + " " + std::to_string(c.enCours));
        MoisAnterieurs anterieurs;
        anterieurs.parStation = {{{2025, 3, FiguresStation(mars(2025, c.avant), 0)}}};
        ResumeLu resume = mars(2026, 1.0);
        MetEnContexte(resume, anterieurs, c.enCours);
        ASSERT_FALSE(resume.bref[0].empty());
        EXPECT_EQ(resume.bref[0][0].rfind(c.debut, 0), 0u) << resume.bref[0][0];
        const TableContexte& comparaisons = resume.contexte[0].at(1);
        EXPECT_EQ(comparaisons.colonnes.at(1), c.colonne);
        const TableContexte& records = resume.contexte[0].at(2);
        const auto ligne = std::find_if(records.lignes.begin(), records.lignes.end(),
                                        [&](const auto& l) { return l.at(0) == c.record; });
        ASSERT_NE(ligne, records.lignes.end());
        EXPECT_EQ(ligne->at(1), c.tenu);
        EXPECT_EQ(ligne->at(2), c.tenu);
    }
    // In English, so far too.
    MoisAnterieurs anterieurs;
    anterieurs.parStation = {{{2025, 3, FiguresStation(mars(2025, 0.5), 0)}}};
    ResumeLu resume = mars(2026, 1.0);
    resume.langue = Langue::Anglais;
    MetEnContexte(resume, anterieurs, 31);
    const auto& lignes = resume.contexte[0].at(2).lignes;
    EXPECT_TRUE(std::any_of(lignes.begin(), lignes.end(), [](const auto& l) {
        return l.at(0) == "wettest month" && l.at(2) == "31.0\u202fmm in March 2026, the wettest so far";
    }));
}

} // namespace
} // namespace rm::graphe
