#include "graphe/dessin/rapport_texte.hpp"

#include "graphe/chiffres/chiffres.hpp"
#include "graphe/dessin/image.hpp"
#include "graphe/dessin/echelle.hpp"
#include "graphe/textes.hpp"
#include "platform/echec.hpp"
#include "summary/periode.hpp"

#include <algorithm>

namespace rm::graphe {

namespace {

// Characters, not bytes: a UTF-8 text's code points.
std::size_t Largeur(std::string_view texte) {
    std::size_t n = 0;
    for (const char c : texte) n += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
    return n;
}

// texte right-aligned in largeur characters (never cut).
std::string ADroite(const std::string& texte, std::size_t largeur) {
    const std::size_t l = Largeur(texte);
    return l >= largeur ? texte : std::string(largeur - l, ' ') + texte;
}

std::string AGauche(const std::string& texte, std::size_t largeur) {
    const std::size_t l = Largeur(texte);
    return l >= largeur ? texte : texte + std::string(largeur - l, ' ');
}

// A line without its trailing blanks, and its end.
void Ligne(std::string& texte, std::string ligne) {
    while (!ligne.empty() && ligne.back() == ' ') ligne.pop_back();
    texte += ligne;
    texte += '\n';
}

// A figure in tenths with a decimal point, "" for none.
std::string Nombre(const std::optional<long long>& dixiemes) {
    return dixiemes ? Decimal(*dixiemes, 1, Langue::Anglais) : "";
}

// One line of cells: a first column, then each cell right-aligned in its width.
struct Cellule {
    std::string texte;
    std::size_t largeur;
};
std::string Cellules(const std::vector<Cellule>& cellules) {
    std::string ligne;
    for (std::size_t i = 0; i < cellules.size(); ++i)
        ligne += i == 0 ? AGauche(cellules[i].texte, cellules[i].largeur)
                        : ADroite(cellules[i].texte, cellules[i].largeur);
    return ligne;
}

// Widths: a figure takes 7 characters and one for its mark, a time 6.
constexpr std::size_t LFig = 7, LHeure = 6, LJour = 6;

std::string Marque(const std::optional<long long>& v, bool douteux) {
    return v ? Nombre(v) + (douteux ? "*" : " ") : "";
}

const Panneau* PanneauDe(const ResumeLu& resume, int station, Grandeur g) {
    for (const Panneau& p : resume.panneaux)
        if (p.station == station && p.grandeur == g) return &p;
    return nullptr;
}

std::optional<long long> Figure(const std::vector<std::optional<double>>& v, std::size_t j) {
    return j < v.size() && v[j] ? std::optional<long long>(Dixiemes(*v[j])) : std::nullopt;
}

std::string Heure(const std::vector<std::optional<std::string>>& h, std::size_t j) {
    return j < h.size() && h[j] ? *h[j] : "";
}

bool Hors(const std::vector<std::vector<bool>>& h, std::size_t k, std::size_t j) {
    return k < h.size() && j < h[k].size() && h[k][j];
}

std::string Unite(const ResumeLu& resume, int station, Grandeur g, const char* defaut) {
    const Panneau* p = PanneauDe(resume, station, g);
    return p && !p->unite.empty() ? p->unite : defaut;
}

std::string LeJour(Langue l, int jour) {
    return jour > 0 ? Phrase(l, Cle::RapLe, {std::to_string(jour)}) : "";
}

// The counts of days, each label padded to the longest.
void Comptes(std::string& texte, Langue l, const std::vector<std::pair<std::string, int>>& comptes) {
    std::size_t large = 0;
    for (const auto& [libelle, n] : comptes) large = std::max(large, Largeur(libelle));
    for (const auto& [libelle, n] : comptes) Ligne(texte, AGauche(libelle, large) + " : " + ADroite(std::to_string(n), 3));
    (void)l;
}

void StationMois(std::string& texte, const ResumeLu& resume, int s, int enCours) {
    const Langue l = resume.langue;
    const std::string periode = std::string(NomMois(l, resume.mois)) + " " + std::to_string(resume.an);
    Ligne(texte, std::string(Mot(l, Cle::RapTitreMois)));
    Ligne(texte, Phrase(l, Cle::RapStation, {TexteLisible(resume.stations[static_cast<std::size_t>(s)].nom)}));
    Ligne(texte, Phrase(l, Cle::RapPeriode, {periode}));
    Ligne(texte, Phrase(l, Cle::RapUnites,
                        {Unite(resume, s, Grandeur::Temperature, "\u00b0C"), Unite(resume, s, Grandeur::Pluie, "mm"),
                         Unite(resume, s, Grandeur::Vent, "km/h")}));
    Ligne(texte, std::string(Mot(l, Cle::RapDefMois)));
    if (enCours > 0) Ligne(texte, Phrase(l, Cle::RapEnCours, {Quantieme(l, enCours)}));
    Ligne(texte, "");

    const Panneau* temp = PanneauDe(resume, s, Grandeur::Temperature);
    const Panneau* pluie = PanneauDe(resume, s, Grandeur::Pluie);
    const Panneau* vent = PanneauDe(resume, s, Grandeur::Vent);
    const Serie* ventMoyen = nullptr;
    const Serie* rafale = nullptr;
    std::size_t kVent = 0, kRafale = 0;
    HorsEchelle hTemp, hPluie, hVent;
    if (temp) hTemp = Aberrants(*temp);
    if (pluie) hPluie = Aberrants(*pluie);
    if (vent) {
        hVent = Aberrants(*vent);
        for (std::size_t k = 0; k < vent->series.size(); ++k)
            if (EstRafale(vent->series[k])) rafale = &vent->series[k], kRafale = k;
            else ventMoyen = &vent->series[k], kVent = k;
    }
    const auto m = [&](Cle c) { return std::string(Mot(l, c)); };
    // A figure's heading over the figure, not over its mark.
    const auto f = [&](Cle c) { return Cellule{m(c) + " ", LFig + 1}; };
    const auto h = [&](Cle c) { return Cellule{m(c), LHeure}; };
    const std::vector<Cellule> tete{{m(Cle::RapJour), LJour}, f(Cle::RapMoy),    f(Cle::RapMax),  h(Cle::RapHeure),
                                    f(Cle::RapMin),           h(Cle::RapHeure),  f(Cle::RapDjCh), f(Cle::RapDjCl),
                                    f(Cle::RapPluie),         f(Cle::RapVent),   f(Cle::RapRafale), h(Cle::RapHeure)};
    std::size_t total = 0;
    for (const Cellule& c : tete) total += c.largeur;
    Ligne(texte, Cellules(tete));
    const std::string trait(total, '-');
    Ligne(texte, trait);
    bool douteux = false;
    for (int jour = 1; jour <= resume.nbJoursMois; ++jour) {
        const std::size_t j = static_cast<std::size_t>(jour - 1);
        std::vector<Cellule> c{{ADroite(std::to_string(jour), 3), LJour}};
        std::optional<long long> bas, haut;
        bool hb = false, hh = false;
        std::string tb, th;
        if (temp && resume.jourPresent[j]) {
            const Serie& t = temp->series.front();
            bas = Figure(t.bas, j), haut = Figure(t.haut, j);
            hb = Hors(hTemp.bas, 0, j), hh = Hors(hTemp.haut, 0, j);
            tb = bas ? Heure(t.hBas, j) : "", th = haut ? Heure(t.hHaut, j) : "";
        }
        std::optional<long long> moy, ch, cl;
        if (bas && haut) {
            moy = Moyenne(*bas + *haut, 2);
            ch = (std::max(0LL, 360 - (*bas + *haut)) + 1) / 2;
            cl = (std::max(0LL, *bas + *haut - 360) + 1) / 2;
        }
        c.push_back({Marque(moy, hb || hh), LFig + 1});
        c.push_back({Marque(haut, hh), LFig + 1});
        c.push_back({th, LHeure});
        c.push_back({Marque(bas, hb), LFig + 1});
        c.push_back({tb, LHeure});
        c.push_back({Marque(ch, hb || hh), LFig + 1});
        c.push_back({Marque(cl, hb || hh), LFig + 1});
        std::optional<long long> p;
        bool hp = false;
        if (pluie && resume.jourPresent[j]) p = Figure(pluie->series.front().haut, j), hp = Hors(hPluie.haut, 0, j);
        c.push_back({Marque(p, hp), LFig + 1});
        std::optional<long long> v, r;
        bool hv = false, hr = false;
        std::string tr;
        if (ventMoyen && resume.jourPresent[j]) v = Figure(ventMoyen->haut, j), hv = Hors(hVent.haut, kVent, j);
        if (rafale && resume.jourPresent[j]) {
            r = Figure(rafale->haut, j), hr = Hors(hVent.haut, kRafale, j);
            tr = r ? Heure(rafale->hHaut, j) : "";
        }
        c.push_back({Marque(v, hv), LFig + 1});
        c.push_back({Marque(r, hr), LFig + 1});
        c.push_back({tr, LHeure});
        douteux = douteux || (hb && bas) || (hh && haut) || (hp && p) || (hv && v) || (hr && r);
        Ligne(texte, Cellules(c));
    }
    Ligne(texte, trait);
    const BilanMois b = Bilan(resume, s);
    const auto fig = [](const std::optional<long long>& v) { return v ? Nombre(v) + " " : ""; };
    const auto ext = [](const JourExtreme& e) {
        return e.jour > 0 ? Nombre(std::optional<long long>(e.dixiemes)) + " " : "";
    };
    Ligne(texte, Cellules({{m(Cle::RapLigneMoy), LJour}, {fig(b.moyenne), LFig + 1}, {fig(b.moyMax), LFig + 1},
                           {"", LHeure}, {fig(b.moyMin), LFig + 1}, {"", LHeure}, {"", LFig + 1},
                           {"", LFig + 1}, {"", LFig + 1}, {fig(b.ventMoyen), LFig + 1}}));
    Ligne(texte, Cellules({{m(Cle::RapLigneExt), LJour}, {"", LFig + 1}, {ext(b.maxMax), LFig + 1},
                           {LeJour(l, b.maxMax.jour), LHeure}, {ext(b.minMin), LFig + 1},
                           {LeJour(l, b.minMin.jour), LHeure}, {"", LFig + 1}, {"", LFig + 1},
                           {ext(b.pluieMax), LFig + 1}, {"", LFig + 1}, {ext(b.rafale), LFig + 1},
                           {LeJour(l, b.rafale.jour), LHeure}}));
    Ligne(texte, Cellules({{m(Cle::RapLigneTotal), LJour}, {"", LFig + 1}, {"", LFig + 1}, {"", LHeure},
                           {"", LFig + 1}, {"", LHeure}, {fig(b.chauffage), LFig + 1},
                           {fig(b.climatisation), LFig + 1}, {fig(b.pluie), LFig + 1}}));
    if (douteux) Ligne(texte, m(Cle::RapDouteux));
    Ligne(texte, "");
    const std::string degre = Unite(resume, s, Grandeur::Temperature, "\u00b0C");
    const std::string mm = Unite(resume, s, Grandeur::Pluie, "mm");
    std::vector<std::pair<std::string, int>> comptes;
    if (b.joursMax > 0) {
        comptes.push_back({Phrase(l, Cle::RapCompteMax30, {degre}), b.max30});
        comptes.push_back({Phrase(l, Cle::RapCompteMax0, {degre}), b.max0});
    }
    if (b.joursMin > 0) {
        comptes.push_back({Phrase(l, Cle::RapCompteMin0, {degre}), b.min0});
        comptes.push_back({Phrase(l, Cle::RapCompteMin20, {degre}), b.min20});
    }
    if (b.joursPluie > 0) {
        comptes.push_back({Phrase(l, Cle::RapComptePluie02, {mm}), b.pluie02});
        comptes.push_back({Phrase(l, Cle::RapComptePluie1, {mm}), b.pluie1});
        comptes.push_back({Phrase(l, Cle::RapComptePluie10, {mm}), b.pluie10});
    }
    Comptes(texte, l, comptes);
}

} // namespace

std::string RapportMois(const ResumeLu& resume, DateLocale aujourdhui) {
    std::string texte;
    const int enCours = JourEnCours(resume, aujourdhui);
    bool une = false;
    for (std::size_t s = 0; s < resume.stations.size(); ++s) {
        if (!Exterieure(resume, static_cast<int>(s))) continue;
        if (une) Ligne(texte, "");
        une = true;
        StationMois(texte, resume, static_cast<int>(s), enCours);
    }
    if (!une) {
        Ligne(texte, std::string(Mot(resume.langue, Cle::RapTitreMois)));
        Ligne(texte, Phrase(resume.langue, Cle::RapPeriode,
                            {std::string(NomMois(resume.langue, resume.mois)) + " " + std::to_string(resume.an)}));
        Ligne(texte, std::string(Mot(resume.langue, Cle::RapAucuneStation)));
    }
    return texte;
}

std::string RapportAnnee(const Site& site, int an, DateLocale aujourdhui, Langue l) {
    std::string texte;
    const auto m = [&](Cle c) { return std::string(Mot(l, c)); };
    const auto f = [&](Cle c) { return Cellule{m(c) + " ", LFig + 1}; };
    const std::vector<Cellule> tete{{m(Cle::RapMois), 6}, f(Cle::RapMoy),      f(Cle::RapMoyMax), f(Cle::RapMoyMin),
                                    f(Cle::RapMax),       {m(Cle::RapJour), 5}, f(Cle::RapMin),    {m(Cle::RapJour), 5},
                                    f(Cle::RapDjCh),      f(Cle::RapDjCl),      f(Cle::RapPluie),  f(Cle::RapRafale),
                                    {m(Cle::RapJour), 5}, {m(Cle::RapX30), 6},  {m(Cle::RapX0), 6}, {m(Cle::RapN0), 6},
                                    {m(Cle::RapN20), 7},  {m(Cle::RapP02), 6},  {m(Cle::RapP1), 6}, {m(Cle::RapP10), 6}};
    std::size_t total = 0;
    for (const Cellule& c : tete) total += c.largeur;
    const std::string trait(total, '-');
    const auto fig = [](const std::optional<long long>& v) { return v ? Nombre(v) + " " : ""; };
    const auto ext = [](long long v, bool present) {
        return present ? Nombre(std::optional<long long>(v)) + " " : "";
    };
    const auto nb = [](int n, bool present) { return present ? std::to_string(n) : ""; };
    bool une = false;
    for (const std::string& nom : site.Stations()) {
        const BilanAnnee a = Annee(site, nom, an);
        if (a.mois.empty()) continue;
        if (une) Ligne(texte, "");
        une = true;
        Ligne(texte, m(Cle::RapTitreAnnee));
        Ligne(texte, Phrase(l, Cle::RapStation, {TexteLisible(nom)}));
        Ligne(texte, Phrase(l, Cle::RapPeriode, {std::to_string(an)}));
        Ligne(texte, Phrase(l, Cle::RapUnites, {"\u00b0C", "mm", "km/h"}));
        Ligne(texte, m(Cle::RapDefAnnee));
        if (const Periode p = PeriodeRapport(aujourdhui); aujourdhui.an == an && p.An == an)
            Ligne(texte, Phrase(l, Cle::RapAnneeEnCours, {std::string(NomMois(l, p.Mois))}));
        Ligne(texte, "");
        Ligne(texte, Cellules(tete));
        Ligne(texte, trait);
        // Every month up to the year's last so far; one without a summary blank.
        const Periode periode = PeriodeRapport(aujourdhui);
        const int dernier = aujourdhui.an == an && periode.An == an ? periode.Mois : 12;
        for (int mois = 1; mois <= dernier; ++mois) {
            const auto trouve = std::find_if(a.mois.begin(), a.mois.end(), [&](const BilanMois& b) { return b.mois == mois; });
            if (trouve == a.mois.end()) {
                Ligne(texte, (mois < 10 ? "  0" : "  ") + std::to_string(mois));
                continue;
            }
            const BilanMois& b = *trouve;
            const bool t = b.joursMax > 0, n = b.joursMin > 0, p = b.joursPluie > 0;
            Ligne(texte, Cellules({{(b.mois < 10 ? "  0" : "  ") + std::to_string(b.mois), 6},
                                   {fig(b.moyenne), LFig + 1},
                                   {fig(b.moyMax), LFig + 1},
                                   {fig(b.moyMin), LFig + 1},
                                   {ext(b.maxMax.dixiemes, b.maxMax.jour > 0), LFig + 1},
                                   {b.maxMax.jour > 0 ? std::to_string(b.maxMax.jour) : "", 5},
                                   {ext(b.minMin.dixiemes, b.minMin.jour > 0), LFig + 1},
                                   {b.minMin.jour > 0 ? std::to_string(b.minMin.jour) : "", 5},
                                   {fig(b.chauffage), LFig + 1},
                                   {fig(b.climatisation), LFig + 1},
                                   {fig(b.pluie), LFig + 1},
                                   {ext(b.rafale.dixiemes, b.rafale.jour > 0), LFig + 1},
                                   {b.rafale.jour > 0 ? std::to_string(b.rafale.jour) : "", 5},
                                   {nb(b.max30, t), 6},
                                   {nb(b.max0, t), 6},
                                   {nb(b.min0, n), 6},
                                   {nb(b.min20, n), 7},
                                   {nb(b.pluie02, p), 6},
                                   {nb(b.pluie1, p), 6},
                                   {nb(b.pluie10, p), 6}}));
        }
        Ligne(texte, trait);
        const bool t = std::any_of(a.mois.begin(), a.mois.end(), [](const BilanMois& b) { return b.joursMax > 0; });
        const bool n = std::any_of(a.mois.begin(), a.mois.end(), [](const BilanMois& b) { return b.joursMin > 0; });
        const bool p = std::any_of(a.mois.begin(), a.mois.end(), [](const BilanMois& b) { return b.joursPluie > 0; });
        const auto moisJour = [](const BilanAnnee::Extreme& e) {
            return e.mois > 0 ? std::to_string(e.jour) + "/" + (e.mois < 10 ? "0" : "") + std::to_string(e.mois) : "";
        };
        Ligne(texte, Cellules({{m(Cle::RapAnnee), 6},
                               {fig(a.moyenne), LFig + 1},
                               {fig(a.moyMax), LFig + 1},
                               {fig(a.moyMin), LFig + 1},
                               {ext(a.maxMax.dixiemes, a.maxMax.mois > 0), LFig + 1},
                               {moisJour(a.maxMax), 5},
                               {ext(a.minMin.dixiemes, a.minMin.mois > 0), LFig + 1},
                               {moisJour(a.minMin), 5},
                               {fig(a.chauffage), LFig + 1},
                               {fig(a.climatisation), LFig + 1},
                               {fig(a.pluie), LFig + 1},
                               {ext(a.rafale.dixiemes, a.rafale.mois > 0), LFig + 1},
                               {moisJour(a.rafale), 5},
                               {nb(a.max30, t), 6},
                               {nb(a.max0, t), 6},
                               {nb(a.min0, n), 6},
                               {nb(a.min20, n), 7},
                               {nb(a.pluie02, p), 6},
                               {nb(a.pluie1, p), 6},
                               {nb(a.pluie10, p), 6}}));
        Ligne(texte, Phrase(l, Cle::RapMoisComptes, {std::to_string(a.moisTemp), std::to_string(a.moisPluie)}));
    }
    if (!une) {
        Ligne(texte, m(Cle::RapTitreAnnee));
        Ligne(texte, Phrase(l, Cle::RapPeriode, {std::to_string(an)}));
        Ligne(texte, m(Cle::RapAucuneStation));
    }
    return texte;
}

} // namespace rm::graphe
