// Readings: the value of a catalogued field converted from its text, the
// table of the short texts met so far with their readings, and the plan of
// the fields a record is read for.
#pragma once

#include "export/champs.hpp"
#include "export/releve.hpp"
#include "export/texte.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rm {

// Converts a field's text: "----" once its spaces are removed is missing,
// anything else is read by LitReel. The byte after texte must be readable and
// neither a digit nor a point, as after every field the export reader gives.
// Throws a conversion failure for a text that is neither.
inline Lecture LitLecture(std::string_view texte, std::string& tampon);

// LitLecture for a text that is not a plain decimal.
Lecture LitLectureGenerale(std::string_view texte, std::string& tampon);

inline Lecture LitLecture(std::string_view texte, std::string& tampon) {
    // A plain decimal holds no space: it is its own text with spaces removed.
    if (double v = 0; LitReelSimpleBorne(texte, v)) return {true, v};
    return LitLectureGenerale(texte, tampon);
}

// One text of up to 7 bytes met in a record and its reading.
struct alignas(32) LectureConnue {
    std::uint64_t cle; // CleTexte of the text; 0 for an entry not used yet
    Lecture lecture;
};

// The key of a text of up to 7 bytes, given as its bytes in a little-endian
// number: the top byte is then free, and its mark keeps every key above 0.
inline std::uint64_t CleTexte(std::uint64_t octets) { return octets | std::uint64_t{1} << 63; }

// The readings of the short texts met so far, found by a hash of the text:
// readings repeat, and a reading found is exactly the one its text gives.
// The table is made at the first record tried in its plain form, zeroed:
// an unused entry has the key 0.
class LecturesConnues {
public:
    static constexpr unsigned Bits = 13; // 2^13 entries
    LecturesConnues() = default;
    LecturesConnues(const LecturesConnues&) = delete;
    LecturesConnues& operator=(const LecturesConnues&) = delete;
    ~LecturesConnues();
    // The table, made on the first call. Throws std::bad_alloc.
    LectureConnue* Table() { return table_ != nullptr ? table_ : Cree(); }

private:
    LectureConnue* Cree();
    void* memoire_ = nullptr;
    LectureConnue* table_ = nullptr;
};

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
