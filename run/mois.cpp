#include "run/mois.hpp"

#include "export/enreg_courant.hpp"
#include "export/lecteur.hpp"
#include "platform/echec.hpp"
#include "run/periode.hpp"
#include "run/rapport.hpp"
#include "stats/lit_stations.hpp"
#include "stats/stats_jour.hpp"
#include "summary/enreg_jour.hpp"
#include "summary/resume.hpp"

#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <optional>

namespace rm {

namespace {

// Everything one run holds; nothing outlives it.
struct Contexte {
    Contexte(Plateforme& p, std::string d, std::optional<Periode> m, const ReglagesEssai& r)
        : plateforme(p), dossier(std::move(d)), moisDemande(m), reglages(r) {}
    Plateforme& plateforme;
    std::string dossier;
    std::optional<Periode> moisDemande; // the month named on the command line
    ReglagesEssai reglages;
    Periode periode{};
    std::string NomFichLect;
    std::string NomFichEcrit;
    int Erreur1 = 0;
    std::unique_ptr<Dossier> DossierTravail; // the working folder, opened once; outlives the files
    std::unique_ptr<FichierLecture> Fich_Lect;
    std::unique_ptr<FichierEcriture> Fich_Ecrit;
    std::unique_ptr<LecteurExport> lecteur;
    TableStations stations;
    PlanLecture plan; // the fields read from every record
    EnregCourant enreg;
    StatsJour stats;
    JoursEnreg jours;
    TableResume resume;
};

// An empty folder must give the bare name: a "/" in front would point to the root directory.
std::string Chemin(const Contexte& ctx, const std::string& nom) {
    return ctx.dossier.empty() ? nom : ctx.dossier + "/" + nom;
}

// The first phase: the console cleared, then the report period from today's
// date (or the month asked for), and the names of its export and its summary.
void Demarre(Contexte& ctx) {
    ctx.plateforme.EffaceConsole();
    ctx.periode = ctx.moisDemande ? *ctx.moisDemande : PeriodeRapport(ctx.plateforme.DateDuJour());
    ctx.NomFichEcrit = NomFichEcrit(ctx.periode);
    ctx.NomFichLect = NomFichLect(ctx.periode);
}

// The working folder is opened here, once: the export is read and the
// summary made from it. A folder that cannot be opened is an export that
// cannot be.
bool OuvreExport(Contexte& ctx) {
    std::string nom, dossierVu;
    ctx.Erreur1 = ctx.plateforme.OuvreDossierDe(Chemin(ctx, ctx.NomFichLect), ctx.DossierTravail, nom, dossierVu);
    // Root in another account's folder works as that account, before any
    // file of the folder is opened; a failed switch touches nothing.
    if (ctx.Erreur1 == 0) {
        const int code = ctx.DossierTravail->PrendCompteProprietaire();
        if (code != 0)
            EchecEntreeSortie(code, "OuvreExport", "in OuvreExport, acting as the owner of the folder " +
                                                       (ctx.dossier.empty() ? std::string(".") : ctx.dossier));
    }
    if (ctx.Erreur1 == 0) ctx.Erreur1 = ctx.DossierTravail->OuvreLecture(nom, ctx.Fich_Lect, Liens::DeConfiance);
    return ctx.Erreur1 == 0;
}

int FinEchecOuverture(Contexte& ctx) {
    ctx.plateforme.EcritSortie(ctx.Erreur1 == 2 ? "Fichier introuvable\n" : "Erreur de lecture du fichier\n");
    ctx.plateforme.EcritSortie("Fin du traitement. Tapez une touche.\n");
    ctx.plateforme.AttendTouche();
    return 0;
}

void CreeResume(Contexte& ctx) {
    ctx.jours.NbEnreg = 0;
    const int code = ctx.DossierTravail->CreeEcriture(ctx.NomFichEcrit, ctx.Fich_Ecrit);
    if (code != 0) EchecEntreeSortie(code, "CreeResume", "in CreeResume, creating " + ctx.NomFichEcrit);
    ctx.lecteur = std::make_unique<LecteurExport>(*ctx.Fich_Lect, ctx.NomFichLect, LecteurExport::TailleTampon,
                                                  ctx.reglages.jeu);
}

void LitEntete(Contexte& ctx) {
    LitStations(*ctx.lecteur, ctx.stations);
    ctx.plan = PlanChamps(ctx.stations);
    InitEntetes(ctx.resume);
}

void DebuteMois(Contexte& ctx) {
    LitPremiereLigne(*ctx.lecteur, ctx.plan, ctx.enreg);
    // The first record opens the first day here, so BoucleEnregistrements starts with the second.
    InitStatsJour(ctx.stations, ctx.enreg, ctx.stats);
    for (int N = 1; N <= ctx.stations.nbstations; ++N) AjouteEnteteStation(ctx.stations, N, ctx.resume);
    InitColVides(ctx.resume);
}

void FinitJour(Contexte& ctx) {
    EnregJour(ctx.stations, ctx.enreg.DateCour, ctx.stats, ctx.jours);
    if (ctx.reglages.joursFinis != nullptr) {
        ctx.reglages.joursFinis->push_back(ctx.stats);
        if (ctx.reglages.stations != nullptr) *ctx.reglages.stations = ctx.stations;
    }
    MarqueColonnesPleines(ctx.jours.LigneEnreg, ctx.resume);
}

// The record's date text is the day's: the usual ten characters are compared
// in place, as two words, without a library call.
bool MemeDate(std::string_view DateLue, const std::string& DateCour) {
    // Equal lengths are settled first, so the ten bytes copied below exist in both texts; memcpy
    // reads them whatever their alignment.
    if (DateLue.size() != DateCour.size()) return false;
    if (DateLue.size() == 10) {
        std::uint64_t a8, b8;
        std::uint16_t a2, b2;
        std::memcpy(&a8, DateLue.data(), 8);
        std::memcpy(&b8, DateCour.data(), 8);
        std::memcpy(&a2, DateLue.data() + 8, 2);
        std::memcpy(&b2, DateCour.data() + 8, 2);
        return a8 == b8 && a2 == b2;
    }
    return DateLue == DateCour;
}

void BoucleEnregistrements(Contexte& ctx) {
    LecteurExport& lecteur = *ctx.lecteur;
    EnregCourant& enreg = ctx.enreg;
    while (!lecteur.FinExport()) {
        LitLigneSuivante(lecteur, ctx.plan, enreg);
        if (!MemeDate(enreg.DateLue, enreg.DateCour)) {
            // The finished day is stored first, while DateCour and the figures are still its own;
            // InitStatsJour then starts the new day from this record. A date that goes back does
            // the same as one that goes forward.
            FinitJour(ctx);
            enreg.DateCour = enreg.DateLue;
            InitStatsJour(ctx.stations, enreg, ctx.stats);
        } else {
            MajStatsJour(ctx.stations, enreg, ctx.stats);
        }
        // Moved on last, so the statistics above still see the time of the previous record.
        enreg.TimeOld = enreg.TimeNew;
    }
}

// Reads the export from its header to its last record and stores every day.
void LitExport(Contexte& ctx) {
    try {
        LitEntete(ctx);
        DebuteMois(ctx);
        BoucleEnregistrements(ctx);
        // No change of date follows the last day, so it is stored here. An export of one record
        // skips the loop and relies on this call alone.
        FinitJour(ctx);
        if (ctx.reglages.enregistrementsSimples != nullptr)
            *ctx.reglages.enregistrementsSimples = ctx.lecteur->NbEnregistrementsSimples();
    } catch (Echec& e) {
        // Only a failure tied to a field (0 is the timestamp) gets the file, line and field added.
        // The bare throw passes on the same object, so the added line is kept.
        if (e.champ >= 0)
            e.trace.push_back("in " + ctx.NomFichLect + ", line " + std::to_string(ctx.lecteur->NumeroLigne()) +
                              ", field " + std::to_string(e.champ));
        throw;
    }
}

// Both files are closed whatever the other's close gave: the summary, whole
// by now, is flushed to disk even when the export's close fails. A failure
// of the summary's is reported first, since it is the file the run makes.
void FermeFichiers(Contexte& ctx) {
    const int lecture = ctx.Fich_Lect->Ferme();
    const int ecriture = ctx.Fich_Ecrit->Ferme();
    if (ecriture != 0) EchecEntreeSortie(ecriture, "FermeFichiers", "in FermeFichiers, closing " + ctx.NomFichEcrit);
    if (lecture != 0) EchecEntreeSortie(lecture, "FermeFichiers", "in FermeFichiers, closing " + ctx.NomFichLect);
}

int Arrete(Contexte& ctx, Echec& e) {
    e.trace.push_back("in ExecuteMois, " + (ctx.dossier.empty() ? std::string(".") : ctx.dossier));
    ctx.plateforme.EcritErreur(RapportEchec(e));
    return StatutEchec;
}

// The run, for the month asked for or, without one, today's report period.
int ExecuteMoisDe(Plateforme& plateforme, const std::string& dossier, std::optional<Periode> mois,
                  const ReglagesEssai& reglages) {
    Contexte ctx(plateforme, dossier, mois, reglages);
    Demarre(ctx);
    try {
        if (!OuvreExport(ctx)) return FinEchecOuverture(ctx);
        CreeResume(ctx);
        LitExport(ctx);
        EcritResume(ctx.stations, ctx.jours, ctx.resume, *ctx.Fich_Ecrit, ctx.NomFichEcrit);
        FermeFichiers(ctx);
    } catch (Echec& e) {
        return Arrete(ctx, e);
    } catch (const std::bad_alloc&) {
        Echec e{GenreEchec::Memoire, "Out of memory", "ExecuteMois", {}};
        return Arrete(ctx, e);
    }
    return 0;
}

} // namespace

int ExecuteMois(Plateforme& plateforme, const std::string& dossier) {
    return ExecuteMoisDe(plateforme, dossier, std::nullopt, {});
}

int ExecuteMois(Plateforme& plateforme, const std::string& dossier, const Periode& mois) {
    return ExecuteMoisDe(plateforme, dossier, mois, {});
}

int ExecuteMois(Plateforme& plateforme, const std::string& dossier, const ReglagesEssai& reglages) {
    return ExecuteMoisDe(plateforme, dossier, std::nullopt, reglages);
}

} // namespace rm
