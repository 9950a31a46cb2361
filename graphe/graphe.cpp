#include "graphe/graphe.hpp"

#include "graphe/dessin.hpp"
#include "graphe/lecture.hpp"
#include "graphe/page.hpp"
#include "graphe/resume_lu.hpp"
#include "run/periode.hpp"

#include <memory>
#include <new>

namespace rm::graphe {

namespace {

constexpr const char* Usage = "Usage : resume-mois-graphe [FICHIER.csv]\n"
                              "\n"
                              "Dessine un resume mensuel Resume-Mois_AAAA-MM.csv en une image SVG,\n"
                              "Resume-Mois_AAAA-MM.svg, ecrite a cote du resume ; une image plus ancienne\n"
                              "est remplacee, et gardee si l'image ne peut etre faite. Le resume n'est\n"
                              "jamais modifie.\n"
                              "\n"
                              "Sans argument : le resume de la periode en cours, dans le dossier courant,\n"
                              "choisi comme le fait resume-mois (le mois en cours ; le 1er du mois, le\n"
                              "mois precedent).\n"
                              "\n"
                              "  --help   affiche ce texte\n"
                              "\n"
                              "Statut de sortie : 0 image ecrite ; 1 resume introuvable, illisible ou qui\n"
                              "n'est pas un resume, ou image non ecrite (message sur la sortie d'erreur) ;\n"
                              "2 ligne de commande incorrecte.\n";

bool FinitPar(const std::string& texte, std::string_view fin) {
    if (texte.size() < fin.size()) return false;
    for (std::size_t i = 0; i < fin.size(); ++i) {
        char c = texte[texte.size() - fin.size() + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != fin[i]) return false;
    }
    return true;
}

// The reason of a failed file operation in words: the system's own for a
// code it has no name for.
std::string Raison(Plateforme& plateforme, int code) {
    switch (code) {
    case 2: return "introuvable";
    case 3: return "nom ou chemin incorrect";
    case 4: return "trop de fichiers ouverts";
    case 5: return "acces refuse";
    case 6: return "descripteur incorrect";
    case 15: return "lecteur inconnu";
    case 101: return "disque plein";
    default: break;
    }
    const std::string systeme = plateforme.TexteSysteme(code);
    return systeme.empty() ? "erreur " + std::to_string(code) : systeme;
}

// The whole summary nom of dossier (chemin as the user named it), or a
// message on standard error and false. A summary named on the command line
// is read through any link; the period's, found in the current folder, only
// through a link that the folder's owner or the account running made, as
// resume-mois reads its export.
bool LitFichier(Plateforme& plateforme, Dossier& dossier, const std::string& nom, const std::string& chemin,
                Liens liens, std::string& contenu) {
    std::unique_ptr<FichierLecture> fichier;
    int code = dossier.OuvreLecture(nom, fichier, liens);
    if (code == 2) {
        plateforme.EcritErreur("Fichier introuvable : " + chemin + "\n");
        return false;
    }
    Lecture lecture = Lecture::Illisible;
    if (code == 0) lecture = LitResumeBorne(*fichier, contenu, code);
    switch (lecture) {
    case Lecture::Lu: return true;
    case Lecture::Illisible:
        plateforme.EcritErreur("Erreur de lecture du fichier : " + chemin + " (" + Raison(plateforme, code) + ")\n");
        return false;
    case Lecture::TropDeCellules:
        plateforme.EcritErreur(chemin + ", ligne 1 : plus de " + std::to_string(CellulesStationsMax) +
                               " cellules, ce n'est pas un resume\n");
        return false;
    case Lecture::TropGrand:
        plateforme.EcritErreur(chemin + " : plus de " + std::to_string(TailleApresStationsMax) +
                               " octets apres la ligne des stations, plus que tout resume d'un mois\n");
        return false;
    }
    return false;
}

// Writes the picture into a new file of its own in dossier, flushed to disk,
// then renamed over the picture nom: the older picture stays whole until the
// new one is, and no file that stands in the folder is written into. chemin
// is nom as the user named it, dossierVu the folder's path before it. On a
// failure the temporary file is removed and a message names the file at fault.
bool EcritImage(Plateforme& plateforme, Dossier& dossier, const std::string& dossierVu, const std::string& nom,
                const std::string& image, const char* quoi = "l'image") {
    const std::string provisoireDe = std::string(quoi) == "l'image" ? "l'image provisoire" : "la page provisoire";
    std::string provisoire;
    std::unique_ptr<FichierProvisoire> fichier;
    int code = dossier.CreeProvisoire("." + nom + ".", provisoire, fichier);
    if (code != 0) {
        plateforme.EcritErreur("Erreur de creation de " + provisoireDe + " : " + dossierVu + provisoire + " (" +
                               Raison(plateforme, code) + ")\n");
        return false;
    }
    code = fichier->Ecrit(image.data(), image.size());
    if (code == 0) code = fichier->Termine();
    bool enPlace = false;
    if (code != 0) {
        plateforme.EcritErreur("Erreur d'ecriture de " + provisoireDe + " : " + dossierVu + provisoire + " (" +
                               Raison(plateforme, code) + ")\n");
    } else if ((code = fichier->Remplace(nom)) != 0) {
        plateforme.EcritErreur("Erreur de remplacement de " + std::string(quoi) + " : " + dossierVu + nom + " (" +
                               Raison(plateforme, code) + ")\n");
    } else {
        enPlace = true;
    }
    if (!enPlace) {
        if (const int suppression = fichier->Supprime(); suppression != 0)
            plateforme.EcritErreur((std::string(quoi) == "l'image" ? "Image provisoire non supprimee : " : "Page provisoire non supprimee : ") + dossierVu + provisoire + " (" +
                                   Raison(plateforme, suppression) + ")\n");
    }
    return enPlace;
}

// The run once the command line is understood.
int Dessine(Plateforme& plateforme, const std::string& chemin, Liens liens) {
    std::unique_ptr<Dossier> dossier;
    std::string nom;
    int code = plateforme.OuvreDossierDe(chemin, dossier, nom);
    if (code != 0) {
        plateforme.EcritErreur(code == 2 ? "Fichier introuvable : " + chemin + "\n"
                                         : "Erreur de lecture du fichier : " + chemin + " (" +
                                               Raison(plateforme, code) + ")\n");
        return 1;
    }
    std::string contenu;
    if (!LitFichier(plateforme, *dossier, nom, chemin, liens, contenu)) return 1;
    std::string image, page;
    try {
        const ResumeLu resume = LitResume(contenu, nom);
        image = DessineMois(resume, plateforme.DateDuJour());
        page = PageMois(resume, plateforme.DateDuJour());
    } catch (const ErreurResume& e) {
        std::string ou = chemin + ", ligne " + std::to_string(e.ligne());
        if (e.cellule() > 0)
            ou += ", cellule " + std::to_string(e.cellule()) + " (colonne " + NomColonne(e.cellule()) + ")";
        plateforme.EcritErreur(ou + " : " + e.what() + "\n");
        return 1;
    }
    contenu = std::string();
    const std::string dossierVu = chemin.substr(0, chemin.size() - nom.size());
    // The page beside the picture, each put in place the same way; one that
    // cannot be does not keep the other from its place.
    const bool imageEnPlace = EcritImage(plateforme, *dossier, dossierVu, CheminImage(nom), image);
    const bool pageEnPlace = EcritImage(plateforme, *dossier, dossierVu, CheminPage(nom), page, "la page");
    return imageEnPlace && pageEnPlace ? 0 : 1;
}

} // namespace

std::string CheminImage(const std::string& resume) {
    if (FinitPar(resume, ".csv")) return resume.substr(0, resume.size() - 4) + ".svg";
    return resume + ".svg";
}

std::string CheminPage(const std::string& resume) {
    if (FinitPar(resume, ".csv")) return resume.substr(0, resume.size() - 4) + ".html";
    return resume + ".html";
}

int ExecuteGraphe(Plateforme& plateforme, const std::vector<std::string>& arguments) {
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        plateforme.EcritSortie(Usage);
        return 0;
    }
    if (arguments.size() > 1 || (arguments.size() == 1 && (arguments[0].empty() || arguments[0][0] == '-'))) {
        plateforme.EcritErreur(arguments.size() > 1 ? std::string("Un seul fichier a la fois.\n\n")
                                                    : "Option inconnue : " + arguments[0] + "\n\n");
        plateforme.EcritErreur(Usage);
        return 2;
    }
    const std::string chemin = arguments.empty() ? NomFichEcrit(PeriodeRapport(plateforme.DateDuJour())) : arguments[0];
    // The memory a summary within the bounds needs is a few tens of
    // megabytes; a system that cannot give it ends the run with a message,
    // the older picture kept and no temporary file left.
    try {
        return Dessine(plateforme, chemin, arguments.empty() ? Liens::DeConfiance : Liens::Tous);
    } catch (const std::bad_alloc&) {
        plateforme.EcritErreur("Memoire insuffisante pour dessiner : " + chemin + "\n");
        return 1;
    }
}

} // namespace rm::graphe
