#include "run/rapport.hpp"

namespace rm {

std::string RapportEchec(const Echec& echec) {
    // A message or a trace line may quote a field or a name: their control
    // bytes are shown, never sent.
    std::string rapport = "An unhandled exception occurred at $" + TexteLisible(echec.lieu) + ":\n";
    rapport += NomGenre(echec.genre);
    rapport += ": ";
    rapport += TexteLisible(echec.message);
    rapport += '\n';
    for (const std::string& ligne : echec.trace) {
        rapport += "  ";
        rapport += TexteLisible(ligne);
        rapport += '\n';
    }
    rapport += '\n';
    return rapport;
}

} // namespace rm
