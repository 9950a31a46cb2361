#include "graphe/resume_lu.hpp"

#include "run/periode.hpp"
#include "stats/catalogue.hpp"
#include "summary/cellules.hpp"

#include <algorithm>
#include <cmath>
#include <map>

namespace rm::graphe {

namespace {

enum class Bout { Bas, Haut };

// Which catalogue figures share a drawn panel: its quantity, the series
// within it and the end of the series' daily range the figure gives.
struct Place {
    Figure figure;
    Grandeur grandeur;
    int serie;
    Bout bout;
};

using G = Grandeur;
constexpr Place Places[] = {
    {TempMin, G::Temperature, 0, Bout::Bas},    {TempMax, G::Temperature, 0, Bout::Haut},
    {HumMin, G::Humidite, 0, Bout::Bas},        {HumMax, G::Humidite, 0, Bout::Haut},
    {VentMoyMax, G::Vent, 0, Bout::Haut},       {RafMax, G::Vent, 1, Bout::Haut},
    {PluieJour, G::Pluie, 0, Bout::Haut},       {RadSol, G::Energie, 0, Bout::Haut},
    {UVMax, G::UV, 0, Bout::Haut},              {Temp1Min, G::TempSol, 0, Bout::Bas},
    {Temp1Max, G::TempSol, 0, Bout::Haut},      {Temp2Min, G::TempSol, 1, Bout::Bas},
    {Temp2Max, G::TempSol, 1, Bout::Haut},      {Temp3Min, G::TempSol, 2, Bout::Bas},
    {Temp3Max, G::TempSol, 2, Bout::Haut},      {Temp4Min, G::TempSol, 3, Bout::Bas},
    {Temp4Max, G::TempSol, 3, Bout::Haut},      {Moist1Min, G::HumSol, 0, Bout::Bas},
    {Moist1Max, G::HumSol, 0, Bout::Haut},      {Moist2Min, G::HumSol, 1, Bout::Bas},
    {Moist2Max, G::HumSol, 1, Bout::Haut},      {TempInMin, G::TempInt, 0, Bout::Bas},
    {TempInMax, G::TempInt, 0, Bout::Haut},     {HumInMin, G::HumInt, 0, Bout::Bas},
    {HumInMax, G::HumInt, 0, Bout::Haut},       {BarSeaMin, G::PressionMer, 0, Bout::Bas},
    {BarSeaMax, G::PressionMer, 0, Bout::Haut}, {BarAbsMin, G::PressionAbs, 0, Bout::Bas},
    {BarAbsMax, G::PressionAbs, 0, Bout::Haut},
};
static_assert(std::size(Places) == NbFigures, "every figure of the catalogue has its place in a panel");
constexpr std::size_t NbGrandeurs = static_cast<std::size_t>(G::PressionAbs) + 1;

// The notes of lines not drawn are kept to this many, then counted.
constexpr std::size_t NotesMax = 20;

// The largest figure a panel's scale takes: far beyond any station's, and
// small enough for the scale's arithmetic. A figure beyond it, or not finite,
// is named in a note instead.
constexpr double FigureDessinable = 1e12;

const Place& PlaceDe(Figure f) {
    return *std::find_if(std::begin(Places), std::end(Places), [&](const Place& p) { return p.figure == f; });
}

// The measurement a column shows, and the figure a time column times.
const Mesure& MesureDe(const rm::Genre& genre, const Colonne& c) {
    return *std::find_if(genre.mesures.begin(), genre.mesures.end(), [&](const Mesure& m) {
        return c.forme == Forme::Heure ? m.hmini == c.temps || m.hmaxi == c.temps
                                       : m.mini == c.figure || m.maxi == c.figure;
    });
}
Figure FigureDe(const Mesure& m, const Colonne& c) {
    return c.forme != Forme::Heure ? c.figure : c.temps == m.hmini ? m.mini : m.maxi;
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
std::optional<DateJour> MoisDessine(std::string_view texte, std::string_view nom) {
    if (const auto periode = PeriodeDuNom(nom)) return DateJour{periode->An, periode->Mois, 1};
    std::map<int, long long> parMois;
    LecteurResume lecteur(texte);
    JourResume jour;
    while (lecteur.JourSuivant(jour))
        if (const auto date = LitDateJour(jour.date)) ++parMois[date->an * 12 + date->mois - 1];
    if (parMois.empty()) return std::nullopt;
    const auto plus = std::max_element(parMois.begin(), parMois.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    return DateJour{plus->first / 12, plus->first % 12 + 1, 1};
}

// Two lines of one date: the catalogue's rule of the figure's measurement
// merges them. True when valeur now stands, so that its time does too.
bool Fusionne(std::optional<double>& cible, double valeur, Regle regle, Bout bout) {
    if (!cible || regle == Regle::DerniereValeur) {
        cible = valeur; // the later line holds the later rain total
        return true;
    }
    if (regle == Regle::CumulEnergie) {
        *cible += valeur;
        return false;
    }
    const bool mieux = bout == Bout::Bas ? valeur < *cible : valeur > *cible;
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
            const rm::Genre& genre = *lecteur.Stations()[static_cast<std::size_t>(colonnes[k].station)].genre;
            const Mesure& m = MesureDe(genre, c);
            const Place& place = PlaceDe(FigureDe(m, c));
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
                s.nom = EtiquetteLue(c.ligne2);
                for (auto* v : {&s.bas, &s.haut}) v->resize(n);
                for (auto* v : {&s.hBas, &s.hHaut}) v->resize(n);
            }
            cibles_.push_back(cible);
        }
        gagne_.resize(cibles_.size());
    }

