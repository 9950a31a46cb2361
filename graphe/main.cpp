// resume-mois-graphe: draws a monthly summary as an SVG picture. See
// resume-mois-graphe --help.
#include "graphe/graphe.hpp"
#include "platform/platform.hpp"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    const auto plateforme = rm::PlateformeSysteme();
    return rm::graphe::ExecuteGraphe(*plateforme, std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
}
