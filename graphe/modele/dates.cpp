/*
 * Turns date cells into calendar days, and dates into days of the week. A cell is cut at its
 * separators into three parts, and the given order settles which short part is the day.
 * OrdreDuMois tries that reading both ways on each cell, and its answer can then be passed back to
 * LitDateOrdre. No state is kept between calls.
 */
#include "graphe/modele/dates.hpp"

#include "graphe/textes.hpp"

#include <array>

namespace rm::graphe {

namespace {

bool Separateur(char c) {
    return c == '/' || c == '-' || c == '.';
}

// The whole number of one to longueurMax digits, or -1.
int Nombre(std::string_view texte, std::size_t longueurMax) {
    if (texte.empty() || texte.size() > longueurMax) return -1;
    int valeur = 0;
    for (const char c : texte) {
        if (c < '0' || c > '9') return -1;
        valeur = valeur * 10 + (c - '0');
    }
    return valeur;
}

} // namespace

std::optional<DateJour> LitDateOrdre(std::string_view date, OrdreDates ordre) {
    while (!date.empty() && date.front() == ' ') date.remove_prefix(1);
    while (!date.empty() && date.back() == ' ') date.remove_suffix(1);
    // The three parts between one separator used twice.
    std::array<std::string_view, 3> parties;
    std::size_t n = 0, debut = 0;
    char separateur = 0;
    // Runs one step past the end so that the last part is closed like the others.
    for (std::size_t i = 0; i <= date.size(); ++i) {
        if (i < date.size() && !Separateur(date[i])) continue;
        if (i < date.size()) {
            if (separateur != 0 && date[i] != separateur) return std::nullopt;
            separateur = date[i];
        }
        if (n == parties.size()) return std::nullopt;
        parties[n++] = date.substr(debut, i - debut);
        debut = i + 1;
    }
    if (n != 3) return std::nullopt;
    DateJour d;
    if (parties[0].size() == 4) {
        d = {Nombre(parties[0], 4), Nombre(parties[1], 2), Nombre(parties[2], 2)};
        if (parties[1].size() != 2 || parties[2].size() != 2) return std::nullopt;
    } else {
        if (parties[2].size() != 4) return std::nullopt;
        const int premier = Nombre(parties[0], 2), second = Nombre(parties[1], 2);
        d = ordre == OrdreDates::JourMois ? DateJour{Nombre(parties[2], 4), second, premier}
                                          : DateJour{Nombre(parties[2], 4), premier, second};
    }
    // The -1 of a part that is empty or not all digits fails here too, and the month is checked
    // before JoursDuMois receives it.
    if (d.an < 1 || d.mois < 1 || d.mois > 12 || d.jour < 1 || d.jour > JoursDuMois(d.an, d.mois))
        return std::nullopt;
    return d;
}

OrdreDates OrdreDuMois(const std::vector<std::string_view>& dates, int an, int mois) {
    long long places[2] = {0, 0};
    for (const std::string_view date : dates)
        for (const OrdreDates ordre : {OrdreDates::JourMois, OrdreDates::MoisJour}) {
            const auto d = LitDateOrdre(date, ordre);
            // "11/11/2026" counts for both orders, and a tie stays day-first.
            places[static_cast<int>(ordre)] += d && d->an == an && d->mois == mois;
        }
    return places[1] > places[0] ? OrdreDates::MoisJour : OrdreDates::JourMois;
}

int JourDeSemaine(int an, int mois, int jour) {
    static constexpr int Decalages[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count with the year before, so a leap day weighs only on later dates:
    // 29 February 2024 gives 2023 + 505 - 20 + 5 + 3 + 29 = 2545, and 2545 % 7 = 4, Thursday.
    if (mois < 3) --an;
    return (an + an / 4 - an / 100 + an / 400 + Decalages[mois - 1] + jour) % 7;
}

int JourEnCours(int an, int mois, DateLocale aujourdhui) {
    return aujourdhui.an == an && aujourdhui.mois == mois ? aujourdhui.jour : 0;
}

std::string JourSemaine(int an, int mois, int jour, Langue l) {
    return std::string(NomJourSemaine(l, JourDeSemaine(an, mois, jour)));
}

} // namespace rm::graphe
