/*
 * Turns a month's summary into one self-contained HTML page, with its styles inside it and its
 * charts drawn in place. Tables are first built as plain TableauPage values, and TableauHtml then
 * writes them, so layout and escaping are settled in one place. PageMois writes the head, the
 * notes and the comparison of stations, then has each station append its section to the same
 * string. The panel number and the shared day axes pass by reference from station to station, and
 * the axes are written last, once the panels have recorded what they need.
 */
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
.defile{overflow:auto;max-width:100%}
.defile:focus-visible{outline:2px solid var(--texte);outline-offset:1px}
.defile.jours{max-height:85vh}
table.jours tbody th{white-space:nowrap}
.defile thead th{position:sticky;top:0;z-index:1}
.defile tbody th:first-child,.defile tbody td:first-child{position:sticky;left:0;background:var(--tete)}
.defile thead th:first-child,.defile thead td:first-child{position:sticky;left:0;top:0;z-index:2;background:var(--tete)}
table{border-collapse:collapse;font-size:13px;margin:2px 0}
caption{text-align:left;font-weight:bold;padding:2px 0}
th,td{border:1px solid var(--ligne);padding:2px 5px;text-align:left;vertical-align:top}
th{background:var(--tete);font-weight:600}
td.nb,:where(tbody.n) td:not(.t){text-align:right;white-space:nowrap}
.cote{display:flex;flex-wrap:wrap;gap:0 16px;align-items:flex-start}
.cote table.stations td{white-space:nowrap}
.grille{display:grid;grid-template-columns:repeat(auto-fill,minmax(340px,1fr));gap:8px 12px;align-items:start}
.grille>.chiffres{grid-row:span 2}
figure{margin:0}
svg{display:block;width:100%;height:auto;font-family:sans-serif}
svg.axe{position:absolute;width:0;height:0}
svg text:not([fill]){fill:var(--texte)}
svg .cadre{fill:var(--cadre)}
svg [id^="panneau-"]>g>title+rect{fill:#fff;fill-opacity:0;width:inherit;height:inherit;transform:translateY(var(--y))}
svg .zero{fill:none;stroke-width:1.2}
svg g{width:inherit;height:inherit}
svg .repere{stroke:#000;stroke-width:.6}
svg rect[fill="#e4e4e4"]{fill:var(--absent)}
svg [stroke="#333333"]{stroke:var(--doux)}
svg text[fill="#333333"]{fill:var(--doux)}
svg text[fill="#707070"],svg text[fill="#444444"]{fill:var(--doux)}
svg path[fill="#000000"]{fill:var(--texte)}
svg [stroke="#888888"]{stroke:var(--doux)}
svg .weekend{stroke:var(--doux)}
.traits,.weekend{stroke:var(--doux)}
.numeros{fill:var(--texte)}
.numeros .avenir,.avenir{fill:var(--doux)}
.bref{margin:4px 0 8px;padding:4px 10px;border-left:4px solid var(--ligne);background:var(--tete)}
.bref h2,.bref h3{font-size:16px;margin:2px 0;padding:0;border:0}
.bref ul{margin:0;padding-left:18px;columns:360px 2;column-gap:28px}
.bref li{break-inside:avoid}
.bref li{margin:1px 0}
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
.defile,.defile.jours{overflow:visible;max-height:none}
.defile thead th,.defile tbody th:first-child,.defile tbody td:first-child{position:static}
thead{display:table-header-group}
tr{break-inside:avoid}
details::details-content{content-visibility:visible;display:block}
details>summary{list-style:none}
table.jours{break-inside:auto}
table{width:100%}
td.nb,:where(tbody.n) td:not(.t){white-space:normal}
}
)css";

// A short name for TexteXml, used here on text and on attribute values alike.
std::string Echappe(const std::string& texte) {
    return TexteXml(texte);
}

// A table in a box of its own that scrolls when the table is wider (or,
// with classe " jours", taller) than the screen: reachable by keyboard and
// named for a screen reader by nom.
std::string Defile(const TableauPage& t, const std::string& nom, const char* classe = "") {
    return std::string("<div class=\"defile") + classe + "\" tabindex=\"0\" role=\"region\" aria-label=\"" +
           Echappe(nom) + "\">\n" + TableauHtml(t) + "</div>\n";
}

