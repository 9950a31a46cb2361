/*
 * Cuts export lines into fields and turns field text into integers and doubles. LitReel trims its
 * text and hands it to LitReelSimple, which settles plain decimals in one pass; other text goes
 * through a full scan that validates it and either computes the value with one exact operation or
 * leaves the rounding to std::from_chars. Text that is no number is reported through
 * EchecConversion, whereas LitReelSimple only answers false.
 */
#include "export/texte.hpp"

#include "platform/echec.hpp"

#include <charconv>
#include <cstring>
#include <limits>
#include <system_error>

namespace rm {

// There is always one field more than there are separators: "" gives one empty field, and "a;"
// gives "a" and "".
void DecoupeChamps(std::string_view texte, TStringArray& champs) {
    champs.clear();
    const char* debut = texte.data();
    const char* fin = debut + texte.size();
    for (;;) {
        // The test for an empty rest keeps memchr from being called on the null pointer that an
        // empty view may hold.
        const void* trouve = debut == fin ? nullptr : std::memchr(debut, ';', static_cast<std::size_t>(fin - debut));
        if (trouve == nullptr) {
            champs.emplace_back(debut, static_cast<std::size_t>(fin - debut));
            return;
        }
        const char* sep = static_cast<const char*>(trouve);
        champs.emplace_back(debut, static_cast<std::size_t>(sep - debut));
        debut = sep + 1;
    }
}

std::string SansEspaces(std::string_view texte) {
    std::string resultat;
    resultat.reserve(texte.size());
    for (char c : texte)
        if (c != ' ') resultat += c;
    return resultat;
}

// The result views either texte itself or tampon, so it lasts only as long as the one it came from
// and until tampon is next changed. texte must not lie in tampon, which is cleared before the
// copy.
std::string_view SansEspaces(std::string_view texte, std::string& tampon) {
    if (texte.find(' ') == std::string_view::npos) return texte;
    tampon.clear();
    for (char c : texte)
        if (c != ' ') tampon += c;
    return tampon;
}

// Exactly four dashes, with spaces allowed anywhere: "- - --" is the mark, while "---", "-----"
// and an empty text are not.
bool EstMarqueAbsente(std::string_view texte) {
    int tirets = 0;
    for (char c : texte) {
        if (c == '-') {
            if (++tirets > 4) return false;
        } else if (c != ' ') {
            return false;
        }
    }
    return tirets == 4;
}

// Counts characters from 1 and cuts short instead of failing: characters 15 and 16 of "15/03/2024
// 06:4" give "4", and a start past the end gives "". A start below 1 becomes 1 without reducing
// nombre.
std::string_view SousChaine(std::string_view texte, int debut, int nombre) {
    if (nombre <= 0) return {};
    if (debut < 1) debut = 1;
    const auto depart = static_cast<std::size_t>(debut - 1);
    if (depart >= texte.size()) return {};
    return texte.substr(depart, static_cast<std::size_t>(nombre));
}

namespace {

constexpr std::size_t LongueurMax = 255;

bool EstChiffre(char c) { return c >= '0' && c <= '9'; }

} // namespace

// Skips spaces and tabs in front but not behind, so "8 " fails, as does a sign with no digit after
// it.
std::int32_t LitEntier(std::string_view texte) {
    const auto echoue = [&] { EchecConversion(texte, "is an invalid integer", "LitEntier"); };
    if (texte.size() > LongueurMax) echoue();
    std::size_t i = 0;
    while (i < texte.size() && (texte[i] == ' ' || texte[i] == '\t')) ++i;
    bool negatif = false;
    if (i < texte.size() && (texte[i] == '+' || texte[i] == '-')) negatif = texte[i++] == '-';
    if (i == texte.size()) echoue();
    std::int64_t valeur = 0;
    for (; i < texte.size(); ++i) {
        if (!EstChiffre(texte[i])) echoue();
        valeur = valeur * 10 + (texte[i] - '0');
        // Testing after each digit keeps the next product far inside 64 bits. The bound lets
        // 2147483648 through because its negative is a valid result; the positive value is refused
        // after the loop.
        if (valeur > std::int64_t{1} << 31) echoue();
    }
    if (negatif) valeur = -valeur;
    if (valeur > std::numeric_limits<std::int32_t>::max()) echoue();
    return static_cast<std::int32_t>(valeur);
}

// valeur is written only on success, so a caller can fall back to another reading after false.
bool LitReelSimple(std::string_view texte, double& valeur) {
    const char* p = texte.data();
    const char* const f = p + texte.size();
    bool negatif = false;
    if (p < f && (*p == '-' || *p == '+')) negatif = *p++ == '-';
    if (f - p > 16) return false; // more than 15 digits and a point
    // The mantissa m is below 10^15 (exact in a double) and 10^k with k <= 15
    // is exact too, so m / 10^k is the one correctly rounded quotient,
    // whatever zeros lead or trail.
    std::uint64_t m = 0;
    const char* point = nullptr;
    for (const char* q = p; q < f; ++q) {
        // Going through unsigned char makes bytes above 127 large positive values, and characters
        // below '0' wrap round, so one comparison covers both sides.
        const unsigned c = static_cast<unsigned char>(*q) - unsigned{'0'};
        if (c < 10) m = m * 10 + c;
        else if (*q == '.' && point == nullptr) point = q;
        else return false;
    }
    // Sixteen digits without a point pass the length test above and are refused here; so are "."
    // and "-", which hold no digit.
    const std::ptrdiff_t chiffres = (f - p) - (point != nullptr ? 1 : 0);
    if (chiffres == 0 || chiffres > 15) return false;
    double v = static_cast<double>(static_cast<std::int64_t>(m));
    // "12.3" gives m = 123 with one fraction digit, hence 123 / 10; "12." has none and is not
    // divided.
    if (const std::ptrdiff_t fraction = point != nullptr ? f - point - 1 : 0; fraction > 0)
        v /= PuissancesExactes[fraction];
    // The sign is applied to the double and not to m, so "-0.0" keeps its negative zero.
    valeur = negatif ? -v : v;
    return true;
}


double LitReel(std::string_view texte) {
    const auto echoue = [&] { EchecConversion(texte, "is an invalid float", "LitReel"); };
    const char* d = texte.data();
    const char* f = d + texte.size();
    while (d < f && static_cast<unsigned char>(*d) <= 32) ++d;
    while (f > d && static_cast<unsigned char>(f[-1]) <= 32) --f;
    if (double v = 0; LitReelSimple(std::string_view(d, static_cast<std::size_t>(f - d)), v)) return v;
    if (static_cast<std::size_t>(f - d) > LongueurMax) echoue();

    const char* p = d;
    bool negatif = false;
    if (p < f && (*p == '+' || *p == '-')) negatif = *p++ == '-';
    const char* mantisse = p;

    // Mantissa: significant digits are gathered while they stay exact in a
    // double (at most 15 of them); the fast path needs no more.
    std::uint64_t chiffres = 0;
    int significatifs = 0;      // digits from the first non-zero one
    // For "0.00123" it ends at -5 with 123 gathered. For a 16-digit integer it ends at 1, since
    // the last digit is counted but not gathered.
    int exposantMantisse = 0;   // power of ten of the last gathered digit
    int entiersSignificatifs = 0;
    bool unChiffre = false;
    for (; p < f && EstChiffre(*p); ++p) {
        unChiffre = true;
        // Leading zeros must not use up the 15 digits that can be gathered.
        if (significatifs == 0 && *p == '0') continue;
        ++entiersSignificatifs;
        if (++significatifs <= 15) chiffres = chiffres * 10 + static_cast<unsigned>(*p - '0');
        else ++exposantMantisse;
    }
    int zerosDeTete = 0; // fraction zeros before the first significant digit
    if (p < f && *p == '.') {
        for (++p; p < f && EstChiffre(*p); ++p) {
            unChiffre = true;
            if (significatifs == 0 && *p == '0') {
                ++zerosDeTete;
                --exposantMantisse;
                continue;
            }
            if (++significatifs <= 15) {
                chiffres = chiffres * 10 + static_cast<unsigned>(*p - '0');
                --exposantMantisse;
            }
        }
    }
    if (!unChiffre) echoue();

    int exposant = 0;
    if (p < f && (*p == 'e' || *p == 'E')) {
        ++p;
        bool exposantNegatif = false;
        if (p < f && (*p == '+' || *p == '-')) exposantNegatif = *p++ == '-';
        if (p == f) echoue();
        for (; p < f; ++p) {
            if (!EstChiffre(*p)) echoue();
            // The exponent stops growing once it reaches 100000, so it cannot overflow an int, yet
            // the remaining characters are still checked to be digits.
            if (exposant < 100000) exposant = exposant * 10 + (*p - '0');
        }
        if (exposantNegatif) exposant = -exposant;
    }
    if (p != f) echoue();

    // Nothing was gathered, so every digit is zero and the exponent does not matter: "0E999" is 0,
    // not an overflow.
    if (chiffres == 0) return negatif ? -0.0 : 0.0;
    const int puissance = exposant + exposantMantisse;
    // "1.5E2" has digits 15 and power 2 - 1 = 1, hence 15 * 10 = 150.
    if (significatifs <= 15 && puissance >= -22 && puissance <= 22) {
        // Both operands are exact, so the one IEEE operation rounds correctly.
        const double m = static_cast<double>(chiffres);
        const double v = puissance < 0 ? m / PuissancesExactes[-puissance] : m * PuissancesExactes[puissance];
        return negatif ? -v : v;
    }

    double valeur = 0.0;
    // Starts after the sign, because std::from_chars accepts no leading plus; the sign is put back
    // at the end.
    const auto [fin, erreur] = std::from_chars(mantisse, f, valeur, std::chars_format::general);
    if (erreur == std::errc::result_out_of_range) {
        // Decimal magnitude of the first significant digit decides overflow.
        const int ordre = (entiersSignificatifs > 0 ? entiersSignificatifs : -zerosDeTete) + exposant;
        if (ordre > 0) echoue();
        valeur = 0.0;
    } else if (erreur != std::errc() || fin != f) {
        echoue();
    }
    return negatif ? -valeur : valeur;
}

} // namespace rm
