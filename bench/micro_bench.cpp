// Micro-benchmarks of the record hot path: splitting a record into its fields,
// reading a reading, and folding a whole record into the day's figures. Run
// build/rm_micro_bench; they are not tests.
#include "export/enreg_courant.hpp"
#include "export/lecteur.hpp"
#include "export/texte.hpp"
#include "stats/lit_stations.hpp"
#include "stats/stats_jour.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace rm;

// Reads an in-memory text as the export.
class FichierMemoire final : public FichierLecture {
public:
    explicit FichierMemoire(const std::string& texte) : texte_(texte) {}
    int Lit(char* tampon, std::size_t taille, std::size_t& lus) override {
        lus = std::min(taille, texte_.size() - pos_);
        std::memcpy(tampon, texte_.data() + pos_, lus);
        pos_ += lus;
        return 0;
    }
    int Ferme() override { return 0; }

private:
    const std::string& texte_;
    std::size_t pos_ = 0;
};

// Line 1 and a record in the generator's layout: ISS (34 fields) at column 1,
// AGR (8) at 35, INT (4) at 43, BAR (4) at 47.
std::string Entete() {
    std::string l = "date/heure;ISS Jardin;4711";
    for (int k = 2; k < 34; ++k) l += ";Label " + std::to_string(k);
    l += ";AGR Jardin;123";
    for (int k = 2; k < 8; ++k) l += ";Label";
    l += ";INT;456;Dew;Heat;BAR Jardin;789;Abs;Alt";
    return l;
}

const char* const Enregistrement =
    "15/03/2024 06:40;8.4;87;6.4;8.4;7.9;7.8;8.4;7.4;8.6;8.2;88;86;WSW;WSW;0.71;0.0;8.5;WSW;13.2;0.0;0.00;"
    "0.04;0.00;0;99;----;0.0;0.0;0.07;58;0.6;61;0.7;--;"
    "9.1;9.6;10.0;10.2;23;41;0;----;"
    "20.7;49;10.5;20.7;"
    "1016.4;-0.3;980.2;1016.0";

// With espace, the first reading is written " 8.4": no record is then in its
// plain form, and every one goes the general way.
std::string Export(int nbEnreg, bool espace = false) {
    std::string t = Entete() + "\r\n";
    for (int k = 2; k <= 7; ++k) t += "header\r\n";
    std::string e = Enregistrement;
    if (espace) e.insert(e.find(';') + 1, " ");
    for (int k = 0; k < nbEnreg; ++k) (t += e) += "\r\n";
    return t;
}

// One record through the reader: every field up to the last one a station
// reads split (argument 0), the line end alone (1), or the catalogued
// readings of the record, by the fast way or the general one (2, 3).
void BM_LitEnregistrement(benchmark::State& state) {
    const std::string texte = Export(10000, state.range(0) == 3);
    const ChampsVoulus voulus = state.range(0) == 0 ? ChampsVoulus::Premiers(47 + 3) : ChampsVoulus();
    PlanLecture plan;
    {
        FichierMemoire fichier(texte);
        LecteurExport lecteur(fichier, "bench");
        TableStations stations;
        LitStations(lecteur, stations);
        plan = PlanChamps(stations);
    }
    TStringArray champs;
    Releve releve;
    std::int64_t octets = 0;
    while (state.KeepRunningBatch(10000)) {
        FichierMemoire fichier(texte);
        // A buffer small enough for the allocator to reuse from batch to
        // batch: a fresh mapping each time would time its page faults.
        LecteurExport lecteur(fichier, "bench", std::size_t{1} << 16);
        for (int k = 0; k < 7; ++k) lecteur.LitLigne();
        for (int k = 0; k < 10000; ++k) {
            if (state.range(0) >= 2) {
                lecteur.LitEnregistrement(plan, releve);
                benchmark::DoNotOptimize(releve.lectures.data());
                octets += static_cast<std::int64_t>(std::strlen(Enregistrement) + 2 + (state.range(0) == 3));
                continue;
            }
            const std::string_view ligne = lecteur.LitEnregistrement(voulus, champs);
            benchmark::DoNotOptimize(champs.data());
            octets += static_cast<std::int64_t>(ligne.size() + 2);
        }
    }
    state.SetBytesProcessed(octets);
}
BENCHMARK(BM_LitEnregistrement)->Arg(0)->Arg(1)->Arg(2)->Arg(3);

// The whole record split at every ";".
void BM_DecoupeChamps(benchmark::State& state) {
    const std::string_view ligne = Enregistrement;
    TStringArray champs;
    for (auto _ : state) {
        DecoupeChamps(ligne, champs);
        benchmark::DoNotOptimize(champs.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * ligne.size()));
}
BENCHMARK(BM_DecoupeChamps);

// Readings as exports write them: short plain decimals (the fast path).
void BM_LitReel_Courant(benchmark::State& state) {
    const std::string_view lectures[] = {"8.4", "87", "-0.3", "1016.4", "0.00", "58", "13.2", "980.2"};
    for (auto _ : state)
        for (std::string_view l : lectures) benchmark::DoNotOptimize(LitReel(l));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * std::size(lectures)));
}
BENCHMARK(BM_LitReel_Courant);

// Readings that need the general conversion: many digits or a large exponent.
void BM_LitReel_General(benchmark::State& state) {
    const std::string_view lectures[] = {"0.1234567890123456789", "1.5e300", "123456789012345678", "7e-30"};
    for (auto _ : state)
        for (std::string_view l : lectures) benchmark::DoNotOptimize(LitReel(l));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * std::size(lectures)));
}
BENCHMARK(BM_LitReel_General);

// The missing-value test and the space removal on a reading field.
void BM_SansEspaces(benchmark::State& state) {
    const std::string_view champs[] = {"8.4", " ---- ", "1016.4", "----"};
    std::string tampon;
    for (auto _ : state)
        for (std::string_view c : champs) benchmark::DoNotOptimize(SansEspaces(c, tampon).size());
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * std::size(champs)));
}
BENCHMARK(BM_SansEspaces);

// One record folded into the day of four stations (17 readings).
void BM_MajStatsJour(benchmark::State& state) {
    const std::string texte = Export(1);
    FichierMemoire fichier(texte);
    LecteurExport lecteur(fichier, "bench");
    TableStations stations;
    LitStations(lecteur, stations);
    const PlanLecture plan = PlanChamps(stations);
    EnregCourant enreg;
    LitPremiereLigne(lecteur, plan, enreg);
    enreg.Intervalle = 5;
    auto stats = std::make_unique<StatsJour>();
    InitStatsJour(stations, enreg, *stats);
    for (auto _ : state) {
        MajStatsJour(stations, enreg, *stats);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MajStatsJour);

} // namespace

BENCHMARK_MAIN();
