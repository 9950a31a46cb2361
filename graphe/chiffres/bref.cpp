// The month in brief: the few figures an owner reads first, each against the
// folder's usual for the same days of this calendar month.
#include "graphe/chiffres/chiffres.hpp"
#include "graphe/chiffres/contexte.hpp"
#include "graphe/textes.hpp"

#include <algorithm>
#include <tuple>

namespace rm::graphe {

namespace {

// What the month in brief sums of a month's days 1 to jusqua, in tenths
// (degree-days in twentieths: a day's (min. + max.) in tenths is twice its
// mean), with the days that give each.
struct Sommes {
    long long deux = 0, chauffage = 0, croissance = 0, pluie = 0, jours1 = 0;
    int joursDeux = 0, joursPluie = 0;
};

// Sums days 1 to jusqua, 31 at most. Temperature counts only on days with both ends, rain on its
// own days, so joursDeux and joursPluie can differ.
Sommes Somme(const JoursMois& j, int jusqua) {
    Sommes s;
    for (int d = 0; d < jusqua && d < 31; ++d) {
        const auto i = static_cast<std::size_t>(d);
        if (j.max[i] != SansJour && j.min[i] != SansJour) {
            const long long deux = static_cast<long long>(j.max[i]) + j.min[i];
            s.deux += deux;
            // Degree-days below 18.0 (360 twentieths) and above 10.0 (200), cut at zero day by day
            // so that a warm day takes nothing off a cold one. A day of 4.0 and 10.0 has deux =
            // 140: 220 twentieths, or 11.0, of heating and no growth.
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
    // Day 0 stands for no extreme; BrefStation drops the line when this text is empty.
    if (x.jour.jour == 0) return "";
    return Nombre(x.jour.dixiemes, unite, l) + " " + Phrase(l, Cle::Le, {Quantieme(l, x.jour.jour)}) +
           (x.suspect ? std::string(Mot(l, Cle::QSuspect)) : "");
}

} // namespace

// Mean and rain come from the days up to jusqua and stay unset when no day gives them, while a dry
// month still has its 0. The extremes and the doubt on the mean are taken from f as they are.
ChiffresBref ChiffresDuBref(const FiguresMois& f, int jusqua) {
    const Sommes s = Somme(f.jours, jusqua);
    ChiffresBref b;
    if (s.joursDeux > 0) b.moyenne = Arrondi(s.deux, 2LL * s.joursDeux);
    b.moyenneSuspecte = f.moyenneSuspecte;
    if (s.joursPluie > 0) b.pluie = s.pluie;
    for (std::size_t i = 0; i < NbExtremums; ++i) {
        // A doubtful extreme, when there is one, takes the place of the kept one and carries the
        // mark.
        const bool douteux = f.douteux[i].jour != 0;
        b.jours[i] = {douteux ? f.douteux[i] : f.extremes[i], douteux};
    }
    return b;
}

// Sets a month's days against the same days of other years. A year counts for temperature and for
// rain separately, so each figure carries its own number of years; it stays unset when either side
// has nothing to compare.
FaceJours FaceAuJour(const JoursMois& jours, int jusqua, const std::vector<const JoursMois*>& autres) {
    const Sommes ce = Somme(jours, jusqua);
    // Early in the month, with jusqua below JoursPourMoyenne, another year needs every one of the
    // days 1 to jusqua.
    const int assez = std::min(JoursPourMoyenne, jusqua);
    long long deux = 0, joursDeux = 0, pluie = 0, j1 = 0, chauffage = 0, croissance = 0;
    int nTemp = 0, nPluie = 0;
    for (const JoursMois* autre : autres) {
        const Sommes a = Somme(*autre, jusqua);
        if (a.joursDeux >= assez) {
            // The mean is pooled over days, so a fuller year weighs more; degree-days are averaged
            // per year instead.
            deux += a.deux, joursDeux += a.joursDeux, chauffage += a.chauffage, croissance += a.croissance;
            ++nTemp;
        }
        if (a.joursPluie >= assez) pluie += a.pluie, j1 += a.jours1, ++nPluie;
    }
    FaceJours f;
    // The mean's deviation is rounded once from the exact fraction, not taken between two rounded
    // means: 301 over 2 days and 299 over 2 days both show 75, yet differ by 4 / 8, rounded to 1.
    if (ce.joursDeux > 0 && nTemp > 0) {
        // ce.deux / (2 ce.joursDeux) - deux / (2 joursDeux), over one denominator.
        f.moyenne = FaceJours::Figure{
            Arrondi(deux, 2 * joursDeux),
            Arrondi(ce.deux * joursDeux - deux * ce.joursDeux, 2 * joursDeux * ce.joursDeux), nTemp};
        // The sums are in twentieths, hence the 2 in the divisor: 220 against years of 200 and 260
        // gives a usual of 460 / 4 = 115 and a deviation of (440 - 460) / 4 = -5.
        f.chauffage = FaceJours::Figure{Arrondi(chauffage, 2LL * nTemp),
                                        Arrondi(ce.chauffage * nTemp - chauffage, 2LL * nTemp), nTemp};
        f.croissance = FaceJours::Figure{Arrondi(croissance, 2LL * nTemp),
                                         Arrondi(ce.croissance * nTemp - croissance, 2LL * nTemp), nTemp};
    }
    if (ce.joursPluie > 0 && nPluie > 0) {
        f.pluie = FaceJours::Figure{Arrondi(pluie, nPluie), Arrondi(ce.pluie * nPluie - pluie, nPluie), nPluie};
        f.jours1 = FaceJours::Figure{Arrondi(j1 * 10, nPluie), Arrondi((ce.jours1 * nPluie - j1) * 10, nPluie), nPluie};
        // Per cent of the usual rain: 450 against 400 and 800 is 450 x 2 x 100 / 1200 = 75. It
        // stays unset when the other years were dry, as it would divide by zero, and BrefStation
        // then writes the deviation.
        if (pluie > 0) f.part = Arrondi(ce.pluie * nPluie * 100, pluie);
    }
    return f;
}

// Writes the lines in a fixed order: mean temperature, rain and its days, the extremes, then
// degree-days. A line with no figure is left out, and one without other years to compare goes
// without its usual.
std::vector<std::string> BrefStation(const FiguresMois& ceMois, int mois, int jusqua, bool enCours,
                                     const std::vector<MoisStation>& anterieurs, Langue l) {
    const Sommes ce = Somme(ceMois.jours, jusqua);
    const ChiffresBref b = ChiffresDuBref(ceMois, jusqua);
    // The earlier years of this calendar month, over the same days.
    std::vector<const JoursMois*> ans;
    for (const MoisStation& m : anterieurs)
        if (m.mois == mois) ans.push_back(&m.figures.jours);
    const FaceJours face = FaceAuJour(ceMois.jours, jusqua, ans);
    const std::string au = enCours ? Phrase(l, Cle::BrefNormaleAu, {Quantieme(l, jusqua)}) : std::string();
    const auto normale = [&](const FaceJours::Figure& f, const char* unite) {
        return Phrase(l, Cle::BrefNormale, {au, Nombre(f.usuel, unite, l), Ans(f.ans, l), Signe(f.ecart, unite, l)});
    };
    std::vector<std::string> lignes;
    if (b.moyenne) {
        std::string t = Phrase(l, Cle::BrefTemp, {Nombre(*b.moyenne, "°C", l)});
        if (b.moyenneSuspecte) t += Mot(l, Cle::QSuspect);
        if (face.moyenne) t += normale(*face.moyenne, "°C");
        lignes.push_back(std::move(t));
    }
    if (b.pluie) {
        std::string t = Phrase(l, Cle::BrefPluie, {Nombre(*b.pluie, "mm", l)});
        std::string jours1 = std::to_string(ce.jours1);
        if (face.pluie) {
            if (face.part)
                t += Phrase(l, Cle::BrefPartNormale,
                            {std::to_string(*face.part), au, Nombre(face.pluie->usuel, "mm", l), Ans(face.pluie->ans, l)});
            else
                t += normale(*face.pluie, "mm");
            // FaceAuJour sets jours1 whenever it sets pluie, so the one test covers both.
            jours1 += normale(*face.jours1, "");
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
    // The month's own sum is in twentieths and is halved here; the usual from FaceAuJour is in
    // tenths already.
    if (ce.joursDeux > 0)
        for (const auto& [cle, somme, f] : {std::tuple{Cle::BrefChauffage, &Sommes::chauffage, &face.chauffage},
                                             std::tuple{Cle::BrefCroissance, &Sommes::croissance, &face.croissance}}) {
            std::string t = Nombre(Arrondi(ce.*somme, 2), "", l);
            if (*f) t += normale(**f, "");
            lignes.push_back(Phrase(l, cle, {t}));
        }
    // Done last, as which line comes first depends on the figures the month has.
    if (enCours && !lignes.empty()) lignes.front() = Phrase(l, Cle::BrefAu, {Quantieme(l, jusqua)}) + lignes.front();
    return lignes;
}

} // namespace rm::graphe
