/*
 * Checks the text functions one line of the export goes through: splitting, space removal, the
 * missing-value marker, substrings and number reading. Most tests walk a table of inputs and
 * expected results, naming the input in the trace so that a failure shows which row broke. Two
 * helpers turn a conversion failure into an empty optional, so accepted and refused texts share
 * one table. A last test compares the decimal reader with the standard library over many generated
 * numbers.
 */
#include "export/texte.hpp"

#include "platform/echec.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace rm {
namespace {

TEST(DecoupeChamps, KeepsEveryEmptyField) {
    // Quotes have no special meaning: a ";" between them still splits, and the quotes and the tab
    // stay in the fields.
    const struct {
        std::string_view texte;
        std::vector<std::string_view> champs;
    } cas[] = {
        {"a;b", {"a", "b"}},
        {"a;b;", {"a", "b", ""}},
        {";a", {"", "a"}},
        {"a;;b", {"a", "", "b"}},
        {";", {"", ""}},
        {"", {""}},
        {"15/03/2024;", {"15/03/2024", ""}},
        {"\"a;b\" c\t", {"\"a", "b\" c\t"}},
    };
    // One array serves every case, so fields left over from an earlier row would show up as a
    // mismatch.
    TStringArray champs;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        DecoupeChamps(c.texte, champs);
        EXPECT_EQ(champs, TStringArray(c.champs.begin(), c.champs.end()));
    }
}

TEST(SansEspaces, RemovesOnlyCode32) {
    EXPECT_EQ(SansEspaces(" ---- "), "----");
    EXPECT_EQ(SansEspaces(" - - - - "), "----");
    // A tab is not code 32, so it stays and the text is no longer the bare marker.
    EXPECT_EQ(SansEspaces("\t----"), "\t----");
    EXPECT_EQ(SansEspaces("56 7"), "567");
    EXPECT_EQ(SansEspaces("   "), "");
    std::string tampon;
    EXPECT_EQ(SansEspaces("12.5", tampon), "12.5");
    // The result may be a view into tampon, so it holds only while tampon lives unchanged.
    EXPECT_EQ(SansEspaces(" 1 2 ", tampon), "12");
}

TEST(EstMarqueAbsente, IsExactlyFourHyphensOnceSpacesAreGone) {
    const struct {
        std::string_view texte;
        bool marque;
    } cas[] = {{"----", true}, {" ---- ", true}, {"- - - -", true}, {"---", false}, {"-----", false},
               {"\t----", false}, {"", false}, {"    ", false}, {"--.-", false}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        EXPECT_EQ(EstMarqueAbsente(c.texte), c.marque);
    }
}

TEST(SousChaine, GivesWhatTheTextHas) {
    // A debut below 1 moves to 1 without shortening the count: "abc" from 0 for 2 gives "ab", not
    // "a". A start past the end gives "", as with position 12 of the nine characters "15/03/202".
    const struct {
        std::string_view texte;
        int debut, nombre;
        std::string_view attendu;
    } cas[] = {
        {"15/03/2024 06:40", 1, 10, "15/03/2024"}, {"15/03/2024 06:40", 12, 2, "06"},
        {"15/03/2024 06:40", 15, 2, "40"},         {"15/03/2024 06:40", 12, 5, "06:40"},
        {"15/03/202", 1, 10, "15/03/202"},         {"15/03/202", 12, 2, ""},
        {"abc", 0, 2, "ab"},                       {"abc", -3, 2, "ab"},
        {"abc", 2, 0, ""},                         {"abc", 2, -1, ""},
        {"15/03/2024 06:4", 15, 2, "4"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.texte) + " " + std::to_string(c.debut) + " " + std::to_string(c.nombre));
        EXPECT_EQ(SousChaine(c.texte, c.debut, c.nombre), c.attendu);
    }
}

// Gives the value, or nothing on a conversion failure, after checking that the message quotes the
// text exactly as passed, blanks included. Any other type of exception escapes and fails the test.
std::optional<std::int32_t> Entier(std::string_view texte) {
    try {
        return LitEntier(texte);
    } catch (const Echec& e) {
        EXPECT_EQ(e.genre, GenreEchec::Conversion);
        EXPECT_EQ(e.message, "\"" + std::string(texte) + "\" is an invalid integer");
        return std::nullopt;
    }
}

