/*
 * Narrows the argument list to at most one month text and reads that text by position; a refused
 * command line comes back as a default Demande, valide false.
 */
#include "run/periode.hpp"

namespace rm {

std::optional<Periode> PeriodeDuTexte(std::string_view texte) {
    if (texte.size() != 7 || texte[4] != '-') return std::nullopt;
    unsigned valeurs[2] = {0, 0};
    for (std::size_t i = 0; i < texte.size(); ++i) {
        if (i == 4) continue;
        if (texte[i] < '0' || texte[i] > '9') return std::nullopt;
        // Positions 0 to 3 build the year, 5 and 6 the month: "2026-11" gives 2026 and 11, so both
        // fit in 16 bits.
        unsigned& v = valeurs[i < 4 ? 0 : 1];
        v = v * 10 + static_cast<unsigned>(texte[i] - '0');
    }
    const unsigned an = valeurs[0], mois = valeurs[1];
    if (an < 1000 || mois < 1 || mois > 12) return std::nullopt;
    return Periode{static_cast<std::uint16_t>(an), static_cast<std::uint16_t>(mois)};
}

Demande LitArguments(const std::vector<std::string_view>& arguments) {
    if (arguments.empty()) return {true, std::nullopt};
    if (arguments.size() > 1) return {};
    const std::optional<Periode> mois = PeriodeDuTexte(arguments[0]);
    if (!mois) return {};
    return {true, mois};
}

} // namespace rm
