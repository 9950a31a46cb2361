#include "graphe/graphe.hpp"

#include "graphe/dessin.hpp"
#include "graphe/resume_lu.hpp"
#include "run/periode.hpp"

#include <filesystem>
#include <memory>
#include <system_error>

namespace rm::graphe {

namespace {

// A summary is a few tens of kilobytes; anything far larger is not one.
constexpr std::size_t TailleMax = 16u << 20;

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

// The whole summary, or a message on standard error and false.
bool LitFichier(Plateforme& plateforme, const std::string& chemin, std::string& contenu) {
    std::unique_ptr<FichierLecture> fichier;
    int code = plateforme.OuvreLecture(chemin, fichier);
    if (code == 2) {
        plateforme.EcritErreur("Fichier introuvable : " + chemin + "\n");
        return false;
    }
    std::string tampon(1 << 16, '\0');
    for (std::size_t lus = 1; code == 0 && lus > 0;) {
        code = fichier->Lit(tampon.data(), tampon.size(), lus);
        if (code == 0) contenu.append(tampon, 0, lus);
        if (contenu.size() > TailleMax) {
            plateforme.EcritErreur(chemin + " : trop grand pour un resume\n");
            return false;
        }
    }
    if (code == 0) code = fichier->Ferme();
    if (code != 0) {
        plateforme.EcritErreur("Erreur de lecture du fichier : " + chemin + " (code " + std::to_string(code) + ")\n");
        return false;
    }
    return true;
}

// Writes the picture under a temporary name, then renames it over chemin.
bool EcritImage(Plateforme& plateforme, const std::string& chemin, const std::string& image) {
    const std::string provisoire = chemin + ".tmp";
    std::unique_ptr<FichierEcriture> fichier;
    int code = plateforme.CreeEcriture(provisoire, fichier);
    if (code == 0) code = fichier->Ecrit(image.data(), image.size());
    if (code == 0) code = fichier->Ferme();
    std::error_code erreur;
    if (code == 0) {
        std::filesystem::rename(provisoire, chemin, erreur);
        if (!erreur) return true;
    }
    fichier.reset();
    std::error_code ignore;
    std::filesystem::remove(provisoire, ignore);
    const std::string raison = code != 0 ? "code " + std::to_string(code) : erreur.message();
    plateforme.EcritErreur("Erreur d'ecriture de l'image : " + chemin + " (" + raison + ")\n");
    return false;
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
                                                    : "Option inconnue : " + arguments[0] + "\n\n");
        plateforme.EcritErreur(Usage);
        return 2;
    }
    const std::string chemin = arguments.empty() ? NomFichEcrit(PeriodeRapport(plateforme.DateDuJour())) : arguments[0];
    std::string contenu;
    if (!LitFichier(plateforme, chemin, contenu)) return 1;
    std::string image;
    try {
        image = DessineMois(LitResume(contenu), plateforme.DateDuJour());
    } catch (const ErreurResume& e) {
        std::string ou = chemin + ", ligne " + std::to_string(e.ligne());
        if (e.cellule() > 0)
            ou += ", cellule " + std::to_string(e.cellule()) + " (colonne " + NomColonne(e.cellule()) + ")";
        plateforme.EcritErreur(ou + " : " + e.what() + "\n");
        return 1;
    }
    return EcritImage(plateforme, CheminImage(chemin), image) ? 0 : 1;
}

} // namespace rm::graphe
