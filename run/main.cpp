// resume-mois: the monthly summary of a weather-station export. Takes no
// arguments; see README.md.
#include "platform/platform.hpp"
#include "run/mois.hpp"

int main() {
    const auto plateforme = rm::PlateformeSysteme();
    return rm::ExecuteMois(*plateforme, "");
}
