/*
 * Checks that the reader gives the same lines and fields wherever the file's blocks and its own
 * buffer happen to end. The texts are held in memory and handed over in blocks of a chosen size,
 * while the reader starts with a buffer that is often too small for a line. Other cases cover
 * reading past the end, a very long line and a read that fails.
 */
#include "export/lecteur.hpp"

#include "platform/echec.hpp"
#include "testsupport/fixtures.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace rm {
namespace {

using FichierMorcele = test::FichierTexte;

// Every line of the export up to its end, as the record loop reads them.
std::vector<std::string> Lignes(const std::string& contenu, std::size_t morceau, std::size_t tampon) {
    FichierMorcele fichier(contenu, morceau);
    LecteurExport lecteur(fichier, "WLL_2024-03.txt", tampon);
    // The lines are kept as strings because a view from LitLigne lasts only until the next read.
    std::vector<std::string> lignes;
    while (!lecteur.FinExport()) lignes.emplace_back(lecteur.LitLigne());
    return lignes;
}

TEST(LecteurExport, ReadsEveryLineEndAlike) {
    using V = std::vector<std::string>;
    // A CR directly followed by a LF is one line end, and any other CR or LF is one by itself.
    // After "a", the bytes LF, CR LF, CR therefore give three empty lines before "b". A byte 26
    // ends the line it stands in and the export with it, so "d" and "e" are not given.
    const struct {
        const char* nom;
        std::string contenu;
        V lignes;
    } cas[] = {
        {"CR LF", "a;b\r\nc\r\n", V{"a;b", "c"}},
        {"LF", "a;b\nc\n", V{"a;b", "c"}},
        {"lone CR", "a;b\rc\r", V{"a;b", "c"}},
        {"mixed", "a\r\nb\nc\rd", V{"a", "b", "c", "d"}},
        {"no final line end", "a\r\nb", V{"a", "b"}},
        {"empty lines", "a\n\n\r\n\rb", V{"a", "", "", "", "b"}},
        {"CR CR LF", "a\r\r\nb", V{"a", "", "b"}},
        {"26 at a line start", "a\r\n\x1a" "b\r\n", V{"a"}},
        {"26 inside a line", "a\r\nb;c\x1a" "d\r\ne\r\n", V{"a", "b;c"}},
        {"26 as the last byte", "a\r\n\x1a", V{"a"}},
        {"26 first", "\x1a" "a", V{}},
        {"empty file", "", V{}},
    };
    for (const auto& c : cas) {
        // Every block size and a buffer that must grow: no line end is missed
        // where a block or the buffer ends.
        for (std::size_t morceau : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{64}}) {
            for (std::size_t tampon : {std::size_t{1}, std::size_t{2}, std::size_t{4096}}) {
                SCOPED_TRACE(std::string(c.nom) + ", blocks of " + std::to_string(morceau) + ", buffer " +
                             std::to_string(tampon));
                EXPECT_EQ(Lignes(c.contenu, morceau, tampon), c.lignes);
            }
        }
    }
}

TEST(LecteurExport, GivesEmptyLinesPastTheEnd) {
    FichierMorcele fichier("seul\x1a" "reste", 4);
    LecteurExport lecteur(fichier, "WLL_2024-03.txt");
    EXPECT_EQ(lecteur.LitLigne(), "seul");
    EXPECT_TRUE(lecteur.FinExport());
    EXPECT_EQ(lecteur.LitLigne(), "");
    EXPECT_EQ(lecteur.LitLigne(), "");
    // Reads past the end are counted too: one for "seul" and two for the empty lines. The 26 is
    // not stepped over, so "reste" never appears.
    EXPECT_EQ(lecteur.NumeroLigne(), 3);
}

TEST(LecteurExport, SplitsOnlyTheFieldsAsked) {
    const std::string ligne = "d;1;22;333;;5555";
    for (std::size_t morceau : {std::size_t{1}, std::size_t{5}, std::size_t{17}, std::size_t{1000}}) {
        SCOPED_TRACE(morceau);
        for (std::size_t n = 1; n <= 8; ++n) {
            // The first line has 6 fields and the second 10, so asking for 7 or 8 runs past the
            // end of the first only. The second also has no line end, and both are longer than the
            // buffer of 8 bytes.
            FichierMorcele fichier(ligne + "\r\n" + ligne + ";x;y;z;0123456789abcdef0123456789", morceau);
            LecteurExport lecteur(fichier, "WLL_2024-03.txt", 8);
            TStringArray champs;
            // champs is reused for the second line, which shows that nothing of the first remains
            // in it.
            for (int fois = 0; fois < 2; ++fois) {
                const std::string_view texte = lecteur.LitEnregistrement(n, champs);
                TStringArray tous;
                DecoupeChamps(texte, tous);
                // The full split, cut to n entries, is the reference; min keeps it from growing
                // when the line has fewer fields.
                tous.resize(std::min(n, tous.size()));
                EXPECT_EQ(champs, tous) << n << " fields asked";
            }
        }
    }
}

TEST(LecteurExport, LongLineGrowsTheBuffer) {
    const std::string longue(100000, 'x');
    // The buffer starts at 16 bytes and must grow past 100000; the short lines on either side show
    // that no neighbouring byte is lost or repeated.
    EXPECT_EQ(Lignes("a\n" + longue + ";b\r\nc", 4096, 16), (std::vector<std::string>{"a", longue + ";b", "c"}));
}

TEST(LecteurExport, ReadFailureNamesTheLine) {
    FichierMorcele fichier("un\ndeux\ntr", 4, 5);
    LecteurExport lecteur(fichier, "WLL_2024-03.txt");
    lecteur.LitLigne();
    lecteur.LitLigne();
    try {
        lecteur.LitLigne();
        FAIL() << "the read failure was not reported";
    } catch (const Echec& e) {
        EXPECT_EQ(e.genre, GenreEchec::EntreeSortie);
        EXPECT_EQ(e.message, "Access denied");
        // This stops the test when the trace is empty, before its first entry is read.
        ASSERT_EQ(e.trace.size(), 1u);
        EXPECT_EQ(e.trace[0], "in reading WLL_2024-03.txt, line 3");
    }
}

} // namespace
} // namespace rm