// Looks at the start of the cell alone, so "8,3 °C le 3" counts as a number and a dash as text.
// The cast matters because isdigit is undefined for the negative values that UTF-8 bytes can have
// as char. The minus tested is U+2212, so a cell starting with an ASCII hyphen counts as text.
bool EstNombre(const std::string& cellule) {
    return !cellule.empty() &&
           (std::isdigit(static_cast<unsigned char>(cellule.front())) || cellule.starts_with("\u2212"));
}

// A month's extreme of a series of a panel as it counts: "8,3 °C le 3",
// marked " ?" when it is suspect and " ⚠" when an impossible figure of that
// end was left out; "" for none.
std::string Extremum(Langue l, const Panneau& p, std::size_t k, bool haut) {
    // The extreme comes from the figures left once the impossible ones are out, while the doubts
    // below are judged on the whole panel, so a figure that was left out can still be signalled.
    const ChiffresSerie c = ComptePossibles(p, k);
    const auto& e = haut ? c.max : c.min;
    if (!e) return "";
    const Doutes d = Juge(p);
    const auto& doutes = haut ? d.haut[k] : d.bas[k];
    const std::string n = Decimal(e->dixiemes, DecimalesDe(p.grandeur), l);
    std::string texte = (p.unite.empty() ? n : n + "\u202f" + p.unite) + " " + JoursDe(*e, false, l);
    // Days count from 1 and the doubts from 0. The mark concerns the day of the extreme itself,
    // whereas the next test looks at the whole month, so a cell can carry both marks.
    if (doutes[static_cast<std::size_t>(e->jour - 1)] == Doute::Suspect) texte += MarqueCellule(Doute::Suspect);
    if (std::find(doutes.begin(), doutes.end(), Doute::Impossible) != doutes.end())
        texte += MarqueCellule(Doute::Impossible);
    return texte;
}

// A month's total of a panel as it counts: "47,4 kWh/m²", marked " ⚠" when
// an impossible figure was left out.
std::string Somme(Langue l, const Panneau& p) {
    // Totals are held by the upper side of the panel's first series, which is also the side whose
    // doubts are searched.
    const std::string n = Decimal(ComptePossibles(p, 0).sommeHaut, 1, l);
    const Doutes d = Juge(p);
    const auto& doutes = d.haut.front();
    const bool sans = std::find(doutes.begin(), doutes.end(), Doute::Impossible) != doutes.end();
    return (p.unite.empty() ? n : n + "\u202f" + p.unite) + (sans ? MarqueCellule(Doute::Impossible) : "");
}

// The month's mean temperature of a panel as it counts: the mean of the
// days' (max. + min.) / 2, marked " ?" when a suspect figure is in it.
std::string MoyenneJours(Langue l, const Panneau& brut) {
    // Works on two views of one panel: Comptee gives the figures to add up, and Juge reads the raw
    // panel for the marks. Both are indexed by the same day, so the days of the two must stay
    // aligned.
    const Panneau p = Comptee(brut);
    const Serie& s = p.series.front();
    const Doutes d = Juge(brut);
    long long deux = 0, jours = 0;
    bool suspect = false;
    // A day counts when it has both its ends; one alone would pull the mean toward the warm or the
    // cold side.
    for (std::size_t j = 0; j < s.haut.size() && j < s.bas.size(); ++j)
        if (s.haut[j] && s.bas[j]) {
            // The sum keeps max. + min. without halving, so that nothing is lost to rounding day
            // by day; the division by 2 comes once, below.
            deux += Dixiemes(*s.haut[j]) + Dixiemes(*s.bas[j]);
            ++jours;
            suspect = suspect || d.De(0, true, j) == Doute::Suspect || d.De(0, false, j) == Doute::Suspect;
        }
    // Also keeps the division below from dividing by zero.
    if (jours == 0) return "";
    // Rounds to the nearest tenth, halves away from zero, by working on the absolute value. A
    // single day of 8.3 and 2.0 gives 103, then (103 + 1) / 2 = 52, shown as 5.2; a sum of -103
    // gives -52 in the same way.
    const long long absolu = deux < 0 ? -deux : deux;
    const long long moyenne = (absolu + jours) / (2 * jours) * (deux < 0 ? -1 : 1);
    const std::string n = Decimal(moyenne, 1, l);
    return (p.unite.empty() ? n : n + "\u202f" + p.unite) + (suspect ? MarqueCellule(Doute::Suspect) : "");
}

