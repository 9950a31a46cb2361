#include "graphe/lecture.hpp"

#include "summary/cellules.hpp"

#include <algorithm>

namespace rm::graphe {

namespace {

constexpr std::string_view Coupure = "\u2026";

// Drops the end of a cut cell that is an unfinished UTF-8 sequence.
void FinitAuCaractere(std::string& contenu, std::size_t debutCellule) {
    const auto octet = [&](std::size_t k) { return static_cast<unsigned char>(contenu[k]); };
    std::size_t tete = contenu.size();
    while (tete > debutCellule && contenu.size() - tete < 3 && (octet(tete - 1) & 0xC0) == 0x80) --tete;
    if (tete == debutCellule) return;
    --tete; // the sequence's first byte
    const unsigned char c = octet(tete);
    const std::size_t longueur = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    if (contenu.size() - tete < longueur) contenu.resize(tete);
}

} // namespace

Lecture LitResumeBorne(FichierLecture& fichier, std::string& contenu, int& code) {
    const std::size_t cellulesMax = CellulesStationsMax, resteMax = TailleApresStationsMax;
    char tampon[1 << 16];
    bool stations = true;        // still in the station row
    std::size_t cellules = 1;    // cells of the station row begun
    std::size_t debutCellule = 0, finStations = 0;
    bool coupee = false;
    for (;;) {
        std::size_t lus = 0;
        code = fichier.Lit(tampon, sizeof tampon, lus);
        if (code != 0) return Lecture::Illisible;
        if (lus == 0) break;
        std::size_t i = 0;
        for (; stations && i < lus; ++i) {
            const char c = tampon[i];
            if (c == ';' || c == '\n') {
                if (coupee) contenu += Coupure;
                coupee = false;
                contenu += c;
                debutCellule = contenu.size();
                if (c == '\n') {
                    stations = false;
                    finStations = contenu.size();
                } else if (++cellules > cellulesMax) {
                    return Lecture::TropDeCellules;
                }
            } else if (coupee) {
                continue;
            } else if (contenu.size() - debutCellule < LongueurCelluleStations) {
                contenu += c;
            } else {
                coupee = true;
                FinitAuCaractere(contenu, debutCellule);
            }
        }
        if (!stations && contenu.size() - finStations + (lus - i) > resteMax) return Lecture::TropGrand;
        contenu.append(tampon + i, lus - i);
    }
    if (coupee) contenu += Coupure;
    code = fichier.Ferme();
    return code == 0 ? Lecture::Lu : Lecture::Illisible;
}

} // namespace rm::graphe
