// An export that the station software appends to while the tool reads it. A
// writer adds the export in 4 KB blocks, 1 to 3 ms apart, cutting records
// and fields anywhere, while the built tool runs again and again: every run
// must end 0 with the summary of the records that were whole in the file at
// some moment of that run, never fail on the cut last line nor take a
// figure from it.
#include "testsupport/fake.hpp"
#include "run/mois.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/lanceur.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace rm {
namespace {

// An INT and a BAR station, 28 days of 1000 records. The sea-level pressure
// rises by 0.1 at each record, from 2000.0, above every other figure: the
// highest figure of a summary's last line tells how many records it holds.
// A field that no station reads makes the records some 200 bytes long.
std::string ExportCroissant(std::vector<std::size_t>& finsEnreg) {
    std::string e = "Date;INT Salon;7;BAR Mer;8;x;remplissage\r\n";
    for (int i = 2; i <= 7; ++i) e += "en-tete " + std::to_string(i) + "\r\n";
    const std::string remplissage(150, 'r');
    int n = 0;
    for (int j = 1; j <= 28; ++j) {
        for (int r = 0; r < 1000; ++r, ++n) {
            const int minute = r * 1440 / 1000;
            char ligne[128];
            std::snprintf(ligne, sizeof ligne, "%02d/03/2024 %02d:%02d;%d.5;%d.0;%.1f;x;98%d.5;", j, minute / 60,
                          minute % 60, 18 + r % 5, 40 + r % 9, 2000 + n * 0.1, r % 10);
            e += ligne + remplissage + "\r\n";
            finsEnreg.push_back(e.size());
        }
    }
    return e;
}

// The summary that the first k records of the export give.
std::string ResumeDe(const std::string& exportTexte, const std::vector<std::size_t>& finsEnreg, std::size_t k) {
    PlateformeFactice p;
    p.fichiers["WLL_2024-03.txt"] = exportTexte.substr(0, k == 0 ? 0 : finsEnreg[k - 1]);
    EXPECT_EQ(ExecuteMois(p, ""), 0) << p.erreur;
    return p.fichiers["Resume-Mois_2024-03.csv"];
}

// The records that a summary of ExportCroissant holds: one more than the
// rank of the highest figure of its last line, or 0 when there is none.
std::size_t NbEnregLus(const std::string& resume) {
    if (resume.size() < 4) return 0;
    const std::size_t fin = resume.rfind("\r\n", resume.size() - 3);
    if (fin == std::string::npos) return 0;
    double plusHaut = 0;
    const std::string derniere = resume.substr(fin + 2, resume.size() - 2 - (fin + 2));
    for (std::size_t debut = 0, pv; (pv = derniere.find(';', debut)) != std::string::npos; debut = pv + 1)
        plusHaut = std::max(plusHaut, std::strtod(derniere.substr(debut, pv - debut).c_str(), nullptr));
    return plusHaut < 2000 ? 0 : static_cast<std::size_t>((plusHaut - 2000) * 10 + 0.5) + 1;
}

// The records whole in the first octets bytes.
std::size_t Entiers(const std::vector<std::size_t>& finsEnreg, std::size_t octets) {
    return static_cast<std::size_t>(std::upper_bound(finsEnreg.begin(), finsEnreg.end(), octets) - finsEnreg.begin());
}

class ExportEnCours : public test::AvecBinaire {};

TEST_F(ExportEnCours, EveryRunSummarisesTheRecordsWholeAtSomeMoment) {
    std::vector<std::size_t> finsEnreg;
    const std::string exportTexte = ExportCroissant(finsEnreg);
    const test::DossierTemp dossier;
    const std::string chemin = (dossier / "WLL_2024-03.txt").string();
    const int fd = ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    std::atomic<std::size_t> ecrits{0};
    std::thread ecrivain([&] {
        std::mt19937 hasard(20);
        for (std::size_t pos = 0; pos < exportTexte.size(); pos += 4096) {
            const std::size_t n = std::min<std::size_t>(4096, exportTexte.size() - pos);
            if (::write(fd, exportTexte.data() + pos, n) != static_cast<ssize_t>(n)) break;
            ecrits = pos + n;
            std::this_thread::sleep_for(std::chrono::microseconds(1000 + hasard() % 2001));
        }
        ecrits = exportTexte.size();
    });
    // A run needs line 8 whole: it waits for it no longer than for a record.
    while (ecrits < 16384) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    test::Lancement l;
    l.date = "2024-03-15 12:00:00";
    l.limiteSecondes = 30;
    int pendantEcriture = 0;
    for (bool fini = false; !fini;) {
        fini = ecrits == exportTexte.size();
        const std::size_t avant = Entiers(finsEnreg, ecrits);
        const test::Execution x = test::Lance(RM_BINARY, dossier.Chemin(), l);
        const std::size_t apres = Entiers(finsEnreg, ecrits);
        if (!fini) ++pendantEcriture;
        EXPECT_TRUE(x.termine && x.statut == 0) << "run " << pendantEcriture << ": exit " << x.statut << "\n"
                                                << x.erreur;
        EXPECT_EQ(x.sortie, "");
        const std::string resume = test::Contenu(dossier / "Resume-Mois_2024-03.csv");
        const std::size_t k = NbEnregLus(resume);
        SCOPED_TRACE("run " + std::to_string(pendantEcriture) + ": " + std::to_string(k) + " records, between " +
                     std::to_string(avant) + " and " + std::to_string(apres) + " whole");
        EXPECT_GE(k, avant);
        EXPECT_LE(k, apres);
        EXPECT_EQ(resume, ResumeDe(exportTexte, finsEnreg, k));
        if (fini) {
            EXPECT_EQ(k, finsEnreg.size());
        }
        if (HasFailure()) break;
    }
    ecrivain.join();
    ::close(fd);
    RecordProperty("runs_while_written", pendantEcriture);
    EXPECT_GE(pendantEcriture, 3) << "too few runs while the export was being written";
}

} // namespace
} // namespace rm
