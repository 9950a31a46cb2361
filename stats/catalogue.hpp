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

// One summary column: what it shows, its label cells in header rows 2 to 4
// (each already followed by ";") and its output form.
struct Colonne {
    Forme forme;
    Figure figure; // for a decimal or whole-number column
    Temps temps;   // for a time column
    std::string_view ligne2, ligne3, ligne4;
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

constexpr Colonne D(Figure f, std::string_view l2, std::string_view l3, std::string_view l4) {
    return {Forme::Decimale, f, SansTemps, l2, l3, l4};
}
constexpr Colonne W(Figure f, std::string_view l2, std::string_view l3, std::string_view l4) {
    return {Forme::Entiere, f, SansTemps, l2, l3, l4};
}
constexpr Colonne T(Temps t, std::string_view l2, std::string_view l3, std::string_view l4) {
    return {Forme::Heure, NbFigures, t, l2, l3, l4};
}

// "°" and "²" are two bytes each in UTF-8, so those cells are 8 bytes long.
inline constexpr Colonne ColonnesISS[] = {
    D(TempMin, " Temp ;", " Min  ;", "  \xC2\xB0""C  ;"),
    T(HTempMin, " Heure;", " Temp ;", "  Min ;"),
    D(TempMax, " Temp ;", " Max  ;", "  \xC2\xB0""C  ;"),
    T(HTempMax, " Heure;", " Temp ;", "  Max ;"),
    D(HumMin, " Hum  ;", " Min  ;", "  %   ;"),
    T(HHumMin, " Heure;", " Hum  ;", " Min  ;"),
    D(HumMax, " Hum  ;", " Max  ;", "  %   ;"),
    T(HHumMax, " Heure;", " Hum  ;", " Max  ;"),
    D(VentMoyMax, " Vent ;", "MoyMax;", " km/h ;"),
    T(HVentMoyMax, " Heure;", " Vent ;", "MoyMax;"),
    D(RafMax, " Raf  ;", " Max  ;", " km/h ;"),
    T(HRafMax, " Heure;", " Raf  ;", " Max  ;"),
    D(PluieJour, " Pluie;", " Jour ;", "  mm  ;"),
    D(RadSol, " Rad  ;", " Sol  ;", "kWh/m\xC2\xB2;"),
    D(UVMax, "  UV  ;", " Index;", "      ;"),
};

inline constexpr Colonne ColonnesAGR[] = {
    D(Temp1Min, " Temp1;", " Min  ;", "  \xC2\xB0""C  ;"),
    D(Temp1Max, " Temp1;", " Max  ;", "  \xC2\xB0""C  ;"),
    D(Temp2Min, " Temp2;", " Min  ;", "  \xC2\xB0""C  ;"),
    D(Temp2Max, " Temp2;", " Max  ;", "  \xC2\xB0""C  ;"),
    D(Temp3Min, " Temp3;", " Min  ;", "  \xC2\xB0""C  ;"),
    D(Temp3Max, " Temp3;", " Max  ;", "  \xC2\xB0""C  ;"),
    D(Temp4Min, " Temp4;", " Min  ;", "  \xC2\xB0""C  ;"),
    D(Temp4Max, " Temp4;", " Max  ;", "  \xC2\xB0""C  ;"),
    W(Moist1Min, "Moist1;", " Min  ;", "  cb  ;"),
    W(Moist1Max, "Moist1;", " Max  ;", "  cb  ;"),
    W(Moist2Min, "Moist2;", " Min  ;", "  cb  ;"),
    W(Moist2Max, "Moist2;", " Max  ;", "  cb  ;"),
};

inline constexpr Colonne ColonnesINT[] = {
    D(TempInMin, "TempIn;", " Min  ;", "  \xC2\xB0""C  ;"),
    D(TempInMax, "TempIn;", " Max  ;", "  \xC2\xB0""C  ;"),
    D(HumInMin, " HumIn;", " Min  ;", "  %   ;"),
    D(HumInMax, " HumIn;", " Max  ;", "  %   ;"),
};

inline constexpr Colonne ColonnesBAR[] = {
    D(BarSeaMin, "BarMer;", " Min  ;", " hPa  ;"),
    T(HBarSeaMin, " Heure;", "BarMer;", " Min  ;"),
    D(BarSeaMax, "BarMer;", " Max  ;", " hPa  ;"),
    T(HBarSeaMax, " Heure;", "BarMer;", " Max  ;"),
    D(BarAbsMin, "BarAbs;", " Min  ;", " hPa  ;"),
    D(BarAbsMax, "BarAbs;", " Max  ;", " hPa  ;"),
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
