// The month's page: one self-contained HTML5 file (inline CSS and SVG, no
// script, no outside reference) for a desktop, a phone and A4 paper, made of
// the picture's panels and the month in numbers as tables.
#pragma once

#include "graphe/modele/resume_lu.hpp"
#include "platform/platform.hpp"

#include <string>
#include <vector>

namespace rm::graphe {

// A table of the page: its caption, its column headings and its rows, each a
// heading cell and its data cells (texts in UTF-8, not escaped). A block that
// quotes more of the month adds rows here.
struct LigneTableau {
    std::string entete;
    std::vector<std::string> cellules;
    int lignesEntete = 1; // how many rows the heading cell spans (the rows after it give none)
};
struct TableauPage {
    std::string classe, legende;
    std::vector<std::string> colonnes; // empty for a table without a heading row
    std::vector<LigneTableau> lignes;
    // Whether the rows' headings may hold a name from the summary, each then
    // isolated from the text around it; the days' own names need not be.
    bool nomsEnTete = true;
};

// The month in numbers of one station (index into resume.stations): one row
// per statement, under its group's heading.
TableauPage TableauChiffres(const ResumeLu& resume, int station);

// The stations side by side: one table per kind of station present, one row
// per station of that kind, the columns of that kind (outdoor: highest,
// lowest and mean temperature, rain, strongest gust, solar energy; soil;
// indoor; barometer) that one of them fills. None with fewer than two
// stations.
std::vector<TableauPage> TableauxStations(const ResumeLu& resume);

// Every day of one station, one row each, a column per figure its panels draw.
TableauPage TableauJours(const ResumeLu& resume, int station);

// A table of the month in context (ResumeLu::contexte) as a table of the page.
TableauPage TableauContexte(const TableContexte& table);

// The table as HTML.
std::string TableauHtml(const TableauPage& tableau);

// The links of a month's page to the rest of the folder's site, as file
// names of the same folder: the months before and after it that have a
// summary (an 0 for none), its year's page, its text report and the index.
struct LiensMois {
    int anPrecedent = 0, moisPrecedent = 0, anSuivant = 0, moisSuivant = 0;
    std::string precedent, suivant, annee, rapport, index;
};

// The links as a <nav> of the page, in langue; an is the month's year.
std::string NavMois(const LiensMois& liens, int an, Langue langue);

// The style sheet of the site's pages, as the month's page has it, and the
// rules its links add.
std::string_view FeuillePage();
std::string_view FeuilleLiens();

// The page of the month, drawn at aujourdhui as DessineMois draws the
// picture. The same summary and date always give the same bytes. With
// liens, the page links to the site's other pages; without, it has no link.
std::string PageMois(const ResumeLu& resume, DateLocale aujourdhui, const LiensMois* liens = nullptr);

} // namespace rm::graphe
