// rm-periode: prints the report period that a run of resume-mois started now
// takes, as "YYYY-MM", from the tool's own code. bench/run names its exports
// after it.
#include "platform/platform.hpp"
#include "summary/periode.hpp"

#include <cstdio>

int main() {
    const rm::Periode periode = rm::PeriodeRapport(rm::PlateformeSysteme()->DateDuJour());
    std::printf("%s-%s\n", rm::AnCh(periode).c_str(), rm::MoisCh(periode).c_str());
    return 0;
}