    void LitJour(const JourResume& jour) {
        const auto date = LitDateJour(jour.date);
        if (!date || date->an != resume_.an || date->mois != resume_.mois) {
            Note(date ? std::string(jour.date) + " : hors du mois, non dessin\u00e9"
                      : "ligne " + std::to_string(jour.ligne) + " : \"" + Court(jour.date) +
                            "\" n'est pas une date, non dessin\u00e9e");
            return;
        }
        const auto j = static_cast<std::size_t>(date->jour - 1);
        resume_.jourPresent[j] = true;
        for (std::size_t k = 0; k < cibles_.size(); ++k) {
            const Cible& c = cibles_[k];
            const CelluleJour& cellule = jour.cellules[k];
            gagne_[k] = false;
            if (c.heure) {
                if (c.figure < 0 || !gagne_[static_cast<std::size_t>(c.figure)] || !cellule.heure) continue;
                Serie& s = tous_[c.panneau].series[c.serie];
                (c.bout == Bout::Bas ? s.hBas : s.hHaut)[j] = std::string(*cellule.heure);
            } else if (cellule.figure && !(std::fabs(*cellule.figure) <= FigureDessinable)) {
                std::string texte;
                AjouteDecimal(*cellule.figure, texte);
                Note(std::string(jour.date) + " : " + tous_[c.panneau].series[c.serie].nom + " " + Court(texte) +
                     " hors de l'\u00e9chelle, non dessin\u00e9");
            } else if (cellule.figure) {
                Serie& s = tous_[c.panneau].series[c.serie];
                gagne_[k] = Fusionne((c.bout == Bout::Bas ? s.bas : s.haut)[j], *cellule.figure, c.regle, c.bout);
            }
        }
    }

    // The panels with figures, each with its series that have some.
    void Termine() {
        if (notesEnPlus_ > 0)
            resume_.nonDessines.push_back("... et " + std::to_string(notesEnPlus_) +
                                          " autres lignes non dessin\u00e9es");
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

Trace TraceDe(Grandeur grandeur) {
    switch (grandeur) {
    case Grandeur::Pluie:
    case Grandeur::Energie:
    case Grandeur::UV: return Trace::Barres;
    case Grandeur::Vent: return Trace::Points;
    // The quantities with a low and a high each day; one added to the enumeration is drawn this
    // way too until it gets a case of its own.
    default: return Trace::Plage;
    }
}

ResumeLu LitResume(std::string_view texte, std::string_view nom) {
    LecteurResume lecteur(texte);
    const auto mois = MoisDessine(texte, nom);
    if (!mois) throw ErreurResume(PremiereLigneJour, 1, "aucune ligne de jour ne porte une date: le mois du dessin est inconnu");
    ResumeLu resume;
    resume.an = mois->an;
    resume.mois = mois->mois;
    resume.nbJoursMois = JoursDuMois(mois->an, mois->mois);
    resume.jourPresent.assign(static_cast<std::size_t>(resume.nbJoursMois), false);
    // The drawing's kinds are the catalogue's, in its order.
    static_assert(Genres.size() == 4 && static_cast<int>(Genre::BAR) == 3);
    for (const StationResume& s : lecteur.Stations())
        resume.stations.push_back({s.nom, static_cast<Genre>(s.genre - Genres.data())});
    Tableau tableau(lecteur, resume);
    JourResume jour;
    while (lecteur.JourSuivant(jour)) tableau.LitJour(jour);
    tableau.Termine();
    return resume;
}

} // namespace rm::graphe