// One column of the stations' tables: its kind of station, its heading and
// each station's cell.
struct Comparaison {
    // Compared with the code of each drawn kind, to pick the columns of that kind's table.
    std::string_view genre;
    Cle titre;
    Grandeur grandeur;
    // Returns an empty string when the panel has nothing to show; a column where no station fills
    // a cell is dropped.
    std::string (*cellule)(Langue, const Panneau&);
};

// Both read the panel's first series; a quantity whose figure lies in another series needs a
// function of its own, as the gust has.
std::string Max(Langue l, const Panneau& p) { return Extremum(l, p, 0, true); }
std::string Min(Langue l, const Panneau& p) { return Extremum(l, p, 0, false); }

// Within a kind, the order of the rows is the order of the columns. The lambdas capture nothing,
// which lets them convert to the plain function pointer of the field.
const Comparaison Comparaisons[] = {
    {"ISS", Cle::CmpTempMax, Grandeur::Temperature, Max},
    {"ISS", Cle::CmpTempMin, Grandeur::Temperature, Min},
    {"ISS", Cle::CmpTempMoy, Grandeur::Temperature, MoyenneJours},
    {"ISS", Cle::CmpPluie, Grandeur::Pluie, [](Langue l, const Panneau& p) { return Somme(l, p); }},
    {"ISS", Cle::CmpRafale, Grandeur::Vent,
     [](Langue l, const Panneau& p) {
         // The gust's place among the wind's series is not assumed: the first series that
         // EstRafale accepts gives the cell, and a panel without one gives an empty cell.
         for (std::size_t k = 0; k < p.series.size(); ++k)
             if (EstRafale(p.series[k])) return Extremum(l, p, k, true);
         return std::string();
     }},
    {"ISS", Cle::CmpEnergie, Grandeur::Energie, [](Langue l, const Panneau& p) { return Somme(l, p); }},
    {"AGR", Cle::CmpSolMax, Grandeur::TempSol, Max},
    {"AGR", Cle::CmpSolMin, Grandeur::TempSol, Min},
    {"AGR", Cle::CmpHumSolMax, Grandeur::HumSol, Max},
    {"AGR", Cle::CmpHumSolMin, Grandeur::HumSol, Min},
    {"INT", Cle::CmpIntMax, Grandeur::TempInt, Max},
    {"INT", Cle::CmpIntMin, Grandeur::TempInt, Min},
    {"INT", Cle::CmpHumIntMax, Grandeur::HumInt, Max},
    {"INT", Cle::CmpHumIntMin, Grandeur::HumInt, Min},
    {"BAR", Cle::CmpMerMin, Grandeur::PressionMer, Min},
    {"BAR", Cle::CmpMerMax, Grandeur::PressionMer, Max},
};

