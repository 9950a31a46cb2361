// The property tests' generator of random valid exports: a seeded export
// of 0 to 4 stations and 1 to 6 days, with, beside its text, every reading
// and time it wrote, so that a test can work out what the summary must show.
// With insolite, some readings are extreme or odd texts (huge, at the
// no-reading mark, beyond what a double holds once summed) and some dates
// are written otherwise than DD/MM/YYYY or name another month; those
// readings and dates are not in the model, which then serves for nothing
// but the layout.
#pragma once

#include "stats/catalogue.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace rm::test::modele {

// What a summary column shows of one measurement.
enum class Role { Min, HMin, Max, HMax, Derniere, Energie, MinEntier, MaxEntier };

struct ColonneModele {
    int mesure; // index into the kind's offsets
    Role role;
};

// A kind of the catalogue as the generator writes it: the fields read, the
// readings it draws for each and what each summary column shows.
struct GenreModele {
    std::string_view code;
    std::vector<int> offsets;           // the fields read, in order
    std::vector<int> bornes;            // per measurement: lowest and highest value, in tenths
    std::vector<ColonneModele> colonnes; // the summary columns, in order
};

// The readings drawn, in tenths, by the measurement's name in the catalogue;
// a measurement of none of these is drawn from 0 to 100.0.
struct Plage {
    std::string_view mesure;
    int bas, haut;
};
inline constexpr Plage Plages[] = {
    {"temperature", -250, 450}, {"humidity", 50, 1000}, {"average wind speed", 0, 900}, {"gust speed", 0, 1500},
    {"rain", 0, 600}, {"solar radiation", 0, 12000}, {"UV index", 0, 120},
    {"temperature 1", -100, 350}, {"temperature 2", -100, 350}, {"temperature 3", -100, 350},
    {"temperature 4", -100, 350}, {"moisture 1", -60, 2000}, {"moisture 2", 0, 2000},
    {"indoor temperature", 150, 300}, {"indoor humidity", 200, 800},
    {"sea-level pressure", 9600, 10450}, {"absolute pressure", 9000, 9990},
};

// What a column shows of its measurement, from its form, its end and the
// measurement's rule.
inline Role RoleDe(const Mesure& m, const Colonne& c) {
    const bool min = c.bout == Bout::Min;
    if (c.forme == Forme::Heure) return min ? Role::HMin : Role::HMax;
    if (m.regle == Regle::DerniereValeur) return Role::Derniere;
    if (m.regle == Regle::CumulEnergie) return Role::Energie;
    if (c.forme == Forme::Entiere) return min ? Role::MinEntier : Role::MaxEntier;
    return min ? Role::Min : Role::Max;
}

inline GenreModele ModeleDe(const Genre& genre) {
    GenreModele g{genre.code, {}, {}, {}};
    for (const Mesure& m : genre.mesures) {
        g.offsets.push_back(m.offset);
        Plage plage{m.nom, 0, 1000};
        for (const Plage& p : Plages)
            if (p.mesure == m.nom) plage = p;
        g.bornes.push_back(plage.bas);
        g.bornes.push_back(plage.haut);
    }
    for (const Colonne& c : genre.colonnes) g.colonnes.push_back({c.mesure, RoleDe(genre.mesures[c.mesure], c)});
    return g;
}

// Every kind of the catalogue, in its order.
inline const std::vector<GenreModele> GenresModele = [] {
    std::vector<GenreModele> genres;
    for (const Genre& genre : Genres) genres.push_back(ModeleDe(genre));
    return genres;
}();

inline int OffsetMax(const GenreModele& genre) {
    int plusHaut = 0;
    for (int o : genre.offsets) plusHaut = o > plusHaut ? o : plusHaut;
    return plusHaut;
}

struct Lecture {
    bool presente = false;
    int dixiemes = 0; // the value in tenths
    std::string texte; // an odd reading written in its place, outside the model
};

// Odd readings the export may hold: huge, tiny, at and around the no-reading
// mark, sums that overflow, the longest figure text.
inline const char* const LecturesInsolites[] = {
    "1E20",   "-1e20", "1e300", "99999",   "19999.0", "9999", "-9999", "9999.0", "1e308", "-1e308",
    "0.05",   "-0.04", "123456789012345678.9", "2.5e-320", "9999.04", "-9999.0", "1.7976931348623157e308"};


