// The station's site as the program writes it, on the fake platform: the
// goldens of testdata/graphe/site/ (text reports, year pages, index), the
// links between pages, the month before drawn again, and --tous.
#include "graphe/graphe.hpp"

#include "testsupport/fake.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/resume_essai.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace rm::graphe {
namespace {

using test::Contenu;
using test::Source;

const std::string Ici = Source("testdata/graphe/site/");

// The fifteen months of testdata/graphe/site/ in the fake's current folder.
void Remplit(PlateformeFactice& p, const std::string& dossier = "") {
    for (const auto& f : std::filesystem::directory_iterator(Ici)) {
        const std::string nom = f.path().filename().string();
        if (nom.ends_with(".csv")) p.fichiers[dossier + nom] = Contenu(f.path().string());
    }
}

// Every href of every page the fake holds, and the page it is in; a
// reference inside a page names one of its elements.
std::vector<std::pair<std::string, std::string>> Liens(const PlateformeFactice& p) {
    std::vector<std::pair<std::string, std::string>> liens;
    const std::regex href("href=\"([^\"]*)\"");
    for (const auto& [chemin, contenu] : p.fichiers) {
        if (!chemin.ends_with(".html")) continue;
        for (std::sregex_iterator i(contenu.begin(), contenu.end(), href), fin; i != fin; ++i) {
            const std::string cible = (*i)[1].str();
            if (!cible.starts_with('#')) {
                liens.emplace_back(chemin, cible);
                continue;
            }
            // the panels' day axis, drawn once in the page
            EXPECT_NE(contenu.find(" id=\"" + cible.substr(1) + "\""), std::string::npos) << chemin << " -> " << cible;
        }
    }
    return liens;
}

// Each link names a file of the same folder that stands there: no path, no
// scheme, no fragment.
void LiensTousPresents(const PlateformeFactice& p, const std::string& dossier = "") {
    const std::regex nom("Resume-(Mois_[0-9]{4}-[0-9]{2}|Annee_[0-9]{4})\\.(html|txt)|Resume-Index\\.html");
    for (const auto& [page, cible] : Liens(p)) {
        EXPECT_TRUE(std::regex_match(cible, nom)) << page << " -> " << cible;
        EXPECT_TRUE(p.fichiers.count(dossier + cible)) << page << " -> " << cible;
    }
}

TEST(Site, DrawsTheGoldenReportsYearPagesAndIndex) {
    PlateformeFactice p;
    Remplit(p);
    p.date = {2026, 4, 1};
    ASSERT_EQ(ExecuteGraphe(p, {"--tous"}), 0) << p.erreur;
    EXPECT_EQ(p.erreur, "");
    PlateformeFactice anglais;
    Remplit(anglais);
    anglais.date = p.date;
    anglais.langue = Langue::Anglais;
    ASSERT_EQ(ExecuteGraphe(anglais, {"Resume-Mois_2026-03.csv"}), 0) << anglais.erreur;
    const std::string marsAnglais = anglais.fichiers["Resume-Mois_2026-03.txt"];
    const std::string anAnglais = anglais.fichiers["Resume-Annee_2026.txt"];
    // July 2025: a suspect spike and two impossible figures, their marks explained.
    ASSERT_EQ(ExecuteGraphe(anglais, {"Resume-Mois_2025-07.csv"}), 0) << anglais.erreur;
    // The year on the 17th of its month in progress: March to date, against
    // the same days of March 2025; its days after the 17th are still to come.
    PlateformeFactice auJour, auJourAnglais;
    Remplit(auJour);
    Remplit(auJourAnglais);
    auJour.date = auJourAnglais.date = {2026, 3, 17};
    auJourAnglais.langue = Langue::Anglais;
    ASSERT_EQ(ExecuteGraphe(auJour, {"--tous"}), 0) << auJour.erreur;
    ASSERT_EQ(ExecuteGraphe(auJourAnglais, {"Resume-Mois_2026-03.csv"}), 0) << auJourAnglais.erreur;
    const std::pair<std::string, std::string> dorees[] = {
        {"Resume-Mois_2026-03.txt", p.fichiers["Resume-Mois_2026-03.txt"]},
        {"Resume-Mois_2025-07.txt", p.fichiers["Resume-Mois_2025-07.txt"]},
        {"Resume-Annee_2025.txt", p.fichiers["Resume-Annee_2025.txt"]},
        {"Resume-Annee_2026.txt", p.fichiers["Resume-Annee_2026.txt"]}, // a year in progress
        {"Resume-Annee_2025.html", p.fichiers["Resume-Annee_2025.html"]},
        {"Resume-Annee_2026.html", p.fichiers["Resume-Annee_2026.html"]},
        {"Resume-Index.html", p.fichiers["Resume-Index.html"]},
        {"Resume-Mois_2026-03.en.txt", marsAnglais},
        {"Resume-Annee_2026.en.txt", anAnglais},
        {"Resume-Mois_2025-07.en.txt", anglais.fichiers["Resume-Mois_2025-07.txt"]},
        {"Resume-Annee_2026.au-03-17.html", auJour.fichiers["Resume-Annee_2026.html"]},
        {"Resume-Annee_2026.au-03-17.txt", auJour.fichiers["Resume-Annee_2026.txt"]},
        {"Resume-Annee_2026.au-03-17.en.txt", auJourAnglais.fichiers["Resume-Annee_2026.txt"]},
    };
    for (const auto& [nom, texte] : dorees) {
        ASSERT_FALSE(texte.empty()) << nom;
        if (std::getenv("RM_GRAPHE_MAJ") != nullptr) {
            std::ofstream(Ici + nom, std::ios::binary) << texte;
            continue;
        }
        const bool egal = texte == Contenu(Ici + nom);
        EXPECT_TRUE(egal) << "differs from " << Ici << nom << "; see site.obtenu." << nom;
        if (!egal) std::ofstream("site.obtenu." + nom, std::ios::binary) << texte;
    }
    // Every month drawn with its picture, page and report; every year.
    for (const char* nom : {"Resume-Mois_2025-01.svg", "Resume-Mois_2025-01.html", "Resume-Mois_2025-01.txt",
                            "Resume-Annee_2025.txt", "Resume-Annee_2026.txt"})
        EXPECT_TRUE(p.fichiers.count(nom)) << nom;
    EXPECT_FALSE(p.fichiers.count("Resume-Mois_2025-06.html"));
    LiensTousPresents(p);
}

TEST(Site, TextReportsAreFixedWidthLfAndBlankWhereNoFigure) {
    PlateformeFactice p;
    Remplit(p);
    p.date = {2026, 4, 1};
    ASSERT_EQ(ExecuteGraphe(p, {"--tous"}), 0) << p.erreur;
    for (const char* nom : {"Resume-Mois_2026-03.txt", "Resume-Annee_2025.txt"}) {
        const std::string& t = p.fichiers[nom];
        EXPECT_EQ(t.find('\r'), std::string::npos) << nom;
        EXPECT_EQ(t.back(), '\n');
        EXPECT_FALSE(std::regex_search(t, std::regex("[0-9],[0-9]"))) << nom << ": a decimal point, always";
    }
    // The indoor station has no report of its own; the outdoor one has.
    const std::string& mars = p.fichiers["Resume-Mois_2026-03.txt"];
    EXPECT_NE(mars.find("Station : ISS Jardin"), std::string::npos);
    EXPECT_EQ(mars.find("Station : INT"), std::string::npos);
    // A day without a line: blank figures after its number, never zeros.
    PlateformeFactice trou;
    std::string resume = Contenu(Ici + "Resume-Mois_2025-02.csv");
    const std::size_t debut = resume.find("\r\n10/02/2025");
    ASSERT_NE(debut, std::string::npos);
    resume.erase(debut, resume.find("\r\n", debut + 2) - debut);
    trou.fichiers["Resume-Mois_2025-02.csv"] = resume;
    trou.date = {2025, 3, 1};
    ASSERT_EQ(ExecuteGraphe(trou, {}), 0) << trou.erreur;
    EXPECT_NE(trou.fichiers["Resume-Mois_2025-02.txt"].find("\n 10\n"), std::string::npos);
}

TEST(Site, TheNightlyRunLinksTheMonthAndDrawsTheMonthBeforeAgain) {
    PlateformeFactice p;
    Remplit(p);
    // The folder as it stood before the site: summaries only, and an older
    // page of February without a link forward.
    for (auto i = p.fichiers.begin(); i != p.fichiers.end();)
        i = i->first >= "Resume-Mois_2026-03" ? p.fichiers.erase(i) : std::next(i);
    p.fichiers["Resume-Mois_2026-02.html"] = "an older page";
    p.date = {2026, 2, 1}; // the run of the 1st draws January
    ASSERT_EQ(ExecuteGraphe(p, {}), 0) << p.erreur;
    // January links back to December (across the year) and to nothing ahead.
    const std::string& janvier = p.fichiers["Resume-Mois_2026-01.html"];
    EXPECT_NE(janvier.find("href=\"Resume-Mois_2025-12.html\" rel=\"prev\""), std::string::npos);
    EXPECT_NE(janvier.find("href=\"Resume-Mois_2026-02.html\" rel=\"next\""), std::string::npos);
    EXPECT_NE(p.fichiers["Resume-Mois_2025-12.html"].find("href=\"Resume-Mois_2026-01.html\" rel=\"next\""),
              std::string::npos);
    EXPECT_TRUE(p.fichiers.count("Resume-Annee_2025.html"));
    EXPECT_TRUE(p.fichiers.count("Resume-Annee_2026.html"));
    // Only the months with a page are linked: November has none yet.
    EXPECT_EQ(p.fichiers["Resume-Index.html"].find("Resume-Mois_2025-11.html"), std::string::npos);
    LiensTousPresents(p);

    // Across the missing June: July's month before is May.
    PlateformeFactice juillet;
    Remplit(juillet, "meteo/");
    juillet.fichiers["meteo/Resume-Mois_2025-05.html"] = "an older page";
    ASSERT_EQ(ExecuteGraphe(juillet, {"meteo/Resume-Mois_2025-07.csv"}), 0) << juillet.erreur;
    EXPECT_NE(juillet.fichiers["meteo/Resume-Mois_2025-07.html"].find("href=\"Resume-Mois_2025-05.html\" rel=\"prev\""),
              std::string::npos);
    EXPECT_NE(juillet.fichiers["meteo/Resume-Mois_2025-05.html"].find("rel=\"next\""), std::string::npos);
    LiensTousPresents(juillet, "meteo/");
}

// Today's date read once by a run that draws two months, their years and
// the index, and by --tous: every file of the run agrees on the day.
TEST(Site, ARunReadsTodaysDateOnce) {
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, std::vector<std::string>{"--tous"}}) {
        PlateformeFactice p;
        Remplit(p);
        p.date = {2026, 3, 15};
        ASSERT_EQ(ExecuteGraphe(p, arguments), 0) << p.erreur;
        EXPECT_TRUE(p.fichiers.count("Resume-Mois_2026-02.html"));
        EXPECT_EQ(p.lecturesDate, 1) << (arguments.empty() ? "the nightly run" : "--tous");
    }
}

