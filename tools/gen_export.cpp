// gen-export: writes a realistic station export for the demo, the tests and
// the benchmark. Everything it writes follows from its options: the same
// options and seed give the same bytes on every system.
//
// The weather is a small model, not a record: temperature and humidity follow
// the sun with a day-to-day drift, wind comes in gusty spells, rain falls in
// showers and its field accumulates through the day (back to zero at
// midnight), solar radiation follows the sun's height through the seasons,
// soil temperatures lag the air, soil moistures dry out between showers, the
// indoor climate stays mild, and the pressure wanders over days.
#include "stats/catalogue.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr double Pi = 3.14159265358979323846;

const char* const Aide = R"(Usage: gen-export [options]

Writes a station export: line 1 names the stations, six header lines follow,
then one record per sampling step, field 0 "DD/MM/YYYY HH:MM".

Options:
  --mois YYYY-MM      first month of the export (default 2024-03)
  --jours N           number of days, from the 1st of that month; may run
                      into the following months (default: the month's days)
  --stations LISTE    the stations in header order, comma-separated kinds
                      of the catalogue, each optionally followed by :N for N
                      stations of that kind in a row (default: one of each,
                      @GENRES@; e.g. ISS:5,AGR:5,INT:5,BAR:5)
  --pas MINUTES       sampling step in minutes, 1 to 1440 (default 5)
  --graine N          seed of the weather (default 1)
  --absents N         N catalogued sensors, chosen by the seed, read "----"
                      in every record (default 0)
  --manquants P       each catalogued reading is "----" with probability P
                      per thousand (default 0)
  --lf                end lines with LF (default CR LF)
  -o FICHIER          write to FICHIER (default standard output)
  --help              this text

Station runs (fields from the station's header column, +0 holding the name in
line 1 and the first reading in records): ISS 34 fields (temperature +0,
humidity +1, average wind +16, gust +18, day's rain +26, solar radiation +29,
UV index +30), AGR 8 (soil temperatures +0 to +3, soil moistures +4, +5),
INT 4 (temperature +0, humidity +1), BAR 4 (sea-level pressure +0, trend +1,
absolute pressure +2). The other fields hold plausible companions. A kind
of the catalogue without a weather of its own here has a field for each
reading the summary takes, the highest at the end of its run, all following
the sun.
)";

// A deterministic source: mt19937_64's output is fixed by the standard, and
// the conversions to numbers below are our own.
class Hasard {
public:
    explicit Hasard(std::uint64_t graine) : moteur_(graine) {}
    // The top 53 bits of the draw, as many as a double's significand holds, are scaled by 2^-53.
    // The conversion is exact and the largest result is 1 - 2^-53, so 1 itself is never returned.
    double Uniforme() { return static_cast<double>(moteur_() >> 11) * 0x1.0p-53; } // [0, 1)
    double Entre(double a, double b) { return a + (b - a) * Uniforme(); }
    double Centre() { return Uniforme() + Uniforme() + Uniforme() - 1.5; } // about ±1.5, peaked at 0
    std::uint64_t Entier(std::uint64_t n) { return moteur_() % n; }

private:
    // One engine serves station numbers, absent sensors and weather in turn. A draw added, removed
    // or moved shifts all those after it and so changes the export that a given seed produces.
    std::mt19937_64 moteur_;
};

