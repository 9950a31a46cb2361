// resume-mois: the monthly summary of a weather-station export. Without an
// argument, the report period of today's date; with "AAAA-MM", that month.
// See README.md.
#include "platform/platform.hpp"
#include "run/mois.hpp"
#include "run/periode.hpp"

#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    const auto plateforme = rm::PlateformeSysteme();
    const rm::Demande demande = rm::LitArguments(std::vector<std::string_view>(argv + (argc > 0 ? 1 : 0), argv + argc));
    if (!demande.valide) {
        plateforme->EcritErreur(rm::UsageArguments);
        return rm::StatutUsage;
    }
    return demande.mois ? rm::ExecuteMois(*plateforme, "", *demande.mois) : rm::ExecuteMois(*plateforme, "");
}
