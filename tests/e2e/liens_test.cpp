// What may stand in the summary's and the export's places. The summary is
// written only into a plain file of its own: a link, whatever it points to, a
// file with a second name or a FIFO ends the run as access denied, and nothing
// outside the run's folder changes. The export is read through a link to a
// file, when the link is the running account's or the folder owner's: a link
// that another account planted is refused before anything is read through
// it, and so is the picture program's summary of the period. The Windows
// build runs the table of the suite Liens on its tool under Wine, the links
// made on the Unix side; the links of other accounts (LiensPoses) are Linux's
// only: Wine 8 shows any symbolic link, whoever owns it, as the file it
// points to, and its CreateSymbolicLink makes nothing, so the Windows
// build's rule on a reparse point's owner cannot be reached there.
#include "testsupport/comptes.hpp"
#include "run/mois.hpp"
#include "testsupport/controle.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/lanceur.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rm {
namespace {

namespace fs = std::filesystem;
using test::DossierTemp;

// A path as it stands, links not followed: kind, number of names, change
// time and what it holds (a file's size and a hash of its bytes, a link's
// text, a folder's names).
std::string Etat(const fs::path& chemin) {
    struct stat e {};
    if (::lstat(chemin.c_str(), &e) != 0) return "absent";
    std::string etat = std::to_string(e.st_mode) + " " + std::to_string(e.st_nlink) + " " +
                       std::to_string(e.st_mtim.tv_sec) + "." + std::to_string(e.st_mtim.tv_nsec) + " ";
    if (S_ISREG(e.st_mode)) {
        const std::string octets = test::Contenu(chemin);
        etat += std::to_string(octets.size()) + " bytes #" + std::to_string(std::hash<std::string>{}(octets));
    }
    if (S_ISLNK(e.st_mode)) etat += fs::read_symlink(chemin).string();
    if (S_ISDIR(e.st_mode)) {
        std::vector<std::string> noms;
        for (const auto& f : fs::directory_iterator(chemin)) noms.push_back(f.path().filename().string());
        std::sort(noms.begin(), noms.end());
        for (const auto& n : noms) etat += n + "/";
    }
    return etat;
}

// The states of everything under racine, and of racine itself.
std::map<std::string, std::string> Etats(const fs::path& racine) {
    std::map<std::string, std::string> etats{{racine.string(), Etat(racine)}};
    for (const auto& f : fs::recursive_directory_iterator(racine)) etats[f.path().string()] = Etat(f.path());
    return etats;
}

std::string Ligne2(const std::string& rapport) {
    const std::size_t debut = rapport.find('\n') + 1;
    return rapport.substr(debut, rapport.find('\n', debut) - debut);
}

// Wine shows a symbolic link to a file to Windows programs as the file it
// points to, with no reparse point and that file's count of names: the
// Windows build cannot tell it from a plain file and writes through it. On
// Windows itself such a link is a reparse point and is refused
// (platform/windows_test.cpp); under Wine those rows are left out.
const bool LienVersFichierVu = !test::SousWine();

// The run's folder "mois" and, beside it, "ailleurs": files that links in the
// run's folder point to, which no run may change.
class Liens : public test::AvecBinaire {
protected:
    void SetUp() override {
        AvecBinaire::SetUp();
        if (IsSkipped()) return;
        fs::create_directories(mois_);
        fs::create_directories(ailleurs_ / "dossier");
        test::EcritFichier(ailleurs_ / "cible.csv", "a file the run must not touch\n");
        test::EcritFichier(ailleurs_ / "dossier" / "dedans.csv", "nor this one\n");
        test::EcritFichier(ailleurs_ / "export.txt", test::Contenu(test::Source("testdata/exemple-844.txt")));
    }
    test::Execution Lance() {
        test::Lancement l;
        l.limiteSecondes = 30;
        return test::Lance(test::Programme(RM_BINARY), mois_, l);
    }