// Appends one station's section to page: heading, brief, silent sensors, figures and panels,
// context, then the day table. numero and axes belong to the whole page, so that panel numbers run
// on from the previous station and the day axes are gathered across all of them.
void Station(std::string& page, const ResumeLu& resume, int s, int& numero, DateLocale aujourdhui, AxesPage& axes) {
    const StationLue& station = resume.stations[static_cast<std::size_t>(s)];
    // Pointers into resume.panneaux, kept in its order; they hold because the resume is not
    // changed while the page is drawn.
    std::vector<const Panneau*> siens;
    for (const Panneau& p : resume.panneaux)
        if (p.station == s) siens.push_back(&p);
    const Langue l = resume.langue;
    page += "<section class=\"station\" id=\"station-" + std::to_string(s + 1) + "\">\n<div class=\"entete\"><h2>" +
            Isole(station.nom) + "</h2><p>" +
            Echappe(DescriptionGenre(*station.genre, l) + (siens.empty() ? std::string(Mot(l, Cle::AucuneMesure)) : "")) +
            "</p></div>\n";
    // The month in brief, before anything else of the station.
    if (static_cast<std::size_t>(s) < resume.bref.size() && !resume.bref[static_cast<std::size_t>(s)].empty()) {
        page += "<div class=\"bref\">\n<h3>" + Echappe(std::string(Mot(l, Cle::BrefTitre))) + "</h3>\n<ul>\n";
        for (const std::string& ligne : resume.bref[static_cast<std::size_t>(s)])
            page += "<li>" + Echappe(ligne) + "</li>\n";
        page += "</ul>\n</div>\n";
    }
    // The station's sensors that gave nothing all month, each said once.
    if (const std::vector<std::string> absents = CapteursAbsents(resume, s); !absents.empty()) {
        page += "<ul class=\"notes absents\">\n";
        for (const std::string& a : absents) page += "<li>" + Echappe(a) + "</li>\n";
        page += "</ul>\n";
    }
    // The figures' table and the panels share one grid, in which the style sheet gives the table
    // two rows to stand beside the charts.
    page += "<div class=\"grille\">\n";
    const TableauPage chiffres = TableauChiffres(resume, s);
    if (!chiffres.lignes.empty()) page += "<div class=\"chiffres\">\n" + TableauHtml(chiffres) + "</div>\n";
    for (const Panneau* p : siens)
        page += "<figure class=\"panneau\">\n" + DessinePanneau(resume, *p, ++numero, aujourdhui, axes) + "</figure>\n";
    page += "</div>\n";
    // The month in context: its counts, and with earlier months of the
    // station the comparisons and records, each a table of its own.
    if (static_cast<std::size_t>(s) < resume.contexte.size())
        for (const TableContexte& t : resume.contexte[static_cast<std::size_t>(s)])
            page += Defile(TableauContexte(t), t.legende + " \u2014 " + IsoleAttribut(station.nom));
    if (!siens.empty())
        page += "<details><summary>" + Echappe(std::string(Mot(l, Cle::ChaqueJour))) + "</summary>\n" +
                Defile(TableauJours(resume, s), std::string(Mot(l, Cle::ChaqueJour)) + " \u2014 " + IsoleAttribut(station.nom),
                       " jours") +
                "</details>\n";
    page += "</section>\n";
}

} // namespace

// The first text of each line becomes the row's heading and the rest its cells. A line without any
// text is skipped, since it has no heading to take and begin() + 1 would run past its end.
TableauPage TableauContexte(const TableContexte& t) {
    TableauPage tableau{"contexte", t.legende, t.colonnes, {}};
    for (const auto& ligne : t.lignes)
        if (!ligne.empty()) tableau.lignes.push_back({ligne[0], {ligne.begin() + 1, ligne.end()}});
    return tableau;
}

// One row per line of figures, with the group's title as a heading that spans its rows. A group of
// three lines gives a first row with a span of 3, then two rows with 0, for which TableauHtml
// writes no heading.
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

// Makes one table for each kind of station present, in the order of GenresDessines. Cells are
// worked out a column at a time, because a column is kept or dropped as a whole, and then stored
// by row.
std::vector<TableauPage> TableauxStations(const ResumeLu& resume) {
    const Langue l = resume.langue;
    std::vector<TableauPage> tableaux;
    // With a single station there is nothing to set side by side, and the empty result makes
    // PageMois leave out the block.
    if (resume.stations.size() < 2) return tableaux;
    for (const GenreDessine& genre : GenresDessines) {
        // Positions in resume.stations. The loops below number the rows by position in this list,
        // so a row i belongs to station siennes[i] in both colonne and cellules.
        std::vector<std::size_t> siennes;
        for (std::size_t s = 0; s < resume.stations.size(); ++s)
            if (resume.stations[s].genre != nullptr && resume.stations[s].genre->code == genre.code)
                siennes.push_back(s);
        if (siennes.empty()) continue;
        TableauPage t{"stations", Phrase(l, Cle::CmpStationsGenre, {Mot(l, genre.description)}),
                      {std::string(Mot(l, Cle::ColStation))}, {}};
        // Each station's cells, then only the columns one of them fills.
        std::vector<const Comparaison*> colonnes;
        std::vector<std::vector<std::string>> cellules(siennes.size());
        for (const Comparaison& c : Comparaisons) {
            if (c.genre != genre.code) continue;
            bool remplie = false;
            std::vector<std::string> colonne;
            for (const std::size_t s : siennes) {
                const Panneau* p = PanneauDe(resume, static_cast<int>(s), c.grandeur);
                // A station without the quantity still adds an empty cell, which keeps the later
                // ones on their own rows.
                colonne.push_back(p ? c.cellule(l, *p) : "");
                remplie = remplie || !colonne.back().empty();
            }
            // Decided before the heading is added, so that headings and cells stay equal in
            // number.
            if (!remplie) continue;
            t.colonnes.emplace_back(Mot(l, c.titre));
            for (std::size_t i = 0; i < siennes.size(); ++i)
                cellules[i].push_back(colonne[i].empty() ? "\u2014" : colonne[i]);
        }
        // One heading is the stations' own column: no figure was found for this kind, so it gets
        // no table.
        if (t.colonnes.size() < 2) continue;
        // The cells are moved out, which is fine as each row is read here for the last time.
        for (std::size_t i = 0; i < siennes.size(); ++i)
            t.lignes.push_back({resume.stations[siennes[i]].nom, std::move(cellules[i])});
        tableaux.push_back(std::move(t));
    }
    return tableaux;
}

