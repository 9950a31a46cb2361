#include "graphe/dessin/image.hpp"

#include "graphe/chiffres/contexte.hpp"
#include "graphe/modele/mois_anterieurs.hpp"

#include "graphe/dessin/echelle.hpp"
#include "graphe/dessin/page.hpp"
#include "graphe/dessin/toile.hpp"

#include "testsupport/fake.hpp"
#include "testsupport/fixtures.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace rm::graphe {
namespace {

using test::Contenu;
using test::Source;

constexpr DateLocale Apres{2026, 4, 1};
struct Doree {
    const char* nom;
    DateLocale date;
    Langue langue = Langue::Francais;
    // The golden's name: the summary's, with ".en" for the English one.
    std::string Base() const { return std::string(nom) + (langue == Langue::Anglais ? ".en" : ""); }
};
const Doree Dorees[] = {{"exemple", Apres},  {"stations-20", Apres}, {"trous", Apres},
                        {"un-jour", Apres},  {"aberrant", Apres},    {"en-cours", {2026, 3, 15}},
                        {"exemple", Apres, Langue::Anglais}};

// The summaries under testdata/graphe/ and their pictures and pages. With
// RM_GRAPHE_MAJ set they are written anew; otherwise one that differs is
// left in the current folder for a look.
// Each is drawn on the date tests/graphe.sh draws it on: en-cours on the
// 15th of its month, the others once their month is over.
TEST(DessineMois, DrawsTheGoldenPictures) {
    for (const Doree& d : Dorees) {
        SCOPED_TRACE(d.Base());
        const std::string nom = d.Base();
        const std::string base = Source("testdata/graphe/" + nom);
        const DateLocale date = d.date;
        // As the program draws it, alone in its folder.
        ResumeLu resume = LitResume(Contenu(Source(std::string("testdata/graphe/") + d.nom + ".csv")), {}, d.langue);
        MetEnContexte(resume, {}, JourEnCours(resume, date));
        for (const auto& [extension, texte] :
             {std::pair{".svg", DessineMois(resume, date)}, std::pair{".html", PageMois(resume, date)}}) {
            if (std::getenv("RM_GRAPHE_MAJ") != nullptr) {
                std::ofstream(base + extension, std::ios::binary) << texte;
                continue;
            }
            const bool egal = texte == Contenu(base + extension);
            EXPECT_TRUE(egal) << "differs from " << base << extension << "; see " << nom << ".obtenu" << extension;
            if (!egal) std::ofstream(nom + ".obtenu" + extension, std::ios::binary) << texte;
        }
    }
}

// A month of twenty stations, every sensor suite among them, stays a page
// and a picture a phone opens at once: each under 500 kB.
TEST(DessineMois, TwentyStationsStayUnder500kB) {
    ResumeLu resume = LitResume(Contenu(Source("testdata/graphe/stations-20.csv")));
    MetEnContexte(resume, {}, JourEnCours(resume, Apres));
    ASSERT_EQ(resume.stations.size(), 20u);
    EXPECT_LE(DessineMois(resume, Apres).size(), 500000u);
    EXPECT_LE(PageMois(resume, Apres).size(), 500000u);
}

// March 2026 drawn among the same month of the five years before it, from
// testdata/graphe/contexte/: the month in context on its panels, the rain's
// running total on its own scale right of the frame. Remade and left for a
// look as the others are.
TEST(DessineMois, DrawsTheGoldenMonthInContext) {
    const std::string ici = Source("testdata/graphe/contexte/");
    const auto nom = [](int an) { return "Resume-Mois_" + std::to_string(an) + "-03.csv"; };
    PlateformeFactice p;
    for (int an = 2021; an <= 2026; ++an)
        p.fichiers["d/" + nom(an)] = Contenu(ici + nom(an));
    std::unique_ptr<Dossier> dossier;
    std::string lu, vu;
    ASSERT_EQ(p.OuvreDossierDe("d/" + nom(2026), dossier, lu, vu), 0);
    // Its links as the program gives them in that folder: back to March
    // 2025, drawn again by the same run, and to the year, the report, the index.
    const LiensMois liens{2025, 3, 0, 0, "Resume-Mois_2025-03.html", "", "Resume-Annee_2026.html",
                          "Resume-Mois_2026-03.txt", "Resume-Index.html"};
    // Once the month is over, and on the 17th, against the same days of the earlier years.
    for (const auto& [date, suffixe] : {std::pair{Apres, ""}, std::pair{DateLocale{2026, 3, 17}, ".au-17"}}) {
        ResumeLu resume = LitResume(p.fichiers["d/" + nom(2026)], lu);
        MetEnContexte(resume, FiguresAnterieures(*dossier, resume), JourEnCours(resume, date));
        for (const auto& [extension, texte] :
             {std::pair{".svg", DessineMois(resume, date)}, std::pair{".html", PageMois(resume, date, &liens)}}) {
            const std::string dore = ici + "Resume-Mois_2026-03" + suffixe + extension;
            if (std::getenv("RM_GRAPHE_MAJ") != nullptr) {
                std::ofstream(dore, std::ios::binary) << texte;
                continue;
            }
            const bool egal = texte == Contenu(dore);
            EXPECT_TRUE(egal) << "differs from " << dore << "; see contexte" << suffixe << ".obtenu" << extension;
            if (!egal)
                std::ofstream(std::string("contexte") + suffixe + ".obtenu" + extension, std::ios::binary) << texte;
        }
    }
}

TEST(DessineMois, IsAStandaloneDocument) {
    for (const Doree& d : Dorees) {
        SCOPED_TRACE(d.Base());
        const std::string image = Contenu(Source("testdata/graphe/" + d.Base() + ".svg"));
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
        // The one reference it may hold is to its own day axis, drawn once.
        const std::regex renvoi(" href=\"#([a-z-]+)\"");
        for (std::sregex_iterator i(image.begin(), image.end(), renvoi), fin; i != fin; ++i)
            EXPECT_NE(image.find(" id=\"" + (*i)[1].str() + "\""), std::string::npos) << (*i)[1];
        const std::string seule = std::regex_replace(image, renvoi, "");
        for (const char* interdit : {"<script", "href", "<image", "url(", "@import", "<!DOCTYPE", "<foreignObject"})
            EXPECT_EQ(seule.find(interdit), std::string::npos) << interdit;
        EXPECT_FALSE(std::regex_search(image, std::regex("<[^>]* on[a-z]+=")));
    }
}

// The marks of a panel: its bars, each as the x of its left side and its
// height, and the rings of its zeros, each as its centre's x.
struct Marques {
    std::vector<std::pair<double, double>> barres;
    std::vector<double> zeros;
};
Marques MarquesDe(const std::string& image, const std::string& classe) {
    const std::size_t debut = image.find("class=\"" + classe + " ");
    const std::size_t fin = image.find("<g id=\"panneau", debut);
    const std::string groupe = image.substr(debut, fin - debut);
    Marques m;
    // in the panel's colour, which the panel sets
    const std::regex barre(R"re(<rect x="([0-9.]+)" y="[0-9.]+" width="[0-9.]+" height="([0-9.]+)"/>)re");
    for (auto it = std::sregex_iterator(groupe.begin(), groupe.end(), barre); it != std::sregex_iterator(); ++it)
        m.barres.emplace_back(std::stod((*it)[1]), std::stod((*it)[2]));
    const std::regex zero(R"re(<circle class="zero" cx="([0-9.]+)")re");
    for (auto it = std::sregex_iterator(groupe.begin(), groupe.end(), zero); it != std::sregex_iterator(); ++it)
        m.zeros.push_back(std::stod((*it)[1]));
    return m;
}

// Rain stands from zero in proportion (0.2\u202fmm a fifth of 1\u202fmm, at least two
// units); a dry day is a ring on the axis, no bar; a day without figure has
// neither.
TEST(DessineMois, DrawsRainFromZeroADryDayOnTheAxisAndLeavesAGap) {
    const ResumeLu r = LitResume(Contenu(Source("testdata/graphe/trous.csv")));
    const std::string image = DessineMois(r, Apres);
    const Serie& pluie = r.panneaux[2].series[0];
    ASSERT_EQ(r.panneaux[2].grandeur, Grandeur::Pluie);
    const double pas = (Largeur - LargeurGauche - LargeurDroite) / 28.0;
    std::vector<double> barres, zeros;
    std::vector<double> valeurs;
    for (std::size_t j = 0; j < pluie.haut.size(); ++j) {
        if (!pluie.haut[j]) continue;
        if (*pluie.haut[j] > 0) {
            barres.push_back(LargeurGauche + (static_cast<double>(j) + 0.2) * pas);
            valeurs.push_back(*pluie.haut[j]);
        } else {
            zeros.push_back(LargeurGauche + (static_cast<double>(j) + 0.5) * pas);
        }
    }
    const Marques m = MarquesDe(image, "pluie");
    ASSERT_EQ(m.barres.size(), barres.size()); // the 5th, without reading, and the missing days have none
    ASSERT_EQ(m.zeros.size(), zeros.size());
    ASSERT_FALSE(zeros.empty());
    EXPECT_FALSE(pluie.haut[4].has_value());
    EXPECT_EQ(pluie.haut[1], 0.0);
    // Every bar in proportion on the scale, the 22\u202fmm day's among small ones
    // too: a heavy day is weather. The least keeps two units.
    std::size_t plusHaute = 0;
    for (std::size_t k = 0; k < barres.size(); ++k)
        if (valeurs[k] > valeurs[plusHaute]) plusHaute = k;
    const double parMm = m.barres[plusHaute].second / valeurs[plusHaute];
    EXPECT_LT(m.barres[plusHaute].second, HauteurTrace - 1);
    for (std::size_t k = 0; k < barres.size(); ++k) {
        EXPECT_NEAR(m.barres[k].first, barres[k], 0.06);
        EXPECT_NEAR(m.barres[k].second, std::max(2.0, valeurs[k] * parMm), 0.1) << valeurs[k];
    }
    for (std::size_t k = 0; k < zeros.size(); ++k)
        EXPECT_NEAR(m.zeros[k], zeros[k], 0.06);
}

// A humidity's scale stays within 100 % when its figures do, also with the
// room a scale keeps above its highest figure.
TEST(EchellePanneau, KeepsHumidityWithinAHundred) {
    for (const double plusHaut : {100.0, 99.0, 96.5}) {
        SCOPED_TRACE(plusHaut);
        Panneau p{0, Grandeur::Humidite, "%", {{"Hum", {40.0, 55.0, 60.0, 35.0}, {90.0, plusHaut, 95.0, 88.0}, {}, {}}}};
        const Echelle e = EchellePanneau(p, Aberrants(p), HauteurTrace);
        EXPECT_LE(e.haut(), 100.0);
        EXPECT_GE(e.haut(), plusHaut);
        EXPECT_GE(e.bas(), 0.0);
    }
}

TEST(DessineMois, DrawsASummaryWithoutStationsAsItsTitleAlone) {
    const std::string image = DessineMois(LitResume("          ;\r\n----------;\r\n   Date   ;\r\n          ;\r\n"
                                                    "          ;\r\n----------;\r\n05/03/2024;\r\n"),
                                          Apres);
    EXPECT_NE(image.find(">Stations : aucune<"), std::string::npos);
    EXPECT_EQ(image.find("<g id=\"panneau"), std::string::npos);
}

// The texts of one size, each line's text; a name wrapped over lines joins
// back whole.
std::vector<std::string> Textes(const std::string& image, const std::string& attributs) {
    std::vector<std::string> textes;
    const std::regex texte("<text [^>]*" + attributs + "[^>]*>([^<]*)</text>");
    for (auto it = std::sregex_iterator(image.begin(), image.end(), texte); it != std::sregex_iterator(); ++it)
        textes.push_back((*it)[1]);
    return textes;
}

TEST(DessineMois, WrapsLongStationNamesNeverCuttingThemToTheSameText) {
    const std::string debut = "ISS " + std::string(60, 'x');
    const std::string image =
        DessineMois(LitResume("          ;" + debut + "A;" + debut +
                              " B;\r\n----------;------;------;\r\n   Date   ; Pluie; Pluie;\r\n"
                              "          ; Jour ; Jour ;\r\n          ;  mm  ;  mm  ;\r\n----------;------;------;\r\n"
                              "01/03/2024; 1.2  ; 0.0  ;\r\n"),
                    Apres);
    const std::vector<std::string> noms = Textes(image, "font-size=\"18\" font-weight=\"bold\"");
    ASSERT_EQ(noms.size(), 4u);
    // each line of a name cut isolated from the text around it
    const std::string fsi = "\u2068", pdi = "\u2069";
    for (const std::string& n : noms) EXPECT_TRUE(n.starts_with(fsi) && n.ends_with(pdi)) << n;
    const auto sans = [&](const std::string& n) { return n.substr(fsi.size(), n.size() - fsi.size() - pdi.size()); };
    EXPECT_EQ(sans(noms[0]) + sans(noms[1]), debut + "A");
    EXPECT_EQ(sans(noms[2]) + sans(noms[3]), debut + " B");
    EXPECT_NE(image.find("<title>" + fsi + debut + "A" + pdi + " : "), std::string::npos); // the panel's title keeps it whole
}

// A summary of one outdoor station over March 2026, its days given as
// "min;max;rain;" cells (empty for a missing day line).
std::string Resume(const std::vector<std::string>& jours) {
    std::string texte = "          ;ISS Jardin;      ;      ;\r\n----------;------;------;------;\r\n"
                        "   Date   ; Temp ; Temp ; Pluie;\r\n          ; Min  ; Max  ; Jour ;\r\n"
                        "          ;  \xC2\xB0"
                        "C  ;  \xC2\xB0"
                        "C  ;  mm  ;\r\n----------;------;------;------;\r\n";
    for (std::size_t j = 0; j < jours.size(); ++j)
        if (!jours[j].empty()) texte += (j < 9 ? "0" : "") + std::to_string(j + 1) + "/03/2026;" + jours[j] + "\r\n";
    return texte;
}

// A spike of 45\u202f°C among days of 10 to 13\u202f°C is suspect: an arrow at the
// edge, marked, setting no scale; a 250\u202fmm storm among small rains is
// weather: on its scale, unmarked.
TEST(DessineMois, ASuspectSpikeSetsNoScaleAStormDoes) {
    std::vector<std::string> jours;
    for (int j = 0; j < 31; ++j)
        jours.push_back(j == 8 ? " 3.0 ; 45.0 ; 250.0;"
                               : " " + std::to_string(j % 5) + ".0 ; 1" + std::to_string(j % 4) + ".0 ; " +
                                     std::to_string(j % 3) + ".4 ;");
    const std::string image = DessineMois(LitResume(Resume(jours)), Apres);
    EXPECT_NE(image.find(">45,0\u202f\u00b0C (\u00e0 v\u00e9rifier)</text>"), std::string::npos);
    EXPECT_NE(image.find(">250,0\u202fmm</text>"), std::string::npos); // the wettest day's figure above its bar
    EXPECT_EQ(image.find("250,0\u202fmm ("), std::string::npos);
    const std::size_t pluie = image.find("class=\"pluie ");
    ASSERT_NE(pluie, std::string::npos);
    // The temperature's scale ends at 20\u202f°C at most; the rain's reaches 250\u202fmm.
    // A scale's figures are written with a true minus.
    const auto valeur = [](std::string g) {
        if (g.starts_with("\u2212")) g.replace(0, 3, "-");
        return std::stod(g);
    };
    for (const std::string& g : Textes(image.substr(0, pluie), "class=\"d11\""))
        EXPECT_LE(valeur(g), 20.0) << g;
    double plusHaute = 0;
    for (const std::string& g : Textes(image.substr(pluie), "class=\"d11\""))
        plusHaute = std::max(plusHaute, valeur(g));
    EXPECT_GE(plusHaute, 250.0);
    const ResumeLu r = LitResume(Resume(jours));
    for (std::size_t j = 0; j < 31; ++j) {
        EXPECT_EQ(Aberrants(r.panneaux[0]).haut[0][j], j == 8) << j;
        EXPECT_FALSE(Aberrants(r.panneaux[1]).haut[0][j]) << j;
    }
}

// Every kind of the catalogue is said in both languages under its station's
// name: a new kind without its row would show none.
TEST(DescriptionGenre, EveryKindOfTheCatalogueHasItsText) {
    for (const Genre& g : Genres) {
        SCOPED_TRACE(g.code);
        EXPECT_FALSE(DescriptionGenre(g, Langue::Francais).empty());
        EXPECT_FALSE(DescriptionGenre(g, Langue::Anglais).empty());
    }
}

TEST(DessineMois, DrawsTheMonthInProgressAsItStands) {
    std::vector<std::string> jours(31);
    for (int j : {0, 1, 2, 4, 5, 6, 7, 8, 9})
        jours[static_cast<std::size_t>(j)] = " 1.0 ; 5.0 ; 0.0  ;";
    const ResumeLu r = LitResume(Resume(jours));
    const auto gris = [](const std::string& image) {
        std::size_t n = 0;
        for (std::size_t p = image.find("#e4e4e4"); p != std::string::npos; p = image.find("#e4e4e4", p + 1))
            ++n;
        return n;
    };
    // On the 10th: the 4th is missing, the 10th in progress, the 11th on to come.
    const std::string enCours = DessineMois(r, {2026, 3, 10});
    EXPECT_EQ(gris(enCours), 2u); // the 4th, in each of the two panels
    EXPECT_NE(enCours.find(">jour en cours</text>"), std::string::npos);
    EXPECT_NE(enCours.find("<title>mer. 11 : \u00e0 venir</title>"), std::string::npos);
    EXPECT_NE(enCours.find("<title>mar. 10 : min. 1,0\u202f\u00b0C, max. 5,0\u202f\u00b0C (jour en cours)</title>"),
              std::string::npos);
    EXPECT_NE(enCours.find("<title>mer. 4 : absent du r\u00e9sum\u00e9</title>"), std::string::npos);
    // Once the month is over, every day without a line is missing.
    const std::string fini = DessineMois(r, Apres);
    EXPECT_EQ(gris(fini), 2u * 22u);
    EXPECT_EQ(fini.find("jour en cours"), std::string::npos);
}

TEST(DessineMois, ScalesToItsContainerUpToItsNaturalWidthAndSaysOnlyWhatItDraws) {
    const std::string image = DessineMois(
        LitResume("          ;ISS Jardin;\r\n----------;------;\r\n   Date   ; Vent ;\r\n          ;MoyMax;\r\n"
                  "          ; km/h ;\r\n----------;------;\r\n01/03/2026; 12.5 ;\r\n"),
        Apres);
    EXPECT_EQ(image.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
                          "version=\"1.1\" width=\"100%\" style=\"max-width:1000px;height:auto\" viewBox=\"0 0 800 ",
                          0),
              0u);
    // Its wind has no gust: the panel says so, the month quotes none, and
    // under the station's heading, as on the page, its gust gave nothing.
    EXPECT_NE(image.find(">Vent : plus forte moyenne du jour (km/h)</text>"), std::string::npos);
    EXPECT_NE(image.find(">plus fort vent moyen : 12,5\u202fkm/h le 1</text>"), std::string::npos);
    EXPECT_EQ(image.find("plus forte rafale"), std::string::npos);
    EXPECT_NE(image.find(">Vent du mois, rafale : aucune mesure ce mois-ci</text>"), std::string::npos);
}