    DossierTemp temp_;
    const fs::path mois_ = temp_ / "mois";
    const fs::path ailleurs_ = temp_ / "ailleurs";
    const fs::path export_ = mois_ / test::ExportMiMars;
    const fs::path resume_ = mois_ / test::ResumeMiMars;
    const std::string resumeAttendu = test::Contenu(test::Source("testdata/exemple-844.csv"));
};

TEST_F(Liens, OnlyAPlainFileOfItsOwnTakesTheSummary) {
    const std::string refus = "InputOutputError: Access denied";
    const struct {
        const char* cas;
        std::function<void(const fs::path& resume, const fs::path& ailleurs)> place;
        bool lecteur; // the test holds the FIFO open for reading during the run
        const char* ligne2; // nullptr: the run succeeds
        bool vu = true;     // false: a row the system under test cannot see as it is
    } cas[] = {
        {"a symbolic link to a file", [](auto& r, auto& a) { fs::create_symlink(a / "cible.csv", r); }, false, refus.c_str(), LienVersFichierVu},
        {"a symbolic link to a folder", [](auto& r, auto& a) { fs::create_symlink(a / "dossier", r); }, false, refus.c_str()},
        {"a dangling symbolic link", [](auto& r, auto& a) { fs::create_symlink(a / "absent.csv", r); }, false, refus.c_str()},
        {"a symbolic link to /dev/null", [](auto& r, auto&) { fs::create_symlink("/dev/null", r); }, false, refus.c_str()},
        {"a relative symbolic link", [](auto& r, auto&) { fs::create_symlink("../ailleurs/cible.csv", r); }, false, refus.c_str(), LienVersFichierVu},
        {"a hard link", [](auto& r, auto& a) { fs::create_hard_link(a / "cible.csv", r); }, false, refus.c_str()},
        {"a FIFO", [](auto& r, auto&) { ASSERT_EQ(::mkfifo(r.c_str(), 0644), 0); }, false, refus.c_str()},
        {"a FIFO with a reader", [](auto& r, auto&) { ASSERT_EQ(::mkfifo(r.c_str(), 0644), 0); }, true, refus.c_str()},
        {"a plain old summary", [](auto& r, auto&) { test::EcritFichier(r, "an older, longer summary ......"); }, false, nullptr},
        {"nothing", [](auto&, auto&) {}, false, nullptr},
    };
    for (const auto& c : cas) {
        if (!c.vu) continue;
        SCOPED_TRACE(c.cas);
        fs::remove(resume_);
        fs::copy_file(ailleurs_ / "export.txt", export_, fs::copy_options::overwrite_existing);
        c.place(resume_, ailleurs_);
        const int lecteur = c.lecteur ? ::open(resume_.c_str(), O_RDONLY | O_NONBLOCK) : -1;
        const auto avant = Etats(ailleurs_);
        const std::string place = Etat(resume_), devNull = Etat("/dev/null");

        const test::Execution x = Lance();

        EXPECT_TRUE(x.termine) << (x.hors_delai ? "the run hung" : "the run was killed");
        EXPECT_EQ(x.sortie, "");
        EXPECT_EQ(Etats(ailleurs_), avant);
        EXPECT_EQ(Etat("/dev/null"), devNull);
        if (c.ligne2 == nullptr) {
            EXPECT_EQ(x.statut, 0);
            EXPECT_EQ(x.erreur, "");
            EXPECT_EQ(test::Contenu(resume_), resumeAttendu);
            EXPECT_EQ(fs::symlink_status(resume_).type(), fs::file_type::regular);
        } else {
            EXPECT_EQ(x.statut, StatutEchec);
            EXPECT_EQ(test::VerifieRapport(x.erreur), "") << x.erreur;
            EXPECT_EQ(Ligne2(x.erreur), c.ligne2);
            EXPECT_NE(x.erreur.find("creating " + resume_.filename().string() + "\n"), std::string::npos)
                << x.erreur;
            EXPECT_EQ(Etat(resume_), place);
        }
        if (lecteur >= 0) {
            char octet;
            EXPECT_LE(::read(lecteur, &octet, 1), 0) << "a byte went into the FIFO";
            ::close(lecteur);
        }
    }
}

TEST_F(Liens, TheExportIsReadThroughALinkToAFileOnly) {
    const std::string invite = "Fin du traitement. Tapez une touche.\n";
    const struct {
        const char* cas;
        fs::path cible;
        const char* sortie; // nullptr: the summary is written
    } cas[] = {
        {"a link to a file", ailleurs_ / "export.txt", nullptr},
        {"a relative link to a file", "../ailleurs/export.txt", nullptr},
        {"a link to a folder", ailleurs_ / "dossier", "Erreur de lecture du fichier\n"},
        {"a link to /dev/null", "/dev/null", "Erreur de lecture du fichier\n"},
        {"a dangling link", ailleurs_ / "absent.txt", "Fichier introuvable\n"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        fs::remove(export_);
        fs::remove(resume_);
        fs::create_symlink(c.cible, export_);
        const auto avant = Etats(ailleurs_);

        const test::Execution x = Lance();

        EXPECT_TRUE(x.termine);
        EXPECT_EQ(x.statut, 0);
        EXPECT_EQ(x.erreur, "");
        EXPECT_EQ(Etats(ailleurs_), avant);
        if (c.sortie == nullptr) {
            EXPECT_EQ(x.sortie, "");
            EXPECT_EQ(test::Contenu(resume_), resumeAttendu);
        } else {
            EXPECT_EQ(x.sortie, c.sortie + invite);
            EXPECT_FALSE(fs::exists(fs::symlink_status(resume_)));
        }
    }
}

// The last access of a file, set long before its last change: any read of it
// then moves it, on a file system that keeps access times (relatime too).
constexpr std::time_t AccesAncien = 978307200; // 1 January 2001

void VieillitAcces(const fs::path& chemin) {
    const struct timespec temps[2] = {{AccesAncien, 0}, {0, UTIME_OMIT}};
    ASSERT_EQ(::utimensat(AT_FDCWD, chemin.c_str(), temps, 0), 0);
}

bool Lu(const fs::path& chemin) {
    struct stat e {};
    return ::stat(chemin.c_str(), &e) == 0 && e.st_atim.tv_sec != AccesAncien;
}

// Links owned by other accounts (root only): the run's folder "mois" and,
// beside it, "ailleurs" with what they point to.
class LiensPoses : public test::AvecComptes {
protected:
    void SetUp() override {
        AvecComptes::SetUp();
        if (IsSkipped()) return;
        fs::create_directories(mois_);
        fs::create_directories(ailleurs_);
        test::EcritFichier(cible_, test::Contenu(test::Source("testdata/exemple-844.txt")));
        test::EcritFichier(ailleurs_ / "resume.csv", test::ResumeEnCours());
        // Whether this file system shows a read in the access time.
        VieillitAcces(cible_);
        (void)test::Contenu(cible_);
        acces_ = Lu(cible_);
    }
    // The run's folder given to an account; an export or a summary there as
    // a link to cible, owned by another.
    void Place(uid_t dossier, mode_t mode, const fs::path& nom, const fs::path& cible, uid_t lien) {
        fs::remove(mois_ / nom);
        fs::create_symlink(cible, mois_ / nom);
        test::Donne(mois_ / nom, lien);
        test::DonneDossier(mois_, dossier, mode);
        VieillitAcces(mois_ / cible); // cible when it is absolute
    }

    DossierTemp temp_;
    const fs::path mois_ = temp_ / "mois";
    const fs::path ailleurs_ = temp_ / "ailleurs";
    const fs::path cible_ = ailleurs_ / "export.txt";
    const fs::path resume_ = mois_ / test::ResumeMiMars;
    const std::string resumeAttendu = test::Contenu(test::Source("testdata/exemple-844.csv"));
    bool acces_ = false;
};

TEST_F(LiensPoses, TheExportIsFollowedOnlyThroughALinkOfTheRunningAccountOrOfTheFolderOwner) {
    using test::Autre, test::Proprio, test::Racine;
    const struct {
        const char* cas;
        uid_t dossier;
        mode_t mode;
        uid_t lien;
        uid_t compte; // the account the run is made by
        bool suivi;
    } cas[] = {
        {"the running account's link, in its folder", Racine, 0755, Racine, Racine, true},
        {"another account's link, in the running account's folder", Racine, 0777, Autre, Racine, false},
        {"another account's link, in a sticky folder that all may write", Racine, 01777, Autre, Racine, false},
        {"the folder owner's link", Proprio, 0755, Proprio, Racine, true},
        // root works as the folder's owner, for whom root's link is another's
        {"root's link, in another's sticky folder", Proprio, 01777, Racine, Racine, false},
        {"another account's link, in a third account's folder", Proprio, 0777, Autre, Racine, false},
        {"run by another account: its own link", Racine, 01777, Autre, Autre, true},
        {"run by another account: a third account's link", Racine, 01777, Proprio, Autre, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        fs::remove(resume_);
        Place(c.dossier, c.mode, test::ExportMiMars, cible_, c.lien);

        const test::Execution x = test::LanceEn(c.compte, RM_BINARY, mois_);

        EXPECT_TRUE(x.termine);
        EXPECT_EQ(x.statut, 0);
        EXPECT_EQ(x.erreur, "");
        if (c.suivi) {
            EXPECT_EQ(x.sortie, "");
            EXPECT_EQ(test::Contenu(resume_), resumeAttendu);
        } else {
            EXPECT_EQ(x.sortie, "Erreur de lecture du fichier\nFin du traitement. Tapez une touche.\n");
            EXPECT_FALSE(fs::exists(fs::symlink_status(resume_)));
        }
        if (acces_) {
            EXPECT_EQ(Lu(cible_), c.suivi) << "the access time of the link's target";
        }
    }
}

// A trusted link leads to a link that another account planted in a folder
// that all may write: that one is not followed either.
TEST_F(LiensPoses, ALinkOnTheWayIsFollowedOnlyWhenItIsTrustedInItsOwnFolder) {
    test::DonneDossier(ailleurs_, test::Racine, 01777);
    for (const uid_t relai : {test::Autre, test::Racine}) {
        SCOPED_TRACE(relai == test::Racine ? "a link of root on the way" : "a planted link on the way");
        fs::remove(ailleurs_ / "relai.txt");
        fs::create_symlink(cible_, ailleurs_ / "relai.txt");
        test::Donne(ailleurs_ / "relai.txt", relai);
        Place(test::Racine, 0755, test::ExportMiMars, "../ailleurs/relai.txt", test::Racine);
        VieillitAcces(cible_);

        const test::Execution x = test::Lance(RM_BINARY, mois_);

        EXPECT_EQ(x.statut, 0);
        EXPECT_EQ(x.sortie, relai == test::Racine ? "" : "Erreur de lecture du fichier\nFin du traitement. Tapez une touche.\n");
        if (acces_) {
            EXPECT_EQ(Lu(cible_), relai == test::Racine);
        }
    }
}

// The period's summary, found in the current folder, is drawn through a link
// of the running account or of the folder's owner only; a summary named on
// the command line is the user's choice and read through any link.
TEST_F(LiensPoses, ThePictureProgramReadsThePeriodsSummaryThroughATrustedLinkOnly) {
    using test::Autre, test::Proprio, test::Racine;
    const fs::path cible = ailleurs_ / "resume.csv";
    const fs::path image = mois_ / "Resume-Mois_2026-03.svg";
    const struct {
        const char* cas;
        uid_t lien;
        std::vector<std::string> arguments;
        bool dessine;
    } cas[] = {
        {"another account's link", Autre, {}, false},
        {"another account's link, named on the command line", Autre, {test::ResumeMiMars}, true},
        {"root's link, root working as the folder's owner", Racine, {}, false},
        {"the folder owner's link", Proprio, {}, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        fs::remove(image);
        Place(Proprio, 01777, test::ResumeMiMars, cible, c.lien);
        test::Lancement l;
        l.arguments = c.arguments;
        l.limiteSecondes = 30;

        const test::Execution x = test::Lance(RM_GRAPHE_BINARY, mois_, l);

        EXPECT_TRUE(x.termine);
        if (c.dessine) {
            EXPECT_EQ(x.statut, 0) << x.erreur;
            EXPECT_EQ(test::Contenu(image), test::ImageEnCours());
        } else {
            EXPECT_EQ(x.statut, 1);
            EXPECT_NE(x.erreur.find(test::ResumeMiMars), std::string::npos) << x.erreur;
            EXPECT_FALSE(fs::exists(fs::symlink_status(image)));
        }
        if (acces_) {
            EXPECT_EQ(Lu(cible), c.dessine) << "the access time of the link's target";
        }
    }
}

// The folder's earlier summaries are read through a link of the running
// account or of the folder's owner only, even when the month's own summary
// is named on the command line; one that is not is noted and left out.
TEST_F(LiensPoses, TheEarlierMonthsAreReadThroughATrustedLinkOnly) {
    using test::Autre, test::Racine;
    const fs::path cible = ailleurs_ / "fevrier.csv";
    const fs::path image = mois_ / "Resume-Mois_2026-03.svg";
    const std::string note = "Resume-Mois_2026-02.csv : illisible, ignor\u00e9";
    test::EcritFichier(cible, test::ResumeEnCours());
    // root works as the folder's owner: its own link is another account's there
    for (const uid_t lien : {Autre, Racine, test::Proprio})
        for (const bool nomme : {false, true}) {
            SCOPED_TRACE(std::string(lien == test::Proprio ? "the folder owner's link"
                                     : lien == Racine      ? "root's link"
                                                           : "another account's link") +
                         (nomme ? ", the month named" : ""));
            Place(test::Proprio, 01777, "Resume-Mois_2026-02.csv", cible, lien);
            test::EcritFichier(resume_, test::ResumeEnCours());
            test::Donne(resume_, test::Proprio);
            test::Lancement l;
            if (nomme) l.arguments = {test::ResumeMiMars};
            l.limiteSecondes = 30;

            const test::Execution x = test::Lance(RM_GRAPHE_BINARY, mois_, l);

            EXPECT_EQ(x.statut, 0) << x.erreur;
            EXPECT_EQ(test::Contenu(image).find(note) != std::string::npos, lien != test::Proprio);
            if (acces_) {
                EXPECT_EQ(Lu(cible), lien == test::Proprio) << "the access time of the link's target";
            }
        }
}

} // namespace
} // namespace rm
