/*
 * Holds the program's wording in French and English and turns a key into text. Mot indexes one
 * constant table by the key and picks the language's column; Phrase takes its template from Mot
 * and puts the caller's values in place of %1, %2 and so on; TexteRefus turns an error into a key
 * and two values and goes through Phrase. The other functions give what else differs by language:
 * ordinals, month and weekday names, decimal mark, language code. All data is constant, so calls
 * need no setup or order. Any language value other than Anglais gives French.
 */
#include "graphe/textes.hpp"

#include <cstddef>

namespace rm::graphe {

namespace {

// A row of the table. The fields are filled by position, key then French then English, so two
// texts exchanged would still compile and show the wrong language. Both texts are views of string
// literals, which live as long as the program: a row owns nothing, and a view handed out by Mot
// stays valid after the call.
struct Entree {
    // Not read when a text is looked up, as Mot goes by the row's position. It serves DansLOrdre,
    // which compares it with that position at compile time. A key inserted in the middle of Cle
    // needs its row inserted at the same place in the table.
    Cle cle;
    // The two texts may use different placeholders for one list of values. In CtxLeDate French
    // reads %1 to %4 and English %1, %4, %5 and %6, so six values are needed to serve both. Spaces
    // at either end belong to the text, as in "min. " or " (sur %1)", so that such a piece can be
    // appended as it is. Where one French wording has two in English there are two keys: Le and
    // LeAutre are both "le %1", but "on the %1" and "the %1".
    std::string_view fr, en;
};

// One row per key, in the keys' order (checked below).
constexpr Entree Table[] = {
    {Cle::Jour1, "%1 jour", "%1 day"},
    {Cle::JoursN, "%1 jours", "%1 days"},
    {Cle::Sur, " (sur %1)", " (over %1)"},
    {Cle::Le, "le %1", "on the %1"},
    {Cle::LeAutre, "le %1", "the %1"},
    {Cle::AHeure, " \u00e0 %1", " at %1"},
    {Cle::Et, " et ", " and "},
    {Cle::AutreJour, "%1 autre jour", "%1 other day"},
    {Cle::AutresJours, "%1 autres jours", "%1 other days"},
    {Cle::Sep, " ; ", "; "},
    {Cle::Min, "min. ", "min. "},
    {Cle::Max, "max. ", "max. "},
    {Cle::MoyMax, "moyenne des max. ", "mean of the max. "},
    {Cle::MoyMin, "moyenne des min. ", "mean of the min. "},
    {Cle::Gel, "jours de gel (min. \u2264\u00a0%1) : %2", "frost days (min. \u2264\u00a0%1): %2"},
    {Cle::Total, "total : %1", "total: %1"},
    {Cle::PlusPluvieux, " ; jour le plus pluvieux : %1", "; wettest day: %1"},
    {Cle::JoursPluie, "jours de pluie : %1 (\u2265\u00a0%2) ; %3 (\u2265\u00a0%4) ; %5 (\u2265\u00a0%6)", "rain days: %1 (\u2265\u00a0%2); %3 (\u2265\u00a0%4); %5 (\u2265\u00a0%6)"},
    {Cle::Rafale, "plus forte rafale : %1", "strongest gust: %1"},
    {Cle::VentMoyen, "plus fort vent moyen : %1", "strongest average wind: %1"},
    {Cle::PlusHaut, "le plus haut : %1", "highest: %1"},
    {Cle::AvecHors, " (avec %1 \u00e0 v\u00e9rifier)", " (including %1 to be checked)"},
    {Cle::LectureHumSol, "en %1 : plus le chiffre est haut, plus le sol est sec", "in %1: the higher the figure, the drier the soil"},
    {Cle::LectureHumSolTitre, " (plus haut = sol plus sec)", " (higher = drier soil)"},
    {Cle::SerieDeux, "%1 : %2", "%1: %2"},
    {Cle::JourFigures, "%1 %2 : %3", "%1 %2: %3"},
    {Cle::Groupe, "%1 (sur %2)", "%1 (over %2)"},
    {Cle::Temperature, "Temp\u00e9rature", "Temperature"},
    {Cle::Humidite, "Humidit\u00e9", "Humidity"},
    {Cle::PluieDuJour, "Pluie du jour", "Daily rain"},
    {Cle::PluieDuMois, "Pluie du mois", "Rain of the month"},
    {Cle::EnergieDuJour, "\u00c9nergie solaire du jour", "Daily solar energy"},
    {Cle::Energie, "\u00c9nergie solaire", "Solar energy"},
    {Cle::VentTitre, "Vent : ", "Wind: "},
    {Cle::VentDuMois, "Vent du mois", "Wind of the month"},
    {Cle::UVDuJour, "Indice UV maximal du jour", "Daily highest UV index"},
    {Cle::UV, "Indice UV", "UV index"},
    {Cle::TempSol, "Temp\u00e9ratures du sol", "Soil temperatures"},
    {Cle::HumSol, "Humidit\u00e9s du sol", "Soil moistures"},
    {Cle::TempInt, "Temp\u00e9rature int\u00e9rieure", "Indoor temperature"},
    {Cle::HumInt, "Humidit\u00e9 int\u00e9rieure", "Indoor humidity"},
    {Cle::PressionMer, "Pression au niveau de la mer", "Sea-level pressure"},
    {Cle::PressionAbs, "Pression absolue", "Absolute pressure"},
    {Cle::VentDeux, "plus forte moyenne et plus forte rafale du jour", "day's strongest average and strongest gust"},
    {Cle::VentRafaleSeule, "plus forte rafale du jour", "day's strongest gust"},
    {Cle::VentMoyenSeul, "plus forte moyenne du jour", "day's strongest average"},
    {Cle::DuMinAuMax, ", du minimum au maximum du jour", ", daily minimum to maximum"},
    {Cle::MinDuJour, ", minimum du jour", ", daily minimum"},
    {Cle::MaxDuJour, ", maximum du jour", ", daily maximum"},
    {Cle::Vide, "", ""},
    {Cle::SerieVentMoyen, "vent moyen", "average wind"},
    {Cle::SerieRafale, "rafale", "gust"},
    {Cle::Sonde1, "sonde 1", "probe 1"},
    {Cle::Sonde2, "sonde 2", "probe 2"},
    {Cle::Sonde3, "sonde 3", "probe 3"},
    {Cle::Sonde4, "sonde 4", "probe 4"},
    {Cle::GenreISS, "station ext\u00e9rieure", "outdoor station"},
    {Cle::GenreAGR, "sol", "soil"},
    {Cle::GenreINT, "int\u00e9rieur", "indoor"},
    {Cle::GenreBAR, "barom\u00e8tre", "barometer"},
    {Cle::TitreMois, "R\u00e9sum\u00e9 du mois : %1 %2", "Month summary: %1 %2"},
    {Cle::Stations, "Stations :", "Stations:"},
    {Cle::StationsAucune, "Stations : aucune", "Stations: none"},
    {Cle::AucuneMesure, ", aucune mesure ce mois", ", no measurement this month"},
    {Cle::NoteVide, "Un jour sans valeur est laiss\u00e9 vide ; fond gris : jour absent du r\u00e9sum\u00e9.", "A day without a figure is left empty; grey background: a day missing from the summary."},
    {Cle::NoteEnCours, "Mois en cours : le %1 est le jour en cours (cadre pointill\u00e9), ses chiffres sont partiels ; les jours suivants, \u00e0 venir, sont laiss\u00e9s en blanc.", "Month in progress: the %1 is the day in progress (dotted frame), its figures are partial; the days after it, still to come, are left blank."},
    {Cle::AVenir, "\u00e0 venir", "to come"},
    {Cle::SansValeur, "sans valeur", "no figure"},
    {Cle::AbsentResume, "absent du r\u00e9sum\u00e9", "missing from the summary"},
    {Cle::JourEnCoursParen, " (jour en cours)", " (day in progress)"},
    {Cle::JourEnCours, "jour en cours", "day in progress"},
    {Cle::MoisEnChiffres, "Le mois en chiffres", "The month in numbers"},
    {Cle::StationsCote, "Les stations c\u00f4te \u00e0 c\u00f4te", "The stations side by side"},
    {Cle::ColStation, "station", "station"},
    {Cle::ColJour, "jour", "day"},
    {Cle::ChaqueJour, "Chaque jour en chiffres", "Every day in numbers"},
    {Cle::NoteWeekend, "Sous chaque panneau, un jour sur deux est num\u00e9rot\u00e9 ; un trait sous le jour marque le samedi et le dimanche.", "Under each panel every other day is numbered; a bar under the day marks Saturday and Sunday."},
    {Cle::Aucune, "aucune", "none"},
    {Cle::CmpTempMax, "temp\u00e9rature max.", "highest temperature"},
    {Cle::CmpTempMin, "temp\u00e9rature min.", "lowest temperature"},
    {Cle::CmpPluie, "pluie du mois", "rain of the month"},
    {Cle::CmpRafale, "plus forte rafale", "strongest gust"},
    {Cle::CmpEnergie, "\u00e9nergie solaire", "solar energy"},
    {Cle::CmpIntMax, "int\u00e9rieur max.", "indoor max."},
    {Cle::CmpIntMin, "int\u00e9rieur min.", "indoor min."},
    {Cle::CmpMerMin, "pression mer min.", "lowest sea-level pressure"},
    {Cle::CmpMerMax, "pression mer max.", "highest sea-level pressure"},
    {Cle::CmpTempMoy, "temp\u00e9rature moyenne", "mean temperature"},
    {Cle::CmpSolMax, "sol max. (sonde 1)", "soil max. (probe 1)"},
    {Cle::CmpSolMin, "sol min. (sonde 1)", "soil min. (probe 1)"},
    {Cle::CmpHumSolMax, "humidit\u00e9 du sol max. (sonde 1)", "soil moisture max. (probe 1)"},
    {Cle::CmpHumSolMin, "humidit\u00e9 du sol min. (sonde 1)", "soil moisture min. (probe 1)"},
    {Cle::CmpHumIntMax, "humidit\u00e9 int\u00e9rieure max.", "indoor humidity max."},
    {Cle::CmpHumIntMin, "humidit\u00e9 int\u00e9rieure min.", "indoor humidity min."},
    {Cle::CmpStationsGenre, "Les stations c\u00f4te \u00e0 c\u00f4te : %1", "The stations side by side: %1"},
    {Cle::CapteurAbsent, "%1 : aucune mesure ce mois-ci", "%1: no measurement this month"},
    {Cle::ColMin, " min.", " min."},
    {Cle::ColMax, " max.", " max."},
    {Cle::HorsDuMois, "%1 : hors du mois, non dessin\u00e9", "%1: outside the month, not drawn"},
    {Cle::PasUneDate, "ligne %1 : \"%2\" n'est pas une date, non dessin\u00e9e", "line %1: \"%2\" is not a date, not drawn"},
    {Cle::HorsEchelleNote, "%1 : %2 %3 hors de l'\u00e9chelle, non dessin\u00e9", "%1: %2 %3 beyond any scale, not drawn"},
    {Cle::AutresLignes, "... et %1 autres lignes non dessin\u00e9es", "... and %1 more lines not drawn"},
    {Cle::FichierIntrouvable, "Fichier introuvable : %1\n", "File not found: %1\n"},
    {Cle::ErreurLecture, "Erreur de lecture du fichier : %1 (%2)\n", "Cannot read the file: %1 (%2)\n"},
    {Cle::DossierIntrouvable, "Dossier introuvable : %1\n", "Folder not found: %1\n"},
    {Cle::ErreurDossier, "Erreur d'ouverture du dossier : %1 (%2)\n", "Cannot open the folder: %1 (%2)\n"},
    {Cle::ErreurCompte, "Impossible d'agir en tant que propri\u00e9taire du dossier : %1 (%2), aucun fichier touch\u00e9\n",
     "Cannot act as the folder's owner: %1 (%2), no file touched\n"},
    {Cle::TropDeCellules, "%1, ligne 1 : plus de %2 cellules, ce n'est pas un resume\n", "%1, line 1: more than %2 cells, this is not a summary\n"},
    {Cle::TropGrand, "%1 : plus de %2 octets apres la ligne des stations, plus que tout resume d'un mois\n", "%1: more than %2 bytes after the station row, more than any summary of a month\n"},
    {Cle::ImageProvisoire, "l'image provisoire", "the temporary picture"},
    {Cle::PageProvisoire, "la page provisoire", "the temporary page"},
    {Cle::LImage, "l'image", "the picture"},
    {Cle::LaPage, "la page", "the page"},
    {Cle::ErreurCreation, "Erreur de creation de %1 : %2 (%3)\n", "Cannot create %1: %2 (%3)\n"},
    {Cle::ErreurEcriture, "Erreur d'ecriture de %1 : %2 (%3)\n", "Cannot write %1: %2 (%3)\n"},
    {Cle::ErreurRemplacement, "Erreur de remplacement de %1 : %2 (%3)\n", "Cannot replace %1: %2 (%3)\n"},
    {Cle::ImageNonSupprimee, "Image provisoire non supprimee : %1 (%2)\n", "Temporary picture not removed: %1 (%2)\n"},
    {Cle::PageNonSupprimee, "Page provisoire non supprimee : %1 (%2)\n", "Temporary page not removed: %1 (%2)\n"},
    {Cle::ImageEnPlaceNonDurable, "Image remplacee, mais le dossier n'a pu etre ecrit sur le disque : %1 (%2) ; la nouvelle image est en place, un arret brutal du systeme pourrait la perdre\n", "Picture replaced, but the folder could not be written to disk: %1 (%2); the new picture is in place, a crash of the system could lose it\n"},
    {Cle::PageEnPlaceNonDurable, "Page remplacee, mais le dossier n'a pu etre ecrit sur le disque : %1 (%2) ; la nouvelle page est en place, un arret brutal du systeme pourrait la perdre\n", "Page replaced, but the folder could not be written to disk: %1 (%2); the new page is in place, a crash of the system could lose it\n"},
    {Cle::Memoire, "Memoire insuffisante pour dessiner : %1\n", "Not enough memory to draw: %1\n"},
    {Cle::UnSeulFichier, "Un seul fichier a la fois.\n\n", "One file at a time.\n\n"},
    {Cle::OptionInconnue, "Option inconnue : %1\n\n", "Unknown option: %1\n\n"},
    {Cle::Ligne, "%1, ligne %2", "%1, line %2"},
    {Cle::Cellule, ", cellule %1 (colonne %2)", ", cell %1 (column %2)"},
    {Cle::Message, " : %1\n", ": %1\n"},
    {Cle::RaisonIntrouvable, "introuvable", "not found"},
    {Cle::RaisonNom, "nom ou chemin incorrect", "invalid name or path"},
    {Cle::RaisonTrop, "trop de fichiers ouverts", "too many open files"},
    {Cle::RaisonAcces, "acces refuse", "access denied"},
    {Cle::RaisonDescripteur, "descripteur incorrect", "invalid handle"},
    {Cle::RaisonLecteur, "lecteur inconnu", "unknown drive"},
    {Cle::RaisonDisque, "disque plein", "disk full"},
    {Cle::RaisonEcritureDisque, "erreur d'ecriture du disque", "disk write error"},
    {Cle::RaisonLectureDisque, "erreur de lecture du disque", "disk read error"},
    {Cle::RaisonAutreCompte, "appartient a un autre compte", "belongs to another account"},
    {Cle::RaisonVerrouille, "verrouille par un autre programme", "locked by another program"},
    {Cle::RaisonErreur, "erreur %1", "error %1"},
    {Cle::Usage, "Usage : resume-mois-graphe [FICHIER.csv | --tous]\n\nDessine un resume mensuel Resume-Mois_AAAA-MM.csv en une image SVG,\nResume-Mois_AAAA-MM.svg, et une page, Resume-Mois_AAAA-MM.html, ecrites a\ncote du resume ; une image ou une page plus ancienne est remplacee, et\ngardee si la nouvelle ne peut etre faite. Le resume n'est jamais modifie.\nLes resumes des mois precedents du meme dossier (jusqu'a 1 200 mois)\ndonnent les comparaisons et les records du dossier.\n\nUn resume nomme Resume-Mois_AAAA-MM.csv fait partie du site du dossier :\nsa page renvoie aux mois voisins, a l'annee et a l'index ; le mois\nprecedent est redessine ; le rapport texte du mois (.txt), la page et le\nrapport de l'annee (Resume-Annee_AAAA.html, .txt) et l'index\n(Resume-Index.html) sont ecrits aussi.\n\nSans argument : le resume de la periode en cours, dans le dossier courant,\nchoisi comme le fait resume-mois (le mois en cours ; le 1er du mois, le\nmois precedent).\n\n  --tous   dessine tout le site du dossier courant : chaque resume, chaque\n           annee et l'index ; un resume illisible est signale et ignore\n  --help   affiche ce texte\n\nStatut de sortie : 0 image et page ecrites (avec --tous, tout le site) ;\n1 resume introuvable, illisible ou qui n'est pas un resume, ou image ou\npage non ecrite (message sur la sortie d'erreur) ; 2 ligne de commande\nincorrecte.\n", "Usage: resume-mois-graphe [FILE.csv | --tous]\n\nDraws a monthly summary Resume-Mois_YYYY-MM.csv as an SVG picture,\nResume-Mois_YYYY-MM.svg, and a page, Resume-Mois_YYYY-MM.html, written\nbeside the summary; an older picture or page is replaced, and kept when\nthe new one cannot be made. The summary is never changed. The summaries\nof the earlier months in the same folder (up to 1,200 months) give the\ncomparisons and the folder's records.\n\nA summary named Resume-Mois_YYYY-MM.csv is part of the folder's site: its\npage links to the neighbouring months, the year and the index; the month\nbefore is drawn again; the month's text report (.txt), the year's page and\nreport (Resume-Annee_YYYY.html, .txt) and the index (Resume-Index.html)\nare written too.\n\nWithout an argument: the summary of the current period, in the current\nfolder, chosen as resume-mois chooses it (the current month; on the 1st,\nthe month before).\n\n  --tous   draws the current folder's whole site: every summary, every\n           year and the index; an unreadable summary is noted, left out\n  --help   prints this text\n\nExit status: 0 picture and page written (with --tous, the whole site);\n1 summary missing, unreadable or not a summary, or picture or page not\nwritten (a message on standard error); 2 wrong command line.\n"},
    {Cle::CtxSeuils, "Seuils et degr\u00e9s-jours", "Thresholds and degree-days"},
    {Cle::CtxSansDegel, "jours sans d\u00e9gel (max. \u2264\u00a00\u202f\u00b0C)", "days without thaw (max. \u2264\u00a00\u202f\u00b0C)"},
    {Cle::CtxFortesGelees, "fortes gel\u00e9es (min. \u2264\u00a0\u22125\u202f\u00b0C)", "hard frosts (min. \u2264\u00a0\u22125\u202f\u00b0C)"},
    {Cle::CtxChaleur, "jours de chaleur (max. \u2265\u00a025\u202f\u00b0C)", "warm days (max. \u2265\u00a025\u202f\u00b0C)"},
    {Cle::CtxForteChaleur, "jours de forte chaleur (max. \u2265\u00a030\u202f\u00b0C)", "hot days (max. \u2265\u00a030\u202f\u00b0C)"},
    {Cle::CtxNuitsTropicales, "nuits tropicales (min. \u2265\u00a020\u202f\u00b0C)", "tropical nights (min. \u2265\u00a020\u202f\u00b0C)"},
    {Cle::CtxChauffage, "degr\u00e9s-jours de chauffage (base 18\u202f\u00b0C)", "heating degree-days (base 18\u202f\u00b0C)"},
    {Cle::CtxCroissance, "degr\u00e9s-jours de croissance (base 10\u202f\u00b0C)", "growing degree-days (base 10\u202f\u00b0C)"},
    {Cle::CtxCompare1, "Compar\u00e9 aux mois du dossier (%1 mois)", "Compared with the folder's months (%1 month)"},
    {Cle::CtxCompare, "Compar\u00e9 aux mois du dossier (%1 mois)", "Compared with the folder's months (%1 months)"},
    {Cle::CtxMoyenneDe, "moyenne de %1", "%1 mean"},
    {Cle::CtxEcart, "\u00e9cart \u00e0 la moyenne", "difference from the mean"},
    {Cle::CtxAn1, "%1 (%2 an)", "%1 (%2 year)"},
    {Cle::CtxAnsN, "%1 (%2 ans)", "%1 (%2 years)"},
    {Cle::CtxMoyMax, "moyenne des max.", "mean of the max."},
    {Cle::CtxMoyMin, "moyenne des min.", "mean of the min."},
    {Cle::CtxMaxHaut, "max. le plus haut", "highest max."},
    {Cle::CtxMinBas, "min. le plus bas", "lowest min."},
    {Cle::CtxPluie, "total de pluie", "rain total"},
    {Cle::CtxJoursPluie1, "jours de pluie \u2265\u00a01\u202fmm", "rain days \u2265\u00a01\u202fmm"},
    {Cle::CtxRafale, "plus forte rafale", "strongest gust"},
    {Cle::CtxGel, "jours de gel (min. \u2264\u00a00\u202f\u00b0C)", "frost days (min. \u2264\u00a00\u202f\u00b0C)"},
    {Cle::CtxEnergie, "\u00e9nergie solaire", "solar energy"},
    {Cle::CtxRecords, "Records du dossier", "The folder's records"},
    {Cle::CtxJourPluvieux, "jour le plus pluvieux", "wettest day"},
    {Cle::CtxMoisPluvieux, "mois le plus pluvieux", "wettest month"},
    {Cle::CtxMoisSec, "mois le plus sec", "driest month"},
    {Cle::CtxEnMois, "en %1", "in %1"},
    {Cle::CtxTousMois, "tous mois", "all months"},
    {Cle::CtxLeDate, "%1 le %2/%3/%4", "%1 on %6 %5 %4"},
    {Cle::CtxEnMoisAn, "%1 en %2 %3", "%1 in %2 %3"},
    {Cle::CtxNouveau, ", nouveau record du dossier", ", new record of the folder"},
    {Cle::CtxEgale, ", record du dossier \u00e9gal\u00e9", ", the folder's record equalled"},
    {Cle::CtxNouveauACeJour, ", le plus pluvieux \u00e0 ce jour", ", the wettest so far"},
    {Cle::CtxEgaleACeJour, ", record du dossier \u00e9gal\u00e9 \u00e0 ce jour", ", the folder's record equalled so far"},
    {Cle::CtxPremierMois, ", premier mois de %1 du dossier", ", the folder's first %1"},
    {Cle::CtxPremier, ", premier du dossier", ", the folder's first"},
    {Cle::CtxAucun, "aucun", "none"},
    {Cle::CtxDouteux, " (%1 \u00e0 v\u00e9rifier)", " (%1 to be checked)"},
    {Cle::CtxIllisible, "%1 : illisible, ignor\u00e9", "%1: unreadable, left out"},
    {Cle::CtxAutreCompte, "%1 : appartient \u00e0 un autre compte, ignor\u00e9", "%1: belongs to another account, left out"},
    {Cle::CtxVerrouille, "%1 : verrouill\u00e9, ignor\u00e9", "%1: locked, left out"},
    {Cle::CtxAutresIgnores, "... et %1 autres r\u00e9sum\u00e9s ignor\u00e9s", "... and %1 more summaries left out"},
    {Cle::CtxDatesMoisJour, "dates lues mois/jour", "dates read month/day"},
    {Cle::CtxCumul, "cumul du mois (%1, \u00e9chelle de droite)", "the month's running total (%1, right-hand scale)"},
    {Cle::CtxCumulNormal, "cumul habituel du dossier", "the folder's usual running total"},
    {Cle::CtxMoyenneMois, "%1, moyenne de ce mois : %2", "%1, this month's mean: %2"},
    {Cle::CtxCellule, "%1 : %2", "%1: %2"},
    {Cle::CtxTiret, " \u2014 ", " \u2014 "},
    {Cle::QImpossible, " (impossible, non compt\u00e9)", " (impossible, not counted)"},
    {Cle::QSuspect, " (\u00e0 v\u00e9rifier)", " (to be checked)"},
    {Cle::QCelluleImpossible, " \u26a0", " \u26a0"},
    {Cle::QCelluleSuspect, " ?", " ?"},
    {Cle::QSans, "sans %1", "without %1"},
    {Cle::QSansJour, "le %1 : %2 impossible", "the %1: %2 impossible"},
    {Cle::QAucunUtilisable, "aucun chiffre utilisable : le capteur n'a donn\u00e9 que des chiffres impossibles",
     "no usable figure: the sensor gave only impossible figures"},
    {Cle::QLegende, "\u26a0 : chiffre impossible, non compt\u00e9 ; ? : chiffre \u00e0 v\u00e9rifier (un pic contre les jours voisins), compt\u00e9",
     "\u26a0: impossible figure, not counted; ?: figure to be checked (a spike against the days around it), counted"},
    {Cle::QComptesSans, "laiss\u00e9s de c\u00f4t\u00e9", "left out"},
    {Cle::QComptesAvec, "compt\u00e9s, \u00e0 v\u00e9rifier", "counted, to be checked"},
    {Cle::BrefTitre, "Le mois en bref", "The month in brief"},
    {Cle::BrefAu, "au %1 : ", "to the %1: "},
    {Cle::BrefTemp, "temp\u00e9rature moyenne %1", "mean temperature %1"},
    {Cle::BrefPluie, "pluie %1", "rain %1"},
    {Cle::BrefJoursPluie, "jours de pluie \u2265\u00a01\u202fmm : %1", "rain days \u2265\u00a01\u202fmm: %1"},
    {Cle::BrefChauffage, "degr\u00e9s-jours de chauffage %1", "heating degree-days %1"},
    {Cle::BrefCroissance, "degr\u00e9s-jours de croissance %1", "growing degree-days %1"},
    {Cle::BrefNormale, ", normale du dossier%1 : %2 sur %3, \u00e9cart %4", ", the folder's usual%1: %2 over %3, departure %4"},
    {Cle::BrefPartNormale, ", %1\u00a0% de la normale du dossier%2 (%3 sur %4)", ", %1\u00a0% of the folder's usual%2 (%3 over %4)"},
    {Cle::BrefNormaleAu, " au %1", " to the %1"},
    {Cle::BrefAn, "%1\u00a0an", "%1\u00a0year"},
    {Cle::BrefAns, "%1\u00a0ans", "%1\u00a0years"},
    {Cle::BrefChaud, "jour le plus chaud : %1", "warmest day: %1"},
    {Cle::BrefFroid, "jour le plus froid : %1", "coldest day: %1"},
    {Cle::BrefPluvieux, "jour le plus pluvieux : %1", "wettest day: %1"},
    {Cle::BrefRafale, "plus forte rafale : %1", "strongest gust: %1"},
    {Cle::RefusFichierVide, "fichier vide: ce n'est pas un resume", "empty file: not a summary"},
    {Cle::RefusEnteteCoupee, "fin du fichier avant la fin des six lignes d'en-tete: ce n'est pas un resume", "end of the file before the end of the six header rows: not a summary"},
    {Cle::RefusAucunJour, "aucune ligne de jour", "no day line"},
    {Cle::RefusLigneVide, "ligne vide", "empty line"},
    {Cle::RefusSansPointVirgule, "la ligne ne finit pas par \";\": ce n'est pas un resume", "the line does not end in \";\": not a summary"},
    {Cle::RefusTropDeCellules, "plus de %1 cellules: ce n'est pas un resume", "more than %1 cells: not a summary"},
    {Cle::RefusNomAttendu, "un nom de station est attendu", "a station's name is expected"},
    {Cle::RefusStationInconnue, "\"%1\" n'est pas une station connue", "\"%1\" is not a known station"},
    {Cle::RefusTropDeStations, "plus de %1 stations", "more than %1 stations"},
    {Cle::RefusLargeur, "%1 cellules au lieu de %2 comme la ligne 3", "%1 cells instead of %2 as in row 3"},
    {Cle::RefusTraitAttendu, "un trait \"%1\" est attendu", "a dash \"%1\" is expected"},
    {Cle::RefusDateAttendue, "\"%1\" est attendu", "\"%1\" is expected"},
    {Cle::RefusCelluleVide, "une cellule vide est attendue", "an empty cell is expected"},
    {Cle::RefusColonneInconnue, "colonne \"%1\" inconnue, ou hors de sa place, pour \"%2\" (lignes 3 a 5)", "column \"%1\" unknown, or out of its place, for \"%2\" (rows 3 to 5)"},
    {Cle::RefusPasUneFigure, "\"%1\" n'est ni un nombre ni \"%2\"", "\"%1\" is neither a number nor \"%2\""},
    {Cle::RefusMoisInconnu, "aucune ligne de jour ne porte une date: le mois du dessin est inconnu", "no day line names a date: the month to draw is unknown"},
    {Cle::SiteNav, "Le site de la station", "The station's site"},
    {Cle::SitePrecedent, "\u2190 %1", "\u2190 %1"},
    {Cle::SiteSuivant, "%1 \u2192", "%1 \u2192"},
    {Cle::SiteAnnee, "l\u2019ann\u00e9e %1", "the year %1"},
    {Cle::SiteIndex, "tous les mois", "every month"},
    {Cle::SiteRapport, "en texte", "as text"},
    {Cle::RapTitreMois, "R\u00c9SUM\u00c9 CLIMATOLOGIQUE MENSUEL", "MONTHLY CLIMATOLOGICAL SUMMARY"},
    {Cle::RapTitreAnnee, "R\u00c9SUM\u00c9 CLIMATOLOGIQUE ANNUEL", "ANNUAL CLIMATOLOGICAL SUMMARY"},
    {Cle::RapStation, "Station : %1", "Station: %1"},
    {Cle::RapPeriode, "P\u00e9riode : %1", "Period: %1"},
    {Cle::RapUnites, "Unit\u00e9s : temp\u00e9rature %1, degr\u00e9s-jours base 18 %1, pluie %2, vent %3", "Units: temperature %1, degree-days base 18 %1, rain %2, wind %3"},
    {Cle::RapDefMois, "MOY. = (MIN. + MAX.) / 2 ; DJCH, DJCL = degr\u00e9s-jours de chauffage, de climatisation ; VENT = plus forte moyenne du jour", "MEAN = (LOW + HIGH) / 2; HDD, CDD = heating, cooling degree-days; WIND = day's strongest average"},
    {Cle::RapDefAnnee, "MOY. = moyenne des (MIN. + MAX.) / 2 ; X\u226530, X\u22640 : jours de max. \u2265 30, \u2264 0 ; N\u22640, N\u2264-20 : jours de min. \u2264 0, \u2264 \u221220 ; P\u2265.2, P\u22651, P\u226510 : jours de pluie \u2265 0.2, 1, 10", "MEAN = mean of (LOW + HIGH) / 2; X\u226530, X\u22640: days with high \u2265 30, \u2264 0; N\u22640, N\u2264-20: days with low \u2264 0, \u2264 \u221220; R\u2265.2, R\u22651, R\u226510: days with rain \u2265 0.2, 1, 10"},
    {Cle::RapJour, "JOUR", "DAY"},
    {Cle::RapMoy, "MOY.", "MEAN"},
    {Cle::RapMax, "MAX.", "HIGH"},
    {Cle::RapHeure, "HEURE", "TIME"},
    {Cle::RapMin, "MIN.", "LOW"},
    {Cle::RapDjCh, "DJCH", "HDD"},
    {Cle::RapDjCl, "DJCL", "CDD"},
    {Cle::RapPluie, "PLUIE", "RAIN"},
    {Cle::RapVent, "VENT", "WIND"},
    {Cle::RapRafale, "RAFALE", "GUST"},
    {Cle::RapMois, "MOIS", "MONTH"},
    {Cle::RapMoyMax, "MOYMAX", "MEANHI"},
    {Cle::RapMoyMin, "MOYMIN", "MEANLO"},
    {Cle::RapX30, "X\u226530", "X\u226530"},
    {Cle::RapX0, "X\u22640", "X\u22640"},
    {Cle::RapN0, "N\u22640", "N\u22640"},
    {Cle::RapN20, "N\u2264-20", "N\u2264-20"},
    {Cle::RapP02, "P\u2265.2", "R\u2265.2"},
    {Cle::RapP1, "P\u22651", "R\u22651"},
    {Cle::RapP10, "P\u226510", "R\u226510"},
    {Cle::RapLigneMoy, "MOY.", "MEAN"},
    {Cle::RapLigneExt, "EXTR.", "EXTR."},
    {Cle::RapLigneTotal, "TOTAL", "TOTAL"},
    {Cle::RapAnnee, "ANN\u00c9E", "YEAR"},
    {Cle::RapLe, "le %1", "on %1"},
    {Cle::RapCompteMax30, "jours de max. \u2265 30 %1", "days with high \u2265 30 %1"},
    {Cle::RapCompteMax0, "jours de max. \u2264 0 %1", "days with high \u2264 0 %1"},
    {Cle::RapCompteMin0, "jours de min. \u2264 0 %1", "days with low \u2264 0 %1"},
    {Cle::RapCompteMin20, "jours de min. \u2264 \u221220 %1", "days with low \u2264 \u221220 %1"},
    {Cle::RapComptePluie02, "jours de pluie \u2265 0.2 %1", "days with rain \u2265 0.2 %1"},
    {Cle::RapComptePluie1, "jours de pluie \u2265 1 %1", "days with rain \u2265 1 %1"},
    {Cle::RapComptePluie10, "jours de pluie \u2265 10 %1", "days with rain \u2265 10 %1"},
    {Cle::RapImpossible, "! chiffre impossible (hors des limites de la grandeur) : cit\u00e9, compt\u00e9 nulle part", "! impossible figure (beyond the quantity's limits): quoted, counted nowhere"},
    {Cle::RapSuspect, "? chiffre \u00e0 v\u00e9rifier (un pic contre ses deux voisins), ou ce qui le compte : compt\u00e9", "? figure to be checked (a spike against both neighbours), or what counts it: counted"},
    {Cle::RapEnCours, "Mois en cours : jusqu\u2019au %1, jour en cours", "Month in progress: to the %1, the day in progress"},
    {Cle::RapAnneeEnCours, "Ann\u00e9e en cours : jusqu\u2019en %1", "Year in progress: to %1"},
    {Cle::RapMoisComptes, "Moyennes et totaux de l\u2019ann\u00e9e sur les mois d\u2019au moins 20 jours : temp\u00e9rature %1, pluie %2", "The year's means and totals over the months of at least 20 days: temperature %1, rain %2"},
    {Cle::RapAnneeAuJour, "Ann\u00e9e en cours : jusqu\u2019au %1 %2, jour en cours ; * : le mois en cours, sur ses jours \u00e0 ce jour", "Year in progress: to %2 %1, the day in progress; *: the month in progress, over its days so far"},
    {Cle::RapMoisComptesAu, "Moyennes et totaux de l\u2019ann\u00e9e sur les mois d\u2019au moins 20 jours et le mois en cours sur ses jours \u00e0 ce jour (au moins %3) : temp\u00e9rature %1, pluie %2", "The year's means and totals over the months of at least 20 days and the month in progress over its days so far (at least %3): temperature %1, rain %2"},
    {Cle::RapAucuneStation, "Aucune station ext\u00e9rieure dans ce r\u00e9sum\u00e9.", "No outdoor station in this summary."},
    {Cle::AnTitre, "R\u00e9sum\u00e9 de l\u2019ann\u00e9e %1", "Year summary: %1"},
    {Cle::AnEnCours, "Ann\u00e9e en cours : ses mois jusqu\u2019en %1, compar\u00e9s aux m\u00eames mois des autres ann\u00e9es du dossier.", "Year in progress: its months to %1, compared with the same months of the folder's other years."},
    {Cle::AnEnCoursAu, "Ann\u00e9e en cours : ses mois jusqu\u2019au %1 %2, compar\u00e9s aux m\u00eames mois des autres ann\u00e9es du dossier ; %2, en cours, et l\u2019ann\u00e9e \u00e0 ce jour compar\u00e9s sur les m\u00eames jours, du 1er au %1 (mois d\u2019au moins %3 de ces jours).", "Year in progress: its months to %2 %1, compared with the same months of the folder's other years; %2, in progress, and the year to date compared over the same days, the 1st to the %1 (months with at least %3 of those days)."},
    {Cle::AnUsuel, "L\u2019usuel d\u2019un mois est la moyenne de ce mois sur les autres ann\u00e9es du dossier (mois d\u2019au moins 20 jours).", "A month's usual is that month's mean over the folder's other years (months of at least 20 days)."},
    {Cle::AnMoisTable, "Les mois de %1", "The months of %1"},
    {Cle::AnColMois, "mois", "month"},
    {Cle::AnColMoy, "temp. moyenne (\u00b0C)", "mean temp. (\u00b0C)"},
    {Cle::AnColEcart, "\u00e9cart \u00e0 l\u2019usuel", "departure from usual"},
    {Cle::AnColMoyMax, "moyenne des max.", "mean of the max."},
    {Cle::AnColMoyMin, "moyenne des min.", "mean of the min."},
    {Cle::AnColMaxMax, "max. le plus haut", "highest max."},
    {Cle::AnColMinMin, "min. le plus bas", "lowest min."},
    {Cle::AnColPluie, "pluie (mm)", "rain (mm)"},
    {Cle::AnColPart, "part de l\u2019usuel", "share of usual"},
    {Cle::AnColJoursPluie, "jours de pluie \u2265 1 mm", "rain days \u2265 1 mm"},
    {Cle::AnColRafale, "plus forte rafale", "strongest gust"},
    {Cle::AnColEnergie, "\u00e9nergie solaire (kWh/m\u00b2)", "solar energy (kWh/m\u00b2)"},
    {Cle::AnColGel, "jours de gel", "frost days"},
    {Cle::AnColChauffage, "degr\u00e9s-jours de chauffage", "heating degree-days"},
    {Cle::AnColCroissance, "degr\u00e9s-jours de croissance", "growing degree-days"},
    {Cle::AnLigneAnnee, "l\u2019ann\u00e9e", "the year"},
    {Cle::AnLigneADate, "l\u2019ann\u00e9e \u00e0 ce jour", "the year to date"},
    {Cle::AnSurMois, "%1 (sur %2 mois)", "%1 (over %2 months)"},
    {Cle::AnRecords, "Les extr\u00eames de %1", "The extremes of %1"},
    {Cle::AnRecordDossier, "record du dossier", "folder's record"},
    {Cle::AnACeJour, "%1, \u00e0 ce jour", "%1, so far"},
    {Cle::AnMoisAu, "%1 (au %2)", "%1 (to the %2)"},
    {Cle::AnRecMaxMax, "temp\u00e9rature la plus haute", "highest temperature"},
    {Cle::AnRecMinMin, "temp\u00e9rature la plus basse", "lowest temperature"},
    {Cle::AnRecPluieJour, "jour le plus pluvieux", "wettest day"},
    {Cle::AnRecRafale, "plus forte rafale", "strongest gust"},
    {Cle::AnRecPluvieux, "mois le plus pluvieux", "wettest month"},
    {Cle::AnRecSec, "mois le plus sec", "driest month"},
    {Cle::AnPanneauTemp, "Temp\u00e9rature moyenne de chaque mois (barre) et usuelle (trait), \u00b0C", "Each month's mean temperature (bar) and usual (line), \u00b0C"},
    {Cle::AnPanneauPluie, "Pluie de chaque mois (barre) et usuelle (trait), mm", "Each month's rain (bar) and usual (line), mm"},
    {Cle::AnMoisSansResume, "Mois sans r\u00e9sum\u00e9 dans le dossier : %1.", "Months without a summary in the folder: %1."},
    {Cle::AnSansImpossibles, "%1, %2 \u2014 chiffres compt\u00e9s %3.", "%1, %2 \u2014 figures counted %3."},
    {Cle::AnSuspects, "? : chiffre qui compte un chiffre \u00e0 v\u00e9rifier (un pic contre les jours voisins), compt\u00e9 et marqu\u00e9.", "?: a figure that counts one to be checked (a spike against the neighbouring days), counted and marked."},
    {Cle::AnLeJour, "%1 le %2", "%1 on %2"},
    {Cle::IdxTitre, "Le site de la station", "The station's site"},
    {Cle::IdxDernier, "Dernier mois : %1", "Latest month: %1"},
    {Cle::IdxEnCours, "Mois en cours : %1, au %2", "Month in progress: %1, to the %2"},
    {Cle::IdxVoir, "Voir le mois : %1", "See the month: %1"},
    {Cle::IdxTable, "Les mois de %1 : temp\u00e9rature moyenne (\u00b0C) et pluie (mm)", "The months of %1: mean temperature (\u00b0C) and rain (mm)"},
    {Cle::IdxColAn, "ann\u00e9e", "year"},
    {Cle::IdxLegende, "Couleur : \u00e9cart de la temp\u00e9rature moyenne \u00e0 l\u2019usuel du mois (bleu plus froid, rouge plus chaud, par degr\u00e9) ; chaque case donne aussi ses chiffres.", "Colour: the mean temperature's departure from the month's usual (blue colder, red warmer, per degree); each cell gives its figures too."},
    {Cle::IdxBrefTemp, "temp\u00e9rature moyenne %1 \u00b0C", "mean temperature %1 \u00b0C"},
    {Cle::IdxBrefMax, "max. %1 \u00b0C le %2", "high %1 \u00b0C on the %2"},
    {Cle::IdxBrefMin, "min. %1 \u00b0C le %2", "low %1 \u00b0C on the %2"},
    {Cle::IdxBrefPluie, "pluie %1 mm", "rain %1 mm"},
    {Cle::IdxAucun, "Aucun r\u00e9sum\u00e9 de mois dans ce dossier.", "No month's summary in this folder."},
    {Cle::IdxBref, "%1 : %2", "%1: %2"},
    {Cle::RapportProvisoire, "le rapport provisoire", "the temporary report"},
    {Cle::LeRapport, "le rapport", "the report"},
    {Cle::RapportNonSupprime, "Rapport provisoire non supprime : %1 (%2)\n", "Temporary report not removed: %1 (%2)\n"},
    {Cle::RapportEnPlaceNonDurable, "Rapport remplace, mais le dossier n'a pu etre ecrit sur le disque : %1 (%2) ; le nouveau rapport est en place, un arret brutal du systeme pourrait le perdre\n", "Report replaced, but the folder could not be written to disk: %1 (%2); the new report is in place, a crash of the system could lose it\n"},
    {Cle::TousAucun, "Aucun resume de mois Resume-Mois_AAAA-MM.csv dans le dossier : %1\n", "No month's summary Resume-Mois_YYYY-MM.csv in the folder: %1\n"},
    {Cle::TousNote, "%1\n", "%1\n"},
};

// True when row k carries the key of value k, for every k, and there are as many rows as keys.
// Being constexpr, it is evaluated inside the static_assert below and costs nothing at run time.
// It compares the keys and the count alone: it does not look at the texts, so their placeholders
// have to be matched by hand when a row is edited.
constexpr bool DansLOrdre() {
    // One mismatch is enough, and a row left out shows at its own place: without AutreJour's row,
    // index 7 would hold AutresJours, whose value is 8. A row given twice, or two rows exchanged,
    // is caught in the same way.
    for (std::size_t k = 0; k < std::size(Table); ++k)
        if (static_cast<std::size_t>(Table[k].cle) != k) return false;
    // The loop cannot see rows missing at the end, since those that remain are still in order.
    // NbCles has to come after the last key, so that its value is the number of keys; equal sizes
    // then mean that the last key has its row too.
    return std::size(Table) == static_cast<std::size_t>(Cle::NbCles);
}
// Mot indexes the table without a search or a bounds check, and this assertion is what entitles it
// to. A key added to Cle without a row stops the build here, instead of giving every key after it
// its neighbour's text.
static_assert(DansLOrdre(), "every key has its row, in the keys' order");
// A refusal's key: the first's, then each in the refusals' order.
static_assert(static_cast<std::size_t>(Cle::RefusMoisInconnu) - static_cast<std::size_t>(Cle::RefusFichierVide) + 1 ==
                  NbRefus,
              "one key per refusal of a summary");

// Indexed by the month minus one, as NomMois does. French month names take a small letter, so they
// fit inside a sentence such as "%1 en %2 %3"; nothing here raises it for the start of a line. A
// thirteenth name would not compile, while a forgotten one would leave an empty text for the last
// month.
constexpr std::string_view MoisFr[12] = {"janvier", "f\u00e9vrier", "mars",      "avril",   "mai",      "juin",
                                         "juillet", "ao\u00fbt",    "septembre", "octobre", "novembre", "d\u00e9cembre"};
// Must keep the order and length of the French months, because NomMois applies one index to
// whichever array it picks. English months keep their capital in mid-sentence too.
constexpr std::string_view MoisEn[12] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
// Sunday comes first, at 0, the same count as tm_wday in the C library, and NomJourSemaine uses
// the index as it comes. The full stop belongs to the abbreviation, so a text around it need not
// add one.
constexpr std::string_view SemaineFr[7] = {"dim.", "lun.", "mar.", "mer.", "jeu.", "ven.", "sam."};
// The same order as the French days, but without a full stop: three characters against four. Code
// that lines up weekdays in columns cannot take one width for both languages.
constexpr std::string_view SemaineEn[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

} // namespace

// The text of a key just as the table has it, placeholders included: JoursN gives "%1 jours", not
// a number of days. That is enough for a text without placeholders; the others go through Phrase,
// which starts from this same text. The view is of the program's constants, so it can be kept
// without a copy.
std::string_view Mot(Langue langue, Cle cle) {
    // The key is the row number, so the last key is found as fast as the first. NbCles is a count
    // and not a key: as an index it is one past the end of the table, so it must not be passed.
    const Entree& e = Table[static_cast<std::size_t>(cle)];
    // A third language would need its own field in Entree and its own branch, here and in each of
    // the functions below that test for Anglais; until then its value would give French.
    return langue == Langue::Anglais ? e.en : e.fr;
}

// Fills a template: %1 stands for the first value, %2 for the second, up to %9. Groupe with "12"
// and "31" gives "12 (sur 31)" or "12 (over 31)". Placeholders may come in any order and more than
// once, as %1 does in RapUnites. A value that the template does not name is dropped. Values go in
// as they are, neither escaped nor reformatted, so a number must already be written for the
// language. They need to live only for the call, as the result owns its text.
std::string Phrase(Langue langue, Cle cle, std::initializer_list<std::string_view> valeurs) {
    // The template is only read and the result is built apart from it, so an inserted value is not
    // scanned again: a station named "%2" comes out as "%2", even when there is a second value.
    const std::string_view modele = Mot(langue, cle);
    std::string texte;
    // Going byte by byte is enough for UTF-8: all the bytes of a character beyond ASCII are 0x80
    // or more, so none of them can be taken for '%' or for a digit. Accented letters and no-break
    // spaces are copied one byte at a time and come out whole.
    for (std::size_t i = 0; i < modele.size(); ++i) {
        // The index of the value the next byte would name: '1' gives 0, '2' gives 1, '9' gives 8.
        // A character below '1' gives a negative difference, which the cast turns into a huge
        // number, so "%0" and "% " fall outside any list. At the last byte there is nothing to
        // look ahead to, and 9 stands for no value; this holds for lists of up to nine values,
        // which is also as far as one-digit placeholders reach.
        const std::size_t n = i + 1 < modele.size() ? static_cast<std::size_t>(modele[i + 1] - '1') : 9;
        // n is worked out for every byte, so the test for '%' is what keeps a digit after a letter
        // from counting. The test on n lets a plain percent sign through: in BrefPartNormale the
        // '%' before " de la normale" is followed by a space and is copied. A doubled sign has no
        // special meaning: "%%1" with the value 5 gives "%5".
        if (modele[i] == '%' && n < valeurs.size()) {
            // An initializer_list has no operator[], hence the step from begin(); the test above
            // has kept n below the list's size. Appending copies the bytes of the view, so the
            // result does not depend on the value afterwards.
            texte += *(valeurs.begin() + n);
            // Steps over the digit, and the loop's own ++i then moves on to what follows. Without
            // it the digit would be copied after the value: "%1 jours" with 3 would give "31
            // jours". A single digit is consumed, so "%12" is the first value followed by a 2.
            ++i;
        } else {
            // A placeholder without a value ends here as well: its '%' is copied now and its digit
            // in the next round. SerieDeux with the single value "Pluie" gives "Pluie : %2" in
            // French, so a forgotten value shows in the output and nothing is read past the end of
            // the list.
            texte += modele[i];
        }
    }
    return texte;
}

// Words a refused summary in the language asked for. The error gives the number of its refusal and
// the values to quote, which the table's text then receives, so one error can be told in either
// language. The line and cell where reading failed are not part of the result. There is no final
// newline either, unlike texts such as ErreurLecture that carry their own.
std::string TexteRefus(Langue langue, const ErreurResume& erreur) {
    // The refusals' keys stand together in Cle, in the order of the refusals, so the first key
    // plus the refusal's number is the key wanted: number 0 is RefusFichierVide and number 9 is
    // RefusLargeur. The assertion on NbRefus compares how many there are, not their order; a
    // refusal that is added or moved has to be added or moved at the same place among the keys and
    // in the table.
    const auto cle = static_cast<Cle>(static_cast<std::size_t>(Cle::RefusFichierVide) +
                                      static_cast<std::size_t>(erreur.refus()));
    // The const reference works whether valeurs() returns a reference or a value, since a
    // temporary bound to it lives as long as v does.
    const auto& v = erreur.valeurs();
    // No refusal's text has more than two placeholders; one with a third would need a longer list
    // here. The sizes are tested first because v[0] of an empty list would be out of range. A
    // value the error lacks is passed as an empty text, where Phrase would otherwise leave "%2" in
    // the message. With "3" and "14", RefusLargeur reads "3 cells instead of 14 as in row 3". Any
    // temporary text made here lasts until Phrase has returned its own string.
    return Phrase(langue, cle, {v.size() > 0 ? v[0] : "", v.size() > 1 ? v[1] : ""});
}

// A day's number as a sentence names it: 1, 2, 3 and 4 become 1st, 2nd, 3rd and 4th in English.
// The words around it come from the table, as in "le %1" or "on the %1", so no article is added
// here. jour is taken to be 1 or more, and nothing checks it.
std::string Quantieme(Langue langue, int jour) {
    std::string texte = std::to_string(jour);
    // French ends here with the bare number, for the first of the month too, so only English
    // reaches the suffix rules below.
    if (langue != Langue::Anglais) return texte;
    // The last digit decides the suffix, which makes 21, 22 and 23 follow 1, 2 and 3, and gives
    // 31st for the last day of a long month.
    const int unite = jour % 10;
    // 11, 12 and 13 are the exceptions: by their last digit they would become 11st, 12nd and 13rd.
    // Taking the remainder by 100 keeps the rule right beyond the days of a month as well, so that
    // 111 gives 111th.
    const bool onze = jour % 100 >= 11 && jour % 100 <= 13;
    // The exceptions have to be tested first, for 12 would otherwise match the test for 2. "rd" is
    // what is left at the end, and it is right for 3 alone: 0 and 4 to 9 have gone to "th", and 1
    // and 2 have been matched. Thus 30 gives 30th, 13 gives 13th and 23 gives 23rd.
    return texte + (onze || unite > 3 || unite == 0 ? "th" : unite == 1 ? "st" : unite == 2 ? "nd" : "rd");
}

// mois counts from 1, as in a date: 3 is mars or March. Keeping it within 1 to 12 is the caller's
// part, since 0 or 13 would read outside the array. The view is of a constant, so it can be kept
// after the call.
std::string_view NomMois(Langue langue, int mois) {
    // The parentheses make the choice come before the index: the conditional yields one of the two
    // arrays, which it can do without a copy because both have the same type and length.
    return (langue == Langue::Anglais ? MoisEn : MoisFr)[mois - 1];
}

// jour is the day of the week, from 0 for Sunday to 6 for Saturday, and not the day of the month.
// A count that starts on Monday, or at 1, has to be converted first: a 7 for Sunday would read
// past the end.
std::string_view NomJourSemaine(Langue langue, int jour) {
    // Nothing is subtracted here, in contrast to NomMois: the weekdays already count from 0, the
    // months from 1.
    return (langue == Langue::Anglais ? SemaineEn : SemaineFr)[jour];
}

// The mark between units and decimals: 3.2 in English, 3,2 in French. It is a single ASCII
// character, so it can take the place of the '.' in a formatted number without moving the rest.
// Figures written inside the table's texts do not come through here; they stand as their row has
// them.
char SeparateurDecimal(Langue langue) {
    return langue == Langue::Anglais ? '.' : ',';
}

// The language as its two-letter ISO 639-1 code, the form that a lang attribute takes in HTML. It
// is for programs to read, so it stays out of the table, whose texts are for people.
std::string_view Balise(Langue langue) {
    // Falls back to fr just as Mot falls back to the French text, so the code and the words it
    // describes agree for any value of langue.
    return langue == Langue::Anglais ? "en" : "fr";
}

} // namespace rm::graphe
