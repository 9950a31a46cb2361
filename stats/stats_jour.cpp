#include "stats/stats_jour.hpp"

#include "export/echec.hpp"
#include "export/texte.hpp"

namespace rm {

namespace {

// Reads field champ of the record: false when it is the missing-value marker,
// otherwise true with its value in val.
inline bool LitMesure(const EnregCourant& enreg, int N, const TableStations& stations, const Mesure& m, int champ,
                      std::string& tampon, double& val) {
    if (static_cast<std::size_t>(champ) >= enreg.TabLigne.size())
        EchecExport("the record has " + std::to_string(enreg.TabLigne.size()) + " fields, but station " +
                        std::to_string(N) + " (" + stations.TabNomStations[N] + ") reads field " +
                        std::to_string(champ) + " (" + std::string(m.nom) + ")",
                    "LitMesure", "in LitMesure");
    const std::string_view texte = SansEspaces(enreg.TabLigne[static_cast<std::size_t>(champ)], tampon);
    if (texte == "----") return false;
    val = LitReel(texte);
    return true;
}

// Adds to a failure the station and measurement it arose in.
[[noreturn]] void Situe(Echec& e, std::string_view operation, const TableStations& stations, int N, const Mesure& m,
                        int champ) {
    e.trace.push_back("in " + std::string(operation) + ", station " + std::to_string(N) + " (" +
                      stations.TabNomStations[N] + "), " + std::string(m.nom));
    e.champ = champ;
    throw;
}

void InitMesure(const Mesure& m, bool present, double r, std::string_view HeureLue, FiguresStation& f) {
    auto& v = f.valeurs;
    auto& h = f.heures;
    switch (m.regle) {
    case Regle::MinMaxHeure:
        h[m.hmini].Affecte(present ? HeureLue : HeureAbsente);
        h[m.hmaxi].Affecte(present ? HeureLue : HeureAbsente);
        [[fallthrough]];
    case Regle::MinMax: v[m.mini] = v[m.maxi] = present ? r : ValAbsente; break;
    case Regle::MaxHeure: h[m.hmaxi].Affecte(present ? HeureLue : HeureAbsente); [[fallthrough]];
    case Regle::MaxSimple:
    case Regle::DerniereValeur: v[m.maxi] = present ? r : ValAbsente; break;
    case Regle::CumulEnergie:
        // The interval that ends at a day's first record counts for no day.
        v[m.maxi] = present ? 0.0 : ValAbsente;
        break;
    }
}

void MajMesure(const Mesure& m, bool present, double r, std::string_view HeureLue, std::int32_t Intervalle,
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
    case Regle::DerniereValeur: break;
    }
}

// Walks every station's measurements in catalogue order, reads each one's
// field of the record and hands the reading to applique.
template <typename Applique>
void ParcourtMesures(std::string_view operation, const TableStations& stations, const EnregCourant& enreg,
                     StatsJour& stats, Applique applique) {
    for (int N = 1; N <= stations.nbstations; ++N) {
        const int col = stations.TabNumColStations[N];
        FiguresStation& f = stats.TabFigures[N];
        for (const Mesure& m : stations.TabGenreStations[N]->mesures) {
            double r = 0.0;
            bool present = false;
            try {
                present = LitMesure(enreg, N, stations, m, col + m.offset, stats.tampon, r);
            } catch (Echec& e) {
                Situe(e, operation, stations, N, m, col + m.offset);
            }
            applique(m, present, r, f);
        }
    }
}

} // namespace

void InitStatsJour(const TableStations& stations, const EnregCourant& enreg, StatsJour& stats) {
    ParcourtMesures("InitStatsJour", stations, enreg, stats,
                    [&](const Mesure& m, bool present, double r, FiguresStation& f) {
                        InitMesure(m, present, r, enreg.HeureLue, f);
                    });
}

void MajStatsJour(const TableStations& stations, const EnregCourant& enreg, StatsJour& stats) {
    ParcourtMesures("MajStatsJour", stations, enreg, stats,
                    [&](const Mesure& m, bool present, double r, FiguresStation& f) {
                        MajMesure(m, present, r, enreg.HeureLue, enreg.Intervalle, f);
                    });
}

} // namespace rm
