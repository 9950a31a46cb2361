/*
 * Builds the HTML page of one year as a single string, appended from top to bottom. PageAnnee
 * writes the head, the links and the notes, then calls Station for each station that has months in
 * the year. Station writes the month table, the extremes and the panels, taking each month's
 * comparison with the usual from Face and its charts from Panneau12. Temperatures and rain travel
 * as integers in tenths and become text only when written; an absent one stays an empty optional,
 * then a blank cell. The suspect flag runs the other way: stations raise it, and PageAnnee adds
 * its note to the header once they are drawn.
 */
#include "graphe/dessin/annee_page.hpp"

#include "graphe/chiffres/chiffres.hpp"
#include "graphe/chiffres/qualite.hpp"
#include "graphe/chiffres/site.hpp"
#include "graphe/dessin/page.hpp"
#include "graphe/textes.hpp"
#include "graphe/dessin/xml.hpp"
#include "graphe/modele/dates.hpp"
#include "summary/periode.hpp"

#include <algorithm>
#include <tuple>

namespace rm::graphe {

namespace {

std::string Nb(long long dixiemes, Langue l) {
    return Decimal(dixiemes, 1, l);
}

// An absent figure gives "", which Marque leaves unmarked and Cellule turns into a blank cell; a
// figure of zero is still written.
std::string Opt(const std::optional<long long>& v, Langue l) {
    return v ? Nb(*v, l) : "";
}

std::string Cellule(const std::string& texte) {
    // Only the first character decides, so "12,3 le 14" is a number cell and a month's name is
    // not. The cast is needed because isdigit is undefined for a negative char, which the first
    // byte of an accented letter can be. U+2212 takes several bytes, hence the prefix test with
    // rfind.
    const bool nombre = !texte.empty() && (std::isdigit(static_cast<unsigned char>(texte.front())) ||
                                           texte.front() == '-' || texte.front() == '+' || texte.rfind("\u2212", 0) == 0);
    return (nombre ? "<td class=\"nb\">" : "<td>") + Html(texte) + "</td>";
}

// A figure's text with the cell's mark when it counts a suspect day's
// figure (graphe/chiffres/qualite.hpp); "" stays "".
std::string Marque(const std::string& texte, bool suspect) {
    // The mark goes after the figure, so Cellule still finds the digit or sign in front. It is
    // added before escaping and must therefore be plain text, not markup.
    return texte.empty() || !suspect ? texte : texte + MarqueCellule(Doute::Suspect);
}

// A month's departure and share from the usual of the folder's other years,
// suspect when the month's figure or the usual counts a suspect figure, and
// the usuals the panels draw; a month in progress against the same days of
// those years (UsuelJusqua), as its month in brief compares it.
struct FaceUsuel {
    std::optional<long long> ecart, part; // tenths of a degree; percent
    bool ecartSuspect = false, partSuspect = false;
    std::optional<long long> temp, pluie; // the usuals, in tenths (pluie set with part)
};
// A month in progress takes its comparison ready made from UsuelJusqua; any other month is
// compared here with the whole month's usual. In the second case the usuals are filled even when
// the month has too few days for a departure or a share, so a panel can show a usual whose table
// cell is blank.
FaceUsuel Face(const Site& site, const std::string& nom, const BilanMois& b) {
    FaceUsuel f;
    // Returns before the whole-month code below, so that a few days of rain are not set against
    // the usual of a full month.
    if (b.jusqua > 0) {
        const UsuelAuJour u = UsuelJusqua(site, nom, b);
        if (u.face.moyenne) {
            f.temp = u.face.moyenne->usuel;
            f.ecart = u.face.moyenne->ecart;
            f.ecartSuspect = u.suspectTemp || b.suspects(Champ::Moyenne);
        }
        if (u.face.pluie) {
            // Set before the share and whether or not there is one: Station dereferences pluie as
            // soon as part has a value.
            f.pluie = u.face.pluie->usuel;
            if (u.face.part) {
                f.part = u.face.part;
                f.partSuspect = u.suspectPluie || b.suspects(Champ::Pluie);
            }
        }
        return f;
    }
    const auto temp = UsuelDe(site, nom, b.mois, b.an, Usage::Moyenne);
    const auto pluie = UsuelDe(site, nom, b.mois, b.an, Usage::Pluie);
    if (temp) f.temp = temp->dixiemes;
    if (pluie) f.pluie = pluie->dixiemes;
    // Needs the month's mean, enough days behind it and a usual. A mean of 152 against a usual of
    // 140 gives 12, that is 1.2 degrees above.
    if (b.moyenne && b.joursTemp >= JoursPourAnnee && temp) {
        f.ecart = *b.moyenne - temp->dixiemes;
        f.ecartSuspect = temp->suspect || b.suspects(Champ::Moyenne);
    }
    // The usual must be above zero because it is the divisor of the share.
    if (b.pluie && b.joursPluie >= JoursPourAnnee && pluie && pluie->dixiemes > 0) {
        // Percent rounded to the nearest in integers: numerator and divisor are doubled so that
        // half a divisor can be added exactly. With 455 against 600, (91000 + 600) / 1200 gives
        // 76, where plain division would cut 75.8 down to 75.
        f.part = (*b.pluie * 100 * 2 + pluie->dixiemes) / (2 * pluie->dixiemes);
        f.partSuspect = pluie->suspect || b.suspects(Champ::Pluie);
    }
    return f;
}

// A bar chart of the twelve months: a bar per month with the figure, a line
// at the usual; role img with its title, its figures in the table beside it.
// A month in progress (auJour, its days so far) is to date, bar and usual.
std::string Panneau12(const std::string& titre, const std::vector<std::optional<long long>>& valeurs,
                      const std::vector<std::optional<long long>>& usuels, const std::vector<int>& auJour, bool pluie,
                      Langue l) {
    // Size of the drawing and its left, right, top and bottom margins; the plot area left over is
    // 320 by 136. The left margin holds the tick labels, the bottom one the month numbers.
    constexpr int L = 360, H = 170, G = 34, D = 6, Haut = 12, Bas = 22;
    // Zero is in the scale from the start, since bars stand on it, and the top is at least 10
    // tenths. The scale thus has a height even when there is no figure, and y never divides by
    // zero.
    long long mini = 0, maxi = pluie ? 10 : 10;
    // Usuals count as well as figures; otherwise a usual above the highest bar would be drawn
    // outside the frame.
    for (std::size_t m = 0; m < 12; ++m)
        for (const auto& v : {valeurs[m], usuels[m]})
            if (v) mini = std::min(mini, *v), maxi = std::max(maxi, *v);
    // Ticks every pas tenths, at most six.
    long long pas = 10;
    // The first step that cuts the span into few enough parts wins. For figures from 0 to 187, 10
    // gives 18 and 20 gives 9, both too many; 50 gives 3 and is kept. Each step is a whole number
    // of units, so the labels need no decimals.
    for (const long long p : {10LL, 20LL, 50LL, 100LL, 200LL, 500LL, 1000LL, 2000LL, 5000LL, 10000LL})
        if ((maxi - mini) / p <= 5) {
            pas = p;
            break;
        }
    // The lower end rounds away from zero to a multiple of the step: -23 with a step of 10 gives
    // -((23 + 9) / 10) * 10 = -30. The sign is taken out first because integer division truncates
    // towards zero.
    const long long bas = mini >= 0 ? 0 : -((-mini + pas - 1) / pas) * pas;
    // Rounds up to a multiple of the step, 187 with a step of 50 giving 200. Both ends being
    // multiples, the tick loop starting at bas lands exactly on zero and on haut.
    const long long haut = ((maxi + pas - 1) / pas) * pas;
    const double hauteur = H - Haut - Bas;
    // SVG ordinates grow downwards, so haut maps to the top margin and bas to the foot of the
    // plot. On a scale from 0 to 200, the value 50 falls at 12 + 136 * 150 / 200 = 114.
    const auto y = [&](long long v) { return Haut + hauteur * static_cast<double>(haut - v) / static_cast<double>(haut - bas); };
    const double pasX = (L - G - D) / 12.0;
    // Writes a coordinate rounded to one decimal, dropping a zero decimal: 26.67 becomes 267
    // tenths, then "26.7", and 114 stays "114". Going through an integer keeps the point as
    // separator whatever the locale.
    const auto nb = [](double v) {
        const long long c = static_cast<long long>(v * 10 + (v >= 0 ? 0.5 : -0.5));
        return std::to_string(c / 10) + (c % 10 != 0 ? "." + std::to_string(c < 0 ? -(c % 10) : c % 10) : "");
    };
    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + std::to_string(L) + " " +
                    std::to_string(H) + "\" role=\"img\" aria-label=\"" + Html(titre) + "\">\n<title>" + Html(titre) +
                    "</title>\n<rect class=\"cadre\" x=\"" + std::to_string(G) + "\" y=\"" + std::to_string(Haut) +
                    "\" width=\"" + std::to_string(L - G - D) + "\" height=\"" + nb(hauteur) +
                    "\" stroke=\"#888888\" stroke-width=\"0.5\"/>\n";
    for (long long v = bas; v <= haut; v += pas)
        s += "<line x1=\"" + std::to_string(G) + "\" x2=\"" + std::to_string(L - D) + "\" y1=\"" + nb(y(v)) +
             "\" y2=\"" + nb(y(v)) + "\" stroke=\"#bbbbbb\" stroke-width=\"0.5\"/><text x=\"" + std::to_string(G - 3) +
             "\" y=\"" + nb(y(v) + 4) + "\" class=\"d11\">" + Decimal(v, 0, l) + "</text>\n";
    for (std::size_t m = 0; m < 12; ++m) {
        const double x = G + pasX * static_cast<double>(m);
        if (valeurs[m]) {
            const long long v = *valeurs[m];
            // y0 is the upper edge and y1 the lower one whatever the sign: a positive bar runs
            // from its value down to zero, a negative one from zero down to its value. SVG forbids
            // a negative height, so the order matters.
            const double y0 = y(std::max(0LL, v)), y1 = y(std::min(0LL, v));
            // The bar takes the middle 70 % of its month's slot. The minimum height of 0.5 keeps a
            // month at zero, such as one without rain, visible and apart from a month without a
            // figure, which has no bar.
            s += "<rect x=\"" + nb(x + pasX * 0.15) + "\" y=\"" + nb(y0) + "\" width=\"" + nb(pasX * 0.7) +
                 "\" height=\"" + nb(std::max(0.5, y1 - y0)) + "\" fill=\"" + (pluie ? "#2b6cb0" : "#c05621") +
                 "\"><title>" +
                 Html((auJour[m] > 0 ? Phrase(l, Cle::AnMoisAu, {NomMois(l, static_cast<int>(m) + 1), Quantieme(l, auJour[m])})
                                     : std::string(NomMois(l, static_cast<int>(m) + 1))) +
                      " : " + Nb(v, l)) +
                 "</title></rect>\n";
        }
        // Drawn after the bar so that it lies over it, and independent of it: a month with a usual
        // but no figure still gets its line.
        if (usuels[m])
            s += "<line x1=\"" + nb(x + pasX * 0.05) + "\" x2=\"" + nb(x + pasX * 0.95) + "\" y1=\"" +
                 nb(y(*usuels[m])) + "\" y2=\"" + nb(y(*usuels[m])) + "\" class=\"usuel\"/>\n";
        s += "<text x=\"" + nb(x + pasX / 2) + "\" y=\"" + std::to_string(H - 6) +
             "\" class=\"m11\">" + std::to_string(m + 1) + "</text>\n";
    }
    return s + "</svg>\n";
}

// moisEnCours: the year's month in progress (JourEnCours), 0 for none: its
// rain so far only grows, so it is no driest month, and the wettest only so far.
void Station(std::string& page, const Site& site, const std::string& nom, int an, bool enCours, int dernier,
             int moisEnCours, Langue l, int numero, bool& suspect) {
    const BilanAnnee a = Annee(site, nom, an);
    const auto m = [&](Cle c) { return std::string(Mot(l, c)); };
    // The id comes from the station's number, so a name's spaces or accents never reach it. Isole
    // returns finished HTML, hence no call to Html around it.
    page += "<section class=\"station\" id=\"station-" + std::to_string(numero) + "\">\n<h2>" + Isole(nom) + "</h2>\n";
    const std::string legende = Html(Phrase(l, Cle::AnMoisTable, {std::to_string(an)}));
    // A table wider than a phone scrolls in its own region, which a keyboard reaches.
    page += "<div class=\"defile\" tabindex=\"0\" role=\"region\" aria-label=\"" + legende + " \u2014 " + Html(IsoleAttribut(nom)) +
            "\">\n<table class=\"annee\">\n<caption>" + legende + "</caption>\n<thead><tr>";
    // This order is a contract with the rows and the foot below, which write their cells one by
    // one in the same sequence. A column added here needs its cell in both; only the blank rows
    // follow the array's size by themselves.
    const Cle colonnes[] = {Cle::AnColMois,      Cle::AnColMoy,    Cle::AnColEcart,       Cle::AnColMoyMax,
                            Cle::AnColMoyMin,    Cle::AnColMaxMax, Cle::AnColMinMin,      Cle::AnColPluie,
                            Cle::AnColPart,      Cle::AnColJoursPluie, Cle::AnColRafale,  Cle::AnColEnergie,
                            Cle::AnColGel,       Cle::AnColChauffage, Cle::AnColCroissance};
    for (const Cle c : colonnes) page += "<th scope=\"col\">" + Html(m(c)) + "</th>";
    page += "</tr></thead>\n<tbody>\n";
    // Indexed by month less one and always twelve long, because Panneau12 reads twelve entries of
    // each; a month without a summary keeps its empty value.
    std::vector<std::optional<long long>> temps(12), tempsUsuels(12), pluies(12), pluiesUsuelles(12);
    std::vector<int> auJour(12, 0); // per month, its days so far when in progress
    // Running sums for the year's line. They are filled in the same pass as the rows, so the foot
    // covers just the months whose departure or share is shown.
    long long sommeEcart = 0, sommePluie = 0, sommeUsuel = 0;
    int nEcart = 0, nPart = 0;
    bool ecartSuspect = false, partSuspect = false;
    // Every month of the year up to the last one it has so far; one without
    // a summary of the station is a row of blanks.
    const auto rang = [&](int mois) -> const BilanMois* {
        for (const BilanMois& b : a.mois)
            if (b.mois == mois) return &b;
        return nullptr;
    };
    for (int mois = 1; mois <= dernier; ++mois) {
        if (rang(mois) == nullptr) {
            page += "<tr><th scope=\"row\">" + Html(std::string(NomMois(l, mois))) + "</th>";
            // Starts at 1 because the month's heading cell already fills the first column.
            for (std::size_t k = 1; k < std::size(colonnes); ++k) page += "<td></td>";
            page += "</tr>\n";
            continue;
        }
        const BilanMois& b = *rang(mois);
        const FaceUsuel f = Face(site, nom, b);
        const std::size_t k = static_cast<std::size_t>(b.mois - 1);
        temps[k] = b.moyenne;
        pluies[k] = b.pluie;
        tempsUsuels[k] = f.temp;
        pluiesUsuelles[k] = f.pluie;
        // The year to date against the usual over the same span: the whole
        // months' and the same days of the month in progress.
        if (f.ecart) sommeEcart += *f.ecart, ++nEcart, ecartSuspect = ecartSuspect || f.ecartSuspect;
        // Month and usual are added together or not at all, so the year's share compares the same
        // months. It is a ratio of sums, not a mean of percentages: 100 against 200 and 900
        // against 600 give 1000 / 800, or 125 %, though the months' shares of 50 % and 150 %
        // average 100 %. Face sets pluie whenever it sets part.
        if (f.part) sommePluie += *b.pluie, sommeUsuel += *f.pluie, ++nPart, partSuspect = partSuspect || f.partSuspect;
        const Suspects& sb = b.suspects;
        // Shared by all the stations of the page and only ever raised, so one suspect figure
        // anywhere is enough for the note in the header.
        suspect = suspect || !sb.Aucun() || f.ecartSuspect || f.partSuspect;
        // A month in progress says it is to date.
        const std::string moisNom = b.jusqua > 0 ? Phrase(l, Cle::AnMoisAu, {NomMois(l, b.mois), Quantieme(l, b.jusqua)})
                                                 : std::string(NomMois(l, b.mois));
        if (b.jusqua > 0) auJour[k] = b.jusqua;
        // The month is a link only when the site has its page; otherwise its name stands as plain
        // text, so that no link leads nowhere.
        page += "<tr><th scope=\"row\">" +
                (site.APageMois(b.an, b.mois)
                     ? "<a href=\"" + Html(NomPageMois(b.an, b.mois)) + "\">" + Html(moisNom) + "</a>"
                     : Html(moisNom)) +
                "</th>";
        // Day 0 stands for no extreme; without the test the cell would show a figure for a day
        // that does not exist.
        const auto jourFig = [&](const JourExtreme& e) { return e.jour > 0 ? FigureLe(e.dixiemes, e.jour, l) : ""; };
        const auto c = [&](const std::string& texte, Champ champ) { return Cellule(Marque(texte, sb(champ))); };
        // Departure and share carry their own flags, since a suspect usual taints them even when
        // the month is sound. The counts of days are blank when no day had a reading, which keeps
        // "not measured" apart from a true count of 0.
        page += c(Opt(b.moyenne, l), Champ::Moyenne) +
                Cellule(Marque(f.ecart ? Ecart(*f.ecart, 1, l) : "", f.ecartSuspect)) +
                c(Opt(b.moyMax, l), Champ::MoyMax) + c(Opt(b.moyMin, l), Champ::MoyMin) +
                c(jourFig(b.maxMax), Champ::MaxMax) + c(jourFig(b.minMin), Champ::MinMin) +
                c(Opt(b.pluie, l), Champ::Pluie) +
                Cellule(Marque(f.part ? std::to_string(*f.part) + " %" : "", f.partSuspect)) +
                c(b.joursPluie > 0 ? std::to_string(b.pluie1) : "", Champ::Pluie1) + c(jourFig(b.rafale), Champ::Rafale) +
                c(Opt(b.energie, l), Champ::Energie) + c(b.joursMin > 0 ? std::to_string(b.min0) : "", Champ::Min0) +
                c(Opt(b.chauffage, l), Champ::Chauffage) + c(Opt(b.croissance, l), Champ::Croissance) + "</tr>\n";
    }
    // The year's line: means and totals over the months of enough days.
    const auto sur = [&](const std::optional<long long>& v, int mois) {
        return v ? Phrase(l, Cle::AnSurMois, {Nb(*v, l), std::to_string(mois)}) : std::string();
    };
    // The result already carries its mark, so the foot hands it to Cellule directly and not
    // through ca, which would consult the year's flags as well.
    const auto ext = [&](const BilanAnnee::Extreme& e) {
        return e.mois > 0 ? Marque(Phrase(l, Cle::AnLeJour, {Nb(e.dixiemes, l), std::to_string(e.jour) + " " +
                                                                                    std::string(NomMois(l, e.mois))}),
                                   e.suspect)
                          : std::string();
    };
    const Suspects& sa = a.suspects;
    const auto ca = [&](const std::string& texte, Champ champ) { return Cellule(Marque(texte, sa(champ))); };
    // The departure is the mean of the months' departures, each month weighing the same however
    // many days it has. The share is rounded to the nearest as in Face, and is blank when no month
    // had one.
    page += "</tbody>\n<tfoot><tr><th scope=\"row\">" + Html(m(enCours ? Cle::AnLigneADate : Cle::AnLigneAnnee)) +
            "</th>" + ca(sur(a.moyenne, a.moisTemp), Champ::Moyenne) +
            Cellule(Marque(nEcart > 0 ? Ecart(Moyenne(sommeEcart, nEcart), 1, l) : "", ecartSuspect)) +
            ca(Opt(a.moyMax, l), Champ::MoyMax) + ca(Opt(a.moyMin, l), Champ::MoyMin) + Cellule(ext(a.maxMax)) +
            Cellule(ext(a.minMin)) + ca(sur(a.pluie, a.moisPluie), Champ::Pluie) +
            Cellule(Marque(nPart > 0 && sommeUsuel > 0
                               ? std::to_string((sommePluie * 200 + sommeUsuel) / (2 * sommeUsuel)) + " %"
                               : "",
                           partSuspect)) +
            ca(std::to_string(a.pluie1), Champ::Pluie1) + Cellule(ext(a.rafale)) + ca(Opt(a.energie, l), Champ::Energie) +
            ca(std::to_string(a.min0), Champ::Min0) + ca(Opt(a.chauffage, l), Champ::Chauffage) +
            ca(Opt(a.croissance, l), Champ::Croissance) +
            "</tr></tfoot>\n</table>\n</div>\n";

    // The year's extremes, and whether each is the folder's record: beyond
    // every month of the station's other years.
    struct Candidat {
        // One row of the extremes table. plusHaut tells whether a higher or a lower value wins,
        // and de reads the same figure from a month of another year; being a plain function
        // pointer, it can only take lambdas that capture nothing.
        Cle quoi;
        std::optional<long long> valeur;
        std::string quand;
        bool plusHaut;
        std::optional<long long> (*de)(const BilanMois&);
    };
    // Finds the wettest or driest month, with month 0 and no value when none qualifies. A month in
    // progress cannot yet have the full number of days, so it needs at most as many as have
    // passed: on the 5th, 5 days of rain figures at the most. The comparisons are strict, so on a
    // tie the month met first stays.
    const auto parMois = [&](bool plusHaut) {
        std::optional<long long> v;
        int mois = 0;
        bool douteux = false;
        for (const BilanMois& b : a.mois)
            if (b.pluie && b.joursPluie >= (b.jusqua > 0 ? std::min(JoursPourAnnee, b.jusqua) : JoursPourAnnee) &&
                (plusHaut || b.mois != moisEnCours) &&
                (!v || (plusHaut ? *b.pluie > *v : *b.pluie < *v)))
                v = b.pluie, mois = b.mois, douteux = b.suspects(Champ::Pluie);
        return std::tuple{v, mois, douteux};
    };
    const auto [pluvieux, moisPluvieux, pluvieuxSuspect] = parMois(true);
    const auto [sec, moisSec, secSuspect] = parMois(false);
    const auto dExt = [](const BilanAnnee::Extreme& e) {
        return e.mois > 0 ? std::optional<long long>(e.dixiemes) : std::nullopt;
    };
    const std::vector<Candidat> candidats{
        {Cle::AnRecMaxMax, dExt(a.maxMax), ext(a.maxMax), true,
         [](const BilanMois& b) { return b.maxMax.jour ? std::optional<long long>(b.maxMax.dixiemes) : std::nullopt; }},
        {Cle::AnRecMinMin, dExt(a.minMin), ext(a.minMin), false,
         [](const BilanMois& b) { return b.minMin.jour ? std::optional<long long>(b.minMin.dixiemes) : std::nullopt; }},
        {Cle::AnRecPluieJour, dExt(a.pluieMax), ext(a.pluieMax), true,
         [](const BilanMois& b) {
             return b.pluieMax.jour ? std::optional<long long>(b.pluieMax.dixiemes) : std::nullopt;
         }},
        {Cle::AnRecRafale, dExt(a.rafale), ext(a.rafale), true,
         [](const BilanMois& b) { return b.rafale.jour ? std::optional<long long>(b.rafale.dixiemes) : std::nullopt; }},
        {Cle::AnRecPluvieux, pluvieux,
         !moisPluvieux                  ? ""
         : moisPluvieux == moisEnCours ? Phrase(l, Cle::AnACeJour, {NomMois(l, moisPluvieux)})
                                        : std::string(NomMois(l, moisPluvieux)),
         true,
         [](const BilanMois& b) { return b.joursPluie >= JoursPourAnnee ? b.pluie : std::nullopt; }},
        {Cle::AnRecSec, sec, moisSec ? std::string(NomMois(l, moisSec)) : "", false,
         // A month still in progress has yet no rain to be drier than.
         [](const BilanMois& b) { return b.jusqua == 0 && b.joursPluie >= JoursPourAnnee ? b.pluie : std::nullopt; }},
    };
    std::string lignes;
    for (const Candidat& c : candidats) {
        if (!c.valeur) continue;
        // A record needs something to beat: autre stays false when no other year has the figure,
        // and then nothing is claimed. Equalling is not beating, so with a maximum of 352 another
        // year's 352 denies the record while 349 leaves it.
        bool autre = false, record = true;
        for (const MoisSite& ms : site.mois) {
            // The year's own months are skipped, since the one holding the extreme would equal it
            // and deny every record.
            if (ms.an == an) continue;
            for (const StationBilan& s : ms.stations) {
                if (s.nom != nom) continue;
                const auto v = c.de(s.bilan);
                if (!v) continue;
                autre = true;
                if (c.plusHaut ? *v >= *c.valeur : *v <= *c.valeur) record = false;
            }
        }
        // For the wettest and driest months quand is only the month's name, so the figure and its
        // mark are added here; the other rows got both from ext.
        std::string texte = c.quoi == Cle::AnRecPluvieux   ? Marque(Nb(*c.valeur, l) + " (" + c.quand + ")", pluvieuxSuspect)
                            : c.quoi == Cle::AnRecSec      ? Marque(Nb(*c.valeur, l) + " (" + c.quand + ")", secSuspect)
                                                           : c.quand;
        lignes += "<tr><th scope=\"row\">" + Html(m(c.quoi)) + "</th>" + Cellule(texte) +
                  "<td>" + (autre && record ? "<strong>" + Html(m(Cle::AnRecordDossier)) + "</strong>" : "") +
                  "</td></tr>\n";
    }
    if (!lignes.empty())
        page += "<div class=\"defile\">\n<table class=\"extremes\">\n<caption>" +
                Html(Phrase(l, Cle::AnRecords, {std::to_string(an)})) + "</caption>\n<tbody>\n" + lignes +
                "</tbody>\n</table>\n</div>\n";
    page += "<div class=\"grille\">\n";
    // A panel needs at least one month's figure; usuals alone do not bring it up.
    if (std::any_of(temps.begin(), temps.end(), [](const auto& v) { return v.has_value(); }))
        page += "<figure class=\"panneau\">\n<figcaption>" + Html(m(Cle::AnPanneauTemp)) + "</figcaption>\n" +
                Panneau12(m(Cle::AnPanneauTemp), temps, tempsUsuels, auJour, false, l) +
                "</figure>\n";
    if (std::any_of(pluies.begin(), pluies.end(), [](const auto& v) { return v.has_value(); }))
        page += "<figure class=\"panneau\">\n<figcaption>" + Html(m(Cle::AnPanneauPluie)) + "</figcaption>\n" +
                Panneau12(m(Cle::AnPanneauPluie), pluies, pluiesUsuelles, auJour, true, l) +
                "</figure>\n";
    page += "</div>\n</section>\n";
}

} // namespace

std::string Html(const std::string& texte) {
    return TexteXml(texte);
}

// Isole returns markup, which escaping would spoil, so the name cannot go through Phrase like the
// other values. The sentence is built with a marker in its place, the text around the marker is
// escaped, and the name is put in afterwards.
std::string PhraseNommee(Langue l, Cle cle, const std::string& nom, std::string_view autre, std::string_view encore) {
    // The name's place marked by a byte that no text of the catalogue holds.
    const std::string modele = Phrase(l, cle, {"\x01", autre, encore});
    std::string html;
    // Each turn escapes the text up to the next marker and adds the name; the last one, finding no
    // marker, takes the rest and returns. A sentence that uses the name twice gets it twice.
    for (std::size_t debut = 0;;) {
        const std::size_t marque = modele.find('\x01', debut);
        html += TexteXml(std::string_view(modele).substr(debut, marque == std::string::npos ? marque : marque - debut));
        if (marque == std::string::npos) return html;
        html += Isole(nom);
        debut = marque + 1;
    }
}

std::string FigureLe(long long dixiemes, int jour, Langue l) {
    return Phrase(l, Cle::AnLeJour, {Decimal(dixiemes, 1, l), Quantieme(l, jour)});
}

// Leaves main, body and html open: the caller must end its page with FinPage. The title is escaped
// here, while style is written as it comes.
std::string DebutPage(const std::string& titre, Langue l, std::string_view style) {
    return "<!DOCTYPE html>\n<html lang=\"" + std::string(Balise(l)) +
           "\">\n<head>\n<meta charset=\"utf-8\"/>\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>\n<title>" +
           Html(titre) + "</title>\n<style>" + std::string(FeuillePage()) + std::string(FeuilleLiens()) +
           std::string(style) + "</style>\n</head>\n<body>\n<main>\n";
}

// Compares with the last year only, so it relies on the site's months being grouped by year in
// ascending order; a year met again later would be listed twice.
std::vector<int> AnneesDe(const Site& site) {
    std::vector<int> ans;
    for (const MoisSite& m : site.mois)
        if (ans.empty() || ans.back() != m.an) ans.push_back(m.an);
    return ans;
}

std::string PageAnnee(const Site& site, int an, DateLocale aujourdhui, Langue l) {
    const std::string titre = Phrase(l, Cle::AnTitre, {std::to_string(an)});
    // The graduations' faces from classes, as the month's panels take theirs.
    std::string page = DebutPage(titre, l, StyleTextes() + ".m11{font-size:11px;text-anchor:middle}"
                                                  // the usual's line in the page's text colour, whichever its theme
                                                  ".usuel{stroke:var(--texte);stroke-width:2}") +
                       "<header>\n<nav aria-label=\"" + Html(std::string(Mot(l, Cle::SiteNav))) +
                       "\"><ul>\n";
    const std::vector<int> ans = AnneesDe(site);
    // Neighbours are taken from the folder's years, not by counting: with 2020 and 2022, the page
    // of 2022 links back to 2020. The tests against begin and end come before the iterator moves,
    // and a year not in the list gets neither link.
    const auto ici = std::find(ans.begin(), ans.end(), an);
    if (ici != ans.end() && ici != ans.begin() && site.APageAnnee(*(ici - 1)))
        page += "<li><a href=\"" + Html(NomPageAnnee(*(ici - 1))) + "\" rel=\"prev\">" +
                Html(Phrase(l, Cle::SitePrecedent, {std::to_string(*(ici - 1))})) + "</a></li>\n";
    if (ici != ans.end() && ici + 1 != ans.end() && site.APageAnnee(*(ici + 1)))
        page += "<li><a href=\"" + Html(NomPageAnnee(*(ici + 1))) + "\" rel=\"next\">" +
                Html(Phrase(l, Cle::SiteSuivant, {std::to_string(*(ici + 1))})) + "</a></li>\n";
    page += "<li><a href=\"" + Html(NomRapportAnnee(an)) + "\">" + Html(std::string(Mot(l, Cle::SiteRapport))) +
            "</a></li>\n<li><a href=\"" + Html(NomIndex) + "\">" + Html(std::string(Mot(l, Cle::SiteIndex))) +
            "</a></li>\n</ul></nav>\n<h1>" + Html(titre) + "</h1>\n<ul class=\"notes\">\n";
    // Settles once which months are shown and which is in progress, so the notes, the tables and
    // the panels agree.
    const MoisDeLAnnee montres = MoisMontres(site, an, aujourdhui);
    const bool enCours = montres.aDate;
    const int dernier = montres.dernier;
    const int jourEnCours = montres.jusqua;
    const int moisEnCours = montres.enCours;
    // Three cases: a month in progress is named with its day and the number of days asked of it,
    // the same minimum as in parMois; a year in progress without such a month names its last
    // month; a finished year has no note.
    if (moisEnCours > 0)
        page += "<li>" +
                Html(Phrase(l, Cle::AnEnCoursAu,
                            {Quantieme(l, jourEnCours), NomMois(l, moisEnCours),
                             std::to_string(std::min(JoursPourAnnee, jourEnCours))})) +
                "</li>\n";
    else if (enCours)
        page += "<li>" + Html(Phrase(l, Cle::AnEnCours, {std::string(NomMois(l, dernier))})) + "</li>\n";
    page += "<li>" + Html(std::string(Mot(l, Cle::AnUsuel))) + "</li>\n";
    std::string manquants;
    for (int m = 1; m <= dernier; ++m) {
        // A month is missing here only when the whole folder has no summary of it. One that merely
        // lacks a station shows as a blank row in that station's table.
        const bool la = std::any_of(site.mois.begin(), site.mois.end(),
                                    [&](const MoisSite& ms) { return ms.an == an && ms.mois == m; });
        if (!la) manquants += (manquants.empty() ? "" : ", ") + std::string(NomMois(l, m));
    }
    if (!manquants.empty()) page += "<li>" + Html(Phrase(l, Cle::AnMoisSansResume, {manquants})) + "</li>\n";
    for (const std::string& note : site.notes) page += "<li>" + Isole(note) + "</li>\n";
    // The impossible figures each month leaves out (graphe/chiffres/qualite.hpp).
    for (const MoisSite& ms : site.mois)
        if (ms.an == an)
            for (const StationBilan& s : ms.stations)
                if (!s.bilan.sans.empty())
                    page += "<li>" +
                            PhraseNommee(l, Cle::AnSansImpossibles, s.nom,
                                         std::string(NomMois(l, ms.mois)) + " " + std::to_string(an), s.bilan.sans) +
                            "</li>\n";
    // The suspect note belongs at the end of this list, but whether it is needed is known only
    // after the stations are drawn. The offset stays right because the text is only appended to
    // until the insertion.
    const std::size_t notes = page.size();
    page += "</ul>\n</header>\n";
    int numero = 0;
    bool suspect = false;
    // Stations without a month in the year are passed over before numero grows, so the section ids
    // run from 1 without gaps.
    for (const std::string& nom : site.Stations())
        if (!Annee(site, nom, an).mois.empty()) Station(page, site, nom, an, enCours, dernier, moisEnCours, l, ++numero, suspect);
    if (suspect) page.insert(notes, "<li>" + Html(std::string(Mot(l, Cle::AnSuspects))) + "</li>\n");
    return page + FinPage;
}

} // namespace rm::graphe
