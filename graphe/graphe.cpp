#include "graphe/graphe.hpp"

#include "graphe/chiffres/contexte.hpp"
#include "graphe/chiffres/site.hpp"
#include "graphe/dessin/annee_page.hpp"
#include "graphe/dessin/image.hpp"
#include "graphe/dessin/index_page.hpp"
#include "graphe/dessin/page.hpp"
#include "graphe/dessin/rapport_texte.hpp"
#include "graphe/modele/lecture.hpp"
#include "graphe/modele/mois_anterieurs.hpp"
#include "graphe/modele/resume_lu.hpp"
#include "graphe/textes.hpp"
#include "platform/echec.hpp"
#include "summary/periode.hpp"

#include <algorithm>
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
// resume-mois reads its export. A lock that another program holds on it is
// waited for when attend, else tried once.
bool LitFichier(Plateforme& plateforme, Dossier& dossier, const std::string& nom, const std::string& chemin,
                Liens liens, bool attend, std::string& contenu) {
    const Langue l = plateforme.LangueInterface();
    std::unique_ptr<FichierLecture> fichier;
    int code = attend ? dossier.OuvreLecture(nom, fichier, liens) : dossier.OuvreLectureSansAttente(nom, fichier, liens);
    if (code == 2) {
        Signale(plateforme, Phrase(l, Cle::FichierIntrouvable, {chemin}));
        return false;
    }
    LectureBornee lecture = LectureBornee::Illisible;
    if (code == 0) lecture = LitResumeBorne(*fichier, contenu, code);
    switch (lecture) {
    case LectureBornee::Lu: return true;
    case LectureBornee::Illisible:
        Signale(plateforme, Phrase(l, Cle::ErreurLecture, {chemin, Raison(plateforme, l, code)}));
        return false;
    case LectureBornee::TropDeCellules:
        Signale(plateforme, Phrase(l, Cle::TropDeCellules, {chemin, std::to_string(CellulesStationsMax)}));
        return false;
    case LectureBornee::TropGrand:
        Signale(plateforme, Phrase(l, Cle::TropGrand, {chemin, std::to_string(TailleApresStationsMax)}));
        return false;
    }
    return false;
}

// What the messages say of a file put in place: the picture, a page, a text report.
struct Place {
    Cle provisoire;     // "the temporary picture"
    Cle quoi;           // "the picture"
    Cle enPlaceNonDurable, nonSupprime;
};
constexpr Place PlaceImage{.provisoire = Cle::ImageProvisoire, .quoi = Cle::LImage,
                           .enPlaceNonDurable = Cle::ImageEnPlaceNonDurable, .nonSupprime = Cle::ImageNonSupprimee};
constexpr Place PlacePage{.provisoire = Cle::PageProvisoire, .quoi = Cle::LaPage,
                          .enPlaceNonDurable = Cle::PageEnPlaceNonDurable, .nonSupprime = Cle::PageNonSupprimee};
constexpr Place PlaceRapport{.provisoire = Cle::RapportProvisoire, .quoi = Cle::LeRapport,
                             .enPlaceNonDurable = Cle::RapportEnPlaceNonDurable, .nonSupprime = Cle::RapportNonSupprime};

