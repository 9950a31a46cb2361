// The year's page, Resume-Annee_AAAA.html: per outdoor station a table of
// its months against the folder's usual, the year's line, the year's
// extremes (with the folder's records they set) and two panels, monthly
// temperature and rain against usual; links to each month, the
// neighbouring years and the index. Self-contained as the month's page is:
// its links are its only references, all to files of the same folder.
#pragma once

#include "graphe/chiffres/annee.hpp"
#include "graphe/textes.hpp"
#include "platform/platform.hpp"

#include <string>
#include <string_view>

namespace rm::graphe {

// The page of the year an of the folder's site, drawn at aujourdhui (a year
// in progress, its months as MoisMontres gives them, says so and compares to
// date: its month in progress over its days so far, against the same days of
// the other years) in langue. The same folder and date always give the same
// bytes.
std::string PageAnnee(const Site& site, int an, DateLocale aujourdhui, Langue langue);

// The years of the folder's summaries, in order.
std::vector<int> AnneesDe(const Site& site);

// A text for a page, escaped for HTML.
std::string Html(const std::string& texte);

// The sentence cle with nom as its first value and autre, encore after it,
// escaped for HTML, the name isolated as Isole does.
std::string PhraseNommee(Langue langue, Cle cle, const std::string& nom, std::string_view autre = {},
                         std::string_view encore = {});

// The head of a site's page, up to and with <main>, titled titre (not escaped),
// the page's own rules (style) after the site's.
std::string DebutPage(const std::string& titre, Langue langue, std::string_view style = {});
inline constexpr const char* FinPage = "</main>\n</body>\n</html>\n";

// "12,3 le 14" ("12.3 on the 14th"): a figure in tenths and its day.
std::string FigureLe(long long dixiemes, int jour, Langue langue);

} // namespace rm::graphe
