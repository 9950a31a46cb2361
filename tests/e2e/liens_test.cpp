// What may stand in the summary's and the export's places. The summary is
// written only into a plain file of its own: a link, whatever it points to, a
// file with a second name or a FIFO ends the run as access denied, and nothing
// outside the run's folder changes. The export is read through links. The
// Windows build runs the same table on its tool under Wine, the links made on
// the Unix side.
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

} // namespace
} // namespace rm