TEST(Site, ASummaryNotNamedAsAMonthsIsDrawnAloneWithoutLinks) {
    PlateformeFactice p;
    p.fichiers["mars.csv"] = Contenu(Ici + "Resume-Mois_2026-03.csv");
    ASSERT_EQ(ExecuteGraphe(p, {"mars.csv"}), 0) << p.erreur;
    EXPECT_EQ(Liens(p), (std::vector<std::pair<std::string, std::string>>{}));
    EXPECT_EQ(p.fichiers.size(), 3u);
}

TEST(Site, AllOfTheFolderWithABadSummaryIsANoteNeverAStop) {
    PlateformeFactice p;
    Remplit(p);
    p.fichiers["Resume-Mois_2025-04.csv"] = "not a summary\r\n";
    p.refus["Resume-Mois_2025-05.csv"] = 5;
    p.date = {2026, 4, 1};
    EXPECT_EQ(ExecuteGraphe(p, {"--tous"}), 0);
    EXPECT_EQ(p.erreur, "Resume-Mois_2025-04.csv : illisible, ignor\u00e9\n"
                        "Resume-Mois_2025-05.csv : illisible, ignor\u00e9\n");
    EXPECT_FALSE(p.fichiers.count("Resume-Mois_2025-04.html"));
    EXPECT_TRUE(p.fichiers.count("Resume-Mois_2025-07.html"));
    EXPECT_NE(p.fichiers["Resume-Mois_2025-07.html"].find("href=\"Resume-Mois_2025-03.html\" rel=\"prev\""),
              std::string::npos);
    LiensTousPresents(p);

    PlateformeFactice vide;
    EXPECT_EQ(ExecuteGraphe(vide, {"--tous"}), 1);
    EXPECT_NE(vide.erreur.find("Aucun resume de mois"), std::string::npos);
    EXPECT_EQ(ExecuteGraphe(vide, {"--tous", "x"}), 2);
}

