/*
 * Turns a station's month of daily figures into the sentences of the month in numbers, and works
 * out the counts, number formats and off-scale flags that go with them. ChiffresStation drives the
 * text: it has a panel's doubts judged, then the statement chosen by the quantity's citation
 * passes a series through JugeSerie, which drops impossible figures, lists suspect ones and has
 * Compte sum what is left. Values become whole tenths before Compte sums or compares them. Day
 * indexes into the series start at 0, the days named in an Extreme at 1.
 */
#include "graphe/chiffres/chiffres.hpp"

#include "graphe/chiffres/qualite.hpp"
#include "graphe/modele/dates.hpp"
#include "stats/catalogue.hpp"
#include "graphe/textes.hpp"
#include "summary/cellules.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace rm::graphe {

namespace {

// In the order of hautAuMoins, which Compte fills and Pluie reads by index. Pluie also writes the
// three values out as text, so a change here must be made there too.
constexpr long long Seuils[3] = {2, 10, 100}; // 0.2, 1 and 10 in tenths

// What the month in numbers of one panel is written with: its language and
// its panel.
struct Redaction {
    Langue l;
    const Panneau& p;
    std::string Mot(Cle c) const { return std::string(graphe::Mot(l, c)); }
    std::string Phrase(Cle c, std::initializer_list<std::string_view> v) const { return graphe::Phrase(l, c, v); }
    // "8,3 °C", "21 cb": a figure of the panel with its unit.
    std::string Figure(long long dixiemes) const {
        const std::string n = Decimal(dixiemes, DecimalesDe(p.grandeur), l);
        return p.unite.empty() ? n : n + "\u202f" + p.unite;
    }
};

std::string Jours(Langue l, int n) {
    return Phrase(l, n > 1 ? Cle::JoursN : Cle::Jour1, {std::to_string(n)});
}

// " (sur 27 jours)" for a figure over fewer days than its group says.
std::string SurMoins(const Redaction& r, int jours, int joursGroupe) {
    return jours < joursGroupe ? r.Phrase(Cle::Sur, {Jours(r.l, jours)}) : "";
}

// "8,3 °C le 3 à 14:10"
std::string Quand(const Redaction& r, const Extreme& e) {
    return r.Figure(e.dixiemes) + " " + JoursDe(e, true, r.l);
}

// Keeps v as the month's extreme of the series, or as a day that reaches it too.
void Retient(std::optional<Extreme>& e, long long v, bool mieux, int jour, const std::optional<std::string>& heure) {
    // The caller works out mieux against the extreme held so far. A better value starts again with
    // no ties, and as Compte takes the days in order, the first to reach it stays the main one:
    // highs of 80, 85, 85 leave day 2, with day 3 in egaux.
    if (!e || mieux)
        e = Extreme{v, jour, heure, {}};
    else if (v == e->dixiemes)
        e->egaux.push_back({jour, heure});
}

// A series of a panel as it counts, its impossible figures left out
// (graphe/chiffres/qualite.hpp), and the doubt on each of its days' figures; the
// tenths of its suspect figures, which it counts, in day order.
struct Jugee {
    ChiffresSerie tout;
    std::vector<Doute> bas, haut;
    std::vector<long long> suspectsBas, suspectsHaut;
};

// Works on a copy, so the panel keeps its impossible figures. k must be the index of s in the
// panel, since the doubts are filed by it.
Jugee JugeSerie(const Serie& s, const Doutes& d, std::size_t k) {
    Serie compte = s;
    Jugee j{{}, d.bas[k], d.haut[k], {}, {}};
    for (std::size_t jour = 0; jour < s.haut.size(); ++jour)
        for (const bool enHaut : {false, true}) {
            auto& v = (enHaut ? compte.haut : compte.bas)[jour];
            const Doute doute = (enHaut ? j.haut : j.bas)[jour];
            if (!v) continue;
            if (doute == Doute::Impossible) v.reset();
            if (doute == Doute::Suspect) (enHaut ? j.suspectsHaut : j.suspectsBas).push_back(Dixiemes(*v));
        }
    j.tout = Compte(compte);
    return j;
}

// The mark of an extreme: its own or a tied day's figure's doubt.
Doute DouteDe(const Extreme& e, const std::vector<Doute>& doutes) {
    // Days count from 1, doubts from 0. std::max takes the greater enumerator, so the result rests
    // on the order in which Doute declares them.
    Doute d = doutes[static_cast<std::size_t>(e.jour - 1)];
    for (const auto& egal : e.egaux)
        d = std::max(d, doutes[static_cast<std::size_t>(egal.jour - 1)]);
    return d;
}

// "45,0 °C le 9 à 14:10 (à vérifier)": an extreme with its mark.
std::string QuandJuge(const Redaction& r, const Jugee& j, bool haut) {
    // The caller must have checked that this end has an extreme.
    const Extreme& e = haut ? *j.tout.max : *j.tout.min;
    return Quand(r, e) + MarqueTexte(DouteDe(e, haut ? j.haut : j.bas), r.l);
}

// " (avec 45,0 °C à vérifier)" for a mean, total or count that counts
// suspect figures.
std::string Avec(const Redaction& r, const std::vector<long long>& suspects) {
    if (suspects.empty()) return "";
    std::string valeurs;
    for (std::size_t k = 0; k < suspects.size(); ++k)
        valeurs += (k == 0 ? "" : k + 1 == suspects.size() ? r.Mot(Cle::Et) : ", ") + r.Figure(suspects[k]);
    return r.Phrase(Cle::AvecHors, {valeurs});
}

// "min. 4,0 °C le 3 ; max. 8,0 °C le 1", each end over its own days.
std::string Plage(const Redaction& r, const Jugee& j, int joursGroupe) {
    const ChiffresSerie& c = j.tout;
    std::string texte;
    if (c.min) texte = r.Mot(Cle::Min) + QuandJuge(r, j, false) + SurMoins(r, c.joursBas, joursGroupe);
    if (c.max)
        texte += (texte.empty() ? "" : r.Mot(Cle::Sep)) + r.Mot(Cle::Max) + QuandJuge(r, j, true) +
                 SurMoins(r, c.joursHaut, joursGroupe);
    return texte;
}

// Reads the first series only. A line stays empty when neither end has a day to give it, and
// ChiffresStation strips it afterwards.
void Temperature(const Redaction& r, const Doutes& d, int n, GroupeChiffres& g) {
    const Jugee j = JugeSerie(r.p.series.front(), d, 0);
    const ChiffresSerie& c = j.tout;
    std::string extremes, moyennes;
    if (c.max) extremes = r.Mot(Cle::Max) + QuandJuge(r, j, true) + SurMoins(r, c.joursHaut, n);
    if (c.min)
        extremes += (extremes.empty() ? "" : r.Mot(Cle::Sep)) + r.Mot(Cle::Min) + QuandJuge(r, j, false) +
                    SurMoins(r, c.joursBas, n);
    if (c.joursHaut > 0)
        moyennes = r.Mot(Cle::MoyMax) + r.Figure(Moyenne(c.sommeHaut, c.joursHaut)) + Avec(r, j.suspectsHaut) +
                   SurMoins(r, c.joursHaut, n);
    if (c.joursBas > 0)
        moyennes += (moyennes.empty() ? "" : r.Mot(Cle::Sep)) + r.Mot(Cle::MoyMin) +
                    r.Figure(Moyenne(c.sommeBas, c.joursBas)) + Avec(r, j.suspectsBas) + SurMoins(r, c.joursBas, n);
    g.lignes = {extremes, moyennes};
    if (c.joursBas > 0) {
        // Same bound as basSousZero in Compte, 0.0 included, so the mark names just the suspect
        // figures that are in the count.
        std::vector<long long> gel; // the suspect figures the frost days count
        std::copy_if(j.suspectsBas.begin(), j.suspectsBas.end(), std::back_inserter(gel),
                     [](long long v) { return v <= 0; });
        g.lignes.push_back(r.Phrase(Cle::Gel, {r.p.unite.empty() ? "0" : "0\u202f" + r.p.unite,
                                               std::to_string(c.basSousZero) + Avec(r, gel) +
                                                   SurMoins(r, c.joursBas, n)}));
    }
}

void Pluie(const Redaction& r, const Doutes& d, GroupeChiffres& g) {
    const Jugee j = JugeSerie(r.p.series.front(), d, 0);
    const ChiffresSerie& c = j.tout;
    std::string total = r.Phrase(Cle::Total, {r.Figure(c.sommeHaut) + Avec(r, j.suspectsHaut)});
    // The wettest day is named from 0.2 up; in a month whose highest is 0.1 the total stands alone
    // on its line.
    if (c.max && c.max->dixiemes >= Seuils[0])
        total += r.Phrase(Cle::PlusPluvieux, {r.Figure(c.max->dixiemes) + " " + JoursDe(*c.max, false, r.l) +
                                                  MarqueTexte(DouteDe(*c.max, j.haut), r.l)});
    const auto seuil = [&](const char* s) { return r.p.unite.empty() ? std::string(s) : s + ("\u202f" + r.p.unite); };
    const std::string dixieme = std::string("0") + SeparateurDecimal(r.l) + "2";
    g.lignes = {total, r.Phrase(Cle::JoursPluie,
                                {std::to_string(c.hautAuMoins[0]), seuil(dixieme.c_str()), std::to_string(c.hautAuMoins[1]),
                                 seuil("1"), std::to_string(c.hautAuMoins[2]), seuil("10")})};
}

void Vent(const Redaction& r, const Doutes& d, int n, GroupeChiffres& g) {
    // The gust first: the figure a station owner quotes.
    for (bool rafale : {true, false})
        for (std::size_t k = 0; k < r.p.series.size(); ++k) {
            // k stays the index in the panel through both passes, as JugeSerie needs it to find
            // the doubts.
            if (EstRafale(r.p.series[k]) != rafale) continue;
            const Jugee j = JugeSerie(r.p.series[k], d, k);
            if (j.tout.max)
                g.lignes.push_back(r.Phrase(rafale ? Cle::Rafale : Cle::VentMoyen,
                                            {QuandJuge(r, j, true) + SurMoins(r, j.tout.joursHaut, n)}));
        }
}

} // namespace