// The first two labels are blank because EcritEntete puts the station's name and number there. The
// literals are split before "C" because a hexadecimal escape takes all the hex digits that follow
// it: "\xB0C" would be read as one escape, too large for a char.
const char* const LibellesISS[] = {
    "", "", "Dew Point - \xC2\xB0" "C", "Heat Index - \xC2\xB0" "C", "Wind Chill - \xC2\xB0" "C",
    "THW Index - \xC2\xB0" "C", "THSW Index - \xC2\xB0" "C", "Wet Bulb - \xC2\xB0" "C",
    "High Temp - \xC2\xB0" "C", "Low Temp - \xC2\xB0" "C", "High Hum - %", "Low Hum - %", "Wind Direction",
    "High Wind Direction", "Wind Run - km", "Rain Rate - mm/h", "Avg Wind Speed - km/h",
    "Prevailing Wind Direction", "High Wind Speed - km/h", "High Rain Rate - mm/h", "ET - mm",
    "Heating Degree Days", "Cooling Degree Days", "Battery", "Reception - %", "Leaf Wetness",
    "Rain - mm", "Rain Storm - mm", "Solar Energy - Ly", "Solar Rad - W/m^2", "UV Index",
    "High Solar Rad - W/m^2", "High UV Index", "UV Dose - MEDs"};
const char* const LibellesAGR[] = {"", "", "Soil Temp 3 - \xC2\xB0" "C", "Soil Temp 4 - \xC2\xB0" "C",
                                   "Soil Moisture 1 - cb", "Soil Moisture 2 - cb", "Leaf Wetness 1",
                                   "Leaf Wetness 2"};
const char* const LibellesINT[] = {"", "", "Inside Dew Point - \xC2\xB0" "C", "Inside Heat Index - \xC2\xB0" "C"};
const char* const LibellesBAR[] = {"", "", "Absolute Pressure - hPa", "Altimeter - hPa"};

// The weathers written here, by the code of their kind in the catalogue: a
// station's run of fields, their labels in line 1 from +2 on, and whether the
// first station of the kind is named by its code alone.
enum class Temps { ISS, AGR, INT, BAR, Autre };
struct Modele {
    std::string_view code;
    Temps temps;
    std::span<const char* const> libelles;
    bool codeSeul;
};
const Modele Modeles[] = {
    {"ISS", Temps::ISS, LibellesISS, false},
    {"AGR", Temps::AGR, LibellesAGR, false},
    {"INT", Temps::INT, LibellesINT, true},
    {"BAR", Temps::BAR, LibellesBAR, false},
};

// The weather of a kind; a kind with none of its own here gets Temps::Autre.
Modele ModeleDe(const rm::Genre& genre) {
    for (const Modele& m : Modeles)
        if (m.code == genre.code) return m;
    return {genre.code, Temps::Autre, {}, false};
}

struct Station {
    const rm::Genre* genre;
    Modele modele;
    std::string nom;
    std::string id;
    int largeur = 0;                      // fields of its run
    std::vector<bool> lu;                 // by offset: a reading the summary takes
    std::vector<bool> absent;             // by offset: an absent sensor
    int champ = 0;                        // the offset written next in a record
    // Slow state carried from record to record.
    double derive = 0, vent = 0, pluie = 0, humSol[2] = {0, 0}, sol[4] = {0, 0, 0, 0}, pression = 0,
           tendance = 0;
};

// The line 1 label of field +offset of the station's run (+0 and +1 hold its
// name and number): its weather's, or, without one, the reading's name.
std::string_view Libelle(const Station& st, int offset) {
    const std::size_t o = static_cast<std::size_t>(offset);
    if (st.modele.temps != Temps::Autre) return o < st.modele.libelles.size() ? st.modele.libelles[o] : "";
    for (const rm::Mesure& m : st.genre->mesures)
        if (m.offset == offset) return m.nom;
    return "";
}

