// A file that another program keeps locked for the whole wait, on the real
// platform of this system with a short wait: the run ends as it ends when
// the wait of a real run (AttenteVerrouMs) runs out, the file left as it
// was. Only the console and the date are the test's own.
#include "run/mois.hpp"
#include "testsupport/fixtures.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace rm {
namespace {

using test::Contenu;
using test::EcritFichier;
using test::Source;

// The system's folders and files, with a wait of a fifth of a second unless
// told; the console written into texts and a prompt that returns at once;
// 15 March 2026.
class PlateformeReelle final : public Plateforme {
public:
    explicit PlateformeReelle(int attenteMs = 200) : systeme_(PlateformeSysteme(attenteMs)) {}
    void EffaceConsole() override {}
    void AttendTouche() override { ++invites; }
    DateLocale DateDuJour() override { return {2026, 3, 15}; }
    void EcritSortie(std::string_view texte) override { sortie += texte; }
    void EcritErreur(std::string_view texte) override { erreur += texte; }
    int OuvreDossierDe(const std::string& chemin, std::unique_ptr<Dossier>& dossier, std::string& nom,
                       std::string& dossierVu) override {
        return systeme_->OuvreDossierDe(chemin, dossier, nom, dossierVu);
    }
    std::string TexteSysteme(int code) override { return systeme_->TexteSysteme(code); }
    Langue LangueInterface() override { return Langue::Francais; }
    int AttenduVerrouMs() override { return systeme_->AttenduVerrouMs(); }

    std::string sortie, erreur;
    int invites = 0;

private:
    std::unique_ptr<Plateforme> systeme_;
};

std::string Ligne(const std::string& texte, int n) {
    std::size_t debut = 0;
    for (int i = 1; i < n; ++i) debut = texte.find('\n', debut) + 1;
    return texte.substr(debut, texte.find('\n', debut) - debut);
}

// The export held exclusively is an export that cannot be read: the prompt,
// and an earlier summary kept. The summary held (shared, as a reader holds
// it) is a failure to create it: the report, and its bytes kept.
TEST(Verrous, AFileHeldThroughoutTheWaitEndsTheRunAsRefused) {
    for (const bool surExport : {true, false}) {
        SCOPED_TRACE(surExport ? "the export locked exclusively" : "the summary locked shared");
        const test::DossierTemp d;
        EcritFichier(d / "WLL_2026-03.txt", Contenu(Source("testdata/exemple-844.txt")));
        EcritFichier(d / "Resume-Mois_2026-03.csv", "the summary open in a spreadsheet");
        const int fd = ::open((d / (surExport ? "WLL_2026-03.txt" : "Resume-Mois_2026-03.csv")).c_str(),
                              O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::flock(fd, surExport ? LOCK_EX : LOCK_SH), 0);
        PlateformeReelle p;
        const int statut = ExecuteMois(p, d.Chemin().string());
        ::close(fd);
        if (surExport) {
            EXPECT_EQ(statut, 0);
            EXPECT_EQ(p.sortie, "Erreur de lecture du fichier\nFin du traitement. Tapez une touche.\n");
            EXPECT_EQ(p.erreur, "");
            EXPECT_EQ(p.invites, 1);
        } else {
            EXPECT_EQ(statut, StatutEchec);
            EXPECT_EQ(p.sortie, "");
            EXPECT_EQ(Ligne(p.erreur, 1), "An unhandled exception occurred at $CreeResume:");
            EXPECT_EQ(Ligne(p.erreur, 2), "InputOutputError: Access denied");
        }
        EXPECT_EQ(Contenu(d / "Resume-Mois_2026-03.csv"), "the summary open in a spreadsheet");
        EXPECT_EQ(Contenu(d / "WLL_2026-03.txt"), Contenu(Source("testdata/exemple-844.txt")));
    }
}

// The export held until the run has waited a quarter of its wait for it,
// then the summary held throughout: the summary gets only what the export
// left of the wait, not a wait of its own. The run ends as one held
// throughout, after one wait in all.
TEST(Verrous, TheRunsWaitsShareOneWait) {
    const test::DossierTemp d;
    EcritFichier(d / "WLL_2026-03.txt", Contenu(Source("testdata/exemple-844.txt")));
    EcritFichier(d / "Resume-Mois_2026-03.csv", "the summary open in a spreadsheet");
    const int export_ = ::open((d / "WLL_2026-03.txt").c_str(), O_RDONLY | O_CLOEXEC);
    const int resume = ::open((d / "Resume-Mois_2026-03.csv").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(export_, 0);
    ASSERT_GE(resume, 0);
    ASSERT_EQ(::flock(export_, LOCK_EX), 0);
    ASSERT_EQ(::flock(resume, LOCK_SH), 0);
    constexpr int Attente = 2000;
    PlateformeReelle p(Attente);
    std::thread lache([&] {
        while (p.AttenduVerrouMs() < Attente / 4) std::this_thread::yield();
        ::close(export_);
    });
    const int statut = ExecuteMois(p, d.Chemin().string());
    lache.join();
    ::close(resume);
    EXPECT_EQ(statut, StatutEchec);
    EXPECT_EQ(Ligne(p.erreur, 2), "InputOutputError: Access denied");
    EXPECT_EQ(p.AttenduVerrouMs(), Attente);
    EXPECT_EQ(Contenu(d / "Resume-Mois_2026-03.csv"), "the summary open in a spreadsheet");
}

} // namespace
} // namespace rm
