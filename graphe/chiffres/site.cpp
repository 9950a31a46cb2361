/*
 * Builds the names of the month and year files, and reads a folder's summaries over a range of
 * months into a Site. LitSite tries one file name per month in rising order. A summary that can be
 * read gives a month with its outdoor stations, after which the matching pages are looked for; a
 * failure gives a note, or adds to a count once the notes are full.
 */
#include "graphe/chiffres/site.hpp"

#include "graphe/modele/dates.hpp"
#include "graphe/modele/lecture.hpp"
#include "graphe/textes.hpp"
#include "summary/periode.hpp"

#include <memory>

namespace rm::graphe {

namespace {

// The notes are kept to this many, then counted.
constexpr std::size_t NotesMax = 20;

// Both numbers are narrowed to 16 bits, so they must fit before the call.
std::string Nom(int an, int mois, const char* extension) {
    const Periode p{static_cast<std::uint16_t>(an), static_cast<std::uint16_t>(mois)};
    return "Resume-Mois_" + AnCh(p) + "-" + MoisCh(p) + extension;
}

// Whether the page nom is there to link to: opened without waiting, one
// that another program holds locked is there all the same.
bool PageLa(Dossier& dossier, const std::string& nom) {
    // Only the return code matters; the opened page is released on return.
    std::unique_ptr<FichierLecture> page;
    const int code = dossier.OuvreLectureSansAttente(nom, page, Liens::DeConfiance);
    return code == 0 || code == CodeVerrouille;
}

} // namespace

std::string NomPageMois(int an, int mois) {
    return Nom(an, mois, ".html");
}

std::string NomRapportMois(int an, int mois) {
    return Nom(an, mois, ".txt");
}

std::string NomPageAnnee(int an) {
    return "Resume-Annee_" + std::to_string(an) + ".html";
}

std::string NomRapportAnnee(int an) {
    return "Resume-Annee_" + std::to_string(an) + ".txt";
}

// Both ends of the range are included; a cleFin below cleDebut gives an empty site.
Site LitSite(Dossier& dossier, int cleDebut, int cleFin, Langue langue, DateLocale aujourdhui) {
    Site site;
    long long notesEnPlus = 0;
    std::string contenu;
    // Key 12 is January of year 1, and the upper bound stops at December 9999. March 2026 is
    // 24314: divided by 12 it gives 2026, remainder 2, hence month 3.
    for (int k = std::max(cleDebut, 12); k <= cleFin && k < 10000 * 12; ++k) {
        const Periode periode{static_cast<std::uint16_t>(k / 12), static_cast<std::uint16_t>(k % 12 + 1)};
        const std::string nom = NomFichEcrit(periode);
        // As the earlier months are read: within a summary's bytes, a lock
        // tried once, a file another account put there not believed.
        std::unique_ptr<FichierLecture> fichier;
        const int code = dossier.OuvreLectureSansAttente(nom, fichier, Liens::DeConfiance);
        // This code passes the month over with neither an entry nor a note, unlike the failures
        // below.
        if (code == 2) continue;
        // Stays false through a failed opening, a refused read and a parse error, so that one
        // place below reports all three. The empty catch relies on it.
        bool lu = false;
        if (code == 0) {
            int codeLecture = 0;
            contenu.clear();
            if (LitResumeBorne(*fichier, contenu, codeLecture) == LectureBornee::Lu) {
                try {
                    const ResumeLu resume = LitResume(contenu, nom, langue);
                    MoisSite m{resume.an, resume.mois, {}};
                    const int enCours = JourEnCours(resume.an, resume.mois, aujourdhui);
                    // A month without an outdoor station is still added, with an empty list.
                    for (std::size_t s = 0; s < resume.stations.size(); ++s)
                        if (Exterieure(resume, static_cast<int>(s)))
                            m.stations.push_back(
                                {resume.stations[s].nom, Bilan(resume, static_cast<int>(s), enCours)});
                    // m is moved from here, so the page lookups below take the year and month from
                    // resume.
                    site.mois.push_back(std::move(m));
                    if (PageLa(dossier, NomPageMois(resume.an, resume.mois))) site.AjoutePageMois(resume.an, resume.mois);
                    // Once a year's page is recorded, its other months do not open it again.
                    if (!site.APageAnnee(resume.an) && PageLa(dossier, NomPageAnnee(resume.an)))
                        site.AjoutePageAnnee(resume.an);
                    lu = true;
                } catch (const ErreurResume&) {
                }
            }
        }
        if (lu) continue;
        // With 23 failures, 20 are named and the closing note counts the other 3. A file that
        // opened but could not be read or parsed falls under CtxIllisible.
        if (site.notes.size() < NotesMax)
            site.notes.push_back(Phrase(langue,
                                        code == CodeAutreCompte  ? Cle::CtxAutreCompte
                                        : code == CodeVerrouille ? Cle::CtxVerrouille
                                                                 : Cle::CtxIllisible,
                                        {nom}));
        else
            ++notesEnPlus;
    }
    if (notesEnPlus > 0) site.notes.push_back(Phrase(langue, Cle::CtxAutresIgnores, {std::to_string(notesEnPlus)}));
    return site;
}

} // namespace rm::graphe