// First fixes the columns from the station's panels and series, then fills one row per day by
// walking those columns. The headings in t.colonnes have the day's column in front, so they are
// one more than the entries of colonnes.
TableauPage TableauJours(const ResumeLu& resume, int station) {
    const Langue l = resume.langue;
    TableauPage t{"jours", "", {std::string(Mot(l, Cle::ColJour))}, {}, false};
    // Where a column's figures come from: a series, the side of it to read, and the doubts of that
    // side. The pointers lead into the resume, while the doubts are copied because the judgement
    // they come from ends with its panel's turn in the loop.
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
            // A single low in the month is enough to give the series two columns; days without one
            // then have an empty cell there.
            const bool avecBas = std::any_of(s.bas.begin(), s.bas.end(), [](const auto& v) { return v.has_value(); });
            // A day's figure: its range under the quantity's name, a single
            // figure under the panel's title ("Pluie du jour"), the wind's
            // under its series' ("Vent moyen max.").
            std::string titre;
            if (p.grandeur == Grandeur::Vent && !nom.empty()) {
                titre = nom;
                // Changes one byte, which suits a name that begins with an ASCII letter. The test
                // on nom above makes sure that there is a first byte.
                titre[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(titre[0])));
            } else {
                titre = std::string(Mot(l, avecBas && q.groupe != Cle::Vide ? q.groupe : q.titre)) +
                        (nom.empty() ? "" : " " + nom);
            }
            const std::string unite = p.unite.empty() ? "" : "\u00a0(" + p.unite + ")";
            if (avecBas) {
                // Each entry here goes with a heading pushed right after it; adding one without
                // the other would shift the figures under the wrong headings.
                colonnes.push_back({&p, &s, true, doutes.bas[k]});
                t.colonnes.push_back(titre + std::string(Mot(l, Cle::ColMin)) + unite);
            }
            colonnes.push_back({&p, &s, false, doutes.haut[k]});
            // A lone figure has no "max." after its title, as with a day's rain, but the wind's
            // does, even without a low beside it.
            const bool max = avecBas || p.grandeur == Grandeur::Vent;
            t.colonnes.push_back(titre + (max ? std::string(Mot(l, Cle::ColMax)) : "") + unite);
        }
    }
    // jourPresent sets the number of rows, and each series must hold at least as many days, since
    // its figures are read by the same index without a check. The hours are checked, because a
    // series may have fewer of them.
    for (std::size_t j = 0; j < resume.jourPresent.size(); ++j) {
        const int jour = static_cast<int>(j) + 1;
        LigneTableau ligne{JourSemaine(resume.an, resume.mois, jour, l) + " " + std::to_string(jour), {}};
        for (const Colonne& c : colonnes) {
            const auto& v = (c.bas ? c.serie->bas : c.serie->haut)[j];
            const auto& h = c.bas ? c.serie->hBas : c.serie->hHaut;
            std::string cellule;
            // The figure is the one read, not the one counted, so an impossible reading still
            // shows here with its mark, as in "130,0 (08:40) ⚠".
            if (v) {
                cellule = Decimal(Dixiemes(*v), DecimalesDe(c.panneau->grandeur), l);
                if (j < h.size() && h[j]) cellule += " (" + *h[j] + ")";
                cellule += MarqueCellule(c.doutes[j]);
            }
            ligne.cellules.push_back(cellule);
        }
        // A day absent from the summary keeps its row, with as many blank cells as there are
        // columns, so that the table's grid stays whole.
        if (!resume.jourPresent[j]) ligne.cellules.assign(colonnes.size(), "");
        t.lignes.push_back(std::move(ligne));
    }
    return t;
}

