// Faults from the system, on the built tool: a disk that fills, a file-size
// limit, a summary that cannot be created, a run killed in its course. Each
// must stop the run with its report and status 217 and leave the export as it
// was. The Windows build runs them again on its tool, under Wine.
#include "run/mois.hpp"
#include "testsupport/controle.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/lanceur.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <filesystem>
#include <optional>
#include <string>

#include <sys/mount.h>
#include <sys/stat.h>

namespace rm {
namespace {

namespace fs = std::filesystem;
using test::DossierTemp;

std::string Ligne2(const std::string& rapport) {
    const std::size_t debut = rapport.find('\n') + 1;
    return rapport.substr(debut, rapport.find('\n', debut) - debut);
}

// The real binary in a folder of its own.
class PannesSysteme : public test::AvecBinaire {
protected:
    void SetUp() override {
        AvecBinaire::SetUp();
        if (IsSkipped()) return;
        dossier_ = dossierTemp_ / "mois";
        fs::create_directory(dossier_);
        exportChemin_ = dossier_ / test::ExportMiMars;
        resumeChemin_ = dossier_ / test::ResumeMiMars;
    }
    void PlaceExport(const std::string& texte) {
        exportTexte_ = texte;
        test::EcritFichier(exportChemin_, texte);
        exportDate_ = fs::last_write_time(exportChemin_);
    }
    test::Execution Lance(double limite = 60, const std::function<bool(pid_t)>& pendant = {}) {
        test::Lancement l;
        l.limiteSecondes = limite;
        l.pendant = pendant;
        return test::Lance(test::Programme(RM_BINARY), dossier_, l);
    }
    void ExportIntact() {
        EXPECT_EQ(fs::last_write_time(exportChemin_), exportDate_);
        EXPECT_TRUE(test::Contenu(exportChemin_) == exportTexte_) << "the export's bytes changed";
    }
    void StoppeAvec(const test::Execution& x, const std::string& ligne2) {
        EXPECT_TRUE(x.termine);
        EXPECT_EQ(x.statut, StatutEchec);
        EXPECT_EQ(x.sortie, "");
        EXPECT_EQ(test::VerifieRapport(x.erreur), "") << x.erreur;
        EXPECT_EQ(Ligne2(x.erreur), ligne2);
    }

    DossierTemp dossierTemp_;
    fs::path dossier_, exportChemin_, resumeChemin_;
    std::string exportTexte_;
    fs::file_time_type exportDate_;
};

// Past the file-size limit a write fails as on a full disk, once the signal
// that would otherwise end the run is ignored. Two blocks hold the failure
// report but not the summary.
TEST_F(PannesSysteme, SummaryPastTheFileSizeLimitIsDiskFull) {
    if (test::SousWine()) GTEST_SKIP() << "under Wine the limit would stop Wine's own files first";
    PlaceExport(test::ExempleExport(28, 10));
    const fs::path limite = dossierTemp_ / "limite.sh";
    test::EcritFichier(limite, "#!/bin/sh\ntrap '' XFSZ\nulimit -f 2\nexec '" RM_BINARY "'\n");
    fs::permissions(limite, fs::perms::owner_all);
    StoppeAvec(test::Lance(limite.string(), dossier_), "InputOutputError: Disk Full");
    ExportIntact();
    EXPECT_GT(fs::file_size(resumeChemin_), 0u);
}

TEST_F(PannesSysteme, SummaryOnAFullFileSystemIsDiskFull) {
    // A small file system of its own, filled up once the export is in it.
    const fs::path petit = dossierTemp_ / "petit";
    fs::create_directory(petit);
    if (::mount("tmpfs", petit.c_str(), "tmpfs", 0, "size=256k") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here (" << std::strerror(errno) << ")";
    // Detached before the temporary folder goes, whatever the test's end.
    const std::unique_ptr<const fs::path, void (*)(const fs::path*)> montage(
        &petit, [](const fs::path* p) { ::umount2(p->c_str(), MNT_DETACH); });
    dossier_ = petit;
    exportChemin_ = petit / test::ExportMiMars;
    resumeChemin_ = petit / test::ResumeMiMars;
    PlaceExport(test::ExempleExport(2, 10));
    {
        std::FILE* remplissage = std::fopen((petit / "remplissage").c_str(), "wb");
        ASSERT_NE(remplissage, nullptr);
        static const char zeros[4096] = {};
        while (std::fwrite(zeros, 1, sizeof zeros, remplissage) == sizeof zeros) {}
        std::fclose(remplissage);
    }
    StoppeAvec(Lance(), "InputOutputError: Disk Full");
    ExportIntact();
}

TEST_F(PannesSysteme, SummaryThatIsAFolderIsAccessDenied) {
    PlaceExport(test::ExempleExport(2, 10));
    fs::create_directory(resumeChemin_);
    test::EcritFichier(resumeChemin_ / "dedans.txt", "garde");
    StoppeAvec(Lance(), "InputOutputError: Access denied");
    ExportIntact();
    EXPECT_TRUE(fs::is_directory(resumeChemin_));
    EXPECT_EQ(test::Contenu(resumeChemin_ / "dedans.txt"), "garde");
}

TEST_F(PannesSysteme, RunKilledWhileReadingLeavesTheExportAsItWas) {
    // Large enough that reading it outlasts the moment the summary appears;
    // on a machine so loaded that the run still ends first, twice as large.
    std::string gros = test::ExempleExport(1, 0);
    const std::string jours = test::ExempleExport(28, 288).substr(gros.size());
    test::Execution x;
    for (std::size_t taille = std::size_t{64} << 20; taille <= std::size_t{256} << 20; taille *= 2) {
        while (gros.size() < taille) gros += jours;
        PlaceExport(gros);
        fs::remove(resumeChemin_);
        x = Lance(120, [&](pid_t groupe) {
            if (!fs::exists(resumeChemin_)) return true;
            ::kill(-groupe, SIGKILL);
            return false;
        });
        if (x.signal == SIGKILL) break;
    }
    ASSERT_EQ(x.signal, SIGKILL) << "the run always ended by itself before it could be killed";
    ExportIntact();
    EXPECT_EQ(fs::file_size(resumeChemin_), 0u);
}

} // namespace
} // namespace rm
