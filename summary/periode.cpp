/*
 * Finds the month a report covers, builds the names of its files, and reads the month back from a
 * summary's path. Writing and reading back share one prefix and the same year-month layout, so a
 * change to one must be made in the other.
 */
#include "summary/periode.hpp"

namespace rm {

namespace {

constexpr std::string_view PrefixeResume = "Resume-Mois_";

} // namespace

Periode PeriodeRapport(const DateLocale& date) {
    auto An = static_cast<std::uint16_t>(date.an);
    auto Mois = static_cast<std::uint16_t>(date.mois);
    if (date.jour == 1) {
        // 1 January 2025 gives December 2024.
        if (Mois == 1) {
            Mois = 12;
            --An;
        } else {
            --Mois;
        }
    }
    return {An, Mois};
}

std::string AnCh(const Periode& periode) { return std::to_string(periode.An); }

std::string MoisCh(const Periode& periode) {
    std::string texte = std::to_string(periode.Mois);
    if (texte.size() < 2) texte.insert(texte.begin(), '0');
    return texte;
}

std::string NomFichLect(const Periode& periode) {
    return "WLL_" + AnCh(periode) + "-" + MoisCh(periode) + ".txt";
}

std::optional<Periode> PeriodeDuNom(std::string_view chemin) {
    // Either slash ends a folder name, on whatever platform.
    const std::size_t barre = chemin.find_last_of("/\\");
    std::string_view nom = barre == std::string_view::npos ? chemin : chemin.substr(barre + 1);
    if (!nom.starts_with(PrefixeResume)) return std::nullopt;
    nom.remove_prefix(PrefixeResume.size());
    unsigned an = 0, chiffres = 0;
    // A fifth digit is read just to detect a year over 9999; stopping there keeps an from
    // overflowing.
    for (; chiffres < nom.size() && chiffres < 5 && nom[chiffres] >= '0' && nom[chiffres] <= '9'; ++chiffres)
        an = an * 10 + static_cast<unsigned>(nom[chiffres] - '0');
    // The size is tested before the "-" and the two month digits are read.
    if (chiffres == 0 || chiffres > 4 || an == 0 || nom.size() < chiffres + 3 || nom[chiffres] != '-') return std::nullopt;
    const char d = nom[chiffres + 1], u = nom[chiffres + 2];
    if (d < '0' || d > '1' || u < '0' || u > '9') return std::nullopt;
    const unsigned mois = static_cast<unsigned>((d - '0') * 10 + (u - '0'));
    if (mois < 1 || mois > 12) return std::nullopt;
    // A third digit is refused: "2024-123" is not month 12.
    if (nom.size() > chiffres + 3 && nom[chiffres + 3] >= '0' && nom[chiffres + 3] <= '9') return std::nullopt;
    return Periode{static_cast<std::uint16_t>(an), static_cast<std::uint16_t>(mois)};
}

std::string NomFichEcrit(const Periode& periode) {
    return std::string(PrefixeResume) + AnCh(periode) + "-" + MoisCh(periode) + ".csv";
}

} // namespace rm
