/*
 * Tells which instruction sets can run, by the build and, for AVX2, by ProcesseurLarge, and turns
 * a request into one that can.
 */
#include "export/rapide/jeux_instructions.hpp"

#include "platform/processeur.hpp"

namespace rm {

bool JeuDisponible(JeuInstructions jeu) {
    switch (jeu) {
    case JeuInstructions::Meilleur:
    case JeuInstructions::Portable: return true;
    case JeuInstructions::Sse2: return RM_JEU_SSE2 != 0;
    case JeuInstructions::Avx2:
#if RM_JEU_AVX2
    {
        // Asked once, on the first call, then kept.
        static const bool disponible = ProcesseurLarge();
        return disponible;
    }
#else
        return false;
#endif
    }
    return false;
}

JeuInstructions JeuEffectif(JeuInstructions jeu) {
    if (jeu == JeuInstructions::Meilleur) {
        for (const JeuInstructions j : {JeuInstructions::Avx2, JeuInstructions::Sse2})
            if (JeuDisponible(j)) return j;
        return JeuInstructions::Portable;
    }
    // An unavailable Avx2 gives Portable, even where Sse2 could run.
    return JeuDisponible(jeu) ? jeu : JeuInstructions::Portable;
}

} // namespace rm
