/*
 * Each read first locates fields in the bytes held, then consumes the line. Line and field reads
 * go through Localise, which refills the buffer until the line end is found; plan reads try
 * rapide_ first and use Localise only when it takes nothing. Both ways leave the next line at the
 * buffer's start.
 */
#include "export/lecteur.hpp"

#include "export/rapide/voie_rapide.hpp"

namespace rm {

static_assert(TamponLignes::Marge >= MargeBalayage, "the scan loads whole blocks past the bytes held");

// rapide_ is built from jeu_, so jeu_ must stay declared before it.
LecteurExport::LecteurExport(FichierLecture& fichier, std::string nom, std::size_t taille, JeuInstructions jeu)
    : lignes_(fichier, std::move(nom), taille), jeu_(JeuEffectif(jeu)),
      rapide_(std::make_unique<VoieRapide>(jeu_)) {}

// Defined here because unique_ptr needs the complete VoieRapide to delete it.
LecteurExport::~LecteurExport() = default;

std::int64_t LecteurExport::NbEnregistrementsSimples() const { return rapide_->NbPrises(); }

std::string_view LecteurExport::Localise(const ChampsVoulus& voulus) {
    PrepareLocalisation(voulus, locales_);
    Balayage etat;
    std::size_t longueur = 0;
    for (;;) {
        // Fetched anew on each pass, since a refill may move the bytes; etat carries the scan's
        // progress across passes.
        const char* ligne = lignes_.Debut();
        const char* bout = LocaliseChamps(jeu_, ligne, lignes_.Fin(), voulus, locales_, etat);
        if (bout != nullptr) {
            longueur = static_cast<std::size_t>(bout - ligne);
            break;
        }
        if (!lignes_.Remplit()) {
            longueur = etat.vu; // the last line, with no line end after it
            break;
        }
    }
    FinitLocalisation(voulus, etat, longueur, locales_);
    return lignes_.ConsommeLigne(longueur);
}

std::string_view LecteurExport::LitLigne() {
    static const ChampsVoulus aucun;
    return LitEnregistrement(aucun, aucunChamp_);
}

std::string_view LecteurExport::LitEnregistrement(std::size_t nbChamps, TStringArray& champs) {
    if (premiers_.NbChamps() != nbChamps) premiers_ = ChampsVoulus::Premiers(nbChamps);
    return LitEnregistrement(premiers_, champs);
}

std::string_view LecteurExport::LitEnregistrement(const ChampsVoulus& voulus, TStringArray& champs) {
    const std::string_view ligne = Localise(voulus);
    champs.assign(locales_.presents, std::string_view());
    for (const ChampsVoulus::Rang& r : voulus.Rangs()) {
        // Relies on ascending field numbers: with fields 0, 1, 3, 4 and 6 wanted and 5 present, 6
        // ends the loop and champs keeps 5 entries.
        if (r.numero >= locales_.presents) break;
        champs[r.numero] = locales_.Texte(ligne.data(), r);
    }
    return ligne;
}

void LecteurExport::LitEnregistrement(const PlanLecture& plan, Releve& releve) {
    const std::size_t n = plan.NbLectures();
    if (releve.lectures.size() != n) releve.lectures.assign(n, LectureAbsente);
    releve.defaut.lecture = DefautLecture::Aucune;
    Lecture* const lectures = releve.lectures.data();
    // A result of 0 means nothing was consumed, so the general way below starts again on the same
    // line.
    if (const std::size_t lue = rapide_->Lit(lignes_.Debut(), lignes_.Fin(), plan, releve.champ0, lectures);
        lue != 0) {
        lignes_.ConsommeLigneEntiere(lue);
        return;
    }
    const std::string_view ligne = Localise(plan.Voulus());
    releve.champ0 = locales_.Texte(ligne.data(), plan.Voulus().Rangs()[0]);
    for (std::size_t j = 0; j < n; ++j) {
        const ChampsVoulus::Rang& r = plan.RangLecture(j);
        if (r.numero >= locales_.presents) {
            // No failure is attached for a missing field, unlike an unreadable text; lectures from
            // j on are not set by this loop.
            releve.defaut = {static_cast<std::uint32_t>(j), locales_.presents, std::nullopt};
            return;
        }
        try {
            lectures[j] = LitLecture(locales_.Texte(ligne.data(), r), tampon_);
        } catch (Echec& e) {
            releve.defaut = {static_cast<std::uint32_t>(j), locales_.presents, std::move(e)};
            return;
        }
    }
}

} // namespace rm