// Writes contenu into a new file of its own in dossier, flushed to disk,
// then renamed over the file nom: the older file stays whole until the new
// one is, and no file that stands in the folder is written into. dossierVu
// is the folder's path as the user named it. On a failure the temporary
// file is removed and a message, in the words of place, names the file at
// fault.
bool PlaceFichier(Plateforme& plateforme, Dossier& dossier, const std::string& dossierVu, const std::string& nom,
                  const std::string& contenu, const Place& place) {
    const Langue l = plateforme.LangueInterface();
    const std::string provisoireDe(Mot(l, place.provisoire));
    const std::string quoi(Mot(l, place.quoi));
    std::string provisoire;
    std::unique_ptr<FichierProvisoire> fichier;
    int code = dossier.CreeProvisoire(DebutProvisoire, provisoire, fichier);
    if (code != 0) {
        Signale(plateforme,
                Phrase(l, Cle::ErreurCreation, {provisoireDe, dossierVu + provisoire, Raison(plateforme, l, code)}));
        return false;
    }
    code = fichier->Ecrit(contenu.data(), contenu.size());
    if (code == 0) code = fichier->Termine();
    bool enPlace = false;
    if (code != 0) {
        Signale(plateforme,
                Phrase(l, Cle::ErreurEcriture, {provisoireDe, dossierVu + provisoire, Raison(plateforme, l, code)}));
    } else if ((code = fichier->Remplace(nom)) != 0 && fichier->EnPlace()) {
        // The rename is done but may not be on disk yet: the new file is the
        // one a user sees, and a crash might bring back the older one.
        Signale(plateforme, Phrase(l, place.enPlaceNonDurable, {dossierVu + nom, Raison(plateforme, l, code)}));
        return true;
    } else if (code != 0) {
        Signale(plateforme, Phrase(l, Cle::ErreurRemplacement, {quoi, dossierVu + nom, Raison(plateforme, l, code)}));
    } else {
        enPlace = true;
    }
    if (!enPlace) {
        if (const int suppression = fichier->Supprime(); suppression != 0)
            Signale(plateforme,
                    Phrase(l, place.nonSupprime, {dossierVu + provisoire, Raison(plateforme, l, suppression)}));
    }
    return enPlace;
}

// Reads the summary nom of dossier and draws it: its picture and page beside
// it and, with liens (the month's place in the folder's site), its page linked
// to the site and its text report. The summary is read as LitFichier says.
// Returns the exit status.
int DessineMoisDe(Plateforme& plateforme, Dossier& dossier, const std::string& dossierVu, const std::string& nom,
                  const std::string& chemin, Liens lecture, bool attend, const LiensMois* liens,
                  DateLocale aujourdhui) {
    const Langue l = plateforme.LangueInterface();
    std::string contenu;
    if (!LitFichier(plateforme, dossier, nom, chemin, lecture, attend, contenu)) return 1;
    std::string image, page, rapport;
    try {
        ResumeLu resume = LitResume(contenu, nom, l);
        contenu = std::string();
        MetEnContexte(resume, FiguresAnterieures(dossier, resume), JourEnCours(resume, aujourdhui));
        image = DessineMois(resume, aujourdhui);
        page = PageMois(resume, aujourdhui, liens);
        if (liens) rapport = RapportMois(resume, aujourdhui);
    } catch (const ErreurResume& e) {
        std::string ou = Phrase(l, Cle::Ligne, {chemin, std::to_string(e.ligne())});
        if (e.cellule() > 0) ou += Phrase(l, Cle::Cellule, {std::to_string(e.cellule()), NomColonne(e.cellule())});
        Signale(plateforme, ou + Phrase(l, Cle::Message, {TexteRefus(l, e)}));
        return 1;
    }
    dossier.SupprimeAbandonnes(DebutProvisoire);
    // The page beside the picture, each put in place the same way; one that
    // cannot be does not keep the other from its place.
    const bool imageEnPlace = PlaceFichier(plateforme, dossier, dossierVu, CheminImage(nom), image, PlaceImage);
    const bool pageEnPlace = PlaceFichier(plateforme, dossier, dossierVu, CheminPage(nom), page, PlacePage);
    bool rapportEnPlace = true;
    if (liens) {
        const auto p = PeriodeDuNom(nom);
        rapportEnPlace = PlaceFichier(plateforme, dossier, dossierVu, NomRapportMois(p->An, p->Mois), rapport, PlaceRapport);
    }
    return imageEnPlace && pageEnPlace && rapportEnPlace ? 0 : 1;
}

// The links of the month cle (an * 12 + mois - 1) of the site: the folder's
// months before and after it that have a summary and a page.
LiensMois LiensDe(const Site& site, int cle) {
    LiensMois liens;
    for (const MoisSite& m : site.mois) {
        const int k = CleMois(m.an, m.mois);
        if (k < cle && site.APageMois(m.an, m.mois)) {
            liens.anPrecedent = m.an, liens.moisPrecedent = m.mois;
            liens.precedent = NomPageMois(m.an, m.mois);
        }
        if (k > cle && liens.anSuivant == 0 && site.APageMois(m.an, m.mois)) {
            liens.anSuivant = m.an, liens.moisSuivant = m.mois;
            liens.suivant = NomPageMois(m.an, m.mois);
        }
    }
    const int an = cle / 12;
    if (site.APageAnnee(an)) liens.annee = NomPageAnnee(an);
    liens.rapport = NomRapportMois(an, cle % 12 + 1);
    liens.index = NomIndex;
    return liens;
}

