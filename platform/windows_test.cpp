// The Windows platform services against the real system: result codes of
// refused opens, sharing with other programs, binary I/O, the console.
#include "platform/platform.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/tenue_windows.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rm {
namespace {

// A file opened or made as a run does: from its folder, held for the call.
int OuvreLecture(const std::string& chemin, std::unique_ptr<FichierLecture>& fichier, Liens liens) {
    std::unique_ptr<Dossier> dossier;
    std::string nom, vu;
    const int code = PlateformeSysteme()->OuvreDossierDe(chemin, dossier, nom, vu);
    return code != 0 ? code : dossier->OuvreLecture(nom, fichier, liens);
}

int CreeEcriture(const std::string& chemin, std::unique_ptr<FichierEcriture>& fichier) {
    std::unique_ptr<Dossier> dossier;
    std::string nom, vu;
    const int code = PlateformeSysteme()->OuvreDossierDe(chemin, dossier, nom, vu);
    return code != 0 ? code : dossier->CreeEcriture(nom, fichier);
}

using test::EcritFichier;
using test::Tenue;
namespace fs = std::filesystem;

using test::Contenu;
using test::DossierTemp;

constexpr DWORD PartageTout = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// How another program holds the file during the open, if it does.
struct Tiers {
    DWORD acces;
    DWORD partage;
};

TEST(OuvreExportWindows, GivesTheCodeOfEachRefusal) {
    const struct {
        std::string_view cas;
        bool fichier;   // the export exists as a file
        bool dossier;   // a folder stands under its name
        std::string_view nom;
        std::optional<Tiers> tiers;
        int attendu;
    } cas[] = {
        {"no such file", false, false, "WLL_2024-03.txt", {}, 2},
        {"no such folder", false, false, "absent\\WLL_2024-03.txt", {}, 2},
        {"invalid name", false, false, "WLL_2024<03.txt", {}, 3},
        {"a folder", false, true, "WLL_2024-03.txt", {}, 5},
        {"a device's name", false, false, "NUL", {}, 5},
        {"held for writing", true, false, "WLL_2024-03.txt", Tiers{GENERIC_WRITE, PartageTout}, 5},
        {"held without sharing", true, false, "WLL_2024-03.txt", Tiers{GENERIC_READ, 0}, 5},
        {"held by a reader", true, false, "WLL_2024-03.txt", Tiers{GENERIC_READ, FILE_SHARE_READ}, 0},
        {"free", true, false, "WLL_2024-03.txt", {}, 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        DossierTemp d;
        const std::string chemin = (d / std::string(c.nom)).string();
        if (c.fichier) EcritFichier(chemin, "x\r\n");
        if (c.dossier) fs::create_directory(chemin);
        std::optional<Tenue> tenue;
        if (c.tiers) {
            tenue.emplace(chemin, c.tiers->acces, c.tiers->partage);
            ASSERT_TRUE(tenue->tenu());
        }
        std::unique_ptr<FichierLecture> fichier;
        EXPECT_EQ(OuvreLecture(chemin, fichier, Liens::DeConfiance), c.attendu);
        EXPECT_EQ(fichier != nullptr, c.attendu == 0);
    }
}

TEST(OuvreExportWindows, ReadsEveryByteAsItIs) {
    DossierTemp d;
    const std::string octets("a;1\r\nb;2\nc;3\rd\x1a\0\xff\r\n\r\r\n", 23);
    EcritFichier((d / "WLL.txt").string(), octets);
    std::unique_ptr<FichierLecture> fichier;
    ASSERT_EQ(OuvreLecture((d / "WLL.txt").string(), fichier, Liens::DeConfiance), 0);
    std::string lu;
    char tampon[4];
    std::size_t lus = 0;
    do {
        ASSERT_EQ(fichier->Lit(tampon, sizeof tampon, lus), 0);
        lu.append(tampon, lus);
    } while (lus > 0);
    EXPECT_EQ(lu, octets);
    EXPECT_EQ(fichier->Ferme(), 0);
}

TEST(OuvreExportWindows, LetsOthersReadButNotWrite) {
    DossierTemp d;
    EcritFichier((d / "WLL.txt").string(), "x\r\n");
    std::unique_ptr<FichierLecture> fichier;
    ASSERT_EQ(OuvreLecture((d / "WLL.txt").string(), fichier, Liens::DeConfiance), 0);
    EXPECT_TRUE(Tenue((d / "WLL.txt").string(), GENERIC_READ, PartageTout).tenu());
    const Tenue ecrivain((d / "WLL.txt").string(), GENERIC_WRITE, PartageTout);
    EXPECT_FALSE(ecrivain.tenu());
    EXPECT_EQ(ecrivain.erreur(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    fichier->Ferme();
    EXPECT_TRUE(Tenue((d / "WLL.txt").string(), GENERIC_WRITE, PartageTout).tenu());
}

// An earlier summary is emptied only when the new one is held: a refusal
// leaves its content.
TEST(CreeResumeWindows, EmptiesAnEarlierSummaryOnlyOnceHeld) {
    const std::string ancien = "ancien;\r\nresume;\r\n";
    const struct {
        std::string_view cas;
        std::optional<Tiers> tiers;
        bool lectureSeule;
        int attendu;
    } cas[] = {
        {"free", {}, false, 0},
        {"held by a reader that lets others write", Tiers{GENERIC_READ, PartageTout}, false, 0},
        {"held by a reader that keeps writers out", Tiers{GENERIC_READ, FILE_SHARE_READ}, false, 5},
        {"held for writing", Tiers{GENERIC_WRITE, PartageTout}, false, 5},
        {"held without sharing", Tiers{GENERIC_READ, 0}, false, 5},
        {"read-only", {}, true, 5},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        DossierTemp d;
        const std::string chemin = (d / "Resume-Mois_2024-03.csv").string();
        EcritFichier(chemin, ancien);
        if (c.lectureSeule) {
            ::SetFileAttributesA(chemin.c_str(), FILE_ATTRIBUTE_READONLY);
            // Wine run by root lets root write a read-only file.
            if (Tenue(chemin, GENERIC_WRITE, PartageTout).tenu()) {
                ::SetFileAttributesA(chemin.c_str(), FILE_ATTRIBUTE_NORMAL);
                continue;
            }
        }
        {
            std::optional<Tenue> tenue;
            if (c.tiers) {
                tenue.emplace(chemin, c.tiers->acces, c.tiers->partage);
                ASSERT_TRUE(tenue->tenu());
            }
            std::unique_ptr<FichierEcriture> fichier;
            EXPECT_EQ(CreeEcriture(chemin, fichier), c.attendu);
            if (fichier) {
                EXPECT_EQ(fichier->Ecrit("nouveau;\r\n", 10), 0);
                EXPECT_EQ(fichier->Ferme(), 0);
            }
        }
        EXPECT_EQ(Contenu(chemin), c.attendu == 0 ? "nouveau;\r\n" : ancien);
        ::SetFileAttributesA(chemin.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

TEST(CreeResumeWindows, CreatesAMissingSummaryAndWritesBytesAsTheyAre) {
    DossierTemp d;
    std::unique_ptr<FichierEcriture> fichier;
    ASSERT_EQ(CreeEcriture((d / "R.csv").string(), fichier), 0);
    const std::string octets = "01/03/2024; 4.0  ;\r\n\xc2\xb0""C;\n\r\x1a;\r\n";
    EXPECT_EQ(fichier->Ecrit(octets.data(), 12), 0);
    EXPECT_EQ(fichier->Ecrit(octets.data() + 12, octets.size() - 12), 0);
    // Readers may look at the summary while it is written; writers may not.
    EXPECT_TRUE(Tenue((d / "R.csv").string(), GENERIC_READ, PartageTout).tenu());
    EXPECT_FALSE(Tenue((d / "R.csv").string(), GENERIC_WRITE, PartageTout).tenu());
    EXPECT_EQ(fichier->Ferme(), 0);
    EXPECT_EQ(Contenu((d / "R.csv").string()), octets);
}

TEST(CreeResumeWindows, RefusesAFolderInItsPlace) {
    DossierTemp d;
    fs::create_directory((d / "R.csv").string());
    std::unique_ptr<FichierEcriture> fichier;
    EXPECT_EQ(CreeEcriture((d / "R.csv").string(), fichier), 5);
    EXPECT_EQ(CreeEcriture((d / "absent\\R.csv").string(), fichier), 2);
    EXPECT_EQ(fichier, nullptr);
}

// A second name of a file elsewhere, or a device, in the summary's place is
// refused and left as it was, and so is the file it names.
TEST(CreeResumeWindows, RefusesASecondNameOrADevice) {
    DossierTemp d;
    EcritFichier(d / "autre.csv", "autre;\r\n");
    ASSERT_TRUE(::CreateHardLinkA((d / "R.csv").string().c_str(), (d / "autre.csv").string().c_str(), nullptr));
    std::unique_ptr<FichierEcriture> fichier;
    EXPECT_EQ(CreeEcriture((d / "R.csv").string(), fichier), 5);
    EXPECT_EQ(CreeEcriture("NUL", fichier), 5);
    EXPECT_EQ(fichier, nullptr);
    EXPECT_EQ(Contenu(d / "R.csv"), "autre;\r\n");
    EXPECT_EQ(Contenu(d / "autre.csv"), "autre;\r\n");
}

// A symbolic link in the summary's place is refused whatever it points to,
// and the link and its target stay as they were: nothing is created where a
// link to nowhere points. Skipped where no symbolic link can be made: Windows
// without the privilege or developer mode, and Wine, whose
// CreateSymbolicLink reports success and makes nothing.
TEST(CreeResumeWindows, RefusesASymbolicLinkWhateverItPointsTo) {
    const struct {
        std::string_view cas;
        std::string cible;
        DWORD drapeaux;
    } cas[] = {
        {"to a file", "cible.csv", 0},
        {"to a folder", "dossier", SYMBOLIC_LINK_FLAG_DIRECTORY},
        {"to nowhere", "absent.csv", 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        DossierTemp d;
        EcritFichier(d / "cible.csv", "cible;\r\n");
        fs::create_directory(d / "dossier");
        const std::string lien = (d / "R.csv").string();
        if (!::CreateSymbolicLinkA(lien.c_str(), (d / c.cible).string().c_str(),
                                   c.drapeaux | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) ||
            ::GetFileAttributesA(lien.c_str()) == INVALID_FILE_ATTRIBUTES ||
            (::GetFileAttributesA(lien.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
            GTEST_SKIP() << "no symbolic link can be made here";
        std::unique_ptr<FichierEcriture> fichier;
        EXPECT_EQ(CreeEcriture(lien, fichier), 5);
        EXPECT_EQ(fichier, nullptr);
        EXPECT_NE(::GetFileAttributesA(lien.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT, 0u);
        EXPECT_EQ(Contenu(d / "cible.csv"), "cible;\r\n");
        EXPECT_FALSE(fs::exists(d / "absent.csv"));
        EXPECT_TRUE(fs::is_empty(d / "dossier"));
    }
}

// A file that another program keeps from readers: tried once without a wait,
// held (CodeVerrouille); waited for only once the run's wait, whatever is
// opened after, from whichever folder, refused access when held throughout.
TEST(AttenteWindows, AHeldFileIsTriedOnceAndTheRunsWaitsShareOneBudget) {
    DossierTemp d;
    EcritFichier((d / "WLL.txt").string(), "x\r\n");
    EcritFichier((d / "Resume-Mois_2024-03.csv").string(), "ancien;\r\n");
    const auto p = PlateformeSysteme(300);
    std::unique_ptr<Dossier> premier, second;
    std::string nom, vu;
    ASSERT_EQ(p->OuvreDossierDe((d / "WLL.txt").string(), premier, nom, vu), 0);
    ASSERT_EQ(p->OuvreDossierDe((d / "WLL.txt").string(), second, nom, vu), 0);
    {
        const Tenue export_((d / "WLL.txt").string(), GENERIC_WRITE, PartageTout);
        const Tenue resume((d / "Resume-Mois_2024-03.csv").string(), GENERIC_READ, FILE_SHARE_READ);
        ASSERT_TRUE(export_.tenu() && resume.tenu());
        std::unique_ptr<FichierLecture> lu;
        std::unique_ptr<FichierEcriture> ecrit;
        EXPECT_EQ(premier->OuvreLectureSansAttente("WLL.txt", lu, Liens::DeConfiance), CodeVerrouille);
        EXPECT_EQ(p->AttenduVerrouMs(), 0);
        EXPECT_EQ(premier->OuvreLecture("WLL.txt", lu, Liens::DeConfiance), 5);
        EXPECT_EQ(p->AttenduVerrouMs(), 300);
        EXPECT_EQ(second->CreeEcriture("Resume-Mois_2024-03.csv", ecrit), 5);
        EXPECT_EQ(second->OuvreLecture("WLL.txt", lu, Liens::DeConfiance), 5);
        EXPECT_EQ(p->AttenduVerrouMs(), 300);
    }
    std::unique_ptr<FichierLecture> lu;
    EXPECT_EQ(second->OuvreLectureSansAttente("WLL.txt", lu, Liens::DeConfiance), 0);
    EXPECT_EQ(Contenu((d / "Resume-Mois_2024-03.csv").string()), "ancien;\r\n");
}

TEST(DateDuJourWindows, IsTheLocalDate) {
    const std::time_t maintenant = std::time(nullptr);
    std::tm local{};
    ::localtime_s(&local, &maintenant);
    const DateLocale date = PlateformeSysteme()->DateDuJour();
    // A run across midnight may see the next day.
    if (date.jour != local.tm_mday) GTEST_SKIP() << "midnight passed during the test";
    EXPECT_EQ(date.an, local.tm_year + 1900);
    EXPECT_EQ(date.mois, local.tm_mon + 1);
}

// The console tests need a working console: the test program's own, or else
// one made for the test. Wine gives one only to a program started on a
// terminal, so without one the tests are skipped, unless RM_CONSOLE_EXIGEE is
// set in the environment, as it is for the run of these tests on a terminal.
class ConsoleWindows : public ::testing::Test {
protected:
    void SetUp() override {
        ancienneEntree_ = ::GetStdHandle(STD_INPUT_HANDLE);
        ancienneSortie_ = ::GetStdHandle(STD_OUTPUT_HANDLE);
        if (!OuvreConsole() && ::AllocConsole()) {
            allouee_ = true;
            OuvreConsole();
        }
        if (entree_ == INVALID_HANDLE_VALUE || sortie_ == INVALID_HANDLE_VALUE) {
            if (std::getenv("RM_CONSOLE_EXIGEE")) FAIL() << "no working console";
            GTEST_SKIP() << "no working console here";
        }
        ::SetStdHandle(STD_INPUT_HANDLE, entree_);
        ::SetStdHandle(STD_OUTPUT_HANDLE, sortie_);
        ::FlushConsoleInputBuffer(entree_);
    }
    void TearDown() override {
        ::SetStdHandle(STD_INPUT_HANDLE, ancienneEntree_);
        ::SetStdHandle(STD_OUTPUT_HANDLE, ancienneSortie_);
        Ferme();
        if (allouee_) ::FreeConsole();
    }

    // Opens the console's input and output, and keeps them if both work.
    bool OuvreConsole() {
        entree_ = ::CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
        sortie_ = ::CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, 0, nullptr);
        DWORD mode = 0;
        CONSOLE_SCREEN_BUFFER_INFO info{};
        if (::GetConsoleMode(entree_, &mode) && ::GetConsoleScreenBufferInfo(sortie_, &info)) return true;
        Ferme();
        return false;
    }
    void Ferme() {
        if (entree_ != INVALID_HANDLE_VALUE) ::CloseHandle(entree_);
        if (sortie_ != INVALID_HANDLE_VALUE) ::CloseHandle(sortie_);
        entree_ = sortie_ = INVALID_HANDLE_VALUE;
    }

    static INPUT_RECORD Touche(WORD code, bool enfoncee) {
        INPUT_RECORD e{};
        e.EventType = KEY_EVENT;
        e.Event.KeyEvent.bKeyDown = enfoncee;
        e.Event.KeyEvent.wRepeatCount = 1;
        e.Event.KeyEvent.wVirtualKeyCode = code;
        return e;
    }
    void Tape(const std::vector<INPUT_RECORD>& evenements) {
        DWORD ecrits = 0;
        ASSERT_TRUE(::WriteConsoleInputA(entree_, evenements.data(), static_cast<DWORD>(evenements.size()), &ecrits));
        ASSERT_EQ(ecrits, evenements.size());
    }

    HANDLE ancienneEntree_ = INVALID_HANDLE_VALUE;
    HANDLE ancienneSortie_ = INVALID_HANDLE_VALUE;
    HANDLE entree_ = INVALID_HANDLE_VALUE;
    HANDLE sortie_ = INVALID_HANDLE_VALUE;
    bool allouee_ = false;
};

TEST_F(ConsoleWindows, KeyWaitEndsAtTheFirstKeyThatIsNotAModifierAlone) {
    const auto plateforme = PlateformeSysteme();
    Tape({Touche(VK_SHIFT, true), Touche(VK_CONTROL, true), Touche(VK_MENU, true), Touche(VK_CAPITAL, true),
          Touche(VK_NUMLOCK, true), Touche(VK_SCROLL, true), Touche(VK_SHIFT, false), Touche('A', false)});
    auto attente = std::async(std::launch::async, [&] { plateforme->AttendTouche(); });
    // Modifiers, lock keys and a key release do not end the wait.
    EXPECT_EQ(attente.wait_for(std::chrono::milliseconds(500)), std::future_status::timeout);
    Tape({Touche('B', true), Touche('C', true)});
    ASSERT_EQ(attente.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    // What came after the key is dropped.
    INPUT_RECORD suivant{};
    DWORD n = 0;
    ASSERT_TRUE(::PeekConsoleInputA(entree_, &suivant, 1, &n));
    EXPECT_EQ(n, 0u);
}

TEST_F(ConsoleWindows, ClearsTheWindowAndHomesTheCursor) {
    DWORD ecrits = 0;
    ::WriteConsoleA(sortie_, "Fichier introuvable\r\nencore", 27, &ecrits, nullptr);
    PlateformeSysteme()->EffaceConsole();
    CONSOLE_SCREEN_BUFFER_INFO info{};
    ASSERT_TRUE(::GetConsoleScreenBufferInfo(sortie_, &info));
    EXPECT_EQ(info.dwCursorPosition.X, 0);
    EXPECT_EQ(info.dwCursorPosition.Y, 0);
    char lu[20] = {};
    DWORD n = 0;
    ASSERT_TRUE(::ReadConsoleOutputCharacterA(sortie_, lu, 19, COORD{0, 0}, &n));
    EXPECT_EQ(std::string(lu, n), std::string(19, ' '));
}

} // namespace
} // namespace rm