// The index quotes its latest month with the figures of that month's own
// month in brief: a suspect max. on a day without a min. is in no mean, so
// neither marks the mean; a month in progress is said to be so, and quoted
// over its days so far, a line dated after today (a station's clock ahead)
// left out of its mean and rain on both.
TEST(Site, TheIndexQuotesTheLatestMonthAsItsMonthInBrief) {
    std::vector<test::JourEssai> jours(17, test::JourEssai{2.0, 10.0, {}, 1.0, {}});
    jours[4] = {std::nullopt, 35.0, {}, 1.0, {}};
    jours.resize(20);
    jours[19] = {20.0, 30.0, {}, 5.0, {}};
    PlateformeFactice p;
    p.fichiers["Resume-Mois_2026-03.csv"] = test::ResumeEssai("ISS Jardin", 2026, 3, jours);
    p.date = {2026, 3, 17};
    ASSERT_EQ(ExecuteGraphe(p, {}), 0) << p.erreur;
    const std::string& index = p.fichiers["Resume-Index.html"];
    const std::string& page = p.fichiers["Resume-Mois_2026-03.html"];
    EXPECT_NE(index.find("<h2>Mois en cours : mars 2026, au 17</h2>"), std::string::npos) << index;
    EXPECT_NE(index.find("<bdi>ISS Jardin</bdi> : temp\u00e9rature moyenne 6,0 \u00b0C, max. 35,0 \u00b0C le 5 "
                         "(\u00e0 v\u00e9rifier), min. 2,0 \u00b0C le 1, pluie 17,0 mm</li>"),
              std::string::npos)
        << index;
    EXPECT_NE(page.find("<li>au 17 : temp\u00e9rature moyenne 6,0\u202f\u00b0C</li>"), std::string::npos) << page;
    EXPECT_NE(page.find("<li>jour le plus chaud : 35,0\u202f\u00b0C le 5 (\u00e0 v\u00e9rifier)</li>"),
              std::string::npos);
    // Once the month is over, its latest month.
    p.date = {2026, 4, 1};
    ASSERT_EQ(ExecuteGraphe(p, {}), 0) << p.erreur;
    EXPECT_NE(p.fichiers["Resume-Index.html"].find("<h2>Dernier mois : mars 2026</h2>"), std::string::npos);
}

