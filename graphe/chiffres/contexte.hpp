// The month in context: a station's month set against the same station's
// earlier months in the folder (the month before, the same month a year
// before, the mean of that month over the earlier years), the folder's
// records, and the counts of days past the usual thresholds with the
// heating and growing degree-days. All figures in exact tenths.
#pragma once

#include "graphe/modele/resume_lu.hpp"
#include "platform/platform.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rm::graphe {

// The figures compared from month to month, in the order the tables give them.
enum class Comparee { MoyenneMax, MoyenneMin, MaxMax, MinMin, Pluie, JoursPluie, Rafale, Gel, Energie };
inline constexpr std::size_t NbComparees = 9;

// The days' extremes a record is kept for.
enum class Extremum { MaxMax, MinMin, PluieJour, Rafale };
inline constexpr std::size_t NbExtremums = 4;

// A month's figure in tenths (a count of days too: 3 days is 30) and the
// days of the month it is taken over; jours 0 for no figure. suspect when it
// is or counts a suspect figure (graphe/chiffres/qualite.hpp), which its cell says.
struct Chiffre {
    long long dixiemes = 0;
    int jours = 0;
    bool suspect = false;
    bool operator==(const Chiffre&) const = default;
};

// A day's extreme in tenths and its day (from 1); jour 0 for none.
struct JourExtreme {
    long long dixiemes = 0;
    int jour = 0;
    bool operator==(const JourExtreme&) const = default;
};

// Per day of a month (index 0 is the 1st), a figure in tenths as it counts,
// SansJour for none: what the month in brief compares day for day.
inline constexpr std::int32_t SansJour = INT32_MIN;
struct JoursMois {
    std::array<std::int32_t, 31> max, min, pluie;
    JoursMois() { max.fill(SansJour), min.fill(SansJour), pluie.fill(SansJour); }
};

// What the context keeps of one station's month: a few figures and the days'
// max., min. and rain (372 bytes), so that the days so far of a month in
// progress are set against the same days of earlier years.
struct FiguresMois {
    std::array<Chiffre, NbComparees> chiffres{};
    JoursMois jours;
    // Per extreme, the first day that reaches the month's best figure beyond
    // doubt, and its best suspect figure (graphe/chiffres/qualite.hpp) when there is
    // one beyond it; an impossible figure is neither, nor in any figure.
    std::array<JourExtreme, NbExtremums> extremes{}, douteux{};
    // A suspect max. or min. on a day with both: the month's mean
    // temperature, over those days, counts it.
    bool moyenneSuspecte = false;
};

// The figures of station's month in resume, from its temperature, rain, wind
// and solar energy panels; all empty for a station with none of them.
FiguresMois FiguresStation(const ResumeLu& resume, int station);

// One earlier month of one station.
struct MoisStation {
    int an = 0, mois = 0;
    FiguresMois figures;
};

// A figure of this month beside the same figure of earlier months; the mean
// is over the nbAns earlier years whose month has the figure over at least
// JoursPourMoyenne days.
inline constexpr int JoursPourMoyenne = 20;
struct Comparaison {
    Comparee quoi = Comparee::MoyenneMax;
    Chiffre ceMois, precedent, anDernier;
    std::optional<long long> moyenne; // in tenths, rounded halves away from zero
    int nbAns = 0;
    bool moyenneSuspecte = false; // a year's figure in it is suspect
};

// The records kept: the days' extremes, then the wettest and driest month
// (over at least JoursPourMoyenne days of rain figures).
enum class Recordee { MaxMax, MinMin, PluieJour, Rafale, MoisPluvieux, MoisSec };
inline constexpr std::size_t NbRecordees = 6;

// A record's holder: its figure in tenths and its date (jour 0 for a month).
struct Record {
    long long dixiemes = 0;
    int an = 0, mois = 0, jour = 0;
    bool operator==(const Record&) const = default;
};

// How this month stands to a record: below it, setting it, equalling it, or
// the first month with the figure (no earlier one to set a record against).
enum class Etat { Ancien, Nouveau, Egale, Premier };

