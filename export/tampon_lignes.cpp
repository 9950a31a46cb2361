#include "export/tampon_lignes.hpp"

#include "platform/echec.hpp"

#include <algorithm>
#include <cstring>

namespace rm {

namespace {

// A buffer whose bytes are left as the allocator gives them: a large one
// comes as pages not yet touched, and the file's bytes are the first written.
std::unique_ptr<char[]> Tampon(std::size_t taille) { return std::unique_ptr<char[]>(new char[taille + TamponLignes::Marge]); }

} // namespace

TamponLignes::TamponLignes(FichierLecture& fichier, std::string nom, std::size_t taille)
    : fichier_(fichier), nom_(std::move(nom)), tampon_(Tampon(taille)), capacite_(taille) {
    std::memset(tampon_.get(), 0, Marge);
}

std::size_t TamponLignes::Lit() {
    std::size_t lus = 0;
    const int code = fichier_.Lit(tampon_.get() + fin_, capacite_ - fin_, lus);
    if (code != 0)
        EchecEntreeSortie(code, "LitLigne", "in reading " + nom_ + ", line " + std::to_string(numeroLigne_ + 1));
    return lus;
}

std::size_t TamponLignes::AttendSuite() {
    fichier_.Patiente(AttenteMs);
    const std::size_t lus = Lit();
    if (lus > 0 && ++attentes_ >= AttentesMax) {
        laissee_ = true;
        return 0;
    }
    return lus;
}

void TamponLignes::NoteFinsDeLigne(std::size_t lus) {
    for (std::size_t i = fin_; i > fin_ - lus; --i) {
        const char c = tampon_[i - 1];
        if (c == '\n' || c == '\r' || c == 26) {
            complet_ = i;
            return;
        }
    }
}

bool TamponLignes::Remplit() {
    if (epuise_) return false;
    if (pos_ > 0) {
        std::memmove(tampon_.get(), tampon_.get() + pos_, fin_ - pos_);
        fin_ -= pos_;
        complet_ = complet_ > pos_ ? complet_ - pos_ : 0;
        pos_ = 0;
    }
    if (fin_ == capacite_) {
        if (capacite_ >= LongueurLigneMax)
            EchecExport("Line longer than " + std::to_string(LongueurLigneMax) + " bytes", "LitLigne",
                        "in reading " + nom_ + ", line " + std::to_string(numeroLigne_ + 1));
        // A line longer than the buffer: the buffer grows to hold it.
        const std::size_t taille = std::min(capacite_ * 2, std::max(capacite_, LongueurLigneMax));
        std::unique_ptr<char[]> plusGrand = Tampon(taille);
        std::memcpy(plusGrand.get(), tampon_.get(), fin_);
        tampon_ = std::move(plusGrand);
        capacite_ = taille;
    }
    std::size_t lus = Lit();
    if (lus == 0 && fin_ > std::max(pos_, complet_)) lus = AttendSuite();
    fin_ += lus;
    NoteFinsDeLigne(lus);
    // The end mark after the last byte held, and a margin of known bytes.
    std::memset(tampon_.get() + fin_, 0, Marge);
    if (lus == 0) {
        epuise_ = true;
        return false;
    }
    return true;
}

bool TamponLignes::FinExport() {
    if (pos_ < complet_) return tampon_[pos_] == 26;
    while (pos_ >= complet_ && Remplit()) {}
    if (pos_ == fin_ || (laissee_ && pos_ >= complet_)) return true;
    return tampon_[pos_] == 26;
}

std::string_view TamponLignes::ConsommeLigne(std::size_t longueur) {
    std::size_t apres = longueur;
    if (pos_ + apres < fin_) {
        const char c = tampon_[pos_ + apres];
        if (c == '\n') {
            ++apres;
        } else if (c == '\r') {
            ++apres;
            if (pos_ + apres == fin_) Remplit(); // keeps the line at pos_
            if (pos_ + apres < fin_ && tampon_[pos_ + apres] == '\n') ++apres;
        }
    }
    const char* ligne = tampon_.get() + pos_;
    pos_ += apres;
    ++numeroLigne_;
    return {ligne, longueur};
}

} // namespace rm
