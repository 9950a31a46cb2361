#include "stats/stats_jour.hpp"

#include "export/echec.hpp"
#include "export/texte.hpp"

#include <utility>

namespace rm {

namespace {

// A record too short for station N's measurement m.
[[noreturn, gnu::noinline]] void EnregistrementCourt(const EnregCourant& enreg, int N, const TableStations& stations,
                                                    const Mesure& m, int champ) {
    EchecExport("the record has " + std::to_string(enreg.TabLigne.size()) + " fields, but station " +
                    std::to_string(N) + " (" + stations.TabNomStations[N] + ") reads field " +
                    std::to_string(champ) + " (" + std::string(m.nom) + ")",
                "LitMesure", "in LitMesure");
}

// Every reading but a plain decimal: spaces removed, then the marker test,
// then the full number grammar.
[[gnu::noinline]] bool LitMesureGenerale(std::string_view brut, std::string& tampon, double& val) {
    const std::string_view texte = SansEspaces(brut, tampon);
    if (texte == "----") return false;
    val = LitReel(texte);
    return true;
}

// Reads field champ of the record: false when it is the missing-value marker,
// otherwise true with its value in val. A plain decimal holds no space, so it
// is its own text with spaces removed and is read at once.
[[gnu::always_inline]] inline bool LitMesure(const EnregCourant& enreg, int N, const TableStations& stations,
                                             const Mesure& m, int champ, std::string& tampon, double& val) {
    if (static_cast<std::size_t>(champ) >= enreg.TabLigne.size()) EnregistrementCourt(enreg, N, stations, m, champ);
    const std::string_view brut = enreg.TabLigne[static_cast<std::size_t>(champ)];
    if (LitReelSimple(brut, val)) return true;
    return LitMesureGenerale(brut, tampon, val);
}

// Adds to a failure the station and measurement it arose in.
[[noreturn]] void Situe(Echec& e, std::string_view operation, const TableStations& stations, int N,
                        const Mesure& m, int champ) {
    e.trace.push_back("in " + std::string(operation) + ", station " + std::to_string(N) + " (" +
                      stations.TabNomStations[N] + "), " + std::string(m.nom));
    e.champ = champ;
    throw;
}

inline void InitMesure(const Mesure& m, bool present, double r, std::string_view HeureLue, FiguresStation& f) {
    auto& v = f.valeurs;
    auto& h = f.heures;
    switch (m.regle) {
    case Regle::MinMaxHeure:
        h[m.hmini].Affecte(present ? HeureLue : HeureAbsente);
        h[m.hmaxi].Affecte(present ? HeureLue : HeureAbsente);
        [[fallthrough]];
    case Regle::MinMax:
        v[m.mini] = v[m.maxi] = present ? r : ValAbsente;
        break;
    case Regle::MaxHeure:
        h[m.hmaxi].Affecte(present ? HeureLue : HeureAbsente);
        [[fallthrough]];
    case Regle::MaxSimple:
    case Regle::DerniereValeur:
        v[m.maxi] = present ? r : ValAbsente;
        break;
    case Regle::CumulEnergie:
        // The interval that ends at a day's first record counts for no day.
        v[m.maxi] = present ? 0.0 : ValAbsente;
        break;
    }
}

inline void MajMesure(const Mesure& m, bool present, double r, std::string_view HeureLue, std::int32_t Intervalle,
               FiguresStation& f) {
    auto& v = f.valeurs;
    auto& h = f.heures;
    if (m.regle == Regle::DerniereValeur) {
        v[m.maxi] = present ? r : ValAbsente;
        return;
    }
    if (!present) return;
    switch (m.regle) {
    case Regle::MinMaxHeure:
    case Regle::MinMax:
        // The mark is never compared as a number: it gives way to any reading.
        if (v[m.mini] == ValAbsente || v[m.mini] > r) {
            v[m.mini] = r;
            if (m.regle == Regle::MinMaxHeure) h[m.hmini].Affecte(HeureLue);
        }
        [[fallthrough]];
    case Regle::MaxHeure:
    case Regle::MaxSimple:
        if (v[m.maxi] == ValAbsente || v[m.maxi] < r) {
            v[m.maxi] = r;
            if (m.hmaxi != SansTemps) h[m.hmaxi].Affecte(HeureLue);
        }
        break;
    case Regle::CumulEnergie: {
        const double increment = static_cast<double>(Intervalle) * r / 60000.0;
        v[m.maxi] = v[m.maxi] == ValAbsente ? increment : v[m.maxi] + increment;
        break;
    }
    case Regle::DerniereValeur:
        break;
    }
}

} // namespace

void InitStatsJour(const TableStations& stations, const EnregCourant& enreg, StatsJour& stats) {
    for (int N = 1; N <= stations.nbstations; ++N) {
        const int col = stations.TabNumColStations[N];
        FiguresStation& f = stats.TabFigures[N];
        for (const Mesure& m : stations.TabGenreStations[N]->mesures) {
            double r = 0.0;
            bool present = false;
            try {
                present = LitMesure(enreg, N, stations, m, col + m.offset, stats.tampon, r);
            } catch (Echec& e) {
                Situe(e, "InitStatsJour", stations, N, m, col + m.offset);
            }
            InitMesure(m, present, r, enreg.HeureLue, f);
        }
    }
}

namespace {

// One measurement of one station, with its catalogue entry known when
// compiled, so that its rule's switch folds away.
template <std::size_t G, std::size_t I>
[[gnu::always_inline]] inline void MajUne(const TableStations& stations, const EnregCourant& enreg, int N, int col,
                                          FiguresStation& f, std::string& tampon) {
    static constexpr Mesure m = Genres[G].mesures[I];
    double r = 0.0;
    bool present = false;
    try {
        present = LitMesure(enreg, N, stations, m, col + m.offset, tampon, r);
    } catch (Echec& e) {
        Situe(e, "MajStatsJour", stations, N, m, col + m.offset);
    }
    MajMesure(m, present, r, enreg.HeureLue, enreg.Intervalle, f);
}

// One station's fold: its kind's catalogue entries unrolled, in their order.
template <std::size_t G, std::size_t... I>
void MajStation(const TableStations& stations, const EnregCourant& enreg, int N, StatsJour& stats,
                std::index_sequence<I...>) {
    const int col = stations.TabNumColStations[N];
    FiguresStation& f = stats.TabFigures[N];
    (MajUne<G, I>(stations, enreg, N, col, f, stats.tampon), ...);
}

template <std::size_t G>
void MajStation(const TableStations& stations, const EnregCourant& enreg, int N, StatsJour& stats) {
    MajStation<G>(stations, enreg, N, stats, std::make_index_sequence<Genres[G].mesures.size()>{});
}

} // namespace

void MajStatsJour(const TableStations& stations, const EnregCourant& enreg, StatsJour& stats) {
    for (int N = 1; N <= stations.nbstations; ++N) {
        switch (stations.TabGenreStations[N] - Genres.data()) {
        case 0: MajStation<0>(stations, enreg, N, stats); break;
        case 1: MajStation<1>(stations, enreg, N, stats); break;
        case 2: MajStation<2>(stations, enreg, N, stats); break;
        case 3: MajStation<3>(stations, enreg, N, stats); break;
        }
    }
}

} // namespace rm
