/*
 * Builds export texts, moves whole files to and from disk, and supplies temporary folders and a
 * reader that works from memory. Files are opened in binary mode, so line ends stay as given.
 * Failures to write or to make a folder throw, whereas an unreadable file just gives an empty
 * text.
 */
#include "testsupport/fixtures.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace rm::test {

std::string ExportDe(const std::string& ligne1, const std::vector<std::string>& enregistrements) {
    std::string texte = ligne1 + "\r\n";
    for (int i = 2; i <= 7; ++i) texte += "header " + std::to_string(i) + "\r\n";
    for (const std::string& e : enregistrements) texte += e + "\r\n";
    return texte;
}

std::string ExempleExport(int jours, int parJour) {
    std::string e = "Date;INT Salon;7;BAR Mer;8;x\r\n";
    for (int i = 2; i <= 7; ++i) e += "en-tete " + std::to_string(i) + "\r\n";
    for (int j = 1; j <= jours; ++j) {
        for (int r = 0; r < parJour; ++r) {
            // Day 1 is written as 02 and day 28 as 01. Records are five minutes apart, so r = 13
            // gives 01:05, and times repeat after 288 records.
            char ligne[96];
            std::snprintf(ligne, sizeof ligne, "%02d/03/2024 %02d:%02d;%d.5;%d.0;101%d.2;x;100%d.0\r\n", j % 28 + 1,
                          r / 12 % 24, r % 12 * 5, 18 + r % 5, 40 + r % 9, r % 7, r % 3);
            e += ligne;
        }
    }
    return e;
}

std::string Enregistrement(const std::string& horodatage, const std::vector<std::string>& champs) {
    std::string texte = horodatage;
    for (const std::string& c : champs) texte += ";" + c;
    return texte;
}

std::string Contenu(const std::filesystem::path& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void EcritFichier(const std::filesystem::path& chemin, const std::string& contenu) {
    std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
    f.write(contenu.data(), static_cast<std::streamsize>(contenu.size()));
    // Flushed here because the stream's destructor would hide a failed write.
    if (!f.flush()) throw std::runtime_error("cannot write " + chemin.string());
}

// The name is drawn at random, so that test programs running side by side
// (each of them counting from the same start) do not meet.
DossierTemp::DossierTemp() {
    static std::mt19937_64 hasard{std::random_device{}()};
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int essai = 0; essai < 100; ++essai) {
        chemin_ = base / ("rm-essai-" + std::to_string(hasard() % 1000000000000));
        // False means the name is taken, so another is drawn; other errors throw.
        if (std::filesystem::create_directory(chemin_)) return;
    }
    throw std::runtime_error("cannot make a temporary folder in " + base.string());
}

DossierTemp::~DossierTemp() {
    // With an error code remove_all reports instead of throwing, which a destructor must not do.
    std::error_code ignore;
    std::filesystem::remove_all(chemin_, ignore);
}

std::string Source(const std::string& relatif) { return std::string(RM_SOURCE_DIR) + "/" + relatif; }

std::string ResumeEnCours() { return Contenu(Source("testdata/graphe/en-cours.csv")); }

std::string ImageEnCours() { return Contenu(Source("testdata/graphe/en-cours.svg")); }

FichierTexte::FichierTexte(std::string contenu, std::size_t morceau, int codeFin)
    : contenu_(std::move(contenu)), morceau_(morceau), codeFin_(codeFin) {}

int FichierTexte::Lit(char* tampon, std::size_t taille, std::size_t& lus) {
    // The failure comes only after every byte has been given, so empty content fails on the first
    // read. With codeFin at 0, the end is a successful read of 0 bytes.
    if (pos_ == contenu_.size() && codeFin_ != 0) return codeFin_;
    lus = std::min({taille, morceau_, contenu_.size() - pos_});
    std::memcpy(tampon, contenu_.data() + pos_, lus);
    pos_ += lus;
    return 0;
}

} // namespace rm::test
