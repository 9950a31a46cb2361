/*
 * Builds a temporary file's name from random bytes and recognises such names later, both through
 * one table of digits.
 */
#include "platform/provisoire.hpp"

#include <string_view>

namespace rm {

namespace {
constexpr std::string_view Chiffres = "0123456789abcdef";
}

std::string NomProvisoire(const std::string& debut, const unsigned char (&aleas)[8]) {
    std::string nom = debut;
    for (unsigned char a : aleas) {
        // High half first, so 0xab gives "ab".
        nom += Chiffres[a >> 4];
        nom += Chiffres[a & 15];
    }
    return nom += ".tmp";
}

bool EstNomProvisoire(const std::string& nom, const std::string& debut) {
    // 20 is 16 digits plus ".tmp"; checked first, so that size() - 4 cannot wrap on a short name.
    if (nom.size() != debut.size() + 20 || nom.compare(0, debut.size(), debut) != 0 ||
        nom.compare(nom.size() - 4, 4, ".tmp") != 0)
        return false;
    for (std::size_t i = debut.size(); i < nom.size() - 4; ++i)
        if (Chiffres.find(nom[i]) == std::string_view::npos) return false;
    return true;
}

} // namespace rm
