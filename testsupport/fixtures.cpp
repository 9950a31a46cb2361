#include "testsupport/fixtures.hpp"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace rm::test {

std::string ExportDe(const std::string& ligne1, const std::vector<std::string>& enregistrements) {
    std::string texte = ligne1 + "\r\n";
    for (int i = 2; i <= 7; ++i) texte += "header " + std::to_string(i) + "\r\n";
    for (const std::string& e : enregistrements) texte += e + "\r\n";
    return texte;
}

std::string Enregistrement(const std::string& horodatage, const std::vector<std::string>& champs) {
    std::string texte = horodatage;
    for (const std::string& c : champs) texte += ";" + c;
    return texte;
}

std::string Contenu(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

std::string Source(const std::string& relatif) { return std::string(RM_SOURCE_DIR) + "/" + relatif; }

FichierTexte::FichierTexte(std::string contenu, std::size_t morceau, int codeFin)
    : contenu_(std::move(contenu)), morceau_(morceau), codeFin_(codeFin) {}

int FichierTexte::Lit(char* tampon, std::size_t taille, std::size_t& lus) {
    if (pos_ == contenu_.size() && codeFin_ != 0) return codeFin_;
    lus = std::min({taille, morceau_, contenu_.size() - pos_});
    std::memcpy(tampon, contenu_.data() + pos_, lus);
    pos_ += lus;
    return 0;
}

} // namespace rm::test
