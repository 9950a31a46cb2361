// The reading of a record in its plain form, checked against the general
// reading of the same lines: when it takes a line, it gives the very texts and
// values the general reading gives and consumes the same bytes; when it
// leaves a line, the general reading still finds it in full.
#include "export/lecteur.hpp"
#include "export/texte.hpp"

#include "testsupport/fixtures.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace rm {
namespace {

using test::FichierTexte;

// The readings the general path finds in a line: nullopt when a field asked
// for is missing or neither a plain decimal nor "----".
std::optional<std::vector<Lecture>> Attendu(std::string_view ligne, const ChampsVoulus& voulus) {
    TStringArray champs;
    DecoupeChamps(ligne, champs);
    std::vector<Lecture> lectures(voulus.Numeros().size(), Lecture{false, 0.0});
    for (std::size_t j = 1; j < voulus.Numeros().size(); ++j) {
        const std::size_t i = voulus.Numeros()[j];
        if (i >= champs.size()) return std::nullopt;
        if (champs[i] == "----") continue;
        if (!LitReelSimple(champs[i], lectures[j].valeur)) return std::nullopt;
        lectures[j].present = true;
    }
    return lectures;
}

// What the plain form must take when the whole line is held: the plain
// readings, in a line with no byte below 32 (a tab, even in a field not read,
// leaves the line to the general reading).
bool Plate(std::string_view ligne, const ChampsVoulus& voulus) {
    for (const char c : ligne)
        if (static_cast<unsigned char>(c) < 32) return false;
    return Attendu(ligne, voulus).has_value();
}

// Reads every line of texte, trying the plain form first, and checks each
// against lignes. With the whole text held, the plain form must take exactly
// the plain lines, but for the ones it leaves without a try after 8 left in a
// row. Gives how many lines the plain form took.
int LitTout(const std::string& texte, const std::vector<std::string>& lignes, const ChampsVoulus& voulus,
            std::size_t bloc, std::size_t tampon, bool large) {
    const bool tamponPlein = bloc >= texte.size() && tampon >= texte.size();
    FichierTexte fichier(texte, bloc);
    LecteurExport lecteur(fichier, "t", tampon, large);
    std::vector<Lecture> lectures(voulus.Numeros().size(), Lecture{false, -1.0});
    int simples = 0;
    int refus = 0, pause = 0; // the reader's own count, followed here
    for (std::size_t k = 0; k < lignes.size(); ++k) {
        SCOPED_TRACE("line " + std::to_string(k + 1) + ": " + lignes[k]);
        EXPECT_FALSE(lecteur.FinExport());
        std::string_view champ0;
        const bool enPause = pause > 0;
        const bool prise = lecteur.LitEnregistrementSimple(voulus, champ0, lectures.data());
        if (enPause) {
            --pause;
            EXPECT_FALSE(prise) << "taken during a pause";
        } else if (prise) {
            refus = 0;
        } else if (++refus == 8) {
            refus = 0;
            pause = 1024;
        }
        if (prise) {
            lecteur.AccepteEnregistrement();
            ++simples;
            const auto attendu = Attendu(lignes[k], voulus);
            EXPECT_TRUE(attendu.has_value()) << "taken, though not in the plain form";
            if (!attendu) return simples;
            EXPECT_EQ(champ0, lignes[k].substr(0, lignes[k].find(';')));
            for (std::size_t j = 1; j < lectures.size(); ++j) {
                EXPECT_EQ(lectures[j].present, (*attendu)[j].present) << "field " << voulus.Numeros()[j];
                if (lectures[j].present) {
                    EXPECT_EQ(lectures[j].valeur, (*attendu)[j].valeur) << "field " << voulus.Numeros()[j];
                }
            }
        } else {
            TStringArray champs;
            EXPECT_EQ(lecteur.LitEnregistrement(voulus, champs), lignes[k]);
            if (tamponPlein && !enPause && k + 1 < lignes.size()) {
                EXPECT_FALSE(Plate(lignes[k], voulus)) << "left, though plain";
            }
        }
        EXPECT_EQ(lecteur.NumeroLigne(), static_cast<std::int64_t>(k + 1));
    }
    EXPECT_TRUE(lecteur.FinExport());
    return simples;
}

TEST(LectureSimple, TakesTheUsualRecordsAndLeavesTheOthers) {
    const std::string longChamp(70, 'x');
    const struct {
        std::string ligne;
        bool simple;
    } cas[] = {
        {"15/03/2024 06:40;12.3;x;-0.4;81;y;----", true},
        {"15/03/2024 06:40;12.3;" + longChamp + ";-0.4;81;" + longChamp + ";1013.8", true}, // across windows
        {"15/03/2024 06:40;1234567;x;12345678;123456789012345;y;.5", true},               // 7, 8 and 15 digits
        {"15/03/2024 06:40;12.3;x;-0.4;81;y", false},            // a field missing
        {"15/03/2024 06:40;12.3;x; -0.4;81;y;1", false},         // a space
        {"15/03/2024 06:40;12.3;x;1.5E2;81;y;1", false},         // an exponent
        {"15/03/2024 06:40;12.3;x\ty;1;81;y;1", false},          // a tab, even in a field not read
        {"15/03/2024 06:40;12.3;x;;81;y;1", false},              // an empty field
        {"15/03/2024 06:40;12.3;x;1234567890123456;81;y;1", false}, // 16 digits
        {"15/03/2024 06:40;12.3;x;- ---;81;y;1", false},
        {"15/03/2024 06:40;12.3;x;-----;81;y;1", false},
        {"15/03/2024 06:40;12.3;x;" + std::string(64, '1') + ";81;y;1", false}, // a field of 64 bytes
        {"15/03/2024 06:40;12.3;x;-0.4;81;" + std::string(16 * 1024, 'y') + ";1", false}, // a line of 16 KiB
        {"15/03/2024 06:40;12.3;x;-0.4;81;" + std::string(16 * 1024 - 40, 'y') + ";1", true}, // just below
    };
    const ChampsVoulus voulus({0, 1, 3, 4, 6});
    for (const auto& c : cas) {
        SCOPED_TRACE(c.ligne);
        for (const bool large : {false, true}) {
            if (large && !LecteurExport::BalayageLargeDisponible()) continue;
            EXPECT_EQ(LitTout(c.ligne + "\r\n", {c.ligne}, voulus, 1 << 16, 1 << 16, large), c.simple ? 1 : 0);
        }
    }
    // A line end that the plain form does not take: 26, a CR that ends the
    // bytes held, no line end at all. The general reading takes them.
    for (const bool large : {false, true}) {
        if (large && !LecteurExport::BalayageLargeDisponible()) continue;
        EXPECT_EQ(LitTout("1;2\x1a", {"1;2"}, ChampsVoulus({0, 1}), 1 << 16, 1 << 16, large), 0);
        EXPECT_EQ(LitTout("1;2\r", {"1;2"}, ChampsVoulus({0, 1}), 1 << 16, 1 << 16, large), 0);
        EXPECT_EQ(LitTout("1;2", {"1;2"}, ChampsVoulus({0, 1}), 1 << 16, 1 << 16, large), 0);
        EXPECT_EQ(LitTout("1;2\r3;4\n5;6\r\n", {"1;2", "3;4", "5;6"}, ChampsVoulus({0, 1}), 1 << 16, 1 << 16, large),
                  3);
    }
}

// Random records: plain decimals of every length, marks, texts that only look
// like numbers, fields not read of any length, every line end, small reads
// and a small buffer, so that lines cross windows, reads and refills; and
// enough distinct texts that entries of the table of values are replaced.
TEST(LectureSimple, AgreesWithTheGeneralReadingOnRandomRecords) {
    std::mt19937 hasard(7);
    const char* const formes[] = {"----", "-0.0", "+3", "1.",  ".5",    "-.5", "1e5",
                                  " 1",   "1 ",   "",   "abc", "1.2.3", "--",  "\t1"};
    const char* const fins[] = {"\r\n", "\n", "\r"};
    const auto nombre = [&] {
        std::string n = hasard() % 4 == 0 ? "-" : "";
        const std::size_t chiffres = 1 + hasard() % (hasard() % 10 == 0 ? 17 : 6);
        const std::size_t point = hasard() % (chiffres + 2);
        for (std::size_t i = 0; i < chiffres; ++i) {
            if (i == point) n += '.';
            n += static_cast<char>('0' + hasard() % 10);
        }
        return n;
    };
    int simples = 0, toutesPlates = 0;
    for (int essai = 0; essai < 300; ++essai) {
        std::vector<std::size_t> numeros{0};
        for (std::size_t i = 1; i < 60; ++i)
            if (hasard() % 3 == 0) numeros.push_back(i);
        const ChampsVoulus voulus(numeros);
        std::vector<std::string> lignes;
        std::string texte;
        int plates = 0; // the lines in the plain form, that a whole read must let it take
        const std::size_t nbChamps = numeros.back() + 1 + hasard() % 3;
        for (int k = 0; k < 12; ++k) {
            std::string l = "15/03/2024 06:" + std::to_string(10 + k);
            const std::size_t champs = hasard() % 16 == 0 ? hasard() % nbChamps : nbChamps; // some too short
            for (std::size_t i = 1; i < champs; ++i) {
                l += ';';
                if (hasard() % 40 == 0) l += formes[hasard() % std::size(formes)];
                else if (std::binary_search(numeros.begin(), numeros.end(), i)) l += nombre();
                else l += std::string(hasard() % (hasard() % 6 == 0 ? 90 : 6), 'z');
            }
            const char* fin = fins[hasard() % 3];
            // A CR that ends the file may yet be followed by a LF.
            if (Plate(l, voulus) && !(k == 11 && fin[1] == 0 && fin[0] == '\r')) ++plates;
            lignes.push_back(l);
            texte += l + fin;
        }
        for (const bool large : {false, true}) {
            if (large && !LecteurExport::BalayageLargeDisponible()) continue;
            SCOPED_TRACE("try " + std::to_string(essai) + (large ? ", wide" : ", base"));
            // Small reads leave many lines to the general reading, which
            // refills; a whole read lets the plain form take every plain one.
            LitTout(texte, lignes, voulus, 1 + hasard() % 300, 256, large);
            const int prises = LitTout(texte, lignes, voulus, 1 << 16, 1 << 16, large);
            EXPECT_LE(prises, plates);
            simples += prises;
            toutesPlates += plates;
        }
    }
    // Pauses aside, the plain form takes the plain lines.
    EXPECT_GT(simples, toutesPlates * 9 / 10);
}

// Lines that the plain form leaves, 8 in a row, make the reader leave the
// next 1024 without a try; it takes lines again after them.
TEST(LectureSimple, PausesAfterEightLinesLeftInARow) {
    std::string texte;
    std::vector<std::string> lignes;
    for (int k = 0; k < 8 + 1024 + 5; ++k) {
        lignes.push_back(k < 8 ? "15/03/2024 06:40; 1;2" : "15/03/2024 06:40;1;2");
        texte += lignes.back() + "\r\n";
    }
    for (const bool large : {false, true}) {
        if (large && !LecteurExport::BalayageLargeDisponible()) continue;
        EXPECT_EQ(LitTout(texte, lignes, ChampsVoulus({0, 1, 2}), 1 << 20, 1 << 20, large), 5);
    }
}

} // namespace
} // namespace rm
