// The plain-record way's decimal reader: the usual readings ("12.3", "-0.4",
// "81"), read in a few steps, to the value that LitReel gives.
#pragma once

#include "export/texte.hpp"

#include <cstddef>
#include <cstdint>

namespace rm {

// The plain decimal that starts at p: an optional sign, then 1 to 15 digits
// with at most one "." among them, read up to the first byte that cannot
// continue it. Sets valeur and gives that byte's position, or gives nullptr
// (valeur left alone) when the text there is no such decimal. The bytes from
// p must reach, before the end of what can be read, a byte that is neither a
// digit nor a point, as every line that the export reader holds does.
//
// The mantissa m is an integer below 10^15 (exact in a double) and 10^k with
// k <= 15 is exact too, so m / 10^k is the one correctly rounded quotient,
// whatever zeros lead or trail: the value LitReel gives, bit for bit.
[[gnu::always_inline]] inline const char* LitReelSimple(const char* p, double& valeur) {
    bool negatif = false;
    if (*p == '-' || *p == '+') negatif = *p++ == '-';
    const char* const debut = p;
    std::uint64_t m = 0;
    unsigned c = 0;
    for (; (c = static_cast<unsigned char>(*p) - unsigned{'0'}) < 10; ++p) m = m * 10 + c;
    std::ptrdiff_t fraction = 0, point = 0;
    if (*p == '.') {
        const char* const apresPoint = ++p;
        for (; (c = static_cast<unsigned char>(*p) - unsigned{'0'}) < 10; ++p) m = m * 10 + c;
        fraction = p - apresPoint;
        point = 1;
    }
    const std::ptrdiff_t chiffres = (p - debut) - point;
    if (chiffres == 0 || chiffres > 15) return nullptr;
    double v = static_cast<double>(static_cast<std::int64_t>(m));
    if (fraction > 0) v /= PuissancesExactes[fraction];
    valeur = negatif ? -v : v;
    return p;
}

} // namespace rm