// Writes a table in the order caption, headings, rows, leaving out a caption or a heading row that
// has nothing in it. Texts are escaped or isolated here, so callers must hand over plain text;
// text escaped beforehand would come out escaped twice.
std::string TableauHtml(const TableauPage& t) {
    std::string html = "<table class=\"" + t.classe + "\">\n";
    if (!t.legende.empty()) html += "<caption>" + Echappe(t.legende) + "</caption>\n";
    if (!t.colonnes.empty()) {
        html += "<thead><tr>";
        // The corner over the rows' headings, when it has no words, a plain cell.
        for (const std::string& c : t.colonnes)
            html += c.empty() ? std::string("<td></td>") : "<th scope=\"col\">" + Echappe(c) + "</th>";
        html += "</tr></thead>\n";
    }
    // A figure's cell is the body's plain one, a text's is marked.
    html += "<tbody class=\"n\">\n";
    for (const LigneTableau& l : t.lignes) {
        html += "<tr>";
        // A row with 0 has no heading cell because the one above spans it; writing one would push
        // its figures a column to the right. The rowspan attribute appears from 2 on.
        if (l.lignesEntete > 0)
            html += std::string("<th scope=\"row\"") +
                    (l.lignesEntete > 1 ? " rowspan=\"" + std::to_string(l.lignesEntete) + "\"" : "") + ">" +
                    (t.nomsEnTete ? Isole(l.entete) : Echappe(l.entete)) + "</th>";
        // Only text cells carry a class: the style sheet aligns the unmarked cells of this body to
        // the right and keeps them on one line.
        for (const std::string& c : l.cellules)
            html += (EstNombre(c) ? "<td>" : "<td class=\"t\">") + Echappe(c) + "</td>";
        html += "</tr>\n";
    }
    return html + "</tbody>\n</table>\n";
}

std::string_view FeuillePage() {
    return Feuille;
}

// Kept apart from the main sheet so that PageMois adds it along with the links and leaves it out
// of a page without them. On paper the navigation is hidden.
std::string_view FeuilleLiens() {
    return R"css(nav ul{display:flex;flex-wrap:wrap;gap:4px 14px;margin:4px 0;padding:0;list-style:none}
nav a{display:inline-block;padding:6px 0;color:inherit}
a{color:inherit}
@media print{nav{display:none}}
)css";
}

// Lists the links in a fixed order: previous month, next month, year, report, index. A target that
// is missing drops its item, and the list itself is written even when no item is left.
std::string NavMois(const LiensMois& liens, int an, Langue l) {
    std::string nav = "<nav aria-label=\"" + Echappe(std::string(Mot(l, Cle::SiteNav))) + "\"><ul>\n";
    // An empty href means that there is no such page, so the item is skipped rather than written
    // as a dead link. An empty rel leaves out the attribute.
    const auto lien = [&](const std::string& href, const std::string& texte, const char* rel) {
        if (href.empty()) return;
        nav += "<li><a href=\"" + Echappe(href) + "\"" + (*rel ? std::string(" rel=\"") + rel + "\"" : "") + ">" +
               Echappe(texte) + "</a></li>\n";
    };
    const auto mois = [&](int a, int m) { return std::string(NomMois(l, m)) + " " + std::to_string(a); };
    // A year of 0 means no neighbour. The test comes before the call because the month's name is
    // looked up while the arguments are built, before lien could see an empty href.
    if (liens.anPrecedent > 0)
        lien(liens.precedent, Phrase(l, Cle::SitePrecedent, {mois(liens.anPrecedent, liens.moisPrecedent)}), "prev");
    if (liens.anSuivant > 0)
        lien(liens.suivant, Phrase(l, Cle::SiteSuivant, {mois(liens.anSuivant, liens.moisSuivant)}), "next");
    lien(liens.annee, Phrase(l, Cle::SiteAnnee, {std::to_string(an)}), "");
    lien(liens.rapport, std::string(Mot(l, Cle::SiteRapport)), "");
    lien(liens.index, std::string(Mot(l, Cle::SiteIndex)), "");
    return nav + "</ul></nav>\n";
}

