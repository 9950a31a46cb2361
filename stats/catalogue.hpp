// The measurement catalogue: for each of the four station kinds, the fields
// read from every record (TabMesures) and the summary columns it brings
// (TabColonnes), in their one order. Label cells, day cells and column flags
// line up only because every user walks a kind's entries in this order.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace rm {

// Daily figures, one slot each per station.
enum Figure : std::uint8_t {
    TempMin, TempMax, HumMin, HumMax, VentMoyMax, RafMax, PluieJour, RadSol, UVMax,
    Temp1Min, Temp1Max, Temp2Min, Temp2Max, Temp3Min, Temp3Max, Temp4Min, Temp4Max,
    Moist1Min, Moist1Max, Moist2Min, Moist2Max,
    TempInMin, TempInMax, HumInMin, HumInMax,
    BarSeaMin, BarSeaMax, BarAbsMin, BarAbsMax,
    NbFigures
};

// Times of day at which a minimum or maximum was first reached.
enum Temps : std::uint8_t {
    HTempMin, HTempMax, HHumMin, HHumMax, HVentMoyMax, HRafMax, HBarSeaMin, HBarSeaMax,
    NbTemps,
    SansTemps = 0xff
};

enum class Regle : std::uint8_t { MinMaxHeure, MinMax, MaxHeure, MaxSimple, DerniereValeur, CumulEnergie };

// One measurement read from every record: field TabNumColStations + offset.
// Rules with a single figure (MaxHeure, MaxSimple, DerniereValeur,
// CumulEnergie) keep it in maxi; mini and the unused times are then unused.
struct Mesure {
    int offset;
    Regle regle;
    std::string_view nom;
    Figure mini;
    Figure maxi;
    Temps hmini;
    Temps hmaxi;
};

enum class Forme : std::uint8_t { Decimale, Entiere, Heure };

// The end of a measurement's daily range that a column shows: its minimum, or
// its maximum (the one figure of the single-figure rules), or the time of either.
enum class Bout : std::uint8_t { Min, Max };

// One summary column: what it shows, its label cells in header rows 2 to 4
// (each already followed by ";"), its output form, and the measurement
// (index into its kind's mesures) and end whose figure or time it shows.
struct Colonne {
    Forme forme;
    Figure figure; // for a decimal or whole-number column
    Temps temps;   // for a time column
    std::string_view ligne2, ligne3, ligne4;
    std::uint8_t mesure;
    Bout bout;
};

struct Genre {
    std::string_view code;
    std::span<const Mesure> mesures;
    std::span<const Colonne> colonnes;

    constexpr int nbcol() const { return static_cast<int>(colonnes.size()); }
    // The highest offset read from a record.
    constexpr int offsetMax() const {
        int plusHaut = 0;
        for (const Mesure& m : mesures) plusHaut = m.offset > plusHaut ? m.offset : plusHaut;
        return plusHaut;
    }
};

