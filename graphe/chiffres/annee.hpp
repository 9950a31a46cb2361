// A station's months as the year's page, the folder's index and the
// climatological text reports quote them: each month's figures from its
// summary, the folder's usual for a calendar month, and a year's line. All
// figures in exact tenths.
#pragma once

#include "graphe/chiffres/contexte.hpp"
#include "graphe/modele/resume_lu.hpp"
#include "platform/platform.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rm::graphe {

// The days of a month's figure it needs for a year's means and totals and for
// the folder's usual.
inline constexpr int JoursPourAnnee = 20;

// The figures of a month or a year, as the figures that count a suspect
// day's figure (graphe/chiffres/qualite.hpp) are known, to be marked wherever
// they are quoted.
enum class Champ : std::uint8_t {
    Moyenne, MoyMax, MoyMin, MaxMax, MinMin, PluieMax, Rafale, Pluie, Energie, VentMoyen,
    Chauffage, Climatisation, Croissance, Max30, Max0, Min0, Min20, Pluie02, Pluie1, Pluie10
};
struct Suspects {
    std::uint32_t bits = 0;
    bool operator()(Champ c) const { return (bits >> static_cast<unsigned>(c)) & 1U; }
    void Met(Champ c, bool oui = true) {
        if (oui) bits |= 1U << static_cast<unsigned>(c);
    }
    bool Aucun() const { return bits == 0; }
};

// One station's month, as it counts: an impossible figure is in none of its
// figures, a suspect one in all of those it belongs to, which say so
// (suspects). A figure over no day is empty; a day's extreme is the first
// day reaching the month's best figure (jour 0 for none).
struct BilanMois {
    int an = 0, mois = 0;
    int joursMin = 0, joursMax = 0, joursTemp = 0; // days with a min., a max., both
    int joursPluie = 0, joursVent = 0, joursRafale = 0, joursEnergie = 0;
    // The mean of the days' means (min. + max.) / 2 over the days with both,
    // the means of the max. and of the min.
    std::optional<long long> moyenne, moyMax, moyMin;
    long long sommeMoyennes = 0; // (min. + max.) summed over those days, in tenths: twice their means
    JourExtreme maxMax, minMin, pluieMax, rafale;
    std::optional<long long> pluie, energie, ventMoyen; // ventMoyen: the mean of the days' highest mean wind
    // Degree-days over the days with both figures, from the day's mean:
    // heating and cooling over base 18, growing over base 10.
    std::optional<long long> chauffage, climatisation, croissance;
    // Days: max. >= 30, max. <= 0, min. <= 0, min. <= -20; rain >= 0.2, 1, 10 mm.
    int max30 = 0, max0 = 0, min0 = 0, min20 = 0, pluie02 = 0, pluie1 = 0, pluie10 = 0;
    Suspects suspects;
    // The figures its month in brief quotes (ChiffresDuBref), which the
    // site's index quotes of its latest month.
    ChiffresBref bref;
    // Its days' max., min. and rain (372 bytes), which a month in progress
    // of another year is compared with over the same days (FaceAuJour).
    JoursMois jours;
    // Per day (bit 0 the 1st), a suspect figure in its mean temperature, its rain.
    std::uint32_t joursSuspectsTemp = 0, joursSuspectsPluie = 0;
    // For a month in progress, its days so far (its day in progress, the
    // last included): every figure above is over them; 0 for a month over.
    int jusqua = 0;
    // In the summary's language, the impossible figures left out of every
    // figure ("sans le 12 : 85,0 °C impossible", per quantity, "; " between
    // them); "" for none.
    std::string sans;
};

// The month of station (index into resume.stations); with enCours, its day
// in progress (JourEnCours), a month in progress: its figures over its days
// so far, a day line dated after them left out, as its month in brief quotes
// them.
BilanMois Bilan(const ResumeLu& resume, int station, int enCours = 0);

// Whether the station measures the weather outdoors (its text reports and
// its rows in the year's page and the index).
bool Exterieure(const ResumeLu& resume, int station);

// One summary of the folder, reduced: per outdoor station its name and month.
struct StationBilan {
    std::string nom;
    BilanMois bilan;
};
struct MoisSite {
    int an = 0, mois = 0;
    std::vector<StationBilan> stations;
};

// The summaries of a folder in date order, and the stations met in them, in
// the order first met from the latest month back.
struct Site {
    std::vector<MoisSite> mois;
    std::vector<std::string> notes; // one per summary that could not be used
    // The months (as an * 12 + mois - 1) and years whose pages stand in the
    // folder or are written by the run, in order: the only ones linked to.
    std::vector<int> pagesMois, pagesAnnees;
    bool APageMois(int an, int mois) const;
    bool APageAnnee(int an) const;
    void AjoutePageMois(int an, int mois);
    void AjoutePageAnnee(int an);
    std::vector<std::string> Stations() const;
    // The month an/mois of station nom, when the folder has it.
    const BilanMois* Trouve(const std::string& nom, int an, int mois) const;
    // The last month of the folder's summaries, an * 12 + mois - 1; -1 when none.
    int Dernier() const;
};

// The usual of a calendar month for station nom: the mean over the
// folder's other years than sauf of the figure (moyenne or pluie), each
// month counted when it is over and has the figure over at least
// JoursPourAnnee days.
enum class Usage { Moyenne, Pluie };
struct Usuel {
    long long dixiemes = 0;
    int ans = 0;
    bool suspect = false; // a month's figure in it counts a suspect day's
};
std::optional<Usuel> UsuelDe(const Site& site, const std::string& nom, int mois, int sauf, Usage quoi);

// A month in progress b of station nom against the same days of its
// calendar month in the folder's other years, each over (FaceAuJour); and
// whether one of those months' figures it counts is suspect.
struct UsuelAuJour {
    FaceJours face;
    bool suspectTemp = false, suspectPluie = false;
};
UsuelAuJour UsuelJusqua(const Site& site, const std::string& nom, const BilanMois& b);

// A station's year: its months (those the folder has), and the year's line.
struct BilanAnnee {
    std::string nom;
    int an = 0;
    std::vector<BilanMois> mois;
    // Means and totals over the months with the figure over at least
    // JoursPourAnnee days (a month in progress: min(JoursPourAnnee, jusqua)
    // of its days so far), with how many months count; the extremes over
    // every month.
    std::optional<long long> moyenne, moyMax, moyMin, pluie, energie, ventMoyen, chauffage, climatisation,
        croissance;
    int moisTemp = 0, moisPluie = 0, moisEnergie = 0, moisVent = 0;
    // The month (from 1) and day of each extreme; mois 0 for none.
    struct Extreme {
        long long dixiemes = 0;
        int mois = 0, jour = 0;
        bool suspect = false;
    };
    Extreme maxMax, minMin, pluieMax, rafale;
    int max30 = 0, max0 = 0, min0 = 0, min20 = 0, pluie02 = 0, pluie1 = 0, pluie10 = 0;
    Suspects suspects; // the year's figures that count a month's suspect one
};
BilanAnnee Annee(const Site& site, const std::string& nom, int an);

// The months of the year an that its page and report show at aujourdhui:
// a year in progress up to its report period (PeriodeRapport) or its month
// in progress, whichever is later, that month (a summary of the folder whose
// month holds aujourdhui, JourEnCours) with its day so far; a year over
// through December.
struct MoisDeLAnnee {
    int dernier = 12;
    bool aDate = false;         // the year in progress
    int enCours = 0, jusqua = 0; // its month in progress and day; 0 for none
};
MoisDeLAnnee MoisMontres(const Site& site, int an, DateLocale aujourdhui);

} // namespace rm::graphe
