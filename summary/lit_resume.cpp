#include "summary/lit_resume.hpp"

#include "export/texte.hpp"
#include "platform/echec.hpp"
#include "stats/stations.hpp"
#include "summary/cellules.hpp"

#include <algorithm>
#include <array>

namespace rm {

namespace {

// A cell quoted in a refusal, cut when it is long.
std::string Cite(std::string_view texte) {
    if (texte.size() > 40) return std::string(texte.substr(0, 40)) + "...";
    return std::string(texte);
}

constexpr std::string_view NomsRefus[] = {
    "FichierVide", "EnteteCoupee", "AucunJour",    "LigneVide",       "SansPointVirgule", "TropDeCellules",
    "NomAttendu",  "StationInconnue", "TropDeStations", "Largeur", "TraitAttendu", "DateAttendue",
    "CelluleVide", "ColonneInconnue", "PasUneFigure", "MoisInconnu",
};
static_assert(std::size(NomsRefus) == NbRefus, "one name per refusal");

std::string Texte(RefusResume refus, const std::vector<std::string>& valeurs) {
    std::string texte(NomRefus(refus));
    for (const std::string& v : valeurs) texte += " | " + v;
    return texte;
}

// An empty cell counts as blank too, since nothing but spaces is found in it.
bool Blanc(std::string_view texte) { return texte.find_first_not_of(' ') == std::string_view::npos; }

std::string Nombre(std::size_t n) { return std::to_string(n); }

constexpr int NumeroCellule(std::size_t c) { return static_cast<int>(c) + 1; }

using Cellules = std::vector<std::string_view>;

// The station row: after its first cell, a station's name (of a known kind)
// then as many blank cells as it has columns beyond its first; at most
// MaxStations of them.
void VerifieStations(const Cellules& ligne1) {
    for (std::size_t c = 1, n = 0; c < ligne1.size(); ++c) {
        const std::string_view nom = ligne1[c];
        if (Blanc(nom)) {
            if (n == 0) throw ErreurResume(1, NumeroCellule(c), RefusResume::NomAttendu);
            continue;
        }
        if (!GenreStation(nom)) throw ErreurResume(1, NumeroCellule(c), RefusResume::StationInconnue, {Cite(nom)});
        if (++n > static_cast<std::size_t>(MaxStations))
            throw ErreurResume(1, NumeroCellule(c), RefusResume::TropDeStations, {Nombre(MaxStations)});
    }
}

// The six header rows of one width, the two dash rows, the first cells.
void VerifieCadre(const std::array<Cellules, LignesEntete>& lignes) {
    const std::size_t nb = lignes[2].size();
    for (int l = 0; l < LignesEntete; ++l)
        if (lignes[static_cast<std::size_t>(l)].size() != nb)
            throw ErreurResume(l + 1, 0, RefusResume::Largeur,
                               {Nombre(lignes[static_cast<std::size_t>(l)].size()), Nombre(nb)});
    for (std::size_t l : {1u, 5u})
        for (std::size_t c = 0; c < nb; ++c)
            if (lignes[l][c] != (c == 0 ? TraitDate : TraitColonne))
                throw ErreurResume(static_cast<int>(l) + 1, NumeroCellule(c), RefusResume::TraitAttendu,
                                   {std::string(c == 0 ? TraitDate : TraitColonne)});
    if (!EtiquetteEgale(lignes[2][0], CelluleDate))
        throw ErreurResume(3, 1, RefusResume::DateAttendue, {Cite(SansEspaces(CelluleDate))});
    for (std::size_t l : {0u, 3u, 4u})
        if (!Blanc(lignes[l][0])) throw ErreurResume(static_cast<int>(l) + 1, 1, RefusResume::CelluleVide);
}

// The ";" of a line, counted in runs of at most 255 bytes so that the
// compiler counts them in bytes, many at a time.
std::size_t PointsVirgules(std::string_view ligne) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < ligne.size();) {
        const std::size_t fin = std::min(ligne.size(), i + 255);
        unsigned char k = 0;
        for (; i < fin; ++i) k = static_cast<unsigned char>(k + (ligne[i] == ';'));
        n += k;
    }
    return n;
}