// The year pages and text reports of the years ans, then the index.
bool EcritSite(Plateforme& plateforme, Dossier& dossier, const std::string& dossierVu, const Site& site,
               const std::vector<int>& ans, DateLocale aujourdhui) {
    const Langue l = plateforme.LangueInterface();
    bool enPlace = true;
    for (const int an : ans) {
        enPlace = PlaceFichier(plateforme, dossier, dossierVu, NomPageAnnee(an), PageAnnee(site, an, aujourdhui, l),
                               PlacePage) && enPlace;
        enPlace = PlaceFichier(plateforme, dossier, dossierVu, NomRapportAnnee(an),
                               RapportAnnee(site, an, aujourdhui, l), PlaceRapport) && enPlace;
    }
    return PlaceFichier(plateforme, dossier, dossierVu, NomIndex, PageIndex(site, aujourdhui, l), PlacePage) && enPlace;
}

// Opens the folder of chemin; a message and false when it cannot be.
bool OuvreDossier(Plateforme& plateforme, const std::string& chemin, std::unique_ptr<Dossier>& dossier,
                  std::string& nom, std::string& dossierVu) {
    const Langue l = plateforme.LangueInterface();
    int code = plateforme.OuvreDossierDe(chemin, dossier, nom, dossierVu);
    if (code != 0 && nom.empty()) {
        Signale(plateforme, Phrase(l, Cle::ErreurLecture, {chemin, Raison(plateforme, l, code)}));
        return false;
    }
    if (code != 0) {
        const std::string vu = dossierVu.empty() ? std::string(".") : dossierVu;
        Signale(plateforme, code == 2 ? Phrase(l, Cle::DossierIntrouvable, {vu})
                                      : Phrase(l, Cle::ErreurDossier, {vu, Raison(plateforme, l, code)}));
        return false;
    }
    // Root in another account's folder works as that account, before any
    // file of the folder is opened.
    if ((code = dossier->PrendCompteProprietaire()) != 0) {
        const std::string vu = dossierVu.empty() ? std::string(".") : dossierVu;
        Signale(plateforme, Phrase(l, Cle::ErreurCompte, {vu, Raison(plateforme, l, code)}));
        return false;
    }
    return true;
}

// The run once the command line is understood. A summary named as the
// period's, Resume-Mois_AAAA-MM.csv, is drawn as a month of the folder's
// site: linked to its neighbours, the month before it drawn again so that
// its link forward appears, its year's page and report and the index
// written too.
int Dessine(Plateforme& plateforme, const std::string& chemin, Liens liens, DateLocale aujourdhui) {
    const Langue l = plateforme.LangueInterface();
    std::unique_ptr<Dossier> dossier;
    std::string nom, dossierVu;
    if (!OuvreDossier(plateforme, chemin, dossier, nom, dossierVu)) return 1;
    const auto periode = PeriodeDuNom(nom);
    if (!periode || NomFichEcrit(*periode) != nom)
        return DessineMoisDe(plateforme, *dossier, dossierVu, nom, chemin, liens, true, nullptr, aujourdhui);
    const int cle = CleMois(periode->An, periode->Mois);
    Site site = LitSite(*dossier, cle - MoisAnterieursMax, std::max(cle, CleMois(aujourdhui.an, aujourdhui.mois)), l, aujourdhui);
    site.AjoutePageMois(periode->An, periode->Mois);
    site.AjoutePageAnnee(periode->An);
    // The month before, drawn again after this one.
    const MoisSite* precedent = nullptr;
    for (const MoisSite& m : site.mois)
        if (CleMois(m.an, m.mois) < cle) precedent = &m;
    if (precedent) {
        site.AjoutePageMois(precedent->an, precedent->mois);
        site.AjoutePageAnnee(precedent->an);
    }
    const LiensMois ceux = LiensDe(site, cle);
    int statut = DessineMoisDe(plateforme, *dossier, dossierVu, nom, chemin, liens, true, &ceux, aujourdhui);
    if (statut != 0) return statut;
    std::vector<int> ans{periode->An};
    if (precedent) {
        const LiensMois siens = LiensDe(site, CleMois(precedent->an, precedent->mois));
        const std::string sonNom = NomFichEcrit({static_cast<std::uint16_t>(precedent->an),
                                                 static_cast<std::uint16_t>(precedent->mois)});
        // Another month, tried once as the earlier months are: the run's
        // only lock wait is for the summary it was asked to draw.
        if (DessineMoisDe(plateforme, *dossier, dossierVu, sonNom, dossierVu + sonNom, Liens::DeConfiance, false,
                          &siens, aujourdhui) != 0)
            statut = 1;
        if (precedent->an != periode->An) ans.insert(ans.begin(), precedent->an);
    }
    return EcritSite(plateforme, *dossier, dossierVu, site, ans, aujourdhui) ? statut : 1;
}

