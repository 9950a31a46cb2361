// The usual readings' one-pass conversion: it takes exactly the plain
// decimals and gives the correctly rounded value that the full reading of
// LitReel and std::from_chars give.
#include "export/texte.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

namespace rm {
namespace {

std::optional<double> Simple(std::string_view texte) {
    double v = 0;
    if (!LitReelSimple(texte, v)) return std::nullopt;
    return v;
}

TEST(LitReelSimple, TakesPlainDecimalsOnly) {
    using namespace std::literals;
    const struct {
        std::string_view texte;
        std::optional<double> attendu;
    } cas[] = {
        {"12.3", 12.3}, {"-0.4", -0.4}, {"+3.0", 3.0}, {"81", 81.0}, {"12.", 12.0}, {".5", 0.5},
        {"0.00", 0.0},  {"007.50", 7.5}, {"123456789012345", 123456789012345.0}, {".000000000000001", 1e-15},
        // Left to the general reading:
        {"1234567890123456", {}}, {"1.5E2", {}}, {" 8", {}}, {"8 ", {}}, {"----", {}}, {"", {}},
        {".", {}}, {"-", {}}, {"1.2.3", {}}, {"12,5", {}}, {"--1", {}}, {"inf", {}},
        // The point at either end, signs, bytes just outside the digits.
        {"1234567.", 1234567.0}, {".1234567", 0.1234567}, {"-.1234567", -0.1234567}, {"12345678", 12345678.0},
        {"-99999999", -99999999.0}, {"+0", 0.0}, {"5", 5.0}, {"-7", -7.0}, {"1.5", 1.5}, {"1013.8", 1013.8},
        {"-.", {}}, {"+", {}}, {"..", {}}, {"1..2", {}}, {"12.3.", {}}, {"1/2", {}}, {"1:2", {}}, {"1-2", {}},
        {"12\xff", {}}, {"1234567/", {}}, {"9999999:", {}}, {"\0"sv, {}}, {"1\0"sv, {}}, {"-+1", {}},
        {"1234.567e", {}}, {".1234567.", {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        EXPECT_EQ(Simple(c.texte), c.attendu);
        if (c.attendu) {
            EXPECT_EQ(LitReel(c.texte), *c.attendu);
        }
    }
    double v = 1;
    ASSERT_TRUE(LitReelSimple("-0.0", v));
    EXPECT_TRUE(std::signbit(v));
}

// Random plain decimals of up to 15 digits agree bit for bit with
// std::from_chars, a correctly rounded conversion.
TEST(LitReelSimple, AgreesWithFromChars) {
    std::mt19937_64 hasard(7);
    for (int essai = 0; essai < 200000; ++essai) {
        const int chiffres = 1 + static_cast<int>(hasard() % 15);
        std::string texte;
        for (int k = 0; k < chiffres; ++k) texte += static_cast<char>('0' + hasard() % 10);
        if (hasard() % 4 != 0) texte.insert(hasard() % (texte.size() + 1), 1, '.');
        if (hasard() % 3 == 0) texte.insert(0, 1, '-');
        SCOPED_TRACE(texte);
        double attendu = 0;
        const char* debut = texte.data() + (texte[0] == '-' ? 1 : 0);
        std::from_chars(debut, texte.data() + texte.size(), attendu);
        if (texte[0] == '-') attendu = -attendu;
        const auto v = Simple(texte);
        if (texte == "." || texte == "-.") {
            EXPECT_FALSE(v);
            continue;
        }
        ASSERT_TRUE(v);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(*v), std::bit_cast<std::uint64_t>(attendu));
    }
}

} // namespace
} // namespace rm