struct Enregistrement {
    std::string heure; // "HH:MM"
    int minute = 0;    // of the day
    std::vector<std::vector<Lecture>> lectures; // by station, by measurement
};

struct Jour {
    std::string date;
    std::vector<Enregistrement> enregs;
};

struct StationModele {
    const GenreModele* genre;
    std::string nom;
    int col;
};

struct ExportModele {
    std::vector<StationModele> stations;
    std::vector<Jour> jours;
    std::string texte;
};

class Generateur {
public:
    explicit Generateur(std::uint64_t graine) : moteur_(graine) {}
    // A whole number from bas to haut, the same on every platform.
    int Tire(int bas, int haut) {
        return bas + static_cast<int>(moteur_() % static_cast<std::uint64_t>(haut - bas + 1));
    }
    bool Chance(int pourcent) { return Tire(1, 100) <= pourcent; }

private:
    std::mt19937_64 moteur_;
};

// Date texts of ten characters (so that the time stays in characters 12 to
// 16) that are no DD/MM/YYYY of the month: other forms, the next month,
// dates of no calendar, texts.
inline std::string DateInsolite(Generateur& g, int numero) {
    char date[32];
    switch (g.Tire(0, 5)) {
    case 0: std::snprintf(date, sizeof date, "2024-03-%02d", numero); break;
    case 1: std::snprintf(date, sizeof date, "%02d.03.2024", numero); break;
    case 2: return "01/04/2024";
    case 3: return "9999.01.01";
    case 4: std::snprintf(date, sizeof date, "jour-%02d-xx", numero); break;
    default: return "31/02/2024";
    }
    return date;
}

inline std::string TexteDecimal(int dixiemes) {
    // Appended piece by piece: gcc 12's link-time checks misread a sum of texts here.
    const int a = std::abs(dixiemes);
    std::string texte(dixiemes < 0 ? "-" : "");
    texte.append(std::to_string(a / 10)).append(1, '.').append(std::to_string(a % 10));
    return texte;
}

// The reading as an export may write it: with spaces, a sign, a trailing zero.
inline std::string TexteLecture(Generateur& g, const Lecture& l) {
    if (!l.texte.empty()) return l.texte;
    if (!l.presente) {
        const char* marques[] = {"----", " ---- ", "- - - -", "----  "};
        return marques[g.Tire(0, 3)];
    }
    std::string t = TexteDecimal(l.dixiemes);
    switch (g.Tire(0, 9)) {
    case 0: return "  " + t;
    case 1: return t + " ";
    case 2: return l.dixiemes >= 0 ? "+" + t : t;
    case 3: return t + "0";
    case 4: return l.dixiemes % 10 == 0 ? t.substr(0, t.size() - 2) : t;
    default: return t;
    }
}

// Line 1: the stations, each at its base field, with filler fields between.
inline void GenereStations(Generateur& g, ExportModele& m, std::vector<std::string>& entete) {
    const char* lieux[] = {"Jardin", "Toit", "Serre", "Salon", "Cave"};
    entete = {"Date & heure"};
    const int nb = g.Tire(0, 9) == 0 ? 0 : g.Tire(1, 4);
    for (int s = 0; s < nb; ++s) {
        for (int k = g.Tire(0, 2); k > 0; --k) entete.push_back(g.Chance(50) ? "" : "divers");
        const GenreModele& genre = GenresModele[static_cast<std::size_t>(g.Tire(0, static_cast<int>(GenresModele.size()) - 1))];
        StationModele st{&genre, std::string(genre.code) + " " + lieux[g.Tire(0, 4)], static_cast<int>(entete.size())};
        entete.push_back(st.nom);
        entete.push_back(std::string(" ").append(std::to_string(g.Tire(1, 9999))).append(" "));
        for (int k = 2; k <= OffsetMax(genre); ++k) entete.push_back(std::string("c").append(std::to_string(k)));
        m.stations.push_back(st);
    }
}

// Each measurement keeps a habit for the whole export: never read, always
// read, or read now and then.
inline std::vector<std::vector<int>> Habitudes(Generateur& g, const ExportModele& m) {
    std::vector<std::vector<int>> h;
    for (const StationModele& st : m.stations) {
        std::vector<int> parMesure;
        for (std::size_t i = 0; i < st.genre->offsets.size(); ++i) {
            const int t = g.Tire(0, 9);
            parMesure.push_back(t < 2 ? 0 : t < 6 ? 100 : g.Tire(20, 90));
        }
        h.push_back(parMesure);
    }
    return h;
}

