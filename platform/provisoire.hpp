// The names of the temporary files that Dossier::CreeProvisoire makes: the
// one rule for both systems, by which a run also knows those that a run
// killed while writing one left.
#pragma once

#include <string>

namespace rm {

// debut followed by the 8 random bytes in 16 lowercase hexadecimal digits
// and ".tmp".
std::string NomProvisoire(const std::string& debut, const unsigned char (&aleas)[8]);

// Whether nom is such a name for debut.
bool EstNomProvisoire(const std::string& nom, const std::string& debut);

} // namespace rm
