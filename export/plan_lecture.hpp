// The plan of the fields a record is read for: which field each reading
// comes from, and the fields to locate for them.
#pragma once

#include "export/localisation.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rm {

// Which field each reading of a record comes from: reading j is field
// Champ(j). Readings come in the order their user walks them; fields may come
// in any order, repeat, and include field 0.
class PlanLecture {
public:
    PlanLecture() : PlanLecture(std::vector<std::size_t>{}) {}
    explicit PlanLecture(std::vector<std::size_t> champs);
    std::size_t NbLectures() const { return champs_.size(); }
    std::size_t Champ(std::size_t j) const { return champs_[j]; }
    const std::uint32_t* Champs() const { return champs_.data(); }
    // Field 0 (the timestamp) and every field read, to be located.
    const ChampsVoulus& Voulus() const { return voulus_; }
    // Where reading j's field lies once the line is located.
    const ChampsVoulus::Rang& RangLecture(std::size_t j) const { return voulus_.Rangs()[rangs_[j]]; }
    // True when some reading is of field 0.
    bool LitChamp0() const { return litChamp0_; }
    // The highest field read; 0 when none is.
    std::size_t PlusHaut() const { return plusHaut_; }

private:
    std::vector<std::uint32_t> champs_;
    std::vector<std::uint32_t> rangs_; // per reading, its field's entry in voulus_.Rangs()
    ChampsVoulus voulus_;
    bool litChamp0_ = false;
    std::size_t plusHaut_ = 0;
};

} // namespace rm
