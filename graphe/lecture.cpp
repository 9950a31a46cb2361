#include "graphe/lecture.hpp"

#include "stats/catalogue.hpp"
#include "stats/stations.hpp"

#include <algorithm>
#include <limits>

namespace rm::graphe {

namespace {

// The widest cell of each form, its ";" included. A decimal figure is written
// with every integer digit: the largest double has max_exponent10 + 1 of them,
// then a sign, ".0"; a whole number the same without ".0"; a time is the
// export's five characters, made up to six like every cell shorter than that.
constexpr std::size_t ChiffresMax = std::numeric_limits<double>::max_exponent10 + 1;
constexpr std::size_t LargeurCellule(Forme forme) {
    switch (forme) {
    case Forme::Decimale: return 1 + ChiffresMax + 2 + 1;
    case Forme::Entiere: return 1 + ChiffresMax + 1;
    case Forme::Heure: return 6 + 1;
    }
    return 0;
}

// The widest of the four kinds by what one station adds to a row.
template <typename F> constexpr std::size_t ParStationMax(F largeur) {
    std::size_t plus = 0;
    for (const Genre& g : Genres) {
        std::size_t n = 0;
        for (const Colonne& c : g.colonnes) n += largeur(c);
        plus = std::max(plus, n);
    }
    return plus;
}

constexpr std::size_t DateEtFin = 11 + 2; // the date cell ("   Date   ;") and CR LF
constexpr std::size_t JoursMax = 31 + 1;

constexpr std::size_t CalculeTailleMax() {
    const std::size_t jour = DateEtFin + MaxStations * ParStationMax([](const Colonne& c) { return LargeurCellule(c.forme); });
    const std::size_t tirets = DateEtFin + MaxStations * ParStationMax([](const Colonne&) { return std::size_t{7}; });
    const std::size_t libelles =
        DateEtFin + MaxStations * ParStationMax([](const Colonne& c) { return c.ligne2.size(); }) + DateEtFin +
        MaxStations * ParStationMax([](const Colonne& c) { return c.ligne3.size(); }) + DateEtFin +
        MaxStations * ParStationMax([](const Colonne& c) { return c.ligne4.size(); });
    return 2 * tirets + libelles + JoursMax * jour;
}

constexpr std::string_view Coupure = "\u2026";

// Drops the end of a cut cell that is an unfinished UTF-8 sequence.
void FinitAuCaractere(std::string& contenu, std::size_t debutCellule) {
    const auto octet = [&](std::size_t k) { return static_cast<unsigned char>(contenu[k]); };
    std::size_t tete = contenu.size();
    while (tete > debutCellule && contenu.size() - tete < 3 && (octet(tete - 1) & 0xC0) == 0x80) --tete;
    if (tete == debutCellule) return;
    --tete; // the sequence's first byte
    const unsigned char c = octet(tete);
    const std::size_t longueur = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    if (contenu.size() - tete < longueur) contenu.resize(tete);
}

} // namespace

std::size_t CellulesStationsMax() {
    std::size_t nbcol = 0;
    for (const Genre& g : Genres) nbcol = std::max(nbcol, static_cast<std::size_t>(g.nbcol()));
    return 1 + MaxStations * nbcol + 1;
}

std::size_t TailleApresStationsMax() {
    static constexpr std::size_t taille = CalculeTailleMax();
    return taille;
}

Lecture LitResumeBorne(FichierLecture& fichier, std::string& contenu, int& code) {
    const std::size_t cellulesMax = CellulesStationsMax(), resteMax = TailleApresStationsMax();
    char tampon[1 << 16];
    bool stations = true;        // still in the station row
    std::size_t cellules = 1;    // cells of the station row begun
    std::size_t debutCellule = 0, finStations = 0;
    bool coupee = false;
    for (;;) {
        std::size_t lus = 0;
        code = fichier.Lit(tampon, sizeof tampon, lus);
        if (code != 0) return Lecture::Illisible;
        if (lus == 0) break;
        std::size_t i = 0;
        for (; stations && i < lus; ++i) {
            const char c = tampon[i];
            if (c == ';' || c == '\n') {
                if (coupee) contenu += Coupure;
                coupee = false;
                contenu += c;
                debutCellule = contenu.size();
                if (c == '\n') {
                    stations = false;
                    finStations = contenu.size();
                } else if (++cellules > cellulesMax) {
                    return Lecture::TropDeCellules;
                }
            } else if (coupee) {
                continue;
            } else if (contenu.size() - debutCellule < LongueurCelluleStations) {
                contenu += c;
            } else {
                coupee = true;
                FinitAuCaractere(contenu, debutCellule);
            }
        }
        if (!stations && contenu.size() - finStations + (lus - i) > resteMax) return Lecture::TropGrand;
        contenu.append(tampon + i, lus - i);
    }
    if (coupee) contenu += Coupure;
    code = fichier.Ferme();
    return code == 0 ? Lecture::Lu : Lecture::Illisible;
}

} // namespace rm::graphe