// The month in numbers and in context in two columns: every line of a
// heading ends, by the label rule, before its statements begin at 262, in
// a bold face too; a bracketed part wrapped begins its own line.
TEST(DessineMois, HeadingsEndBeforeTheirStatements) {
    const std::regex groupe("<g class=\"(chiffres|contexte)\"[^>]*>([^]*?)</g>"),
        entete("<text x=\"12\"[^>]*>(.*?)</text>"), ligne("(?:<tspan[^>]*>)?([^<]+)");
    std::size_t vues = 0;
    for (const char* nom : {"exemple.svg", "stations-20.svg", "contexte/Resume-Mois_2026-03.svg"}) {
        SCOPED_TRACE(nom);
        const std::string image = Contenu(Source(std::string("testdata/graphe/") + nom));
        for (std::sregex_iterator g(image.begin(), image.end(), groupe), fin; g != fin; ++g) {
            const std::string corps = (*g)[2];
            for (std::sregex_iterator t(corps.begin(), corps.end(), entete); t != fin; ++t) {
                // A table's caption in context spans both columns.
                if ((*g)[1] == "contexte" && t->str().find("bold") != std::string::npos) continue;
                const std::string texte = (*t)[1];
                for (std::sregex_iterator l(texte.begin(), texte.end(), ligne); l != fin; ++l) {
                    const std::string morceau = std::regex_replace((*l)[1].str(), std::regex("&[a-z]+;"), "&");
                    std::size_t caracteres = 0;
                    for (const char c : morceau) caracteres += !Suite(c);
                    EXPECT_LE(12 + LargeurTexte(TailleChiffres, caracteres), 262 - 4) << morceau;
                    EXPECT_NE(morceau.back(), '(');
                    ++vues;
                }
            }
        }
    }
    EXPECT_GT(vues, 100u);
    EXPECT_NE(Contenu(Source("testdata/graphe/exemple.svg"))
                  .find(">Temp\u00e9rature int\u00e9rieure</tspan><tspan x=\"12\" dy=\"15\">(sur 3 jours)</tspan>"),
              std::string::npos);
}

} // namespace
} // namespace rm::graphe
