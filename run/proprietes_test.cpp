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
#include "testsupport/generateur_export.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace rm {
namespace {

using test::modele::ColonneModele;
using test::modele::ExportModele;
using test::modele::GenereExport;
using test::modele::Jour;
using test::modele::Lecture;
using test::modele::Role;
using test::modele::TexteDecimal;
using R = Role;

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

// The generator writes every kind of the catalogue, each with a column of
// the model for each of the catalogue's, among the exports the properties
// are held to.
TEST(GenerateurExport, EveryKindOfTheCatalogueIsGenerated) {
    std::set<std::string> vus;
    for (std::uint64_t cas = 0; cas < 100; ++cas)
        for (const test::modele::StationModele& st : GenereExport(20240315 + cas).stations) {
            vus.insert(std::string(st.genre->code));
            EXPECT_EQ(st.genre->colonnes.size(), GenreStation(st.nom)->colonnes.size()) << st.nom;
        }
    for (const Genre& genre : Genres) EXPECT_TRUE(vus.count(std::string(genre.code))) << genre.code;
}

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
