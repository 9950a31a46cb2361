/*
 * Sorts the fields read, without repeats, into the order ChampsVoulus requires, and ties each
 * reading to its entry there.
 */
#include "export/plan_lecture.hpp"

#include <algorithm>

namespace rm {

PlanLecture::PlanLecture(std::vector<std::size_t> champs) {
    std::vector<std::size_t> numeros(champs.begin(), champs.end());
    numeros.push_back(0);
    std::sort(numeros.begin(), numeros.end());
    numeros.erase(std::unique(numeros.begin(), numeros.end()), numeros.end());
    voulus_ = ChampsVoulus(numeros);
    for (const std::size_t c : champs) {
        champs_.push_back(static_cast<std::uint32_t>(c));
        // The search always finds c: champs {5, 2, 5} gives numeros {0, 2, 5} and rangs_ {2, 1,
        // 2}.
        rangs_.push_back(static_cast<std::uint32_t>(std::lower_bound(numeros.begin(), numeros.end(), c) - numeros.begin()));
        litChamp0_ = litChamp0_ || c == 0;
        plusHaut_ = std::max(plusHaut_, c);
    }
}

} // namespace rm
