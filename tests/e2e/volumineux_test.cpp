// Large and hostile exports, written on the fly, run through the real binary:
// each must end as it should, in a time and a peak memory that grow no faster
// than the export. The files are streamed to disk so that this process stays
// small: a child's peak memory counts what it inherited before its exec.
#include "run/mois.hpp"
#include "testsupport/controle.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/lanceur.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <string>

#include <unistd.h>

namespace rm {
namespace {

namespace fs = std::filesystem;

constexpr double Mo = 1024.0 * 1024.0;

// Binaries built with sanitizers are slower and hold shadow memory.
#if defined(RM_BINAIRE_INSTRUMENTE)
constexpr double FacteurTemps = 6, FacteurMemoire = 3;
#else
constexpr double FacteurTemps = 1, FacteurMemoire = 1;
#endif

// An export written through a large buffer, counted as it goes.
class Ecrit {
public:
    explicit Ecrit(const fs::path& chemin) : f_(std::fopen(chemin.c_str(), "wb")) {
        if (f_ == nullptr) throw std::runtime_error("cannot create " + chemin.string());
        std::setvbuf(f_, nullptr, _IOFBF, 1 << 20);
    }
    ~Ecrit() { Ferme(); }
    Ecrit& operator<<(std::string_view t) {
        std::fwrite(t.data(), 1, t.size(), f_);
        taille_ += t.size();
        return *this;
    }
    void Repete(std::string_view t, std::size_t fois) {
        for (std::size_t i = 0; i < fois; ++i) *this << t;
    }
    void Ferme() {
        if (f_ != nullptr && std::fclose(f_) != 0) throw std::runtime_error("cannot write the export");
        f_ = nullptr;
    }
    std::size_t Taille() const { return taille_; }
    // Makes the file taille bytes long with a hole after what is written: the
    // system gives its bytes as zeros without storing them.
    void Etend(std::size_t taille) {
        std::fflush(f_);
        if (::ftruncate(::fileno(f_), static_cast<off_t>(taille)) != 0) throw std::runtime_error("cannot extend");
        std::fseek(f_, 0, SEEK_END);
        taille_ = taille;
    }

private:
    std::FILE* f_;
    std::size_t taille_ = 0;
};

constexpr std::string_view EnteteInt = "Date;INT Salon;7\r\nl2\r\nl3\r\nl4\r\nl5\r\nl6\r\nl7\r\n";

struct Cas {
    const char* nom;
    std::function<void(Ecrit&)> ecrit;
    int statut;            // 0 or 217
    const char* genre;     // the report's kind when the run stops
    double secondes;       // the most it may take, unsanitized
    double moBase, parMo;  // peak memory allowed: moBase + parMo per MiB of export
    std::function<void(std::string_view)> resume = {}; // more checks of a summary
};

void Execute(const Cas& c) {
    SCOPED_TRACE(c.nom);
    test::DossierTemp temp;
    const fs::path dossier = temp / "mois";
    fs::create_directory(dossier);
    double taille = 0;
    {
        Ecrit e(dossier / test::ExportMiMars);
        c.ecrit(e);
        e.Ferme();
        taille = static_cast<double>(e.Taille());
    }
    const double limite = c.secondes * FacteurTemps;
    test::Lancement l;
    l.limiteSecondes = limite * 2;
    l.mesureur = RM_MESURE;
    const test::Execution x = test::Lance(RM_BINARY, dossier, l);
    const double rssMo = static_cast<double>(x.rssMaxKo) / 1024.0;
    const double memoire = (c.moBase + c.parMo * taille / Mo) * FacteurMemoire;
    std::printf("[ mesure   ] %s: %.0f MiB export, %.2f s, peak %.1f MiB\n", c.nom, taille / Mo, x.secondes, rssMo);
    ASSERT_FALSE(x.hors_delai) << "still running after " << limite * 2 << " s";
    ASSERT_TRUE(x.termine) << "ended by signal " << x.signal << "\n" << x.erreur.substr(0, 4000);
    EXPECT_EQ(x.statut, c.statut) << x.erreur.substr(0, 4000);
    EXPECT_EQ(x.sortie, "");
    EXPECT_LE(x.secondes, limite);
    EXPECT_LE(rssMo, memoire) << "for a " << taille / Mo << " MiB export";
    if (x.statut == StatutEchec) {
        EXPECT_EQ(test::VerifieRapport(x.erreur), "") << x.erreur.substr(0, 4000);
        EXPECT_EQ(test::GenreRapport(x.erreur), c.genre) << x.erreur.substr(0, 4000);
        EXPECT_EQ(fs::file_size(dossier / test::ResumeMiMars), 0u);
    } else if (x.statut == 0) {
        const std::string resume = test::Contenu(dossier / test::ResumeMiMars);
        EXPECT_EQ(test::VerifieResume(resume), "");
        if (c.resume) c.resume(resume);
    }
}

// An INT record: date, time, then its two readings.
std::string Record(int jour, int minute, int valeur) {
    char t[64];
    std::snprintf(t, sizeof t, "%02d/03/2024 %02d:%02d;%d.%d;%d.0\r\n", jour, minute / 60 % 24, minute % 60,
                  15 + valeur % 10, valeur % 10, 40 + valeur % 50);
    return t;
}

std::size_t NbLignes(std::string_view t) {
    std::size_t n = 0;
    for (std::size_t p = 0; (p = t.find("\r\n", p)) != std::string_view::npos; p += 2) ++n;
    return n;
}

// 200 MiB of records of an ISS and an INT station over 31 days.
void Export200Mo(Ecrit& e) {
    e << "Date;ISS Jardin;1";
    for (int i = 2; i <= 30; ++i) e << ";c" + std::to_string(i);
    e << ";INT Salon;2\r\nl2\r\nl3\r\nl4\r\nl5\r\nl6\r\nl7\r\n";
    constexpr std::size_t Cible = std::size_t{200} << 20;
    for (int jour = 1; jour <= 31; ++jour)
        for (std::size_t r = 0; e.Taille() < Cible / 31 * static_cast<std::size_t>(jour); ++r) {
            const int v = static_cast<int>((r * 7 + static_cast<std::size_t>(jour)) % 97);
            char t[160];
            std::snprintf(t, sizeof t, "%02d/03/2024 %02zu:%02zu;%d.%d;%d;x;x;x;x;x;x;x;x;x;x;x;x;x;x;%d.0;x;%d.5;",
                          jour, r / 60 % 24, r % 60, v % 30 - 5, v % 10, 30 + v % 60, v % 40, v % 60);
            e << t;
            std::snprintf(t, sizeof t, "x;x;x;x;x;x;x;%d.2;x;x;%d;%d.0;21.%d;%d\r\n", v % 20, v * 9, v % 12, v % 10,
                          45 + v % 9);
            e << t;
        }
}

class Volumineux : public test::AvecBinaire {};

TEST_F(Volumineux, LargeAndHostileExportsEndInTimeAndMemory) {
    const Cas cas[] = {
        {"an export of 200 MiB", Export200Mo, 0, "", 90, 48, 0,
         [](std::string_view r) { EXPECT_EQ(NbLignes(r), 6u + 31u); }},
        // A line longer than any record ends the run once the most a line may
        // take is read, whatever the file's size.
        {"a single line of 60 MiB", [](Ecrit& e) { e.Repete(std::string(1 << 20, 'x'), 60); }, StatutEchec,
         "ExportLayoutError", 30, 48, 0},
        {"a record of 60 MiB among others",
         [](Ecrit& e) {
             e << EnteteInt << Record(1, 0, 1);
             e << "01/03/2024 00:05;20.0;50.0;";
             e.Repete(std::string(1 << 20, '7'), 60);
             e << "\r\n" << Record(1, 10, 3);
         },
         StatutEchec, "ExportLayoutError", 30, 48, 0},
        {"a sparse file of 4 GiB with no line end",
         [](Ecrit& e) {
             e << EnteteInt << Record(1, 0, 1) << "01/03/2024 00:05;20.0;";
             e.Etend(std::size_t{4} << 30);
         },
         StatutEchec, "ExportLayoutError", 10, 48, 0},
        {"a line 1 of a million fields",
         [](Ecrit& e) {
             e << "Date";
             e.Repete(";x", 1000000);
             e << ";INT Salon;7\r\nl2\r\nl3\r\nl4\r\nl5\r\nl6\r\nl7\r\n";
             for (int r = 0; r < 3; ++r) {
                 e << "01/03/2024 00:0" + std::to_string(r);
                 e.Repete(";", 1000000);
                 e << ";2" + std::to_string(r) + ".0;4" + std::to_string(r) + ".0\r\n";
             }
         },
         0, "", 30, 32, 20},
        {"a line 1 of a million stations", [](Ecrit& e) { e.Repete("ISS;", 1000000); }, StatutEchec,
         "ExportLayoutError", 30, 32, 20},
        {"a record of a million fields",
         [](Ecrit& e) {
             e << EnteteInt << "01/03/2024 00:00;19.5;45.0";
             e.Repete(";9", 1000000);
             e << "\r\n" << Record(1, 5, 2);
         },
         0, "", 30, 32, 10},
        {"a hundred thousand day changes",
         [](Ecrit& e) {
             e << EnteteInt;
             for (int r = 0; r <= 100000; ++r) e << Record(1 + r % 2, r % 1440, r);
         },
         0, "", 30, 32, 10, [](std::string_view r) { EXPECT_EQ(NbLignes(r), 6u + 100001u); }},
        // Twenty stations over the same fields, each showing numbers of 301
        // digits on a day line of its own per record: the summary, held whole
        // until it is written, is some 130 times the export.
        {"day changes of the widest cells",
         [](Ecrit& e) {
             e << "Date";
             e.Repete(";ISS", 20);
             e << "\r\nl2\r\nl3\r\nl4\r\nl5\r\nl6\r\nl7\r\n";
             std::string champs;
             for (int i = 0; i < 50; ++i) champs += ";1e300";
             for (int r = 0; e.Taille() < (std::size_t{1} << 20); ++r)
                 e << (r % 2 ? "01/03/2024 00:00" : "02/03/2024 00:00") << champs << "\r\n";
         },
         0, "", 30, 32, 200},
        {"a file of bare CRs", [](Ecrit& e) { e.Repete(std::string(1 << 20, '\r'), 50); }, StatutEchec,
         "ConversionError", 30, 32, 0},
        {"random bytes",
         [](Ecrit& e) {
             std::mt19937_64 alea(26);
             std::string bloc(1 << 20, '\0');
             for (int m = 0; m < 20; ++m) {
                 for (char& c : bloc) c = static_cast<char>(alea());
                 e << bloc;
             }
         },
         StatutEchec, "ConversionError", 30, 32, 3},
    };
    for (const Cas& c : cas) Execute(c);
}

} // namespace
} // namespace rm
