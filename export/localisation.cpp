#include "export/localisation.hpp"

#include <bit>

namespace rm {

ChampsVoulus::ChampsVoulus(std::vector<std::size_t> numeros) : numeros_(std::move(numeros)) {
    bornes_.assign(NbChamps() / 64 + 2, 0);
    const auto marque = [&](std::size_t j) { bornes_[j / 64] |= std::uint64_t{1} << (j % 64); };
    // Field i runs from ";" number i - 1 to ";" number i.
    for (const std::size_t i : numeros_) {
        if (i > 0) marque(i - 1);
        marque(i);
    }
    // The rank of a marked ";" among the marked ones, counted from 1; rank 0
    // is the line's start.
    const auto rang = [&](std::size_t j) {
        std::size_t r = 1;
        for (std::size_t k = 0; k < j / 64; ++k) r += static_cast<std::size_t>(std::popcount(bornes_[k]));
        const std::uint64_t bas = j % 64 == 0 ? 0 : bornes_[j / 64] << (64 - j % 64);
        return r + static_cast<std::size_t>(std::popcount(bas));
    };
    for (const std::size_t i : numeros_)
        rangs_.push_back({i, static_cast<std::uint32_t>(i == 0 ? 0 : rang(i - 1)), static_cast<std::uint32_t>(rang(i))});
}

ChampsVoulus ChampsVoulus::Premiers(std::size_t n) {
    std::vector<std::size_t> numeros(n);
    for (std::size_t i = 0; i < n; ++i) numeros[i] = i;
    return ChampsVoulus(std::move(numeros));
}

} // namespace rm
