#include "graphe/dessin/page.hpp"

#include "graphe/chiffres/chiffres.hpp"
#include "graphe/chiffres/qualite.hpp"
#include "graphe/dessin/image.hpp"
#include "graphe/dessin/panneau.hpp"
#include "graphe/textes.hpp"
#include "graphe/dessin/xml.hpp"
#include "graphe/modele/dates.hpp"

#include <algorithm>
#include <cctype>

namespace rm::graphe {

namespace {

// Sizes in CSS pixels, so that a text reads the same at any width; the
// panels' texts are their user units, the panel's viewBox about as wide as a
// phone's column. One column on a phone, two to three on a desktop, the
// page at most 1200 px wide; on paper two columns, each panel and each
// station's heading with its figures whole on one page, black on white.
constexpr const char* Feuille = R"css(
:root{color-scheme:light dark;--fond:#ffffff;--texte:#111111;--doux:#555555;--ligne:#c8c8c8;--cadre:#ffffff;--absent:#e4e4e4;--tete:#f2f2f2}
@media (prefers-color-scheme:dark){:root{--fond:#161616;--texte:#e6e6e6;--doux:#a8a8a8;--ligne:#4a4a4a;--cadre:#202020;--absent:#3a3a3a;--tete:#262626}}
*{box-sizing:border-box}
body{margin:0;background:var(--fond);color:var(--texte);font:15px/1.35 sans-serif}
main{max-width:1200px;margin:0 auto;padding:6px 10px 24px}
h1{font-size:22px;margin:4px 0}
h2{font-size:18px;margin:14px 0 2px;padding-top:8px;border-top:1px solid var(--ligne)}
h2+p{margin:0 0 6px;color:var(--doux)}
.notes{margin:2px 0 6px;padding:0;list-style:none;color:var(--doux);font-size:13px}
.defile{overflow-x:auto}
table{border-collapse:collapse;font-size:13px;margin:2px 0}
caption{text-align:left;font-weight:bold;padding:2px 0}
th,td{border:1px solid var(--ligne);padding:2px 5px;text-align:left;vertical-align:top}
th{background:var(--tete);font-weight:600}
td.nb{text-align:right;white-space:nowrap}
.grille{display:grid;grid-template-columns:repeat(auto-fill,minmax(340px,1fr));gap:8px 12px;align-items:start}
.grille>.chiffres{grid-row:span 2}
figure{margin:0}
svg{display:block;width:100%;height:auto;font-family:sans-serif}
svg text:not([fill]){fill:var(--texte)}
svg .cadre{fill:var(--cadre)}
svg rect[fill="#e4e4e4"]{fill:var(--absent)}
svg .weekend{stroke:var(--doux)}
details{margin:6px 0}
summary{cursor:pointer;font-weight:bold}
.station,.grille{break-before:auto}
@media print{
@page{size:A4;margin:12mm}
:root{--fond:#ffffff;--texte:#000000;--doux:#333333;--ligne:#999999;--cadre:#ffffff;--absent:#e4e4e4;--tete:#ffffff}
body{font-size:10pt}
main{max-width:none;padding:0}
.grille{grid-template-columns:1fr 1fr}
.grille>.chiffres{grid-column:1/-1;grid-row:auto}
figure,table,.entete{break-inside:avoid}
h2{break-after:avoid}
.defile{overflow:visible}
table{width:100%}
td.nb{white-space:normal}
}
)css";

std::string Echappe(const std::string& texte) {
    return TexteXml(texte);
}

bool EstNombre(const std::string& cellule) {
    return !cellule.empty() && (std::isdigit(static_cast<unsigned char>(cellule.front())) || cellule.front() == '-');
}

// A month's extreme of a series of a panel as it counts: "8,3 °C le 3",
// marked " ?" when it is suspect and " ⚠" when an impossible figure of that
// end was left out; "" for none.
std::string Extremum(Langue l, const Panneau& p, std::size_t k, bool haut) {
    const ChiffresSerie c = ComptePossibles(p, k);
    const auto& e = haut ? c.max : c.min;
    if (!e) return "";
    const Doutes d = Juge(p);
    const auto& doutes = haut ? d.haut[k] : d.bas[k];
    const std::string n = Decimal(e->dixiemes, DecimalesDe(p.grandeur), l);
    std::string texte = (p.unite.empty() ? n : n + " " + p.unite) + " " + JoursDe(*e, false, l);
    if (doutes[static_cast<std::size_t>(e->jour - 1)] == Doute::Suspect) texte += MarqueCellule(Doute::Suspect);
    if (std::find(doutes.begin(), doutes.end(), Doute::Impossible) != doutes.end())
        texte += MarqueCellule(Doute::Impossible);
    return texte;
}

// A month's total of a panel as it counts: "47,4 kWh/m²", marked " ⚠" when
// an impossible figure was left out.
std::string Somme(Langue l, const Panneau& p) {
    const std::string n = Decimal(ComptePossibles(p, 0).sommeHaut, 1, l);
    const Doutes d = Juge(p);
    const auto& doutes = d.haut.front();
    const bool sans = std::find(doutes.begin(), doutes.end(), Doute::Impossible) != doutes.end();
    return (p.unite.empty() ? n : n + " " + p.unite) + (sans ? MarqueCellule(Doute::Impossible) : "");
}

const Panneau* PanneauDe(const ResumeLu& resume, int station, Grandeur g) {
    for (const Panneau& p : resume.panneaux)
        if (p.station == station && p.grandeur == g) return &p;
    return nullptr;
}

// One column of the stations' table: its heading and each station's cell.
struct Comparaison {
    Cle titre;
    Grandeur grandeur;
    std::string (*cellule)(Langue, const Panneau&);
};

const Comparaison Comparaisons[] = {
    {Cle::CmpTempMax, Grandeur::Temperature, [](Langue l, const Panneau& p) { return Extremum(l, p, 0, true); }},
    {Cle::CmpTempMin, Grandeur::Temperature, [](Langue l, const Panneau& p) { return Extremum(l, p, 0, false); }},
    {Cle::CmpPluie, Grandeur::Pluie, [](Langue l, const Panneau& p) { return Somme(l, p); }},
    {Cle::CmpRafale, Grandeur::Vent,
     [](Langue l, const Panneau& p) {
         for (std::size_t k = 0; k < p.series.size(); ++k)
             if (EstRafale(p.series[k])) return Extremum(l, p, k, true);
         return std::string();
     }},
    {Cle::CmpEnergie, Grandeur::Energie, [](Langue l, const Panneau& p) { return Somme(l, p); }},
    {Cle::CmpIntMax, Grandeur::TempInt, [](Langue l, const Panneau& p) { return Extremum(l, p, 0, true); }},
    {Cle::CmpIntMin, Grandeur::TempInt, [](Langue l, const Panneau& p) { return Extremum(l, p, 0, false); }},
    {Cle::CmpMerMin, Grandeur::PressionMer, [](Langue l, const Panneau& p) { return Extremum(l, p, 0, false); }},
    {Cle::CmpMerMax, Grandeur::PressionMer, [](Langue l, const Panneau& p) { return Extremum(l, p, 0, true); }},
};

void Station(std::string& page, const ResumeLu& resume, int s, int& numero, DateLocale aujourdhui) {
    const StationLue& station = resume.stations[static_cast<std::size_t>(s)];
    std::vector<const Panneau*> siens;
    for (const Panneau& p : resume.panneaux)
        if (p.station == s) siens.push_back(&p);
    const Langue l = resume.langue;
    page += "<section class=\"station\" id=\"station-" + std::to_string(s + 1) + "\">\n<div class=\"entete\"><h2>" +
            Isole(station.nom) + "</h2><p>" +
            Echappe(DescriptionGenre(*station.genre, l) + (siens.empty() ? std::string(Mot(l, Cle::AucuneMesure)) : "")) +
            "</p></div>\n<div class=\"grille\">\n";
    const TableauPage chiffres = TableauChiffres(resume, s);
    if (!chiffres.lignes.empty()) page += "<div class=\"chiffres\">\n" + TableauHtml(chiffres) + "</div>\n";
    for (const Panneau* p : siens)
        page += "<figure class=\"panneau\">\n" + DessinePanneau(resume, *p, ++numero, aujourdhui) + "</figure>\n";
    page += "</div>\n";
    // The month in context: its counts, and with earlier months of the
    // station the comparisons and records, each a table of its own.
    if (static_cast<std::size_t>(s) < resume.contexte.size())
        for (const TableContexte& t : resume.contexte[static_cast<std::size_t>(s)])
            page += "<div class=\"defile\">\n" + TableauHtml(TableauContexte(t)) + "</div>\n";
    if (!siens.empty())
        page += "<details><summary>" + Echappe(std::string(Mot(l, Cle::ChaqueJour))) +
                "</summary>\n<div class=\"defile\">\n" +
                TableauHtml(TableauJours(resume, s)) + "</div>\n</details>\n";
    page += "</section>\n";
}

} // namespace

TableauPage TableauContexte(const TableContexte& t) {
    TableauPage tableau{"contexte", t.legende, t.colonnes, {}};
    for (const auto& ligne : t.lignes)
        if (!ligne.empty()) tableau.lignes.push_back({ligne[0], {ligne.begin() + 1, ligne.end()}});
    return tableau;
}

TableauPage TableauChiffres(const ResumeLu& resume, int station) {
    TableauPage t{"chiffres", std::string(Mot(resume.langue, Cle::MoisEnChiffres)), {}, {}};
    for (const GroupeChiffres& g : ChiffresStation(resume, station)) {
        bool premiere = true;
        for (const std::string& ligne : g.lignes) {
            t.lignes.push_back({premiere ? g.titre : "", {ligne}, premiere ? static_cast<int>(g.lignes.size()) : 0});
            premiere = false;
        }
    }
    return t;
}

TableauPage TableauStations(const ResumeLu& resume) {
    const Langue l = resume.langue;
    TableauPage t{"stations", std::string(Mot(l, Cle::StationsCote)), {std::string(Mot(l, Cle::ColStation))}, {}};
    if (resume.stations.size() < 2) return t;
    std::vector<const Comparaison*> retenues;
    for (const Comparaison& c : Comparaisons)
        for (std::size_t s = 0; s < resume.stations.size(); ++s)
            if (PanneauDe(resume, static_cast<int>(s), c.grandeur) != nullptr) {
                retenues.push_back(&c);
                break;
            }
    for (const Comparaison* c : retenues)
        t.colonnes.emplace_back(Mot(l, c->titre));
    for (std::size_t s = 0; s < resume.stations.size(); ++s) {
        LigneTableau ligne{resume.stations[s].nom, {}};
        for (const Comparaison* c : retenues) {
            const Panneau* p = PanneauDe(resume, static_cast<int>(s), c->grandeur);
            const std::string cellule = p ? c->cellule(l, *p) : "";
            ligne.cellules.push_back(cellule.empty() ? "\u2014" : cellule);
        }
        t.lignes.push_back(std::move(ligne));
    }
    return t;
}

TableauPage TableauJours(const ResumeLu& resume, int station) {
    const Langue l = resume.langue;
    TableauPage t{"jours", "", {std::string(Mot(l, Cle::ColJour))}, {}};
    struct Colonne {
        const Panneau* panneau;
        const Serie* serie;
        bool bas;
        std::vector<Doute> doutes; // per day, its figure's
    };
    std::vector<Colonne> colonnes;
    for (const Panneau& p : resume.panneaux) {
        if (p.station != station) continue;
        const Quantite& q = QuantiteDe(p.grandeur);
        const Doutes doutes = Juge(p);
        for (std::size_t k = 0; k < p.series.size(); ++k) {
            const Serie& s = p.series[k];
            const std::string nom = NomSerie(p, s, l);
            const std::string titre =
                std::string(Mot(l, q.groupe != Cle::Vide ? q.groupe : q.titre)) + (nom.empty() ? "" : " " + nom);
            const std::string unite = p.unite.empty() ? "" : " (" + p.unite + ")";
            const bool avecBas = std::any_of(s.bas.begin(), s.bas.end(), [](const auto& v) { return v.has_value(); });
            if (avecBas) {
                colonnes.push_back({&p, &s, true, doutes.bas[k]});
                t.colonnes.push_back(titre + std::string(Mot(l, Cle::ColMin)) + unite);
            }
            colonnes.push_back({&p, &s, false, doutes.haut[k]});
            t.colonnes.push_back(titre + (avecBas ? std::string(Mot(l, Cle::ColMax)) : "") + unite);
        }
    }
    for (std::size_t j = 0; j < resume.jourPresent.size(); ++j) {
        const int jour = static_cast<int>(j) + 1;
        LigneTableau ligne{JourSemaine(resume.an, resume.mois, jour, l) + " " + std::to_string(jour), {}};
        for (const Colonne& c : colonnes) {
            const auto& v = (c.bas ? c.serie->bas : c.serie->haut)[j];
            const auto& h = c.bas ? c.serie->hBas : c.serie->hHaut;
            std::string cellule;
            if (v) {
                cellule = Decimal(Dixiemes(*v), DecimalesDe(c.panneau->grandeur), l);
                if (j < h.size() && h[j]) cellule += " (" + *h[j] + ")";
                cellule += MarqueCellule(c.doutes[j]);
            }
            ligne.cellules.push_back(cellule);
        }
        if (!resume.jourPresent[j]) ligne.cellules.assign(colonnes.size(), "");
        t.lignes.push_back(std::move(ligne));
    }
    return t;
}

std::string TableauHtml(const TableauPage& t) {
    std::string html = "<table class=\"" + t.classe + "\">\n";
    if (!t.legende.empty()) html += "<caption>" + Echappe(t.legende) + "</caption>\n";
    if (!t.colonnes.empty()) {
        html += "<thead><tr>";
        for (const std::string& c : t.colonnes)
            html += "<th scope=\"col\">" + Echappe(c) + "</th>";
        html += "</tr></thead>\n";
    }
    html += "<tbody>\n";
    for (const LigneTableau& l : t.lignes) {
        html += "<tr>";
        if (l.lignesEntete > 0)
            html += std::string("<th scope=\"row\"") +
                    (l.lignesEntete > 1 ? " rowspan=\"" + std::to_string(l.lignesEntete) + "\"" : "") + ">" +
                    Isole(l.entete) + "</th>";
        for (const std::string& c : l.cellules)
            html += (EstNombre(c) ? "<td class=\"nb\">" : "<td>") + Echappe(c) + "</td>";
        html += "</tr>\n";
    }
    return html + "</tbody>\n</table>\n";
}

std::string_view FeuillePage() {
    return Feuille;
}

std::string_view FeuilleLiens() {
    return R"css(nav ul{display:flex;flex-wrap:wrap;gap:4px 14px;margin:4px 0;padding:0;list-style:none}
nav a{display:inline-block;padding:6px 0;color:inherit}
a{color:inherit}
@media print{nav{display:none}}
)css";
}

std::string NavMois(const LiensMois& liens, int an, Langue l) {
    std::string nav = "<nav aria-label=\"" + Echappe(std::string(Mot(l, Cle::SiteNav))) + "\"><ul>\n";
    const auto lien = [&](const std::string& href, const std::string& texte, const char* rel) {
        if (href.empty()) return;
        nav += "<li><a href=\"" + Echappe(href) + "\"" + (*rel ? std::string(" rel=\"") + rel + "\"" : "") + ">" +
               Echappe(texte) + "</a></li>\n";
    };
    const auto mois = [&](int a, int m) { return std::string(NomMois(l, m)) + " " + std::to_string(a); };
    if (liens.anPrecedent > 0)
        lien(liens.precedent, Phrase(l, Cle::SitePrecedent, {mois(liens.anPrecedent, liens.moisPrecedent)}), "prev");
    if (liens.anSuivant > 0)
        lien(liens.suivant, Phrase(l, Cle::SiteSuivant, {mois(liens.anSuivant, liens.moisSuivant)}), "next");
    lien(liens.annee, Phrase(l, Cle::SiteAnnee, {std::to_string(an)}), "");
    lien(liens.rapport, std::string(Mot(l, Cle::SiteRapport)), "");
    lien(liens.index, std::string(Mot(l, Cle::SiteIndex)), "");
    return nav + "</ul></nav>\n";
}

std::string PageMois(const ResumeLu& resume, DateLocale aujourdhui, const LiensMois* liens) {
    const Langue l = resume.langue;
    const std::string titre = Echappe(TitreMois(resume));
    std::string page = "<!DOCTYPE html>\n<html lang=\"" + std::string(Balise(l)) +
                       "\">\n<head>\n<meta charset=\"utf-8\"/>\n"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>\n<title>" +
                       titre + "</title>\n<style>" + Feuille + std::string(liens ? FeuilleLiens() : "") +
                       "</style>\n</head>\n<body>\n<main>\n<header>\n" +
                       (liens ? NavMois(*liens, resume.an, l) : "") + "<h1>" + titre + "</h1>\n<p>" + Echappe(std::string(Mot(l, Cle::Stations))) + " ";
    for (std::size_t s = 0; s < resume.stations.size(); ++s)
        page += (s > 0 ? " \u00b7 " : "") + Isole(resume.stations[s].nom);
    if (resume.stations.empty()) page += Mot(l, Cle::Aucune);
    page += "</p>\n<ul class=\"notes\">\n";
    for (const std::string& note : NotesMois(resume, JourEnCours(resume, aujourdhui)))
        page += "<li>" + Isole(note) + "</li>\n";
    page += "<li>" + Echappe(std::string(Mot(l, Cle::NoteWeekend))) + "</li>\n</ul>\n</header>\n";
    const TableauPage stations = TableauStations(resume);
    if (!stations.lignes.empty()) page += "<div class=\"defile\">\n" + TableauHtml(stations) + "</div>\n";
    int numero = 0;
    for (std::size_t s = 0; s < resume.stations.size(); ++s)
        Station(page, resume, static_cast<int>(s), numero, aujourdhui);
    return page + "</main>\n</body>\n</html>\n";
}

} // namespace rm::graphe
