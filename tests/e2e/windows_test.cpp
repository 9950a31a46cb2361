// Runs of resume-mois.exe, found beside this test program, each in a fresh
// folder, whose export or summary another program holds the Windows way,
// with its own sharing: what a Unix program under Wine cannot do. Every
// other behaviour of the built programs is checked on the Windows build by
// the same tables as on Linux (the tests wine.* of tests/CMakeLists.txt). The
// runs are at the tests' date: the whole test program is started at it, and
// resume-mois.exe inherits that clock.
#include "testsupport/fixtures.hpp"
#include "testsupport/lanceur.hpp"
#include "testsupport/tenue_windows.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace rm {
namespace {

using test::Contenu;
using test::EcritFichier;
using test::Tenue;
namespace fs = std::filesystem;

const std::string ErreurLecture = "Erreur de lecture du fichier\nFin du traitement. Tapez une touche.\n";

std::string Programme() {
    wchar_t chemin[MAX_PATH];
    const DWORD n = ::GetModuleFileNameW(nullptr, chemin, MAX_PATH);
    return (fs::path(std::wstring(chemin, n)).parent_path() / "resume-mois.exe").string();
}

std::string Echantillon() { return Contenu(test::Source("testdata/exemple-844.txt")); }

// A fresh folder for the tool and the files of the tests' period.
class ResumeMoisExe : public test::AvecBinaire {
protected:
    test::Execution Execute(const test::Lancement& l = {}) { return test::Lance(Programme(), d.Chemin(), l); }

    test::DossierTemp d;
    const std::string exportPeriode = (d / test::ExportMiMars).string();
    const std::string resume = (d / test::ResumeMiMars).string();
};

TEST_F(ResumeMoisExe, ExportHeldForWritingIsAReadError) {
    EcritFichier(exportPeriode, Echantillon());
    const Tenue ecrivain(exportPeriode, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_TRUE(ecrivain.tenu());
    const test::Execution x = Execute();
    EXPECT_EQ(x.statut, 0);
    EXPECT_EQ(x.sortie, ErreurLecture);
    EXPECT_FALSE(fs::exists(resume));
}

TEST_F(ResumeMoisExe, SummaryHeldWithoutWriteSharingIsAccessDenied) {
    EcritFichier(exportPeriode, Echantillon());
    EcritFichier(resume, "ancien;\r\n");
    const Tenue lecteur(resume, GENERIC_READ, FILE_SHARE_READ);
    ASSERT_TRUE(lecteur.tenu());
    const test::Execution x = Execute();
    EXPECT_EQ(x.statut, 217);
    EXPECT_EQ(x.sortie, "");
    EXPECT_TRUE(x.erreur.starts_with("An unhandled exception occurred at $")) << x.erreur;
    EXPECT_NE(x.erreur.find("\nInputOutputError: Access denied\n"), std::string::npos) << x.erreur;
    EXPECT_EQ(Contenu(resume), "ancien;\r\n");
}

} // namespace
} // namespace rm
