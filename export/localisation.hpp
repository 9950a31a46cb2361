// Locating fields in a line: which fields are asked for, and where they lie
// once the reader's scan has found the line's end and the ";" that bound
// them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace rm {

// The fields of a record that a reader is asked to locate, by number in
// increasing order. The reader finds the ";" that bound them and only counts
// the others.
class ChampsVoulus {
public:
    ChampsVoulus() : ChampsVoulus(std::vector<std::size_t>{}) {}
    // Requires numeros in increasing order, without repeats.
    explicit ChampsVoulus(std::vector<std::size_t> numeros);
    // Fields 0 to n - 1, every one of them.
    static ChampsVoulus Premiers(std::size_t n);
    // One more than the highest field asked for; 0 when none is.
    std::size_t NbChamps() const { return numeros_.empty() ? 0 : numeros_.back() + 1; }
    const std::vector<std::size_t>& Numeros() const { return numeros_; }
    // Bit j (of word j / 64) is set when ";" number j, counted from 0, begins
    // or ends a field asked for. One word more than needed, always 0.
    const std::vector<std::uint64_t>& Bornes() const { return bornes_; }

    // Where field numero lies once a line is located: from the entry debut of
    // ChampsLocalises::bords to the entry fin.
    struct Rang {
        std::size_t numero;
        std::uint32_t debut, fin;
    };
    // One per field asked for, in the order of Numeros().
    const std::vector<Rang>& Rangs() const { return rangs_; }

private:
    std::vector<std::size_t> numeros_;
    std::vector<std::uint64_t> bornes_;
    std::vector<Rang> rangs_;
};

// Where the fields asked for lie in the line located last.
struct ChampsLocalises {
    // Entry 0 stands for a ";" just before the line (it is -1); entry k + 1
    // is the offset of the k-th ";" marked in the plan, and the line's length
    // takes the place of a marked ";" that the line falls short of.
    std::vector<std::size_t> bords;
    // The line's fields, up to the plan's NbChamps().
    std::size_t presents = 0;

    // The text of a field asked for; requires r.numero below presents.
    std::string_view Texte(const char* ligne, const ChampsVoulus::Rang& r) const {
        const std::size_t debut = bords[r.debut] + 1;
        return {ligne + debut, bords[r.fin] - debut};
    }
};

} // namespace rm
