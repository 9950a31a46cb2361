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
};

// The month in numbers of one station (index into resume.stations): one row
// per statement, under its group's heading.
TableauPage TableauChiffres(const ResumeLu& resume, int station);

// The stations side by side, one row each: their month's highest and lowest
// temperature, rain, strongest gust, ... where they have them. Empty (no rows)
// with fewer than two stations.
TableauPage TableauStations(const ResumeLu& resume);

// Every day of one station, one row each, a column per figure its panels draw.
TableauPage TableauJours(const ResumeLu& resume, int station);

// A table of the month in context (ResumeLu::contexte) as a table of the page.
TableauPage TableauContexte(const TableContexte& table);

// The table as HTML.
std::string TableauHtml(const TableauPage& tableau);

// The page of the month, drawn at aujourdhui as DessineMois draws the
// picture. The same summary and date always give the same bytes.
std::string PageMois(const ResumeLu& resume, DateLocale aujourdhui);

} // namespace rm::graphe
