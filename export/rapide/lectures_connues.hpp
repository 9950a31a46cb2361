// The cache of the plain-record way: the short texts met so far in records,
// with their readings.
#pragma once

#include "export/lecture.hpp"

#include <cstdint>

namespace rm {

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

} // namespace rm
