// A reading: the value of a catalogued field, and how the general reading
// takes it from the field's text.
#pragma once

#include <limits>
#include <string>
#include <string_view>

namespace rm {

// A reading of a catalogued field: present is false for the missing-value
// marker, and valeur is then NaN, which no comparison with a day's minimum or
// maximum lets through.
struct Lecture {
    bool present;
    double valeur;
};
inline constexpr Lecture LectureAbsente{false, std::numeric_limits<double>::quiet_NaN()};

// Converts a field's text: "----" once its spaces are removed is missing,
// anything else is read by LitReel; tampon holds the text without its spaces.
// Throws a conversion failure for a text that is neither.
Lecture LitLecture(std::string_view texte, std::string& tampon);

} // namespace rm
