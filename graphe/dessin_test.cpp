/*
 * Feeds summaries through LitResume to DessineMois and checks the SVG text that comes back. Stored
 * summaries are compared with whole golden pictures, while the later tests search the text for
 * single properties, two of them on small summaries built in place. The standalone test reads the
 * golden files and draws nothing, so it speaks for the current drawing only while the golden test
 * passes.
 */
#include "graphe/dessin.hpp"

#include "testsupport/fixtures.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>

namespace rm::graphe {
namespace {

using test::Contenu;
using test::Source;

// The summaries under testdata/graphe/ and their pictures. With RM_GRAPHE_MAJ
// set the pictures are written anew; otherwise a picture that differs is left
// in the current folder for a look.
TEST(DessineMois, DrawsTheGoldenPictures) {
    for (const char* nom : {"exemple", "stations-20", "trous", "un-jour"}) {
        SCOPED_TRACE(nom);
        const std::string base = Source(std::string("testdata/graphe/") + nom);
        const std::string image = DessineMois(LitResume(Contenu(base + ".csv")));
        // Only the variable's presence counts, not its value; the picture is then written and the
        // comparison skipped.
        if (std::getenv("RM_GRAPHE_MAJ") != nullptr) {
            std::ofstream(base + ".svg", std::ios::binary) << image;
            continue;
        }
        // Compared into a bool so that a mismatch prints the file names below, not two whole SVG
        // texts.
        const bool egal = image == Contenu(base + ".svg");
        EXPECT_TRUE(egal) << "differs from " << base << ".svg; see " << nom << ".obtenu.svg";
        if (!egal) std::ofstream(std::string(nom) + ".obtenu.svg", std::ios::binary) << image;
    }
}

TEST(DessineMois, IsAStandaloneDocument) {
    for (const char* nom : {"exemple", "stations-20", "trous", "un-jour"}) {
        SCOPED_TRACE(nom);
        const std::string image = Contenu(Source(std::string("testdata/graphe/") + nom + ".svg"));
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means the text begins with exactly this.
        EXPECT_EQ(image.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
                              "version=\"1.1\"",
                              0),
                  0u);
        EXPECT_NE(image.find("font-family=\"sans-serif\""), std::string::npos);
        // Nothing fetched, nothing run: the namespace is the only address.
        std::size_t adresses = 0;
        for (std::size_t p = image.find("://"); p != std::string::npos; p = image.find("://", p + 1))
            ++adresses;
        EXPECT_EQ(adresses, 1u);
        // The entry " on" catches event attributes such as onload, but also a word beginning with
        // "on" after a space in the picture's text.
        for (const char* interdit :
             {"<script", "href", "<image", "url(", "@import", "<!DOCTYPE", "<foreignObject", " on"})
            EXPECT_EQ(image.find(interdit), std::string::npos) << interdit;
    }
}

// The bars of a panel, each as the x of its left side.
std::vector<double> Barres(const std::string& image, const std::string& classe) {
    // The class must be present: otherwise debut is npos and substr throws. The group is taken to
    // end at the first closing tag, so it must hold no nested group.
    const std::size_t debut = image.find("class=\"" + classe + "\"");
    const std::size_t fin = image.find("</g>", debut);
    const std::string groupe = image.substr(debut, fin - debut);
    std::vector<double> xs;
    // Matches only rects with their attributes in this order and this fill; the mark of a zero
    // must match too, since the caller counts it.
    const std::regex barre(R"re(<rect x="([0-9.]+)" y="[0-9.]+" width="[0-9.]+" height="[0-9.]+" fill="#0072B2")re");
    for (auto it = std::sregex_iterator(groupe.begin(), groupe.end(), barre); it != std::sregex_iterator(); ++it)
        xs.push_back(std::stod((*it)[1]));
    return xs;
}

TEST(DessineMois, LeavesAGapForADayWithoutFigureAndMarksAZero) {
    const ResumeLu r = LitResume(Contenu(Source("testdata/graphe/trous.csv")));
    const std::string image = DessineMois(r);
    const Serie& pluie = r.panneaux[2].series[0];
    ASSERT_EQ(r.panneaux[2].grandeur, Grandeur::Pluie);
    const double pas = (Largeur - LargeurGauche - LargeurDroite) / 28.0;
    std::vector<double> attendues;
    // Tests that a figure exists, not that it differs from zero, so the dry 2nd is expected too. A
    // bar starts a fifth of the way into its day: for j = 1, at LargeurGauche + 1.2 * pas.
    for (std::size_t j = 0; j < pluie.haut.size(); ++j)
        if (pluie.haut[j]) attendues.push_back(LargeurGauche + (static_cast<double>(j) + 0.2) * pas);
    const std::vector<double> xs = Barres(image, "pluie");
    // Stops the test on a mismatch, as the loop below uses the indexes of xs in both lists.
    ASSERT_EQ(xs.size(), attendues.size()); // the 5th, without reading, and the missing days have none
    for (std::size_t k = 0; k < xs.size(); ++k)
        EXPECT_NEAR(xs[k], attendues[k], 0.06);
    EXPECT_FALSE(pluie.haut[4].has_value());
    EXPECT_EQ(pluie.haut[1], 0.0);
    // The dry 2nd has its mark on the axis, two units high.
    const std::size_t groupe = image.find("class=\"pluie\"");
    // Without a mark the first search gives npos, which is not less than the group's end, so the
    // check fails; a mark in a later group fails it as well.
    EXPECT_LT(image.find("height=\"2\" fill=\"#0072B2\"", groupe), image.find("</g>", groupe));
}

TEST(DessineMois, DrawsASummaryWithoutStationsAsItsTitleAlone) {
    const std::string image = DessineMois(LitResume("          ;\r\n----------;\r\n   Date   ;\r\n          ;\r\n"
                                                    "          ;\r\n----------;\r\n05/03/2024;\r\n"));
    EXPECT_NE(image.find(">Stations : aucune<"), std::string::npos);
    EXPECT_EQ(image.find("<g id=\"panneau"), std::string::npos);
}

TEST(DessineMois, CutsALongStationNameWhereItIsShown) {
    const std::string nom = "ISS " + std::string(70, 'x');
    const std::string image =
        DessineMois(LitResume("          ;" + nom +
                              ";\r\n----------;------;\r\n   Date   ; Pluie;\r\n          ; Jour "
                              ";\r\n          ;  mm  ;\r\n----------;------;\r\n01/03/2024; 1.2  ;\r\n"));
    EXPECT_NE(image.find(">ISS " + std::string(43, 'x') + "\u2026</text>"), std::string::npos);
    EXPECT_NE(image.find("<title>" + nom + " : "), std::string::npos); // the panel's title keeps it whole
    // An uncut name closing an element would put 44 x's right before "<". The title does not trip
    // this, since " : " follows the name there.
    EXPECT_EQ(image.find(std::string(44, 'x') + "<"), std::string::npos);
}

} // namespace
} // namespace rm::graphe
