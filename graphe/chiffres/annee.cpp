#include "graphe/chiffres/annee.hpp"

#include "graphe/chiffres/chiffres.hpp"
#include "graphe/quantites.hpp"

#include <algorithm>

namespace rm::graphe {

namespace {

const Panneau* PanneauDe(const ResumeLu& resume, int station, Grandeur g) {
    for (const Panneau& p : resume.panneaux)
        if (p.station == station && p.grandeur == g) return &p;
    return nullptr;
}

std::optional<long long> Figure(const std::vector<std::optional<double>>& v, std::size_t j) {
    return j < v.size() && v[j] ? std::optional<long long>(Dixiemes(*v[j])) : std::nullopt;
}

void Temperatures(const Serie& s, BilanMois& b) {
    long long somme = 0, sommeMin = 0, sommeMax = 0, chauffage = 0, climatisation = 0, croissance = 0;
    for (std::size_t j = 0; j < s.haut.size(); ++j) {
        const auto bas = Figure(s.bas, j), haut = Figure(s.haut, j);
        if (bas) {
            ++b.joursMin;
            sommeMin += *bas;
            b.min0 += *bas <= 0;
            b.min20 += *bas <= -200;
        }
        if (haut) {
            ++b.joursMax;
            sommeMax += *haut;
            b.max30 += *haut >= 300;
            b.max0 += *haut <= 0;
        }
        if (bas && haut) {
            // In twentieths: (min. + max.) in tenths is twice the day's mean.
            ++b.joursTemp;
            somme += *bas + *haut;
            chauffage += std::max(0LL, 360 - (*bas + *haut));
            climatisation += std::max(0LL, *bas + *haut - 360);
            croissance += std::max(0LL, *bas + *haut - 200);
        }
    }
    if (b.joursMin > 0) b.moyMin = Moyenne(sommeMin, b.joursMin);
    if (b.joursMax > 0) b.moyMax = Moyenne(sommeMax, b.joursMax);
    if (b.joursTemp > 0) {
        b.moyenne = Moyenne(somme, 2 * b.joursTemp);
        // Halves of a tenth rounded up: the sums are never negative.
        b.chauffage = (chauffage + 1) / 2;
        b.climatisation = (climatisation + 1) / 2;
        b.croissance = (croissance + 1) / 2;
    }
}

} // namespace

bool Exterieure(const ResumeLu& resume, int station) {
    const rm::Genre* genre = resume.stations[static_cast<std::size_t>(station)].genre;
    for (const GenreDessine& g : GenresDessines)
        if (genre != nullptr && g.code == genre->code) return g.exterieure;
    return false;
}

BilanMois Bilan(const ResumeLu& resume, int station) {
    BilanMois b;
    b.an = resume.an;
    b.mois = resume.mois;
    const FiguresMois f = FiguresStation(resume, station);
    b.maxMax = f.extremes[static_cast<std::size_t>(Extremum::MaxMax)];
    b.minMin = f.extremes[static_cast<std::size_t>(Extremum::MinMin)];
    b.pluieMax = f.extremes[static_cast<std::size_t>(Extremum::PluieJour)];
    b.rafale = f.extremes[static_cast<std::size_t>(Extremum::Rafale)];
    if (const Panneau* p = PanneauDe(resume, station, Grandeur::Temperature)) Temperatures(p->series.front(), b);
    if (const Panneau* p = PanneauDe(resume, station, Grandeur::Pluie)) {
        long long somme = 0;
        for (std::size_t j = 0; j < p->series.front().haut.size(); ++j)
            if (const auto v = Figure(p->series.front().haut, j)) {
                ++b.joursPluie;
                somme += *v;
                b.pluie02 += *v >= 2;
                b.pluie1 += *v >= 10;
                b.pluie10 += *v >= 100;
            }
        if (b.joursPluie > 0) b.pluie = somme;
    }
    if (const Panneau* p = PanneauDe(resume, station, Grandeur::Vent))
        for (const Serie& s : p->series) {
            long long somme = 0;
            int jours = 0;
            for (std::size_t j = 0; j < s.haut.size(); ++j)
                if (const auto v = Figure(s.haut, j)) {
                    ++jours;
                    somme += *v;
                }
            if (EstRafale(s)) {
                b.joursRafale = jours;
            } else {
                b.joursVent = jours;
                if (jours > 0) b.ventMoyen = Moyenne(somme, jours);
            }
        }
    if (const Panneau* p = PanneauDe(resume, station, Grandeur::Energie)) {
        long long somme = 0;
        for (std::size_t j = 0; j < p->series.front().haut.size(); ++j)
            if (const auto v = Figure(p->series.front().haut, j)) {
                ++b.joursEnergie;
                somme += *v;
            }
        if (b.joursEnergie > 0) b.energie = somme;
    }
    return b;
}

std::vector<std::string> Site::Stations() const {
    std::vector<std::string> noms;
    for (auto m = mois.rbegin(); m != mois.rend(); ++m)
        for (const StationBilan& s : m->stations)
            if (std::find(noms.begin(), noms.end(), s.nom) == noms.end()) noms.push_back(s.nom);
    return noms;
}

const BilanMois* Site::Trouve(const std::string& nom, int an, int m) const {
    for (const MoisSite& ms : mois)
        if (ms.an == an && ms.mois == m)
            for (const StationBilan& s : ms.stations)
                if (s.nom == nom) return &s.bilan;
    return nullptr;
}

namespace {
bool Dans(const std::vector<int>& v, int x) {
    return std::binary_search(v.begin(), v.end(), x);
}
void Ajoute(std::vector<int>& v, int x) {
    const auto i = std::lower_bound(v.begin(), v.end(), x);
    if (i == v.end() || *i != x) v.insert(i, x);
}
} // namespace

bool Site::APageMois(int an, int m) const {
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
    return mois.empty() ? -1 : mois.back().an * 12 + mois.back().mois - 1;
}

std::optional<Usuel> UsuelDe(const Site& site, const std::string& nom, int mois, int sauf, Usage quoi) {
    long long somme = 0;
    int ans = 0;
    for (const MoisSite& m : site.mois) {
        if (m.mois != mois || m.an == sauf) continue;
        for (const StationBilan& s : m.stations) {
            if (s.nom != nom) continue;
            const BilanMois& b = s.bilan;
            const auto& v = quoi == Usage::Moyenne ? b.moyenne : b.pluie;
            const int jours = quoi == Usage::Moyenne ? b.joursTemp : b.joursPluie;
            if (v && jours >= JoursPourAnnee) {
                somme += *v;
                ++ans;
            }
        }
    }
    if (ans == 0) return std::nullopt;
    return Usuel{Moyenne(somme, ans), ans};
}

BilanAnnee Annee(const Site& site, const std::string& nom, int an) {
    BilanAnnee a;
    a.nom = nom;
    a.an = an;
    long long sMoy = 0, sMax = 0, sMin = 0, sPluie = 0, sEnergie = 0, sVent = 0, sCh = 0, sCl = 0, sCr = 0;
    int nMax = 0, nMin = 0;
    const auto garde = [](BilanAnnee::Extreme& e, const JourExtreme& j, int mois, bool plusHaut) {
        if (j.jour == 0) return;
        if (e.mois == 0 || (plusHaut ? j.dixiemes > e.dixiemes : j.dixiemes < e.dixiemes)) e = {j.dixiemes, mois, j.jour};
    };
    for (int m = 1; m <= 12; ++m) {
        const BilanMois* b = site.Trouve(nom, an, m);
        if (b == nullptr) continue;
        a.mois.push_back(*b);
        if (b->joursTemp >= JoursPourAnnee && b->moyenne) {
            ++a.moisTemp;
            sMoy += *b->moyenne;
            sCh += *b->chauffage;
            sCl += *b->climatisation;
            sCr += *b->croissance;
        }
        if (b->joursMax >= JoursPourAnnee && b->moyMax) ++nMax, sMax += *b->moyMax;
        if (b->joursMin >= JoursPourAnnee && b->moyMin) ++nMin, sMin += *b->moyMin;
        if (b->joursPluie >= JoursPourAnnee && b->pluie) ++a.moisPluie, sPluie += *b->pluie;
        if (b->joursEnergie >= JoursPourAnnee && b->energie) ++a.moisEnergie, sEnergie += *b->energie;
        if (b->joursVent >= JoursPourAnnee && b->ventMoyen) ++a.moisVent, sVent += *b->ventMoyen;
        garde(a.maxMax, b->maxMax, m, true);
        garde(a.minMin, b->minMin, m, false);
        garde(a.pluieMax, b->pluieMax, m, true);
        garde(a.rafale, b->rafale, m, true);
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

} // namespace rm::graphe
