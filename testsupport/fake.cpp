#include "testsupport/fake.hpp"

#include <algorithm>
#include <cstring>

namespace rm {

namespace {

class LectureFactice final : public FichierLecture {
public:
    LectureFactice(const std::string& contenu, PlateformeFactice& p, const std::vector<std::string>* ajouts)
        : contenu_(contenu), p_(p), ajouts_(ajouts) {}
    int Lit(char* tampon, std::size_t taille, std::size_t& lus) override {
        if (p_.echecLectureApres && pos_ >= *p_.echecLectureApres) return p_.codeLecture;
        std::size_t n = std::min({taille, p_.bloc, contenu_.size() - pos_});
        if (p_.echecLectureApres) n = std::min(n, *p_.echecLectureApres - pos_);
        std::memcpy(tampon, contenu_.data() + pos_, n);
        pos_ += n;
        lus = n;
        return 0;
    }
    int Ferme() override { return 0; }
    void Patiente(int millisecondes) override {
        ++p_.patiences;
        p_.msPatientes += millisecondes;
        if (ajouts_ != nullptr && suivant_ < ajouts_->size()) contenu_ += (*ajouts_)[suivant_++];
    }

private:
    std::string contenu_;
    PlateformeFactice& p_;
    const std::vector<std::string>* ajouts_;
    std::size_t suivant_ = 0; // the next of ajouts_ to add
    std::size_t pos_ = 0;
};

class EcritureFactice final : public FichierEcriture {
public:
    EcritureFactice(std::string& contenu, const PlateformeFactice& p) : contenu_(contenu), p_(p) {}
    int Ecrit(const char* octets, std::size_t taille) override {
        if (p_.echecEcritureApres && contenu_.size() + taille > *p_.echecEcritureApres) {
            contenu_.append(octets, *p_.echecEcritureApres - std::min(contenu_.size(), *p_.echecEcritureApres));
            return p_.codeEcriture;
        }
        contenu_.append(octets, taille);
        return 0;
    }
    int Ferme() override { return p_.codeFermeture; }

private:
    std::string& contenu_;
    const PlateformeFactice& p_;
};

} // namespace

int PlateformeFactice::OuvreLecture(const std::string& chemin, std::unique_ptr<FichierLecture>& fichier, Liens) {
    if (const auto r = refus.find(chemin); r != refus.end()) return r->second;
    const auto f = fichiers.find(chemin);
    if (f == fichiers.end()) return 2;
    const auto a = ajouts.find(chemin);
    fichier = std::make_unique<LectureFactice>(f->second, *this, a == ajouts.end() ? nullptr : &a->second);
    return 0;
}

int PlateformeFactice::CreeEcriture(const std::string& chemin, std::unique_ptr<FichierEcriture>& fichier) {
    if (const auto r = refus.find(chemin); r != refus.end()) return r->second;
    std::string& contenu = fichiers[chemin];
    contenu.clear();
    fichier = std::make_unique<EcritureFactice>(contenu, *this);
    return 0;
}

} // namespace rm
