// The reading of records, checked against DecoupeChamps and LitReel on the
// same lines: the fast way takes exactly the lines in their plain form, and
// either way a record gives the same field 0, readings and failure, and
// consumes the same bytes.
#include "export/lecteur.hpp"
#include "export/texte.hpp"
#include "platform/echec.hpp"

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

// The plan of the fields asked for but field 0, in increasing order.
PlanLecture Plan(const std::vector<std::size_t>& champs) { return PlanLecture(champs); }

// What a record must give: field 0, then the readings in the plan's order up
// to the first that is missing or no reading (then named with its failure).
struct Attendu {
    std::string_view champ0;
    std::vector<Lecture> lectures;
    std::uint32_t defaut = DefautLecture::Aucune;
    std::string message; // of the failure, for a text that is no reading
};

Attendu Attendus(std::string_view ligne, const PlanLecture& plan) {
    TStringArray champs;
    DecoupeChamps(ligne, champs);
    Attendu a{champs[0], {}, DefautLecture::Aucune, ""};
    for (std::size_t j = 0; j < plan.NbLectures(); ++j) {
        const std::size_t i = plan.Champ(j);
        if (i >= champs.size()) {
            a.defaut = static_cast<std::uint32_t>(j);
            break;
        }
        const std::string sans = SansEspaces(champs[i]);
        if (sans == "----") {
            a.lectures.push_back(LectureAbsente);
            continue;
        }
        try {
            a.lectures.push_back({true, LitReel(sans)});
        } catch (const Echec& e) {
            a.defaut = static_cast<std::uint32_t>(j);
            a.message = e.message;
            break;
        }
    }
    return a;
}

// What the plain form must take when the whole line is held: every field
// read present and a plain decimal or exactly "----", in a line with no byte
// below 32 (a tab, even in a field not read, leaves the line to the general
// reading), and no reading of field 0.
bool Plate(std::string_view ligne, const PlanLecture& plan) {
    if (plan.LitChamp0()) return false;
    for (const char c : ligne)
        if (static_cast<unsigned char>(c) < 32) return false;
    TStringArray champs;
    DecoupeChamps(ligne, champs);
    for (std::size_t j = 0; j < plan.NbLectures(); ++j) {
        double v;
        const std::size_t i = plan.Champ(j);
        if (i >= champs.size() || (champs[i] != "----" && !LitReelSimple(champs[i], v))) return false;
    }
    return true;
}

// Reads every line of texte as a record and checks each against lignes: the
// same field 0, readings and failure whichever way the reader takes. With the
// whole text held, the fast way must take exactly the plain lines, but for
// the ones it leaves without a try after 8 left in a row. Gives how many
// lines the fast way took.
int LitTout(const std::string& texte, const std::vector<std::string>& lignes, const PlanLecture& plan,
            std::size_t bloc, std::size_t tampon, JeuInstructions jeu) {
    const bool tamponPlein = bloc >= texte.size() && tampon >= texte.size();
    FichierTexte fichier(texte, bloc);
    LecteurExport lecteur(fichier, "t", tampon, jeu);
    Releve releve;
    int refus = 0, pause = 0; // the reader's own count, followed here
    for (std::size_t k = 0; k < lignes.size(); ++k) {
        SCOPED_TRACE("line " + std::to_string(k + 1) + ": " + lignes[k]);
        EXPECT_FALSE(lecteur.FinExport());
        const bool enPause = pause > 0;
        const std::int64_t avant = lecteur.NbEnregistrementsSimples();
        lecteur.LitEnregistrement(plan, releve);
        const bool prise = lecteur.NbEnregistrementsSimples() > avant;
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
            EXPECT_TRUE(Plate(lignes[k], plan)) << "taken, though not in the plain form";
        } else if (tamponPlein && !enPause && k + 1 < lignes.size()) {
            EXPECT_FALSE(Plate(lignes[k], plan)) << "left, though plain";
        }
        const Attendu attendu = Attendus(lignes[k], plan);
        EXPECT_EQ(releve.champ0, attendu.champ0);
        EXPECT_EQ(releve.defaut.lecture, attendu.defaut);
        if (releve.defaut.lecture != DefautLecture::Aucune) {
            EXPECT_EQ(releve.defaut.echec.has_value(), !attendu.message.empty());
            if (releve.defaut.echec) {
                EXPECT_EQ(releve.defaut.echec->message, attendu.message);
            }
        }
        for (std::size_t j = 0; j < attendu.lectures.size(); ++j) {
            EXPECT_EQ(releve.lectures[j].present, attendu.lectures[j].present) << "field " << plan.Champ(j);
            if (attendu.lectures[j].present) {
                EXPECT_EQ(releve.lectures[j].valeur, attendu.lectures[j].valeur) << "field " << plan.Champ(j);
            }
        }
        EXPECT_EQ(lecteur.NumeroLigne(), static_cast<std::int64_t>(k + 1));
    }
    EXPECT_TRUE(lecteur.FinExport());
    return static_cast<int>(lecteur.NbEnregistrementsSimples());
}

