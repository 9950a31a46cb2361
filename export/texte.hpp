// The text operations of the general reading of a line. Texts are bytes:
// lengths and positions count bytes, and nothing here converts code pages,
// changes case or looks at a character other than the ones each names.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace rm {

// The fields of one line, as views into the line's own bytes.
using TStringArray = std::vector<std::string_view>;

// Splits texte at every ";" into champs (cleared first). Empty fields count,
// so there is always one field more than there are ";". Never fails.
void DecoupeChamps(std::string_view texte, TStringArray& champs);

// The text with every space (code 32) removed; every other byte is kept.
std::string SansEspaces(std::string_view texte);

// The same without allocating when texte holds no space: gives texte itself,
// or the spaceless copy held in tampon.
std::string_view SansEspaces(std::string_view texte, std::string& tampon);

// True when texte, spaces removed, is exactly "----": the missing-value marker.
bool EstMarqueAbsente(std::string_view texte);

// Characters debut to debut + nombre - 1, counted from 1, as far as the text
// has them. A debut below 1 counts as 1; a nombre of 0 or less gives "".
std::string_view SousChaine(std::string_view texte, int debut, int nombre);

// Reads a 32-bit signed whole number: leading spaces and tabs, one optional
// sign, then decimal digits to the very end. Throws a conversion failure
// ("<texte>" is an invalid integer) on anything else, on a text longer than
// 255 characters and on a value outside the 32-bit range.
std::int32_t LitEntier(std::string_view texte);

// Reads a decimal number with "." as the point, whatever the machine's
// regional settings: bytes 0 to 32 at either end are ignored; then an optional
// sign, digits with at most one "." (a digit on at least one side), and an
// optional exponent "E"/"e", sign, digits. The value is correctly rounded; a
// value too small for a double reads as the nearest one (zero). Throws a
// conversion failure ("<texte>" is an invalid float) on anything else, on a
// trimmed text longer than 255 characters and on a value too large.
double LitReel(std::string_view texte);

// LitReel's usual readings ("12.3", "-0.4", "81"), read in one pass: an
// optional sign, then 1 to 15 digits with at most one "." among them, and
// nothing else, no space included. Sets valeur to what LitReel gives and
// returns true; returns false, without failing, for any other text.
bool LitReelSimple(std::string_view texte, double& valeur);

// Powers of ten that a double holds exactly.
inline constexpr double PuissancesExactes[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

} // namespace rm
