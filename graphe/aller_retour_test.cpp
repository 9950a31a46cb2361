// Whole runs read back: random exports with extreme and odd readings and
// date texts, summarised by resume-mois's run, give back through the summary
// reader exactly the figures and times the day's fold produced, and the
// picture is drawn from each, once per walk of the export reader.
#include "graphe/dessin/image.hpp"
#include "graphe/modele/resume_lu.hpp"
#include "summary/cellules.hpp"
#include "summary/lit_resume.hpp"
#include "testsupport/essai_parcours.hpp"
#include "testsupport/fake.hpp"
#include "testsupport/generateur_export.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace rm {
namespace {

// The cell of a figure or time as the writer writes it, spaces removed: the
// left-out test of a column.
std::string Ecrite(const FiguresStation& f, const Colonne& c) {
    std::string texte;
    AjouteCellule(f, c, texte);
    return texte;
}

// What the reader must give for that text: the number it stands for, or
// nothing for the no-reading marks.
std::optional<double> Figure(const std::string& texte, Forme forme) {
    if (texte == TexteAbsent || texte == "-" + std::string(TexteAbsent) || (forme == Forme::Entiere && texte == "9999"))
        return std::nullopt;
    if (texte == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (texte == "Inf" || texte == "-Inf") return texte[0] == '-' ? -HUGE_VAL : HUGE_VAL;
    double v = 0;
    std::from_chars(texte.data(), texte.data() + texte.size(), v);
    return v;
}

bool Meme(std::optional<double> a, std::optional<double> b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (std::isnan(*a) ? std::isnan(*b) : *a == *b);
}

// The first difference between the summary read back and the fold's days, or "".
// Counts, in vus, the figures read that are extreme (not finite, or 99999 and beyond).
std::string Compare(const std::string& resume, const TableStations& stations, const std::vector<StatsJour>& jours,
                    int& vus) {
    // The retained columns: those with a cell other than the mark on some day.
    std::vector<std::pair<int, const Colonne*>> gardees;
    for (int N = 1; N <= stations.nbstations; ++N)
        for (const Colonne& c : stations.TabGenreStations[N]->colonnes)
            for (const StatsJour& j : jours)
                if (Ecrite(j.TabFigures[N], c) != TexteAbsent) {
                    gardees.push_back({N, &c});
                    break;
                }
    LecteurResume lecteur(resume);
    if (lecteur.Colonnes().size() != gardees.size()) return "the reader gives another number of columns";
    for (std::size_t k = 0; k < gardees.size(); ++k)
        if (lecteur.Colonnes()[k].colonne != gardees[k].second) return "column " + std::to_string(k + 1) + " differs";
    JourResume jour;
    for (std::size_t d = 0; d < jours.size(); ++d) {
        if (!lecteur.JourSuivant(jour)) return "the reader gives fewer days";
        for (std::size_t k = 0; k < gardees.size(); ++k) {
            const auto [N, c] = gardees[k];
            const std::string texte = Ecrite(jours[d].TabFigures[N], *c);
            const CelluleJour& lu = jour.cellules[k];
            const std::string ou = "day line " + std::to_string(d + 1) + ", column " + std::to_string(k + 1) + " (" +
                                   texte.substr(0, 40) + "): ";
            if (c->forme == Forme::Heure) {
                if (lu.heure != (texte == TexteAbsent ? std::nullopt : std::optional<std::string_view>(texte)))
                    return ou + "time read as " + std::string(lu.heure.value_or("nothing"));
            } else if (!Meme(lu.figure, Figure(texte, c->forme))) {
                return ou + "figure read as " + (lu.figure ? std::to_string(*lu.figure) : "nothing");
            } else if (lu.figure && !(std::fabs(*lu.figure) < 99999.0)) {
                ++vus;
            }
        }
    }
    if (lecteur.JourSuivant(jour)) return "the reader gives more days";
    return {};
}

using AllerRetour = test::ParParcours;
RM_PAR_PARCOURS(AllerRetour);

TEST_P(AllerRetour, SummariesOfOddExportsReadBackAsTheFoldMadeThem) {
    constexpr std::uint64_t Graine = 20261225;
    const int nbCas = std::getenv("RM_CAS_PROPRIETES") ? std::atoi(std::getenv("RM_CAS_PROPRIETES")) : 300;
    int notes = 0, extremes = 0;
    for (int cas = 0; cas < nbCas; ++cas) {
        const test::modele::ExportModele m = test::modele::GenereExport(Graine + static_cast<std::uint64_t>(cas), true);
        SCOPED_TRACE("case " + std::to_string(cas) + "; export:\n" + m.texte);
        PlateformeFactice p;
        p.fichiers["d/WLL_2024-03.txt"] = m.texte;
        std::vector<StatsJour> jours;
        TableStations stations;
        ASSERT_EQ(ExecuteMois(p, "d", {GetParam(), nullptr, &jours, &stations}), 0) << p.erreur;
        const std::string& resume = p.fichiers["d/Resume-Mois_2024-03.csv"];
        ASSERT_EQ(Compare(resume, stations, jours, extremes), "") << resume;
        graphe::ResumeLu lu;
        ASSERT_NO_THROW(lu = graphe::LitResume(resume, "d/Resume-Mois_2024-03.csv")) << resume;
        EXPECT_EQ(lu.mois, 3);
        EXPECT_FALSE(graphe::DessineMois(lu, p.date).empty());
        notes += static_cast<int>(lu.nonDessines.size());
    }
    EXPECT_GT(notes, 0) << "no odd date came out";
    EXPECT_GT(extremes, 0) << "no extreme figure came out";
}

} // namespace
} // namespace rm
