#include "graphe/modele/lecture.hpp"

namespace rm::graphe {

LectureBornee LitResumeBorne(FichierLecture& fichier, std::string& contenu, int& code) {
    BornesResume bornes(LongueurCelluleStations);
    char tampon[1 << 16];
    for (;;) {
        std::size_t lus = 0;
        code = fichier.Lit(tampon, sizeof tampon, lus);
        if (code != 0) return LectureBornee::Illisible;
        if (lus == 0) break;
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
