#include "run/periode.hpp"

namespace rm {

Periode PeriodeRapport(const DateLocale& date) {
    auto An = static_cast<std::uint16_t>(date.an);
    auto Mois = static_cast<std::uint16_t>(date.mois);
    if (date.jour == 1) {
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

std::string NomFichEcrit(const Periode& periode) {
    return "Resume-Mois_" + AnCh(periode) + "-" + MoisCh(periode) + ".csv";
}

} // namespace rm
