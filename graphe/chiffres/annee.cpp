/*
 * Reduces monthly summaries to figures in tenths, at three levels: Bilan makes a station's month,
 * UsuelDe and UsuelJusqua set a calendar month against the folder's other years, and Annee gathers
 * a year's months into one line. Bilan leaves impossible figures out and marks the results that
 * count a suspect day; the later steps work from the finished BilanMois held in Site and carry
 * those marks along. A month in progress has jusqua above 0, which lowers the days Annee asks of
 * it and keeps it out of the usuals. Site's lists of pages must stay sorted, as they are searched
 * by halves.
 */
#include "graphe/chiffres/annee.hpp"

#include "graphe/chiffres/chiffres.hpp"
#include "graphe/chiffres/qualite.hpp"
#include "graphe/modele/dates.hpp"
#include "graphe/textes.hpp"
#include "graphe/quantites.hpp"
#include "summary/periode.hpp"

#include <algorithm>

namespace rm::graphe {

namespace {

// Whether day j of one end of series k is suspect.
bool Suspect(const Doutes& d, std::size_t k, bool enHaut, std::size_t j) {
    return d.De(k, enHaut, j) == Doute::Suspect;
}

// The temperatures as they count (brut's impossible figures left out).
void Temperatures(const Panneau& brut, BilanMois& b) {
    // Doubts are judged on the raw panel, before Comptee leaves figures out, then read with the
    // same series and day indexes as p.
    const Doutes d = Juge(brut);
    const Panneau p = Comptee(brut);
    const Serie& s = p.series.front();
    long long somme = 0, sommeMin = 0, sommeMax = 0, chauffage = 0, climatisation = 0, croissance = 0;
    Suspects& m = b.suspects;
    for (std::size_t j = 0; j < s.haut.size(); ++j) {
        const auto bas = DixiemesDuJour(s.bas, j), haut = DixiemesDuJour(s.haut, j);
        // An absent figure is not suspect, so the marks below concern only figures that were
        // counted.
        const bool sb = bas && Suspect(d, 0, false, j), sh = haut && Suspect(d, 0, true, j);
        if (bas) {
            ++b.joursMin;
            sommeMin += *bas;
            // Limits are in tenths and nested: a minimum of -205 counts both as at or below 0 and
            // as at or below -20.
            b.min0 += *bas <= 0;
            b.min20 += *bas <= -200;
            m.Met(Champ::MoyMin, sb);
            // A count of days is marked only if the suspect day is one it counted: a suspect
            // minimum of 5,0 °C marks the mean of the minima but not the days at or below 0.
            m.Met(Champ::Min0, sb && *bas <= 0);
            m.Met(Champ::Min20, sb && *bas <= -200);
        }
        if (haut) {
            ++b.joursMax;
            sommeMax += *haut;
            b.max30 += *haut >= 300;
            b.max0 += *haut <= 0;
            m.Met(Champ::MoyMax, sh);
            m.Met(Champ::Max30, sh && *haut >= 300);
            m.Met(Champ::Max0, sh && *haut <= 0);
        }
        if (bas && haut) {
            // In twentieths: (min. + max.) in tenths is twice the day's mean.
            ++b.joursTemp;
            somme += *bas + *haut;
            // 360 is base 18 in twentieths, and 200 below is base 10. With 4,0 and 12,0 °C the sum
            // is 160, so heating gains 200 twentieths, which is 10 degree-days, and growing gains
            // 0. Stopping at 0 day by day keeps a warm day from cancelling a cold one.
            chauffage += std::max(0LL, 360 - (*bas + *haut));
            climatisation += std::max(0LL, *bas + *haut - 360);
            croissance += std::max(0LL, *bas + *haut - 200);
            for (const Champ c : {Champ::Moyenne, Champ::Chauffage, Champ::Climatisation, Champ::Croissance})
                m.Met(c, sb || sh);
            // The mask has 32 bits, and a shift by 32 or more would be undefined.
            if ((sb || sh) && j < 32) b.joursSuspectsTemp |= 1U << j;
        }
    }
    if (b.joursMin > 0) b.moyMin = Moyenne(sommeMin, b.joursMin);
    if (b.joursMax > 0) b.moyMax = Moyenne(sommeMax, b.joursMax);
    // Kept unrounded, so that UsuelDe can pool the days of several years and round once.
    b.sommeMoyennes = somme;
    if (b.joursTemp > 0) {
        // The sum holds two figures a day, hence twice the days: 160 + 171 over two days is 331 /
        // 4, which rounds to 83, or 8,3 °C.
        b.moyenne = Moyenne(somme, 2 * b.joursTemp);
        // Halves of a tenth rounded up: the sums are never negative.
        b.chauffage = (chauffage + 1) / 2;
        b.climatisation = (climatisation + 1) / 2;
        b.croissance = (croissance + 1) / 2;
    }
}

// The days of one end of a series with a figure as it counts: their sum and
// number, and whether a suspect figure is among them.
struct Somme {
    long long somme = 0;
    int jours = 0;
    bool suspect = false;
};
// Reads the high end only, where the daily figure of rain, wind and energy is held. k must be the
// index of s in the panel that d was judged on.
Somme Somme1(const Serie& s, const Doutes& d, std::size_t k) {
    Somme r;
    for (std::size_t j = 0; j < s.haut.size(); ++j)
        if (const auto v = DixiemesDuJour(s.haut, j)) {
            ++r.jours;
            r.somme += *v;
            r.suspect = r.suspect || Suspect(d, k, true, j);
        }
    return r;
}

// A month's extreme: the best figure as it counts, suspect or not.
JourExtreme Meilleur(const FiguresMois& f, Extremum e) {
    const std::size_t i = static_cast<std::size_t>(e);
    // A filled entry of douteux wins without its value being compared with extremes; jour 0 stands
    // for an empty one. Bilan tests the same entry to set the mark, so the two must change
    // together.
    return f.douteux[i].jour != 0 ? f.douteux[i] : f.extremes[i];
}

} // namespace

// A station without a kind, or whose kind is not in GenresDessines, counts as not outdoors.
// station is used as an index unchecked.
bool Exterieure(const ResumeLu& resume, int station) {
    const rm::Genre* genre = resume.stations[static_cast<std::size_t>(station)].genre;
    for (const GenreDessine& g : GenresDessines)
        if (genre != nullptr && g.code == genre->code) return g.exterieure;
    return false;
}

BilanMois Bilan(const ResumeLu& lu, int station, int enCours) {
    // A day beyond the month's length is brought back to its last day; 0 or less means a month
    // that is over.
    const int jusqua = enCours > 0 ? std::min(enCours, lu.nbJoursMois) : 0;
    // A month in progress over its days so far: a day line dated after them
    // (a station's clock ahead) is in none of its figures.
    ResumeLu aCeJour;
    // The summary is copied only when there are days to cut, and on the last day of the month
    // there are none. aCeJour is declared out here because lus may point to it until the end.
    const ResumeLu* lus = &lu;
    if (jusqua > 0 && jusqua < lu.nbJoursMois) {
        aCeJour = lu;
        // With jusqua at 10, indexes 0 to 9 stay and the 11th onward is emptied. The vectors keep
        // their length, so reading them by day still works.
        for (Panneau& p : aCeJour.panneaux)
            for (Serie& s : p.series)
                for (auto* v : {&s.bas, &s.haut})
                    for (std::size_t j = static_cast<std::size_t>(jusqua); j < v->size(); ++j) (*v)[j].reset();
        lus = &aCeJour;
    }
    // From here on the code must read resume, not lu, or the days cut above would come back into
    // the figures.
    const ResumeLu& resume = *lus;
    BilanMois b;
    b.an = resume.an;
    b.mois = resume.mois;
    b.jusqua = jusqua;
    // The extremes and the month in brief come from this one reading of the station; the sums and
    // counts of days are made from the panels further down.
    const FiguresMois f = FiguresStation(resume, station);
    b.jours = f.jours;
    b.bref = ChiffresDuBref(f, jusqua > 0 ? jusqua : resume.nbJoursMois);
    b.maxMax = Meilleur(f, Extremum::MaxMax);
    b.minMin = Meilleur(f, Extremum::MinMin);
    b.pluieMax = Meilleur(f, Extremum::PluieJour);
    b.rafale = Meilleur(f, Extremum::Rafale);
    b.suspects.Met(Champ::MaxMax, f.douteux[static_cast<std::size_t>(Extremum::MaxMax)].jour != 0);
    b.suspects.Met(Champ::MinMin, f.douteux[static_cast<std::size_t>(Extremum::MinMin)].jour != 0);
    b.suspects.Met(Champ::PluieMax, f.douteux[static_cast<std::size_t>(Extremum::PluieJour)].jour != 0);
    b.suspects.Met(Champ::Rafale, f.douteux[static_cast<std::size_t>(Extremum::Rafale)].jour != 0);
    // The order of this list is the order of the notes in sans. The separator goes in only between
    // two notes that are not empty.
    for (const Grandeur g : {Grandeur::Temperature, Grandeur::Pluie, Grandeur::Vent, Grandeur::Energie})
        if (const Panneau* p = PanneauDe(resume, station, g)) {
            const std::string sans = SansImpossibles(*p, Impossibles(*p, Juge(*p)), resume.langue);
            if (!sans.empty()) b.sans += (b.sans.empty() ? "" : std::string(Mot(resume.langue, Cle::Sep))) + sans;
        }
    if (const Panneau* p = PanneauDe(resume, station, Grandeur::Temperature)) Temperatures(*p, b);
    if (const Panneau* brut = PanneauDe(resume, station, Grandeur::Pluie)) {
        const Doutes d = Juge(*brut);
        const Panneau p = Comptee(*brut);
        const Serie& s = p.series.front();
        for (std::size_t j = 0; j < s.haut.size(); ++j)
            if (const auto v = DixiemesDuJour(s.haut, j)) {
                const bool sv = Suspect(d, 0, true, j);
                // Limits of 0.2, 1 and 10 mm in tenths; a day of 12 mm adds to all three.
                b.pluie02 += *v >= 2;
                b.pluie1 += *v >= 10;
                b.pluie10 += *v >= 100;
                b.suspects.Met(Champ::Pluie02, sv && *v >= 2);
                b.suspects.Met(Champ::Pluie1, sv && *v >= 10);
                b.suspects.Met(Champ::Pluie10, sv && *v >= 100);
                if (sv && j < 32) b.joursSuspectsPluie |= 1U << j;
            }
        const Somme r = Somme1(s, d, 0);
        b.joursPluie = r.jours;
        // The total stays empty when no day has a figure, which keeps an unmeasured month apart
        // from a dry one, whose total is 0.
        if (r.jours > 0) b.pluie = r.somme;
        b.suspects.Met(Champ::Pluie, r.suspect);
    }
    if (const Panneau* brut = PanneauDe(resume, station, Grandeur::Vent)) {
        const Doutes d = Juge(*brut);
        const Panneau p = Comptee(*brut);
        for (std::size_t k = 0; k < p.series.size(); ++k) {
            const Somme r = Somme1(p.series[k], d, k);
            // The gust series gives only its number of days here, as its extreme was taken by
            // Meilleur above.
            if (EstRafale(p.series[k])) {
                b.joursRafale = r.jours;
            } else {
                b.joursVent = r.jours;
                if (r.jours > 0) b.ventMoyen = Moyenne(r.somme, r.jours);
                b.suspects.Met(Champ::VentMoyen, r.suspect);
            }
        }
    }
    if (const Panneau* brut = PanneauDe(resume, station, Grandeur::Energie)) {
        const Somme r = Somme1(Comptee(*brut).series.front(), Juge(*brut), 0);
        b.joursEnergie = r.jours;
        if (r.jours > 0) b.energie = r.somme;
        b.suspects.Met(Champ::Energie, r.suspect);
    }
    return b;
}

// The linear search keeps the names in the order they are met, which a sorted set would lose.
std::vector<std::string> Site::Stations() const {
    std::vector<std::string> noms;
    for (auto m = mois.rbegin(); m != mois.rend(); ++m)
        for (const StationBilan& s : m->stations)
            if (std::find(noms.begin(), noms.end(), s.nom) == noms.end()) noms.push_back(s.nom);
    return noms;
}

// The pointer leads into this Site and holds only as long as its months and stations are not
// changed.
const BilanMois* Site::Trouve(const std::string& nom, int an, int m) const {
    for (const MoisSite& ms : mois)
        if (ms.an == an && ms.mois == m)
            for (const StationBilan& s : ms.stations)
                if (s.nom == nom) return &s.bilan;
    return nullptr;
}

namespace {
bool Dans(const std::vector<int>& v, int x) {
    // Needs v in ascending order, which Ajoute keeps.
    return std::binary_search(v.begin(), v.end(), x);
}
void Ajoute(std::vector<int>& v, int x) {
    // Inserting at the lower bound keeps the order, and a value already there is not added again.
    const auto i = std::lower_bound(v.begin(), v.end(), x);
    if (i == v.end() || *i != x) v.insert(i, x);
}
} // namespace

bool Site::APageMois(int an, int m) const {
    // Months are numbered in one run across years: March 2024 is 2024 * 12 + 2 = 24290, and
    // December is followed directly by the next January.
    return Dans(pagesMois, an * 12 + m - 1);
}
bool Site::APageAnnee(int an) const {
    return Dans(pagesAnnees, an);
}
void Site::AjoutePageMois(int an, int m) {
    Ajoute(pagesMois, an * 12 + m - 1);
}
void Site::AjoutePageAnnee(int an) {
    Ajoute(pagesAnnees, an);
}

int Site::Dernier() const {
    // Relies on mois being in date order, so that the last entry is the latest month.
    return mois.empty() ? -1 : mois.back().an * 12 + mois.back().mois - 1;
}

std::optional<Usuel> UsuelDe(const Site& site, const std::string& nom, int mois, int sauf, Usage quoi) {
    // The mean temperature from the days' figures of all those months together,
    // as the month's page takes it, never from their rounded means; the
    // rain, the mean of their totals.
    long long somme = 0;
    int ans = 0, jours = 0;
    bool suspect = false;
    for (const MoisSite& m : site.mois) {
        if (m.mois != mois || m.an == sauf) continue;
        for (const StationBilan& s : m.stations) {
            if (s.nom != nom) continue;
            const BilanMois& b = s.bilan;
            if (b.jusqua > 0) continue; // a month in progress is no usual yet
            const auto& v = quoi == Usage::Moyenne ? b.moyenne : b.pluie;
            const int n = quoi == Usage::Moyenne ? b.joursTemp : b.joursPluie;
            if (v && n >= JoursPourAnnee) {
                somme += quoi == Usage::Moyenne ? b.sommeMoyennes : *v;
                // Twice the days, because sommeMoyennes adds a minimum and a maximum for each.
                // Sums of 1240 over 31 days and 2000 over 25 give 3240 / 112, or 29 tenths, where
                // averaging the two monthly means, 20 and 40, would give 30.
                jours += 2 * n;
                ++ans;
                suspect = suspect || b.suspects(quoi == Usage::Moyenne ? Champ::Moyenne : Champ::Pluie);
            }
        }
    }
    if (ans == 0) return std::nullopt;
    // The temperature is divided by the pooled days, so a fuller month weighs more; the rain by
    // the number of years, so the totals weigh the same.
    return Usuel{Moyenne(somme, quoi == Usage::Moyenne ? jours : ans), ans, suspect};
}

UsuelAuJour UsuelJusqua(const Site& site, const std::string& nom, const BilanMois& b) {
    UsuelAuJour u;
    std::vector<const JoursMois*> autres;
    // Early in a month there are fewer days than JoursPourMoyenne, so the days so far are then
    // enough.
    const int assez = std::min(JoursPourMoyenne, b.jusqua);
    for (const MoisSite& m : site.mois) {
        if (m.mois != b.mois || m.an == b.an) continue;
        for (const StationBilan& s : m.stations) {
            if (s.nom != nom || s.bilan.jusqua > 0) continue;
            // Only the address is kept; it stays good because site is not changed during the call.
            autres.push_back(&s.bilan.jours);
            // Whether its figures over the same days, when they count, count
            // a suspect day's.
            int deux = 0, pluie = 0;
            for (std::size_t j = 0; j < static_cast<std::size_t>(b.jusqua) && j < 31; ++j) {
                // A day counts for the temperature only with both its ends, for the rain with its
                // single figure.
                deux += s.bilan.jours.max[j] != SansJour && s.bilan.jours.min[j] != SansJour;
                pluie += s.bilan.jours.pluie[j] != SansJour;
            }
            // Keeps the bits of the compared days: for jusqua 10, bits 0 to 9, so a suspect 11th
            // marks nothing. The other branch avoids a shift by the full width, which is
            // undefined.
            const std::uint32_t masque = b.jusqua >= 32 ? ~0U : (1U << b.jusqua) - 1U;
            u.suspectTemp = u.suspectTemp || (deux >= assez && (s.bilan.joursSuspectsTemp & masque) != 0);
            u.suspectPluie = u.suspectPluie || (pluie >= assez && (s.bilan.joursSuspectsPluie & masque) != 0);
        }
    }
    u.face = FaceAuJour(b.jours, b.jusqua, autres);
    return u;
}

BilanAnnee Annee(const Site& site, const std::string& nom, int an) {
    BilanAnnee a;
    a.nom = nom;
    a.an = an;
    long long sMoy = 0, sMax = 0, sMin = 0, sPluie = 0, sEnergie = 0, sVent = 0, sCh = 0, sCl = 0, sCr = 0;
    int nMax = 0, nMin = 0;
    // Equal values keep the earlier month, as the comparison is strict and the months come in
    // order. Month 0 means nothing is held yet; without that test the starting 0 would beat a
    // lowest minimum of 3,0 °C.
    const auto garde = [](BilanAnnee::Extreme& e, const JourExtreme& j, int mois, bool plusHaut, bool suspect) {
        if (j.jour == 0) return;
        if (e.mois == 0 || (plusHaut ? j.dixiemes > e.dixiemes : j.dixiemes < e.dixiemes))
            e = {j.dixiemes, mois, j.jour, suspect};
    };
    Suspects& sa = a.suspects;
    for (int m = 1; m <= 12; ++m) {
        const BilanMois* b = site.Trouve(nom, an, m);
        if (b == nullptr) continue;
        // A month is listed even when it has too few days to enter the means and totals.
        a.mois.push_back(*b);
        // A month in progress counts over enough of its days so far.
        const int assez = b->jusqua > 0 ? std::min(JoursPourAnnee, b->jusqua) : JoursPourAnnee;
        if (b->joursTemp >= assez && b->moyenne) {
            ++a.moisTemp;
            // The year's mean is the mean of the months' rounded means, so months weigh the same
            // whatever their days, unlike the pooled days of UsuelDe. The three degree-day figures
            // are read without a test because Temperatures sets them whenever it sets moyenne.
            sMoy += *b->moyenne;
            sCh += *b->chauffage;
            sCl += *b->climatisation;
            sCr += *b->croissance;
            for (const Champ c : {Champ::Moyenne, Champ::Chauffage, Champ::Climatisation, Champ::Croissance})
                sa.Met(c, b->suspects(c));
        }
        const Suspects& sb = b->suspects;
        // Each figure has its own test of days, so a month short of minima can still count for the
        // maxima. The mark is passed on only with a figure that was added.
        if (b->joursMax >= assez && b->moyMax) ++nMax, sMax += *b->moyMax, sa.Met(Champ::MoyMax, sb(Champ::MoyMax));
        if (b->joursMin >= assez && b->moyMin) ++nMin, sMin += *b->moyMin, sa.Met(Champ::MoyMin, sb(Champ::MoyMin));
        if (b->joursPluie >= assez && b->pluie) ++a.moisPluie, sPluie += *b->pluie, sa.Met(Champ::Pluie, sb(Champ::Pluie));
        if (b->joursEnergie >= assez && b->energie)
            ++a.moisEnergie, sEnergie += *b->energie, sa.Met(Champ::Energie, sb(Champ::Energie));
        if (b->joursVent >= assez && b->ventMoyen)
            ++a.moisVent, sVent += *b->ventMoyen, sa.Met(Champ::VentMoyen, sb(Champ::VentMoyen));
        // Extremes and counts of days are taken from a month however few its days, so their marks
        // are passed on without that test.
        garde(a.maxMax, b->maxMax, m, true, sb(Champ::MaxMax));
        garde(a.minMin, b->minMin, m, false, sb(Champ::MinMin));
        garde(a.pluieMax, b->pluieMax, m, true, sb(Champ::PluieMax));
        garde(a.rafale, b->rafale, m, true, sb(Champ::Rafale));
        for (const Champ c : {Champ::Max30, Champ::Max0, Champ::Min0, Champ::Min20, Champ::Pluie02, Champ::Pluie1,
                              Champ::Pluie10})
            sa.Met(c, sb(c));
        a.max30 += b->max30;
        a.max0 += b->max0;
        a.min0 += b->min0;
        a.min20 += b->min20;
        a.pluie02 += b->pluie02;
        a.pluie1 += b->pluie1;
        a.pluie10 += b->pluie10;
    }
    if (a.moisTemp > 0) {
        a.moyenne = Moyenne(sMoy, a.moisTemp);
        // Degree-days are totals over the months that count, not means, and are not scaled up for
        // missing months.
        a.chauffage = sCh;
        a.climatisation = sCl;
        a.croissance = sCr;
    }
    if (nMax > 0) a.moyMax = Moyenne(sMax, nMax);
    if (nMin > 0) a.moyMin = Moyenne(sMin, nMin);
    if (a.moisPluie > 0) a.pluie = sPluie;
    if (a.moisEnergie > 0) a.energie = sEnergie;
    if (a.moisVent > 0) a.ventMoyen = Moyenne(sVent, a.moisVent);
    return a;
}

MoisDeLAnnee MoisMontres(const Site& site, int an, DateLocale aujourdhui) {
    MoisDeLAnnee m;
    for (const MoisSite& ms : site.mois)
        if (ms.an == an)
            if (const int jour = JourEnCours(an, ms.mois, aujourdhui); jour > 0) m.enCours = ms.mois, m.jusqua = jour;
    const Periode periode = PeriodeRapport(aujourdhui);
    // The report period must itself lie in the year asked for: one still in the year before does
    // not make this year in progress.
    const bool periodeDeLAn = aujourdhui.an == an && periode.An == an;
    m.aDate = periodeDeLAn || m.enCours > 0;
    // With the month in progress at 5 and the report period at 4, dernier is 5; with no month in
    // progress it is 4. A year that is over keeps the default of 12.
    if (m.aDate) m.dernier = std::max(m.enCours, periodeDeLAn ? static_cast<int>(periode.Mois) : 0);
    return m;
}

} // namespace rm::graphe
