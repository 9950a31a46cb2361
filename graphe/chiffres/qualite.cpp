/*
 * Judges a panel's daily figures against the limits and the step of their quantity, then derives
 * from the doubts a panel without its impossible figures, the marks set after quoted figures and
 * the phrase naming what was left out. Juge builds a Doutes whose rows follow the panel's series
 * and whose columns follow their days. Comptee judges by itself, while Impossibles is handed the
 * doubts and needs those of the very panel it is given, and SansImpossibles needs the list drawn
 * from its panel.
 */
#include "graphe/chiffres/qualite.hpp"

#include "graphe/chiffres/chiffres.hpp"

#include <algorithm>

namespace rm::graphe {

// A series or day outside what was judged reads as Aucun, so callers need not check their indices
// first.
Doute Doutes::De(std::size_t serie, bool enHaut, std::size_t jour) const {
    const auto& cote = enHaut ? haut : bas;
    return serie < cote.size() && jour < cote[serie].size() ? cote[serie][jour] : Doute::Aucun;
}

// Stops at the first match on either end; true for a panel without series.
bool Doutes::Aucun(Doute d) const {
    for (const auto* cote : {&bas, &haut})
        for (const auto& serie : *cote)
            if (std::find(serie.begin(), serie.end(), d) != serie.end()) return false;
    return true;
}

namespace {

// One end of one series judged: its impossible figures, then its spikes. In
// tenths, as the summary writes its figures, so that a step of exactly the
// quantity's is no spike.
std::vector<Doute> JugeCote(const std::vector<std::optional<double>>& v, const Bornes& b) {
    std::vector<Doute> d(v.size(), Doute::Aucun);
    std::vector<std::size_t> possibles; // the days with a possible figure
    // The limits are scaled to tenths like the figures: a high of 60 becomes 600, so 60.1, read as
    // 601, is beyond it.
    const double bas = b.bas * 10, haut = b.haut * 10, pas = b.pas * 10;
    // Dereferences the day's figure unchecked: call it only for a day that has one.
    const auto dixiemes = [&v](std::size_t j) { return static_cast<double>(Dixiemes(*v[j])); };
    for (std::size_t j = 0; j < v.size(); ++j) {
        if (!v[j]) continue;
        if (dixiemes(j) < bas || dixiemes(j) > haut)
            d[j] = Doute::Impossible;
        else
            possibles.push_back(j);
    }
    // The impossible marks already set are still returned. With 11, 45, 99 in temperature, 99 is
    // out and the two left are too few to call 45 a spike.
    if (pas <= 0 || possibles.size() < 3) return d;
    std::vector<double> tries;
    for (std::size_t j : possibles)
        tries.push_back(dixiemes(j));
    std::sort(tries.begin(), tries.end());
    const std::size_t m = tries.size() / 2;
    // An even count averages the two middle values, which can fall on half a tenth, hence the
    // double.
    const double mediane = tries.size() % 2 ? tries[m] : (tries[m - 1] + tries[m]) / 2;
    for (std::size_t k = 0; k < possibles.size(); ++k) {
        const double x = dixiemes(possibles[k]);
        // Neighbours are taken in possibles, not in the calendar, so gaps and impossible days are
        // stepped over. For 45, 11, 11, 12, 11 the first day has the median 110 as its missing
        // neighbour: 450 exceeds it and the next day by 340, over the step of 200.
        const double avant = k > 0 ? dixiemes(possibles[k - 1]) : mediane;
        const double apres = k + 1 < possibles.size() ? dixiemes(possibles[k + 1]) : mediane;
        // Both gaps must have the same sign, so a lasting change passes: in 11, 32, 33 the middle
        // day is 210 above the first but 10 below the next.
        if ((x - avant > pas && x - apres > pas) || (avant - x > pas && apres - x > pas))
            d[possibles[k]] = Doute::Suspect;
    }
    return d;
}

} // namespace

Doutes Juge(const Panneau& panneau) {
    Doutes d;
    for (const Serie& s : panneau.series) {
        const Bornes& b = BornesDe(panneau.grandeur, s.figure);
        d.bas.push_back(JugeCote(s.bas, b));
        d.haut.push_back(JugeCote(s.haut, b));
    }
    return d;
}

Panneau Comptee(const Panneau& panneau) {
    // The doubts are complete before anything is erased, so removing a figure cannot change how
    // its neighbours are judged.
    const Doutes d = Juge(panneau);
    Panneau p = panneau;
    for (std::size_t k = 0; k < p.series.size(); ++k) {
        Serie& s = p.series[k];
        // The high end's length drives both ends, so bas must be as long as haut; the times may be
        // shorter and are checked.
        for (std::size_t j = 0; j < s.haut.size(); ++j) {
            if (d.De(k, false, j) == Doute::Impossible) {
                s.bas[j].reset();
                if (j < s.hBas.size()) s.hBas[j].reset();
            }
            if (d.De(k, true, j) == Doute::Impossible) {
                s.haut[j].reset();
                if (j < s.hHaut.size()) s.hHaut[j].reset();
            }
        }
    }
    return p;
}

std::string MarqueTexte(Doute d, Langue l) {
    return d == Doute::Impossible ? std::string(Mot(l, Cle::QImpossible))
           : d == Doute::Suspect  ? std::string(Mot(l, Cle::QSuspect))
                                  : "";
}

std::string MarqueCellule(Doute d) {
    return d == Doute::Impossible ? std::string(Mot(Langue::Francais, Cle::QCelluleImpossible))
           : d == Doute::Suspect  ? std::string(Mot(Langue::Francais, Cle::QCelluleSuspect))
                                  : "";
}

std::vector<Impossible> Impossibles(const Panneau& panneau, const Doutes& doutes) {
    std::vector<Impossible> liste;
    // The first series sets the number of days; the others must have at least as many on both
    // ends.
    const std::size_t jours = panneau.series.empty() ? 0 : panneau.series.front().haut.size();
    for (std::size_t j = 0; j < jours; ++j)
        for (std::size_t k = 0; k < panneau.series.size(); ++k)
            for (const bool enHaut : {false, true}) {
                const auto& v = (enHaut ? panneau.series[k].haut : panneau.series[k].bas)[j];
                if (v && doutes.De(k, enHaut, j) == Doute::Impossible)
                    liste.push_back({static_cast<int>(j) + 1, k, Dixiemes(*v)});
            }
    return liste;
}

std::string SansImpossibles(const Panneau& panneau, const std::vector<Impossible>& impossibles, Langue l) {
    if (impossibles.empty()) return "";
    std::string liste;
    for (std::size_t k = 0; k < impossibles.size(); ++k) {
        const Impossible& i = impossibles[k];
        const std::string nom = panneau.series.size() > 1 ? NomSerie(panneau, panneau.series[i.serie], l) : "";
        const std::string n = Decimal(i.dixiemes, DecimalesDe(panneau.grandeur), l);
        const std::string figure = (nom.empty() ? "" : nom + " ") + (panneau.unite.empty() ? n : n + " " + panneau.unite);
        // The first item takes no separator, even when it is also the last; the word for "and"
        // comes before the last of several, commas between the rest.
        liste += (k == 0 ? "" : k + 1 == impossibles.size() ? std::string(Mot(l, Cle::Et)) : ", ") +
                 Phrase(l, Cle::QSansJour, {Quantieme(l, i.jour), figure});
    }
    return Phrase(l, Cle::QSans, {liste});
}

} // namespace rm::graphe
