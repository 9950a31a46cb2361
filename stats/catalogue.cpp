#include "stats/catalogue.hpp"

#include "export/texte.hpp"

#include <cstddef>

namespace rm {

const Genre* GenreStation(std::string_view nom) {
    std::string tampon;
    const std::string_view code = SansEspaces(SousChaine(nom, 1, 3), tampon);
    for (const Genre& genre : Genres)
        if (code == genre.code) return &genre;
    return nullptr;
}

} // namespace rm

namespace rm {
namespace {

// Whether a measurement fills the column: its minimum under the two min-max
// rules, its maximum (the one figure of the other rules), or the time of
// either where the rule keeps one.
constexpr bool Remplit(const Mesure& m, const Colonne& c) {
    const bool avecMin = m.regle == Regle::MinMaxHeure || m.regle == Regle::MinMax;
    if (c.forme == Forme::Heure) return c.temps != SansTemps && (c.temps == m.hmaxi || (avecMin && c.temps == m.hmini));
    return c.figure == m.maxi || (avecMin && c.figure == m.mini);
}

// What a measurement shows: its figures and the times its rule keeps.
constexpr int NbMontres(const Mesure& m) {
    switch (m.regle) {
    case Regle::MinMaxHeure: return 4;
    case Regle::MinMax: return 2;
    case Regle::MaxHeure: return 2;
    case Regle::MaxSimple:
    case Regle::DerniereValeur:
    case Regle::CumulEnergie: return 1;
    }
    return 0;
}

// Whether the column's own measurement fills it at the end it names: its
// minimum's figure or time, else its maximum's (the one figure of the
// single-figure rules).
constexpr bool MontreSonBout(const Genre& genre, const Colonne& c) {
    if (c.mesure >= genre.mesures.size()) return false;
    const Mesure& m = genre.mesures[c.mesure];
    if (!Remplit(m, c)) return false;
    const bool avecMin = m.regle == Regle::MinMaxHeure || m.regle == Regle::MinMax;
    if (c.bout == Bout::Min && !avecMin) return false;
    if (c.forme == Forme::Heure) return c.temps == (c.bout == Bout::Min ? m.hmini : m.hmaxi);
    return c.figure == (c.bout == Bout::Min ? m.mini : m.maxi);
}

// A kind's columns are what its measurements show: each column filled by
// exactly one measurement, the one and the end it names, and as many columns
// as they show, so that no figure is kept without a column and no column
// stays without a figure.
constexpr bool ColonnesDesMesures(const Genre& genre) {
    int montres = 0;
    for (const Mesure& m : genre.mesures) montres += NbMontres(m);
    if (montres != genre.nbcol()) return false;
    for (const Colonne& c : genre.colonnes) {
        int remplisseurs = 0;
        for (const Mesure& m : genre.mesures) remplisseurs += Remplit(m, c) ? 1 : 0;
        if (remplisseurs != 1 || !MontreSonBout(genre, c)) return false;
    }
    for (std::size_t i = 0; i < genre.colonnes.size(); ++i)
        for (std::size_t j = i + 1; j < genre.colonnes.size(); ++j) {
            const Colonne &a = genre.colonnes[i], &b = genre.colonnes[j];
            if (a.forme == Forme::Heure ? (b.forme == Forme::Heure && a.temps == b.temps)
                                        : (b.forme != Forme::Heure && a.figure == b.figure))
                return false;
        }
    return true;
}

// Every kind of Genres.
constexpr bool ToutesColonnesDesMesures() {
    for (const Genre& genre : Genres)
        if (!ColonnesDesMesures(genre)) return false;
    return true;
}
static_assert(ToutesColonnesDesMesures());

} // namespace
} // namespace rm
