/*
 * Runs the command-line parsing over a table of argument lists, then checks the usage text on its
 * own. An accepted month is compared through the file names made from it, so a wrongly read year
 * or month fails even when valide is right.
 */
#include "run/periode.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace rm {
namespace {

// The command line: nothing, or one month whose text names its files exactly.
TEST(LitArguments, TakesNothingOrOneMonth) {
    // The explicit length in the last row keeps its NUL byte, which a plain literal would drop,
    // making an eight-byte text.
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
        // Brackets make an empty argument or a stray space visible: "2026-11" then "" shows as
        // [2026-11][].
        for (std::string_view a : c.arguments) trace += "[" + std::string(a) + "]";
        SCOPED_TRACE(trace);
        const Demande d = LitArguments(c.arguments);
        EXPECT_EQ(d.valide, c.valide);
        // No argument and a refused command line both give "" here; only valide tells them apart.
        EXPECT_EQ(d.mois ? NomFichEcrit(*d.mois) : "", c.resume);
        if (d.mois) {
            EXPECT_EQ(NomFichLect(*d.mois), "WLL_" + std::string(c.arguments[0]) + ".txt");
        }
    }
}

// The message names the form, on one line, in plain ASCII.
TEST(LitArguments, TheUsageIsOneLineOfPlainText) {
    // An empty text must stop here: find would give npos, which equals size() - 1 wrapped round,
    // and the next check would pass.
    ASSERT_FALSE(UsageArguments.empty());
    EXPECT_EQ(UsageArguments.find('\n'), UsageArguments.size() - 1);
    EXPECT_NE(UsageArguments.find("resume-mois [AAAA-MM]"), std::string_view::npos);
    for (char o : UsageArguments.substr(0, UsageArguments.size() - 1)) {
        EXPECT_TRUE(o >= ' ' && o <= '~') << static_cast<int>(o);
    }
}

} // namespace
} // namespace rm
