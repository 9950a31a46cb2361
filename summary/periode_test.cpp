/*
 * Checks the period chosen for a date through the two file names made from it, which also covers
 * the zero before a one-digit month.
 */
#include "summary/periode.hpp"

#include <gtest/gtest.h>

#include <string>

namespace rm {
namespace {

TEST(PeriodeRapport, TheFirstOfAMonthReportsThePreviousMonth) {
    const struct {
        DateLocale date;
        // The names expected for the export and the summary. 1 January must change the year as
        // well, and 1 November gives 10, which takes no added zero.
        const char *lecture, *ecriture;
    } cas[] = {
        {{2025, 1, 1}, "WLL_2024-12.txt", "Resume-Mois_2024-12.csv"},
        {{2024, 3, 1}, "WLL_2024-02.txt", "Resume-Mois_2024-02.csv"},
        {{2024, 3, 2}, "WLL_2024-03.txt", "Resume-Mois_2024-03.csv"},
        {{2024, 3, 31}, "WLL_2024-03.txt", "Resume-Mois_2024-03.csv"},
        {{2024, 10, 15}, "WLL_2024-10.txt", "Resume-Mois_2024-10.csv"},
        {{2024, 11, 1}, "WLL_2024-10.txt", "Resume-Mois_2024-10.csv"},
        {{2024, 12, 31}, "WLL_2024-12.txt", "Resume-Mois_2024-12.csv"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::to_string(c.date.an) + "-" + std::to_string(c.date.mois) + "-" +
                     std::to_string(c.date.jour));
        const Periode p = PeriodeRapport(c.date);
        EXPECT_EQ(NomFichLect(p), c.lecture);
        EXPECT_EQ(NomFichEcrit(p), c.ecriture);
    }
}

} // namespace
} // namespace rm
