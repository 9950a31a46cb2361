// How the built resume-mois-graphe puts its picture in place, in a folder
// that others can write to: whatever stands at the picture's name or at the
// old fixed temporary name is never written through, runs at once each end
// with a whole picture, and a summary too large is refused within little
// memory.
#include "testsupport/fixtures.hpp"
#include "testsupport/lanceur.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <csignal>

#include <sys/stat.h>
#include <unistd.h>

namespace rm {
namespace {

namespace fs = std::filesystem;
using test::Contenu;
using test::EcritFichier;
using test::Source;

// The most memory a refused run may take: the sanitizers' runtime takes
// about a hundred megabytes of its own (an unbounded read took 440 MB
// without it).
#if defined(__SANITIZE_ADDRESS__)
#define RM_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RM_ASAN 1
#endif
#endif
#ifdef RM_ASAN
constexpr long MemoireRefusKo = 512 * 1024;
#else
constexpr long MemoireRefusKo = 64 * 1024;
#endif

const std::string Demo = Contenu(Source("testdata/graphe/exemple.csv"));
const std::string ImageDemo = Contenu(Source("testdata/graphe/exemple.svg"));

test::Execution Execute(const test::DossierTemp& dossier, const std::vector<std::string>& arguments) {
    test::Lancement lancement;
    lancement.arguments = arguments;
    lancement.limiteSecondes = 30;
    const test::Execution fin = test::Lance(RM_GRAPHE_BINARY, dossier.Chemin(), lancement);
    EXPECT_TRUE(fin.termine) << "signal " << fin.signal << (fin.hors_delai ? ", past its time limit" : "");
    return fin;
}

// The names in the folder, sorted.
std::vector<std::string> Noms(const fs::path& dossier) {
    std::vector<std::string> noms;
    for (const auto& e : fs::directory_iterator(dossier)) noms.push_back(e.path().filename().string());
    std::sort(noms.begin(), noms.end());
    return noms;
}

class ImageEnPlace : public test::AvecBinaire {};

enum class Plante { Lien, LienMort, LienDur, Fifo, Dossier, Fichier };

// Plants at nom what another account could leave there; the victim is a
// file elsewhere that a write through the planted entry would reach.
void PlanteEn(const test::DossierTemp& d, const std::string& nom, Plante plante) {
    EcritFichier(d / "victime", "the victim's bytes");
    const fs::path chemin = d / nom;
    switch (plante) {
    case Plante::Lien: fs::create_symlink(d / "victime", chemin); break;
    case Plante::LienMort: fs::create_symlink(d / "absent", chemin); break;
    case Plante::LienDur: fs::create_hard_link(d / "victime", chemin); break;
    case Plante::Fifo: ASSERT_EQ(::mkfifo(chemin.c_str(), 0666), 0); break;
    case Plante::Dossier:
        fs::create_directory(chemin);
        EcritFichier(chemin / "dedans", "inside");
        break;
    case Plante::Fichier: EcritFichier(chemin, "planted, to be edited later"); break;
    }
}

const struct {
    const char* nom;
    Plante plante;
} Plantes[] = {{"symbolic link", Plante::Lien}, {"link to nowhere", Plante::LienMort},
               {"hard link", Plante::LienDur},  {"FIFO", Plante::Fifo},
               {"folder", Plante::Dossier},     {"plain file", Plante::Fichier}};

// Nothing at the old fixed name X.svg.tmp is used any more: the run draws
// its picture and leaves the entry as it was.
TEST_F(ImageEnPlace, AnythingAtTheOldTemporaryNameIsLeftAlone) {
    for (const auto& c : Plantes) {
        SCOPED_TRACE(c.nom);
        const test::DossierTemp d;
        EcritFichier(d / "mars.csv", Demo);
        PlanteEn(d, "mars.svg.tmp", c.plante);
        const auto avant = fs::symlink_status(d / "mars.svg.tmp").type();
        const test::Execution fin = Execute(d, {"mars.csv"});
        EXPECT_EQ(fin.statut, 0);
        EXPECT_EQ(fin.erreur, "");
        EXPECT_EQ(Contenu(d / "mars.svg"), ImageDemo);
        EXPECT_EQ(Contenu(d / "victime"), "the victim's bytes");
        EXPECT_EQ(fs::symlink_status(d / "mars.svg.tmp").type(), avant);
        if (c.plante == Plante::Fichier) {
            EXPECT_EQ(Contenu(d / "mars.svg.tmp"), "planted, to be edited later");
        }
        EXPECT_EQ(Noms(d.Chemin()), (std::vector<std::string>{"mars.csv", "mars.html", "mars.svg", "mars.svg.tmp", "victime"}));
    }
}

// At the picture's own name, an entry is replaced as a name by a new file of
// this account (a link is not followed, a planted file is not written into,
// so its planter cannot edit the picture); a folder is not replaced and the
// run says so.
TEST_F(ImageEnPlace, WhatStandsAtThePicturesNameIsReplacedNeverWrittenInto) {
    for (const auto& c : Plantes) {
        SCOPED_TRACE(c.nom);
        const test::DossierTemp d;
        EcritFichier(d / "mars.csv", Demo);
        PlanteEn(d, "mars.svg", c.plante);
        struct stat plante {};
        ASSERT_EQ(::lstat((d / "mars.svg").c_str(), &plante), 0);
        const test::Execution fin = Execute(d, {"mars.csv"});
        EXPECT_EQ(Contenu(d / "victime"), "the victim's bytes");
        if (c.plante == Plante::Dossier) {
            EXPECT_EQ(fin.statut, 1);
            EXPECT_EQ(fin.erreur, "Erreur de remplacement de l'image : mars.svg (acces refuse)\n");
            EXPECT_EQ(Contenu(d / "mars.svg" / "dedans"), "inside");
            EXPECT_EQ(Noms(d.Chemin()), (std::vector<std::string>{"mars.csv", "mars.html", "mars.svg", "victime"}));
            continue;
        }
        EXPECT_EQ(fin.statut, 0);
        EXPECT_EQ(fin.erreur, "");
        struct stat image {};
        ASSERT_EQ(::lstat((d / "mars.svg").c_str(), &image), 0);
        EXPECT_TRUE(S_ISREG(image.st_mode));
        EXPECT_NE(image.st_ino, plante.st_ino);
        EXPECT_EQ(image.st_nlink, 1u);
        EXPECT_EQ(image.st_uid, ::geteuid());
        EXPECT_EQ(Contenu(d / "mars.svg"), ImageDemo);
    }
}

// The picture gets the access a new file of the account gets (here 0644 under
// umask 022), never the temporary file's private one.
TEST_F(ImageEnPlace, ThePictureHasTheAccountsUsualAccess) {
    const mode_t masque = ::umask(022);
    const test::DossierTemp d;
    EcritFichier(d / "mars.csv", Demo);
    EXPECT_EQ(Execute(d, {"mars.csv"}).statut, 0);
    ::umask(masque);
    struct stat image {};
    ASSERT_EQ(::stat((d / "mars.svg").c_str(), &image), 0);
    EXPECT_EQ(image.st_mode & 07777, 0644u);
}

// Runs at once on one summary, as overlapping cron jobs make them: every one
// ends 0 with the whole picture in place, and no temporary file is left.
TEST_F(ImageEnPlace, RunsAtOnceEachEndWithTheWholePicture) {
    const test::DossierTemp d;
    EcritFichier(d / "mars.csv", Demo);
    EcritFichier(d / "mars.svg", "an older picture");
    for (int tour = 0; tour < 5; ++tour) {
        SCOPED_TRACE(tour);
        std::vector<test::Execution> fins(8);
        std::vector<std::thread> runs;
        for (auto& fin : fins) runs.emplace_back([&d, &fin] { fin = Execute(d, {"mars.csv"}); });
        for (auto& run : runs) run.join();
        for (const auto& fin : fins) {
            EXPECT_EQ(fin.statut, 0);
            EXPECT_EQ(fin.erreur, "");
        }
        EXPECT_EQ(Contenu(d / "mars.svg"), ImageDemo);
        EXPECT_EQ(Noms(d.Chemin()), (std::vector<std::string>{"mars.csv", "mars.html", "mars.svg"}));
    }
}

// The issue of a shared parent folder: another account renames the
// summary's folder away and puts a link to a folder of its own in its place
// while the run lasts. The run is stopped as soon as it holds the folder (or,
// were it to hold none, the summary), the swap made, and the run let go on:
// it reads and writes in the folder it holds, and the other folder gets
// nothing.
TEST_F(ImageEnPlace, AFolderSwappedDuringTheRunCannotRedirectThePicture) {
    // A run that ends before this process looks (a loaded machine) is run
    // again in a fresh folder.
    for (int essai = 0; essai < 20; ++essai) {
        const test::DossierTemp d;
        fs::create_directory(d / "sub");
        fs::create_directory(d / "autre");
        EcritFichier(d / "sub" / "mars.csv", Contenu(Source("testdata/graphe/stations-20.csv")));
        EcritFichier(d / "autre" / "mars.csv", Demo);
        const std::string sub = fs::canonical(d / "sub").string();
        bool echange = false;
        test::Lancement lancement;
        lancement.arguments = {"sub/mars.csv"};
        lancement.date = "2026-04-01 12:00:00"; // its month over, as its golden picture is drawn
        lancement.limiteSecondes = 30;
        lancement.pendant = [&](pid_t pid) {
            std::error_code e;
            for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", e)) {
                const fs::path tenu = fs::read_symlink(fd.path(), e);
                if (tenu != sub && tenu != sub + "/mars.csv") continue;
                ::kill(-pid, SIGSTOP);
                fs::rename(d / "sub", d / "ancien");
                fs::create_directory_symlink(d / "autre", d / "sub");
                ::kill(-pid, SIGCONT);
                echange = true;
                return false;
            }
            return true;
        };
        const test::Execution fin = test::Lance(RM_GRAPHE_BINARY, d.Chemin(), lancement);
        if (!echange) continue;
        EXPECT_EQ(fin.statut, 0) << fin.erreur;
        EXPECT_EQ(Contenu(d / "ancien" / "mars.svg"), Contenu(Source("testdata/graphe/stations-20.svg")));
        EXPECT_EQ(Noms(d / "autre"), std::vector<std::string>{"mars.csv"});
        EXPECT_EQ(Noms(d / "ancien"), (std::vector<std::string>{"mars.csv", "mars.html", "mars.svg"}));
        return;
    }
    FAIL() << "no run was seen holding its folder in 20 runs";
}

// A file far larger than any summary is refused once the bound is passed,
// within a few megabytes, whatever its size.
TEST_F(ImageEnPlace, ASummaryTooLargeIsRefusedWithinLittleMemory) {
    const test::DossierTemp d;
    std::string lignes;
    for (int i = 0; i < 55'000; ++i) lignes += std::string(300, ';') + "\r\n";
    EcritFichier(d / "grand.csv", "          ;ISS A;\r\n" + lignes);
    const test::Execution fin = Execute(d, {"grand.csv"});
    EXPECT_EQ(fin.statut, 1);
    EXPECT_NE(fin.erreur.find("grand.csv : plus de "), std::string::npos) << fin.erreur;
    EXPECT_LT(fin.rssMaxKo, MemoireRefusKo);
    EXPECT_FALSE(fs::exists(d / "grand.svg"));
}

// Under a limit on its address space just large enough to draw the demo, a
// summary of a few megabytes (within the bounds) cannot get its memory: the
// run ends with a message and status 1, not an abort, and keeps the older
// picture.
TEST_F(ImageEnPlace, AFailedAllocationEndsInAMessage) {
#ifdef RM_ASAN
    GTEST_SKIP() << "the sanitizers' runtime reserves more address space than any limit leaves";
#endif
    const char* prlimit = "/usr/bin/prlimit";
    if (!fs::exists(prlimit)) GTEST_SKIP() << "no " << prlimit << " (util-linux)";
    const test::DossierTemp d;
    EcritFichier(d / "demo.csv", Demo);
    std::string lignes;
    for (int i = 0; i < 7'700; ++i) lignes += std::string(300, ';') + "\r\n";
    EcritFichier(d / "grand.csv", "          ;ISS A;\r\n" + lignes);
    EcritFichier(d / "grand.svg", "an older picture");
    const auto sous = [&](long octets, const char* resume) {
        test::Lancement lancement;
        lancement.arguments = {"--as=" + std::to_string(octets), RM_GRAPHE_BINARY, resume};
        return test::Lance(prlimit, d.Chemin(), lancement);
    };
    long limite = 4L << 20;
    while (limite < (256L << 20) && sous(limite, "demo.csv").statut != 0) limite += 256L << 10;
    ASSERT_LT(limite, 256L << 20) << "the demo was never drawn";
    const test::Execution fin = sous(limite, "grand.csv");
    EXPECT_TRUE(fin.termine) << "signal " << fin.signal;
    EXPECT_EQ(fin.statut, 1);
    EXPECT_NE(fin.erreur.find("Memoire insuffisante"), std::string::npos) << fin.erreur;
    EXPECT_EQ(Contenu(d / "grand.svg"), "an older picture");
    EXPECT_EQ(Noms(d.Chemin()), (std::vector<std::string>{"demo.csv", "demo.html", "demo.svg", "grand.csv", "grand.svg"}));
}

} // namespace
} // namespace rm
