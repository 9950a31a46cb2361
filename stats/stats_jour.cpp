#include "stats/stats_jour.hpp"

#include "export/echec.hpp"
#include "export/texte.hpp"

#include <limits>
#include <utility>

namespace rm {

namespace {

// A record too short for station N's measurement m.
[[noreturn, gnu::noinline]] void EnregistrementCourt(const EnregCourant& enreg, int N, const TableStations& stations,
                                                    const Mesure& m, int champ) {
    EchecExport("the record has " + std::to_string(enreg.NbChamps) + " fields, but station " +
                    std::to_string(N) + " (" + stations.TabNomStations[N] + ") reads field " +
                    std::to_string(champ) + " (" + std::string(m.nom) + ")",
                "LitMesure", "in LitMesure");
}

// Every reading but a plain decimal: spaces removed, then the marker test,
// then the full number grammar.
[[gnu::noinline]] Lecture LitMesureGenerale(const char* ligne, const std::size_t* bords, const ChampsVoulus::Rang& r,
                                           std::string& tampon) {
    const std::size_t debut = bords[r.debut] + 1;
    const std::string_view texte = SansEspaces(std::string_view(ligne + debut, bords[r.fin] - debut), tampon);
    if (texte == "----") return LectureAbsente;
    return {true, LitReel(texte)};
}

// Where a station's fields lie in the record: read once per station, so that
// they stay in registers across its measurements.
struct ChampsStation {
    const char* ligne;
    const std::size_t* bords;
    const ChampsVoulus::Rang* rangs; // the station's row of TableStations::TabRangs
    int col;
    bool complet; // the record has every field the station reads
    // The end of the field read last: where the next begins when it is the
    // very next field of the record, since both are bounded by the same ";".
    std::size_t finPrecedente = 0;
};

// Whether measurement I of kind G reads the field just after measurement I - 1's.
template <std::size_t G, std::size_t I>
constexpr bool ChampSuivant() {
    if constexpr (I == 0) return false;
    else return Genres[G].mesures[I].offset == Genres[G].mesures[I - 1].offset + 1;
}

// Reads field champ of the record, station N's measurement I. A plain
// decimal holds no space, so it is its own text with spaces removed and is
// read at once. A record too short for the station is found when the first
// missing field would be read.
template <bool Complet, bool Suivant>
[[gnu::always_inline]] inline Lecture LitMesure(const EnregCourant& enreg, int N, const TableStations& stations,
                                                const Mesure& m, std::size_t I, ChampsStation& cs,
                                                std::string& tampon) {
    const int champ = cs.col + m.offset;
    if (!Complet && static_cast<std::size_t>(champ) >= enreg.NbChamps) EnregistrementCourt(enreg, N, stations, m, champ);
    const ChampsVoulus::Rang& r = cs.rangs[I];
    const std::size_t debut = (Suivant ? cs.finPrecedente : cs.bords[r.debut]) + 1;
    cs.finPrecedente = cs.bords[r.fin];
    const std::string_view brut(cs.ligne + debut, cs.finPrecedente - debut);
    if (double v = 0; LitReelSimpleBorne(brut, v)) return {true, v};
    return LitMesureGenerale(cs.ligne, cs.bords, r, tampon); // the field found again: nothing kept for it
}

// Adds to a failure the station and measurement it arose in.
[[noreturn]] void Situe(Echec& e, std::string_view operation, const TableStations& stations, int N, const Mesure& m,
                        int champ) {
    e.trace.push_back("in " + std::string(operation) + ", station " + std::to_string(N) + " (" +
                      stations.TabNomStations[N] + "), " + std::string(m.nom));
    e.champ = champ;
    throw;
}

// Held for a minimum (+infinity) and a maximum (-infinity) in place of ValAbsente.
inline constexpr double MinAbsent = std::numeric_limits<double>::infinity();
inline constexpr double MaxAbsent = -std::numeric_limits<double>::infinity();

// A reading kept as a minimum or maximum: a reading of ValAbsente itself is
// held as the mark is.
inline double Garde(double r, double absent) { return r == ValAbsente ? absent : r; }

[[gnu::always_inline]] inline void InitMesure(const Mesure& m, bool present, double r, std::string_view HeureLue,
                                              FiguresStation& f) {
    auto& v = f.valeurs;
    auto& h = f.heures;
    switch (m.regle) {
    case Regle::MinMaxHeure:
        h[m.hmini].Affecte(present ? HeureLue : HeureAbsente);
        h[m.hmaxi].Affecte(present ? HeureLue : HeureAbsente);
        [[fallthrough]];
    case Regle::MinMax:
        v[m.mini] = present ? Garde(r, MinAbsent) : MinAbsent;
        v[m.maxi] = present ? Garde(r, MaxAbsent) : MaxAbsent;
        break;
    case Regle::MaxHeure: h[m.hmaxi].Affecte(present ? HeureLue : HeureAbsente); [[fallthrough]];
    case Regle::MaxSimple: v[m.maxi] = present ? Garde(r, MaxAbsent) : MaxAbsent; break;
    case Regle::DerniereValeur: v[m.maxi] = present ? r : ValAbsente; break;
    case Regle::CumulEnergie:
        // The interval that ends at a day's first record counts for no day.
        v[m.maxi] = present ? 0.0 : ValAbsente;
        break;
    }
}

// The rules below let a missing reading through by its NaN, which needs
// comparisons that keep to IEEE 754.
#if defined(__FAST_MATH__)
#error "a missing reading is NaN: build without -ffast-math"
#endif

[[gnu::always_inline]] inline void MajMesure(const Mesure& m, bool present, double r, std::string_view HeureLue,
                                             std::int32_t Intervalle, FiguresStation& f) {
    auto& v = f.valeurs;
    auto& h = f.heures;
    if (m.regle == Regle::DerniereValeur) {
        v[m.maxi] = present ? r : ValAbsente;
        return;
    }
    // A missing reading is NaN: no minimum or maximum takes it.
    switch (m.regle) {
    case Regle::MinMaxHeure:
    case Regle::MinMax:
        // The mark is never compared as a number: it gives way to any reading.
        if (v[m.mini] > r) {
            v[m.mini] = Garde(r, MinAbsent);
            if (m.regle == Regle::MinMaxHeure) h[m.hmini].Affecte(HeureLue);
        }
        [[fallthrough]];
    case Regle::MaxHeure:
    case Regle::MaxSimple:
        if (v[m.maxi] < r) {
            v[m.maxi] = Garde(r, MaxAbsent);
            if (m.hmaxi != SansTemps) h[m.hmaxi].Affecte(HeureLue);
        }
        break;
    case Regle::CumulEnergie: {
        if (!present) return;
        const double increment = static_cast<double>(Intervalle) * r / 60000.0;
        v[m.maxi] = v[m.maxi] == ValAbsente ? increment : v[m.maxi] + increment;
        break;
    }
    case Regle::DerniereValeur: break;
    }
}

// One measurement of station N, its catalogue entry known when compiled so
// that the rule's switch folds away: reads its field of the record and hands
// the reading to applique.
template <std::size_t G, std::size_t I, bool Complet, typename Applique>
[[gnu::always_inline]] inline void ParcourtMesure(std::string_view operation, const TableStations& stations,
                                                  const EnregCourant& enreg, int N, ChampsStation& cs,
                                                  StatsJour& stats, Applique& applique) {
    static constexpr Mesure m = Genres[G].mesures[I];
    Lecture l = LectureAbsente;
    try {
        l = LitMesure<Complet, ChampSuivant<G, I>()>(enreg, N, stations, m, I, cs, stats.tampon);
    } catch (Echec& e) {
        Situe(e, operation, stations, N, m, cs.col + m.offset);
    }
    applique(m, l.present, l.valeur, stats.TabFigures[N]);
}

// Station N's measurements, of kind G, unrolled in catalogue order; the test
// for a short record is made once when the record has all of the station's
// fields.
template <std::size_t G, typename Applique, std::size_t... I>
void ParcourtStation(std::string_view operation, const TableStations& stations, const EnregCourant& enreg, int N,
                     StatsJour& stats, Applique& applique, std::index_sequence<I...>) {
    const int col = stations.TabNumColStations[N];
    ChampsStation cs{enreg.Ligne.data(), enreg.Bords, stations.TabRangs[static_cast<std::size_t>(N)].data(),
                           col, static_cast<std::size_t>(col + Genres[G].offsetMax) < enreg.NbChamps, 0};
    if (cs.complet)
        (ParcourtMesure<G, I, true>(operation, stations, enreg, N, cs, stats, applique), ...);
    else
        (ParcourtMesure<G, I, false>(operation, stations, enreg, N, cs, stats, applique), ...);
}

// Calls station.template operator()<G>(N) for every station N in order, G
// its kind's place in Genres, so that each kind's catalogue is known when
// compiled.
template <typename Station>
void PourChaqueStation(const TableStations& stations, const Station& station) {
    static_assert(Genres.size() == 4, "one case per kind");
    for (int N = 1; N <= stations.nbstations; ++N) {
        switch (stations.TabGenreStations[N] - Genres.data()) {
        case 0: station.template operator()<0>(N); break;
        case 1: station.template operator()<1>(N); break;
        case 2: station.template operator()<2>(N); break;
        case 3: station.template operator()<3>(N); break;
        }
    }
}

// Walks every station's measurements in catalogue order, reads each one's
// field of the record and hands the reading to applique.
template <typename Applique>
void ParcourtMesures(std::string_view operation, const TableStations& stations, const EnregCourant& enreg,
                     StatsJour& stats, Applique applique) {
    PourChaqueStation(stations, [&]<std::size_t G>(int N) {
        ParcourtStation<G>(operation, stations, enreg, N, stats, applique,
                           std::make_index_sequence<Genres[G].mesures.size()>{});
    });
}

// The same walk over a record read in its plain form: every reading is
// already converted, so nothing can fail, and a station's readings follow one
// another.
template <typename Applique>
void ParcourtLectures(const TableStations& stations, const Lecture* lectures, StatsJour& stats, Applique applique) {
    PourChaqueStation(stations, [&]<std::size_t G>(int N) {
        const Lecture* const station = lectures + stations.TabPremiereLecture[static_cast<std::size_t>(N)];
        FiguresStation& f = stats.TabFigures[N];
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            const auto mesure = [&]<std::size_t J>() {
                static constexpr Mesure m = Genres[G].mesures[J];
                const Lecture l = station[J];
                applique(m, l.present, l.valeur, f);
            };
            (mesure.template operator()<I>(), ...);
        }(std::make_index_sequence<Genres[G].mesures.size()>{});
    });
}

} // namespace

void InitStatsJour(const TableStations& stations, const EnregCourant& enreg, StatsJour& stats) {
    const auto init = [&](const Mesure& m, bool present, double r, FiguresStation& f) __attribute__((always_inline)) {
        InitMesure(m, present, r, enreg.HeureLue, f);
    };
    if (enreg.Lectures != nullptr) ParcourtLectures(stations, enreg.Lectures, stats, init);
    else ParcourtMesures("InitStatsJour", stations, enreg, stats, init);
}

void MajStatsJour(const TableStations& stations, const EnregCourant& enreg, StatsJour& stats) {
    const auto maj = [&](const Mesure& m, bool present, double r, FiguresStation& f) __attribute__((always_inline)) {
        MajMesure(m, present, r, enreg.HeureLue, enreg.Intervalle, f);
    };
    if (enreg.Lectures != nullptr) ParcourtLectures(stations, enreg.Lectures, stats, maj);
    else ParcourtMesures("MajStatsJour", stations, enreg, stats, maj);
}

} // namespace rm
