#include "export/tampon_lignes.hpp"

#include "platform/echec.hpp"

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

bool TamponLignes::Remplit() {
    if (epuise_) return false;
    if (pos_ > 0) {
        std::memmove(tampon_.get(), tampon_.get() + pos_, fin_ - pos_);
        fin_ -= pos_;
        pos_ = 0;
    }
    if (fin_ == capacite_) {
        // A line longer than the buffer: the buffer grows to hold it.
        std::unique_ptr<char[]> plusGrand = Tampon(capacite_ * 2);
        std::memcpy(plusGrand.get(), tampon_.get(), fin_);
        tampon_ = std::move(plusGrand);
        capacite_ *= 2;
    }
    std::size_t lus = 0;
    const int code = fichier_.Lit(tampon_.get() + fin_, capacite_ - fin_, lus);
    if (code != 0)
        EchecEntreeSortie(code, "LitLigne", "in reading " + nom_ + ", line " + std::to_string(numeroLigne_ + 1));
    fin_ += lus;
    // The end mark after the last byte held, and a margin of known bytes.
    std::memset(tampon_.get() + fin_, 0, Marge);
    if (lus == 0) {
        epuise_ = true;
        return false;
    }
    return true;
}

bool TamponLignes::FinExport() {
    if (pos_ == fin_ && !Remplit()) return true;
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