constexpr std::string_view Coupure = "\u2026";

// Drops the end of a cut cell that is an unfinished UTF-8 sequence.
void FinitAuCaractere(std::string& contenu, std::size_t debutCellule) {
    const auto octet = [&](std::size_t k) { return static_cast<unsigned char>(contenu[k]); };
    std::size_t tete = contenu.size();
    while (tete > debutCellule && contenu.size() - tete < 3 && (octet(tete - 1) & 0xC0) == 0x80) --tete;
    if (tete == debutCellule) return;
    --tete; // the sequence's first byte
    const unsigned char c = octet(tete);
    const std::size_t longueur = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    if (contenu.size() - tete < longueur) contenu.resize(tete);
}

} // namespace

BornesResume::Etat BornesResume::Ajoute(std::string_view octets, std::string& contenu) {
    std::size_t i = 0;
    for (; stations_ && i < octets.size(); ++i) {
        const char c = octets[i];
        if (c == ';' || c == '\n') {
            if (coupee_) contenu += Coupure;
            coupee_ = false;
            contenu += c;
            debutCellule_ = contenu.size();
            if (c == '\n') {
                stations_ = false;
                finStations_ = contenu.size();
            } else if (++cellules_ > CellulesStationsMax) {
                return Etat::TropDeCellules;
            }
        } else if (coupee_) {
            continue;
        } else if (contenu.size() - debutCellule_ < longueurCellule_) {
            contenu += c;
        } else {
            coupee_ = true;
            FinitAuCaractere(contenu, debutCellule_);
        }
    }
    if (!stations_ && contenu.size() - finStations_ + (octets.size() - i) > TailleApresStationsMax)
        return Etat::TropGrand;
    contenu.append(octets.substr(i));
    return Etat::Lu;
}

void BornesResume::Finit(std::string& contenu) {
    if (coupee_) contenu += Coupure;
    coupee_ = false;
}

std::string_view NomRefus(RefusResume refus) { return NomsRefus[static_cast<std::size_t>(refus)]; }

// The values are kept with their control bytes shown: a NUL of a quoted
// cell would otherwise end a message there.
ErreurResume::ErreurResume(int ligne, int cellule, RefusResume refus, std::vector<std::string> valeurs)
    : std::runtime_error(TexteLisible(Texte(refus, valeurs))), ligne_(ligne), cellule_(cellule), refus_(refus),
      valeurs_(std::move(valeurs)) {
    for (std::string& v : valeurs_) v = TexteLisible(v);
}

std::string NomColonne(int cellule) {
    std::string nom;
    // Base 26 without a zero digit, hence the n - 1: 27 gives 26 % 26 = 0, "A", then n = 1 gives
    // another "A" in front. A number below 1 gives an empty name.
    for (int n = cellule; n > 0; n = (n - 1) / 26) nom.insert(nom.begin(), static_cast<char>('A' + (n - 1) % 26));
    return nom;
}

