// What the export reader gives of one record: its field 0 and the readings
// of its catalogued fields, or the first of them it could not take.
#pragma once

#include "export/lecture.hpp"
#include "platform/echec.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace rm {

// The first reading of a record that could not be taken, if any.
struct DefautLecture {
    static constexpr std::uint32_t Aucune = ~std::uint32_t{0};
    std::uint32_t lecture = Aucune; // its number in the plan; Aucune when every reading was taken
    std::size_t nbChamps = 0;       // the record's fields, up to the plan's highest one read
    std::optional<Echec> echec;     // why its text is no reading; empty when the field is missing (set only with lecture)
};

// What a reader gives of one record: its field 0 and one reading per entry
// of the plan. Readings from the failing one on are not set.
struct Releve {
    std::string_view champ0;
    std::vector<Lecture> lectures;
    DefautLecture defaut;
};

} // namespace rm
