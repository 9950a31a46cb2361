#include "graphe/graphe.hpp"

#include "graphe/dessin.hpp"
#include "graphe/lecture.hpp"
#include "graphe/mois_anterieurs.hpp"
#include "graphe/page.hpp"
#include "graphe/resume_lu.hpp"
#include "graphe/textes.hpp"
#include "platform/echec.hpp"
#include "run/periode.hpp"

#include <memory>
#include <new>

namespace rm::graphe {

namespace {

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
std::string Raison(Plateforme& plateforme, Langue l, int code) {
    switch (code) {
    case 2: return std::string(Mot(l, Cle::RaisonIntrouvable));
    case 3: return std::string(Mot(l, Cle::RaisonNom));
    case 4: return std::string(Mot(l, Cle::RaisonTrop));
    case 5: return std::string(Mot(l, Cle::RaisonAcces));
    case 6: return std::string(Mot(l, Cle::RaisonDescripteur));
    case 15: return std::string(Mot(l, Cle::RaisonLecteur));
    case 101: return std::string(Mot(l, Cle::RaisonDisque));
    case CodeEcritureDisque: return std::string(Mot(l, Cle::RaisonEcritureDisque));
    case CodeLectureDisque: return std::string(Mot(l, Cle::RaisonLectureDisque));
    case CodeAutreCompte: return std::string(Mot(l, Cle::RaisonAutreCompte));
    case CodeVerrouille: return std::string(Mot(l, Cle::RaisonVerrouille));
    default: break;
    }
    const std::string systeme = plateforme.TexteSysteme(code);
    return systeme.empty() ? Phrase(l, Cle::RaisonErreur, {std::to_string(code)}) : systeme;
}

// Writes one message on standard error, its names and texts with their
// control bytes shown, never sent; the message's own line ends stay.
void Signale(Plateforme& plateforme, const std::string& message) {
    std::size_t fin = message.size();
    while (fin > 0 && message[fin - 1] == '\n') --fin;
    plateforme.EcritErreur(TexteLisible(std::string_view(message).substr(0, fin)) + message.substr(fin));
}

// The temporary picture's and page's names begin so, whatever the summary's
// name: a long name of the summary leaves room for it, and the files a killed
// run left are known by it.
constexpr const char* DebutProvisoire = ".resume-mois-graphe.";

// The whole summary nom of dossier (chemin as the user named it), or a
// message on standard error and false. A summary named on the command line
// is read through any link; the period's, found in the current folder, only
// through a link that the folder's owner or the account running made, as
// resume-mois reads its export.
bool LitFichier(Plateforme& plateforme, Dossier& dossier, const std::string& nom, const std::string& chemin,
                Liens liens, std::string& contenu) {
    const Langue l = plateforme.LangueInterface();
    std::unique_ptr<FichierLecture> fichier;
    int code = dossier.OuvreLecture(nom, fichier, liens);
    if (code == 2) {
        Signale(plateforme, Phrase(l, Cle::FichierIntrouvable, {chemin}));
        return false;
    }
    Lecture lecture = Lecture::Illisible;
    if (code == 0) lecture = LitResumeBorne(*fichier, contenu, code);
    switch (lecture) {
    case Lecture::Lu: return true;
    case Lecture::Illisible:
        Signale(plateforme, Phrase(l, Cle::ErreurLecture, {chemin, Raison(plateforme, l, code)}));
        return false;
    case Lecture::TropDeCellules:
        Signale(plateforme, Phrase(l, Cle::TropDeCellules, {chemin, std::to_string(CellulesStationsMax)}));
        return false;
    case Lecture::TropGrand:
        Signale(plateforme, Phrase(l, Cle::TropGrand, {chemin, std::to_string(TailleApresStationsMax)}));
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
                const std::string& image, bool page = false) {
    const Langue l = plateforme.LangueInterface();
    const std::string provisoireDe(Mot(l, page ? Cle::PageProvisoire : Cle::ImageProvisoire));
    const std::string quoi(Mot(l, page ? Cle::LaPage : Cle::LImage));
    std::string provisoire;
    std::unique_ptr<FichierProvisoire> fichier;
    int code = dossier.CreeProvisoire(DebutProvisoire, provisoire, fichier);
    if (code != 0) {
        Signale(plateforme,
                Phrase(l, Cle::ErreurCreation, {provisoireDe, dossierVu + provisoire, Raison(plateforme, l, code)}));
        return false;
    }
    code = fichier->Ecrit(image.data(), image.size());
    if (code == 0) code = fichier->Termine();
    bool enPlace = false;
    if (code != 0) {
        Signale(plateforme,
                Phrase(l, Cle::ErreurEcriture, {provisoireDe, dossierVu + provisoire, Raison(plateforme, l, code)}));
    } else if ((code = fichier->Remplace(nom)) != 0 && fichier->EnPlace()) {
        // The rename is done but may not be on disk yet: the new file is the
        // one a user sees, and a crash might bring back the older one.
        Signale(plateforme, Phrase(l, page ? Cle::PageEnPlaceNonDurable : Cle::ImageEnPlaceNonDurable,
                                   {dossierVu + nom, Raison(plateforme, l, code)}));
        return true;
    } else if (code != 0) {
        Signale(plateforme, Phrase(l, Cle::ErreurRemplacement, {quoi, dossierVu + nom, Raison(plateforme, l, code)}));
    } else {
        enPlace = true;
    }
    if (!enPlace) {
        if (const int suppression = fichier->Supprime(); suppression != 0)
            Signale(plateforme, Phrase(l, page ? Cle::PageNonSupprimee : Cle::ImageNonSupprimee,
                                          {dossierVu + provisoire, Raison(plateforme, l, suppression)}));
    }
    return enPlace;
}

// The run once the command line is understood.
int Dessine(Plateforme& plateforme, const std::string& chemin, Liens liens) {
    const Langue l = plateforme.LangueInterface();
    std::unique_ptr<Dossier> dossier;
    std::string nom, dossierVu;
    int code = plateforme.OuvreDossierDe(chemin, dossier, nom, dossierVu);
    if (code != 0 && nom.empty()) {
        Signale(plateforme, Phrase(l, Cle::ErreurLecture, {chemin, Raison(plateforme, l, code)}));
        return 1;
    }
    if (code != 0) {
        const std::string vu = dossierVu.empty() ? std::string(".") : dossierVu;
        Signale(plateforme, code == 2 ? Phrase(l, Cle::DossierIntrouvable, {vu})
                                      : Phrase(l, Cle::ErreurDossier, {vu, Raison(plateforme, l, code)}));
        return 1;
    }
    // Root in another account's folder works as that account, before any
    // file of the folder is opened.
    if ((code = dossier->PrendCompteProprietaire()) != 0) {
        const std::string vu = dossierVu.empty() ? std::string(".") : dossierVu;
        Signale(plateforme, Phrase(l, Cle::ErreurCompte, {vu, Raison(plateforme, l, code)}));
        return 1;
    }
    std::string contenu;
    if (!LitFichier(plateforme, *dossier, nom, chemin, liens, contenu)) return 1;
    std::string image, page;
    try {
        ResumeLu resume = LitResume(contenu, nom, l);
        contenu = std::string();
        MetEnContexte(resume, LitMoisAnterieurs(*dossier, resume));
        image = DessineMois(resume, plateforme.DateDuJour());
        page = PageMois(resume, plateforme.DateDuJour());
    } catch (const ErreurResume& e) {
        std::string ou = Phrase(l, Cle::Ligne, {chemin, std::to_string(e.ligne())});
        if (e.cellule() > 0) ou += Phrase(l, Cle::Cellule, {std::to_string(e.cellule()), NomColonne(e.cellule())});
        Signale(plateforme, ou + Phrase(l, Cle::Message, {e.what()}));
        return 1;
    }
    dossier->SupprimeAbandonnes(DebutProvisoire);
    // The page beside the picture, each put in place the same way; one that
    // cannot be does not keep the other from its place.
    const bool imageEnPlace = EcritImage(plateforme, *dossier, dossierVu, CheminImage(nom), image);
    const bool pageEnPlace = EcritImage(plateforme, *dossier, dossierVu, CheminPage(nom), page, true);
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
    const Langue l = plateforme.LangueInterface();
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        plateforme.EcritSortie(Mot(l, Cle::Usage));
        return 0;
    }
    if (arguments.size() > 1 || (arguments.size() == 1 && (arguments[0].empty() || arguments[0][0] == '-'))) {
        plateforme.EcritErreur(arguments.size() > 1 ? std::string(Mot(l, Cle::UnSeulFichier))
                                                    : Phrase(l, Cle::OptionInconnue, {TexteLisible(arguments[0])}));
        plateforme.EcritErreur(Mot(l, Cle::Usage));
        return 2;
    }
    const std::string chemin = arguments.empty() ? NomFichEcrit(PeriodeRapport(plateforme.DateDuJour())) : arguments[0];
    // The memory a summary within the bounds needs is a few tens of
    // megabytes; a system that cannot give it ends the run with a message,
    // the older picture kept and no temporary file left.
    try {
        return Dessine(plateforme, chemin, arguments.empty() ? Liens::DeConfiance : Liens::Tous);
    } catch (const std::bad_alloc&) {
        Signale(plateforme, Phrase(l, Cle::Memoire, {chemin}));
        return 1;
    }
}

} // namespace rm::graphe