// The next line without its line end; sets numero_. An empty view with pos_
// at the end of the text when there is none left.
std::string_view LecteurResume::LigneSuivante() {
    if (pos_ >= texte_.size()) return {};
    std::size_t fin = texte_.find('\n', pos_);
    const std::size_t suite = fin == std::string_view::npos ? texte_.size() : fin + 1;
    if (fin == std::string_view::npos) fin = texte_.size();
    std::string_view ligne = texte_.substr(pos_, fin - pos_);
    if (!ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
    pos_ = suite;
    ++numero_;
    if (ligne.empty()) throw ErreurResume(numero_, 0, RefusResume::LigneVide);
    if (ligne.back() != ';') throw ErreurResume(numero_, 0, RefusResume::SansPointVirgule);
    return ligne;
}

// Counts the cells of a line, each before its ";", and holds those up to
// derniere (from 0) in cellules_. A summary's lines are mostly of one
// layout: when the line's first ";" up to the one ending cell derniere stand
// exactly where the last line split had them (each in its place, and no
// other among them), its cells are taken from there without a scan; any
// other line is scanned byte by byte, and its layout kept.
std::size_t LecteurResume::Decoupe(std::string_view ligne, std::size_t derniere) {
    cellules_.clear();
    const std::size_t d = fins_.empty() ? 0 : std::min(derniere, fins_.size() - 1);
    bool memes = !fins_.empty() && fins_.back() + 1 == ligne.size();
    for (std::size_t c = 0; memes && c <= d; ++c) memes = ligne[fins_[c]] == ';';
    std::size_t nb = 0;
    if (memes) {
        const std::size_t avant = PointsVirgules(ligne.substr(0, fins_[d] + 1));
        memes = avant == d + 1;
        nb = avant + PointsVirgules(ligne.substr(fins_[d] + 1));
    } else {
        nb = PointsVirgules(ligne);
    }
    if (nb > CellulesMax)
        throw ErreurResume(numero_, NumeroCellule(CellulesMax), RefusResume::TropDeCellules, {Nombre(CellulesMax)});
    if (!memes) {
        fins_.clear();
        for (std::size_t p = 0; p < ligne.size(); ++p)
            if (ligne[p] == ';') fins_.push_back(p);
    }
    const std::size_t n = std::min(nb, derniere + 1);
    for (std::size_t c = 0, debut = 0; c < n; debut = fins_[c++] + 1) cellules_.push_back(ligne.substr(debut, fins_[c] - debut));
    return nb;
}

LecteurResume::LecteurResume(std::string_view texte) : texte_(texte) {
    if (texte_.empty()) throw ErreurResume(1, 0, RefusResume::FichierVide);
    LitEntetes();
    if (pos_ >= texte_.size()) throw ErreurResume(numero_ + 1, 0, RefusResume::AucunJour);
}

// Row 1 gives the stations (each over as many cells as it has columns),
// rows 3 to 5 their columns, each station's of its kind in catalogue order.
void LecteurResume::LitEntetes() {
    std::array<Cellules, LignesEntete> lignes;
    for (auto& l : lignes) {
        const std::string_view ligne = LigneSuivante();
        if (ligne.empty())
            throw ErreurResume(numero_ + 1, 0, RefusResume::EnteteCoupee);
        Decoupe(ligne, CellulesMax);
        l = cellules_;
    }
    VerifieStations(lignes[0]);
    VerifieCadre(lignes);
    nbCellules_ = lignes[2].size();
    std::size_t suivante = 0; // the next catalogue column the current station may have
    for (std::size_t c = 1; c < nbCellules_; ++c) {
        const std::string_view nom = lignes[0][c];
        if (!Blanc(nom)) {
            stations_.push_back({std::string(nom), GenreStation(nom)});
            suivante = 0;
        }
        const auto& colonnes = stations_.back().genre->colonnes;
        while (suivante < colonnes.size() && !(EtiquetteEgale(lignes[2][c], colonnes[suivante].ligne2) &&
                                               EtiquetteEgale(lignes[3][c], colonnes[suivante].ligne3) &&
                                               EtiquetteEgale(lignes[4][c], colonnes[suivante].ligne4)))
            ++suivante;
        if (suivante == colonnes.size())
            throw ErreurResume(3, NumeroCellule(c), RefusResume::ColonneInconnue,
                               {Cite(SansEspaces(lignes[2][c]) + " " + SansEspaces(lignes[3][c]) + " " +
                                     SansEspaces(lignes[4][c])),
                                Cite(stations_.back().nom)});
        colonnes_.push_back({static_cast<int>(stations_.size()) - 1, &colonnes[suivante++]});
        places_.push_back(c);
    }
}

void LecteurResume::Choisit(const std::function<bool(const StationResume&, const Colonne&)>& garde) {
    std::size_t n = 0;
    for (std::size_t k = 0; k < colonnes_.size(); ++k)
        if (garde(stations_[static_cast<std::size_t>(colonnes_[k].station)], *colonnes_[k].colonne)) {
            colonnes_[n] = colonnes_[k];
            places_[n++] = places_[k];
        }
    colonnes_.resize(n);
    places_.resize(n);
}

bool LecteurResume::JourSuivant(JourResume& jour) {
    const std::string_view ligne = LigneSuivante();
    if (ligne.empty()) return false;
    const std::size_t nb = Decoupe(ligne, places_.empty() ? 0 : places_.back());
    if (nb != nbCellules_)
        throw ErreurResume(numero_, 0, RefusResume::Largeur, {Nombre(nb), Nombre(nbCellules_)});
    jour.ligne = numero_;
    jour.date = cellules_[0];
    jour.cellules.resize(colonnes_.size());
    for (std::size_t k = 0; k < colonnes_.size(); ++k) {
        const Colonne& c = *colonnes_[k].colonne;
        const std::string_view texte = cellules_[places_[k]];
        CelluleJour& cellule = jour.cellules[k];
        cellule = {};
        if (c.forme == Forme::Heure) {
            cellule.heure = LitCelluleHeure(texte);
        } else if (!LitCelluleFigure(texte, c.forme, cellule.figure)) {
            throw ErreurResume(numero_, NumeroCellule(places_[k]), RefusResume::PasUneFigure,
                               {Cite(texte), std::string(MarqueAbsente)});
        }
    }
    return true;
}

// mois must be from 1 to 12, as it indexes the table. 2000 and 2024 are leap years, 1900 is not.
int JoursDuMois(int an, int mois) {
    static constexpr std::array<int, 12> jours = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bissextile = (an % 4 == 0 && an % 100 != 0) || an % 400 == 0;
    return mois == 2 && bissextile ? 29 : jours[static_cast<std::size_t>(mois - 1)];
}

std::optional<DateJour> LitDateJour(std::string_view date) {
    // Exactly ten characters, which also makes the fixed positions below valid; "5/3/2024" is
    // refused.
    if (date.size() != 10) return std::nullopt;
    const auto separateur = [](char c) { return c == '/' || c == '-' || c == '.'; };
    // Day first (JJ/MM/AAAA) or year first (AAAA-MM-JJ): where the separators stand.
    const bool jourDabord = separateur(date[2]) && separateur(date[5]) && date[2] == date[5];
    const bool anDabord = separateur(date[4]) && separateur(date[7]) && date[4] == date[7];
    if (!jourDabord && !anDabord) return std::nullopt;
    const auto nombre = [&](std::size_t debut, std::size_t longueur, int& valeur) {
        valeur = 0;
        for (std::size_t i = debut; i < debut + longueur; ++i) {
            // Digits only: a sign or a space inside a part refuses the date.
            if (date[i] < '0' || date[i] > '9') return false;
            valeur = valeur * 10 + (date[i] - '0');
        }
        return true;
    };
    DateJour d;
    const bool lu = jourDabord ? nombre(0, 2, d.jour) && nombre(3, 2, d.mois) && nombre(6, 4, d.an)
                               : nombre(0, 4, d.an) && nombre(5, 2, d.mois) && nombre(8, 2, d.jour);
    // The month's range is tested before JoursDuMois is called, which would otherwise index
    // outside its table.
    if (!lu || d.an < 1 || d.mois < 1 || d.mois > 12 || d.jour < 1 || d.jour > JoursDuMois(d.an, d.mois))
        return std::nullopt;
    return d;
}

} // namespace rm
