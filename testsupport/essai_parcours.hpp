// For tests of whole runs: each is run once per instruction set the export
// reader can scan with (the wide AVX2 set, SSE2, plain code), so that every
// walk is checked end to end. A set this processor lacks is skipped.
#pragma once

#include "export/jeu_instructions.hpp"
#include "run/mois.hpp"

#include <gtest/gtest.h>

#include <string>

namespace rm::test {

class ParParcours : public ::testing::TestWithParam<JeuInstructions> {
protected:
    void SetUp() override {
        if (!JeuDisponible(GetParam())) GTEST_SKIP() << NomJeu(GetParam()) << " is not available here";
    }
    // A whole run in dossier, its reader scanning with the test's set.
    int Execute(Plateforme& p, const std::string& dossier, std::int64_t* simples = nullptr) const {
        return ExecuteMois(p, dossier, {GetParam(), simples});
    }
};

inline std::string NomEssai(const ::testing::TestParamInfo<JeuInstructions>& info) { return NomJeu(info.param); }

} // namespace rm::test

// Instantiates the TEST_P tests of suite once per instruction set.
#define RM_PAR_PARCOURS(suite) \
    INSTANTIATE_TEST_SUITE_P(Parcours, suite, ::testing::ValuesIn(::rm::LesJeux), ::rm::test::NomEssai)