// The year pages' and the index's texts in their pictures take their face
// from a class of the page's style, never from attributes of their own.
TEST(Site, ThePagesTextsTakeTheirFaceFromTheStyle) {
    PlateformeFactice p;
    Remplit(p);
    p.date = {2026, 4, 1};
    ASSERT_EQ(ExecuteGraphe(p, {"--tous"}), 0) << p.erreur;
    const std::regex texte("<text[^>]*>"), classe("class=\"([a-z0-9]+)\"");
    for (const char* nom : {"Resume-Annee_2025.html", "Resume-Annee_2026.html", "Resume-Index.html"}) {
        SCOPED_TRACE(nom);
        const std::string& page = p.fichiers[nom];
        const std::string style = page.substr(0, page.find("</style>"));
        for (std::sregex_iterator i(page.begin(), page.end(), texte), fin; i != fin; ++i) {
            const std::string balise = i->str();
            EXPECT_EQ(balise.find("font-size"), std::string::npos) << balise;
            EXPECT_EQ(balise.find("text-anchor"), std::string::npos) << balise;
            std::smatch c;
            ASSERT_TRUE(std::regex_search(balise, c, classe)) << balise;
            EXPECT_NE(style.find("." + c[1].str() + "{"), std::string::npos) << balise;
        }
    }
}

