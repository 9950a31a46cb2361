#include "graphe/mois_anterieurs.hpp"

#include "graphe/lecture.hpp"
#include "run/periode.hpp"

#include <memory>

namespace rm::graphe {

namespace {

// The notes are kept to this many, then counted.
constexpr std::size_t NotesMax = 20;

// The text of the summary nom, or false when it cannot be had: absent (and
// then no note), unreadable, too large.
enum class Trouve { Absent, Lu, Illisible };
Trouve Lit(Dossier& dossier, const std::string& nom, std::string& contenu) {
    std::unique_ptr<FichierLecture> fichier;
    const int code = dossier.OuvreLecture(nom, fichier, Liens::DeConfiance);
    if (code == 2) return Trouve::Absent;
    if (code != 0) return Trouve::Illisible;
    int codeLecture = 0;
    contenu.clear();
    return LitResumeBorne(*fichier, contenu, codeLecture) == Lecture::Lu ? Trouve::Lu : Trouve::Illisible;
}

} // namespace

MoisAnterieurs LitMoisAnterieurs(Dossier& dossier, const ResumeLu& resume) {
    MoisAnterieurs anterieurs;
    anterieurs.parStation.resize(resume.stations.size());
    long long notesEnPlus = 0;
    std::string contenu;
    const int cle = resume.an * 12 + resume.mois - 1;
    for (int k = cle - 1; k >= cle - MoisAnterieursMax && k >= 12; --k) {
        const Periode periode{static_cast<std::uint16_t>(k / 12), static_cast<std::uint16_t>(k % 12 + 1)};
        const std::string nom = NomFichEcrit(periode);
        Trouve trouve = Lit(dossier, nom, contenu);
        if (trouve == Trouve::Absent) continue;
        if (trouve == Trouve::Lu) {
            try {
                const ResumeLu lu = LitResume(contenu, nom);
                ++anterieurs.nbLus;
                for (std::size_t s = 0; s < resume.stations.size(); ++s)
                    for (std::size_t t = 0; t < lu.stations.size(); ++t)
                        if (lu.stations[t].nom == resume.stations[s].nom) {
                            anterieurs.parStation[s].push_back(
                                {lu.an, lu.mois, FiguresStation(lu, static_cast<int>(t))});
                            break;
                        }
            } catch (const ErreurResume&) {
                trouve = Trouve::Illisible;
            }
        }
        if (trouve == Trouve::Lu) continue;
        if (anterieurs.notes.size() < NotesMax)
            anterieurs.notes.push_back(nom + " : illisible, ignor\u00e9");
        else
            ++notesEnPlus;
    }
    if (notesEnPlus > 0)
        anterieurs.notes.push_back("... et " + std::to_string(notesEnPlus) + " autres r\u00e9sum\u00e9s ignor\u00e9s");
    return anterieurs;
}

void MetEnContexte(ResumeLu& resume, const MoisAnterieurs& anterieurs) {
    resume.contexte.assign(resume.stations.size(), {});
    for (std::size_t s = 0; s < resume.stations.size(); ++s) {
        auto& groupes = resume.contexte[s];
        if (const auto comptes = ComptesStation(resume, static_cast<int>(s)))
            groupes.push_back({"Seuils et degr\u00e9s-jours", LignesComptes(*comptes, resume.nbJoursMois)});
        const std::vector<MoisStation> aucun;
        const auto& mois = s < anterieurs.parStation.size() ? anterieurs.parStation[s] : aucun;
        const Contexte c = ContexteStation(FiguresStation(resume, static_cast<int>(s)), resume.an, resume.mois, mois);
        const std::size_t n = mois.size();
        if (!c.comparaisons.empty())
            groupes.push_back({"Compar\u00e9 aux mois du dossier (" + std::to_string(n) + " mois)",
                               LignesComparaisons(c, resume.an, resume.mois)});
        if (!c.records.empty()) groupes.push_back({"Records du dossier", LignesRecords(c, resume.mois)});
    }
    std::vector<std::string> notes;
    if (resume.datesMoisJour) notes.push_back("dates lues mois/jour");
    notes.insert(notes.end(), anterieurs.notes.begin(), anterieurs.notes.end());
    resume.nonDessines.insert(resume.nonDessines.begin(), notes.begin(), notes.end());
}

} // namespace rm::graphe
