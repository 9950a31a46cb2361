#include "run/periode.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace rm {
namespace {

TEST(PeriodeRapport, TheFirstOfAMonthReportsThePreviousMonth) {
    const struct {
        DateLocale date;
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

// The command line: nothing, or one month whose text names its files exactly.
TEST(LitArguments, TakesNothingOrOneMonth) {
    const struct {
        std::vector<std::string_view> arguments;
        bool valide;
        const char* resume; // the summary of the month asked for, "" for today's
    } cas[] = {
        {{}, true, ""},
        {{"2026-11"}, true, "Resume-Mois_2026-11.csv"},
        {{"2026-01"}, true, "Resume-Mois_2026-01.csv"},
        {{"2026-12"}, true, "Resume-Mois_2026-12.csv"},
        {{"1000-06"}, true, "Resume-Mois_1000-06.csv"},
        {{"9999-12"}, true, "Resume-Mois_9999-12.csv"},
        {{"2026-00"}, false, ""},
        {{"2026-13"}, false, ""},
        {{"2026-1"}, false, ""},
        {{"2026-011"}, false, ""},
        {{"26-11"}, false, ""},
        {{"0999-11"}, false, ""}, // its files would be named 999-11
        {{"0000-11"}, false, ""},
        {{"12026-11"}, false, ""},
        {{"2026/11"}, false, ""},
        {{"2026-11 "}, false, ""},
        {{" 2026-11"}, false, ""},
        {{"2026-1a"}, false, ""},
        {{"+026-11"}, false, ""},
        {{"2026-+1"}, false, ""},
        {{"11-2026"}, false, ""},
        {{"2026-11-01"}, false, ""},
        {{""}, false, ""},
        {{"--help"}, false, ""},
        {{"2026-11", "2026-12"}, false, ""},
        {{"2026-11", ""}, false, ""},
        {{std::string_view("2026-11\0", 8)}, false, ""},
    };
    for (const auto& c : cas) {
        std::string trace;
        for (std::string_view a : c.arguments) trace += "[" + std::string(a) + "]";
        SCOPED_TRACE(trace);
        const Demande d = LitArguments(c.arguments);
        EXPECT_EQ(d.valide, c.valide);
        EXPECT_EQ(d.mois ? NomFichEcrit(*d.mois) : "", c.resume);
        if (d.mois) {
            EXPECT_EQ(NomFichLect(*d.mois), "WLL_" + std::string(c.arguments[0]) + ".txt");
        }
    }
}

// The message names the form, on one line, in plain ASCII.
TEST(LitArguments, TheUsageIsOneLineOfPlainText) {
    ASSERT_FALSE(UsageArguments.empty());
    EXPECT_EQ(UsageArguments.find('\n'), UsageArguments.size() - 1);
    EXPECT_NE(UsageArguments.find("resume-mois [AAAA-MM]"), std::string_view::npos);
    for (char o : UsageArguments.substr(0, UsageArguments.size() - 1)) {
        EXPECT_TRUE(o >= ' ' && o <= '~') << static_cast<int>(o);
    }
}

} // namespace
} // namespace rm
