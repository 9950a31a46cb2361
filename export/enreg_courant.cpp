#include "export/enreg_courant.hpp"

#include "export/lecteur.hpp"

#include "platform/echec.hpp"

namespace rm {

namespace {

// Any timestamp but the usual one: the hour and minute through LitEntier.
[[gnu::noinline]] std::string_view LitHorodatageGeneral(EnregCourant& enreg, std::string_view operation) {
    const std::string_view champ0 = enreg.releve.champ0;
    try {
        enreg.Heures = LitEntier(SousChaine(champ0, 12, 2));
        enreg.Minutes = LitEntier(SousChaine(champ0, 15, 2));
    } catch (Echec& e) {
        e.trace.push_back("in " + std::string(operation) + ", the time of the timestamp (characters 12 to 16)");
        e.champ = 0;
        throw;
    }
    enreg.HeureLue = SousChaine(champ0, 12, 5);
    return SousChaine(champ0, 1, 10);
}

// Sets the time from the record's field 0 and gives its date text. The usual
// timestamp, two plain digits each for the hour and the minute, is read at
// once, as LitEntier would read it.
inline std::string_view LitHorodatage(EnregCourant& enreg, std::string_view operation) {
    const std::string_view champ0 = enreg.releve.champ0;
    const auto chiffre = [&](std::size_t i) { return static_cast<unsigned>(champ0[i] - '0'); };
    if (champ0.size() < 16 || chiffre(11) >= 10 || chiffre(12) >= 10 || chiffre(14) >= 10 || chiffre(15) >= 10)
        return LitHorodatageGeneral(enreg, operation);
    enreg.Heures = static_cast<std::int32_t>(chiffre(11) * 10 + chiffre(12));
    enreg.Minutes = static_cast<std::int32_t>(chiffre(14) * 10 + chiffre(15));
    enreg.HeureLue = champ0.substr(11, 5);
    return champ0.substr(0, 10);
}

std::uint16_t MinuteDuJour(const EnregCourant& enreg) {
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(enreg.Heures) * 60u +
                                      static_cast<std::uint32_t>(enreg.Minutes));
}

} // namespace

void LitPremiereLigne(LecteurExport& lecteur, const PlanLecture& plan, EnregCourant& enreg) {
    lecteur.LitEnregistrement(plan, enreg.releve);
    enreg.DateCour = LitHorodatage(enreg, "LitPremiereLigne");
    enreg.TimeOld = MinuteDuJour(enreg);
}

void LitLigneSuivante(LecteurExport& lecteur, const PlanLecture& plan, EnregCourant& enreg) {
    lecteur.LitEnregistrement(plan, enreg.releve);
    enreg.DateLue = LitHorodatage(enreg, "LitLigneSuivante");
    enreg.TimeNew = MinuteDuJour(enreg);
    const std::int32_t pas = std::int32_t{enreg.TimeNew} - std::int32_t{enreg.TimeOld};
    enreg.Intervalle = pas > 0 ? pas : 0;
}

} // namespace rm
