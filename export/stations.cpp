/*
 * Turns the export's header line into a station table and a plan of the fields to read, then reads
 * records one at a time for their timestamps. LitStations must run first, since it calls
 * PlanChamps, whose champsLus tells every later read which fields to locate. LitPremiereLigne then
 * sets TimeOld, from which LitLigneSuivante measures the step. LitLigneSuivante first tries the
 * plain reading, which converts the stations' readings at once, and falls back to the general one
 * that LitPremiereLigne uses.
 */
#include "export/stations.hpp"

#include "export/echec.hpp"

#include <algorithm>

namespace rm {

// Wanted fields are marked in a bitmap, so a field shared by two stations is listed once and the
// numbers come out ascending. With INT in field 1 and BAR in field 3, fields 0, 1, 2, 3 and 5 are
// kept, and the stations' first readings are entries 1 and 3.
void PlanChamps(TableStations& stations) {
    std::size_t nbChamps = 1;
    for (int N = 1; N <= stations.nbstations; ++N)
        nbChamps = std::max(nbChamps, static_cast<std::size_t>(stations.TabNumColStations[N] +
                                                               stations.TabGenreStations[N]->offsetMax + 1));
    stations.nbChampsLus = nbChamps;
    std::vector<bool> lu(nbChamps, false);
    lu[0] = true;
    // The index stays inside lu only while a kind's offsetMax is no smaller than any of its
    // offsets.
    for (int N = 1; N <= stations.nbstations; ++N)
        for (const Mesure& m : stations.TabGenreStations[N]->mesures)
            lu[static_cast<std::size_t>(stations.TabNumColStations[N] + m.offset)] = true;
    std::vector<std::size_t> numeros;
    for (std::size_t i = 0; i < nbChamps; ++i)
        if (lu[i]) numeros.push_back(i);
    stations.champsLus = ChampsVoulus(std::move(numeros));
    const auto& rangs = stations.champsLus.Rangs();
    stations.lecturesSuivies = true;
    std::uint32_t suivante = 1; // the entry after field 0's
    for (int N = 1; N <= stations.nbstations; ++N) {
        const auto& mesures = stations.TabGenreStations[N]->mesures;
        const auto n = static_cast<std::size_t>(N);
        for (std::size_t I = 0; I < mesures.size(); ++I) {
            const auto champ = static_cast<std::size_t>(stations.TabNumColStations[N] + mesures[I].offset);
            stations.TabRangs[n][I] =
                *std::find_if(rangs.begin(), rangs.end(), [&](const auto& r) { return r.numero == champ; });
            // With BAR in field 1 and INT in field 2, BAR reads 1 and 3: its second reading is
            // entry 3 where 2 is expected, so the flag drops.
            if (stations.TabRangs[n][I].rang != suivante + I) stations.lecturesSuivies = false;
        }
        stations.TabPremiereLecture[n] = suivante;
        suivante += static_cast<std::uint32_t>(mesures.size());
    }
}

void LitStations(LecteurExport& lecteur, TableStations& stations) {
    TStringArray TabLigne;
    const std::string Ligne_Stations(lecteur.LitLigne());
    DecoupeChamps(Ligne_Stations, TabLigne);
    stations.nbstations = 0;
    int trouvees = 0;
    for (std::size_t i = 0; i < TabLigne.size(); ++i) {
        const Genre* genre = GenreStation(TabLigne[i]);
        if (genre == nullptr) continue;
        if (++trouvees > MaxStations) continue; // counted, then refused below
        const int N = ++stations.nbstations;
        stations.TabNomStations[N] = std::string(TabLigne[i]);
        // The id field is still examined in its own turn: in "ISS;BAR 2;99", the text BAR 2 gives
        // the first station's id and is also the second station.
        stations.TabIdStations[N] = i + 1 < TabLigne.size() ? SansEspaces(TabLigne[i + 1]) : std::string();
        stations.TabNumColStations[N] = static_cast<int>(i);
        stations.TabGenreStations[N] = genre;
    }
    if (trouvees > MaxStations)
        EchecExport("line 1 names " + std::to_string(trouvees) + " stations; 20 is the most", "LitStations",
                    "in LitStations, " + lecteur.Nom() + ", line 1");
    PlanChamps(stations);
    for (int ligne = 2; ligne <= 7; ++ligne) lecteur.LitLigne();
}

namespace {

// The usual timestamp "DD/MM/YYYY HH:MM": two plain digits each for the hour
// and the minute, as LitEntier reads them. Sets the time and the date text.
bool LitHorodatageUsuel(std::string_view champ0, EnregCourant& enreg, std::string_view& date) {
    // A character below '0' wraps to a huge unsigned value, so the single test against 10 rejects
    // both sides of the digit range.
    const auto chiffre = [&](std::size_t i) { return static_cast<unsigned>(champ0[i] - '0'); };
    // The length comes first because chiffre indexes without a bound check. Nothing in enreg or
    // date is written before every test has passed, so a refusal leaves them as they were.
    if (champ0.size() < 16 || chiffre(11) >= 10 || chiffre(12) >= 10 || chiffre(14) >= 10 || chiffre(15) >= 10)
        return false;
    enreg.Heures = static_cast<std::int32_t>(chiffre(11) * 10 + chiffre(12));
    enreg.Minutes = static_cast<std::int32_t>(chiffre(14) * 10 + chiffre(15));
    enreg.HeureLue = champ0.substr(11, 5);
    date = champ0.substr(0, 10);
    return true;
}

// Reads a record and its timestamp; gives the date text.
std::string_view LitHorodatage(LecteurExport& lecteur, const TableStations& stations, EnregCourant& enreg,
                               std::string_view operation) {
    enreg.Ligne = lecteur.LitEnregistrement(stations.champsLus);
    enreg.Bords = lecteur.Bords();
    enreg.NbChamps = lecteur.NbChampsPresents();
    enreg.Lectures = nullptr;
    // Entry 0 is field 0 because PlanChamps always marks it. Champ works from Ligne and Bords,
    // which must therefore be set before this call.
    const std::string_view champ0 = enreg.Champ(stations.champsLus.Rangs()[0]);
    if (std::string_view date; LitHorodatageUsuel(champ0, enreg, date)) return date;
    try {
        // The tolerant reading takes what the usual form refuses, such as " 6:40" (hour 6) or
        // "06:4" (minute 4), and throws on text that is no whole number.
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

// Reads the next record when it is in its plain form with the usual
// timestamp, every reading converted; leaves it unread otherwise.
bool LitEnregistrementSimple(LecteurExport& lecteur, const TableStations& stations, EnregCourant& enreg) {
    if (!stations.lecturesSuivies) return false;
    const std::size_t n = stations.champsLus.Numeros().size();
    // Entry 0 stands for field 0, so the readings proper start at 1. The table is sized once and
    // then reused from record to record.
    if (enreg.TabLectures.size() != n) enreg.TabLectures.assign(n, LectureAbsente);
    std::string_view champ0;
    if (!lecteur.LitEnregistrementSimple(stations.champsLus, champ0, enreg.TabLectures.data()) ||
        !LitHorodatageUsuel(champ0, enreg, enreg.DateLue))
        return false;
    // The record is consumed only once both its fields and its timestamp are taken; before that, a
    // refusal leaves it for LitHorodatage to read again.
    lecteur.AccepteEnregistrement();
    enreg.Lectures = enreg.TabLectures.data();
    return true;
}

std::uint16_t MinuteDuJour(const EnregCourant& enreg) {
    // The unsigned product wraps instead of overflowing: hour -1 and minute 0 give -60 modulo
    // 65536, which is 65476.
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(enreg.Heures) * 60u +
                                      static_cast<std::uint32_t>(enreg.Minutes));
}

} // namespace

void LitPremiereLigne(LecteurExport& lecteur, const TableStations& stations, EnregCourant& enreg) {
    // DateCour is a string, so the date is copied and does not depend on the record's text when
    // later records are read.
    enreg.DateCour = LitHorodatage(lecteur, stations, enreg, "LitPremiereLigne");
    enreg.TimeOld = MinuteDuJour(enreg);
}

void LitLigneSuivante(LecteurExport& lecteur, const TableStations& stations, EnregCourant& enreg) {
    if (!LitEnregistrementSimple(lecteur, stations, enreg))
        enreg.DateLue = LitHorodatage(lecteur, stations, enreg, "LitLigneSuivante");
    enreg.TimeNew = MinuteDuJour(enreg);
    // Widened before subtracting, so a step back comes out negative: 23:55 to 00:00 is 0 - 1435,
    // which counts as 0. TimeOld is not advanced here; that is left to the caller.
    const std::int32_t pas = std::int32_t{enreg.TimeNew} - std::int32_t{enreg.TimeOld};
    enreg.Intervalle = pas > 0 ? pas : 0;
}

} // namespace rm