// Names the first day and at most two that tie with it, then counts the rest: five tied days give
// three names and 2 others, with commas between and Cle::Et before the last part. An hour is added
// only when asked for and known.
std::string JoursDe(const Extreme& e, bool heures, Langue l) {
    const auto jour = [heures, l](Cle cle, int j, const std::optional<std::string>& h) {
        return Phrase(l, cle, {Quantieme(l, j)}) + (heures && h ? Phrase(l, Cle::AHeure, {*h}) : "");
    };
    std::vector<std::string> noms{jour(Cle::Le, e.jour, e.heure)};
    for (std::size_t k = 0; k < e.egaux.size() && k < 2; ++k)
        noms.push_back(jour(Cle::LeAutre, e.egaux[k].jour, e.egaux[k].heure));
    const std::size_t autres = e.egaux.size() > 2 ? e.egaux.size() - 2 : 0;
    if (autres > 0) noms.push_back(Phrase(l, autres > 1 ? Cle::AutresJours : Cle::AutreJour, {std::to_string(autres)}));
    std::string texte = noms.front();
    for (std::size_t k = 1; k < noms.size(); ++k)
        texte += (k + 1 == noms.size() ? std::string(Mot(l, Cle::Et)) : ", ") + noms[k];
    return texte;
}

// Rounds to the nearest tenth, halves away from zero, so a product of 82.999999 still gives 83. In
// whole numbers, ties are found by plain equality and sums gather no floating-point error.
long long Dixiemes(double valeur) {
    return std::llround(valeur * 10.0);
}

