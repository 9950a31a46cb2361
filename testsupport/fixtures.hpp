// Helpers shared by the tests: exports built from a few lines, fresh
// temporary folders, files read and written whole, and a readable file that
// hands out its bytes in small pieces.
#pragma once

#include "platform/platform.hpp"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace rm::test {

// An export: the header line, six dropped lines, then the records, each line
// ended by CR LF.
std::string ExportDe(const std::string& ligne1, const std::vector<std::string>& enregistrements);

// A valid export: an INT and a BAR station, jours days of parJour records,
// each line ended by CR LF.
std::string ExempleExport(int jours, int parJour);

// A record: the timestamp, then the fields in order, joined by ";".
std::string Enregistrement(const std::string& horodatage, const std::vector<std::string>& champs);

// The bytes of a file, or "" when it cannot be read.
std::string Contenu(const std::filesystem::path& chemin);

// Writes the file with exactly these bytes. Throws when it cannot.
void EcritFichier(const std::filesystem::path& chemin, const std::string& contenu);

// A fresh, empty folder under the temporary folder, removed with everything
// in it when the object goes. A test that mounts a file system inside detaches
// it before then.
class DossierTemp {
public:
    DossierTemp();
    ~DossierTemp();
    DossierTemp(const DossierTemp&) = delete;
    DossierTemp& operator=(const DossierTemp&) = delete;
    const std::filesystem::path& Chemin() const { return chemin_; }
    std::filesystem::path operator/(const std::string& nom) const { return chemin_ / nom; }

private:
    std::filesystem::path chemin_;
};

// A path inside the source tree, e.g. Source("testdata/exemple-844.csv").
std::string Source(const std::string& relatif);

// A summary of March 2026, the tests' month, as written on its 15th at noon
// (testdata/graphe/en-cours.csv), and its picture drawn on that day, the
// month in progress (testdata/graphe/en-cours.svg).
std::string ResumeEnCours();
std::string ImageEnCours();

// A file that gives at most morceau bytes per read and then, at its end,
// fails with codeFin when that is not 0.
class FichierTexte final : public FichierLecture {
public:
    explicit FichierTexte(std::string contenu, std::size_t morceau = 1 << 16, int codeFin = 0);
    int Lit(char* tampon, std::size_t taille, std::size_t& lus) override;
    int Ferme() override { return 0; }

private:
    std::string contenu_;
    std::size_t morceau_;
    int codeFin_;
    std::size_t pos_ = 0;
};

} // namespace rm::test
