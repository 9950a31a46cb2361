/*
 * Builds the whole index as one string, from the latest month's brief down to the tables of years
 * by months. The brief reads the last entry of site.mois; the tables then walk stations, years and
 * months, looking up each month's summary and its usual in the site. In each cell the departure
 * picks the colour class, while suspect figures raise a flag shared by all the tables. That flag
 * is settled once the last cell is written, so its note goes back into the header at an offset
 * remembered earlier.
 */
#include "graphe/dessin/index_page.hpp"

#include "graphe/chiffres/chiffres.hpp"
#include "graphe/chiffres/qualite.hpp"
#include "graphe/dessin/annee_page.hpp"
#include "graphe/chiffres/site.hpp"
#include "graphe/textes.hpp"
#include "graphe/dessin/xml.hpp"
#include "graphe/modele/dates.hpp"

#include <algorithm>

namespace rm::graphe {

namespace {

// The departure's classes, a degree wide, from blue (colder) to red
// (warmer): a diverging scale that readers of every common colour
// blindness tell apart, with text dark on the light ones and light on the
// dark ones.
constexpr const char* Echelle = R"css(
table.index td{padding:0;text-align:center;min-width:58px}
table.index td a{display:block;padding:3px 4px;text-decoration:none;color:#111111;line-height:1.25}
table.index small{display:block;font-size:11px}
.e-3{background:#2166ac}.e-3 a{color:#ffffff!important}
.e-2{background:#67a9cf}.e-1{background:#d1e5f0}.e0{background:#f7f7f7}
.e1{background:#fddbc7}.e2{background:#ef8a62}
.e3{background:#b2182b}.e3 a{color:#ffffff!important}
td.sans a{color:var(--texte)!important}
.bref{margin:6px 0 10px}
)css";

// Rounds tenths to the nearest degree, halves away from zero: 4 gives 0, 14 gives (14 + 5) / 10 =
// 1 and 15 gives 2. A negative departure is negated before the division, because integer division
// truncates toward zero; -15 thus gives -2, the mirror of 15.
int Classe(long long ecart) {
    // Tenths of a degree: within half a degree of the usual is class 0.
    const long long c = ecart >= 0 ? (ecart + 5) / 10 : -((-ecart + 5) / 10);
    // The style sheet has rules from e-3 to e3, so a departure of 6.0 degrees, class 6 before this
    // line, must come down to 3 to be coloured.
    return static_cast<int>(std::clamp<long long>(c, -3, 3));
}

std::string Nb(long long dixiemes, Langue l) {
    return Decimal(dixiemes, 1, l);
}

} // namespace

std::string PageIndex(const Site& site, DateLocale aujourdhui, Langue l) {
    const std::string titre(Mot(l, Cle::IdxTitre));
    // The index's own rules, after the pages'.
    std::string page = DebutPage(titre, l, Echelle);
    page += "<header>\n<h1>" + Html(titre) + "</h1>\n";
    // back() below needs at least one month, so an empty site ends here, with its header closed
    // and no table.
    if (site.mois.empty()) {
        page += "<p>" + Html(std::string(Mot(l, Cle::IdxAucun))) + "</p>\n</header>\n";
        return page + FinPage;
    }
    // Taken as the latest because it stands last: site.mois must run from the oldest month to the
    // newest.
    const MoisSite& dernier = site.mois.back();
    const std::string nomDernier = std::string(NomMois(l, dernier.mois)) + " " + std::to_string(dernier.an);
    const int enCours = JourEnCours(dernier.an, dernier.mois, aujourdhui);
    page += "<section class=\"bref\">\n<h2>" +
            Html(enCours > 0 ? Phrase(l, Cle::IdxEnCours, {nomDernier, Quantieme(l, enCours)})
                             : Phrase(l, Cle::IdxDernier, {nomDernier})) +
            "</h2>\n<ul>\n";
    for (const StationBilan& s : dernier.stations) {
        // The figures of the month's own month in brief, so that the two agree.
        const ChiffresBref& b = s.bilan.bref;
        // Each figure the station has adds a piece of its own, so the joined list shows no gap or
        // stray comma for those it lacks.
        std::vector<std::string> morceaux;
        // A figure that counts a suspect one (graphe/chiffres/qualite.hpp) says so.
        const auto marque = [&](bool suspect) { return MarqueTexte(suspect ? Doute::Suspect : Doute::Aucun, l); };
        if (b.moyenne) morceaux.push_back(Phrase(l, Cle::IdxBrefTemp, {Nb(*b.moyenne, l)}) + marque(b.moyenneSuspecte));
        // A day of 0 stands for no extreme in the month and drops the piece.
        for (const auto& [e, cle] :
             {std::pair{Extremum::MaxMax, Cle::IdxBrefMax}, std::pair{Extremum::MinMin, Cle::IdxBrefMin}})
            if (const ChiffresBref::Jour& j = b.jours[static_cast<std::size_t>(e)]; j.jour.jour != 0)
                morceaux.push_back(Phrase(l, cle, {Nb(j.jour.dixiemes, l), Quantieme(l, j.jour.jour)}) +
                                   marque(j.suspect));
        if (b.pluie) morceaux.push_back(Phrase(l, Cle::IdxBrefPluie, {Nb(*b.pluie, l)}));
        std::string figures;
        for (std::size_t i = 0; i < morceaux.size(); ++i) figures += (i ? ", " : "") + morceaux[i];
        page += "<li>" + PhraseNommee(l, Cle::IdxBref, s.nom, figures) + "</li>\n";
    }
    page += "</ul>\n";
    if (site.APageMois(dernier.an, dernier.mois))
        page += "<p><a href=\"" + Html(NomPageMois(dernier.an, dernier.mois)) + "\">" +
                Html(Phrase(l, Cle::IdxVoir, {nomDernier})) + "</a></p>\n";
    page += "</section>\n";
    page += "<p class=\"notes\">" + Html(std::string(Mot(l, Cle::IdxLegende))) + "</p>\n";
    // Later text is appended after this offset, which therefore stays valid until the note on
    // suspect figures is inserted here, ahead of the site's own notes.
    const std::size_t notes = page.size();
    bool suspect = false;
    for (const std::string& note : site.notes) page += "<p class=\"notes\">" + Isole(note) + "</p>\n";
    page += "</header>\n";
    const std::vector<int> ans = AnneesDe(site);
    int numero = 0;
    for (const std::string& nom : site.Stations()) {
        page += "<section class=\"station\" id=\"station-" + std::to_string(++numero) + "\">\n<h2>" + Isole(nom) +
                "</h2>\n<div class=\"defile\" tabindex=\"0\" role=\"region\" aria-label=\"" +
                Html(Phrase(l, Cle::IdxTable, {IsoleAttribut(nom)})) + "\">\n<table class=\"index\">\n<caption>" +
                PhraseNommee(l, Cle::IdxTable, nom) + "</caption>\n<thead><tr><th scope=\"col\">" +
                Html(std::string(Mot(l, Cle::IdxColAn))) + "</th>";
        for (int m = 1; m <= 12; ++m) page += "<th scope=\"col\">" + Html(std::string(NomMois(l, m))) + "</th>";
        page += "</tr></thead>\n<tbody>\n";
        // Walked backwards, so that the last year of ans makes the top row.
        for (auto an = ans.rbegin(); an != ans.rend(); ++an) {
            page += "<tr><th scope=\"row\">" +
                    (site.APageAnnee(*an)
                         ? "<a href=\"" + Html(NomPageAnnee(*an)) + "\">" + std::to_string(*an) + "</a>"
                         : std::to_string(*an)) +
                    "</th>";
            for (int m = 1; m <= 12; ++m) {
                const BilanMois* b = site.Trouve(nom, *an, m);
                // Tells a month the site does not hold, left as a blank cell, from one it holds
                // without a figure for this station, which gets a dash and can still link to its
                // page.
                const bool la = std::any_of(site.mois.begin(), site.mois.end(),
                                            [&](const MoisSite& ms) { return ms.an == *an && ms.mois == m; });
                if (!la) {
                    page += "<td></td>";
                    continue;
                }
                std::optional<long long> ecart;
                bool ecartSuspect = false;
                // A month in progress against the same days of the other years.
                if (b && b->moyenne && b->jusqua > 0) {
                    if (const UsuelAuJour u = UsuelJusqua(site, nom, *b); u.face.moyenne) {
                        ecart = u.face.moyenne->ecart;
                        ecartSuspect = u.suspectTemp || b->suspects(Champ::Moyenne);
                    }
                } else if (b && b->moyenne && b->joursTemp >= JoursPourAnnee)
                    if (const auto u = UsuelDe(site, nom, m, *an, Usage::Moyenne)) {
                        // In tenths: a mean of 124 against a usual of 110 gives 14, hence class 1.
                        // The departure is suspect as soon as either of its two sides counts a
                        // suspect figure.
                        ecart = *b->moyenne - u->dixiemes;
                        ecartSuspect = u->suspect || b->suspects(Champ::Moyenne);
                    }
                // A negative class keeps its sign in the name, as in e-2, which is how the style
                // sheet spells it.
                const std::string classe = ecart ? "e" + std::to_string(Classe(*ecart)) : "sans";
                // A figure that counts a suspect one carries the cell's mark.
                const auto marque = [&](bool oui) {
                    suspect = suspect || oui;
                    return oui ? MarqueCellule(Doute::Suspect) : std::string();
                };
                std::string contenu;
                if (b && b->moyenne)
                    contenu += Html(Nb(*b->moyenne, l) + " \u00b0C" + marque(b->suspects(Champ::Moyenne)));
                if (ecart) contenu += "<small>" + Html(Ecart(*ecart, 1, l) + marque(ecartSuspect)) + "</small>";
                if (b && b->pluie)
                    contenu += "<small>" + Html(Nb(*b->pluie, l) + " mm" + marque(b->suspects(Champ::Pluie))) + "</small>";
                if (contenu.empty()) contenu = "\u2014";
                // A month without a page still gets an anchor, one without href, because the
                // cell's padding and text colours are set on the anchor.
                page += "<td class=\"" + classe + "\">" +
                        (site.APageMois(*an, m) ? "<a href=\"" + Html(NomPageMois(*an, m)) + "\">" + contenu + "</a>"
                                                : "<a>" + contenu + "</a>") +
                        "</td>";
            }
            page += "</tr>\n";
        }
        page += "</tbody>\n</table>\n</div>\n</section>\n";
    }
    if (suspect) page.insert(notes, "<p class=\"notes\">" + Html(std::string(Mot(l, Cle::AnSuspects))) + "</p>\n");
    return page + FinPage;
}

} // namespace rm::graphe
