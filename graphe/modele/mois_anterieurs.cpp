/*
 * Steps back one month at a time from the month drawn, tries the file name each would have, and
 * passes the usable months to the caller's callback. Lit first turns the outcome of opening and
 * reading into a Trouve; the parser, limited to the wanted columns, can then still demote a text
 * that was read to Illisible. Failures end as notes. One text buffer and one index vector serve
 * the whole walk, so what the callback receives holds good only during its call.
 */
#include "graphe/modele/mois_anterieurs.hpp"

#include "graphe/modele/lecture.hpp"
#include "graphe/textes.hpp"
#include "summary/periode.hpp"

#include <algorithm>
#include <memory>

namespace rm::graphe {

namespace {

// The notes are kept to this many, then counted.
constexpr std::size_t NotesMax = 20;

// Reads the summary nom into contenu: Lu, Absent (no such file: no note),
// AutreCompte (put there by another account), Verrouille (held locked by
// another program: tried once, never waited for), or Illisible (refused,
// unreadable, beyond the bounds of a month's).
enum class Trouve { Absent, Lu, Illisible, AutreCompte, Verrouille };
Trouve Lit(Dossier& dossier, const std::string& nom, std::string& contenu) {
    std::unique_ptr<FichierLecture> fichier;
    const int code = dossier.OuvreLectureSansAttente(nom, fichier, Liens::DeConfiance);
    if (code == 2) return Trouve::Absent;
    if (code == CodeAutreCompte) return Trouve::AutreCompte;
    if (code == CodeVerrouille) return Trouve::Verrouille;
    if (code != 0) return Trouve::Illisible;
    int codeLecture = 0;
    contenu.clear();
    return LitResumeBorne(*fichier, contenu, codeLecture) == LectureBornee::Lu ? Trouve::Lu : Trouve::Illisible;
}

} // namespace

LectureAnterieurs LitMoisAnterieurs(Dossier& dossier, const ResumeLu& resume, std::span<const Figure> figures,
                                    const RecoitMois& recoit) {
    LectureAnterieurs anterieurs;
    long long notesEnPlus = 0;
    std::string contenu;
    std::vector<std::string> noms;
    for (const StationLue& s : resume.stations) noms.push_back(s.nom);
    std::vector<int> stations(resume.stations.size());
    // Months are numbered on one line so that stepping back crosses years by itself: March 2026 is
    // 2026 * 12 + 2 = 24314, and 24311 gives back year 2025, month 11 + 1 = 12. The last key tried
    // is 24314 - 1200 = 23114, March 1926.
    const int cle = resume.an * 12 + resume.mois - 1;
    for (int k = cle - 1; k >= cle - MoisAnterieursMax && k >= 12; --k) {
        const Periode periode{static_cast<std::uint16_t>(k / 12), static_cast<std::uint16_t>(k % 12 + 1)};
        const std::string nom = NomFichEcrit(periode);
        Trouve trouve = Lit(dossier, nom, contenu);
        if (trouve == Trouve::Absent) continue;
        if (trouve == Trouve::Lu) {
            try {
                LecteurResume lecteur(contenu);
                lecteur.Choisit([&](const StationResume& s, const Colonne& c) {
                    return c.forme != Forme::Heure && std::find(figures.begin(), figures.end(), c.figure) != figures.end() &&
                           std::find(noms.begin(), noms.end(), s.nom) != noms.end();
                });
                if (lecteur.Colonnes().empty()) {
                    ++anterieurs.nbLus; // a summary, but of none of the stations drawn
                    continue;
                }
                // lu.stations lists every station of the file, even one without a retained column,
                // so the stations that have some are marked here, under the same indices.
                std::vector<bool> lue(lecteur.Stations().size(), false);
                for (const ColonneResume& c : lecteur.Colonnes()) lue[static_cast<std::size_t>(c.station)] = true;
                const ResumeLu lu = LitResume(lecteur, nom);
                // Counted only once LitResume is through the day lines: a bad one throws to the
                // catch below, and the month becomes a note instead.
                ++anterieurs.nbLus;
                for (std::size_t s = 0; s < resume.stations.size(); ++s) {
                    // The vector still holds the previous month's indices, hence the reset; the
                    // first marked station of that name wins.
                    stations[s] = -1;
                    for (std::size_t t = 0; t < lu.stations.size() && stations[s] < 0; ++t)
                        if (lue[t] && lu.stations[t].nom == resume.stations[s].nom) stations[s] = static_cast<int>(t);
                }
                recoit(lu, stations);
            } catch (const ErreurResume&) {
                trouve = Trouve::Illisible;
            }
        }
        if (trouve == Trouve::Lu) continue;
        // With 25 failures, 20 get a note of their own and one last line counts the other 5.
        if (anterieurs.notes.size() < NotesMax)
            anterieurs.notes.push_back(Phrase(resume.langue,
                                              trouve == Trouve::AutreCompte  ? Cle::CtxAutreCompte
                                              : trouve == Trouve::Verrouille ? Cle::CtxVerrouille
                                                                             : Cle::CtxIllisible,
                                              {nom}));
        else
            ++notesEnPlus;
    }
    if (notesEnPlus > 0)
        anterieurs.notes.push_back(Phrase(resume.langue, Cle::CtxAutresIgnores, {std::to_string(notesEnPlus)}));
    return anterieurs;
}

} // namespace rm::graphe
