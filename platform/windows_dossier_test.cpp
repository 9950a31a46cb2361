// The Windows folder held open and the picture's temporary file in it,
// against the real system (under Wine in the cross build).
#include "platform/platform.hpp"
#include "testsupport/tenue_windows.hpp"
#include "testsupport/fixtures.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace rm {
namespace {

using test::Contenu;
using test::DossierTemp;
using test::EcritFichier;
using test::Tenue;
namespace fs = std::filesystem;

std::vector<std::string> Noms(const fs::path& dossier) {
    std::vector<std::string> noms;
    for (const auto& e : fs::directory_iterator(dossier)) noms.push_back(e.path().filename().string());
    std::sort(noms.begin(), noms.end());
    return noms;
}

TEST(DossierWindows, NamesTheFileAndItsFolderAsGiven) {
    DossierTemp d;
    EcritFichier(d / "mars.csv", "x");
    const auto p = PlateformeSysteme();
    const struct {
        std::string chemin, nom;
        int code;
    } cas[] = {
        {(d / "mars.csv").string(), "mars.csv", 0},
        {d.Chemin().string() + "/mars.csv", "mars.csv", 0},
        {(d / "absent" / "mars.csv").string(), "mars.csv", 2},
        {d.Chemin().string() + "\\", "", 3},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.chemin);
        std::unique_ptr<Dossier> dossier;
        std::string nom, vu;
        EXPECT_EQ(p->OuvreDossierDe(c.chemin, dossier, nom, vu), c.code);
        EXPECT_EQ(nom, c.nom);
        if (c.code != 0) continue;
        std::unique_ptr<FichierLecture> fichier;
        EXPECT_EQ(dossier->OuvreLecture(nom, fichier, Liens::Tous), 0);
        EXPECT_EQ(dossier->OuvreLecture("absent.csv", fichier, Liens::Tous), 2);
        EXPECT_EQ(dossier->OuvreLecture("a\\mars.csv", fichier, Liens::Tous), 2);
    }
}

// A new file under a random name, held from everyone while written, renamed
// over the older picture; the folder then holds the picture alone.
TEST(DossierWindows, PutsANewFileInPlaceOfTheOlderOne) {
    DossierTemp d;
    EcritFichier(d / "mars.svg", "an older picture");
    EcritFichier(d / "mars.svg.tmp", "planted at the old fixed name");
    std::unique_ptr<Dossier> dossier;
    std::string nom, vu;
    ASSERT_EQ(PlateformeSysteme()->OuvreDossierDe((d / "mars.csv").string(), dossier, nom, vu), 0);
    std::string provisoire, autre;
    std::unique_ptr<FichierProvisoire> fichier, second;
    ASSERT_EQ(dossier->CreeProvisoire(".mars.svg.", provisoire, fichier), 0);
    ASSERT_EQ(dossier->CreeProvisoire(".mars.svg.", autre, second), 0);
    EXPECT_NE(provisoire, autre);
    EXPECT_EQ(provisoire.rfind(".mars.svg.", 0), 0u);
    EXPECT_EQ(provisoire.size(), std::string(".mars.svg.").size() + 16 + 4);
    second.reset(); // dropped before it is placed: removed
    EXPECT_FALSE(Tenue((d / provisoire).string(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE).tenu());
    const std::string octets = "<svg>\r\n\x1a\n</svg>";
    EXPECT_EQ(fichier->Ecrit(octets.data(), octets.size()), 0);
    EXPECT_EQ(fichier->Termine(), 0);
    EXPECT_EQ(fichier->Remplace("mars.svg"), 0);
    EXPECT_EQ(Contenu(d / "mars.svg"), octets);
    EXPECT_EQ(Contenu(d / "mars.svg.tmp"), "planted at the old fixed name");
    EXPECT_EQ(Noms(d.Chemin()), (std::vector<std::string>{"mars.svg", "mars.svg.tmp"}));
}

// A folder at the picture's name is not replaced: the rename fails, the
// temporary file is removed, and the folder keeps what it holds.
TEST(DossierWindows, AFailedRenameLeavesNoTemporaryFile) {
    DossierTemp d;
    fs::create_directory(d / "mars.svg");
    EcritFichier(d / "mars.svg" / "dedans", "inside");
    std::unique_ptr<Dossier> dossier;
    std::string nom, vu, provisoire;
    ASSERT_EQ(PlateformeSysteme()->OuvreDossierDe((d / "mars.csv").string(), dossier, nom, vu), 0);
    std::unique_ptr<FichierProvisoire> fichier;
    ASSERT_EQ(dossier->CreeProvisoire(".mars.svg.", provisoire, fichier), 0);
    EXPECT_EQ(fichier->Ecrit("x", 1), 0);
    EXPECT_EQ(fichier->Termine(), 0);
    EXPECT_NE(fichier->Remplace("mars.svg"), 0);
    EXPECT_EQ(fichier->Supprime(), 0);
    EXPECT_EQ(Noms(d.Chemin()), std::vector<std::string>{"mars.svg"});
    EXPECT_EQ(Contenu(d / "mars.svg" / "dedans"), "inside");
}

// While the run holds its folder, the folder cannot be renamed away and
// replaced: the picture goes where the summary was read. (Skipped where the
// system lets a held folder be renamed, as Wine may.)
TEST(DossierWindows, AHeldFolderCannotBeSwapped) {
    DossierTemp d;
    fs::create_directory(d / "sub");
    std::unique_ptr<Dossier> dossier;
    std::string nom, vu;
    ASSERT_EQ(PlateformeSysteme()->OuvreDossierDe((d / "sub" / "mars.csv").string(), dossier, nom, vu), 0);
    const bool renomme = ::MoveFileA((d / "sub").string().c_str(), (d / "ancien").string().c_str());
    std::string provisoire;
    std::unique_ptr<FichierProvisoire> fichier;
    ASSERT_EQ(dossier->CreeProvisoire(".mars.svg.", provisoire, fichier), 0);
    EXPECT_EQ(fichier->Termine(), 0);
    if (renomme) fs::create_directory(d / "sub"); // the other account's folder
    EXPECT_EQ(fichier->Remplace("mars.svg"), 0);
    EXPECT_TRUE(fs::exists(d / (renomme ? "ancien" : "sub") / "mars.svg"));
    if (renomme) {
        EXPECT_FALSE(fs::exists(d / "sub" / "mars.svg"));
        GTEST_SKIP() << "this system renamed a folder held without FILE_SHARE_DELETE; the picture followed it";
    }
}

} // namespace
} // namespace rm
