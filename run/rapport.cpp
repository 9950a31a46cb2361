/*
 * Joins a failure's place, kind, message and trace steps into one string; with an empty trace the
 * closing blank line directly follows the message.
 */
#include "run/rapport.hpp"

namespace rm {

std::string RapportEchec(const Echec& echec) {
    std::string rapport = "An unhandled exception occurred at $" + echec.lieu + ":\n";
    rapport += NomGenre(echec.genre);
    rapport += ": ";
    rapport += echec.message;
    rapport += '\n';
    for (const std::string& ligne : echec.trace) {
        rapport += "  ";
        rapport += ligne;
        rapport += '\n';
    }
    rapport += '\n';
    return rapport;
}

} // namespace rm
