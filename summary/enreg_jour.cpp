/*
 * Renders a finished day into a reused line buffer, station by station and column by column, then
 * stores a copy.
 */
#include "summary/enreg_jour.hpp"

#include "summary/cellules.hpp"

namespace rm {

void EnregJour(const TableStations& stations, std::string_view DateCour, const StatsJour& stats,
               JoursEnreg& jours) {
    std::string& ligne = jours.LigneEnreg;
    ligne.assign(DateCour);
    ligne += ';';
    std::string texte;
    for (int N = 1; N <= stations.nbstations; ++N) {
        const FiguresStation& f = stats.TabFigures[N];
        for (const Colonne& c : stations.TabGenreStations[N]->colonnes) {
            texte.clear();
            AjouteCellule(f, c, texte);
            AjouteComplChamp(texte, ligne);
            ligne += ';';
        }
    }
    // Runs on the joined line, so a match is replaced wherever it stands, even across a cell's
    // edge.
    RemplaceAbsents(ligne);
    ++jours.NbEnreg;
    jours.TabLigneEnreg.push_back(ligne);
}

} // namespace rm
