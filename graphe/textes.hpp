// Every text that resume-mois-graphe writes for its reader, in French and in
// English, asked for by key: the picture, the page, --help and the messages.
// A text may hold %1 to %9, each replaced by a value of the caller's.
#pragma once

#include "platform/platform.hpp"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace rm::graphe {

enum class Cle : std::uint8_t {
    Jour1,
    JoursN,
    Sur,
    Le,
    LeAutre,
    AHeure,
    Et,
    AutreJour,
    AutresJours,
    Sep,
    Min,
    Max,
    MoyMax,
    MoyMin,
    Gel,
    Total,
    PlusPluvieux,
    JoursPluie,
    Rafale,
    VentMoyen,
    PlusHaut,
    AVerifier,
    PlusHautDans,
    PlusBasDans,
    AvecHors,
    LectureHumSol,
    LectureHumSolTitre,
    SerieDeux,
    JourFigures,
    Groupe,
    Temperature,
    Humidite,
    PluieDuJour,
    PluieDuMois,
    EnergieDuJour,
    Energie,
    VentTitre,
    VentDuMois,
    UVDuJour,
    UV,
    TempSol,
    HumSol,
    TempInt,
    HumInt,
    PressionMer,
    PressionAbs,
    VentDeux,
    VentRafaleSeule,
    VentMoyenSeul,
    DuMinAuMax,
    MinDuJour,
    MaxDuJour,
    Vide,
    SerieVentMoyen,
    SerieRafale,
    Sonde1,
    Sonde2,
    Sonde3,
    Sonde4,
    GenreISS,
    GenreAGR,
    GenreINT,
    GenreBAR,
    TitreMois,
    Stations,
    StationsAucune,
    AucuneMesure,
    NoteVide,
    NoteEnCours,
    AVenir,
    SansValeur,
    AbsentResume,
    JourEnCoursParen,
    HorsEchelle,
    JourEnCours,
    MoisEnChiffres,
    StationsCote,
    ColStation,
    ColJour,
    ChaqueJour,
    NoteWeekend,
    Aucune,
    CmpTempMax,
    CmpTempMin,
    CmpPluie,
    CmpRafale,
    CmpEnergie,
    CmpIntMax,
    CmpIntMin,
    CmpMerMin,
    CmpMerMax,
    ColMin,
    ColMax,
    HorsDuMois,
    PasUneDate,
    HorsEchelleNote,
    AutresLignes,
    FichierIntrouvable,
    ErreurLecture,
    DossierIntrouvable,
    ErreurDossier,
    TropDeCellules,
    TropGrand,
    ImageProvisoire,
    PageProvisoire,
    LImage,
    LaPage,
    ErreurCreation,
    ErreurEcriture,
    ErreurRemplacement,
    ImageNonSupprimee,
    PageNonSupprimee,
    ImageEnPlaceNonDurable,
    PageEnPlaceNonDurable,
    Memoire,
    UnSeulFichier,
    OptionInconnue,
    Ligne,
    Cellule,
    Message,
    RaisonIntrouvable,
    RaisonNom,
    RaisonTrop,
    RaisonAcces,
    RaisonDescripteur,
    RaisonLecteur,
    RaisonDisque,
    RaisonEcritureDisque,
    RaisonLectureDisque,
    RaisonErreur,
    Usage,
    NbCles
};

// The text of the key in the language.
std::string_view Mot(Langue langue, Cle cle);

// The text of the key with %1, %2, ... replaced by the values in order.
std::string Phrase(Langue langue, Cle cle, std::initializer_list<std::string_view> valeurs);

// "3" in French, "3rd" in English: a day of the month as it follows "le" or "the".
std::string Quantieme(Langue langue, int jour);

// "janvier" or "January"; mois from 1.
std::string_view NomMois(Langue langue, int mois);

// "dim." or "Sun" for jour 0 (Sunday) to 6.
std::string_view NomJourSemaine(Langue langue, int jour);

// The decimal separator: "," in French, "." in English.
char SeparateurDecimal(Langue langue);

// The language's tag for HTML's lang: "fr", "en".
std::string_view Balise(Langue langue);

} // namespace rm::graphe