// --tous: every summary of the current folder, up to the current month,
// drawn with its links, then every year's page and report and the index. A
// summary that cannot be drawn is a note; the others are drawn all the same.
int DessineTout(Plateforme& plateforme, DateLocale aujourdhui) {
    const Langue l = plateforme.LangueInterface();
    std::unique_ptr<Dossier> dossier;
    std::string nom, dossierVu;
    if (!OuvreDossier(plateforme, NomIndex, dossier, nom, dossierVu)) return 1;
    const int fin = CleMois(aujourdhui.an, aujourdhui.mois);
    Site site = LitSite(*dossier, fin - MoisAnterieursMax, fin, l, aujourdhui);
    for (const std::string& note : site.notes) Signale(plateforme, Phrase(l, Cle::TousNote, {note}));
    if (site.mois.empty()) {
        Signale(plateforme, Phrase(l, Cle::TousAucun, {"."}));
        return 1;
    }
    for (const MoisSite& m : site.mois) {
        site.AjoutePageMois(m.an, m.mois);
        site.AjoutePageAnnee(m.an);
    }
    bool enPlace = true;
    for (const MoisSite& m : site.mois) {
        const std::string sonNom =
            NomFichEcrit({static_cast<std::uint16_t>(m.an), static_cast<std::uint16_t>(m.mois)});
        const LiensMois siens = LiensDe(site, CleMois(m.an, m.mois));
        // Read once already: a failure now is a file not written or the
        // folder changing, said on standard error, and the run goes on.
        // Each tried once: a month held locked waits for no one.
        if (DessineMoisDe(plateforme, *dossier, dossierVu, sonNom, sonNom, Liens::DeConfiance, false, &siens,
                          aujourdhui) != 0)
            enPlace = false;
    }
    enPlace = EcritSite(plateforme, *dossier, dossierVu, site, AnneesDe(site), aujourdhui) && enPlace;
    return enPlace ? 0 : 1;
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
    // Today's date read once: the period it names, the day in progress on
    // the pictures, the pages and the reports, which then agree across
    // midnight.
    const DateLocale aujourdhui = plateforme.DateDuJour();
    if (arguments.size() == 1 && arguments[0] == "--tous") {
        try {
            return DessineTout(plateforme, aujourdhui);
        } catch (const std::bad_alloc&) {
            Signale(plateforme, Phrase(l, Cle::Memoire, {"."}));
            return 1;
        }
    }
    if (arguments.size() > 1 || (arguments.size() == 1 && (arguments[0].empty() || arguments[0][0] == '-'))) {
        plateforme.EcritErreur(arguments.size() > 1 ? std::string(Mot(l, Cle::UnSeulFichier))
                                                    : Phrase(l, Cle::OptionInconnue, {TexteLisible(arguments[0])}));
        plateforme.EcritErreur(Mot(l, Cle::Usage));
        return 2;
    }
    const std::string chemin = arguments.empty() ? NomFichEcrit(PeriodeRapport(aujourdhui)) : arguments[0];
    // The memory a summary within the bounds needs is a few tens of
    // megabytes; a system that cannot give it ends the run with a message,
    // the older picture kept and no temporary file left.
    try {
        return Dessine(plateforme, chemin, arguments.empty() ? Liens::DeConfiance : Liens::Tous, aujourdhui);
    } catch (const std::bad_alloc&) {
        Signale(plateforme, Phrase(l, Cle::Memoire, {chemin}));
        return 1;
    }
}

} // namespace rm::graphe
