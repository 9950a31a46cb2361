// The month in brief: the few figures an owner reads first, each against the
// folder's usual for the same days of this calendar month.
#include "graphe/chiffres/chiffres.hpp"
#include "graphe/chiffres/contexte.hpp"
#include "graphe/textes.hpp"

#include <algorithm>

namespace rm::graphe {

namespace {

// What the month in brief sums of a month's days 1 to jusqua, in tenths
// (degree-days in twentieths: a day's (min. + max.) in tenths is twice its
// mean), with the days that give each.
struct Sommes {
    long long deux = 0, chauffage = 0, croissance = 0, pluie = 0, jours1 = 0;
    int joursDeux = 0, joursPluie = 0;
};

Sommes Somme(const JoursMois& j, int jusqua) {
    Sommes s;
    for (int d = 0; d < jusqua && d < 31; ++d) {
        const auto i = static_cast<std::size_t>(d);
        if (j.max[i] != SansJour && j.min[i] != SansJour) {
            const long long deux = static_cast<long long>(j.max[i]) + j.min[i];
            s.deux += deux;
            s.chauffage += std::max(0LL, 360 - deux);
            s.croissance += std::max(0LL, deux - 200);
            ++s.joursDeux;
        }
        if (j.pluie[i] != SansJour) {
            s.pluie += j.pluie[i];
            s.jours1 += j.pluie[i] >= 10;
            ++s.joursPluie;
        }
    }
    return s;
}

// a / b in tenths, halves away from zero (b > 0).
long long Arrondi(long long a, long long b) {
    const long long absolu = a < 0 ? -a : a;
    const long long r = (2 * absolu + b) / (2 * b);
    return a < 0 ? -r : r;
}

// "−4,2" with a true minus; its unit after a narrow no-break space.
std::string Nombre(long long dixiemes, const char* unite, Langue l) {
    const std::string n = Decimal(dixiemes < 0 ? -dixiemes : dixiemes, 1, l);
    return (dixiemes < 0 ? "\u2212" : "") + n + (*unite ? std::string("\u202f") + unite : "");
}
std::string Signe(long long dixiemes, const char* unite, Langue l) {
    return Ecart(dixiemes, 1, l) + (*unite ? std::string("\u202f") + unite : "");
}

std::string Ans(int n, Langue l) {
    return Phrase(l, n > 1 ? Cle::BrefAns : Cle::BrefAn, {std::to_string(n)});
}

// A day's extreme, marked when suspect.
std::string Jour(const ChiffresBref& b, Extremum e, const char* unite, Langue l) {
    const ChiffresBref::Jour& x = b.jours[static_cast<std::size_t>(e)];
    if (x.jour.jour == 0) return "";
    return Nombre(x.jour.dixiemes, unite, l) + " " + Phrase(l, Cle::Le, {Quantieme(l, x.jour.jour)}) +
           (x.suspect ? std::string(Mot(l, Cle::QSuspect)) : "");
}

} // namespace

ChiffresBref ChiffresDuBref(const FiguresMois& f, int jusqua) {
    const Sommes s = Somme(f.jours, jusqua);
    ChiffresBref b;
    if (s.joursDeux > 0) b.moyenne = Arrondi(s.deux, 2LL * s.joursDeux);
    b.moyenneSuspecte = f.moyenneSuspecte;
    if (s.joursPluie > 0) b.pluie = s.pluie;
    for (std::size_t i = 0; i < NbExtremums; ++i) {
        const bool douteux = f.douteux[i].jour != 0;
        b.jours[i] = {douteux ? f.douteux[i] : f.extremes[i], douteux};
    }
    return b;
}

std::vector<std::string> BrefStation(const FiguresMois& ceMois, int mois, int jusqua, bool enCours,
                                     const std::vector<MoisStation>& anterieurs, Langue l) {
    const Sommes ce = Somme(ceMois.jours, jusqua);
    const ChiffresBref b = ChiffresDuBref(ceMois, jusqua);
    // The earlier years of this calendar month, over the same days.
    std::vector<Sommes> ans;
    for (const MoisStation& m : anterieurs)
        if (m.mois == mois) ans.push_back(Somme(m.figures.jours, jusqua));
    const int assez = std::min(JoursPourMoyenne, jusqua);
    const std::string au = enCours ? Phrase(l, Cle::BrefNormaleAu, {Quantieme(l, jusqua)}) : std::string();
    std::vector<std::string> lignes;
    if (b.moyenne) {
        std::string t = Phrase(l, Cle::BrefTemp, {Nombre(*b.moyenne, "°C", l)});
        if (b.moyenneSuspecte) t += Mot(l, Cle::QSuspect);
        long long deux = 0, jours = 0;
        int n = 0;
        for (const Sommes& a : ans)
            if (a.joursDeux >= assez) deux += a.deux, jours += a.joursDeux, ++n;
        if (n > 0)
            // ce.deux / (2 ce.joursDeux) - deux / (2 jours), over one denominator.
            t += Phrase(l, Cle::BrefNormale,
                        {au, Nombre(Arrondi(deux, 2 * jours), "°C", l), Ans(n, l),
                         Signe(Arrondi(ce.deux * jours - deux * ce.joursDeux, 2 * jours * ce.joursDeux), "°C", l)});
        lignes.push_back(std::move(t));
    }
    if (b.pluie) {
        std::string t = Phrase(l, Cle::BrefPluie, {Nombre(*b.pluie, "mm", l)});
        std::string jours1 = std::to_string(ce.jours1);
        long long pluie = 0, j1 = 0;
        int n = 0;
        for (const Sommes& a : ans)
            if (a.joursPluie >= assez) pluie += a.pluie, j1 += a.jours1, ++n;
        if (n > 0) {
            const std::string normale = Nombre(Arrondi(pluie, n), "mm", l);
            if (pluie > 0)
                t += Phrase(l, Cle::BrefPartNormale,
                            {std::to_string(Arrondi(ce.pluie * n * 100, pluie)), au, normale, Ans(n, l)});
            else
                t += Phrase(l, Cle::BrefNormale, {au, normale, Ans(n, l), Signe(ce.pluie, "mm", l)});
            jours1 += Phrase(l, Cle::BrefNormale,
                             {au, Nombre(Arrondi(j1 * 10, n), "", l), Ans(n, l),
                              Signe(Arrondi((ce.jours1 * n - j1) * 10, n), "", l)});
        }
        lignes.push_back(std::move(t));
        lignes.push_back(Phrase(l, Cle::BrefJoursPluie, {jours1}));
    }
    const auto jourLigne = [&](Cle cle, Extremum e, const char* unite) {
        if (const std::string j = Jour(b, e, unite, l); !j.empty()) lignes.push_back(Phrase(l, cle, {j}));
    };
    jourLigne(Cle::BrefChaud, Extremum::MaxMax, "°C");
    jourLigne(Cle::BrefFroid, Extremum::MinMin, "°C");
    jourLigne(Cle::BrefPluvieux, Extremum::PluieJour, "mm");
    jourLigne(Cle::BrefRafale, Extremum::Rafale, "km/h");
    if (ce.joursDeux > 0)
        for (const auto& [cle, somme] : {std::pair{Cle::BrefChauffage, &Sommes::chauffage},
                                          std::pair{Cle::BrefCroissance, &Sommes::croissance}}) {
            std::string t = Nombre(Arrondi(ce.*somme, 2), "", l);
            long long total = 0;
            int n = 0;
            for (const Sommes& a : ans)
                if (a.joursDeux >= assez) total += a.*somme, ++n;
            if (n > 0)
                t += Phrase(l, Cle::BrefNormale,
                            {au, Nombre(Arrondi(total, 2LL * n), "", l), Ans(n, l),
                             Signe(Arrondi(ce.*somme * n - total, 2LL * n), "", l)});
            lignes.push_back(Phrase(l, cle, {t}));
        }
    if (enCours && !lignes.empty()) lignes.front() = Phrase(l, Cle::BrefAu, {Quantieme(l, jusqua)}) + lignes.front();
    return lignes;
}

} // namespace rm::graphe
