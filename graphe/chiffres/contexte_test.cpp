#include "graphe/chiffres/contexte.hpp"

#include "testsupport/resume_essai.hpp"

#include <gtest/gtest.h>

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
                  "jours sans d\u00e9gel (max. \u2264 0 \u00b0C) : 0 (sur 27 jours)",
                  "fortes gel\u00e9es (min. \u2264 \u22125 \u00b0C) : 3",
                  "jours de chaleur (max. \u2265 25 \u00b0C) : 2 (sur 27 jours)",
                  "jours de forte chaleur (max. \u2265 30 \u00b0C) : 2 (sur 27 jours)",
                  "nuits tropicales (min. \u2265 20 \u00b0C) : 1",
                  "degr\u00e9s-jours de chauffage (base 18 \u00b0C) : 459,3 (sur 27 jours)",
                  "degr\u00e9s-jours de croissance (base 10 \u00b0C) : 20,5 (sur 27 jours)",
              }));
}

TEST(Ecart, IsSignedWithATrueMinus) {
    EXPECT_EQ(Ecart(18), "+1,8");
    EXPECT_EQ(Ecart(-324), "\u2212" "32,4");
    EXPECT_EQ(Ecart(0), "0,0");
    EXPECT_EQ(Ecart(-30, 0), "\u2212" "3");
}

} // namespace
} // namespace rm::graphe
