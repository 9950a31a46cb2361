/*
 * Builds cell texts by appending to a string the caller owns. AjouteDecimal rounds on the decimal
 * digits of the number rather than by arithmetic on the double, AjouteEntier cuts the fraction
 * off, and both leave non-finite values to NonFini. AjouteComplChamp then pads whatever text they
 * gave, counting bytes.
 */
#include "summary/format.hpp"

#include <charconv>
#include <cmath>
#include <cstring>

namespace rm {

namespace {

// True means the text has already been appended and the caller must stop.
bool NonFini(double x, std::string& sortie) {
    if (std::isnan(x)) {
        sortie += "NaN";
        return true;
    }
    if (std::isinf(x)) {
        sortie += x < 0 ? "-Inf" : "Inf";
        return true;
    }
    return false;
}

} // namespace

void AjouteDecimal(double x, std::string& sortie) {
    if (NonFini(x, sortie)) return;
    if (x == 0.0) {
        sortie += "0.0";
        return;
    }
    // "d.dddddddddddddddde+XX": 17 significant digits, correctly rounded.
    char sci[40];
    // Taking |x| fixes the layout: the first digit at 0, the point at 1, sixteen digits from 2,
    // "e" at 18 and the exponent's sign at 19.
    const auto fin = std::to_chars(sci, sci + sizeof sci, std::fabs(x), std::chars_format::scientific, 16).ptr;
    char chiffres[17];
    chiffres[0] = sci[0];
    std::memcpy(chiffres + 1, sci + 2, 16);
    int exposant = 0;
    // from_chars accepts a "-" but not a "+", so a plus sign is stepped over.
    std::from_chars(sci + 19 + (sci[19] == '+' ? 1 : 0), fin, exposant);

    // Digit k of the text stands for 10^(exposant - k). Keep the positions
    // from 10^max(exposant, 0) down to 10^-1, behind one slot for a carry.
    const auto chiffre = [&](int puissance) {
        const int k = exposant - puissance;
        return k >= 0 && k < 17 ? chiffres[k] : '0';
    };
    const int haut = exposant > 0 ? exposant : 0;
    char garde[400];
    int n = 0;
    garde[n++] = '0';
    for (int p = haut; p >= -1; --p) garde[n++] = chiffre(p);
    // For 9.96 garde holds "099" and the next digit is 6: both nines turn to 0 and the carry slot
    // becomes 1, giving "100", written "10.0". The leading '0' guarantees that the carry stops.
    if (chiffre(-2) >= '5') {
        int k = n - 1;
        while (garde[k] == '9') garde[k--] = '0';
        ++garde[k];
    }
    if (x < 0) sortie += '-';
    int debut = 0;
    while (debut < n - 2 && garde[debut] == '0') ++debut;
    sortie.append(garde + debut, static_cast<std::size_t>(n - 1 - debut));
    sortie += '.';
    sortie += garde[n - 1];
}

void AjouteEntier(double x, std::string& sortie) {
    if (NonFini(x, sortie)) return;
    const double t = std::trunc(x);
    // Catches -0.5 as well, whose truncation is -0.0 and would otherwise be written "-0".
    if (t == 0.0) {
        sortie += '0';
        return;
    }
    char texte[400];
    const auto fin = std::to_chars(texte, texte + sizeof texte, t, std::chars_format::fixed, 0).ptr;
    sortie.append(texte, fin);
}

void AjouteComplChamp(std::string_view texte, std::string& sortie) {
    switch (texte.size()) {
    case 0: sortie += "      "; break;
    case 1: sortie += "   "; sortie += texte; sortie += "  "; break;
    case 2: sortie += "  "; sortie += texte; sortie += "  "; break;
    case 3: sortie += ' '; sortie += texte; sortie += "  "; break;
    case 4: sortie += ' '; sortie += texte; sortie += ' '; break;
    case 5: sortie += ' '; sortie += texte; break;
    default: sortie += texte; break;
    }
}

std::string ComplChamp(std::string_view texte) {
    std::string sortie;
    AjouteComplChamp(texte, sortie);
    return sortie;
}

} // namespace rm
