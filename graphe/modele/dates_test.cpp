#include "graphe/modele/dates.hpp"

#include "graphe/modele/resume_lu.hpp"
#include "testsupport/resume_essai.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rm::graphe {
namespace {

using O = OrdreDates;

TEST(LitDateOrdre, ReadsEachFormInEitherOrder) {
    const struct {
        const char* texte;
        O ordre;
        std::optional<std::array<int, 3>> attendu; // year, month, day
    } cas[] = {
        {"11/01/2026", O::JourMois, {{2026, 1, 11}}},
        {"11/01/2026", O::MoisJour, {{2026, 11, 1}}},
        {"1/11/2023 ", O::JourMois, {{2023, 11, 1}}},
        {"11/1/2023", O::MoisJour, {{2023, 11, 1}}},
        {"3.4.2024", O::JourMois, {{2024, 4, 3}}},
        {" 2024-03-05", O::MoisJour, {{2024, 3, 5}}}, // year first: one order only
        {"13/01/2026", O::MoisJour, {}},              // no 13th month
        {"02/30/2024", O::MoisJour, {}},              // nor 30 February
        {"02/29/2024", O::MoisJour, {{2024, 2, 29}}},
        {"1/11-2023", O::JourMois, {}},               // two separators
        {"1//2023", O::JourMois, {}},
        {"001/11/2023", O::JourMois, {}},
        {"1/11/23", O::JourMois, {}},
        {"2024-3-05", O::JourMois, {}},
        {"1/11/2023/1", O::JourMois, {}},
        {"", O::JourMois, {}},
        {"a1/11/2023", O::JourMois, {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        const auto d = LitDateOrdre(c.texte, c.ordre);
        ASSERT_EQ(d.has_value(), c.attendu.has_value());
        if (d) {
            EXPECT_EQ((std::array<int, 3>{d->an, d->mois, d->jour}), *c.attendu);
        }
    }
}

// A November whose dates are written by the given format from the day.
std::string Novembre(const char* format, int jours) {
    std::string texte = test::ResumeEssai("ISS Jardin", 2026, 11, {{1.0, 2.0, {}, {}, {}}});
    texte.resize(texte.rfind("01/11/2026;"));
    for (int j = 1; j <= jours; ++j) {
        char date[16];
        std::snprintf(date, sizeof date, format, j);
        texte += std::string(date) + "; " + std::to_string(j) + ".0 ; 20.0 ; ---- ; 0.0 ; ---- ;\r\n";
    }
    return texte;
}

TEST(OrdreDuMois, TheOrderPlacingMoreLinesWinsAndEveryDayIsDrawn) {
    const struct {
        const char* format;
        int jours;
        bool moisJour;
    } cas[] = {
        {"%02d/11/2026", 30, false}, // day first, as stations write
        {"11/%02d/2026", 30, true},  // an export made month-first
        {"11/%d/2026", 30, true},
        {"%d/11/2026 ", 30, false},  // no leading zero
        {"11/%02d/2026", 11, true},  // the 11th of November reads both ways; the other days only month-first
        {"11/11/2026", 1, false},    // one line that both place: day first
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.format);
        const std::string texte = Novembre(c.format, c.jours);
        const ResumeLu r = LitResume(texte, "Resume-Mois_2026-11.csv");
        EXPECT_EQ(r.datesMoisJour, c.moisJour);
        EXPECT_TRUE(r.nonDessines.empty()) << r.nonDessines.front();
        const auto& min = r.panneaux.front().series.front().bas;
        // Line j (its min. is j) is drawn on the day its date names in November.
        for (int j = 1; j <= c.jours; ++j) {
            char date[16];
            std::snprintf(date, sizeof date, c.format, j);
            const auto d = LitDateOrdre(date, c.moisJour ? OrdreDates::MoisJour : OrdreDates::JourMois);
            ASSERT_TRUE(d && d->mois == 11) << date;
            EXPECT_EQ(min[static_cast<std::size_t>(d->jour - 1)], j) << date;
        }
    }
}

TEST(JourSemaine, NamesTheDayOfTheWeek) {
    const struct {
        int an, mois, jour;
        const char* nom;
    } dates[] = {{2026, 3, 3, "mar."}, {2024, 2, 29, "jeu."}, {2025, 1, 1, "mer."}, {2000, 3, 1, "mer."}};
    for (const auto& d : dates)
        EXPECT_EQ(JourSemaine(d.an, d.mois, d.jour), d.nom) << d.an << "-" << d.mois << "-" << d.jour;
}

} // namespace
} // namespace rm::graphe
