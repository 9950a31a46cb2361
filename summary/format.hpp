// The texts of a day line's cells: decimal figures with one digit after the
// point, whole numbers, and ComplChamp's padding to six characters.
#pragma once

#include <string>
#include <string_view>

namespace rm {

// Appends x with exactly one digit after ".": the 17-significant-digit text of
// |x|, rounded half away from zero at the first decimal; "-" for any x below
// zero (-0.04 gives "-0.0"), "0.0" for a zero of either sign. Every integer
// digit is written, whatever the magnitude. Not finite: "Inf", "-Inf", "NaN".
void AjouteDecimal(double x, std::string& sortie);

// Appends x truncated toward zero, exactly, in decimal digits ("-3" for -3.7,
// "0" for -0.5).
void AjouteEntier(double x, std::string& sortie);

// Appends texte made up to six characters: "" gives six spaces; lengths 1 to 3
// are centred with two spaces after; 4 gets one space each side; 5 one space
// before; 6 or more is unchanged.
void AjouteComplChamp(std::string_view texte, std::string& sortie);

// The same as a new text.
std::string ComplChamp(std::string_view texte);

} // namespace rm
