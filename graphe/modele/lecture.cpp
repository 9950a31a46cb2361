#include "graphe/modele/lecture.hpp"

#include <algorithm>

namespace rm::graphe {

LectureBornee LitResumeBorne(FichierLecture& fichier, std::string& contenu, int& code) {
    BornesResume bornes(LongueurCelluleStations);
    char tampon[1 << 16];
    std::size_t restent = OctetsStationsMax + TailleApresStationsMax;
    for (;;) {
        std::size_t lus = 0;
        // One byte past the bound is asked for, to tell a file of that very
        // size from a longer one.
        code = fichier.Lit(tampon, std::min(sizeof tampon, restent + 1), lus);
        if (code != 0) return LectureBornee::Illisible;
        if (lus == 0) break;
        if (lus > restent) return LectureBornee::TropGrand;
        restent -= lus;
        switch (bornes.Ajoute({tampon, lus}, contenu)) {
        case BornesResume::Etat::Lu: break;
        case BornesResume::Etat::TropDeCellules: return LectureBornee::TropDeCellules;
        case BornesResume::Etat::TropGrand: return LectureBornee::TropGrand;
        }
    }
    bornes.Finit(contenu);
    code = fichier.Ferme();
    return code == 0 ? LectureBornee::Lu : LectureBornee::Illisible;
}

} // namespace rm::graphe