// j counts from 0; a day past the end of the series gives nothing, like a day without a figure.
std::optional<long long> DixiemesDuJour(const std::vector<std::optional<double>>& serie, std::size_t j) {
    return j < serie.size() && serie[j] ? std::optional<long long>(Dixiemes(*serie[j])) : std::nullopt;
}

// Gives the first panel that matches, or null. The pointer is into resume and lasts no longer than
// its panels.
const Panneau* PanneauDe(const ResumeLu& resume, int station, Grandeur g) {
    for (const Panneau& p : resume.panneaux)
        if (p.station == station && p.grandeur == g) return &p;
    return nullptr;
}

std::string Decimal(long long dixiemes, int decimales, Langue l) {
    // The sign is written apart because -4 / 10 is 0 in whole numbers and would lose it; -4 with
    // one decimal must read as minus 0.4.
    const long long absolu = dixiemes < 0 ? -dixiemes : dixiemes;
    std::string texte = (dixiemes < 0 ? "\u2212" : "") + std::to_string(absolu / 10);
    if (decimales > 0) texte += SeparateurDecimal(l) + std::to_string(absolu % 10);
    return texte;
}

int DecimalesDe(Grandeur grandeur) {
    return QuantiteDe(grandeur).decimales;
}

// Counts the low and high ends apart, each with its own days, sum and extreme, since a day may
// have one without the other. The number of days is that of haut; bas and the hours may be
// shorter, and what they lack counts as no figure or no hour.
ChiffresSerie Compte(const Serie& serie) {
    ChiffresSerie c;
    for (std::size_t j = 0; j < serie.haut.size(); ++j) {
        const int jour = static_cast<int>(j) + 1;
        if (j < serie.bas.size() && serie.bas[j]) {
            const long long v = Dixiemes(*serie.bas[j]);
            ++c.joursBas;
            c.sommeBas += v;
            if (v <= 0) ++c.basSousZero;
            Retient(c.min, v, c.min && v < c.min->dixiemes, jour, j < serie.hBas.size() ? serie.hBas[j] : std::nullopt);
        }
        if (serie.haut[j]) {
            const long long v = Dixiemes(*serie.haut[j]);
            ++c.joursHaut;
            c.sommeHaut += v;
            // The counts are nested: a day of 12.0, 120 tenths, is in all three, one of 1.5 in the
            // first two.
            for (int k = 0; k < 3; ++k)
                if (v >= Seuils[k]) ++c.hautAuMoins[k];
            Retient(c.max, v, c.max && v > c.max->dixiemes, jour,
                    j < serie.hHaut.size() ? serie.hHaut[j] : std::nullopt);
        }
    }
    return c;
}