inline void GenereJours(Generateur& g, ExportModele& m, bool insolite) {
    const std::vector<std::vector<int>> habitudes = Habitudes(g, m);
    int numero = g.Tire(1, 5);
    for (int j = g.Tire(1, 6); j > 0; --j) {
        Jour jour;
        char date[32];
        std::snprintf(date, sizeof date, "%02d/03/2024", numero);
        jour.date = date;
        if (insolite && g.Chance(30)) jour.date = DateInsolite(g, numero);
        if (!m.jours.empty() && m.jours.back().date == jour.date) jour.date = date;
        // Mostly the next day; now and then a date seen before, never the same twice in a row.
        const int suivant = g.Chance(80) ? numero + 1 : g.Tire(1, 28);
        numero = suivant == numero ? numero + 1 : suivant;
        int minute = g.Tire(0, 600);
        for (int r = g.Tire(1, 14); r > 0; --r) {
            Enregistrement e;
            e.minute = minute;
            char heure[16];
            std::snprintf(heure, sizeof heure, "%02d:%02d", minute / 60, minute % 60);
            e.heure = heure;
            for (std::size_t s = 0; s < m.stations.size(); ++s) {
                const GenreModele& genre = *m.stations[s].genre;
                std::vector<Lecture> lectures;
                for (std::size_t i = 0; i < genre.offsets.size(); ++i) {
                    Lecture l;
                    l.presente = g.Chance(habitudes[s][i]);
                    // Few distinct values, so that extremes are often reached twice.
                    const int bas = genre.bornes[2 * i], haut = genre.bornes[2 * i + 1];
                    l.dixiemes = g.Chance(70) ? bas + (haut - bas) * g.Tire(0, 4) / 4 : g.Tire(bas, haut);
                    if (insolite && l.presente && g.Chance(15))
                        l.texte = LecturesInsolites[g.Tire(0, static_cast<int>(std::size(LecturesInsolites)) - 1)];
                    lectures.push_back(l);
                }
                e.lectures.push_back(lectures);
            }
            jour.enregs.push_back(e);
            // Mostly a few minutes on; now and then no step, a step back or a long gap.
            const int t = g.Tire(1, 100);
            const int pas = t <= 5 ? 0 : t <= 10 ? -g.Tire(1, 30) : t <= 15 ? g.Tire(256, 400) : g.Tire(1, 59);
            minute = minute + pas >= 0 && minute + pas < 24 * 60 ? minute + pas : minute + 1;
        }
        m.jours.push_back(jour);
    }
}

inline void EcritTexte(Generateur& g, ExportModele& m, const std::vector<std::string>& entete) {
    const char* fins[] = {"\r\n", "\n", "\r"};
    const char* fin = fins[g.Tire(0, 2)];
    std::string& t = m.texte;
    for (std::size_t i = 0; i < entete.size(); ++i) t += (i ? ";" : "") + entete[i];
    t += fin;
    for (int i = 2; i <= 7; ++i) t += "ligne " + std::to_string(i) + fin;
    for (const Jour& jour : m.jours)
        for (const Enregistrement& e : jour.enregs) {
            std::vector<std::string> champs(entete.size(), "x");
            champs[0] = jour.date + " " + e.heure + (g.Chance(30) ? ":00" : "");
            for (std::size_t s = 0; s < m.stations.size(); ++s) {
                const StationModele& st = m.stations[s];
                for (std::size_t i = 0; i < st.genre->offsets.size(); ++i)
                    champs[static_cast<std::size_t>(st.col + st.genre->offsets[i])] = TexteLecture(g, e.lectures[s][i]);
            }
            for (std::size_t i = 0; i < champs.size(); ++i) t += (i ? ";" : "") + champs[i];
            t += fin;
        }
}

inline ExportModele GenereExport(std::uint64_t graine, bool insolite = false) {
    Generateur g(graine);
    ExportModele m;
    std::vector<std::string> entete;
    GenereStations(g, m, entete);
    GenereJours(g, m, insolite);
    EcritTexte(g, m, entete);
    return m;
}

} // namespace rm::test::modele
