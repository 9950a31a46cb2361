#include "stats/stats_jour.hpp"

#include "platform/echec.hpp"

#include <limits>
#include <utility>

namespace rm {

namespace {

// Raises the failure of the reading the reader could not take: station N's
// measurement I, found from the reading's number.
[[noreturn, gnu::noinline]] void LeveDefaut(std::string_view operation, const TableStations& stations,
                                           const EnregCourant& enreg) {
    const DefautLecture& defaut = enreg.releve.defaut;
    int N = 1;
    while (N < stations.nbstations && stations.TabPremiereLecture[N + 1] <= defaut.lecture) ++N;
    const Mesure& m = stations.TabGenreStations[N]->mesures[defaut.lecture - stations.TabPremiereLecture[N]];
    const int champ = stations.TabNumColStations[N] + m.offset;
    Echec e = defaut.echec.has_value()
                  ? *defaut.echec
                  : Echec{GenreEchec::Export,
                          "the record has " + std::to_string(defaut.nbChamps) + " fields, but station " +
                              std::to_string(N) + " (" + stations.TabNomStations[N] + ") reads field " +
                              std::to_string(champ) + " (" + std::string(m.nom) + ")",
                          "LitMesure",
                          {"in LitMesure"}};
    e.trace.push_back("in " + std::string(operation) + ", station " + std::to_string(N) + " (" +
                      stations.TabNomStations[N] + "), " + std::string(m.nom));
    e.champ = champ;
    throw e;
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

// Calls station.template operator()<G>(N) for every station N in order, G
// its kind's place in Genres, so that each kind's catalogue is known when
// compiled: its measurements unrolled, each one's rule chosen then. A plain
// loop over the station's catalogue at run time instead was slower, in
// interleaved rounds of bench/run --tours 30 --avant (this build as the
// other): x1.107 on the stress export, x1.100 on the year, x1.063 on the month.
// One case per kind of Genres, made from the catalogue, as fast as the
// switch of four cases it replaced (bench/run --rapide against it: x0.965 on
// the month, x0.995 on the stress export, x0.978 on the year).
template <typename Station>
void PourChaqueStation(const TableStations& stations, const Station& station) {
    for (int N = 1; N <= stations.nbstations; ++N) {
        const auto genre = static_cast<std::size_t>(stations.TabGenreStations[N] - Genres.data());
        [&]<std::size_t... G>(std::index_sequence<G...>) {
            (void)((genre == G && (station.template operator()<G>(N), true)) || ...);
        }(std::make_index_sequence<Genres.size()>{});
    }
}

// Walks every station's measurements in catalogue order and hands each its
// reading: a station's readings follow one another.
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
    if (enreg.releve.defaut.lecture != DefautLecture::Aucune) LeveDefaut("InitStatsJour", stations, enreg);
    ParcourtLectures(stations, enreg.releve.lectures.data(), stats,
                     [&](const Mesure& m, bool present, double r, FiguresStation& f) __attribute__((always_inline)) {
                         InitMesure(m, present, r, enreg.HeureLue, f);
                     });
}

void MajStatsJour(const TableStations& stations, const EnregCourant& enreg, StatsJour& stats) {
    if (enreg.releve.defaut.lecture != DefautLecture::Aucune) LeveDefaut("MajStatsJour", stations, enreg);
    ParcourtLectures(stations, enreg.releve.lectures.data(), stats,
                     [&](const Mesure& m, bool present, double r, FiguresStation& f) __attribute__((always_inline)) {
                         MajMesure(m, present, r, enreg.HeureLue, enreg.Intervalle, f);
                     });
}

} // namespace rm
