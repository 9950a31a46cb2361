#include "platform/provisoire.hpp"

#include <gtest/gtest.h>

namespace rm {
namespace {

// A name made is one recognised; a name that differs in its start, its
// length, a digit or its end is not, and so is none with a NUL byte.
TEST(NomProvisoire, TheNamesMadeAreTheNamesRecognised) {
    const unsigned char aleas[8] = {0x00, 0x12, 0xab, 0xff, 0x7f, 0x80, 0x09, 0xf0};
    const std::string debut = ".resume-mois-graphe.";
    const std::string nom = NomProvisoire(debut, aleas);
    EXPECT_EQ(nom, ".resume-mois-graphe.0012abff7f8009f0.tmp");
    EXPECT_TRUE(EstNomProvisoire(nom, debut));
    const std::string autres[] = {
        ".resume-mois-graphe.0012abff7f8009f.tmp",   ".resume-mois-graphe.0012abff7f8009f00.tmp",
        ".resume-mois-graphe.0012ABff7f8009f0.tmp",  ".resume-mois-graphe.0012abff7f8009g0.tmp",
        ".resume-mois-graphe.0012abff7f8009f0.tmq",  ".resume-mois-graphe-0012abff7f8009f0.tmp",
        std::string(".resume-mois-graphe.0012abff7f8009f\0.tmp", 40), "x" + nom.substr(1)};
    for (const std::string& autre : autres) EXPECT_FALSE(EstNomProvisoire(autre, debut)) << autre;
}

} // namespace
} // namespace rm