// One record for this calendar month and for all months of the folder, this
// month included; the first to reach it holds it. A suspect figure
// (graphe/chiffres/qualite.hpp) that goes beyond it is kept apart, to be checked; an
// impossible one is no candidate.
struct RecordDossier {
    Recordee quoi = Recordee::MaxMax;
    std::optional<Record> duMois, toutTemps;
    Etat etatMois = Etat::Ancien, etatTout = Etat::Ancien;
    std::optional<Record> douteuxMois, douteuxTout;
};

struct Contexte {
    std::vector<Comparaison> comparaisons; // those this month has a figure for and one earlier month too
    std::vector<RecordDossier> records;    // those an earlier month holds a figure for
};

// This month (an, mois, with figures ceMois) against the station's earlier
// months, in any order, each before an/mois. Empty with no earlier month.
// With jusqua, the day so far of a month in progress, the same month a year
// before and the mean compare its mean max. and min., rain, rain days and
// frost days over the same days 1 to jusqua of the earlier years, the mean
// over the years with min(JoursPourMoyenne, jusqua) of those days.
Contexte ContexteStation(const FiguresMois& ceMois, int an, int mois, const std::vector<MoisStation>& anterieurs,
                         int jusqua = 0);

// The usual counts of days and the degree-days of a station's month, from its
// temperature panel: frost (min. <= 0 °C), no thaw (max. <= 0), hard frost
// (min. <= -5), warm (max. >= 25), hot (max. >= 30), tropical nights
// (min. >= 20); heating degree-days over base 18 and growing degree-days
// over base 10, summed over the days with both figures from the day's mean
// (min. + max.) / 2, rounded to a tenth at the end. An impossible figure
// (graphe/chiffres/qualite.hpp) counts nowhere.
struct Comptes {
    int joursBas = 0, joursHaut = 0, joursDeux = 0; // days with a min., a max., both
    int gel = 0, sansDegel = 0, fortesGelees = 0, chaleur = 0, forteChaleur = 0, nuitsTropicales = 0;
    long long chauffage = 0, croissance = 0; // in tenths
    // In the summary's language: the impossible figures the counts leave out
    // ("sans le 12 : 85,0 °C impossible") and the suspect ones they count
    // ("45,0 °C le 9"); "" for none.
    std::string sans, avec;
};
std::optional<Comptes> ComptesStation(const ResumeLu& resume, int station);

// The tables that write them in langue, UTF-8 and not escaped (the month
// an/mois names the column of its figures):
// - the counts, one row per count with its threshold, "(sur n jours)" when
//   fewer than nbJours days give it; the frost days are left to the month in
//   numbers, which quotes them;
// - the comparisons, one row per figure: this month, the month before, the
//   same month a year before, the mean with its years and the signed
//   difference to it; a column no row fills is left out; its caption says
//   the nbMois earlier months it is drawn from;
// - the records, one row per record: this calendar month's, the folder's;
//   with enCours, the wettest month that this month sets or equals is so
//   far ("le plus pluvieux à ce jour").
TableContexte TableComptes(const Comptes& comptes, int nbJours, int an, int mois, Langue langue);
TableContexte TableComparaisons(const Contexte& contexte, int an, int mois, std::size_t nbMois, Langue langue,
                                int jusqua = 0);
TableContexte TableRecords(const Contexte& contexte, int mois, Langue langue, bool enCours = false);

// Removes the columns after the first that no row fills.
void SansColonnesVides(TableContexte& table);

// A row's cells as one text: "column : cell ; ...", empty cells left out;
// the cell alone in a table of one column of figures.
std::string CellulesEnTexte(const TableContexte& table, const std::vector<std::string>& ligne, Langue langue);

// A table as lines of text: "heading — column : cell ; ...", empty cells
// left out; "heading : cell" for a table of one column of figures.
std::vector<std::string> LignesTable(const TableContexte& table, Langue langue);

// The marks of the month in context that station's panels draw, from its
// month in resume and its context (ContexteStation).
ReperesContexte Reperes(const ResumeLu& resume, int station, const Contexte& contexte);

