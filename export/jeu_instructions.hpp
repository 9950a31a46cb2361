// The instruction set the export reader scans its lines with, chosen by
// tests (every set gives the same records); the product takes the widest.
#pragma once

#include <cstdint>

namespace rm {

// Meilleur is the widest this processor and this build have; the others are
// for tests, and fall back to Portable when absent (see JeuDisponible).
enum class JeuInstructions : std::uint8_t { Meilleur, Avx2, Sse2, Portable };

// Every set but Meilleur, widest first.
inline constexpr JeuInstructions LesJeux[] = {JeuInstructions::Avx2, JeuInstructions::Sse2,
                                              JeuInstructions::Portable};

// A set's name, for tests.
inline const char* NomJeu(JeuInstructions jeu) {
    constexpr const char* noms[] = {"Meilleur", "Avx2", "Sse2", "Portable"};
    return noms[static_cast<int>(jeu)];
}

// Whether this build, on this processor, scans with jeu itself.
bool JeuDisponible(JeuInstructions jeu);

// jeu, or the set it falls back to: never Meilleur.
JeuInstructions JeuEffectif(JeuInstructions jeu);

} // namespace rm