// The year's page on the 31st of its month in progress: that month's rain
// so far only grows, so it is no driest month, and the wettest only so far.
TEST(Site, TheYearsMonthInProgressIsNoDriestMonthAndTheWettestOnlySoFar) {
    const auto mois = [](int m, int jours, double pluie) {
        return test::ResumeEssai("ISS Jardin", 2026, m, std::vector<test::JourEssai>(
                                                            static_cast<std::size_t>(jours), {2.0, 12.0, {}, pluie, {}}));
    };
    const struct {
        double pluie;
        DateLocale date;
        const char *pluvieux, *sec;
    } cas[] = {
        {0.2, {2026, 3, 31}, "93,0 (janvier)", "93,0 (janvier)"},
        {0.2, {2026, 4, 2}, "93,0 (janvier)", "6,2 (mars)"},
        {10.0, {2026, 3, 31}, "310,0 (mars, \u00e0 ce jour)", "93,0 (janvier)"},
        {10.0, {2026, 4, 2}, "310,0 (mars)", "93,0 (janvier)"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::to_string(c.pluie) + " " + std::to_string(c.date.jour));
        PlateformeFactice p;
        p.fichiers["Resume-Mois_2026-01.csv"] = mois(1, 31, 3.0);
        p.fichiers["Resume-Mois_2026-03.csv"] = mois(3, 31, c.pluie);
        p.date = c.date;
        ASSERT_EQ(ExecuteGraphe(p, {"--tous"}), 0) << p.erreur;
        const std::string& page = p.fichiers["Resume-Annee_2026.html"];
        EXPECT_NE(page.find(std::string("mois le plus pluvieux</th><td class=\"nb\">") + c.pluvieux + "</td>"),
                  std::string::npos);
        EXPECT_NE(page.find(std::string("mois le plus sec</th><td class=\"nb\">") + c.sec + "</td>"), std::string::npos)
            << page.substr(page.find("mois le plus pluvieux"), 200);
    }
}