// "+1,8", "−32,4", "0,0" ("+1.8" in English): a difference in tenths, signed
// with a true minus.
std::string Ecart(long long dixiemes, int decimales = 1, Langue langue = Langue::Francais);

// Per station of the month drawn (index into ResumeLu::stations), its
// earlier months in the folder, each reduced to its FiguresMois as soon as
// it is read (graphe/modele/mois_anterieurs.hpp), and the notes of the
// summaries that could not be used.
struct MoisAnterieurs {
    std::vector<std::vector<MoisStation>> parStation;
    std::vector<std::string> notes;
    int nbLus = 0; // the earlier summaries read
};
MoisAnterieurs FiguresAnterieures(Dossier& dossier, const ResumeLu& resume);

// Sets resume.contexte: per station, its counts and degree-days, and with
// earlier months of it, its comparisons and the folder's records, each a
// group of lines; and resume.reperes, the marks its panels draw. Adds to
// resume.nonDessines the order its dates were read in when month-first
// ("dates lues mois/jour") and the notes of anterieurs.
// Sets resume.bref too: per station, the month in brief (BrefStation). With
// enCours, the day in progress (JourEnCours; 0 for a month over), the month
// is in progress, its last day included: the month in brief and the
// comparisons over its days so far, no driest month, the wettest so far.
void MetEnContexte(ResumeLu& resume, const MoisAnterieurs& anterieurs, int enCours = 0);

// The figures the month in brief quotes of a month (figures f) over its days
// 1 to jusqua, in tenths: its mean temperature, the mean of the days'
// (max. + min.) / 2 over the days with both (none without such a day), and
// whether it counts a suspect figure; its rain (none
// without a rain figure); per extreme, its day (jour 0 for none): the best
// figure beyond doubt, or the suspect one beyond it, marked. The site's index
// quotes the same figures of its latest month.
struct ChiffresBref {
    struct Jour {
        JourExtreme jour;
        bool suspect = false;
    };
    std::optional<long long> moyenne, pluie;
    bool moyenneSuspecte = false;
    std::array<Jour, NbExtremums> jours{};
};
ChiffresBref ChiffresDuBref(const FiguresMois& f, int jusqua);

// A month's days 1 to jusqua (day figures jours) against the same days of
// the same calendar month of other years (autres): each figure's usual and
// its departure in tenths (a count of days too: 3 days is 30), over the ans
// years whose month has the figure over at least min(JoursPourMoyenne,
// jusqua) of those days, worked out from their day figures before it is
// rounded: the mean temperature (the mean of the days' (max. + min.) / 2,
// over all the years' days), the rain, the rain days >= 1 mm and the heating
// and growing degree-days (the mean of the years'). A figure the month does
// not give, or that no year gives, is none. The rain's share of its usual in
// percent, when the usual is above 0. What the month in brief and the
// year's page compare a month in progress with.
struct FaceJours {
    struct Figure {
        long long usuel = 0, ecart = 0;
        int ans = 0;
    };
    std::optional<Figure> moyenne, pluie, jours1, chauffage, croissance;
    std::optional<long long> part;
};
FaceJours FaceAuJour(const JoursMois& jours, int jusqua, const std::vector<const JoursMois*>& autres);

// The month in brief of a station's month (an/mois, figures ceMois) over its
// days 1 to jusqua, one statement each: its mean temperature (the mean of
// the days' (max. + min.) / 2), its rain and rain days >= 1 mm, its heating
// and growing degree-days, each against the folder's usual for the same
// days of this calendar month; its warmest, coldest and wettest day and
// strongest gust. The usual is taken over the earlier years whose month has
// the figure over at least min(JoursPourMoyenne, jusqua) of those days, from
// their day figures (the mean temperature over all their days, the totals
// and counts as the mean of the years'), and each departure is worked out
// before it is rounded. With enCours, a month in progress, it says "au 17".
std::vector<std::string> BrefStation(const FiguresMois& ceMois, int mois, int jusqua, bool enCours,
                                     const std::vector<MoisStation>& anterieurs, Langue langue);

} // namespace rm::graphe
