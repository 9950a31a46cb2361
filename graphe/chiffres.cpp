/*
 * Turns the panels of a monthly summary into French text: groups of lines for a station, and a
 * one-line reading of a single day. Figures become whole tenths in Dixiemes, are counted and
 * averaged in that form, and are put into words by Decimal, so sums and comparisons stay exact.
 * ChiffresStation drives the groups: for a panel with figures it asks Aberrants for the off-scale
 * flags, then picks a wording by the quantity's citation. The wordings that quote figures go
 * through Juge, which counts a series twice, with and without its off-scale days. FiguresJour
 * reads the series directly and judges nothing.
 */
#include "graphe/chiffres.hpp"

#include "graphe/echelle.hpp"
#include "stats/catalogue.hpp"
#include "summary/cellules.hpp"

#include <algorithm>
#include <cmath>

namespace rm::graphe {

namespace {

// The order is shared: Compte fills hautAuMoins[k] from Seuils[k], and Pluie prints those counts
// beside the literals 0,2, 1 and 10. A change here must be made in that text too.
constexpr long long Seuils[3] = {2, 10, 100}; // 0.2, 1 and 10 in tenths

std::string Jours(int n) {
    return std::to_string(n) + (n > 1 ? " jours" : " jour");
}

// " (sur 27 jours)" for a figure over fewer days than its group says.
std::string SurMoins(int jours, int joursGroupe) {
    return jours < joursGroupe ? " (sur " + Jours(jours) + ")" : "";
}

// A quantity without a unit gets no trailing space.
std::string AvecUnite(const std::string& nombre, const std::string& unite) {
    return unite.empty() ? nombre : nombre + " " + unite;
}

// "8,3 °C le 3 à 14:10"
std::string Quand(const Extreme& e, const Panneau& p) {
    return AvecUnite(Decimal(e.dixiemes, DecimalesDe(p.grandeur)), p.unite) + " " + JoursDe(e);
}

// Keeps v as the month's extreme of the series, or as a day that reaches it too.
void Retient(std::optional<Extreme>& e, long long v, bool mieux, int jour, const std::optional<std::string>& heure) {
    // Only a strict gain replaces the extreme, and it starts with an empty egaux, so days equal to
    // a beaten value are dropped. Compte goes through the days in order: 5, 8, 8 for a maximum
    // gives day 2, with day 3 in egaux.
    if (!e || mieux)
        e = Extreme{v, jour, heure, {}};
    else if (v == e->dixiemes)
        e->egaux.push_back({jour, heure});
}

// A series of a panel judged against its scale: all its figures, those
// within the scale, and the tenths of those off it, in day order. The
// summary's figures stay the month's; those off the scale are said so.
struct Jugee {
    ChiffresSerie tout, dans;
    std::vector<long long> horsBas, horsHaut;
    // These point into the HorsEchelle given to Juge, which must outlive the Jugee.
    const std::vector<bool>* basHors;
    const std::vector<bool>* hautHors;
};

// k must be the index of s within its panel, as it picks the row of flags. The figures off the
// scale are emptied in a copy, which is then counted again: for maxima of 18,2 and 85,0 with the
// second flagged, tout.max is 850, dans.max 182 and horsHaut {850}.
Jugee Juge(const Serie& s, const HorsEchelle& h, std::size_t k) {
    Serie dans = s;
    Jugee j{Compte(s), {}, {}, {}, &h.bas[k], &h.haut[k]};
    for (std::size_t jour = 0; jour < s.haut.size(); ++jour) {
        // The low and high ends are flagged apart, so a day can lose one and keep the other. bas
        // and both rows of flags are read over the length of haut and must be at least as long.
        if (h.bas[k][jour] && s.bas[jour]) {
            j.horsBas.push_back(Dixiemes(*s.bas[jour]));
            dans.bas[jour].reset();
        }
        if (h.haut[k][jour] && s.haut[jour]) {
            j.horsHaut.push_back(Dixiemes(*s.haut[jour]));
            dans.haut[jour].reset();
        }
    }
    j.dans = Compte(dans);
    return j;
}

// "85,0 °C le 14, hors échelle : à vérifier ; plus haut dans l'échelle :
// 18,2 °C le 3 à 14:10" for an extreme off its panel's scale, else Quand.
std::string QuandJuge(const Jugee& j, bool haut, const Panneau& p) {
    // The caller must have checked that this extreme exists.
    const Extreme& e = haut ? *j.tout.max : *j.tout.min;
    const auto& dans = haut ? j.dans.max : j.dans.min;
    std::string texte = Quand(e, p);
    // Days count from 1 and flags from 0. The day looked up is the first one that reached the
    // extreme.
    if (!(*(haut ? j.hautHors : j.basHors))[static_cast<std::size_t>(e.jour - 1)]) return texte;
    texte += ", hors \u00e9chelle : \u00e0 v\u00e9rifier";
    // dans is empty when no figure of this end lies within the scale; the text then stops at the
    // warning.
    if (dans) texte += (haut ? " ; plus haut dans l'\u00e9chelle : " : " ; plus bas dans l'\u00e9chelle : ") + Quand(*dans, p);
    return texte;
}

// " (avec 85,0 °C hors échelle)" for a mean or total that counts figures off
// the scale.
std::string Avec(const std::vector<long long>& hors, const Panneau& p) {
    if (hors.empty()) return "";
    std::string texte = " (avec ";
    // The last value is joined with "et", those before it with commas: two give "a et b", three
    // "a, b et c".
    for (std::size_t k = 0; k < hors.size(); ++k)
        texte += (k == 0 ? "" : k + 1 == hors.size() ? " et " : ", ") +
                 AvecUnite(Decimal(hors[k], DecimalesDe(p.grandeur)), p.unite);
    return texte + " hors \u00e9chelle)";
}

// "min. 4,0 °C le 3 ; max. 8,0 °C le 1", each end over its own days.
std::string Plage(const Jugee& j, const Panneau& p, int joursGroupe) {
    const ChiffresSerie& c = j.tout;
    std::string texte;
    if (c.min) texte = "min. " + QuandJuge(j, false, p) + SurMoins(c.joursBas, joursGroupe);
    if (c.max)
        texte += (texte.empty() ? "max. " : " ; max. ") + QuandJuge(j, true, p) + SurMoins(c.joursHaut, joursGroupe);
    return texte;
}

void Temperature(const Panneau& p, const HorsEchelle& h, int n, GroupeChiffres& g) {
    // Needs at least one series; ChiffresStation skips panels that have none.
    const Jugee j = Juge(p.series.front(), h, 0);
    const ChiffresSerie& c = j.tout;
    std::string extremes, moyennes;
    if (c.max) extremes = "max. " + QuandJuge(j, true, p) + SurMoins(c.joursHaut, n);
    if (c.min) extremes += (extremes.empty() ? "min. " : " ; min. ") + QuandJuge(j, false, p) + SurMoins(c.joursBas, n);
    const int d = DecimalesDe(p.grandeur);
    // The mean is over the figures of tout, off-scale ones included, which is why Avec names those
    // right after it.
    if (c.joursHaut > 0)
        moyennes = "moyenne des max. " + AvecUnite(Decimal(Moyenne(c.sommeHaut, c.joursHaut), d), p.unite) +
                   Avec(j.horsHaut, p) + SurMoins(c.joursHaut, n);
    if (c.joursBas > 0)
        moyennes += (moyennes.empty() ? "" : " ; ") + std::string("moyenne des min. ") +
                    AvecUnite(Decimal(Moyenne(c.sommeBas, c.joursBas), d), p.unite) + Avec(j.horsBas, p) +
                    SurMoins(c.joursBas, n);
    // Either text may be empty here; ChiffresStation removes empty lines once the group is filled.
    g.lignes = {extremes, moyennes};
    // With minima present, a count of 0 is still printed; without them, a 0 would pass for a month
    // measured and free of frost.
    if (c.joursBas > 0)
        g.lignes.push_back("jours de gel (min. < " + AvecUnite("0", p.unite) + ") : " + std::to_string(c.basSousZero) +
                           SurMoins(c.joursBas, n));
}

void Pluie(const Panneau& p, const HorsEchelle& h, GroupeChiffres& g) {
    const Jugee j = Juge(p.series.front(), h, 0);
    const ChiffresSerie& c = j.tout;
    std::string total = "total : " + AvecUnite(Decimal(c.sommeHaut), p.unite) + Avec(j.horsHaut, p);
    // A month whose highest day is under 2 tenths names no wettest day. The best day within the
    // scale, below, has to reach the same amount.
    if (c.max && c.max->dixiemes >= Seuils[0]) {
        total += " ; jour le plus pluvieux : " + AvecUnite(Decimal(c.max->dixiemes), p.unite) + " " +
                 JoursDe(*c.max, false);
        if ((*j.hautHors)[static_cast<std::size_t>(c.max->jour - 1)]) {
            total += ", hors \u00e9chelle : \u00e0 v\u00e9rifier";
            if (j.dans.max && j.dans.max->dixiemes >= Seuils[0])
                total += " ; plus haut dans l'\u00e9chelle : " + AvecUnite(Decimal(j.dans.max->dixiemes), p.unite) + " " +
                         JoursDe(*j.dans.max, false);
        }
    }
    g.lignes = {total, "jours de pluie : " + std::to_string(c.hautAuMoins[0]) + " (\u2265 " + AvecUnite("0,2", p.unite) +
                           ") ; " + std::to_string(c.hautAuMoins[1]) + " (\u2265 " + AvecUnite("1", p.unite) + ") ; " +
                           std::to_string(c.hautAuMoins[2]) + " (\u2265 " + AvecUnite("10", p.unite) + ")"};
}

void Vent(const Panneau& p, const HorsEchelle& h, int n, GroupeChiffres& g) {
    // The gust first: the figure a station owner quotes.
    for (bool rafale : {true, false})
        for (std::size_t k = 0; k < p.series.size(); ++k) {
            // Two passes over the same series put the gusts first whatever their order in the
            // panel, while k remains the panel's index that Juge needs.
            if (EstRafale(p.series[k]) != rafale) continue;
            const Jugee j = Juge(p.series[k], h, k);
            if (j.tout.max)
                g.lignes.push_back((rafale ? "plus forte rafale : " : "plus fort vent moyen : ") +
                                   QuandJuge(j, true, p) + SurMoins(j.tout.joursHaut, n));
        }
}

} // namespace

// At most three days are named and the rest counted: four equal days give "le 3, le 5, le 9 et 1
// autre jour".
std::string JoursDe(const Extreme& e, bool heures) {
    const auto jour = [heures](int j, const std::optional<std::string>& h) {
        return "le " + std::to_string(j) + (heures && h ? " \u00e0 " + *h : "");
    };
    std::vector<std::string> noms{jour(e.jour, e.heure)};
    for (std::size_t k = 0; k < e.egaux.size() && k < 2; ++k)
        noms.push_back(jour(e.egaux[k].jour, e.egaux[k].heure));
    const std::size_t autres = e.egaux.size() > 2 ? e.egaux.size() - 2 : 0;
    if (autres > 0) noms.push_back(std::to_string(autres) + (autres > 1 ? " autres jours" : " autre jour"));
    std::string texte = noms.front();
    for (std::size_t k = 1; k < noms.size(); ++k)
        texte += (k + 1 == noms.size() ? " et " : ", ") + noms[k];
    return texte;
}

// llround takes halves away from zero, so 12.25 gives 123 and -12.25 gives -123.
long long Dixiemes(double valeur) {
    return std::llround(valeur * 10.0);
}

std::string Decimal(long long dixiemes, int decimales) {
    // The sign is written apart because the whole part alone would lose it: -5 has a whole part of
    // 0 and must read "-0,5".
    const long long absolu = dixiemes < 0 ? -dixiemes : dixiemes;
    std::string texte = (dixiemes < 0 ? "-" : "") + std::to_string(absolu / 10);
    if (decimales > 0) texte += "," + std::to_string(absolu % 10);
    return texte;
}

int DecimalesDe(Grandeur grandeur) {
    return QuantiteDe(grandeur).decimales;
}

// Gives 0 for Sunday to 6 for Saturday, the order of Noms in JourSemaine; mois must be 1 to 12.
// January and February count with the year before, so that a leap day only moves the dates after
// it. For 1 January 2024: 2023 + 505 - 20 + 5 + 0 + 1 = 2514, and 2514 % 7 = 1, a Monday.
int JourDeSemaine(int an, int mois, int jour) {
    static constexpr int Decalages[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (mois < 3) --an;
    return (an + an / 4 - an / 100 + an / 400 + Decalages[mois - 1] + jour) % 7;
}

const char* JourSemaine(int an, int mois, int jour) {
    static constexpr const char* Noms[7] = {"dim.", "lun.", "mar.", "mer.", "jeu.", "ven.", "sam."};
    return Noms[JourDeSemaine(an, mois, jour)];
}

// The two ends are counted apart, since a day may have only one of them. The length of haut sets
// the days; a shorter bas or list of times reads as absent.
ChiffresSerie Compte(const Serie& serie) {
    ChiffresSerie c;
    for (std::size_t j = 0; j < serie.haut.size(); ++j) {
        const int jour = static_cast<int>(j) + 1;
        if (j < serie.bas.size() && serie.bas[j]) {
            const long long v = Dixiemes(*serie.bas[j]);
            ++c.joursBas;
            c.sommeBas += v;
            if (v < 0) ++c.basSousZero;
            // The comparison is false while no extreme is held; Retient then takes the first
            // figure by itself.
            Retient(c.min, v, c.min && v < c.min->dixiemes, jour, j < serie.hBas.size() ? serie.hBas[j] : std::nullopt);
        }
        if (serie.haut[j]) {
            const long long v = Dixiemes(*serie.haut[j]);
            ++c.joursHaut;
            c.sommeHaut += v;
            // The counts are nested: a day of 120 tenths adds one to all three.
            for (int k = 0; k < 3; ++k)
                if (v >= Seuils[k]) ++c.hautAuMoins[k];
            Retient(c.max, v, c.max && v > c.max->dixiemes, jour,
                    j < serie.hHaut.size() ? serie.hHaut[j] : std::nullopt);
        }
    }
    return c;
}

// Rounds to the nearest, halves away from zero, in integers only: 25 over 2 gives (50 + 2) / 4 =
// 13, and -25 gives -13. jours must be above 0, which the callers check first.
long long Moyenne(long long somme, int jours) {
    const long long absolu = somme < 0 ? -somme : somme;
    const long long arrondi = (2 * absolu + jours) / (2LL * jours);
    return somme < 0 ? -arrondi : arrondi;
}

int JoursAvecFigure(const Panneau& panneau) {
    int n = 0;
    const std::size_t jours = panneau.series.empty() ? 0 : panneau.series.front().haut.size();
    // The first series sets the number of days and the others are indexed to it, so the series of
    // a panel must share one length. A day counts once, however many series have a figure for it.
    for (std::size_t j = 0; j < jours; ++j)
        n += std::any_of(panneau.series.begin(), panneau.series.end(),
                         [j](const Serie& s) { return s.haut[j].has_value() || s.bas[j].has_value(); });
    return n;
}

bool EstRafale(const Serie& serie) {
    return serie.figure == RafMax;
}

// The name may be empty; the callers then leave out the prefix and its separator.
std::string NomSerie(const Panneau& panneau, const Serie& serie) {
    const Quantite& q = QuantiteDe(panneau.grandeur);
    return q.series[IndexSerie(q, serie.figure)].nom;
}

std::vector<GroupeChiffres> ChiffresStation(const ResumeLu& resume, int station) {
    std::vector<GroupeChiffres> groupes;
    for (const Panneau& p : resume.panneaux) {
        const Quantite& q = QuantiteDe(p.grandeur);
        const char* titre = q.groupe;
        // The null test must come before the heading is built, as a std::string cannot be made
        // from a null pointer.
        if (p.station != station || titre == nullptr || p.series.empty()) continue;
        const int n = JoursAvecFigure(p);
        if (n == 0) continue;
        GroupeChiffres g{std::string(titre) + " (sur " + Jours(n) + ")", {}};
        const HorsEchelle h = Aberrants(p);
        switch (q.citation) {
        case Citation::Extremes: Temperature(p, h, n, g); break;
        case Citation::Pluie: Pluie(p, h, g); break;
        case Citation::PlusFort: Vent(p, h, n, g); break;
        case Citation::Total: {
            const Jugee j = Juge(p.series.front(), h, 0);
            g.lignes = {"total : " + AvecUnite(Decimal(j.tout.sommeHaut), p.unite) + Avec(j.horsHaut, p)};
            break;
        }
        case Citation::PlusHaut:
            if (const Jugee j = Juge(p.series.front(), h, 0); j.tout.max)
                g.lignes = {"le plus haut : " + QuandJuge(j, true, p)};
            break;
        // The group is still added, with its heading alone.
        case Citation::Rien: break;
        case Citation::Plages:
            if (*q.lectureChiffres != '\0') g.lignes.push_back("en " + p.unite + q.lectureChiffres);
            for (std::size_t k = 0; k < p.series.size(); ++k) {
                const std::string nom = NomSerie(p, p.series[k]);
                g.lignes.push_back((nom.empty() ? "" : nom + " : ") + Plage(Juge(p.series[k], h, k), p, n));
            }
        }
        std::erase_if(g.lignes, [](const std::string& l) { return l.empty(); });
        groupes.push_back(std::move(g));
    }
    return groupes;
}

// jour counts from 0, while the text and the weekday use the day from 1. A day without figures
// gives an empty string, with no weekday.
std::string FiguresJour(const ResumeLu& resume, const Panneau& p, std::size_t jour) {
    const int d = DecimalesDe(p.grandeur);
    std::string texte;
    for (const Serie& s : p.series) {
        const auto& bas = s.bas[jour];
        const auto& haut = s.haut[jour];
        const auto heure = [jour](const std::vector<std::optional<std::string>>& h) {
            // The list of times may be shorter than the figures; a day past its end is quoted
            // without a time.
            return jour < h.size() ? h[jour] : std::nullopt;
        };
        if (!bas && !haut) continue;
        const std::string nom = NomSerie(p, s);
        std::string partie = nom.empty() ? "" : nom + " ";
        const auto figure = [&](const std::optional<double>& v, const std::optional<std::string>& h) {
            return AvecUnite(Decimal(Dixiemes(*v), d), p.unite) + (h ? " \u00e0 " + *h : "");
        };
        if (!MontrePlage(TraceDe(p.grandeur))) {
            partie += figure(haut, heure(s.hHaut));
        } else {
            if (bas) partie += "min. " + figure(bas, heure(s.hBas));
            if (bas && haut) partie += ", ";
            if (haut) partie += "max. " + figure(haut, heure(s.hHaut));
        }
        texte += (texte.empty() ? "" : " ; ") + partie;
    }
    if (texte.empty()) return texte;
    const int j = static_cast<int>(jour) + 1;
    return std::string(JourSemaine(resume.an, resume.mois, j)) + " " + std::to_string(j) + " : " + texte;
}

} // namespace rm::graphe
