/*
 * Pins down the text of summary cells in both directions: figures written as decimal or
 * whole-number text, padding to the cell width, and text read back as a figure. The number tests
 * go through small helpers that start from an empty string, because the functions under test
 * append. Reading is compared with the standard library's parser on random decimals, and the last
 * test holds the byte limit quoted in the documents to the constant in the code.
 */
#include "summary/cellules.hpp"

#include "testsupport/fixtures.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <limits>
#include <regex>
#include <string>

namespace rm {
namespace {

std::string Decimal(double x) {
    std::string s;
    AjouteDecimal(x, s);
    return s;
}

std::string Entier(double x) {
    std::string s;
    AjouteEntier(x, s);
    return s;
}

// Rounding works on the 17-significant-digit text, half away from zero.
TEST(AjouteDecimal, RoundsTheSeventeenDigitTextHalfAwayFromZero) {
    // The 17 digits decide, not the literal: 12.35 reads 12.350000000000000 and goes up to 12.4,
    // while 12.45 reads 12.449999999999999 and goes down to 12.4; likewise 0.95 reads
    // 0.94999999999999996 and gives 0.9.
    const struct {
        double x;
        std::string_view attendu;
    } cas[] = {
        {0.0, "0.0"}, {-0.0, "0.0"}, {0.04, "0.0"}, {0.05, "0.1"}, {-0.05, "-0.1"}, {-0.04, "-0.0"},
        {9.96, "10.0"}, {100, "100.0"}, {-12.5, "-12.5"}, {0.25, "0.3"}, {101.25, "101.3"},
        {-2.25, "-2.3"}, {12.35, "12.4"}, {12.45, "12.4"}, {0.35, "0.3"}, {16.75, "16.8"},
        {7.25, "7.3"}, {11.35, "11.4"}, {9999.0, "9999.0"}, {-9999.0, "-9999.0"}, {9998.96, "9999.0"},
        {99.95, "100.0"}, {0.95, "0.9"}, {1e-300, "0.0"}, {-1e-300, "-0.0"}, {0.0499999999, "0.0"},
        {1e16, "10000000000000000.0"}, {1e20, "100000000000000000000.0"},
        {1.2345678901234568e29, "123456789012345680000000000000.0"}, {5e16, "50000000000000000.0"},
        {-8333333333333328.0, "-8333333333333328.0"},
        {std::numeric_limits<double>::infinity(), "Inf"},
        {-std::numeric_limits<double>::infinity(), "-Inf"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(Decimal(c.x), c.attendu);
    }
    // 309 integer digits, the point and one decimal make 311.
    EXPECT_EQ(Decimal(1.5e308).size(), 311u);
}

// Unlike the decimal form, digits past the seventeenth are the double's own and not zeros, and a
// result of zero loses its sign: -0.5 gives "0".
TEST(AjouteEntier, TruncatesTowardZeroExactly) {
    const struct {
        double x;
        std::string_view attendu;
    } cas[] = {
        {12, "12"}, {14.9, "14"}, {-3.7, "-3"}, {-0.5, "0"}, {-0.0, "0"}, {9999.0, "9999"},
        {1e20, "100000000000000000000"}, {1.2345678901234568e29, "123456789012345677877719597056"},
        {-1e20, "-100000000000000000000"}, {std::numeric_limits<double>::infinity(), "Inf"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(Entier(c.x), c.attendu);
    }
}

TEST(ComplChamp, MakesUpSixCharacters) {
    const struct {
        std::string_view texte, attendu;
    } cas[] = {
        {"", "      "}, {"7", "   7  "}, {"12", "  12  "}, {"0.0", " 0.0  "}, {"12.4", " 12.4 "},
        {"06:40", " 06:40"}, {"101.25", "101.25"}, {"-101.25", "-101.25"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        EXPECT_EQ(ComplChamp(c.texte), c.attendu);
    }
}

// The bound the guide and the picture's manual page give users is the one the
// picture program holds a summary to.
// A figure cell's text gives the double nearest its decimal value, as a
// correctly rounding reader gives it, whatever its digits and decimals; and
// a text off the grammar gives none.
TEST(LitCelluleFigure, GivesTheNearestDoubleOfEveryDecimalText) {
    std::mt19937_64 alea(36);
    for (int k = 0; k < 20000; ++k) {
        // One draw in three stays below 100; the others reach up to 17 digits, more than a double
        // can always hold exactly, so rounding is exercised.
        const auto entiere = std::to_string(alea() % (k % 3 == 0 ? 100 : 100000000000000000ull));
        const auto decimales = static_cast<std::size_t>(alea() % 25);
        std::string fraction;
        for (std::size_t d = 0; d < decimales; ++d) fraction += static_cast<char>('0' + alea() % 10);
        const std::string texte = (alea() % 2 ? "-" : "") + entiere + (fraction.empty() ? "" : "." + fraction);
        double attendu = 0;
        std::from_chars(texte.data(), texte.data() + texte.size(), attendu, std::chars_format::fixed);
        std::optional<double> lu;
        // True only says that the text was accepted; the figure itself is optional, so its
        // presence is checked before it is dereferenced.
        ASSERT_TRUE(LitCelluleFigure(" " + texte + " ", Forme::Decimale, lu)) << texte;
        ASSERT_TRUE(lu.has_value()) << texte;
        // Bits are compared because == takes -0.0 for 0.0, and a text such as "-0" must keep its
        // sign.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*lu), std::bit_cast<std::uint64_t>(attendu)) << texte;
    }
    for (const char* faux : {"1.", ".5", "+3.0", "1.5E", "12,5", "1..2", "1.2.3", "-", "--1", "1e5", " 1 2 "}) {
        std::optional<double> lu;
        EXPECT_FALSE(LitCelluleFigure(faux, Forme::Decimale, lu)) << faux;
    }
}

TEST(TailleApresStationsMax, IsTheBoundTheDocumentationGives) {
    // The \s+ lets the phrase run over a line break in the document.
    const std::regex borne(R"((\d+) bytes after the\s+station row)");
    for (const char* doc : {"docs/USER.md", "docs/resume-mois-graphe.1"}) {
        SCOPED_TRACE(doc);
        const std::string texte = test::Contenu(test::Source(doc));
        // Without this count a document that states no bound would pass, the loop having nothing
        // to check.
        int vus = 0;
        for (auto m = std::sregex_iterator(texte.begin(), texte.end(), borne); m != std::sregex_iterator(); ++m, ++vus)
            EXPECT_EQ((*m)[1].str(), std::to_string(TailleApresStationsMax));
        EXPECT_GT(vus, 0) << "no bound after the station row given";
    }
}

} // namespace
} // namespace rm