const char* const Directions[] = {"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
                                  "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};

// The output, built in a large buffer and written in blocks.
class Sortie {
public:
    explicit Sortie(std::FILE* f, bool lf) : f_(f), finLigne_(lf ? "\n" : "\r\n") { tampon_.reserve(1 << 20); }
    // The last partial buffer leaves only here, so the object must go out of scope before main
    // flushes and closes the file.
    ~Sortie() { Vide(); }
    void Texte(std::string_view t) { tampon_.append(t); }
    void Sep() { tampon_ += ';'; }
    // x rounded to decimales digits after the point (0 to 2), half away from zero.
    void Nombre(double x, int decimales) {
        static constexpr double Echelles[] = {1, 10, 100};
        // Working on the rounded integer makes the sign follow the rounding: -0.04 with one
        // decimal becomes 0 and is written "0.0", not "-0.0", while -0.25 becomes -2.5, then -3,
        // and is written "-0.3". decimales must be 0 to 2, the indexes of Echelles.
        long long n = std::llround(x * Echelles[decimales]);
        if (n < 0) {
            tampon_ += '-';
            n = -n;
        }
        char c[24];
        auto fin = std::to_chars(c, c + sizeof c, n).ptr;
        std::size_t lg = static_cast<std::size_t>(fin - c);
        if (decimales > 0) {
            const std::size_t d = static_cast<std::size_t>(decimales);
            while (lg <= d) { // "5" with one decimal reads "0.5"
                std::memmove(c + 1, c, lg++);
                c[0] = '0';
            }
            tampon_.append(c, lg - d);
            tampon_ += '.';
            tampon_.append(c + lg - d, d);
        } else {
            tampon_.append(c, lg);
        }
    }
    void FinLigne() {
        tampon_ += finLigne_;
        if (tampon_.size() >= (1u << 20) - 4096) Vide();
    }
    void Vide() {
        if (!tampon_.empty() && std::fwrite(tampon_.data(), 1, tampon_.size(), f_) != tampon_.size()) {
            std::perror("gen-export");
            std::exit(1);
        }
        tampon_.clear();
    }

private:
    std::FILE* f_;
    const char* finLigne_;
    std::string tampon_;
};

// The catalogue's kinds, in its order, comma-separated.
std::string CodesDesGenres() {
    std::string codes;
    for (const rm::Genre& genre : rm::Genres) codes.append(codes.empty() ? "" : ",").append(genre.code);
    return codes;
}

struct Options {
    int an = 2024, mois = 3, jours = 0, pas = 5, absents = 0, manquants = 0;
    std::uint64_t graine = 1;
    std::string stations = CodesDesGenres();
    bool lf = false;
    std::string fichier;
};

// Status 2 is for a bad command line, 1 for a file that fails. The calls come from LitOptions and
// LitStations, both run before main opens the output, so a refused command leaves an existing file
// as it was.
[[noreturn]] void Refuse(const std::string& message) {
    std::fprintf(stderr, "gen-export: %s (see --help)\n", message.c_str());
    std::exit(2);
}

long long Nombre(std::string_view texte, const char* option, long long mini, long long maxi) {
    long long v = 0;
    // from_chars skips no spaces and takes no plus sign, and fin must reach the end of the text:
    // "5x" stops early and is refused, as are an empty text and a number too large for long long.
    const auto [fin, err] = std::from_chars(texte.data(), texte.data() + texte.size(), v);
    if (err != std::errc() || fin != texte.data() + texte.size() || v < mini || v > maxi)
        Refuse(std::string("bad value for ") + option + ": \"" + std::string(texte) + "\"");
    return v;
}

Options LitOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        const auto valeur = [&]() -> std::string_view {
            if (i + 1 >= argc) Refuse(std::string(a) + " needs a value");
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            std::string aide = Aide;
            aide.replace(aide.find("@GENRES@"), 8, CodesDesGenres());
            std::fputs(aide.c_str(), stdout);
            std::exit(0);
        } else if (a == "--mois") {
            const std::string_view v = valeur();
            if (v.size() != 7 || v[4] != '-') Refuse("--mois wants YYYY-MM");
            o.an = static_cast<int>(Nombre(v.substr(0, 4), "--mois", 1000, 9999));
            o.mois = static_cast<int>(Nombre(v.substr(5, 2), "--mois", 1, 12));
        } else if (a == "--jours") {
            o.jours = static_cast<int>(Nombre(valeur(), "--jours", 1, 36600));
        } else if (a == "--stations") {
            o.stations = valeur();
        } else if (a == "--pas") {
            o.pas = static_cast<int>(Nombre(valeur(), "--pas", 1, 1440));
        } else if (a == "--graine") {
            o.graine = static_cast<std::uint64_t>(Nombre(valeur(), "--graine", 0, 1LL << 62));
        } else if (a == "--absents") {
            o.absents = static_cast<int>(Nombre(valeur(), "--absents", 0, 100000));
        } else if (a == "--manquants") {
            o.manquants = static_cast<int>(Nombre(valeur(), "--manquants", 0, 1000));
        } else if (a == "--lf") {
            o.lf = true;
        } else if (a == "-o") {
            o.fichier = valeur();
        } else {
            Refuse("unknown option " + std::string(a));
        }
    }
    return o;
}