// Assembles the page from top to bottom. liens may be null: the page then has neither the
// navigation nor its style rules, and is otherwise the same.
std::string PageMois(const ResumeLu& resume, DateLocale aujourdhui, const LiensMois* liens) {
    const Langue l = resume.langue;
    // Escaped once here and written as it stands in both the title and the heading.
    const std::string titre = Echappe(TitreMois(resume));
    std::string page = "<!DOCTYPE html>\n<html lang=\"" + std::string(Balise(l)) +
                       "\">\n<head>\n<meta charset=\"utf-8\"/>\n"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>\n<title>" +
                       titre + "</title>\n<style>" + Feuille + StylePalette() + StyleTextes() + "\n" +
                       std::string(liens ? FeuilleLiens() : "") +
                       "</style>\n</head>\n<body>\n" +
                       "<main>\n<header>\n" +
                       (liens ? NavMois(*liens, resume.an, l) : "") + "<h1>" + titre + "</h1>\n<p>" + Echappe(std::string(Mot(l, Cle::Stations))) + " ";
    for (std::size_t s = 0; s < resume.stations.size(); ++s)
        page += (s > 0 ? " \u00b7 " : "") + Isole(resume.stations[s].nom);
    if (resume.stations.empty()) page += Mot(l, Cle::Aucune);
    page += "</p>\n<ul class=\"notes\">\n";
    for (const std::string& note : NotesMois(resume, JourEnCours(resume, aujourdhui)))
        page += "<li>" + Isole(note) + "</li>\n";
    page += "<li>" + Echappe(std::string(Mot(l, Cle::NoteWeekend))) + "</li>\n</ul>\n</header>\n";
    // With several stations that have one, each station's month in brief in
    // one line (its first two statements) at the top.
    std::string brefs;
    // Counts the stations that earn a line, as the block is worth showing from two on; a lone
    // brief already stands in its station's own section.
    int avecBref = 0;
    // Bounded by both lists, which may differ in length. A station whose first two statements are
    // the same gets no line, since the line would say one thing twice.
    for (std::size_t s = 0; s < resume.bref.size() && s < resume.stations.size(); ++s)
        if (resume.bref[s].size() >= 2 && resume.bref[s][0] != resume.bref[s][1]) {
            ++avecBref;
            const std::string deux = resume.bref[s][0] + std::string(Mot(l, Cle::Sep)) + resume.bref[s][1];
            brefs += "<li><strong>" + Echappe(resume.stations[s].nom) + "</strong>" +
                     Echappe(Phrase(l, Cle::CtxCellule, {"", deux})) +
                     "</li>\n";
        }
    if (avecBref >= 2)
        page += "<div class=\"bref\">\n<h2>" + Echappe(std::string(Mot(l, Cle::BrefTitre))) + "</h2>\n<ul>\n" + brefs +
                "</ul>\n</div>\n";
    // The stations side by side, one small table per kind; folded away
    // beyond a few stations, so that the first screen still shows a chart.
    const std::vector<TableauPage> stations = TableauxStations(resume);
    if (!stations.empty()) {
        // Up to four stations the block starts open; from five on it starts folded.
        page += std::string("<details class=\"cote\"") + (resume.stations.size() <= 4 ? " open=\"open\"" : "") +
                "><summary>" +
                Echappe(std::string(Mot(l, Cle::StationsCote))) + "</summary>\n<div class=\"cote\">\n";
        for (const TableauPage& t : stations) page += Defile(t, t.legende);
        page += "</div>\n</details>\n";
    }
    // Runs on through all the stations, so that no two panels of the page share a number.
    int numero = 0;
    // Filled by the panels as they are drawn and read once below, so the axes can be written only
    // after the last station.
    AxesPage axes;
    for (std::size_t s = 0; s < resume.stations.size(); ++s)
        Station(page, resume, static_cast<int>(s), numero, aujourdhui, axes);
    // The axes' drawing follows the main part with a size of zero in the style sheet: it takes no
    // room, while its definitions stay there for the panels to refer to. A page whose panels
    // recorded nothing gets no such drawing.
    page += "</main>\n";
    // The panels' day axes, which each shows by reference.
    if (!axes.traits.empty() || !axes.jours.empty())
        page += "<svg class=\"axe\" aria-hidden=\"true\"><defs>\n" + AxePanneaux(resume, aujourdhui, axes) +
                "</defs></svg>\n";
    return page + "</body>\n</html>\n";
}

} // namespace rm::graphe
