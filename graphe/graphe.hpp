// The run of resume-mois-graphe: which summary to read, the folder opened
// once, the summary read, put in context and drawn as a picture and a page,
// with the site around it (the month's text report, its year's page and
// report, the folder's index), or the whole folder with --tous, and each file
// put in place of an older one.
#pragma once

#include "platform/platform.hpp"

#include <string>
#include <vector>

namespace rm::graphe {

// "Resume-Mois_2024-03.svg" for "Resume-Mois_2024-03.csv": the picture's path
// beside its summary (".svg" added when the name does not end in ".csv").
std::string CheminImage(const std::string& resume);

// "Resume-Mois_2024-03.html": the page's path beside its summary, as the picture's.
std::string CheminPage(const std::string& resume);

// Runs the program with its arguments (without the program's name): none for
// the current report period's summary in the current folder, one for a named
// summary, "--tous" for every summary of the current folder and its whole
// site, "--help" for the usage. Opens the summary's folder once, reads
// the summary from it within the bounds of graphe/modele/lecture.hpp, and
// from it too the earlier months' summaries that set the month in context
// (graphe/modele/mois_anterieurs.hpp), and writes the picture and the page
// (a month's summary named as the period's with its site's files, the month
// before it drawn again for its link forward), each into a new temporary
// file of that folder renamed over the old one, so that a failure (a lack of
// memory included) keeps the old file and leaves no temporary file. Never writes the summary. Returns the exit
// status: 0 done, 1 the summary missing, unreadable, too large or not a
// summary, or the picture not written (with a message on standard error
// naming the file and the reason), 2 a wrong command line.
int ExecuteGraphe(Plateforme& plateforme, const std::vector<std::string>& arguments);

} // namespace rm::graphe
