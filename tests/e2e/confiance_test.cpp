// Which files a run trusts, and what it tells, tried as another account and
// as bad luck would. A link met anywhere on the export's path (its folder
// part included) is followed only when the running account or the owner of
// the folder holding it made it; a second name of a file that the folder's
// owner could not read is not read, nor is a device; a lock is waited for a
// while; a file-size limit, a line with no end and control bytes in a field
// or a name end in words. The rows that switch accounts need root (and the
// other account able to reach the programs): they skip elsewhere.
#include "testsupport/comptes.hpp"
#include "run/mois.hpp"
#include "testsupport/controle.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/lanceur.hpp"
#include "testsupport/resume_essai.hpp"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace rm {
namespace {

namespace fs = std::filesystem;
using test::Autre, test::Proprio, test::Racine;
using test::Contenu, test::EcritFichier, test::Source;

const std::string Refus = "Erreur de lecture du fichier\nFin du traitement. Tapez une touche.\n";

std::string Ligne2(const std::string& rapport) {
    const std::size_t debut = rapport.find('\n') + 1;
    return rapport.substr(debut, rapport.find('\n', debut) - debut);
}

// Runs fait in a child process as the account; true when it returned true.
bool EnTantQue(uid_t compte, const std::function<bool()>& fait) {
    const pid_t enfant = ::fork();
    if (enfant == 0) {
        const bool pret = ::setgroups(0, nullptr) == 0 && ::setgid(compte) == 0 && ::setuid(compte) == 0;
        ::_exit(pret && fait() ? 0 : 1);
    }
    int statut = 0;
    return enfant > 0 && ::waitpid(enfant, &statut, 0) == enfant && WIFEXITED(statut) && WEXITSTATUS(statut) == 0;
}

// Root's tests, which also need the other accounts to reach the tests'
// folders (LanceEn gives them a copy of the programs they can reach): a
// temporary folder they cannot enter is skipped.
class AutresComptes : public test::AvecComptes {
protected:
    void SetUp() override {
        AvecComptes::SetUp();
        if (IsSkipped()) return;
        ASSERT_EQ(::chmod(temp_.Chemin().c_str(), 0755), 0);
        const std::string dossier = temp_.Chemin().string();
        for (const uid_t compte : {Autre, Proprio})
            if (!EnTantQue(compte, [&] { return ::access(dossier.c_str(), X_OK) == 0; }))
                GTEST_SKIP() << "account " << compte << " cannot reach " << dossier;
    }
    test::DossierTemp temp_;
    const fs::path mois_ = temp_ / "mois";
};

// The local time of the tests' date, less some seconds.
std::time_t AvantLaDate(int secondes) {
    std::tm t{};
    t.tm_year = 2026 - 1900, t.tm_mon = 2, t.tm_mday = 15, t.tm_hour = 12, t.tm_isdst = -1;
    return std::mktime(&t) - secondes;
}

void Date(const fs::path& chemin, std::time_t quand) {
    const struct timespec t[2] = {{quand, 0}, {quand, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, chemin.c_str(), t, AT_SYMLINK_NOFOLLOW), 0) << chemin;
}

// F1: the station account's own link "WLL -> sub/WLL.txt" is trusted, but a
// link met on the way to its target is judged too: planted by another
// account, it makes the export one that cannot be read, before any byte of
// the root-only file is.
TEST_F(AutresComptes, EveryLinkOnTheWayToTheExportIsJudged) {
    const fs::path secret = temp_ / "secret", partage = temp_ / "partage";
    const struct {
        const char* cas;
        mode_t mode;              // of the run's folder, the station account's
        const char* cible;        // of the station's link at the export's name
        std::function<void()> plante; // what the other account puts on the way
        bool lu;
    } cas[] = {
        {"the folder part a link another account made, in a folder all may write", 0777, "sub/WLL.txt",
         [&] { fs::create_symlink(secret, mois_ / "sub"), test::Donne(mois_ / "sub", Autre); }, false},
        {"the same in a sticky folder all may write", 01777, "sub/WLL.txt",
         [&] { fs::create_symlink(secret, mois_ / "sub"), test::Donne(mois_ / "sub", Autre); }, false},
        {"another account's link in a second folder all may write", 0755, "../partage/WLL.txt",
         [&] { fs::create_symlink(secret / "WLL.txt", partage / "WLL.txt"), test::Donne(partage / "WLL.txt", Autre); },
         false},
        {"the folder part a folder of the station account", 0777, "sub/WLL.txt",
         [&] {
             fs::create_directory(mois_ / "sub");
             fs::copy_file(secret / "WLL.txt", mois_ / "sub" / "WLL.txt");
             test::Donne(mois_ / "sub", Proprio);
         },
         true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        fs::remove_all(mois_), fs::remove_all(secret), fs::remove_all(partage);
        fs::create_directories(secret), fs::create_directories(mois_), fs::create_directories(partage);
        EcritFichier(secret / "WLL.txt", Contenu(Source("testdata/exemple-844.txt")));
        ::chmod(secret.c_str(), 0700);
        test::DonneDossier(partage, Proprio, 0777);
        fs::create_symlink(c.cible, mois_ / test::ExportMiMars);
        test::Donne(mois_ / test::ExportMiMars, Proprio);
        c.plante();
        test::DonneDossier(mois_, Proprio, c.mode);

        const test::Execution x = test::LanceEn(Racine, RM_BINARY, mois_);

        EXPECT_EQ(x.statut, 0) << x.erreur;
        EXPECT_EQ(x.sortie, c.lu ? "" : Refus);
        EXPECT_EQ(fs::exists(mois_ / test::ResumeMiMars), c.lu);
    }
}

// The kernel's rule on hard links, off for the time of the test.
class SansProtectionLiens {
public:
    SansProtectionLiens() {
        std::ifstream lu(Reglage);
        lu >> avant_;
        std::ofstream(Reglage) << "0\n";
        std::ifstream relu(Reglage);
        int apres = -1;
        relu >> apres;
        change_ = apres == 0;
    }
    ~SansProtectionLiens() {
        if (!avant_.empty()) std::ofstream(Reglage) << avant_ << "\n";
    }
    bool Change() const { return change_; }

private:
    static constexpr const char* Reglage = "/proc/sys/fs/protected_hardlinks";
    std::string avant_;
    bool change_ = false;
};

// F2: another account's second name of a root-only file, or of root's own
// link, at the export's name is not read, whatever the kernel allows; the
// folder owner's second name of a file it may read is.
TEST_F(AutresComptes, ASecondNameTheFolderOwnerCouldNotReadIsNotRead) {
    const SansProtectionLiens sans;
    if (!sans.Change()) GTEST_SKIP() << "fs.protected_hardlinks cannot be changed here";
    const fs::path seul = temp_ / "racine-seul.txt", lien = temp_ / "lien-racine", sien = temp_ / "sien.txt";
    EcritFichier(seul, Contenu(Source("testdata/exemple-844.txt")));
    ::chmod(seul.c_str(), 0600);
    fs::create_symlink(seul, lien);
    EcritFichier(sien, Contenu(Source("testdata/exemple-844.txt")));
    test::Donne(sien, Proprio);
    const fs::path public_ = temp_ / "public.txt";
    EcritFichier(public_, Contenu(Source("testdata/exemple-844.txt")));
    const struct {
        const char* cas;
        uid_t compte; // who makes the second name
        fs::path fichier;
        uid_t proprio; // of the folder
        mode_t mode;   // of the folder
        bool lu;
    } cas[] = {
        {"another account's second name of a root-only file", Autre, seul, Proprio, 0777, false},
        {"another account's second name of root's own link", Autre, lien, Proprio, 0777, false},
        {"the folder owner's second name of its own file", Proprio, sien, Proprio, 0777, true},
        // root may read its own file, but in root's folder that all may
        // write, anyone may have linked it there
        {"a second name of a root-only file in root's 1777 folder", Autre, seul, Racine, 01777, false},
        {"a second name of root's file all may read in root's 1777 folder", Autre, public_, Racine, 01777, true},
        // another account's file there, readable or not, is not believed
        {"a second name of another account's file all may read in root's 1777 folder", Autre, sien, Racine, 01777,
         false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        fs::remove_all(mois_);
        fs::create_directories(mois_);
        test::DonneDossier(mois_, c.proprio, c.mode);
        const fs::path nom = mois_ / test::ExportMiMars;
        ASSERT_TRUE(EnTantQue(c.compte, [&] { return ::linkat(AT_FDCWD, c.fichier.c_str(), AT_FDCWD, nom.c_str(), 0) == 0; }));

        const test::Execution x = test::LanceEn(Racine, RM_BINARY, mois_);

        EXPECT_EQ(x.statut, 0) << x.erreur;
        EXPECT_EQ(x.sortie, c.lu ? "" : Refus);
        EXPECT_EQ(x.erreur, "");
        EXPECT_EQ(fs::exists(mois_ / test::ResumeMiMars), c.lu);
    }
}

// F11: a trusted link to a device is refused as an export that cannot be
// read, without the device being opened (the system would tell a watch on
// it of any open); so is the picture program's summary of the period.
TEST_F(AutresComptes, ALinkToADeviceIsNeverOpened) {
    fs::create_directories(mois_);
    const fs::path appareil = temp_ / "nul";
    ASSERT_EQ(::mknod(appareil.c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0); // as /dev/null
    fs::create_symlink(appareil, mois_ / test::ExportMiMars);
    fs::create_symlink(appareil, mois_ / test::ResumeMiMars);
    const int veille = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(veille, 0);
    ASSERT_GE(::inotify_add_watch(veille, appareil.c_str(), IN_OPEN), 0);
    test::Execution x = test::LanceEn(Racine, RM_BINARY, mois_);
    EXPECT_EQ(x.statut, 0);
    EXPECT_EQ(x.sortie, Refus);
    x = test::LanceEn(Racine, RM_GRAPHE_BINARY, mois_);
    EXPECT_EQ(x.statut, 1);
    EXPECT_EQ(x.erreur, "Erreur de lecture du fichier : Resume-Mois_2026-03.csv (acces refuse)\n");
    char evenements[4096];
    EXPECT_LT(::read(veille, evenements, sizeof evenements), 0) << "the device was opened";
    ::close(veille);
}

// F12, F14: a temporary picture a killed run left (its pattern, the running
// account's, older than an hour) goes with the next run; a newer one or
// another account's stays. In a folder that may be entered and written but
// not listed (0311), the picture is made; the folder cannot be flushed, and
// the message says that the new picture is in place.
TEST_F(AutresComptes, WhatAKilledRunLeftGoesAndAnUnlistableFolderIsTold) {
    fs::create_directories(mois_);
    EcritFichier(mois_ / test::ResumeMiMars, test::ResumeEnCours());
    const std::string ancien = ".resume-mois-graphe.00112233445566aa.tmp", recent = ".resume-mois-graphe.00112233445566bb.tmp",
                      autrui = ".resume-mois-graphe.00112233445566cc.tmp";
    for (const auto& nom : {ancien, recent, autrui}) EcritFichier(mois_ / nom, "");
    test::Donne(mois_ / autrui, Autre);
    Date(mois_ / ancien, AvantLaDate(7200));
    Date(mois_ / recent, AvantLaDate(600));
    Date(mois_ / autrui, AvantLaDate(7200));
    test::DonneDossier(mois_, Proprio, 0755);
    test::Donne(mois_ / test::ResumeMiMars, Proprio);
    test::Donne(mois_ / ancien, Proprio);
    test::Donne(mois_ / recent, Proprio);
    test::Execution x = test::LanceEn(Proprio, RM_GRAPHE_BINARY, mois_);
    EXPECT_EQ(x.statut, 0) << x.erreur;
    EXPECT_EQ(x.erreur, "");
    EXPECT_FALSE(fs::exists(mois_ / ancien));
    EXPECT_TRUE(fs::exists(mois_ / recent));
    EXPECT_TRUE(fs::exists(mois_ / autrui));
    EXPECT_EQ(Contenu(mois_ / "Resume-Mois_2026-03.svg"), test::ImageEnCours());

    fs::remove(mois_ / "Resume-Mois_2026-03.svg");
    ASSERT_EQ(::chmod(mois_.c_str(), 0311), 0);
    x = test::LanceEn(Proprio, RM_GRAPHE_BINARY, mois_);
    ::chmod(mois_.c_str(), 0755);
    EXPECT_EQ(x.statut, 0) << x.erreur;
    // Each file of the site said once: the picture, the pages, the reports.
    std::string attendu;
    for (const auto& [quoi, nom] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Image", "Resume-Mois_2026-03.svg"}, {"Page", "Resume-Mois_2026-03.html"},
             {"Rapport", "Resume-Mois_2026-03.txt"}, {"Page", "Resume-Annee_2026.html"},
             {"Rapport", "Resume-Annee_2026.txt"}, {"Page", "Resume-Index.html"}}) {
        const std::string q = quoi;
        const bool rapport = q == "Rapport";
        attendu += q + (rapport ? " remplace" : " remplacee") +
                   ", mais le dossier n'a pu etre ecrit sur le disque : " + nom + " (acces refuse) ; " +
                   (rapport ? "le nouveau rapport" : q == "Image" ? "la nouvelle image" : "la nouvelle page") +
                   " est en place, un arret brutal du systeme pourrait " + (rapport ? "le" : "la") + " perdre\n";
    }
    EXPECT_EQ(x.erreur, attendu);
    EXPECT_EQ(Contenu(mois_ / "Resume-Mois_2026-03.svg"), test::ImageEnCours());
}

class Confiance : public test::AvecBinaire {};

// Whether process pid has the file of this state open and sleeps: held by a
// lock on that file, the run waits for its next try; before its first try
// and after the lock is taken it does not sleep with the file open.
bool AttendLeFichier(pid_t pid, const struct stat& fichier) {
    const std::string proc = "/proc/" + std::to_string(pid);
    DIR* fds = ::opendir((proc + "/fd").c_str());
    if (fds == nullptr) return false;
    bool ouvert = false;
    while (const struct dirent* e = ::readdir(fds)) {
        struct stat vu {};
        if (e->d_name[0] != '.' && ::stat((proc + "/fd/" + e->d_name).c_str(), &vu) == 0 &&
            vu.st_dev == fichier.st_dev && vu.st_ino == fichier.st_ino)
            ouvert = true;
    }
    ::closedir(fds);
    std::string etat;
    std::getline(std::ifstream(proc + "/stat"), etat);
    // The state follows the command's name, in parentheses.
    const std::size_t fin = etat.rfind(')');
    return ouvert && fin != std::string::npos && fin + 2 < etat.size() && etat[fin + 2] == 'S';
}

// F3: a lock another program holds on the export or the summary is waited
// for; released once the run is seen waiting for it, the run does its work.
TEST_F(Confiance, ALockHeldAWhileIsWaitedFor) {
    for (const bool surExport : {true, false}) {
        SCOPED_TRACE(surExport ? "the export locked exclusively" : "the summary locked shared");
        const test::DossierTemp d;
        EcritFichier(d / test::ExportMiMars, Contenu(Source("testdata/exemple-844.txt")));
        EcritFichier(d / test::ResumeMiMars, "older");
        int fd = ::open((d / (surExport ? test::ExportMiMars : test::ResumeMiMars)).c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_EQ(::flock(fd, surExport ? LOCK_EX : LOCK_SH), 0);
        struct stat tenu {};
        ASSERT_EQ(::fstat(fd, &tenu), 0);
        bool vuAttendre = false;
        test::Lancement l;
        l.pendant = [&](pid_t pid) {
            if (!AttendLeFichier(pid, tenu)) return true;
            vuAttendre = true;
            ::close(fd);
            fd = -1;
            return false;
        };
        const test::Execution x = test::Lance(RM_BINARY, d.Chemin(), l);
        if (fd >= 0) ::close(fd);
        EXPECT_TRUE(vuAttendre) << "the run was never seen waiting for the lock";
        EXPECT_EQ(x.statut, 0) << x.erreur;
        EXPECT_EQ(x.sortie, "");
        EXPECT_EQ(Contenu(d / test::ResumeMiMars), Contenu(Source("testdata/exemple-844.csv")));
    }
}

// F5: past a file-size limit both programs end in words, not by a signal:
// the tool with the disk-full report (the summary as far as it went), the
// picture program with the older picture kept and no temporary file.
TEST_F(Confiance, AFileSizeLimitIsADiskFull) {
    const test::DossierTemp d;
    EcritFichier(d / test::ExportMiMars, Contenu(Source("testdata/exemple-844.txt")));
    EcritFichier(d / "mars.csv", test::ResumeEnCours());
    EcritFichier(d / "mars.svg", "older picture");
    // The limit set on the program alone, by prlimit (util-linux) started
    // in its place.
    constexpr const char* Prlimit = "/usr/bin/prlimit";
    if (::access(Prlimit, X_OK) != 0) GTEST_SKIP() << "no " << Prlimit;
    const test::Execution x = test::Lance({Prlimit, "--fsize=500", RM_BINARY}, d.Chemin());
    test::Lancement l;
    l.arguments = {"mars.csv"};
    const test::Execution image = test::Lance({Prlimit, "--fsize=500", RM_GRAPHE_BINARY}, d.Chemin(), l);
    EXPECT_TRUE(x.termine) << "signal " << x.signal;
    EXPECT_EQ(x.statut, StatutEchec);
    EXPECT_EQ(Ligne2(x.erreur), "InputOutputError: Disk Full");
    EXPECT_LE(fs::file_size(d / test::ResumeMiMars), 500u);
    EXPECT_TRUE(image.termine) << "signal " << image.signal;
    EXPECT_EQ(image.statut, 1);
    EXPECT_NE(image.erreur.find("(disque plein)\n"), std::string::npos) << image.erreur;
    EXPECT_EQ(Contenu(d / "mars.svg"), "older picture");
    for (const auto& f : fs::directory_iterator(d.Chemin())) EXPECT_NE(f.path().extension(), ".tmp") << f.path();
}

// F7: control bytes of a field or a name are shown as \xNN in every message,
// never sent to the terminal.
TEST_F(Confiance, ControlBytesAreShownNotSent) {
    const test::DossierTemp d;
    EcritFichier(d / test::ExportMiMars, test::ExportDe("Date;INT Salon;1", {"15/03/2026 10:00;2\x1b]0;pwn\x07;45"}));
    const test::Execution x = test::Lance(RM_BINARY, d.Chemin());
    EXPECT_EQ(x.statut, StatutEchec);
    EXPECT_EQ(Ligne2(x.erreur), "ConversionError: \"2\\x1B]0\" is an invalid float");
    test::Lancement l;
    l.arguments = {"a\x1b[2Jb\x7f.csv"};
    const test::Execution image = test::Lance(RM_GRAPHE_BINARY, d.Chemin(), l);
    EXPECT_EQ(image.statut, 1);
    EXPECT_EQ(image.erreur, "Fichier introuvable : a\\x1B[2Jb\\x7F.csv\n");
    for (const std::string* t : {&x.erreur, &image.erreur})
        for (const char c : *t) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << int(c);
}

// At most 40 links are followed on the way to the export, as the system
// would: a chain of 40 is read, one of 41 or a loop is an export that cannot
// be read.
TEST_F(Confiance, FortyLinksAtMost) {
    for (const int liens : {40, 41, 0}) {
        SCOPED_TRACE(liens);
        const test::DossierTemp d;
        EcritFichier(d / "l0", Contenu(Source("testdata/exemple-844.txt")));
        for (int k = 1; k < liens; ++k) fs::create_symlink("l" + std::to_string(k - 1), d / ("l" + std::to_string(k)));
        if (liens > 0) fs::create_symlink("l" + std::to_string(liens - 1), d / test::ExportMiMars);
        if (liens == 0) fs::create_symlink(test::ExportMiMars, d / test::ExportMiMars); // a loop
        const test::Execution x = test::Lance(RM_BINARY, d.Chemin());
        EXPECT_EQ(x.statut, 0) << x.erreur;
        EXPECT_EQ(x.sortie, liens == 40 ? "" : Refus);
    }
}

// F13: the temporary picture's name does not grow with the summary's: a
// summary of the longest name a folder holds still gets its picture.
TEST_F(Confiance, ALongSummaryNameStillGetsItsPicture) {
    const test::DossierTemp d;
    const std::string nom = std::string(235, 'R') + ".csv";
    EcritFichier(d / nom, test::ResumeEnCours());
    test::Lancement l;
    l.arguments = {nom};
    const test::Execution x = test::Lance(RM_GRAPHE_BINARY, d.Chemin(), l);
    EXPECT_EQ(x.statut, 0) << x.erreur;
    EXPECT_TRUE(fs::exists(d / (std::string(235, 'R') + ".svg")));
}

} // namespace
} // namespace rm

namespace rm {
namespace {

uid_t ProprietaireDe(const fs::path& chemin) {
    struct stat etat {};
    return ::lstat(chemin.c_str(), &etat) == 0 ? etat.st_uid : static_cast<uid_t>(-1);
}

// Root run by hand in the station account's folder works as that account:
// the summary, the picture and the page it leaves are the account's, whose
// next run then does its work as before.
TEST_F(AutresComptes, RootRunByHandLeavesTheOwnersFiles) {
    fs::create_directories(mois_);
    EcritFichier(mois_ / test::ExportMiMars, Contenu(Source("testdata/exemple-844.txt")));
    test::Donne(mois_ / test::ExportMiMars, Proprio);
    test::DonneDossier(mois_, Proprio, 0755);

    test::Execution x = test::LanceEn(Racine, RM_BINARY, mois_);
    EXPECT_EQ(x.statut, 0) << x.erreur;
    x = test::LanceEn(Racine, RM_GRAPHE_BINARY, mois_);
    EXPECT_EQ(x.statut, 0) << x.erreur;
    for (const char* fichier : {"Resume-Mois_2026-03.csv", "Resume-Mois_2026-03.svg", "Resume-Mois_2026-03.html"})
        EXPECT_EQ(ProprietaireDe(mois_ / fichier), Proprio) << fichier;

    x = test::LanceEn(Proprio, RM_BINARY, mois_);
    EXPECT_EQ(x.statut, 0) << x.erreur;
    EXPECT_EQ(x.erreur, "");
    x = test::LanceEn(Proprio, RM_GRAPHE_BINARY, mois_);
    EXPECT_EQ(x.statut, 0) << x.erreur;
    EXPECT_EQ(Contenu(mois_ / test::ResumeMiMars), Contenu(Source("testdata/exemple-844.csv")));
}

// What the folder's owner could not read, root working for it does not read
// either: the owner's link to a root-only export or summary is an export or
// a summary that cannot be read, and nothing of the file comes out.
TEST_F(AutresComptes, RootReadsNothingTheFolderOwnerCouldNot) {
    const fs::path secret = temp_ / "secret";
    fs::create_directories(secret), fs::create_directories(mois_);
    EcritFichier(secret / "WLL.txt", Contenu(Source("testdata/exemple-844.txt")));
    EcritFichier(secret / "resume.csv", test::ResumeEnCours());
    ::chmod(secret.c_str(), 0700);
    fs::create_symlink(secret / "WLL.txt", mois_ / test::ExportMiMars);
    fs::create_symlink(secret / "resume.csv", mois_ / "autre.csv");
    test::Donne(mois_ / test::ExportMiMars, Proprio);
    test::Donne(mois_ / "autre.csv", Proprio);
    test::DonneDossier(mois_, Proprio, 0755);

    test::Execution x = test::LanceEn(Racine, RM_BINARY, mois_);
    EXPECT_EQ(x.statut, 0) << x.erreur;
    EXPECT_EQ(x.sortie, Refus);
    EXPECT_FALSE(fs::exists(mois_ / test::ResumeMiMars));
    test::Lancement l;
    l.arguments = {"autre.csv"};
    x = test::LanceEn(Racine, RM_GRAPHE_BINARY, mois_, l);
    EXPECT_EQ(x.statut, 1);
    EXPECT_EQ(x.erreur, "Erreur de lecture du fichier : autre.csv (acces refuse)\n");
    EXPECT_FALSE(fs::exists(mois_ / "autre.svg"));
}

} // namespace
} // namespace rm

namespace rm {
namespace {

const std::string Contexte = "Resume-Mois_2026-02.csv";

// An earlier month of one station of the period's summary, its February
// maximum the one figure a reader of the page would notice.
std::string FevrierPlante() {
    std::vector<test::JourEssai> jours(28, test::JourEssai{1.0, 5.0, 20.0, 0.0, 1.0});
    jours[0].max = 36.6;
    return test::ResumeEssai("ISS Jardin", 2026, 2, jours);
}

// In a folder that others may write, a link met on the way to the export is
// followed only from a folder that passes the rule itself: another account's
// folder put in place of the owner's (its own link inside) is not entered,
// whatever its link points to.
TEST_F(AutresComptes, ALinkInAFolderAnotherAccountSwappedInIsNotFollowed) {
    const fs::path prive = temp_ / "prive", secret = temp_ / "secret";
    for (const bool racineSeul : {false, true}) {
        SCOPED_TRACE(racineSeul ? "to a root-only file" : "to a file only the folder's owner may read");
        fs::remove_all(mois_), fs::remove_all(prive), fs::remove_all(secret);
        fs::create_directories(mois_ / "exports"), fs::create_directories(prive), fs::create_directories(secret);
        EcritFichier(prive / "WLL.txt", Contenu(Source("testdata/exemple-844.txt")));
        EcritFichier(secret / "WLL.txt", Contenu(Source("testdata/exemple-844.txt")));
        ::chmod((prive / "WLL.txt").c_str(), 0600), ::chmod((secret / "WLL.txt").c_str(), 0600);
        test::Donne(prive / "WLL.txt", Proprio), test::DonneDossier(prive, Proprio, 0700);
        ::chmod(secret.c_str(), 0700);
        // the owner's link; then the other account's folder and link in place of the owner's folder
        fs::create_symlink("exports/WLL.txt", mois_ / test::ExportMiMars);
        test::Donne(mois_ / test::ExportMiMars, Proprio);
        fs::create_symlink((racineSeul ? secret : prive) / "WLL.txt", mois_ / "exports" / "WLL.txt");
        test::Donne(mois_ / "exports" / "WLL.txt", Autre);
        test::DonneDossier(mois_ / "exports", Autre, 0755);
        test::DonneDossier(mois_, Proprio, 0777);

        const test::Execution x = test::LanceEn(Racine, RM_BINARY, mois_);

        EXPECT_EQ(x.statut, 0) << x.erreur;
        EXPECT_EQ(x.sortie, Refus);
        EXPECT_EQ(x.erreur, "");
        EXPECT_FALSE(fs::exists(mois_ / test::ResumeMiMars));
    }
}

// Another account's earlier month in root's folder that all may write is not
// believed: its figures stay off the page, which says why.
TEST_F(AutresComptes, AnEarlierMonthAnotherAccountPlantedIsLeftOut) {
    fs::create_directories(mois_);
    EcritFichier(mois_ / test::ResumeMiMars, test::ResumeEnCours());
    EcritFichier(mois_ / Contexte, FevrierPlante());
    test::Donne(mois_ / Contexte, Autre);
    test::DonneDossier(mois_, Racine, 01777);

    const test::Execution x = test::LanceEn(Racine, RM_GRAPHE_BINARY, mois_);

    EXPECT_EQ(x.statut, 0) << x.erreur;
    const std::string page = Contenu(mois_ / "Resume-Mois_2026-03.html");
    EXPECT_EQ(page.find("36,6"), std::string::npos);
    EXPECT_NE(page.find(Contexte + " : appartient \u00e0 un autre compte, ignor\u00e9"), std::string::npos);
    // the same month, the folder's owner's, is read
    test::Donne(mois_ / Contexte, Racine);
    EXPECT_EQ(test::LanceEn(Racine, RM_GRAPHE_BINARY, mois_).statut, 0);
    EXPECT_NE(Contenu(mois_ / "Resume-Mois_2026-03.html").find("36,6"), std::string::npos);
}

// Regular files of the kernel's file systems are refused as devices are,
// before a byte is read: a read of /proc/kmsg would wait for good, others
// would quote the kernel's state in a message.
TEST_F(Confiance, FilesOfTheKernelsFileSystemsAreNotRead) {
    for (const char* fichier : {"/proc/kmsg", "/proc/version", "/sys/kernel/uevent_seqnum"}) {
        if (!fs::exists(fichier)) continue;
        SCOPED_TRACE(fichier);
        const test::DossierTemp d;
        fs::create_symlink(fichier, d / test::ExportMiMars);
        EcritFichier(d / test::ResumeMiMars, test::ResumeEnCours());
        fs::create_symlink(fichier, d / Contexte);
        test::Lancement l;
        l.limiteSecondes = 20;

        test::Execution x = test::Lance(RM_BINARY, d.Chemin(), l);
        EXPECT_TRUE(x.termine);
        EXPECT_EQ(x.statut, 0) << x.erreur;
        EXPECT_EQ(x.sortie, Refus);
        x = test::Lance(RM_GRAPHE_BINARY, d.Chemin(), l);
        EXPECT_TRUE(x.termine);
        EXPECT_EQ(x.statut, 0) << x.erreur;
        EXPECT_NE(Contenu(d / "Resume-Mois_2026-03.html").find(Contexte + " : illisible, ignor\u00e9"),
                  std::string::npos);
        l.arguments = {fichier};
        x = test::Lance(RM_GRAPHE_BINARY, d.Chemin(), l);
        EXPECT_TRUE(x.termine);
        EXPECT_EQ(x.statut, 1);
        EXPECT_EQ(x.erreur, "Erreur de lecture du fichier : " + std::string(fichier) + " (acces refuse)\n");
    }
}

// An earlier month is read within the bound of a summary's bytes, however
// large the file says it is (a sparse terabyte never ends its station row);
// one that another program holds locked is tried once, not waited for.
TEST_F(Confiance, EarlierMonthsAreReadWithinBoundsAndNeverWaitedFor) {
    const test::DossierTemp d;
    EcritFichier(d / test::ResumeMiMars, test::ResumeEnCours());
    EcritFichier(d / Contexte, "");
    if (::truncate((d / Contexte).c_str(), off_t{1} << 40) != 0) GTEST_SKIP() << "no sparse file of a terabyte here";
    std::vector<int> verrous;
    for (const char* mois : {"Resume-Mois_2026-01.csv", "Resume-Mois_2025-12.csv", "Resume-Mois_2025-11.csv"}) {
        EcritFichier(d / mois, test::ResumeEnCours());
        verrous.push_back(::open((d / mois).c_str(), O_RDONLY | O_CLOEXEC));
        ASSERT_EQ(::flock(verrous.back(), LOCK_EX), 0);
    }
    test::Lancement l;
    l.limiteSecondes = 30;

    const test::Execution x = test::Lance(RM_GRAPHE_BINARY, d.Chemin(), l);
    for (const int fd : verrous) ::close(fd);

    EXPECT_TRUE(x.termine);
    EXPECT_EQ(x.statut, 0) << x.erreur;
    EXPECT_LT(x.secondes, 9.0) << "a lock was waited for";
    const std::string page = Contenu(d / "Resume-Mois_2026-03.html");
    EXPECT_NE(page.find(Contexte + " : illisible, ignor\u00e9"), std::string::npos);
    for (const char* mois : {"Resume-Mois_2026-01.csv", "Resume-Mois_2025-12.csv", "Resume-Mois_2025-11.csv"})
        EXPECT_NE(page.find(std::string(mois) + " : verrouill\u00e9, ignor\u00e9"), std::string::npos) << mois;
}

} // namespace
} // namespace rm

namespace rm {
namespace {

// A failed close of the export once the summary is whole does not keep the
// summary from its flush to disk; the report names the export. The failure
// is injected by strace into the second close of a descriptor of either
// file, the export's (the first is the handle that names the export while its
// path is walked), and strace's log shows the summary's flush. The month is
// named: under the tracer the run's clock may be the real one.
TEST_F(Confiance, AFailedCloseOfTheExportStillFlushesTheSummary) {
    constexpr const char* Strace = "/usr/bin/strace";
    if (::access(Strace, X_OK) != 0) GTEST_SKIP() << "no " << Strace;
    const test::DossierTemp d, journal;
    EcritFichier(d / test::ExportMiMars, Contenu(Source("testdata/exemple-844.txt")));
    const fs::path log = journal / "strace.log";
    const fs::path exporte = fs::canonical(d / test::ExportMiMars);
    const std::string resume = (fs::canonical(d.Chemin()) / test::ResumeMiMars).string();

    const test::Execution x =
        // (the leak check of a sanitized build cannot run under a tracer)
        test::Lance({Strace, "-qq", "-f", "-E", "ASAN_OPTIONS=detect_leaks=0", "-o", log.string(), "-P",
                     exporte.string(), "-P", resume, "-e",
                     "trace=close,fsync", "-e", "inject=close:error=EIO:when=2", RM_BINARY, "2026-03"},
                    d.Chemin());

    EXPECT_EQ(x.statut, StatutEchec) << x.erreur << x.sortie;
    EXPECT_EQ(Ligne2(x.erreur), "InputOutputError: Disk Read Error");
    EXPECT_NE(x.erreur.find("closing " + test::ExportMiMars + "\n"), std::string::npos) << x.erreur;
    EXPECT_EQ(Contenu(d / test::ResumeMiMars), Contenu(Source("testdata/exemple-844.csv")));
    const std::string suivi = Contenu(log);
    EXPECT_NE(suivi.find("fsync("), std::string::npos) << suivi;
}

} // namespace
} // namespace rm

namespace rm {
namespace {

// C1 controls and the controls of direction and lines are shown as \u{XXXX}
// in every message; in the page's text a station's name stands isolated, so
// that one that turns the text turns nothing around it.
TEST_F(Confiance, ControlsOfDirectionAreShownInMessagesAndIsolatedOnThePage) {
    const test::DossierTemp d;
    EcritFichier(d / test::ExportMiMars,
                 test::ExportDe("Date;INT Sal\u202Eon;1", {"15/03/2026 10:00;2\u009B[2J\u2028\u2066;45"}));
    test::Execution x = test::Lance(RM_BINARY, d.Chemin());
    EXPECT_EQ(x.statut, StatutEchec);
    EXPECT_EQ(Ligne2(x.erreur), "ConversionError: \"2\\u{009B}[2J\\u{2028}\\u{2066}\" is an invalid float");
    test::Lancement l;
    l.arguments = {"a\u202Eb\u200F.csv"};
    x = test::Lance(RM_GRAPHE_BINARY, d.Chemin(), l);
    EXPECT_EQ(x.statut, 1);
    EXPECT_EQ(x.erreur, "Fichier introuvable : a\\u{202E}b\\u{200F}.csv\n");

    const std::string nom = "ISS Ja\u202Erdin";
    EcritFichier(d / test::ResumeMiMars,
                 test::ResumeEssai(nom, 2026, 3, std::vector<test::JourEssai>(3, test::JourEssai{1.0, 5.0, 20.0, 0.0, 1.0})));
    x = test::Lance(RM_GRAPHE_BINARY, d.Chemin());
    EXPECT_EQ(x.statut, 0) << x.erreur;
    // the page's own text, the pictures drawn in it set apart
    std::string page = Contenu(d / "Resume-Mois_2026-03.html");
    std::string images = Contenu(d / "Resume-Mois_2026-03.svg");
    for (std::size_t debut; (debut = page.find("<svg")) != std::string::npos;) {
        const std::size_t fin = page.find("</svg>", debut) + 6;
        images += page.substr(debut, fin - debut);
        page.erase(debut, fin - debut);
    }
    // in an attribute (a region's name) and in a picture (SVG has no <bdi>)
    // the name stands between the isolates of plain text, U+2068 and U+2069
    const std::string fsi = "\u2068", pdi = "\u2069";
    const auto isole = [&](const std::string& texte, std::size_t p) {
        return p >= fsi.size() && texte.compare(p - fsi.size(), fsi.size(), fsi) == 0 &&
               texte.compare(p + nom.size(), pdi.size(), pdi) == 0;
    };
    std::size_t vus = 0, isoles = 0;
    for (std::size_t p = page.find(nom); p != std::string::npos; p = page.find(nom, p + 1), ++vus)
        isoles += (p >= 5 && page.compare(p - 5, 5, "<bdi>") == 0 && page.compare(p + nom.size(), 6, "</bdi>") == 0) ||
                  isole(page, p);
    EXPECT_GT(vus, 0u);
    EXPECT_EQ(isoles, vus) << page;
    vus = isoles = 0;
    for (std::size_t p = images.find(nom); p != std::string::npos; p = images.find(nom, p + 1), ++vus)
        isoles += isole(images, p);
    EXPECT_GT(vus, 2u); // the picture's list of stations, its heading, each panel's name in the page
    EXPECT_EQ(isoles, vus) << images;
}

} // namespace
} // namespace rm

namespace rm {
namespace {

// systemd's own hardening advice rates the daily run's service OK or better,
// as an account's instance and as root's; and the service refuses root: its
// check before the run fails as root and passes as another account.
TEST_F(AutresComptes, TheServiceIsHardenedAndRefusesRoot) {
    constexpr const char* Analyse = "/usr/bin/systemd-analyze";
    if (::access(Analyse, X_OK) != 0) GTEST_SKIP() << "no " << Analyse;
    const std::string unite = Contenu(Source("packaging/systemd/resume-mois@.service"));
    for (const char* compte : {"meteo", "root"}) {
        SCOPED_TRACE(compte);
        const fs::path nom = temp_ / ("resume-mois@" + std::string(compte) + ".service");
        EcritFichier(nom, unite);
        test::Lancement l;
        l.arguments = {"security", "--offline=true", nom.filename().string()};
        const test::Execution x = test::Lance(Analyse, temp_.Chemin(), l);
        const std::string marque = "Overall exposure level for " + nom.filename().string() + ": ";
        const std::size_t p = x.sortie.find(marque);
        ASSERT_NE(p, std::string::npos) << x.sortie << x.erreur;
        EXPECT_LE(std::stod(x.sortie.substr(p + marque.size())), 3.0) << x.sortie;
    }
    const std::string debut = "ExecStartPre=/bin/sh -c '";
    const std::size_t p = unite.find(debut);
    ASSERT_NE(p, std::string::npos);
    std::string verifie = unite.substr(p + debut.size(), unite.find("'\n", p) - p - debut.size());
    for (std::size_t k; (k = verifie.find("$$")) != std::string::npos;) verifie.replace(k, 2, "$");
    for (std::size_t k; (k = verifie.find("%i")) != std::string::npos;) verifie.replace(k, 2, "root");
    for (const uid_t compte : {Racine, Proprio}) {
        test::Lancement l;
        l.arguments = {"-c", verifie};
        l.compte = compte;
        const test::Execution x = test::Lance("/bin/sh", temp_.Chemin(), l);
        EXPECT_EQ(x.statut, compte == Racine ? 1 : 0) << x.erreur;
        EXPECT_EQ(x.erreur.find("not run as root") != std::string::npos, compte == Racine) << x.erreur;
    }
}

} // namespace
} // namespace rm