TEST(LitEntier, AcceptsOnlySignAndDigits) {
    // Leading blanks pass but a trailing one is refused. Both ends of the 32-bit range are read
    // and their next neighbours refused; the lowest is written as a subtraction because 2147483648
    // does not fit an int.
    const struct {
        std::string_view texte;
        std::optional<std::int32_t> attendu;
    } cas[] = {
        {"08", 8}, {"7", 7}, {"-5", -5}, {"+5", 5}, {" 8", 8}, {"\t 8", 8}, {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1}, {"8 ", {}}, {"8:", {}}, {"-", {}}, {"", {}}, {"  ", {}},
        {"6:", {}}, {"::", {}}, {"ab", {}}, {"0x1F", {}}, {"$1F", {}}, {"2147483648", {}},
        {"-2147483649", {}}, {"99999999999999999999", {}}, {"+-1", {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        EXPECT_EQ(Entier(c.texte), c.attendu);
    }
    EXPECT_EQ(Entier(std::string(256, '1')), std::nullopt);
    // 254 spaces and one digit make 255 characters, the longest text accepted.
    EXPECT_EQ(Entier(std::string(254, ' ') + "7"), 7);
}

// Same bargain as Entier: the message must quote the untrimmed text, so "\t-\t" comes back with
// its tabs.
std::optional<double> Reel(std::string_view texte) {
    try {
        return LitReel(texte);
    } catch (const Echec& e) {
        EXPECT_EQ(e.genre, GenreEchec::Conversion);
        EXPECT_EQ(e.message, "\"" + std::string(texte) + "\" is an invalid float");
        return std::nullopt;
    }
}

TEST(LitReel, AcceptsOnlyPlainDecimals) {
    // The two ends of the range differ: "1e-400" reads as zero while "1e999" is refused.
    const struct {
        std::string_view texte;
        std::optional<double> attendu;
    } cas[] = {
        {"12", 12.0}, {"12.5", 12.5}, {"-0.4", -0.4}, {"+3.0", 3.0}, {"12.", 12.0}, {".5", 0.5},
        {"1.5E2", 150.0}, {"2e-1", 0.2}, {"\t998.7", 998.7}, {"998.7\r", 998.7}, {"007.50", 7.5},
        {"-0.05", -0.05}, {"0.000123", 0.000123}, {"1E+3", 1000.0}, {"1e-400", 0.0}, {"12,5", {}},
        {"1.2.3", {}}, {"1.5E", {}}, {"1E+", {}}, {"1e", {}}, {"--", {}}, {"---", {}}, {"", {}},
        {".", {}}, {"E5", {}}, {"+-1", {}}, {"--.-", {}}, {"\t", {}}, {"\t-\t", {}}, {"1 2", {}},
        {"inf", {}}, {"NaN", {}}, {"-Inf", {}}, {"0x10", {}}, {"1e999", {}}, {"1.5e+", {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        EXPECT_EQ(Reel(c.texte), c.attendu);
    }
    // -0.0 equals 0.0 in a comparison, so only the sign bit shows that the minus survived, here
    // and after an underflow.
    EXPECT_TRUE(std::signbit(*Reel("-0.0")));
    EXPECT_TRUE(std::signbit(*Reel("-1e-400")));
    EXPECT_EQ(Reel(std::string(255, '1')), 1.1111111111111111e254);
    EXPECT_EQ(Reel(std::string(256, '1')), std::nullopt);
    // 258 characters in all but 255 once trimmed, so the length limit must apply after trimming.
    EXPECT_EQ(Reel("  " + std::string(255, '1') + "\n"), 1.1111111111111111e254);
}

// Every decimal text reads as the double nearest to it, whichever path reads it.
TEST(LitReel, RoundsCorrectlyOnEveryPath) {
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937_64 alea(20240315);
    for (int i = 0; i < 200000; ++i) {
        // Up to 19 digits goes past the 15 that LitReelSimple takes, so longer mantissas are
        // covered too.
        const int chiffres = 1 + static_cast<int>(alea() % 19);
        std::string texte;
        if (alea() % 2) texte += '-';
        for (int k = 0; k < chiffres; ++k) texte += static_cast<char>('0' + alea() % 10);
        // The point lands anywhere from after the last digit to before the first: "-123" can
        // become "-123." or "-.123".
        texte.insert(texte.size() - alea() % (chiffres + 1), ".");
        // One text in four gets an exponent from -30 to 29, beyond the exact powers of ten, which
        // stop at 22.
        if (alea() % 4 == 0) texte += "e" + std::to_string(static_cast<int>(alea() % 60) - 30);
        if (texte == "." || texte == "-." || texte.find(".e") == 0 || texte.find("-.e") == 0) continue;
        if (texte[0] == '.' && texte.size() > 1 && texte[1] == 'e') continue;
        double attendu = 0;
        const std::string sansSigne = texte[0] == '-' ? texte.substr(1) : texte;
        // The digits are read without their sign, which is put back by negation. Nonzero values
        // stay between about 1e-49 and 1e48, well inside a double's range.
        std::from_chars(sansSigne.data(), sansSigne.data() + sansSigne.size(), attendu);
        if (texte[0] == '-') attendu = -attendu;
        SCOPED_TRACE(texte);
        ASSERT_EQ(LitReel(texte), attendu);
    }
}

} // namespace
} // namespace rm
