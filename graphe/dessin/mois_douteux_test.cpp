// Months made from one real summary by changing cells: weather that must
// carry no mark and stay on its scale, figures no station can measure that
// must be marked wherever they show and count as a missing figure would, and
// spikes that are marked and counted.
#include "graphe/chiffres/chiffres.hpp"
#include "graphe/chiffres/contexte.hpp"
#include "graphe/chiffres/qualite.hpp"
#include "graphe/dessin/echelle.hpp"
#include "graphe/dessin/image.hpp"
#include "graphe/dessin/page.hpp"
#include "graphe/modele/mois_anterieurs.hpp"

#include "testsupport/fixtures.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <string>
#include <vector>

namespace rm::graphe {
namespace {

using test::Contenu;
using test::Source;

// The day after the month under test ends, so that March 2026 is drawn as a finished month.
constexpr DateLocale Apres{2026, 4, 1};

// A cell of a day line: its day, its column (0 the date; in this summary 1
// the min. temperature, 3 the max., 5 and 7 the humidity's, 11 the gust,
// 13 the rain, 32 and 34 the sea-level pressure's, 36 and 37 the absolute
// pressure's) and the figure written there. Day 0 sets every day.
struct Cellule {
    int jour, colonne;
    std::string valeur;
};

// Splits the text into lines, overwrites the cells in the order given and joins the lines again. A
// later cell wins over an earlier one, so a day 0 entry must come before the single days that
// depart from it.
std::string Change(const std::string& texte, const std::vector<Cellule>& cellules) {
    std::vector<std::string> lignes;
    for (std::size_t debut = 0; debut < texte.size();) {
        // find gives npos when the last line has no line end; the minimum turns that into the
        // text's size, so the line is kept and the loop then stops.
        const std::size_t fin = std::min(texte.find("\r\n", debut), texte.size());
        lignes.push_back(texte.substr(debut, fin - debut));
        debut = fin + 2;
    }
    for (const Cellule& c : cellules)
        for (int jour = c.jour == 0 ? 1 : c.jour; jour <= (c.jour == 0 ? 31 : c.jour); ++jour) {
            // Day 1 is at index 6, after six lines of heading, and day 31 at index 36. The index
            // is not checked, so the summary must have a line for each day changed.
            std::string& ligne = lignes[static_cast<std::size_t>(5 + jour)];
            std::size_t debut = 0;
            for (int k = 0; k < c.colonne; ++k)
                debut = ligne.find(';', debut) + 1;
            // In a line's last column there is no closing semicolon: the count is then huge, and
            // replace cuts it down to the end of the line.
            ligne.replace(debut, ligne.find(';', debut) - debut, c.valeur);
        }
    std::string sortie;
    for (const auto& l : lignes)
        sortie += l + "\r\n";
    return sortie;
}

// March 2026 of a four-kind station, without the three glitches its golden
// carries (a 45\u202f°C day, a 250\u202fmm day, a 920\u202fhPa low): weather only.
std::string Base() {
    // Day 9 gets a max. of 7.6, day 17 a rain of 0.0 and day 23 a low of 975.0. The other cells
    // stay as the source has them, and each case below changes this text further.
    return Change(Contenu(Source("testdata/graphe/aberrant.csv")),
                  {{9, 3, " 7.6  "}, {17, 13, " 0.0  "}, {23, 32, " 975.0"}});
}

// One changed month as read, with the page and the image drawn from that same reading, so that a
// check can compare the figures with both drawings.
struct Dessins {
    ResumeLu resume;
    std::string page, image;
};
// The context is set on the resume before either drawing, with no earlier months given, so the
// page and the image start from the same state.
Dessins Dessine(const std::vector<Cellule>& cellules) {
    Dessins d{LitResume(Change(Base(), cellules), "Resume-Mois_2026-03.csv"), {}, {}};
    MetEnContexte(d.resume, {});
    d.page = PageMois(d.resume, Apres);
    d.image = DessineMois(d.resume, Apres);
    return d;
}

// Flattens a station's groups into titles and lines that compare as one vector. With sansMention,
// lines that begin with "sans " or "aucun chiffre" are dropped: a month with an impossible figure
// has such mentions, where the month with that cell empty is to match without them.
std::vector<std::string> Chiffres(const ResumeLu& r, bool sansMention) {
    std::vector<std::string> lignes;
    for (std::size_t s = 0; s < r.stations.size(); ++s)
        for (const GroupeChiffres& g : ChiffresStation(r, static_cast<int>(s))) {
            lignes.push_back(g.titre);
            for (const auto& l : g.lignes)
                if (!sansMention || (l.rfind("sans ", 0) != 0 && l.rfind("aucun chiffre", 0) != 0)) lignes.push_back(l);
        }
    return lignes;
}

// What a case must show: no mark at all, a figure marked and left out of the counts, or a figure
// marked and counted.
enum class Attendu { Meteo, Impossible, Suspect };

// Each case changes the base month, draws it and checks the texts, the judgement of its panels and
// the marks in both drawings. Weather must also fit its scale, and an impossible figure must give
// the same counts as an empty cell.
TEST(MoisDouteux, WeatherStaysUnmarkedImpossibleCountsNowhereSuspectIsMarked) {
    using enum Attendu;
    // Day 0 first dries the whole month, then three days get rain. With 38.6 on day 20 the total
    // is 1.2 + 0.4 + 38.6 = 40.2, with three days from 0.2 mm, two from 1 mm and one from 10 mm.
    const auto pluie = [](std::string orage) {
        return std::vector<Cellule>{{0, 13, " 0.0  "}, {5, 13, " 1.2  "}, {12, 13, " 0.4  "}, {20, 13, orage}};
    };
    // The expected texts follow from the cells: 45 among thirty days at 11 gives (330 + 45) / 31 =
    // 12.1 for the mean of the maxima, which shows that a suspect figure is counted.
    const struct {
        const char* cas;
        std::vector<Cellule> cellules;
        Attendu attendu;
        std::vector<std::string> dit; // in the page, escaped as it writes them
    } cas[] = {
        {"a 38,6\u202fmm storm among dry days", pluie(" 38.6 "), Meteo,
         {"total : 40,2\u202fmm ; jour le plus pluvieux : 38,6\u202fmm le 20",
          "jours de pluie : 3 (\u2265\u00a00,2\u202fmm) ; 2 (\u2265\u00a01\u202fmm) ; 1 (\u2265\u00a010\u202fmm)"}},
        {"a 180\u202fmm storm among dry days", pluie("180.0 "), Meteo,
         {"total : 181,6\u202fmm ; jour le plus pluvieux : 180,0\u202fmm le 20"}},
        {"five days of a cold snap",
         {{10, 1, "-12.0 "}, {11, 1, "-13.0 "}, {12, 1, "-12.5 "}, {13, 1, "-11.0 "}, {14, 1, "-12.0 "},
          {10, 3, " -5.0 "}, {11, 3, " -6.0 "}, {12, 3, " -4.0 "}, {13, 3, " -5.0 "}, {14, 3, " -6.0 "}},
         Meteo, {"min. \u221213,0\u202f\u00b0C le 11"}},
        {"a 130\u202fkm/h gust among 30 to 45\u202fkm/h days", {{15, 11, "130.0 "}}, Meteo, {"plus forte rafale : 130,0\u202fkm/h le 15"}},
        {"a dry month", {{0, 13, " 0.0  "}}, Meteo, {"total : 0,0\u202fmm"}},
        {"a heat wave",
         {{10, 1, " 18.0 "}, {11, 1, " 19.0 "}, {12, 1, " 20.0 "}, {13, 1, " 19.0 "}, {14, 1, " 18.0 "},
          {10, 3, " 31.0 "}, {11, 3, " 33.0 "}, {12, 3, " 34.0 "}, {13, 3, " 32.0 "}, {14, 3, " 30.0 "}},
         Meteo, {"max. 34,0\u202f\u00b0C le 12"}},
        {"a month of steady pressure", {{0, 32, "1013.0"}, {0, 34, "1013.0"}, {0, 36, " 977.0"}, {0, 37, " 977.0"}},
         Meteo, {"min. 1013,0\u202fhPa le 1"}},
        {"a hygrometer at 100 % every day", {{0, 5, "100.0 "}, {0, 7, "100.0 "}}, Meteo, {}},
        {"a fixture's constant readings", {{0, 1, " 10.0 "}, {0, 3, " 10.0 "}, {0, 32, "1013.0"}, {0, 34, "1013.0"}},
         Meteo, {}},
        {"85\u202f\u00b0C", {{12, 3, " 85.0 "}}, Impossible,
         // The arrow's label on the page's narrow panel: the mark its notes explain.
         {"sans le 12 : 85,0\u202f\u00b0C impossible", ">85,0\u202f\u00b0C \u26a0</text>"}},
        {"-95\u202f\u00b0C", {{20, 1, "-95.0 "}}, Impossible, {"sans le 20 : \u221295,0\u202f\u00b0C impossible"}},
        {"2500\u202fmm of rain", {{3, 13, "2500.0"}}, Impossible, {"sans le 3 : 2500,0\u202fmm impossible"}},
        {"1350\u202fhPa", {{15, 34, "1350.0"}}, Impossible, {"sans le 15 : 1350,0\u202fhPa impossible"}},
        {"a humidity of 130 %", {{7, 7, "130.0 "}}, Impossible,
         {"max. 130,0\u202f% \u00e0 08:40 (impossible, non compt\u00e9)", "130,0 (08:40) \u26a0</td>"}},
        {"45\u202f\u00b0C among 11\u202f\u00b0C days", {{0, 3, " 11.0 "}, {9, 3, " 45.0 "}}, Suspect,
         {"max. 45,0\u202f\u00b0C le 9 \u00e0 14:00 (\u00e0 v\u00e9rifier)",
          "moyenne des max. 12,1\u202f\u00b0C (avec 45,0\u202f\u00b0C \u00e0 v\u00e9rifier)",
          "<th scope=\"row\"><bdi>compt\u00e9s, \u00e0 v\u00e9rifier</bdi></th><td>45,0\u202f\u00b0C le 9</td>"}},
        {"a pressure drop of 60\u202fhPa for one day", {{0, 32, "1010.0"}, {0, 34, "1015.0"}, {12, 32, " 950.0"}}, Suspect,
         {"min. 950,0\u202fhPa le 12 \u00e0 ", "950,0\u202fhPa le 12 ?</td>"}},
    };
    const Dessins base = Dessine({});
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        // Drawn anew from the base, so that no case inherits the changes of the one before.
        const Dessins d = Dessine(c.cellules);
        for (const std::string& texte : c.dit)
            EXPECT_NE(d.page.find(texte), std::string::npos) << texte;
        // Gathered over all the panels, so that a doubt raised in a panel the case did not touch
        // fails it too.
        bool suspect = false, impossible = false;
        for (const Panneau& p : d.resume.panneaux) {
            const Doutes doutes = Juge(p);
            suspect = suspect || !doutes.Aucun(Doute::Suspect);
            impossible = impossible || !doutes.Aucun(Doute::Impossible);
        }
        // Compared as equalities, so that a missing doubt and an unexpected one both fail; a
        // suspect case must not hold an impossible figure either.
        EXPECT_EQ(suspect, c.attendu == Suspect);
        EXPECT_EQ(impossible, c.attendu == Impossible);
        const bool marque = c.attendu != Meteo;
        for (const std::string* dessin : {&d.page, &d.image}) {
            EXPECT_EQ(dessin->find("(\u00e0 v\u00e9rifier)") != std::string::npos, c.attendu == Suspect);
            EXPECT_EQ(dessin->find("(impossible, non compt\u00e9)") != std::string::npos, c.attendu == Impossible);
        }
        EXPECT_EQ(d.page.find("\u26a0</td>") != std::string::npos, c.attendu == Impossible);
        EXPECT_EQ(d.page.find(" ?</td>") != std::string::npos, c.attendu == Suspect);
        // The legend must come with the marks and be absent without them.
        EXPECT_EQ(d.page.find(std::string(Mot(Langue::Francais, Cle::QLegende))) != std::string::npos, marque);
        if (c.attendu == Meteo) {
            // On its scale, which holds every figure.
            for (const Panneau& p : d.resume.panneaux) {
                // With nothing set aside as off the scale, the scale below has to hold each figure
                // of the panel.
                const HorsEchelle h = Aberrants(p);
                EXPECT_TRUE(h.Aucun()) << p.series.front().nom;
                const Echelle e = EchellePanneau(p, h, HauteurTrace);
                for (const Serie& s : p.series)
                    for (const auto* cote : {&s.bas, &s.haut})
                        for (const auto& v : *cote)
                            if (v) {
                                EXPECT_TRUE(e.bas() <= *v && *v <= e.haut()) << s.nom << " " << *v;
                            }
            }
            EXPECT_EQ(d.image.find("hors \u00e9chelle"), std::string::npos);
        }
        if (c.attendu == Impossible) {
            // Everything counts as though the cell were empty.
            std::vector<Cellule> vides = c.cellules;
            // The same cells, now written as the summary writes a missing figure.
            for (Cellule& v : vides)
                v.valeur = " ---- ";
            const Dessins sans = Dessine(vides);
            // The mentions are dropped on one side alone: the month with empty cells has to match
            // without any such help.
            EXPECT_EQ(Chiffres(d.resume, true), Chiffres(sans.resume, false));
            EXPECT_EQ(d.resume.reperes.at(0).cumulPluie, sans.resume.reperes.at(0).cumulPluie);
            const auto comptes = ComptesStation(d.resume, 0), attendus = ComptesStation(sans.resume, 0);
            // An assertion that stops the test, because both results are dereferenced just below.
            ASSERT_TRUE(comptes && attendus);
            EXPECT_EQ(std::tie(comptes->joursBas, comptes->joursHaut, comptes->gel, comptes->sansDegel,
                               comptes->chaleur, comptes->forteChaleur, comptes->chauffage, comptes->croissance),
                      std::tie(attendus->joursBas, attendus->joursHaut, attendus->gel, attendus->sansDegel,
                               attendus->chaleur, attendus->forteChaleur, attendus->chauffage, attendus->croissance));
            const FiguresMois f = FiguresStation(d.resume, 0), g = FiguresStation(sans.resume, 0);
            EXPECT_EQ(f.chiffres, g.chiffres);
            EXPECT_EQ(f.extremes, g.extremes);
        }
    }
    // The base's month is weather too.
    EXPECT_EQ(base.page.find("\u26a0"), std::string::npos);
}

} // namespace
} // namespace rm::graphe
