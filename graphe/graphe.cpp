#include "graphe/graphe.hpp"

#include "graphe/dessin.hpp"
#include "graphe/lecture.hpp"
#include "graphe/resume_lu.hpp"
#include "platform/echec.hpp"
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
    case CodeEcritureDisque: return "erreur d'ecriture du disque";
    case CodeLectureDisque: return "erreur de lecture du disque";
    default: break;
    }
    const std::string systeme = plateforme.TexteSysteme(code);
    return systeme.empty() ? "erreur " + std::to_string(code) : systeme;
}

// Writes one message line on standard error, its names and texts with their
// control bytes shown, never sent.
void Signale(Plateforme& plateforme, const std::string& texte) {
    plateforme.EcritErreur(TexteLisible(texte) + "\n");
}

// The temporary picture's name begins so, whatever the summary's name: a long
// name of the summary leaves room for it, and the files a killed run left are
// known by it.
constexpr const char* DebutProvisoire = ".resume-mois-graphe.";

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
        Signale(plateforme, "Fichier introuvable : " + chemin);
        return false;
    }
    Lecture lecture = Lecture::Illisible;
    if (code == 0) lecture = LitResumeBorne(*fichier, contenu, code);
    switch (lecture) {
    case Lecture::Lu: return true;
    case Lecture::Illisible:
        Signale(plateforme, "Erreur de lecture du fichier : " + chemin + " (" + Raison(plateforme, code) + ")");
        return false;
    case Lecture::TropDeCellules:
        Signale(plateforme, chemin + ", ligne 1 : plus de " + std::to_string(CellulesStationsMax) +
                                " cellules, ce n'est pas un resume");
        return false;
    case Lecture::TropGrand:
        Signale(plateforme, chemin + " : plus de " + std::to_string(TailleApresStationsMax) +
                                " octets apres la ligne des stations, plus que tout resume d'un mois");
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
                const std::string& image) {
    dossier.SupprimeAbandonnes(DebutProvisoire);
    std::string provisoire;
    std::unique_ptr<FichierProvisoire> fichier;
    int code = dossier.CreeProvisoire(DebutProvisoire, provisoire, fichier);
    if (code != 0) {
        Signale(plateforme, "Erreur de creation de l'image provisoire : " + dossierVu + provisoire + " (" +
                                Raison(plateforme, code) + ")");
        return false;
    }
    code = fichier->Ecrit(image.data(), image.size());
    if (code == 0) code = fichier->Termine();
    if (code != 0) {
        Signale(plateforme, "Erreur d'ecriture de l'image provisoire : " + dossierVu + provisoire + " (" +
                                Raison(plateforme, code) + ")");
    } else if ((code = fichier->Remplace(nom)) != 0 && fichier->EnPlace()) {
        // The rename is done but may not be on disk yet: the new picture is
        // the one a user sees, and a crash might bring back the older one.
        Signale(plateforme, "Image remplacee, mais le dossier n'a pu etre ecrit sur le disque : " + dossierVu + nom +
                                " (" + Raison(plateforme, code) +
                                ") ; la nouvelle image est en place, un arret brutal du systeme pourrait la perdre");
        return true;
    } else if (code != 0) {
        Signale(plateforme, "Erreur de remplacement de l'image : " + dossierVu + nom + " (" +
                                Raison(plateforme, code) + ")");
    }
    if (code == 0) return true;
    if (const int suppression = fichier->Supprime(); suppression != 0)
        Signale(plateforme, "Image provisoire non supprimee : " + dossierVu + provisoire + " (" +
                                Raison(plateforme, suppression) + ")");
    return false;
}

// The run once the command line is understood.
int Dessine(Plateforme& plateforme, const std::string& chemin, Liens liens) {
    std::unique_ptr<Dossier> dossier;
    std::string nom, dossierVu;
    int code = plateforme.OuvreDossierDe(chemin, dossier, nom, dossierVu);
    if (code != 0 && nom.empty()) {
        Signale(plateforme, "Erreur de lecture du fichier : " + chemin + " (" + Raison(plateforme, code) + ")");
        return 1;
    }
    if (code != 0) {
        const std::string vu = dossierVu.empty() ? std::string(".") : dossierVu;
        Signale(plateforme, code == 2 ? "Dossier introuvable : " + vu
                                      : "Erreur d'ouverture du dossier : " + vu + " (" + Raison(plateforme, code) + ")");
        return 1;
    }
    std::string contenu;
    if (!LitFichier(plateforme, *dossier, nom, chemin, liens, contenu)) return 1;
    std::string image;
    try {
        image = DessineMois(LitResume(contenu, nom), plateforme.DateDuJour());
    } catch (const ErreurResume& e) {
        std::string ou = chemin + ", ligne " + std::to_string(e.ligne());
        if (e.cellule() > 0)
            ou += ", cellule " + std::to_string(e.cellule()) + " (colonne " + NomColonne(e.cellule()) + ")";
        Signale(plateforme, ou + " : " + e.what());
        return 1;
    }
    contenu = std::string();
    return EcritImage(plateforme, *dossier, dossierVu, CheminImage(nom), image) ? 0 : 1;
}

} // namespace

std::string CheminImage(const std::string& resume) {
    if (FinitPar(resume, ".csv")) return resume.substr(0, resume.size() - 4) + ".svg";
    return resume + ".svg";
}

int ExecuteGraphe(Plateforme& plateforme, const std::vector<std::string>& arguments) {
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        plateforme.EcritSortie(Usage);
        return 0;
    }
    if (arguments.size() > 1 || (arguments.size() == 1 && (arguments[0].empty() || arguments[0][0] == '-'))) {
        plateforme.EcritErreur(arguments.size() > 1 ? std::string("Un seul fichier a la fois.\n\n")
                                                    : "Option inconnue : " + TexteLisible(arguments[0]) + "\n\n");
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
        Signale(plateforme, "Memoire insuffisante pour dessiner : " + chemin);
        return 1;
    }
}

} // namespace rm::graphe