namespace catalogue {

using enum Regle;

inline constexpr Mesure MesuresISS[] = {
    {0, MinMaxHeure, "temperature", TempMin, TempMax, HTempMin, HTempMax},
    {1, MinMaxHeure, "humidity", HumMin, HumMax, HHumMin, HHumMax},
    {16, MaxHeure, "average wind speed", VentMoyMax, VentMoyMax, SansTemps, HVentMoyMax},
    {18, MaxHeure, "gust speed", RafMax, RafMax, SansTemps, HRafMax},
    {26, DerniereValeur, "rain", PluieJour, PluieJour, SansTemps, SansTemps},
    {29, CumulEnergie, "solar radiation", RadSol, RadSol, SansTemps, SansTemps},
    {30, MaxSimple, "UV index", UVMax, UVMax, SansTemps, SansTemps},
};

inline constexpr Mesure MesuresAGR[] = {
    {0, MinMax, "temperature 1", Temp1Min, Temp1Max, SansTemps, SansTemps},
    {1, MinMax, "temperature 2", Temp2Min, Temp2Max, SansTemps, SansTemps},
    {2, MinMax, "temperature 3", Temp3Min, Temp3Max, SansTemps, SansTemps},
    {3, MinMax, "temperature 4", Temp4Min, Temp4Max, SansTemps, SansTemps},
    {4, MinMax, "moisture 1", Moist1Min, Moist1Max, SansTemps, SansTemps},
    {5, MinMax, "moisture 2", Moist2Min, Moist2Max, SansTemps, SansTemps},
};

inline constexpr Mesure MesuresINT[] = {
    {0, MinMax, "indoor temperature", TempInMin, TempInMax, SansTemps, SansTemps},
    {1, MinMax, "indoor humidity", HumInMin, HumInMax, SansTemps, SansTemps},
};

// Field +1 of a BAR station's run is not read.
inline constexpr Mesure MesuresBAR[] = {
    {0, MinMaxHeure, "sea-level pressure", BarSeaMin, BarSeaMax, HBarSeaMin, HBarSeaMax},
    {2, MinMax, "absolute pressure", BarAbsMin, BarAbsMax, SansTemps, SansTemps},
};

using enum Bout;

constexpr Colonne D(std::uint8_t m, Bout b, Figure f, std::string_view l2, std::string_view l3, std::string_view l4) {
    return {Forme::Decimale, f, SansTemps, l2, l3, l4, m, b};
}
constexpr Colonne W(std::uint8_t m, Bout b, Figure f, std::string_view l2, std::string_view l3, std::string_view l4) {
    return {Forme::Entiere, f, SansTemps, l2, l3, l4, m, b};
}
constexpr Colonne T(std::uint8_t m, Bout b, Temps t, std::string_view l2, std::string_view l3, std::string_view l4) {
    return {Forme::Heure, NbFigures, t, l2, l3, l4, m, b};
}

// "°" and "²" are two bytes each in UTF-8, so those cells are 8 bytes long.
inline constexpr Colonne ColonnesISS[] = {
    D(0, Min, TempMin, " Temp ;", " Min  ;", "  \xC2\xB0""C  ;"),
    T(0, Min, HTempMin, " Heure;", " Temp ;", "  Min ;"),
    D(0, Max, TempMax, " Temp ;", " Max  ;", "  \xC2\xB0""C  ;"),
    T(0, Max, HTempMax, " Heure;", " Temp ;", "  Max ;"),
    D(1, Min, HumMin, " Hum  ;", " Min  ;", "  %   ;"),
    T(1, Min, HHumMin, " Heure;", " Hum  ;", " Min  ;"),
    D(1, Max, HumMax, " Hum  ;", " Max  ;", "  %   ;"),
    T(1, Max, HHumMax, " Heure;", " Hum  ;", " Max  ;"),
    D(2, Max, VentMoyMax, " Vent ;", "MoyMax;", " km/h ;"),
    T(2, Max, HVentMoyMax, " Heure;", " Vent ;", "MoyMax;"),
    D(3, Max, RafMax, " Raf  ;", " Max  ;", " km/h ;"),
    T(3, Max, HRafMax, " Heure;", " Raf  ;", " Max  ;"),
    D(4, Max, PluieJour, " Pluie;", " Jour ;", "  mm  ;"),
    D(5, Max, RadSol, " Rad  ;", " Sol  ;", "kWh/m\xC2\xB2;"),
    D(6, Max, UVMax, "  UV  ;", " Index;", "      ;"),
};

inline constexpr Colonne ColonnesAGR[] = {
    D(0, Min, Temp1Min, " Temp1;", " Min  ;", "  \xC2\xB0""C  ;"),
    D(0, Max, Temp1Max, " Temp1;", " Max  ;", "  \xC2\xB0""C  ;"),
    D(1, Min, Temp2Min, " Temp2;", " Min  ;", "  \xC2\xB0""C  ;"),
    D(1, Max, Temp2Max, " Temp2;", " Max  ;", "  \xC2\xB0""C  ;"),
    D(2, Min, Temp3Min, " Temp3;", " Min  ;", "  \xC2\xB0""C  ;"),
    D(2, Max, Temp3Max, " Temp3;", " Max  ;", "  \xC2\xB0""C  ;"),
    D(3, Min, Temp4Min, " Temp4;", " Min  ;", "  \xC2\xB0""C  ;"),
    D(3, Max, Temp4Max, " Temp4;", " Max  ;", "  \xC2\xB0""C  ;"),
    W(4, Min, Moist1Min, "Moist1;", " Min  ;", "  cb  ;"),
    W(4, Max, Moist1Max, "Moist1;", " Max  ;", "  cb  ;"),
    W(5, Min, Moist2Min, "Moist2;", " Min  ;", "  cb  ;"),
    W(5, Max, Moist2Max, "Moist2;", " Max  ;", "  cb  ;"),
};

inline constexpr Colonne ColonnesINT[] = {
    D(0, Min, TempInMin, "TempIn;", " Min  ;", "  \xC2\xB0""C  ;"),
    D(0, Max, TempInMax, "TempIn;", " Max  ;", "  \xC2\xB0""C  ;"),
    D(1, Min, HumInMin, " HumIn;", " Min  ;", "  %   ;"),
    D(1, Max, HumInMax, " HumIn;", " Max  ;", "  %   ;"),
};

inline constexpr Colonne ColonnesBAR[] = {
    D(0, Min, BarSeaMin, "BarMer;", " Min  ;", " hPa  ;"),
    T(0, Min, HBarSeaMin, " Heure;", "BarMer;", " Min  ;"),
    D(0, Max, BarSeaMax, "BarMer;", " Max  ;", " hPa  ;"),
    T(0, Max, HBarSeaMax, " Heure;", "BarMer;", " Max  ;"),
    D(1, Min, BarAbsMin, "BarAbs;", " Min  ;", " hPa  ;"),
    D(1, Max, BarAbsMax, "BarAbs;", " Max  ;", " hPa  ;"),
};

} // namespace catalogue

// The four kinds, in the order the kind test tries them.
inline constexpr std::array<Genre, 4> Genres = {{
    {"ISS", catalogue::MesuresISS, catalogue::ColonnesISS},
    {"AGR", catalogue::MesuresAGR, catalogue::ColonnesAGR},
    {"INT", catalogue::MesuresINT, catalogue::ColonnesINT},
    {"BAR", catalogue::MesuresBAR, catalogue::ColonnesBAR},
}};

// The kind of a station from its name: its first three characters, spaces
// removed, compared exactly with the four codes. nullptr when none matches.
const Genre* GenreStation(std::string_view nom);

} // namespace rm
