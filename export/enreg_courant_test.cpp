/*
 * Checks how the time of a record is taken from its timestamp, by reading small in-memory exports
 * through a real LecteurExport. Each case builds its own reader, skips the header lines and then
 * reads one or two records. LitPremiereLigne has to come first, because LitLigneSuivante measures
 * its step from the TimeOld left by it.
 */
#include "export/enreg_courant.hpp"
#include "export/lecteur.hpp"

#include "platform/echec.hpp"
#include "testsupport/fixtures.hpp"

#include <gtest/gtest.h>

#include <string>

namespace rm {
namespace {

using test::ExportDe;
using test::FichierTexte;

// A reader past the export's seven header lines.
void SauteEntete(LecteurExport& lecteur) {
    for (int k = 0; k < 7; ++k) lecteur.LitLigne();
}

struct Horodatage {
    std::string date, heureLue;
    int minuteDuJour;
    bool operator==(const Horodatage&) const = default;
};

Horodatage Premier(const std::string& champ0) {
    FichierTexte fichier(ExportDe("T", {champ0 + ";1"}));
    LecteurExport lecteur(fichier, "WLL_2024-03.txt");
    EnregCourant enreg;
    SauteEntete(lecteur);
    LitPremiereLigne(lecteur, PlanLecture(), enreg);
    // HeureLue is a view into the reader's bytes, so it is copied before the local reader goes;
    // DateCour already owns its text.
    return {enreg.DateCour, std::string(enreg.HeureLue), enreg.TimeOld};
}

// The minute of the day is the hour times 60 plus the minute: 06:40 gives 6 * 60 + 40 = 400. A
// text cut short at 06:4 still has a minute, 4, and gives 364. An hour of -1 gives -60, which
// wraps to 65536 - 60 = 65476 in the 16-bit TimeOld.
TEST(LitPremiereLigne, ReadsTheTimestamp) {
    const struct {
        std::string champ0;
        Horodatage attendu;
    } cas[] = {
        {"15/03/2024 06:40", {"15/03/2024", "06:40", 400}},
        {"15/03/2024 06:40:00", {"15/03/2024", "06:40", 400}},
        {"15/03/2024 06:40 extra", {"15/03/2024", "06:40", 400}},
        {"15/03/2024 23:59", {"15/03/2024", "23:59", 1439}},
        {"15/03/2024 00:00", {"15/03/2024", "00:00", 0}},
        {"15/03/2024  6:40", {"15/03/2024", " 6:40", 400}},
        {"2024-03-15T06:40", {"2024-03-15", "06:40", 400}},
        {"15/03/2024 06:4", {"15/03/2024", "06:4", 364}},
        {"15/03/2024 -1:00", {"15/03/2024", "-1:00", 65476}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.champ0);
        EXPECT_EQ(Premier(c.champ0), c.attendu);
    }
}

// The hour and minute are cut at fixed places, so 6:40 without its leading zero yields the hour
// text "6:". An empty timestamp fails on the hour already.
TEST(LitPremiereLigne, FailsOnATimeThatIsNotANumber) {
    const struct {
        std::string champ0, message;
    } cas[] = {
        {"15/03/2024 ab:40", "\"ab\" is an invalid integer"},
        {"15/03/2024 6:40", "\"6:\" is an invalid integer"},
        {"15/03/2024 06:", "\"\" is an invalid integer"},
        {"15/03/2024 06:4x", "\"4x\" is an invalid integer"},
        {"", "\"\" is an invalid integer"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.champ0);
        try {
            Premier(c.champ0);
            // This does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << "no failure";
        } catch (const Echec& e) {
            EXPECT_EQ(e.message, c.message);
            EXPECT_EQ(e.champ, 0);
        }
    }
}

// Intervalle counts a long gap in full and a step back as no time at all.
TEST(LitLigneSuivante, IntervalleIsTheForwardStepInMinutes) {
    // The step comes from the times alone, not the dates: 23:55 to 00:00 is 0 - 1435, which is
    // negative and counts as 0.
    const struct {
        std::string avant, apres;
        int intervalle;
    } cas[] = {
        {"08:00", "08:05", 5}, {"10:00", "15:00", 300}, {"10:05", "10:00", 0},
        {"10:00", "10:00", 0}, {"00:00", "23:59", 1439}, {"23:55", "00:00", 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.avant + " -> " + c.apres);
        FichierTexte fichier(ExportDe("T", {"15/03/2024 " + c.avant, "15/03/2024 " + c.apres}));
        LecteurExport lecteur(fichier, "WLL_2024-03.txt");
        EnregCourant enreg;
        const PlanLecture plan;
        SauteEntete(lecteur);
        LitPremiereLigne(lecteur, plan, enreg);
        ASSERT_FALSE(lecteur.FinExport());
        LitLigneSuivante(lecteur, plan, enreg);
        EXPECT_EQ(enreg.Intervalle, c.intervalle);
        EXPECT_TRUE(lecteur.FinExport());
    }
}

} // namespace
} // namespace rm
