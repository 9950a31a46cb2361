/*
 * Checks the yearly and usual figures on small hand-built folders: Mois makes one month from a few
 * round numbers, Dossier files such months by station under a Site, and the tests read UsuelDe,
 * Annee and the Site's own lists back. Temperatures and rain are whole tenths, so 58 stands for
 * 5.8. The cases lean on a bound of twenty days for a month to count, tried with 20 and 19 days,
 * and on a half rounding up, 30.5 to 31.
 */
#include "graphe/chiffres/annee.hpp"

#include <gtest/gtest.h>

namespace rm::graphe {
namespace {

BilanMois Mois(int an, int mois, long long moyenne, int joursTemp, long long pluie, int joursPluie) {
    BilanMois b;
    b.an = an, b.mois = mois;
    b.moyenne = moyenne, b.joursTemp = b.joursMin = b.joursMax = joursTemp;
    // The sum is of each day's min. + max., twice its mean, hence the 2: a mean of 50 over 31 days
    // gives 3100.
    b.sommeMoyennes = 2 * moyenne * joursTemp;
    b.moyMax = moyenne + 40, b.moyMin = moyenne - 40;
    b.chauffage = 100, b.climatisation = 0, b.croissance = 10;
    b.pluie = pluie, b.joursPluie = joursPluie;
    b.maxMax = {moyenne + 80, 3};
    b.minMin = {moyenne - 80, 4};
    return b;
}

Site Dossier(const std::vector<std::pair<std::string, BilanMois>>& mois) {
    Site site;
    for (const auto& [nom, b] : mois) {
        // Only the last month is compared, so entries of one month must stand next to each other;
        // a month that came back later would get a second entry.
        if (site.mois.empty() || site.mois.back().an != b.an || site.mois.back().mois != b.mois)
            site.mois.push_back({b.an, b.mois, {}});
        site.mois.back().stations.push_back({nom, b});
    }
    return site;
}

TEST(Usuel, IsTheOtherYearsMeanOfTheirMonthsOfEnoughDays) {
    const Site site = Dossier({{"A", Mois(2023, 3, 50, 31, 400, 31)},
                               {"A", Mois(2024, 3, 71, 20, 600, 19)},  // rain over 19 days: left out
                               {"A", Mois(2025, 3, 90, 19, 800, 31)},  // temperature over 19 days: left out
                               {"B", Mois(2025, 3, 500, 31, 10, 31)},  // another station
                               {"A", Mois(2026, 3, 200, 31, 0, 31)}}); // the year itself
    const auto t = UsuelDe(site, "A", 3, 2026, Usage::Moyenne);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->dixiemes, 58); // over their 51 days together: (50 x 31 + 71 x 20) / 51 = 58.2
    EXPECT_EQ(t->ans, 2);
    const auto p = UsuelDe(site, "A", 3, 2026, Usage::Pluie);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->dixiemes, 600); // (400 + 800) / 2
    EXPECT_FALSE(UsuelDe(site, "A", 4, 2026, Usage::Moyenne));
    EXPECT_FALSE(UsuelDe(site, "C", 3, 2026, Usage::Moyenne));
}

// From the days' figures, never from the months' rounded means: 4,740 and
// 4,750 (shown 4,7 and 4,8) are usually 4,745, shown 4,7, not 4,8.
TEST(Usuel, IsTakenFromTheDaysNotFromRoundedMonths) {
    BilanMois a = Mois(2024, 3, 47, 31, 0, 31), b = Mois(2025, 3, 48, 31, 0, 31);
    // Mois gave 2 x 47 x 31 = 2914 and 2 x 48 x 31 = 2976; the sums set here leave the rounded
    // means alone but move the days' figures: (2939 + 2945) / 124 = 47.45.
    a.sommeMoyennes = 2939; // 47.40 tenths a day
    b.sommeMoyennes = 2945; // 47.50
    const auto t = UsuelDe(Dossier({{"A", a}, {"A", b}}), "A", 3, 2026, Usage::Moyenne);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->dixiemes, 47);
}

TEST(Annee, MeansAndTotalsOverTheMonthsOfEnoughDaysExtremesOverAll) {
    BilanMois court = Mois(2025, 2, -100, 10, 50, 10);
    court.minMin = {-250, 7};
    const Site site = Dossier({{"A", Mois(2025, 1, 10, 31, 300, 31)},
                               {"A", court},
                               {"A", Mois(2025, 3, 51, 31, 200, 31)},
                               {"A", Mois(2024, 3, 999, 31, 999, 31)}});
    const BilanAnnee a = Annee(site, "A", 2025);
    // February is listed though its ten days keep it out of the means and totals. March 2024 is
    // not, or the highest would be 1079 instead of 51 + 80 = 131.
    ASSERT_EQ(a.mois.size(), 3u);
    EXPECT_EQ(a.moisTemp, 2);
    EXPECT_EQ(a.moyenne, 31); // (10 + 51) / 2 = 30.5
    EXPECT_EQ(a.pluie, 500);
    EXPECT_EQ(a.moisPluie, 2);
    EXPECT_EQ(a.chauffage, 200);
    EXPECT_EQ(a.minMin.dixiemes, -250); // February's, whatever its days
    EXPECT_EQ(a.minMin.mois, 2);
    EXPECT_EQ(a.minMin.jour, 7);
    EXPECT_EQ(a.maxMax.dixiemes, 131);
    EXPECT_EQ(a.maxMax.mois, 3);
    EXPECT_TRUE(Annee(site, "B", 2025).mois.empty());
}

TEST(Site, StationsFromTheLatestMonthBackAndPagesKeptInOrder) {
    Site site = Dossier({{"Ancienne", Mois(2024, 1, 0, 31, 0, 31)}, {"Nouvelle", Mois(2025, 1, 0, 31, 0, 31)}});
    EXPECT_EQ(site.Stations(), (std::vector<std::string>{"Nouvelle", "Ancienne"}));
    // A month is numbered year x 12 + month - 1, so January 2025 is 2025 x 12.
    EXPECT_EQ(site.Dernier(), 2025 * 12);
    site.AjoutePageMois(2025, 1);
    site.AjoutePageMois(2024, 1);
    site.AjoutePageMois(2025, 1);
    EXPECT_EQ(site.pagesMois, (std::vector<int>{2024 * 12, 2025 * 12}));
    EXPECT_TRUE(site.APageMois(2024, 1));
    EXPECT_FALSE(site.APageMois(2024, 2));
}

} // namespace
} // namespace rm::graphe
