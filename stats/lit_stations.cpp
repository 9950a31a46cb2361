#include "stats/lit_stations.hpp"

#include "platform/echec.hpp"

namespace rm {

void LitStations(LecteurExport& lecteur, TableStations& stations) {
    TStringArray TabLigne;
    const std::string Ligne_Stations(lecteur.LitLigne());
    DecoupeChamps(Ligne_Stations, TabLigne);
    stations.nbstations = 0;
    stations.nbLectures = 0;
    int trouvees = 0;
    for (std::size_t i = 0; i < TabLigne.size(); ++i) {
        const Genre* genre = GenreStation(TabLigne[i]);
        if (genre == nullptr) continue;
        // Skipping here keeps writes within the table's slots, while the count still reaches its
        // full value for the message.
        if (++trouvees > MaxStations) continue; // counted, then refused below
        const int N = ++stations.nbstations;
        stations.TabNomStations[N] = std::string(TabLigne[i]);
        stations.TabIdStations[N] = i + 1 < TabLigne.size() ? SansEspaces(TabLigne[i + 1]) : std::string();
        stations.TabNumColStations[N] = static_cast<int>(i);
        stations.TabGenreStations[N] = genre;
        // The total before this station adds its own: after an ISS with 7 measurements, the next
        // station starts at reading 7.
        stations.TabPremiereLecture[N] = stations.nbLectures;
        stations.nbLectures += static_cast<std::uint32_t>(genre->mesures.size());
    }
    if (trouvees > MaxStations)
        EchecExport("line 1 names " + std::to_string(trouvees) + " stations; 20 is the most", "LitStations",
                    "in LitStations, " + lecteur.Nom() + ", line 1");
    for (int ligne = 2; ligne <= 7; ++ligne) lecteur.LitLigne();
}

PlanLecture PlanChamps(const TableStations& stations) {
    std::vector<std::size_t> champs;
    // Positions may repeat or go backwards: BAR at 1 and INT at 2 give 1, 3, 2, 3.
    for (int N = 1; N <= stations.nbstations; ++N)
        for (const Mesure& m : stations.TabGenreStations[N]->mesures)
            champs.push_back(static_cast<std::size_t>(stations.TabNumColStations[N] + m.offset));
    return PlanLecture(std::move(champs));
}

} // namespace rm
