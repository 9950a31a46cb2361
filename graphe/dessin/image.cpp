#include "graphe/dessin/image.hpp"

#include "graphe/chiffres/contexte.hpp"
#include "graphe/chiffres/qualite.hpp"
#include "graphe/dessin/toile.hpp"
#include "graphe/modele/dates.hpp"

#include <algorithm>
#include <cmath>

namespace rm::graphe {

std::string DescriptionGenre(const Genre& genre, Langue l) {
    for (const GenreDessine& g : GenresDessines)
        if (g.code == genre.code) return std::string(Mot(l, g.description));
    return "";
}

namespace {

// The month in numbers and in context as two columns: each heading from 12,
// its statements from XTexte.
constexpr double XTexte = 262;

// The characters of a line of the headings' column: by the label rule they
// end a few units before the statements, in a bold face too.
std::size_t CaracteresEntete() {
    return std::max<std::size_t>(1, CaracteresDans(TailleChiffres, XTexte - 4 - 12));
}

// A heading in lines of the headings' column; one that takes more than a
// line has its last bracketed part ("(sur 3 jours)") begin a line of its own.
std::vector<std::string> LignesEntete(std::string_view titre) {
    std::vector<std::string> lignes = CoupeMots(titre, CaracteresEntete());
    const std::size_t p = titre.rfind(" (");
    if (lignes.size() < 2 || p == std::string_view::npos || p == 0) return lignes;
    lignes = CoupeMots(titre.substr(0, p), CaracteresEntete());
    for (std::string& l : CoupeMots(titre.substr(p + 1), CaracteresEntete())) lignes.push_back(std::move(l));
    return lignes;
}

} // namespace

std::vector<std::string> CapteursAbsents(const ResumeLu& resume, int s) {
    const StationLue& station = resume.stations[static_cast<std::size_t>(s)];
    const bool sansPanneau =
        std::none_of(resume.panneaux.begin(), resume.panneaux.end(), [&](const Panneau& p) { return p.station == s; });
    std::vector<std::string> absents;
    if (sansPanneau || station.genre == nullptr) return absents;
    const Langue l = resume.langue;
    for (const Mesure& m : station.genre->mesures) {
        const quantites::Place place = quantites::PlaceDe(m.maxi);
        if (place.serie < 0) continue;
        const Quantite& q = QuantiteDe(place.grandeur);
        const SerieQuantite& sq = q.series[place.serie];
        const Panneau* p = PanneauDe(resume, s, place.grandeur);
        const bool mesuree = p != nullptr && std::any_of(p->series.begin(), p->series.end(),
                                                         [&](const Serie& x) { return x.figure == sq.haut; });
        if (mesuree) continue;
        std::string nom(Mot(l, q.groupe != Cle::Vide ? q.groupe : q.titre));
        if (sq.nom != Cle::Vide) nom += ", " + std::string(Mot(l, sq.nom));
        const std::string texte = Phrase(l, Cle::CapteurAbsent, {nom});
        if (std::find(absents.begin(), absents.end(), texte) == absents.end()) absents.push_back(texte);
    }
    return absents;
}

void Toile::Titre() {
    corps_ += Texte(12, 40, TailleTitre, " font-weight=\"bold\"", TexteXml(TitreMois(resume_)));
    y_ = 66;
    // The stations' names whole, wrapped between names (inside one only when
    // it is longer than a line).
    std::vector<std::string> noms{std::string(Mot(l_, resume_.stations.empty() ? Cle::StationsAucune : Cle::Stations))};
    for (std::size_t s = 0; s < resume_.stations.size(); ++s) {
        // each name isolated, its isolates taking no room
        const std::string nom = IsoleAttribut(resume_.stations[s].nom) + (s + 1 < resume_.stations.size() ? "," : "");
        const std::string essai = noms.back() + " " + nom;
        std::size_t caracteres = 0;
        for (std::size_t i = 0; i < essai.size(); ++i)
            caracteres += !Suite(essai[i]) && essai.compare(i, 3, "\u2068") != 0 && essai.compare(i, 3, "\u2069") != 0;
        if (caracteres <= 88)
            noms.back() += " " + nom;
        else
            noms.push_back(nom);
    }
    for (const auto& ligne : noms)
        for (const auto& morceau : IsolesParLigne(Coupe(ligne, 88))) {
            corps_ += Texte(12, y_, 15, "", morceau);
            y_ += 20;
        }
    std::vector<std::string> lignes;
    for (const auto& note : NotesMois(resume_, enCours_))
        for (auto& l : Coupe(note, 92))
            lignes.push_back(std::move(l));
    for (const auto& ligne : lignes) {
        corps_ += Texte(12, y_, 14, " fill=\"#444444\"", ligne);
        y_ += 18;
    }
}

void Toile::EnteteStation(const StationLue& station, int numero, bool sansPanneau) {
    y_ += 26;
    corps_ += "<path d=\"M12 " + Nb(y_ - 24) + "H" + Nb(g_.largeur - 12) + "\" stroke=\"#888888\" stroke-width=\"1\"/>\n";
    for (const auto& ligne : Coupe(station.nom, 60)) {
        corps_ += Texte(12, y_, 18, " font-weight=\"bold\"", IsoleAttribut(ligne));
        y_ += 22;
    }
    corps_ += Texte(12, y_ - 4, 13, " fill=\"#444444\"",
                    TexteXml(DescriptionGenre(*station.genre, l_) + (sansPanneau ? std::string(Mot(l_, Cle::AucuneMesure)) : "")));
    y_ += 20;
    // Its sensors that gave nothing all month, under its heading as on the page.
    for (const std::string& absent : CapteursAbsents(resume_, numero))
        for (const std::string& ligne : Coupe(absent, 92)) {
            corps_ += Texte(12, y_ - 4, 13, " fill=\"#444444\"", TexteXml(ligne));
            y_ += 18;
        }
    // The month in numbers, as text a reader can select, search and quote:
    // a table of two columns, each group's heading beside its statements,
    // each cell broken into lines between words.
    const std::vector<GroupeChiffres> groupes = ChiffresStation(resume_, numero);
    if (groupes.empty()) {
        EnContexte(numero);
        return;
    }
    corps_ += "<g class=\"chiffres\" font-size=\"" + std::to_string(TailleChiffres) + "\">\n";
    y_ -= 6;
    for (const GroupeChiffres& g : groupes) {
        corps_ += "<path d=\"M12 " + Nb(y_ - 11) + "H" + Nb(g_.largeur - 12) + "\" stroke=\"#dddddd\" stroke-width=\"1\"/>\n";
        const double debut = y_;
        corps_ += Cellule(12, debut, LignesEntete(g.titre), " font-weight=\"bold\"");
        double y = debut;
        for (const std::string& ligne : g.lignes) {
            const auto morceaux = CoupeMots(ligne, 74);
            corps_ += Cellule(XTexte, y, morceaux, "");
            y += PasChiffres * static_cast<double>(morceaux.size());
        }
        y_ = std::max(y, debut + PasChiffres * static_cast<double>(LignesEntete(g.titre).size())) + 4;
    }
    corps_ += "</g>\n";
    y_ += 4;
    EnContexte(numero);
}

// The month in context under the month in numbers, laid out the same way:
// each table's caption, then each row's heading beside its cells.
void Toile::EnContexte(int numero) {
    const auto n = static_cast<std::size_t>(numero);
    if (n >= resume_.contexte.size() || resume_.contexte[n].empty()) return;
    corps_ += "<g class=\"contexte\" font-size=\"" + std::to_string(TailleChiffres) + "\">\n";
    for (const TableContexte& t : resume_.contexte[n]) {
        y_ += 6;
        corps_ += Cellule(12, y_, CoupeMots(t.legende, 100), " font-weight=\"bold\"");
        y_ += PasChiffres * static_cast<double>(CoupeMots(t.legende, 100).size());
        for (const auto& ligne : t.lignes) {
            if (ligne.empty()) continue;
            const auto entete = LignesEntete(ligne[0]), cellules = CoupeMots(CellulesEnTexte(t, ligne, l_), 74);
            corps_ += Cellule(12, y_, entete, "");
            corps_ += Cellule(XTexte, y_, cellules, "");
            y_ += PasChiffres * static_cast<double>(std::max(entete.size(), cellules.size()));
        }
    }
    corps_ += "</g>\n";
    y_ += 4;
}

std::string Toile::Dessine() {
    Titre();
    int numero = 0;
    for (std::size_t s = 0; s < resume_.stations.size(); ++s) {
        std::vector<const Panneau*> siens;
        for (const auto& p : resume_.panneaux)
            if (p.station == static_cast<int>(s)) siens.push_back(&p);
        EnteteStation(resume_.stations[s], static_cast<int>(s), siens.empty());
        // Each panel with its day axis, so that a day's number is never far.
        for (const Panneau* p : siens) {
            Dessine(*p, ++numero);
            AxeJours();
        }
        y_ += 6;
    }
    const std::string hauteur = Nb(y_ + 10);
    const std::string titre = TexteXml(TitreMois(resume_));
    // As wide as what shows it up to its natural width, as high as that
    // width makes it.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"100%\" style=\"max-width:" +
           std::to_string(LargeurNaturelle) + "px;height:auto\" viewBox=\"0 0 " +
           std::to_string(g_.largeur) + " " + hauteur + "\" font-family=\"sans-serif\">\n<title>" + titre +
           "</title>\n<style>[id^=\"panneau-\"]>g>title+rect{fill:#fff;fill-opacity:0;width:inherit;height:inherit;transform:translateY(var(--y))}g{width:inherit;height:inherit}text:not([fill]){fill:#000}.zero{fill:none;stroke-width:1.2}.repere{stroke:#000;stroke-width:.6}" + StylePalette() + StyleTextes() +
           "</style>\n" + (resume_.panneaux.empty() ? "" : "<defs>\n" + AxeCommun() + "</defs>\n") +
           "<rect width=\"" + std::to_string(g_.largeur) + "\" height=\"" + hauteur + "\" fill=\"#ffffff\"/>\n" +
           corps_ + "</svg>\n";
}

std::string TitreMois(const ResumeLu& resume) {
    return Phrase(resume.langue, Cle::TitreMois, {NomMois(resume.langue, resume.mois), std::to_string(resume.an)});
}

int JourEnCours(const ResumeLu& resume, DateLocale aujourdhui) {
    return JourEnCours(resume.an, resume.mois, aujourdhui);
}

std::vector<std::string> NotesMois(const ResumeLu& resume, int enCours) {
    const Langue l = resume.langue;
    std::vector<std::string> notes{std::string(Mot(l, Cle::NoteVide))};
    if (enCours > 0 && enCours <= resume.nbJoursMois)
        notes.push_back(Phrase(l, Cle::NoteEnCours, {Quantieme(l, enCours)}));
    notes.insert(notes.end(), resume.nonDessines.begin(), resume.nonDessines.end());
    // What the marks of doubtful figures say, when a figure carries one.
    if (std::any_of(resume.panneaux.begin(), resume.panneaux.end(), [](const Panneau& p) {
            const Doutes d = Juge(p);
            return !d.Aucun(Doute::Suspect) || !d.Aucun(Doute::Impossible);
        }))
        notes.push_back(std::string(Mot(l, Cle::QLegende)));
    return notes;
}

std::string DessineMois(const ResumeLu& resume, DateLocale aujourdhui) {
    return Toile(resume, aujourdhui).Dessine();
}

} // namespace rm::graphe
