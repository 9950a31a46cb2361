/*
 * Turns one finished day into a text line: EnregJour walks the stations from 1 and the columns of
 * each one's kind, formats and pads each value through the helpers of format.hpp, passes the whole
 * line through RemplaceAbsents, then keeps a copy.
 */
#include "summary/enreg_jour.hpp"

#include "summary/cellules.hpp"
#include "summary/format.hpp"

#include <cstring>

namespace rm {

void RemplaceAbsents(std::string& ligne) {
    std::size_t pos = 0;
    while ((pos = ligne.find(TexteAbsent, pos)) != std::string::npos) {
        // Overwriting in place works because both texts are six characters long, so no later cell
        // moves.
        std::memcpy(ligne.data() + pos, MarqueAbsente.data(), MarqueAbsente.size());
        pos += TexteAbsent.size();
    }
}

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
            switch (c.forme) {
            case Forme::Decimale: AjouteDecimal(FigureJour(f, c.figure), texte); break;
            case Forme::Entiere: AjouteEntier(FigureJour(f, c.figure), texte); break;
            case Forme::Heure: texte = f.heures[c.temps].Vue(); break;
            }
            AjouteComplChamp(texte, ligne);
            ligne += ';';
        }
    }
    // Works on the raw line, so a date containing "9999.0" changes too, while a whole-number
    // "9999" stays. It must run before the copy is stored.
    RemplaceAbsents(ligne);
    ++jours.NbEnreg;
    jours.TabLigneEnreg.push_back(ligne);
}

} // namespace rm
