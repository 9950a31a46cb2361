// resume-mois-graphe: draws a monthly summary as an SVG picture and an HTML
// page beside it. See resume-mois-graphe --help.
#include "graphe/graphe.hpp"
#include "platform/platform.hpp"

#include <cstdio>
#include <new>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // The run itself reports a lack of memory; this is for the little before
    // and after it (the arguments, the platform).
    try {
        const auto plateforme = rm::PlateformeSysteme();
        return rm::graphe::ExecuteGraphe(*plateforme,
                                         std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    } catch (const std::bad_alloc&) {
        std::fputs("Memoire insuffisante\n", stderr);
        return 1;
    }
}