TEST(VoieRapide, TakesTheUsualRecordsAndLeavesTheOthers) {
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
    // The plan's order is not the fields': readings come in the order asked,
    // repeats included.
    for (const PlanLecture& plan : {Plan({1, 3, 4, 6}), Plan({6, 3, 1, 4, 3})}) {
        for (const auto& c : cas) {
            SCOPED_TRACE(c.ligne);
            for (const JeuInstructions jeu : LesJeux) {
                if (!JeuDisponible(jeu)) continue;
                SCOPED_TRACE(NomJeu(jeu));
                EXPECT_EQ(LitTout(c.ligne + "\r\n", {c.ligne}, plan, 1 << 16, 1 << 16, jeu), c.simple ? 1 : 0);
            }
        }
    }
    // A line end that the plain form does not take: 26, a CR that ends the
    // bytes held, no line end at all. The general reading takes them.
    for (const JeuInstructions jeu : LesJeux) {
        if (!JeuDisponible(jeu)) continue;
        SCOPED_TRACE(NomJeu(jeu));
        EXPECT_EQ(LitTout("1;2\x1a", {"1;2"}, Plan({1}), 1 << 16, 1 << 16, jeu), 0);
        EXPECT_EQ(LitTout("1;2\r", {"1;2"}, Plan({1}), 1 << 16, 1 << 16, jeu), 0);
        EXPECT_EQ(LitTout("1;2", {"1;2"}, Plan({1}), 1 << 16, 1 << 16, jeu), 0);
        EXPECT_EQ(LitTout("1;2\r3;4\n5;6\r\n", {"1;2", "3;4", "5;6"}, Plan({1}), 1 << 16, 1 << 16, jeu), 3);
        // A reading of field 0 leaves every record to the general reading.
        EXPECT_EQ(LitTout("1;2\n3;4\n", {"1;2", "3;4"}, Plan({1, 0}), 1 << 16, 1 << 16, jeu), 0);
    }
}

// Each field's text from record to record: alternating between two texts,
// growing past the short texts' 7 bytes and shrinking back, becoming the
// mark (plain, then with spaces, which leaves the record to the general
// reading), changing only in its last byte, and taking the text another field
// had. Every record must read as the general reading reads it, whichever way
// the one before it was read.
TEST(VoieRapide, ReadsEachRecordAloneWhateverThePreviousOneHeld) {
    const std::vector<std::string> champs[] = {
        {"12.3", "5", "----", "-0.4"},
        {"12.4", "55", "----", "-0.4"},
        {"12.3", "555.5", "----", "-0.5"},
        {"12.4", "5555.55", " ---- ", "-0.4"},
        {"12.3", "55555.55", "----", "-0.4"},
        {"12.3", "123456789012345", "7", "-0.4"},
        {"12.3", "55555.55", "-7", "-0.40"},
        {"12.3", "5", "7.", "-0.4"},
        {"5", "12.3", "7", "-.4"},
        {"12.3", "5", "7", "-0.4"},
        {"1.25", "5", "8", "----"},
        {"1.26", "5", "9", "-0.4"},
        {"1.26", "5", "9", "1.5E2"},
        {"1.26", "5", "9", "-0.4"},
        {"1.26", "5", "", "-0.4"},
        {"1.26", "5", "9", "-0.4"},
    };
    std::vector<std::string> lignes;
    std::string texte;
    for (std::size_t k = 0; k < std::size(champs); ++k) {
        std::string l = "15/03/2024 06:" + std::to_string(10 + k);
        for (const std::string& c : champs[k]) l += ";x;" + c;
        lignes.push_back(l);
        texte += l + "\r\n";
    }
    for (const PlanLecture& plan : {Plan({2, 4, 6, 8}), Plan({8, 2, 6, 4, 2})}) {
        for (const JeuInstructions jeu : LesJeux) {
            if (!JeuDisponible(jeu)) continue;
            SCOPED_TRACE(NomJeu(jeu));
            // Three records leave the plain form: the mark with spaces, an
            // exponent, an empty field.
            EXPECT_EQ(LitTout(texte, lignes, plan, 1 << 16, 1 << 16, jeu), static_cast<int>(std::size(champs)) - 3);
        }
    }
}

// Random records: plain decimals of every length, marks, texts that only look
// like numbers, fields not read of any length, every line end, small reads
// and a small buffer, so that lines cross windows, reads and refills; and
// enough distinct texts that entries of the table of values are replaced.
TEST(VoieRapide, AgreesWithTheGeneralReadingOnRandomRecords) {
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
        std::vector<std::size_t> numeros;
        for (std::size_t i = 1; i < 60; ++i)
            if (hasard() % 3 == 0) numeros.push_back(i);
        if (numeros.empty()) numeros.push_back(1);
        // The readings asked in any order, one of them twice.
        std::vector<std::size_t> champs = numeros;
        std::shuffle(champs.begin(), champs.end(), hasard);
        champs.push_back(champs[hasard() % champs.size()]);
        const PlanLecture voulus(champs);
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
        for (const JeuInstructions jeu : LesJeux) {
            if (!JeuDisponible(jeu)) continue;
            SCOPED_TRACE("try " + std::to_string(essai) + ", " + NomJeu(jeu));
            // Small reads leave many lines to the general reading, which
            // refills; a whole read lets the plain form take every plain one.
            LitTout(texte, lignes, voulus, 1 + hasard() % 300, 256, jeu);
            const int prises = LitTout(texte, lignes, voulus, 1 << 16, 1 << 16, jeu);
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
TEST(VoieRapide, PausesAfterEightLinesLeftInARow) {
    std::string texte;
    std::vector<std::string> lignes;
    for (int k = 0; k < 8 + 1024 + 5; ++k) {
        lignes.push_back(std::string("15/03/2024 06:40;") + (k < 8 ? " 1;2" : "1;2"));
        texte += lignes.back() + "\r\n";
    }
    for (const JeuInstructions jeu : LesJeux) {
        if (!JeuDisponible(jeu)) continue;
        SCOPED_TRACE(NomJeu(jeu));
        EXPECT_EQ(LitTout(texte, lignes, Plan({1, 2}), 1 << 20, 1 << 20, jeu), 5);
    }
}

} // namespace
} // namespace rm
