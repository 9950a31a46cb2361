#include "graphe/mois_anterieurs.hpp"

#include "graphe/lecture.hpp"
#include "graphe/textes.hpp"
#include "run/periode.hpp"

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
    return LitResumeBorne(*fichier, contenu, codeLecture) == Lecture::Lu ? Trouve::Lu : Trouve::Illisible;
}

// The figures the context reads from an earlier month (FiguresStation).
constexpr Figure FiguresLues[] = {TempMin, TempMax, RafMax, PluieJour, RadSol};

// The part of the summary texte (read by lecteur) that the context reads: its
// date cells and, of the stations named as one of noms, the cells of the
// columns of FiguresLues; every row kept, each cell as it stands. Other cells
// are not looked at. Empty when no column is kept. Throws ErreurResume on a
// line of another number of cells than the header's.
void Extrait(std::string_view texte, const LecteurResume& lecteur, const std::vector<std::string>& noms,
             std::string& extrait) {
    extrait.clear();
    const auto& colonnes = lecteur.Colonnes();
    const auto& stations = lecteur.Stations();
    std::vector<std::size_t> gardees; // cells kept, after the date's
    std::vector<bool> nomme;          // per kept cell: the first of its station, which names it
    int derniere = -1;
    for (std::size_t k = 0; k < colonnes.size(); ++k) {
        const Colonne& c = *colonnes[k].colonne;
        const std::string& nom = stations[static_cast<std::size_t>(colonnes[k].station)].nom;
        if (c.forme == Forme::Heure || std::find(std::begin(FiguresLues), std::end(FiguresLues), c.figure) ==
                                           std::end(FiguresLues) ||
            std::find(noms.begin(), noms.end(), nom) == noms.end())
            continue;
        gardees.push_back(k + 1);
        nomme.push_back(colonnes[k].station != derniere);
        derniere = colonnes[k].station;
    }
    if (gardees.empty()) return;
    std::vector<std::string_view> cellules;
    int numero = 0;
    for (std::size_t pos = 0; pos < texte.size();) {
        std::size_t fin = texte.find('\n', pos);
        if (fin == std::string_view::npos) fin = texte.size();
        std::string_view ligne = texte.substr(pos, fin - pos);
        pos = fin + 1;
        ++numero;
        if (!ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
        // The cells up to the last one kept are located; the others only counted.
        cellules.clear();
        std::size_t debut = 0, p = 0;
        for (; p < ligne.size() && cellules.size() <= gardees.back(); ++p)
            if (ligne[p] == ';') {
                cellules.push_back(ligne.substr(debut, p - debut));
                debut = p + 1;
            }
        const auto reste = std::count(ligne.begin() + static_cast<std::ptrdiff_t>(p), ligne.end(), ';');
        if (ligne.empty() || ligne.back() != ';' ||
            cellules.size() + static_cast<std::size_t>(reste) != colonnes.size() + 1)
            throw ErreurResume(numero, 0, "pas autant de cellules que la ligne 3");
        extrait.append(cellules[0]);
        extrait += ';';
        for (std::size_t g = 0; g < gardees.size(); ++g) {
            if (numero == 1) {
                if (nomme[g])
                    extrait += stations[static_cast<std::size_t>(colonnes[gardees[g] - 1].station)].nom;
            } else {
                extrait.append(cellules[gardees[g]]);
            }
            extrait += ';';
        }
        extrait += "\r\n";
    }
}

} // namespace

MoisAnterieurs LitMoisAnterieurs(Dossier& dossier, const ResumeLu& resume) {
    MoisAnterieurs anterieurs;
    anterieurs.parStation.resize(resume.stations.size());
    long long notesEnPlus = 0;
    std::string contenu, extrait;
    std::vector<std::string> noms;
    for (const StationLue& s : resume.stations) noms.push_back(s.nom);
    const int cle = resume.an * 12 + resume.mois - 1;
    for (int k = cle - 1; k >= cle - MoisAnterieursMax && k >= 12; --k) {
        const Periode periode{static_cast<std::uint16_t>(k / 12), static_cast<std::uint16_t>(k % 12 + 1)};
        const std::string nom = NomFichEcrit(periode);
        Trouve trouve = Lit(dossier, nom, contenu);
        if (trouve == Trouve::Absent) continue;
        if (trouve == Trouve::Lu) {
            try {
                Extrait(contenu, LecteurResume(contenu), noms, extrait);
                if (extrait.empty()) {
                    ++anterieurs.nbLus; // a summary, but of none of the stations drawn
                    continue;
                }
                const ResumeLu lu = LitResume(extrait, nom);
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

void MetEnContexte(ResumeLu& resume, const MoisAnterieurs& anterieurs) {
    resume.contexte.assign(resume.stations.size(), {});
    resume.reperes.assign(resume.stations.size(), {});
    for (std::size_t s = 0; s < resume.stations.size(); ++s) {
        auto& tables = resume.contexte[s];
        if (const auto comptes = ComptesStation(resume, static_cast<int>(s)))
            tables.push_back(TableComptes(*comptes, resume.nbJoursMois, resume.an, resume.mois, resume.langue));
        const std::vector<MoisStation> aucun;
        const auto& mois = s < anterieurs.parStation.size() ? anterieurs.parStation[s] : aucun;
        const Contexte c = ContexteStation(FiguresStation(resume, static_cast<int>(s)), resume.an, resume.mois, mois);
        if (!c.comparaisons.empty())
            tables.push_back(TableComparaisons(c, resume.an, resume.mois, mois.size(), resume.langue));
        if (!c.records.empty()) tables.push_back(TableRecords(c, resume.mois, resume.langue));
        resume.reperes[s] = Reperes(resume, static_cast<int>(s), c);
    }
    std::vector<std::string> notes;
    if (resume.datesMoisJour) notes.emplace_back(Mot(resume.langue, Cle::CtxDatesMoisJour));
    notes.insert(notes.end(), anterieurs.notes.begin(), anterieurs.notes.end());
    resume.nonDessines.insert(resume.nonDessines.begin(), notes.begin(), notes.end());
}

} // namespace rm::graphe
