// End-to-end runs of resume-mois.exe, found beside this test program, each in
// a fresh folder, with its console output caught in files. The tests run at
// their own date: the whole test program is started under a-la-date (see
// Tests.cmake), and resume-mois.exe, which it starts, inherits that clock.
#include "platform/windows_outils_test.hpp"
#include "testsupport/fixtures.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace rm {
namespace {

using test::Contenu;
using test::DossierTemp;
using test::EcritFichier;
using test::Tenue;
namespace fs = std::filesystem;

// The date the test program runs at, and its report period's files.
const std::string DateDesTests = "2026-03-15 12:00:00";
const std::string ExportMars = "WLL_2026-03.txt";
const std::string ResumeMars = "Resume-Mois_2026-03.csv";

const std::string Introuvable = "Fichier introuvable\nFin du traitement. Tapez une touche.\n";
const std::string ErreurLecture = "Erreur de lecture du fichier\nFin du traitement. Tapez une touche.\n";

fs::path Programme() {
    wchar_t chemin[MAX_PATH];
    const DWORD n = ::GetModuleFileNameW(nullptr, chemin, MAX_PATH);
    return fs::path(std::wstring(chemin, n)).parent_path() / "resume-mois.exe";
}

std::string Source(const std::string& nom) { return Contenu(test::Source("testdata/" + nom)); }
std::string Echantillon() { return Source("exemple-844.txt"); }

struct Issue {
    DWORD statut = 0;
    std::string sortie;
    std::string erreur;
};

// A handle that the started program inherits.
HANDLE Heritable(const fs::path& chemin, DWORD acces, DWORD disposition) {
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    return ::CreateFileW(chemin.c_str(), acces, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa, disposition,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

// One run of the tool in the folder "travail" of d, which must exist. Its
// standard input is entree, or the NUL device when entree is null; attendre
// is called once it has started, before it is waited for.
template <typename Attendre>
Issue Execute(const DossierTemp& d, HANDLE entree, Attendre attendre) {
    const fs::path nomSortie = d.Chemin() / "sortie", nomErreur = d.Chemin() / "erreur";
    const HANDLE nul = entree ? nullptr : Heritable(L"NUL", GENERIC_READ, OPEN_EXISTING);
    const HANDLE sortie = Heritable(nomSortie, GENERIC_WRITE, CREATE_ALWAYS);
    const HANDLE erreur = Heritable(nomErreur, GENERIC_WRITE, CREATE_ALWAYS);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = entree ? entree : nul;
    si.hStdOutput = sortie;
    si.hStdError = erreur;
    std::wstring ligne = L"\"" + Programme().wstring() + L"\"";
    const std::wstring dossier = (d.Chemin() / "travail").wstring();
    PROCESS_INFORMATION pi{};
    Issue issue;
    const BOOL lance = ::CreateProcessW(nullptr, ligne.data(), nullptr, nullptr, TRUE, 0, nullptr, dossier.c_str(),
                                        &si, &pi);
    if (nul) ::CloseHandle(nul);
    ::CloseHandle(sortie);
    ::CloseHandle(erreur);
    EXPECT_TRUE(lance) << "cannot start " << Programme().string();
    if (!lance) return issue;
    attendre(pi.hProcess);
    EXPECT_EQ(::WaitForSingleObject(pi.hProcess, 60000), WAIT_OBJECT_0);
    ::GetExitCodeProcess(pi.hProcess, &issue.statut);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    issue.sortie = Contenu(nomSortie);
    issue.erreur = Contenu(nomErreur);
    return issue;
}

Issue Execute(const DossierTemp& d) {
    return Execute(d, nullptr, [](HANDLE) {});
}

// A fresh folder for the tool and the files of the tests' period.
struct Dossier {
    Dossier() {
        fs::create_directory(d.Chemin() / "travail");
        exportPeriode = (d.Chemin() / "travail" / ExportMars).string();
        resume = (d.Chemin() / "travail" / ResumeMars).string();
    }
    DossierTemp d;
    std::string exportPeriode;
    std::string resume;
};

// Skipped unless the test program runs at the tests' date, which a-la-date
// tells the clock shim through FAKETIME.
class ResumeMoisExe : public ::testing::Test {
protected:
    void SetUp() override {
        const char* faketime = std::getenv("FAKETIME");
        if (faketime == nullptr || faketime != "@" + DateDesTests)
            GTEST_SKIP() << "not run at " << DateDesTests << " (a-la-date, with libfaketime)";
    }
};

TEST_F(ResumeMoisExe, WritesTheSummaryAndNothingElse) {
    Dossier dossier;
    EcritFichier(dossier.exportPeriode, Echantillon());
    EcritFichier(dossier.resume, "ancien resume plus long que rien;\r\n");
    const Issue issue = Execute(dossier.d);
    EXPECT_EQ(issue.statut, 0u);
    EXPECT_EQ(issue.sortie, "");
    EXPECT_EQ(issue.erreur, "");
    ASSERT_TRUE(fs::exists(dossier.resume));
    const std::string resume = Contenu(dossier.resume);
    EXPECT_EQ(resume, Source("exemple-844.csv"));
    EXPECT_EQ(resume.find("\r\r"), std::string::npos);
    EXPECT_EQ(resume.substr(resume.size() - 2), "\r\n");
}

TEST_F(ResumeMoisExe, MissingExportSaysSoAndKeepsAnEarlierSummary) {
    Dossier dossier;
    EcritFichier(dossier.resume, "ancien;\r\n");
    const Issue issue = Execute(dossier.d);
    EXPECT_EQ(issue.statut, 0u);
    EXPECT_EQ(issue.sortie, Introuvable);
    EXPECT_EQ(issue.erreur, "");
    EXPECT_EQ(Contenu(dossier.resume), "ancien;\r\n");
}

TEST_F(ResumeMoisExe, ExportHeldForWritingIsAReadError) {
    Dossier dossier;
    EcritFichier(dossier.exportPeriode, Echantillon());
    const Tenue ecrivain(dossier.exportPeriode, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_TRUE(ecrivain.tenu());
    const Issue issue = Execute(dossier.d);
    EXPECT_EQ(issue.statut, 0u);
    EXPECT_EQ(issue.sortie, ErreurLecture);
    EXPECT_FALSE(fs::exists(dossier.resume));
}

TEST_F(ResumeMoisExe, SummaryHeldWithoutWriteSharingIsAccessDenied) {
    Dossier dossier;
    EcritFichier(dossier.exportPeriode, Echantillon());
    EcritFichier(dossier.resume, "ancien;\r\n");
    const Tenue lecteur(dossier.resume, GENERIC_READ, FILE_SHARE_READ);
    ASSERT_TRUE(lecteur.tenu());
    const Issue issue = Execute(dossier.d);
    EXPECT_EQ(issue.statut, 217u);
    EXPECT_EQ(issue.sortie, "");
    EXPECT_TRUE(issue.erreur.starts_with("An unhandled exception occurred at $")) << issue.erreur;
    EXPECT_NE(issue.erreur.find("\nInputOutputError: Access denied\n"), std::string::npos) << issue.erreur;
    EXPECT_EQ(Contenu(dossier.resume), "ancien;\r\n");
}

// Without a console the prompt waits for one byte of input, or for its end.
TEST_F(ResumeMoisExe, PromptWaitsForAByteOrTheEndOfInput) {
    for (const bool finEntree : {false, true}) {
        SCOPED_TRACE(finEntree ? "end of input" : "one byte");
        Dossier dossier;
        HANDLE lecture = nullptr, ecriture = nullptr;
        SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
        ASSERT_TRUE(::CreatePipe(&lecture, &ecriture, &sa, 0));
        ::SetHandleInformation(ecriture, HANDLE_FLAG_INHERIT, 0);
        const Issue issue = Execute(dossier.d, lecture, [&](HANDLE processus) {
            ::CloseHandle(lecture);
            EXPECT_EQ(::WaitForSingleObject(processus, 1000), static_cast<DWORD>(WAIT_TIMEOUT)) << "did not wait";
            if (!finEntree) {
                DWORD ecrits = 0;
                ::WriteFile(ecriture, "x", 1, &ecrits, nullptr);
                // The byte alone ends the wait, with the input still open.
                EXPECT_EQ(::WaitForSingleObject(processus, 30000), WAIT_OBJECT_0);
            }
            ::CloseHandle(ecriture);
        });
        EXPECT_EQ(issue.statut, 0u);
        EXPECT_EQ(issue.sortie, Introuvable);
    }
}

} // namespace
} // namespace rm
