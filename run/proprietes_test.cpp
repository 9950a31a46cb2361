// Properties of whole runs over random valid exports. A seeded generator
// writes an export and keeps, beside it, every reading it wrote; the summary
// the run leaves is then read back and held against those readings: each
// minimum at most its maximum, each time the first of the day that reached
// its extreme, the rain the last record's reading, the energy the sum worked
// out by hand, and exactly the columns without any value left out.
#include "run/mois.hpp"
#include "testsupport/controle.hpp"
#include "testsupport/essai_parcours.hpp"
#include "testsupport/fake.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace rm {
namespace {

// What a summary column shows of one measurement.
enum class Role { Min, HMin, Max, HMax, Derniere, Energie, MinEntier, MaxEntier };

struct ColonneModele {
    int mesure; // index into the kind's offsets
    Role role;
};

struct GenreModele {
    const char* code;
    std::vector<int> offsets;           // the fields read, in order
    std::vector<int> bornes;            // per measurement: lowest and highest value, in tenths
    std::vector<ColonneModele> colonnes; // the summary columns, in order
};

using R = Role;
const GenreModele Genres[] = {
    {"ISS",
     {0, 1, 16, 18, 26, 29, 30},
     {-250, 450, 50, 1000, 0, 900, 0, 1500, 0, 600, 0, 12000, 0, 120},
     {{0, R::Min}, {0, R::HMin}, {0, R::Max}, {0, R::HMax}, {1, R::Min}, {1, R::HMin}, {1, R::Max}, {1, R::HMax},
      {2, R::Max}, {2, R::HMax}, {3, R::Max}, {3, R::HMax}, {4, R::Derniere}, {5, R::Energie}, {6, R::Max}}},
    {"AGR",
     {0, 1, 2, 3, 4, 5},
     {-100, 350, -100, 350, -100, 350, -100, 350, -60, 2000, 0, 2000},
     {{0, R::Min}, {0, R::Max}, {1, R::Min}, {1, R::Max}, {2, R::Min}, {2, R::Max}, {3, R::Min}, {3, R::Max},
      {4, R::MinEntier}, {4, R::MaxEntier}, {5, R::MinEntier}, {5, R::MaxEntier}}},
    {"INT", {0, 1}, {150, 300, 200, 800}, {{0, R::Min}, {0, R::Max}, {1, R::Min}, {1, R::Max}}},
    {"BAR",
     {0, 2},
     {9600, 10450, 9000, 9990},
     {{0, R::Min}, {0, R::HMin}, {0, R::Max}, {0, R::HMax}, {1, R::Min}, {1, R::Max}}},
};

struct Lecture {
    bool presente = false;
    int dixiemes = 0; // the value in tenths
};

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

std::string TexteDecimal(int dixiemes) {
    const int a = std::abs(dixiemes);
    return (dixiemes < 0 ? "-" : "") + std::to_string(a / 10) + "." + std::to_string(a % 10);
}

// The reading as an export may write it: with spaces, a sign, a trailing zero.
std::string TexteLecture(Generateur& g, const Lecture& l) {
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
void GenereStations(Generateur& g, ExportModele& m, std::vector<std::string>& entete) {
    const char* lieux[] = {"Jardin", "Toit", "Serre", "Salon", "Cave"};
    entete = {"Date & heure"};
    const int nb = g.Tire(0, 9) == 0 ? 0 : g.Tire(1, 4);
    for (int s = 0; s < nb; ++s) {
        for (int k = g.Tire(0, 2); k > 0; --k) entete.push_back(g.Chance(50) ? "" : "divers");
        const GenreModele& genre = Genres[g.Tire(0, 3)];
        StationModele st{&genre, std::string(genre.code) + " " + lieux[g.Tire(0, 4)], static_cast<int>(entete.size())};
        entete.push_back(st.nom);
        entete.push_back(std::string(" ").append(std::to_string(g.Tire(1, 9999))).append(" "));
        for (int k = 2; k <= genre.offsets.back(); ++k) entete.push_back(std::string("c").append(std::to_string(k)));
        m.stations.push_back(st);
    }
}

// Each measurement keeps a habit for the whole export: never read, always
// read, or read now and then.
std::vector<std::vector<int>> Habitudes(Generateur& g, const ExportModele& m) {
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

void GenereJours(Generateur& g, ExportModele& m) {
    const std::vector<std::vector<int>> habitudes = Habitudes(g, m);
    int numero = g.Tire(1, 5);
    for (int j = g.Tire(1, 6); j > 0; --j) {
        Jour jour;
        char date[32];
        std::snprintf(date, sizeof date, "%02d/03/2024", numero);
        jour.date = date;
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

void EcritTexte(Generateur& g, ExportModele& m, const std::vector<std::string>& entete) {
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

ExportModele GenereExport(std::uint64_t graine) {
    Generateur g(graine);
    ExportModele m;
    std::vector<std::string> entete;
    GenereStations(g, m, entete);
    GenereJours(g, m);
    EcritTexte(g, m, entete);
    return m;
}

// What one day cell must show: nothing (" ---- "), an exact text, or an
// energy sum to within the rounding of its one decimal.
struct Cellule {
    enum { Absente, Texte, Energie } sorte = Absente;
    std::string texte;
    double energie = 0;
};

Cellule Texte(std::string t) { return {Cellule::Texte, std::move(t), 0}; }

// The day's extreme of measurement i of station s, and the first record
// that reached it; -1 when no record read the measurement.
int PremierExtreme(const Jour& jour, std::size_t s, int i, bool maxi) {
    int premier = -1;
    for (std::size_t r = 0; r < jour.enregs.size(); ++r) {
        const Lecture& l = jour.enregs[r].lectures[s][static_cast<std::size_t>(i)];
        if (!l.presente) continue;
        const int meilleur = premier < 0 ? 0 : jour.enregs[static_cast<std::size_t>(premier)].lectures[s][static_cast<std::size_t>(i)].dixiemes;
        if (premier < 0 || (maxi ? l.dixiemes > meilleur : l.dixiemes < meilleur)) premier = static_cast<int>(r);
    }
    return premier;
}

// The energy of the day by hand: each present reading after the first
// record weighs the minutes since the record before it, a step of none or
// back in time weighing nothing.
Cellule EnergieDuJour(const Jour& jour, std::size_t s, int i) {
    bool vue = false;
    double somme = 0;
    for (std::size_t r = 0; r < jour.enregs.size(); ++r) {
        const Lecture& l = jour.enregs[r].lectures[s][static_cast<std::size_t>(i)];
        if (!l.presente) continue;
        vue = true;
        const int pas = r > 0 ? jour.enregs[r].minute - jour.enregs[r - 1].minute : 0;
        if (r > 0) somme += (pas > 0 ? pas : 0) * (l.dixiemes / 10.0) / 60000.0;
    }
    return vue ? Cellule{Cellule::Energie, {}, somme} : Cellule{};
}

Cellule Attendue(const Jour& jour, std::size_t s, const ColonneModele& c) {
    const bool maxi = c.role == R::Max || c.role == R::HMax || c.role == R::MaxEntier;
    const int r = PremierExtreme(jour, s, c.mesure, maxi);
    const auto valeur = [&] { return jour.enregs[static_cast<std::size_t>(r)].lectures[s][static_cast<std::size_t>(c.mesure)].dixiemes; };
    switch (c.role) {
    case R::Min:
    case R::Max: return r < 0 ? Cellule{} : Texte(TexteDecimal(valeur()));
    case R::HMin:
    case R::HMax: return r < 0 ? Cellule{} : Texte(jour.enregs[static_cast<std::size_t>(r)].heure);
    case R::MinEntier:
    case R::MaxEntier: return Texte(r < 0 ? "9999" : std::to_string(valeur() / 10)); // truncated toward zero
    case R::Derniere: {
        const Lecture& l = jour.enregs.back().lectures[s][static_cast<std::size_t>(c.mesure)];
        return l.presente ? Texte(TexteDecimal(l.dixiemes)) : Cellule{};
    }
    case R::Energie: return EnergieDuJour(jour, s, c.mesure);
    }
    return {};
}

std::string SansEspaces(std::string_view t) {
    std::string s;
    for (char c : t)
        if (c != ' ') s += c;
    return s;
}

struct Colonne {
    std::size_t station;
    ColonneModele modele;
};

// Every day line against the readings; gives the first difference, or "".
std::string VerifieJours(const ExportModele& m, const std::vector<Colonne>& gardees,
                         const std::vector<std::string_view>& lignes) {
    for (std::size_t d = 0; d < m.jours.size(); ++d) {
        const Jour& jour = m.jours[d];
        const std::vector<std::string_view> cellules = test::Cellules(lignes[6 + d]);
        if (cellules[0] != jour.date) return "day " + std::to_string(d + 1) + " shows the date " + std::string(cellules[0]);
        for (std::size_t k = 0; k < gardees.size(); ++k) {
            const Colonne& c = gardees[k];
            const Cellule a = Attendue(jour, c.station, c.modele);
            const std::string vu = SansEspaces(cellules[k + 1]);
            const std::string ou = "day " + std::to_string(d + 1) + ", column " + std::to_string(k + 1) + " shows " + vu;
            if (a.sorte == Cellule::Absente && vu != "----") return ou + ", yet no record of the day read it";
            if (a.sorte == Cellule::Texte && vu != a.texte) return ou + " instead of " + a.texte;
            if (a.sorte == Cellule::Energie && std::fabs(std::strtod(vu.c_str(), nullptr) - a.energie) > 0.0500001)
                return ou + ", but the energy summed by hand is " + std::to_string(a.energie);
        }
    }
    return {};
}

// Each shown minimum is at most its maximum.
std::string VerifieOrdre(const ExportModele& m, const std::vector<Colonne>& gardees,
                         const std::vector<std::string_view>& lignes) {
    for (std::size_t d = 0; d < m.jours.size(); ++d) {
        const std::vector<std::string_view> cellules = test::Cellules(lignes[6 + d]);
        for (std::size_t k = 0; k < gardees.size(); ++k) {
            const Role role = gardees[k].modele.role;
            if (role != R::Min && role != R::MinEntier) continue;
            for (std::size_t l = k + 1; l < gardees.size(); ++l) {
                const Colonne& c = gardees[l];
                if (c.station != gardees[k].station || c.modele.mesure != gardees[k].modele.mesure) continue;
                if (c.modele.role != R::Max && c.modele.role != R::MaxEntier) continue;
                const std::string mini = SansEspaces(cellules[k + 1]), maxi = SansEspaces(cellules[l + 1]);
                if (mini != "----" && std::strtod(mini.c_str(), nullptr) > std::strtod(maxi.c_str(), nullptr))
                    return "day " + std::to_string(d + 1) + ": minimum " + mini + " above maximum " + maxi;
            }
        }
    }
    return {};
}

// The columns that must be kept: those with a value on some day.
std::vector<Colonne> ColonnesGardees(const ExportModele& m) {
    std::vector<Colonne> gardees;
    for (std::size_t s = 0; s < m.stations.size(); ++s)
        for (const ColonneModele& c : m.stations[s].genre->colonnes)
            for (const Jour& jour : m.jours)
                if (Attendue(jour, s, c).sorte != Cellule::Absente) {
                    gardees.push_back({s, c});
                    break;
                }
    return gardees;
}

// The station row: each station's name over its first kept column.
std::string VerifieStations(const ExportModele& m, const std::vector<Colonne>& gardees, std::string_view ligne) {
    const std::vector<std::string_view> cellules = test::Cellules(ligne);
    for (std::size_t k = 0; k < gardees.size(); ++k) {
        const bool premiere = k == 0 || gardees[k - 1].station != gardees[k].station;
        const std::string attendu = premiere ? m.stations[gardees[k].station].nom : "      ";
        if (cellules[k + 1] != attendu)
            return "the station row shows \"" + std::string(cellules[k + 1]) + "\" over column " + std::to_string(k + 1);
    }
    return {};
}

// Every walk of the reader is held to the same properties.
using Proprietes = test::ParParcours;
RM_PAR_PARCOURS(Proprietes);

TEST_P(Proprietes, RandomValidExportsGiveTheirFigures) {
    constexpr std::uint64_t Graine = 20240315;
    const int nbCas = std::getenv("RM_CAS_PROPRIETES") ? std::atoi(std::getenv("RM_CAS_PROPRIETES")) : 400;
    for (int cas = 0; cas < nbCas; ++cas) {
        const ExportModele m = GenereExport(Graine + static_cast<std::uint64_t>(cas));
        SCOPED_TRACE("case " + std::to_string(cas) + ", seed " + std::to_string(Graine + static_cast<std::uint64_t>(cas)) +
                     "; export:\n" + m.texte);
        PlateformeFactice p;
        p.fichiers["d/WLL_2024-03.txt"] = m.texte;
        p.bloc = static_cast<std::size_t>(1 + cas % 50);
        ASSERT_EQ(Execute(p, "d"), 0) << p.erreur;
        const std::string& resume = p.fichiers["d/Resume-Mois_2024-03.csv"];
        ASSERT_EQ(test::VerifieResume(resume), "") << resume;
        const std::vector<std::string_view> lignes = test::Lignes(resume);
        ASSERT_EQ(lignes.size(), 6 + m.jours.size()) << resume;
        const std::vector<Colonne> gardees = ColonnesGardees(m);
        ASSERT_EQ(test::Cellules(lignes[1]).size(), 1 + gardees.size()) << "kept columns:\n" << resume;
        EXPECT_EQ(VerifieStations(m, gardees, lignes[0]), "") << resume;
        EXPECT_EQ(VerifieOrdre(m, gardees, lignes), "") << resume;
        ASSERT_EQ(VerifieJours(m, gardees, lignes), "") << resume;
    }
}

} // namespace
} // namespace rm
