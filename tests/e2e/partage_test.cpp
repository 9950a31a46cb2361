// The run in a folder that other accounts may write, and started with its
// standard streams closed. A summary that another account may have planted
// (in a sticky folder that its group or all may write, a file owned neither
// by the account running nor by the folder's owner) is refused as access
// denied and left as it was, whatever the machine's fs.protected_regular. A
// closed standard descriptor is never taken by a file of the run.
#include "testsupport/comptes.hpp"
#include "run/mois.hpp"
#include "testsupport/controle.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/lanceur.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>

namespace rm {
namespace {

namespace fs = std::filesystem;
using test::Contenu;
using test::Source;

// A file's owner, permissions, change time and bytes.
std::string Etat(const fs::path& chemin) {
    struct stat e {};
    if (::lstat(chemin.c_str(), &e) != 0) return "absent";
    return std::to_string(e.st_uid) + " " + std::to_string(e.st_mode) + " " + std::to_string(e.st_mtim.tv_sec) +
           "." + std::to_string(e.st_mtim.tv_nsec) + " " + Contenu(chemin);
}

std::string Ligne2(const std::string& rapport) {
    const std::size_t debut = rapport.find('\n') + 1;
    return rapport.substr(debut, rapport.find('\n', debut) - debut);
}

class ResumePose : public test::AvecComptes {};

TEST_F(ResumePose, AFileAnotherAccountMayHavePlantedIsNotWrittenInto) {
    using test::Autre, test::Proprio, test::Racine;
    const struct {
        const char* cas;
        uid_t dossier;
        mode_t mode;
        uid_t fichier; // the owner of the file at the summary's name
        uid_t compte;  // the account the run is made by
        bool refuse;
    } cas[] = {
        {"another account's file, in a sticky folder that all may write", Racine, 01777, Autre, Racine, true},
        {"another account's file, in a sticky folder that its group may write", Racine, 01770, Autre, Racine, true},
        {"the folder owner's file, in its sticky folder", Proprio, 01777, Proprio, Racine, false},
        // root works as the folder's owner, for whom root's file is another's
        {"root's file, in another's sticky folder", Proprio, 01777, Racine, Racine, true},
        {"another account's file, in a folder without the sticky bit", Racine, 0777, Autre, Racine, false},
        {"another account's file, in a sticky folder only its owner may write", Racine, 01755, Autre, Racine, false},
        {"run by another account: a third account's file", Racine, 01777, Proprio, Autre, true},
        {"run by another account: its own file", Racine, 01777, Autre, Autre, false},
        {"run by another account: the folder owner's file", Proprio, 01777, Proprio, Autre, false},
    };
    const std::string attendu = Contenu(Source("testdata/exemple-844.csv"));
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        const test::DossierTemp temp;
        const fs::path mois = temp / "mois", resume = mois / test::ResumeMiMars;
        fs::create_directories(mois);
        test::EcritFichier(mois / test::ExportMiMars, Contenu(Source("testdata/exemple-844.txt")));
        test::EcritFichier(resume, "a planted summary, which its owner could edit afterwards");
        ::chmod(resume.c_str(), 0666);
        test::Donne(resume, c.fichier);
        test::Donne(mois / test::ExportMiMars, c.dossier); // the export, the folder owner's
        test::DonneDossier(mois, c.dossier, c.mode);
        const std::string avant = Etat(resume);

        const test::Execution x = test::LanceEn(c.compte, RM_BINARY, mois);

        EXPECT_TRUE(x.termine);
        EXPECT_EQ(x.sortie, "");
        if (c.refuse) {
            EXPECT_EQ(x.statut, StatutEchec);
            EXPECT_EQ(test::VerifieRapport(x.erreur), "") << x.erreur;
            EXPECT_EQ(Ligne2(x.erreur), "InputOutputError: Access denied");
            EXPECT_NE(x.erreur.find("creating " + test::ResumeMiMars + "\n"), std::string::npos) << x.erreur;
            EXPECT_EQ(Etat(resume), avant);
        } else {
            EXPECT_EQ(x.statut, 0) << x.erreur;
            EXPECT_EQ(Contenu(resume), attendu);
        }
    }
}

// Runs programme in dossier through the shell with the standard descriptors
// fermes closed, e.g. "2>&-".
test::Execution LanceSans(const std::string& programme, const fs::path& dossier, const std::string& fermes) {
    test::Lancement l;
    l.arguments = {"-c", "exec \"$0\" " + fermes, programme};
    l.limiteSecondes = 30;
    return test::Lance("/bin/sh", dossier, l);
}

class DescripteursFermes : public test::AvecBinaire {};

TEST_F(DescripteursFermes, NoFileOfTheRunTakesAStandardStreamsPlace) {
    const std::string exemple = Contenu(Source("testdata/exemple-844.txt"));
    const std::string mauvais = exemple.substr(0, exemple.rfind('\n', exemple.size() - 2) + 1) +
                                "02/03/2024 10:00;12,6\r\n";
    const struct {
        const char* cas;
        const char* fermes;
        const std::string& exportTexte;
        const char* resume; // what the summary must hold; nullptr: the worked example's
    } cas[] = {
        // Which of them a file would take depends on what else the process
        // opens first (the clock shim does): every way is tried.
        {"standard error closed, a failure: the summary is left empty", "2>&-", mauvais, ""},
        {"standard input and error closed, a failure", "<&- 2>&-", mauvais, ""},
        {"standard output and error closed, a failure", ">&- 2>&-", mauvais, ""},
        {"all three closed, a failure", "<&- >&- 2>&-", mauvais, ""},
        {"all three closed, a success", "<&- >&- 2>&-", exemple, nullptr},
        {"standard output closed, a success", ">&-", exemple, nullptr},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        const test::DossierTemp d;
        test::EcritFichier(d / test::ExportMiMars, c.exportTexte);

        const test::Execution x = LanceSans(RM_BINARY, d.Chemin(), c.fermes);

        EXPECT_TRUE(x.termine);
        EXPECT_EQ(x.statut, c.resume == nullptr ? 0 : StatutEchec);
        EXPECT_EQ(Contenu(d / test::ResumeMiMars),
                  c.resume == nullptr ? Contenu(Source("testdata/exemple-844.csv")) : std::string(c.resume));
        EXPECT_EQ(Contenu(d / test::ExportMiMars), c.exportTexte);
    }
    // No export: the messages of the prompt go nowhere, and no file is made.
    const test::DossierTemp d;
    const test::Execution x = LanceSans(RM_BINARY, d.Chemin(), "<&- >&- 2>&-");
    EXPECT_EQ(x.statut, 0);
    EXPECT_TRUE(fs::is_empty(d.Chemin()));
}

TEST_F(DescripteursFermes, ThePictureProgramWritesOnlyItsPicture) {
    const std::string image = "Resume-Mois_2026-03.svg";
    for (const char* fermes : {"2>&-", "<&- >&- 2>&-"}) {
        SCOPED_TRACE(fermes);
        const test::DossierTemp d;
        test::EcritFichier(d / test::ResumeMiMars, test::ResumeEnCours());
        EXPECT_EQ(LanceSans(RM_GRAPHE_BINARY, d.Chemin(), fermes).statut, 0);
        EXPECT_EQ(Contenu(d / image), test::ImageEnCours());
        // A summary that is not one: a message, which must not go into a file.
        test::EcritFichier(d / test::ResumeMiMars, "not a summary\r\n");
        EXPECT_EQ(LanceSans(RM_GRAPHE_BINARY, d.Chemin(), fermes).statut, 1);
        EXPECT_EQ(Contenu(d / test::ResumeMiMars), "not a summary\r\n");
        EXPECT_EQ(Contenu(d / image), test::ImageEnCours());
    }
}

} // namespace
} // namespace rm