long long Moyenne(long long somme, int jours) {
    const long long absolu = somme < 0 ? -somme : somme;
    // jours must be above 0. Adding half the divisor first rounds halves away from zero: -25 over
    // 2 days is (50 + 2) / 4 = 13, so -13, where plain division would give -12.
    const long long arrondi = (2 * absolu + jours) / (2LL * jours);
    return somme < 0 ? -arrondi : arrondi;
}

// A day counts once, however many series have a figure on it and whatever the doubt. The first
// series sets the number of days, so the others must be at least as long, bas included.
int JoursAvecFigure(const Panneau& panneau) {
    int n = 0;
    const std::size_t jours = panneau.series.empty() ? 0 : panneau.series.front().haut.size();
    for (std::size_t j = 0; j < jours; ++j)
        n += std::any_of(panneau.series.begin(), panneau.series.end(),
                         [j](const Serie& s) { return s.haut[j].has_value() || s.bas[j].has_value(); });
    return n;
}

bool EstRafale(const Serie& serie) {
    return serie.figure == RafMax;
}

std::string NomSerie(const Panneau& panneau, const Serie& serie, Langue l) {
    const Quantite& q = QuantiteDe(panneau.grandeur);
    return std::string(Mot(l, q.series[IndexSerie(q, serie.figure)].nom));
}

