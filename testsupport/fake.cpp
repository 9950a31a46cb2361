/*
 * Keeps files in memory as texts in the map fichiers, keyed by folder plus name, so that opens,
 * writes, renames and failures play out without a disk. OuvreDossierDe gives a folder object,
 * whose opens come back to the platform under the folder's current path. That path is one shared
 * string, held by the folder and its temporary files and rewritten in place by DeplaceDossier.
 * Writers refer to the map's own text, so its entry must outlive their writes, as the platform
 * must outlive the objects it hands out.
 */
#include "testsupport/fake.hpp"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace rm {

namespace {

// Reads a copy taken at the open: later writes to the map do not reach it, and what Patiente
// appends stays out of the map. lusEnTout_ refers into octetsLus, so it adds up over successive
// opens of a path.
class LectureFactice final : public FichierLecture {
public:
    LectureFactice(const std::string& contenu, PlateformeFactice& p, const std::vector<std::string>* ajouts,
                   std::size_t& lusEnTout)
        : contenu_(contenu), p_(p), ajouts_(ajouts), lusEnTout_(lusEnTout) {}
    int Lit(char* tampon, std::size_t taille, std::size_t& lus) override {
        // Failing here first keeps the subtraction below from wrapping around. With 20 bytes of
        // text, a limit of 10 and bloc at 4, reads give 4, 4 and 2 bytes, then codeLecture with
        // lus untouched.
        if (p_.echecLectureApres && pos_ >= *p_.echecLectureApres) return p_.codeLecture;
        std::size_t n = std::min({taille, p_.bloc, contenu_.size() - pos_});
        if (p_.echecLectureApres) n = std::min(n, *p_.echecLectureApres - pos_);
        std::memcpy(tampon, contenu_.data() + pos_, n);
        pos_ += n;
        lus = n;
        lusEnTout_ += n;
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
    std::size_t& lusEnTout_;
};

class EcritureFactice final : public FichierEcriture {
public:
    EcritureFactice(std::string& contenu, const PlateformeFactice& p) : contenu_(contenu), p_(p) {}
    int Ecrit(const char* octets, std::size_t taille) override {
        // A failing write still leaves the part that fits: with a limit of 10 and 8 bytes held, a
        // write of 5 appends 2. The min gives 0 when the text is already past the limit.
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

// Construction creates the map entry, empty, and ecriture_ refers to it, so writes must come
// before Supprime or a successful Remplace, which erase it. Destroyed without having been renamed,
// the object removes its file.
class ProvisoireFactice final : public FichierProvisoire {
public:
    ProvisoireFactice(PlateformeFactice& p, std::shared_ptr<std::string> dossier, std::string nom)
        : p_(p), dossier_(std::move(dossier)), nom_(std::move(nom)), ecriture_(p.fichiers[*dossier_ + nom_], p) {}
    ~ProvisoireFactice() override { Supprime(); }
    int Ecrit(const char* octets, std::size_t taille) override { return ecriture_.Ecrit(octets, taille); }
    int Termine() override { return p_.codeTermine; }
    int Remplace(const std::string& nom) override {
        // Runs before the codes and the map are looked at, so the hook can move the folder, remove
        // the file or set codeRemplace for this very call.
        if (p_.avantRemplace) p_.avantRemplace();
        if (p_.codeRemplace != 0) return p_.codeRemplace;
        if (supprime_) return 6;
        const auto f = p_.fichiers.find(*dossier_ + nom_);
        if (f == p_.fichiers.end()) return 2;
        std::string contenu = std::move(f->second);
        p_.fichiers.erase(f);
        p_.fichiers[*dossier_ + nom] = std::move(contenu);
        // Set even when flushing the folder then fails: the caller gets that code while EnPlace
        // tells that the rename took place.
        place_ = true;
        return p_.codeFlushDossier;
    }
    int Supprime() override {
        if (!place_) p_.fichiers.erase(*dossier_ + nom_);
        supprime_ = true;
        return 0;
    }
    bool EnPlace() const override { return place_; }

private:
    PlateformeFactice& p_;
    std::shared_ptr<std::string> dossier_;
    std::string nom_;
    EcritureFactice ecriture_;
    bool place_ = false;
    bool supprime_ = false;
};

class DossierFactice final : public Dossier {
public:
    DossierFactice(PlateformeFactice& p, std::shared_ptr<std::string> chemin, int& compte)
        : p_(p), chemin_(std::move(chemin)), compte_(compte) {}
    int OuvreLecture(const std::string& nom, std::unique_ptr<FichierLecture>& fichier, Liens liens) override {
        return p_.OuvreLecture(*chemin_ + nom, fichier, liens);
    }
    int OuvreLectureSansAttente(const std::string& nom, std::unique_ptr<FichierLecture>& fichier,
                                Liens liens) override {
        return p_.OuvreLecture(*chemin_ + nom, fichier, liens, false);
    }
    int PrendCompteProprietaire() override { return p_.codeCompte; }
    int CreeEcriture(const std::string& nom, std::unique_ptr<FichierEcriture>& fichier) override {
        return p_.CreeEcriture(*chemin_ + nom, fichier);
    }
    // Any file of the folder under the pattern counts as left by a killed run.
    int SupprimeAbandonnes(const std::string& debut) override {
        int n = 0;
        for (auto f = p_.fichiers.begin(); f != p_.fichiers.end();) {
            const std::string& chemin = f->first;
            // With folder "d/" and debut "x-", "d/x-3.tmp" goes, while "d/x-a/1.tmp" stays because
            // of the slash after the folder.
            const bool sien = chemin.size() > chemin_->size() + debut.size() && chemin.rfind(*chemin_ + debut, 0) == 0 &&
                              chemin.find('/', chemin_->size()) == std::string::npos &&
                              chemin.compare(chemin.size() - 4, 4, ".tmp") == 0;
            f = sien ? p_.fichiers.erase(f) : std::next(f);
            n += sien ? 1 : 0;
        }
        p_.abandonnes += n;
        return n;
    }
    int CreeProvisoire(const std::string& debut, std::string& nom,
                       std::unique_ptr<FichierProvisoire>& fichier) override {
        // The count is shared by the platform's folders and grows before the checks, so a retry
        // after a refusal gets a new name: "x1.tmp", then "x2.tmp".
        nom = debut + std::to_string(++compte_) + ".tmp";
        if (const auto r = p_.refus.find(*chemin_ + nom); r != p_.refus.end()) return r->second;
        if (p_.fichiers.count(*chemin_ + nom) != 0) return 5;
        fichier = std::make_unique<ProvisoireFactice>(p_, chemin_, nom);
        return 0;
    }

private:
    PlateformeFactice& p_;
    std::shared_ptr<std::string> chemin_;
    int& compte_;
};

} // namespace

int PlateformeFactice::OuvreDossierDe(const std::string& chemin, std::unique_ptr<Dossier>& dossier,
                                      std::string& nom, std::string& dossierVu) {
    ++ouverturesDossier;
    // The folder keeps its slash: "out/a.csv" gives "out/" and "a.csv", and "a.csv" gives "" and
    // "a.csv". A folder's key in refus therefore ends with the slash too. "out/" leaves no name
    // and gives 3.
    const std::size_t barre = chemin.rfind('/');
    const std::string dir = barre == std::string::npos ? "" : chemin.substr(0, barre + 1);
    nom = chemin.substr(dir.size());
    dossierVu = dir;
    if (nom.empty()) return 3;
    if (const auto r = refus.find(dir); r != refus.end()) return r->second;
    auto partage = std::make_shared<std::string>(dir);
    dossiers_.push_back(partage);
    dossier = std::make_unique<DossierFactice>(*this, partage, provisoires_);
    return 0;
}

std::string PlateformeFactice::TexteSysteme(int code) {
    return code > CodeSysteme ? "system error " + std::to_string(code - CodeSysteme) : std::string();
}

void PlateformeFactice::DeplaceDossier(const std::string& de, const std::string& vers) {
    const std::string a = de + "/", b = vers + "/";
    // Moved node by node, so that a file being written keeps its bytes.
    std::vector<std::string> deplaces;
    // Paths are gathered first, since changing keys during the walk would disturb it. refus,
    // ajouts and octetsLus keep their old paths.
    for (const auto& f : fichiers)
        if (f.first.rfind(a, 0) == 0) deplaces.push_back(f.first);
    for (const std::string& chemin : deplaces) {
        auto noeud = fichiers.extract(chemin);
        noeud.key() = b + chemin.substr(a.size());
        fichiers.insert(std::move(noeud));
    }
    // Folders no longer held fail to lock and are skipped. Moving "a" to "b" turns "a/c/" into
    // "b/c/".
    for (const auto& d : dossiers_)
        if (const auto chemin = d.lock(); chemin && chemin->rfind(a, 0) == 0) *chemin = b + chemin->substr(a.size());
}

int PlateformeFactice::OuvreLecture(const std::string& chemin, std::unique_ptr<FichierLecture>& fichier, Liens,
                                    bool attend) {
    if (const auto r = refus.find(chemin); r != refus.end()) {
        if (r->second != CodeVerrouille || !attend) return r->second;
        ++attentesVerrou;
        return 5;
    }
    const auto f = fichiers.find(chemin);
    if (f == fichiers.end()) return 2;
    const auto a = ajouts.find(chemin);
    fichier = std::make_unique<LectureFactice>(f->second, *this, a == ajouts.end() ? nullptr : &a->second,
                                               octetsLus[chemin]);
    return 0;
}

int PlateformeFactice::CreeEcriture(const std::string& chemin, std::unique_ptr<FichierEcriture>& fichier) {
    if (const auto r = refus.find(chemin); r != refus.end()) return r->second;
    std::string& contenu = fichiers[chemin];
    // Emptied in place: the string stays the same object, so a writer opened earlier on this path
    // still refers to it.
    contenu.clear();
    fichier = std::make_unique<EcritureFactice>(contenu, *this);
    return 0;
}

} // namespace rm
