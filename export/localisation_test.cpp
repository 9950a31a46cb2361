// The reader's record splitting, checked against DecoupeChamps on the same
// lines: only the fields asked for hold text, the count of fields is kept, and
// neither block edges, refills nor line ends change anything.
#include "export/lecteur.hpp"
#include "export/texte.hpp"

#include "testsupport/fixtures.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace rm {
namespace {

using test::FichierTexte;

// What the reader must give for one line and one plan.
TStringArray Attendu(std::string_view ligne, const ChampsVoulus& voulus) {
    TStringArray tous;
    DecoupeChamps(ligne, tous);
    TStringArray attendu(std::min(tous.size(), voulus.NbChamps()));
    for (std::size_t i : voulus.Numeros())
        if (i < attendu.size()) attendu[i] = tous[i];
    return attendu;
}

TEST(ChampsVoulus, GivesOnlyTheFieldsAskedForAndKeepsTheCount) {
    const struct {
        std::string ligne;
        std::vector<std::size_t> voulus;
    } cas[] = {
        {"a;b;c;d;e", {0, 2, 4}},
        {"a;b;c", {0, 4}},          // a field past the line's end
        {"a;;;d;", {1, 2, 5}},      // empty fields, a last empty one
        {"", {0, 1}},               // the empty line: one empty field
        {";", {0, 1}},
        {std::string(70, 'x') + ";" + std::string(70, 'y') + ";z", {1, 2}}, // fields across blocks
        {std::string(200, ';'), {63, 64, 65, 127, 128, 199, 200}},          // dense ";" at every edge
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.ligne);
        const ChampsVoulus voulus(c.voulus);
        for (const JeuInstructions jeu : LesJeux) {
            if (!JeuDisponible(jeu)) continue;
            SCOPED_TRACE(NomJeu(jeu));
            FichierTexte fichier(c.ligne + "\r\n", 1 << 16);
            LecteurExport lecteur(fichier, "t", 1 << 16, jeu);
            TStringArray champs;
            EXPECT_EQ(lecteur.LitEnregistrement(voulus, champs), c.ligne);
            EXPECT_EQ(champs, Attendu(c.ligne, voulus));
        }
    }
}

// Random lines of ";", spaces, digits, tabs and every line end, read with
// small buffers (refills and growth mid-line), through a sparse plan and
// through the plan of the first fields.
TEST(ChampsVoulus, AgreesWithDecoupeChampsOnRandomExports) {
    std::mt19937 hasard(42);
    const char alphabet[] = ";;;;0123456789. -\t\x01\x1f\xC2\xB0";
    const char* const fins[] = {"\r\n", "\n", "\r"};
    for (int essai = 0; essai < 200; ++essai) {
        std::vector<std::string> lignes;
        std::string texte;
        const int voulues = 1 + static_cast<int>(hasard() % 20);
        bool apresCR = false;
        for (int k = 0; k < voulues; ++k) {
            std::string l;
            const std::size_t longueur = hasard() % (hasard() % 8 == 0 ? 700 : 90);
            for (std::size_t i = 0; i < longueur; ++i) l += alphabet[hasard() % (sizeof alphabet - 1)];
            // The last line may have no line end; an empty one then is no line.
            const bool finie = k + 1 < voulues || hasard() % 2 == 0;
            if (!finie && l.empty()) break;
            lignes.push_back(l);
            texte += l;
            if (!finie) break;
            // After a lone CR, an empty line ended by LF would read as CR LF.
            const char* fin = fins[hasard() % 3];
            if (apresCR && l.empty() && fin[0] == '\n') fin = "\r\n";
            texte += fin;
            apresCR = std::strcmp(fin, "\r") == 0;
        }
        const int nbLignes = static_cast<int>(lignes.size());
        std::vector<std::size_t> numeros;
        for (std::size_t i = 0; i < 150; ++i)
            if (hasard() % 3 == 0) numeros.push_back(i);
        const ChampsVoulus plans[] = {ChampsVoulus(numeros), ChampsVoulus::Premiers(1 + hasard() % 120)};
        // Every instruction set this processor has.
        for (const ChampsVoulus& voulus : plans) for (const JeuInstructions jeu : LesJeux) {
            if (!JeuDisponible(jeu)) continue;
            SCOPED_TRACE(NomJeu(jeu));
            FichierTexte fichier(texte, 1 + hasard() % 100);
            LecteurExport lecteur(fichier, "t", 64, jeu);
            TStringArray champs;
            for (int k = 0; k < nbLignes; ++k) {
                SCOPED_TRACE("try " + std::to_string(essai) + ", line " + std::to_string(k + 1));
                ASSERT_FALSE(lecteur.FinExport());
                ASSERT_EQ(lecteur.LitEnregistrement(voulus, champs), lignes[static_cast<std::size_t>(k)]);
                ASSERT_EQ(champs, Attendu(lignes[static_cast<std::size_t>(k)], voulus));
                // What ends each field can be read and is no digit, even at
                // the end of the bytes held.
                for (const std::size_t i : voulus.Numeros()) {
                    if (i >= champs.size()) break;
                    const char apres = champs[i].data()[champs[i].size()];
                    ASSERT_TRUE(apres == ';' || apres == '\r' || apres == '\n' || apres == 26 || apres == 0)
                        << "field " << i << " is followed by byte " << int(apres);
                }
                ASSERT_EQ(lecteur.NumeroLigne(), k + 1);
            }
            EXPECT_TRUE(lecteur.FinExport());
        }
    }
}

TEST(ChampsVoulus, SwitchingPlansLeavesNoStaleField) {
    FichierTexte fichier("a;b;c\r\nd;e;f\r\n", 1 << 16);
    LecteurExport lecteur(fichier, "t");
    TStringArray champs;
    lecteur.LitEnregistrement(ChampsVoulus::Premiers(3), champs);
    lecteur.LitEnregistrement(ChampsVoulus({2}), champs);
    EXPECT_EQ(champs, (TStringArray{"", "", "f"}));
}

} // namespace
} // namespace rm
