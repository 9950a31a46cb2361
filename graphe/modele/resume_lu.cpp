#include "graphe/modele/resume_lu.hpp"

#include "graphe/modele/dates.hpp"
#include "graphe/textes.hpp"
#include "summary/periode.hpp"
#include "stats/catalogue.hpp"
#include "summary/cellules.hpp"

#include <algorithm>
#include <cmath>
#include <map>

namespace rm::graphe {

namespace {

using quantites::NbGrandeurs;
using quantites::PlaceDe;

// The notes of lines not drawn are kept to this many, then counted.
constexpr std::size_t NotesMax = 20;

// The largest figure a panel's scale takes: far beyond any station's, and
// small enough for the scale's arithmetic. A figure beyond it, or not finite,
// is named in a note instead.
constexpr double FigureDessinable = 1e12;

// The figure a column shows, or the one a time column times.
Figure FigureDe(const Mesure& m, const Colonne& c) {
    return c.forme != Forme::Heure ? c.figure : c.bout == Bout::Min ? m.mini : m.maxi;
}

// Where one retained column's cells go.
struct Cible {
    std::size_t panneau; // index into Tableau::tous
    std::size_t serie;
    Bout bout;
    bool heure;
    Regle regle;
    int figure = -1; // for a time column: the column of its figure, -1 when it was left out
};

std::string Court(std::string_view texte) {
    return texte.size() > 40 ? std::string(texte.substr(0, 40)) + "..." : std::string(texte);
}

// The month drawn: the period the name gives, else the month most day
// lines name (the earlier of two as many).
std::optional<DateJour> MoisDessine(const std::vector<std::string_view>& dates, std::string_view nom) {
    if (const auto periode = PeriodeDuNom(nom)) return DateJour{periode->An, periode->Mois, 1};
    std::map<int, long long> parMois;
    for (const std::string_view d : dates)
        if (const auto date = LitDateJour(d)) ++parMois[date->an * 12 + date->mois - 1];
    if (parMois.empty()) return std::nullopt;
    const auto plus = std::max_element(parMois.begin(), parMois.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    return DateJour{plus->first / 12, plus->first % 12 + 1, 1};
}

// Two lines of one date: the catalogue's rule of the figure's measurement
// merges them. True when valeur now stands, so that its time does too.
bool Fusionne(std::optional<double>& cible, double valeur, Regle regle, Bout bout) {
    if (!cible) {
        cible = valeur;
        return true;
    }
    bool mieux = false;
    switch (regle) {
    case Regle::DerniereValeur: // the later line holds the later rain total
        cible = valeur;
        return true;
    case Regle::CumulEnergie: *cible += valeur; return false;
    case Regle::MinMaxHeure:
    case Regle::MinMax: mieux = bout == Bout::Min ? valeur < *cible : valeur > *cible; break;
    case Regle::MaxHeure:
    case Regle::MaxSimple: mieux = valeur > *cible; break;
    }
    if (mieux) cible = valeur;
    return mieux;
}

class Tableau {
public:
    Tableau(const LecteurResume& lecteur, ResumeLu& resume) : resume_(resume) {
        const auto& colonnes = lecteur.Colonnes();
        tous_.resize(lecteur.Stations().size() * NbGrandeurs);
        const auto n = static_cast<std::size_t>(resume.nbJoursMois);
        for (std::size_t k = 0; k < colonnes.size(); ++k) {
            const Colonne& c = *colonnes[k].colonne;
            const Genre& genre = *lecteur.Stations()[static_cast<std::size_t>(colonnes[k].station)].genre;
            const Mesure& m = genre.mesures[c.mesure];
            const Figure figure = FigureDe(m, c);
            const quantites::Place place = PlaceDe(figure);
            const std::size_t p = static_cast<std::size_t>(colonnes[k].station) * NbGrandeurs +
                                  static_cast<std::size_t>(place.grandeur);
            Cible cible{p, static_cast<std::size_t>(place.serie), place.bout, c.forme == Forme::Heure, m.regle};
            if (cible.heure) {
                for (std::size_t f = 0; f < k; ++f)
                    if (cibles_[f].panneau == p && cibles_[f].serie == cible.serie && cibles_[f].bout == cible.bout)
                        cible.figure = static_cast<int>(f);
            } else {
                Panneau& panneau = tous_[p];
                panneau.station = colonnes[k].station;
                panneau.grandeur = place.grandeur;
                if (panneau.series.empty()) panneau.unite = EtiquetteLue(c.ligne4);
                if (panneau.series.size() <= cible.serie) panneau.series.resize(cible.serie + 1);
                Serie& s = panneau.series[cible.serie];
                s.figure = QuantiteDe(place.grandeur).series[place.serie].haut;
                s.nom = EtiquetteLue(c.ligne2);
                for (auto* v : {&s.bas, &s.haut}) v->resize(n);
                for (auto* v : {&s.hBas, &s.hHaut}) v->resize(n);
            }
            cibles_.push_back(cible);
        }
        gagne_.resize(cibles_.size());
    }

    // One day line: its date cell, its line number and its cells.
    void LitJour(std::string_view dateLue, int ligne, const CelluleJour* cellules) {
        const auto date =
            LitDateOrdre(dateLue, resume_.datesMoisJour ? OrdreDates::MoisJour : OrdreDates::JourMois);
        if (!date || date->an != resume_.an || date->mois != resume_.mois) {
            const Langue l = resume_.langue;
            Note(date ? Phrase(l, Cle::HorsDuMois, {dateLue})
                      : Phrase(l, Cle::PasUneDate, {std::to_string(ligne), Court(dateLue)}));
            return;
        }
        const auto j = static_cast<std::size_t>(date->jour - 1);
        resume_.jourPresent[j] = true;
        for (std::size_t k = 0; k < cibles_.size(); ++k) {
            const Cible& c = cibles_[k];
            const CelluleJour& cellule = cellules[k];
            gagne_[k] = false;
            if (c.heure) {
                if (c.figure < 0 || !gagne_[static_cast<std::size_t>(c.figure)] || !cellule.heure) continue;
                Serie& s = tous_[c.panneau].series[c.serie];
                (c.bout == Bout::Min ? s.hBas : s.hHaut)[j] = std::string(*cellule.heure);
            } else if (cellule.figure && !(std::fabs(*cellule.figure) <= FigureDessinable)) {
                std::string texte;
                AjouteDecimal(*cellule.figure, texte);
                Note(Phrase(resume_.langue, Cle::HorsEchelleNote,
                            {dateLue, tous_[c.panneau].series[c.serie].nom, Court(texte)}));
            } else if (cellule.figure) {
                Serie& s = tous_[c.panneau].series[c.serie];
                gagne_[k] = Fusionne((c.bout == Bout::Min ? s.bas : s.haut)[j], *cellule.figure, c.regle, c.bout);
            }
        }
    }

    // The panels with figures, each with its series that have some.
    void Termine() {
        if (notesEnPlus_ > 0)
            resume_.nonDessines.push_back(Phrase(resume_.langue, Cle::AutresLignes, {std::to_string(notesEnPlus_)}));
        const auto vide = [](const auto& v) {
            return std::none_of(v.begin(), v.end(), [](const auto& x) { return x.has_value(); });
        };
        for (auto& p : tous_) {
            std::erase_if(p.series, [&](const Serie& s) { return vide(s.bas) && vide(s.haut); });
            if (!p.series.empty()) resume_.panneaux.push_back(std::move(p));
        }
    }

private:
    void Note(std::string note) {
        if (resume_.nonDessines.size() < NotesMax)
            resume_.nonDessines.push_back(std::move(note));
        else
            ++notesEnPlus_;
    }

    ResumeLu& resume_;
    std::vector<Panneau> tous_; // per station, one panel per quantity
    std::vector<Cible> cibles_; // per retained column
    std::vector<bool> gagne_;   // per column: the current line's figure now stands
    long long notesEnPlus_ = 0;
};

} // namespace

ResumeLu LitResume(std::string_view texte, std::string_view nom, Langue langue) {
    LecteurResume lecteur(texte);
    return LitResume(lecteur, nom, langue);
}

ResumeLu LitResume(LecteurResume& lecteur, std::string_view nom, Langue langue) {
    // The day lines read once: the month and the dates' order come from
    // their date cells, then their cells go to the panels.
    std::vector<std::string_view> dates;
    std::vector<int> lignes;
    std::vector<CelluleJour> cellules; // the lines' one after the other
    const std::size_t nb = lecteur.Colonnes().size();
    JourResume jour;
    while (lecteur.JourSuivant(jour)) {
        dates.push_back(jour.date);
        lignes.push_back(jour.ligne);
        cellules.insert(cellules.end(), jour.cellules.begin(), jour.cellules.end());
    }
    const auto mois = MoisDessine(dates, nom);
    if (!mois) throw ErreurResume(PremiereLigneJour, 1, RefusResume::MoisInconnu);
    ResumeLu resume;
    resume.langue = langue;
    resume.an = mois->an;
    resume.mois = mois->mois;
    resume.nbJoursMois = JoursDuMois(mois->an, mois->mois);
    resume.jourPresent.assign(static_cast<std::size_t>(resume.nbJoursMois), false);
    resume.datesMoisJour = OrdreDuMois(dates, resume.an, resume.mois) == OrdreDates::MoisJour;
    for (const StationResume& s : lecteur.Stations()) resume.stations.push_back({s.nom, s.genre});
    Tableau tableau(lecteur, resume);
    for (std::size_t j = 0; j < dates.size(); ++j) tableau.LitJour(dates[j], lignes[j], cellules.data() + j * nb);
    tableau.Termine();
    return resume;
}

} // namespace rm::graphe