// The year on the 17th of its month in progress: that month's row, its
// usual and the year to date are over its days so far against the same days
// of the other years (not their whole month), the figures its month in brief
// quotes; a line dated after today is in none of them.
TEST(Site, TheYearsMonthInProgressIsComparedWithTheSameDaysOfTheOtherYears) {
    std::vector<test::JourEssai> avant(17, test::JourEssai{0.0, 10.0, {}, 1.0, {}});
    avant.resize(31, test::JourEssai{10.0, 20.0, {}, 5.0, {}});
    std::vector<test::JourEssai> mars(17, test::JourEssai{2.0, 12.0, {}, 2.0, {}});
    mars.resize(20);
    mars[19] = {30.0, 40.0, {}, 50.0, {}}; // a station's clock ahead
    PlateformeFactice p;
    p.fichiers["Resume-Mois_2025-03.csv"] = test::ResumeEssai("ISS Jardin", 2025, 3, avant);
    p.fichiers["Resume-Mois_2026-03.csv"] = test::ResumeEssai("ISS Jardin", 2026, 3, mars);
    p.date = {2026, 3, 17};
    ASSERT_EQ(ExecuteGraphe(p, {"--tous"}), 0) << p.erreur;
    const std::string& page = p.fichiers["Resume-Annee_2026.html"];
    // Mean 7,0 against 5,0 over the same days (9,5 over the whole month);
    // rain 34,0 against 17,0 (87,0).
    const std::string ligne = "<tr><th scope=\"row\"><a href=\"Resume-Mois_2026-03.html\">mars (au 17)</a></th>"
                              "<td class=\"nb\">7,0</td><td class=\"nb\">+2,0</td><td class=\"nb\">12,0</td>"
                              "<td class=\"nb\">2,0</td><td class=\"nb\">12,0 le 1</td><td class=\"nb\">2,0 le 1</td>"
                              "<td class=\"nb\">34,0</td><td class=\"nb\">200 %</td><td class=\"nb\">17</td>";
    EXPECT_NE(page.find(ligne), std::string::npos) << page;
    EXPECT_NE(page.find("<tfoot><tr><th scope=\"row\">l\u2019ann\u00e9e \u00e0 ce jour</th><td class=\"nb\">7,0 (sur 1 "
                        "mois)</td><td class=\"nb\">+2,0</td>"),
              std::string::npos);
    EXPECT_NE(page.find("<td class=\"nb\">34,0 (sur 1 mois)</td><td class=\"nb\">200 %</td>"), std::string::npos);
    EXPECT_NE(page.find("<title>mars (au 17) : 34,0</title>"), std::string::npos);
    EXPECT_NE(page.find("34,0 (mars, \u00e0 ce jour)"), std::string::npos);
    // The month's own page says the same, and the index's cell of the month.
    EXPECT_NE(p.fichiers["Resume-Index.html"].find("7,0 \u00b0C<small>+2,0</small>"), std::string::npos);
    EXPECT_NE(p.fichiers["Resume-Mois_2026-03.html"].find("pluie 34,0\u202fmm, 200\u00a0% de la normale du dossier au 17"),
              std::string::npos);
    // The text report: the month marked, counted over its days so far.
    const std::string& texte = p.fichiers["Resume-Annee_2026.txt"];
    EXPECT_NE(texte.find("\n  03*     7.0    12.0     2.0    12.0      1    2.0      1"), std::string::npos) << texte;
    EXPECT_NE(texte.find("(au moins 17) : temp\u00e9rature 1, pluie 1\n"), std::string::npos) << texte;
    // Once the month is over, against the whole month of the other years;
    // on the 1st, the month begun that day shown too, and counted so far.
    p.fichiers["Resume-Mois_2026-04.csv"] = test::ResumeEssai("ISS Jardin", 2026, 4, {{4.0, 14.0, {}, 0.0, {}}});
    p.date = {2026, 4, 1};
    ASSERT_EQ(ExecuteGraphe(p, {"--tous"}), 0) << p.erreur;
    const std::string& apres = p.fichiers["Resume-Annee_2026.html"];
    EXPECT_EQ(apres.find("(au 17)"), std::string::npos);
    EXPECT_NE(apres.find("avril (au 1)</a></th><td class=\"nb\">9,0</td>"), std::string::npos) << apres;
    EXPECT_NE(apres.find("9,0 (sur 1 mois)"), std::string::npos); // March over, on too few days
    EXPECT_NE(p.fichiers["Resume-Annee_2026.txt"].find("\n  04*     9.0"), std::string::npos);
}

// Another year's month still in progress, whose rain so far only grows,
// stands in the way of no driest month of the folder.
TEST(Site, AMonthInProgressIsNoDrierMonthForAnotherYear) {
    const auto mois = [](int an, int jours, double pluie) {
        return test::ResumeEssai("ISS Jardin", an, 3, std::vector<test::JourEssai>(
                                                          static_cast<std::size_t>(jours), {2.0, 12.0, {}, pluie, {}}));
    };
    PlateformeFactice p;
    p.fichiers["Resume-Mois_2024-03.csv"] = mois(2024, 31, 0.5);
    p.fichiers["Resume-Mois_2025-03.csv"] = mois(2025, 31, 0.2);
    p.fichiers["Resume-Mois_2026-03.csv"] = mois(2026, 25, 0.1);
    p.date = {2026, 3, 25};
    ASSERT_EQ(ExecuteGraphe(p, {"--tous"}), 0) << p.erreur;
    EXPECT_NE(p.fichiers["Resume-Annee_2025.html"].find("mois le plus sec</th><td class=\"nb\">6,2 (mars)</td><td><strong>"),
              std::string::npos);
}

} // namespace
} // namespace rm::graphe
