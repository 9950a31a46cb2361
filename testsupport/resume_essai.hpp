// A summary of one outdoor station written from its days' figures, for the
// tests of the picture program's month in context.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace rm::test {

// One day of the station: its min. and max. temperature, strongest gust,
// rain and solar energy; nothing for a figure not read.
struct JourEssai {
    std::optional<double> min, max, rafale, pluie, energie;
};

// The summary text of the month an/mois as the tool writes it: the station
// nom with its temperature, gust, rain and solar energy columns, one day line
// per entry of jours from the 1st, none for a day whose figures are all empty.
std::string ResumeEssai(const std::string& nom, int an, int mois, const std::vector<JourEssai>& jours);

} // namespace rm::test