// Goes through the station's panels in the order of the summary and gives one group for each that
// has figures. A panel with no group name, no series or no figure is passed over.
std::vector<GroupeChiffres> ChiffresStation(const ResumeLu& resume, int station) {
    std::vector<GroupeChiffres> groupes;
    for (const Panneau& p : resume.panneaux) {
        const Quantite& q = QuantiteDe(p.grandeur);
        if (p.station != station || q.groupe == Cle::Vide || p.series.empty()) continue;
        // tous counts the days before the impossible figures are left out, n after. The two
        // together tell a silent sensor, skipped here, from one with nothing usable, which gets a
        // group that says so.
        const int tous = JoursAvecFigure(p);
        if (tous == 0) continue;
        const Redaction r{resume.langue, p};
        const Doutes h = Juge(p);
        const std::string sans = SansImpossibles(p, Impossibles(p, h), r.l);
        const int n = JoursAvecFigure(Comptee(p));
        if (n == 0) {
            // A sensor that gave only impossible figures.
            groupes.push_back({r.Phrase(Cle::Groupe, {r.Mot(q.groupe), Jours(r.l, tous)}),
                               {r.Mot(Cle::QAucunUtilisable), sans}});
            continue;
        }
        // The heading's n is also the count that SurMoins measures a figure's own days against.
        GroupeChiffres g{r.Phrase(Cle::Groupe, {r.Mot(q.groupe), Jours(r.l, n)}), {}};
        switch (q.citation) {
        case Citation::Extremes: Temperature(r, h, n, g); break;
        case Citation::Pluie: Pluie(r, h, g); break;
        case Citation::PlusFort: Vent(r, h, n, g); break;
        case Citation::Total: {
            const Jugee j = JugeSerie(p.series.front(), h, 0);
            g.lignes = {r.Phrase(Cle::Total, {r.Figure(j.tout.sommeHaut) + Avec(r, j.suspectsHaut)})};
            break;
        }
        case Citation::PlusHaut:
            if (const Jugee j = JugeSerie(p.series.front(), h, 0); j.tout.max)
                g.lignes = {r.Phrase(Cle::PlusHaut, {QuandJuge(r, j, true)})};
            break;
        case Citation::Rien: break;
        case Citation::Plages:
            if (q.lectureChiffres != Cle::Vide) g.lignes.push_back(r.Phrase(q.lectureChiffres, {p.unite}));
            for (std::size_t k = 0; k < p.series.size(); ++k) {
                const std::string nom = NomSerie(p, p.series[k], r.l);
                const std::string plage = Plage(r, JugeSerie(p.series[k], h, k), n);
                g.lignes.push_back(nom.empty() || plage.empty() ? plage : r.Phrase(Cle::SerieDeux, {nom, plage}));
            }
        }
        // What the statements above left out, said once.
        g.lignes.push_back(sans);
        // Statements and sans may be empty, so the code above adds them without a test and the
        // blanks go here.
        std::erase_if(g.lignes, [](const std::string& l) { return l.empty(); });
        groupes.push_back(std::move(g));
    }
    return groupes;
}

// Counts on the panel as Comptee leaves it, the same basis as the days in a group's heading. serie
// must be an index into the panel's series.
ChiffresSerie ComptePossibles(const Panneau& panneau, std::size_t serie) {
    return Compte(Comptee(panneau).series[serie]);
}

// jour counts from 0 and must lie within each series. The panel is read as it stands, not through
// Comptee, so an impossible figure is written too, with its doubt passed to MarqueTexte. The text
// is empty when the day has no figure.
std::string FiguresJour(const ResumeLu& resume, const Panneau& p, std::size_t jour) {
    const Redaction r{resume.langue, p};
    const Doutes d = Juge(p);
    std::string texte;
    for (std::size_t k = 0; k < p.series.size(); ++k) {
        const Serie& s = p.series[k];
        const auto& bas = s.bas[jour];
        const auto& haut = s.haut[jour];
        const auto heure = [jour](const std::vector<std::optional<std::string>>& h) {
            return jour < h.size() ? h[jour] : std::nullopt;
        };
        if (!bas && !haut) continue;
        const std::string nom = NomSerie(p, s, r.l);
        std::string partie = nom.empty() ? "" : nom + " ";
        const auto figure = [&](const std::optional<double>& v, const std::optional<std::string>& h, bool enHaut) {
            return r.Figure(Dixiemes(*v)) + (h ? r.Phrase(Cle::AHeure, {*h}) : "") +
                   MarqueTexte(d.De(k, enHaut, jour), r.l);
        };
        if (!MontrePlage(TraceDe(p.grandeur))) {
            partie += figure(haut, heure(s.hHaut), true);
        } else {
            if (bas) partie += r.Mot(Cle::Min) + figure(bas, heure(s.hBas), false);
            if (bas && haut) partie += ", ";
            if (haut) partie += r.Mot(Cle::Max) + figure(haut, heure(s.hHaut), true);
        }
        texte += (texte.empty() ? "" : r.Mot(Cle::Sep)) + partie;
    }
    if (texte.empty()) return texte;
    const int j = static_cast<int>(jour) + 1;
    return r.Phrase(Cle::JourFigures, {JourSemaine(resume.an, resume.mois, j, r.l), std::to_string(j), texte});
}