bool Bissextile(int an) { return (an % 4 == 0 && an % 100 != 0) || an % 400 == 0; }

int JoursDuMois(int an, int mois) {
    static constexpr int Jours[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return mois == 2 && Bissextile(an) ? 29 : Jours[mois - 1];
}

int JourDeLAn(int an, int mois, int jour) {
    int n = jour;
    for (int m = 1; m < mois; ++m) n += JoursDuMois(an, m);
    return n;
}

std::vector<Station> LitStations(const std::string& liste, Hasard& hasard) {
    static const char* const Lieux[] = {"Jardin", "Verger", "Toit", "Serre", "Potager", "Cave", "Pr\xC3\xA9", "Bois"};
    std::vector<Station> stations;
    std::vector<int> parGenre(rm::Genres.size(), 0);
    std::size_t debut = 0;
    while (debut <= liste.size()) {
        std::size_t fin = liste.find(',', debut);
        if (fin == std::string::npos) fin = liste.size();
        std::string_view element(liste.data() + debut, fin - debut);
        int nombre = 1;
        if (const auto dp = element.find(':'); dp != std::string_view::npos) {
            nombre = static_cast<int>(Nombre(element.substr(dp + 1), "--stations", 1, 1000));
            element = element.substr(0, dp);
        }
        std::size_t g = 0;
        while (g < rm::Genres.size() && rm::Genres[g].code != element) ++g;
        if (g == rm::Genres.size()) Refuse("unknown station kind \"" + std::string(element) + "\"");
        const rm::Genre& genre = rm::Genres[g];
        for (int k = 0; k < nombre; ++k) {
            Station s;
            s.genre = &genre;
            s.modele = ModeleDe(genre);
            const int rang = parGenre[g]++;
            s.nom = std::string(element);
            if (!s.modele.codeSeul || rang > 0) s.nom += std::string(" ") + Lieux[rang % 8];
            if (rang >= 8) s.nom += " " + std::to_string(rang / 8 + 1);
            s.id = std::to_string(10000 + hasard.Entier(990000));
            s.largeur = std::max({2, genre.offsetMax() + 1, static_cast<int>(s.modele.libelles.size())});
            s.lu.assign(static_cast<std::size_t>(s.largeur), false);
            for (const rm::Mesure& m : genre.mesures) s.lu[static_cast<std::size_t>(m.offset)] = true;
            s.absent.assign(static_cast<std::size_t>(s.largeur), false);
            stations.push_back(std::move(s));
        }
        debut = fin + 1;
    }
    return stations;
}

void ChoisitAbsents(std::vector<Station>& stations, int nombre, Hasard& hasard) {
    std::vector<std::pair<std::size_t, int>> capteurs;
    for (std::size_t i = 0; i < stations.size(); ++i)
        for (const rm::Mesure& m : stations[i].genre->mesures) capteurs.emplace_back(i, m.offset);
    for (int k = 0; k < nombre && !capteurs.empty(); ++k) {
        const std::size_t j = hasard.Entier(capteurs.size());
        stations[capteurs[j].first].absent[static_cast<std::size_t>(capteurs[j].second)] = true;
        capteurs.erase(capteurs.begin() + static_cast<std::ptrdiff_t>(j));
    }
}

void EcritEntete(const std::vector<Station>& stations, Sortie& s) {
    s.Texte("date/heure");
    for (const Station& st : stations) {
        for (int o = 0; o < st.largeur; ++o) {
            s.Sep();
            s.Texte(o == 0 ? std::string_view(st.nom) : o == 1 ? std::string_view(st.id) : Libelle(st, o));
        }
    }
    s.FinLigne();
    // Six more header lines that the summary drops.
    static const char* const Autres[] = {"Export des mesures", "Intervalle d'archivage", "Unit\xC3\xA9s: m\xC3\xA9triques",
                                         "", "Fuseau horaire: local", "Date;Heure;Valeurs"};
    for (const char* l : Autres) {
        s.Texte(l);
        s.FinLigne();
    }
}

// The weather of one moment, shared by every station, which adds its own
// offsets and noise.
struct Ciel {
    double tMoyenne;   // the day's mean air temperature
    double amplitude;  // half the day's temperature swing
    double soleil;     // clear-sky solar radiation now, W/m^2
    double nuages;     // 0 clear to 1 overcast, for the day
    double pluieTaux;  // rain now, mm per hour
    double minute;     // minute of the day
};

// NouveauJour makes the day's draws and must come before the day's first Maintenant. Maintenant
// only computes, so the stations share one sky, and asking again for the same minute gives the
// same answer.
class Meteo {
public:
    Meteo(Hasard& h) : h_(h) {}

    void NouveauJour(int jourAn) {
        const double saison = -std::cos(2 * Pi * (jourAn - 15) / 365.25); // -1 mid-January, +1 mid-July
        // The drift keeps 0.7 of the day before. A draw adds at most 3.75 degrees either way, so
        // the sum stays within 3.75 / 0.3 = 12.5.
        derive_ = 0.7 * derive_ + 2.5 * h_.Centre();
        nuages_ = std::clamp(0.5 * nuages_ + 0.5 * h_.Uniforme() + 0.1 * h_.Centre(), 0.0, 1.0);
        // Clear and without drift, the mean goes from 11.5 - 8.5 = 3 degrees in mid-January to 20
        // in mid-July; full cloud takes 2 off. The amplitude below goes from 7.8 under a clear
        // July sky to 0.75 under an overcast January one.
        tMoyenne_ = 11.5 + 8.5 * saison + derive_ - 2.0 * nuages_;
        amplitude_ = (4.0 + 2.5 * saison) * (1.2 - 0.7 * nuages_);
        // Sunrise and sunset are symmetrical about noon: at saison +1 the sun is up from 240 to
        // 1200, 04:00 to 20:00, and at -1 from 480 to 960, 08:00 to 16:00.
        lever_ = 12 * 60 - (6 * 60 + 120 * saison);      // minute of sunrise
        coucher_ = 12 * 60 + (6 * 60 + 120 * saison);
        hauteurMax_ = 0.55 + 0.30 * saison;               // sine of the noon elevation
        // Showers: a wet day gets one to three spells.
        averses_.clear();
        if (h_.Uniforme() < 0.15 + 0.45 * nuages_) {
            const int n = 1 + static_cast<int>(h_.Entier(3));
            for (int k = 0; k < n; ++k) {
                const double debut = h_.Entre(0, 1380);
                // A shower may run past minute 1440, since it can start as late as 1380 and last
                // up to 240. Its end is then cut at midnight, as the next day clears the list. The
                // braces evaluate their values from left to right, so the length is drawn before
                // the rate.
                averses_.push_back({debut, debut + h_.Entre(20, 240), h_.Entre(0.5, 6.0)});
            }
        }
    }

    Ciel Maintenant(double minute) const {
        // The zeroes matter: soleil stays 0 outside daylight, and pluieTaux is a sum over the
        // showers under way, so overlapping ones add up.
        Ciel c{};
        c.tMoyenne = tMoyenne_;
        c.amplitude = amplitude_;
        c.nuages = nuages_;
        c.minute = minute;
        if (minute > lever_ && minute < coucher_) {
            const double phase = Pi * (minute - lever_) / (coucher_ - lever_);
            c.soleil = 1000.0 * hauteurMax_ * std::sin(phase);
        }
        for (const Averse& a : averses_)
            if (minute >= a.debut && minute < a.fin) c.pluieTaux += a.taux;
        return c;
    }

private:
    struct Averse {
        double debut, fin, taux;
    };
    Hasard& h_;
    double derive_ = 0, nuages_ = 0.5, tMoyenne_ = 10, amplitude_ = 4, lever_ = 360, coucher_ = 1080,
           hauteurMax_ = 0.5;
    std::vector<Averse> averses_;
};

// Air temperature at a moment: lowest near sunrise, highest mid-afternoon.
double TempAir(const Ciel& c) { return c.tMoyenne + c.amplitude * std::sin(2 * Pi * (c.minute - 540) / 1440); }

class Generateur {
public:
    Generateur(const Options& o, std::vector<Station> stations, Hasard& h, Sortie& s)
        : o_(o), stations_(std::move(stations)), h_(h), s_(s), meteo_(h) {}

    void EcritRecords() {
        int an = o_.an, mois = o_.mois, jour = 1;
        const int nbJours = o_.jours > 0 ? o_.jours : JoursDuMois(an, mois);
        for (Station& st : stations_) Demarre(st);
        for (int j = 0; j < nbJours; ++j) {
            meteo_.NouveauJour(JourDeLAn(an, mois, jour));
            for (Station& st : stations_) st.pluie = 0; // the day's rain starts again at midnight
            char date[48];
            std::snprintf(date, sizeof date, "%02d/%02d/%04d ", jour, mois, an);
            // The steps start again at 00:00 each day, whether or not pas divides 1440: with 7 the
            // last record of a day is at minute 1435, 23:55.
            for (int minute = 0; minute < 1440; minute += o_.pas) {
                const Ciel c = meteo_.Maintenant(minute);
                char heure[32];
                std::snprintf(heure, sizeof heure, "%02d:%02d", minute / 60, minute % 60);
                s_.Texte(date);
                s_.Texte(heure);
                for (Station& st : stations_) EcritStation(st, c);
                s_.FinLigne();
            }
            if (++jour > JoursDuMois(an, mois)) {
                jour = 1;
                if (++mois > 12) {
                    mois = 1;
                    ++an;
                }
            }
        }
    }

private:
    void Demarre(Station& st) {
        st.derive = h_.Centre();
        st.pression = 1013 + 8 * h_.Centre();
        st.humSol[0] = h_.Entre(5, 60);
        st.humSol[1] = h_.Entre(5, 60);
        for (double& t : st.sol) t = 10 + 2 * h_.Centre();
    }

    // The next field of the station's run. A reading the summary takes (by
    // the catalogue) is "----" for an absent sensor or a missed one.
    void Champ(Station& st, double x, int decimales) {
        const std::size_t o = static_cast<std::size_t>(st.champ++);
        s_.Sep();
        if (st.lu[o] && (st.absent[o] || (o_.manquants > 0 && h_.Entier(1000) < static_cast<std::uint64_t>(o_.manquants))))
            s_.Texte("----");
        else
            s_.Nombre(x, decimales);
    }
    void Mot(Station& st, std::string_view t) {
        ++st.champ;
        s_.Sep();
        s_.Texte(t);
    }

    void EcritStation(Station& st, const Ciel& c) {
        st.champ = 0;
        switch (st.modele.temps) {
        case Temps::ISS: EcritISS(st, c); break;
        case Temps::AGR: EcritAGR(st, c); break;
        case Temps::INT: EcritINT(st, c); break;
        case Temps::BAR: EcritBAR(st, c); break;
        case Temps::Autre: EcritAutre(st, c); break;
        }
        // A reading the catalogue takes beyond the run of the kind's weather.
        while (st.champ < st.largeur) Champ(st, 0, 1);
    }

    void EcritISS(Station& st, const Ciel& c) {
        const double pas = o_.pas;
        st.derive = 0.98 * st.derive + 0.05 * h_.Centre();
        const double t = TempAir(c) + 0.3 * st.derive + 0.1 * h_.Centre();
        const double hum = std::clamp(68 - 2.5 * (t - c.tMoyenne) + 12 * c.nuages + 3 * h_.Centre() +
                                          (c.pluieTaux > 0 ? 12 : 0), 12.0, 100.0);
        const double rosee = t - (100 - hum) / 5;
        st.vent = std::max(0.0, 0.95 * st.vent + 0.05 * (8 + 10 * c.nuages) + 1.5 * h_.Centre());
        const double rafale = st.vent * h_.Entre(1.2, 2.0) + h_.Entre(0, 3);
        const double pluiePas = c.pluieTaux * pas / 60;
        st.pluie += std::round(pluiePas / 0.2 * h_.Entre(0.5, 1.5)) * 0.2; // 0.2 mm buckets
        const double rad = std::max(0.0, c.soleil * (1 - 0.75 * c.nuages) * h_.Entre(0.85, 1.05));
        const double uv = rad / 90;
        const char* dir = Directions[static_cast<std::size_t>(h_.Entier(16))];
        Champ(st, t, 1);                                   // +0 temperature
        Champ(st, hum, 0);                                 // +1 humidity
        Champ(st, rosee, 1);                               // +2 dew point
        Champ(st, t > 27 ? t + (hum - 40) / 20 : t, 1);    // +3 heat index
        Champ(st, t < 10 ? t - st.vent / 10 : t, 1);       // +4 wind chill
        Champ(st, t - st.vent / 30, 1);                    // +5 THW
        Champ(st, t + rad / 200, 1);                       // +6 THSW
        Champ(st, (t + rosee) / 2, 1);                     // +7 wet bulb
        Champ(st, t + 0.2, 1);                             // +8 high temperature of the step
        Champ(st, t - 0.2, 1);                             // +9 low temperature of the step
        Champ(st, std::min(100.0, hum + 1), 0);            // +10 high humidity
        Champ(st, std::max(0.0, hum - 1), 0);              // +11 low humidity
        Mot(st, dir);                                      // +12 wind direction
        Mot(st, dir);                                      // +13 high wind direction
        Champ(st, st.vent * pas / 60, 2);                  // +14 wind run
        Champ(st, c.pluieTaux, 1);                         // +15 rain rate
        Champ(st, st.vent, 1);                             // +16 average wind speed
        Mot(st, dir);                                      // +17 prevailing direction
        Champ(st, rafale, 1);                              // +18 gust speed
        Champ(st, c.pluieTaux * 1.5, 1);                   // +19 high rain rate
        Champ(st, rad / 7000 * pas / 60, 2);               // +20 ET
        Champ(st, std::max(0.0, 18 - t) * pas / 1440, 2);  // +21 heating degree days
        Champ(st, std::max(0.0, t - 18) * pas / 1440, 2);  // +22 cooling degree days
        Mot(st, "0");                                      // +23 battery
        Champ(st, 100 - static_cast<double>(h_.Entier(4)), 0); // +24 reception
        Mot(st, "----");                                   // +25 leaf wetness, no sensor
        Champ(st, st.pluie, 1);                            // +26 the day's rain so far
        Champ(st, st.pluie, 1);                            // +27 rain storm
        Champ(st, rad * pas * 60 / 41840, 2);              // +28 solar energy, Ly
        Champ(st, rad, 0);                                 // +29 solar radiation
        Champ(st, uv, 1);                                  // +30 UV index
        Champ(st, rad * 1.05, 0);                          // +31 high solar radiation
        Champ(st, uv * 1.05, 1);                           // +32 high UV
        Mot(st, "--");                                     // +33 UV dose, not computed
    }

    void EcritAGR(Station& st, const Ciel& c) {
        // Deeper probes lag and damp the air's swing.
        const double air = TempAir(c);
        static constexpr double Inertie[] = {0.02, 0.008, 0.003, 0.001};
        for (int k = 0; k < 4; ++k) {
            const double poids = std::min(1.0, Inertie[k] * o_.pas);
            st.sol[k] += poids * (air - st.sol[k]);
        }
        for (double& m : st.humSol) {
            m += c.pluieTaux > 0 ? -c.pluieTaux * o_.pas / 30 : (c.soleil / 1000 + 0.05) * o_.pas / 60;
            m = std::clamp(m, 0.0, 200.0);
        }
        for (int k = 0; k < 4; ++k) Champ(st, st.sol[k] + 0.05 * h_.Centre(), 1);
        Champ(st, st.humSol[0], 0);
        Champ(st, st.humSol[1], 0);
        Champ(st, c.pluieTaux > 0 ? 15 : 0, 0); // leaf wetness 1
        Mot(st, "----");                        // leaf wetness 2, no sensor
    }

    void EcritINT(Station& st, const Ciel& c) {
        const double t = 20.5 + 0.02 * (TempAir(c) - 10) + 0.8 * std::sin(2 * Pi * (c.minute - 600) / 1440) +
                         0.05 * h_.Centre();
        const double hum = 48 + 4 * c.nuages + 1.5 * h_.Centre();
        Champ(st, t, 1);
        Champ(st, hum, 0);
        Champ(st, t - (100 - hum) / 5, 1);
        Champ(st, t, 1);
    }

    void EcritBAR(Station& st, const Ciel& c) {
        st.tendance = std::clamp(0.999 * st.tendance + 0.002 * h_.Centre() * o_.pas, -0.08, 0.08);
        st.pression = std::clamp(st.pression + st.tendance * o_.pas / 10, 975.0, 1045.0);
        const double mer = st.pression + 0.6 * std::sin(4 * Pi * (c.minute - 600) / 1440); // the daily tides
        Champ(st, mer, 1);
        Champ(st, st.tendance * 180, 1); // change over three hours
        Champ(st, mer - 36.2, 1);        // about 300 m up
        Champ(st, mer - 0.4, 1);
    }

    // A kind without a weather of its own: every field a reading that
    // follows the sun, a station's own drift and some noise.
    void EcritAutre(Station& st, const Ciel& c) {
        st.derive = 0.98 * st.derive + 0.05 * h_.Centre();
        for (int o = 0; o < st.largeur; ++o)
            Champ(st, 20 + 8 * std::sin(2 * Pi * (c.minute - 540) / 1440) + 2 * st.derive + 0.2 * h_.Centre(), 1);
    }

    const Options& o_;
    std::vector<Station> stations_;
    Hasard& h_;
    Sortie& s_;
    Meteo meteo_;
};

} // namespace

int main(int argc, char** argv) {
    const Options o = LitOptions(argc, argv);
    Hasard hasard(o.graine);
    // The order of these calls is part of what a seed means: station numbers are drawn first, then
    // absent sensors, then the weather.
    std::vector<Station> stations = LitStations(o.stations, hasard);
    ChoisitAbsents(stations, o.absents, hasard);
    std::FILE* f = o.fichier.empty() ? stdout : std::fopen(o.fichier.c_str(), "wb");
    if (f == nullptr) {
        std::perror(o.fichier.c_str());
        return 1;
    }
    {
        // The block ends the life of s before the flush below, as its destructor hands over the
        // last buffer.
        Sortie s(f, o.lf);
        EcritEntete(stations, s);
        Generateur(o, std::move(stations), hasard, s).EcritRecords();
    }
    // Write errors that stdio still held back show up here, before the status can be 0. stdout is
    // flushed but left open.
    if (std::fflush(f) != 0 || (f != stdout && std::fclose(f) != 0)) {
        std::perror("gen-export");
        return 1;
    }
    return 0;
}