bool HorsEchelle::Aucun() const {
    for (const auto* cote : {&bas, &haut})
        for (const auto& serie : *cote)
            if (std::find(serie.begin(), serie.end(), true) != serie.end()) return false;
    return true;
}

// Flags the figures to hold off the scale: the impossible ones, and a suspect one when it lies
// further outside the other days' range than that range is wide. Both sides have one flag for each
// series and day, false at first.
HorsEchelle Aberrants(const Panneau& panneau) {
    // Marks a day without a possible figure. Starting from infinity lets std::min and std::max
    // take the first real value with no special case.
    constexpr double Rien = std::numeric_limits<double>::infinity();
    const std::size_t jours = panneau.series.empty() ? 0 : panneau.series.front().haut.size();
    const Doutes doutes = Juge(panneau);
    HorsEchelle h;
    h.bas.assign(panneau.series.size(), std::vector<bool>(jours, false));
    h.haut = h.bas;
    // Each day's lowest and highest possible figure over the panel's series.
    std::vector<double> mini(jours, Rien), maxi(jours, -Rien);
    int avecFigure = 0;
    for (std::size_t j = 0; j < jours; ++j) {
        for (std::size_t s = 0; s < panneau.series.size(); ++s)
            for (const bool enHaut : {false, true}) {
                const auto& v = (enHaut ? panneau.series[s].haut : panneau.series[s].bas)[j];
                if (!v) continue;
                if (doutes.De(s, enHaut, j) == Doute::Impossible) {
                    (enHaut ? h.haut : h.bas)[s][j] = true;
                    continue;
                }
                mini[j] = std::min(mini[j], *v);
                maxi[j] = std::max(maxi[j], *v);
            }
        avecFigure += mini[j] != Rien;
    }
    // With fewer than four days that have a possible figure, or no suspect one, only the
    // impossible figures stay flagged.
    if (avecFigure < 4 || doutes.Aucun(Doute::Suspect)) return h;
    const bool barres = TraceDe(panneau.grandeur) == Trace::Barres;
    // The other days' range of each day: the month's, or the second lowest
    // (highest) when the day holds the lowest (highest) itself.
    std::size_t jMin = 0, jMax = 0;
    // Of tied days the first is kept, and the second lowest or highest is then the same value.
    for (std::size_t j = 1; j < jours; ++j) {
        if (mini[j] < mini[jMin]) jMin = j;
        if (maxi[j] > maxi[jMax]) jMax = j;
    }
    double min2 = Rien, max2 = -Rien;
    for (std::size_t j = 0; j < jours; ++j) {
        if (j != jMin) min2 = std::min(min2, mini[j]);
        if (j != jMax) max2 = std::max(max2, maxi[j]);
    }
    for (std::size_t j = 0; j < jours; ++j) {
        if (mini[j] == Rien) continue;
        // Bars have 0 in their range whatever the figures; other traces start from an empty range.
        double bas = barres ? 0 : Rien, haut = barres ? 0 : -Rien;
        // A day's own figure must not widen the range it is tested against: with days at 4.0,
        // 12.0, 20.0 and 45.0, the last is set against 4.0 to 20.0.
        bas = std::min(bas, j == jMin ? min2 : mini[jMin]);
        haut = std::max(haut, j == jMax ? max2 : maxi[jMax]);
        // plageMin keeps a margin when the other days are nearly equal. For 4.0 to 20.0, with
        // plageMin below 16, the margin is 16: a suspect 45.0 is above 36.0 and is flagged, a
        // suspect 30.0 is not.
        const double ecart = std::max(haut - bas, QuantiteDe(panneau.grandeur).plageMin);
        for (std::size_t s = 0; s < panneau.series.size(); ++s)
            for (const bool enHaut : {false, true}) {
                const auto& v = (enHaut ? panneau.series[s].haut : panneau.series[s].bas)[j];
                // Distance alone is not enough: a far figure that is not suspect stays on the
                // scale.
                if (v && doutes.De(s, enHaut, j) == Doute::Suspect && (*v > haut + ecart || *v < bas - ecart))
                    (enHaut ? h.haut : h.bas)[s][j] = true;
            }
    }
    return h;
}
} // namespace rm::graphe
