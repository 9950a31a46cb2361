#include "graphe/dessin/toile.hpp"

#include "graphe/chiffres/chiffres.hpp"
#include "graphe/dessin/xml.hpp"

#include <algorithm>
#include <cmath>

namespace rm::graphe {

bool Suite(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// A text in lines of at most largeur characters, broken at a space where one
// is near, else inside a word but never inside a UTF-8 character: nothing is
// cut away, so two names never show as the same text. Each line made safe
// for XML.
std::vector<std::string> Coupe(std::string_view texte, std::size_t largeur) {
    std::vector<std::string> lignes;
    while (!texte.empty()) {
        std::size_t fin = 0, caracteres = 0, espace = 0;
        while (fin < texte.size() && caracteres < largeur) {
            if (texte[fin] == ' ') espace = fin;
            // an isolate around a name takes no room
            const bool isolat = texte.compare(fin, 3, "\u2068") == 0 || texte.compare(fin, 3, "\u2069") == 0;
            ++fin;
            while (fin < texte.size() && Suite(texte[fin]))
                ++fin;
            caracteres += !isolat;
        }
        if (fin < texte.size() && texte[fin] != ' ' && espace > largeur / 2) fin = espace;
        lignes.push_back(TexteXml(texte.substr(0, fin)));
        texte.remove_prefix(fin);
        while (!texte.empty() && texte.front() == ' ')
            texte.remove_prefix(1);
    }
    if (lignes.empty()) lignes.emplace_back();
    return lignes;
}

// A text in lines of at most largeur characters, broken only between words
// (a longer word stands whole on its line), each made safe for XML: read
// back, its lines joined by spaces give the text again.
std::vector<std::string> IsolesParLigne(std::vector<std::string> lignes) {
    const std::string fsi = "\u2068", pdi = "\u2069";
    bool ouvert = false;
    for (std::string& ligne : lignes) {
        if (ouvert) ligne.insert(0, fsi);
        for (std::size_t p = 0; (p = ligne.find("\xE2\x81", p)) != std::string::npos; p += 3)
            if (ligne.compare(p, 3, fsi) == 0)
                ouvert = true;
            else if (ligne.compare(p, 3, pdi) == 0)
                ouvert = false;
        if (ouvert) ligne += pdi;
    }
    return lignes;
}

std::vector<std::string> CoupeMots(std::string_view texte, std::size_t largeur) {
    std::vector<std::string> lignes;
    std::string ligne;
    std::size_t caracteres = 0;
    while (!texte.empty()) {
        const std::size_t fin = std::min(texte.find(' '), texte.size());
        const std::string_view mot = texte.substr(0, fin);
        std::size_t n = 0;
        for (char c : mot)
            n += !Suite(c);
        if (!ligne.empty() && caracteres + 1 + n > largeur) {
            lignes.push_back(TexteXml(ligne));
            ligne.clear();
            caracteres = 0;
        }
        if (!ligne.empty()) {
            ligne += ' ';
            ++caracteres;
        }
        ligne += mot;
        caracteres += n;
        texte.remove_prefix(std::min(fin + 1, texte.size()));
    }
    lignes.push_back(TexteXml(ligne));
    return lignes;
}

// One cell of the month in numbers: one <text>, a <tspan> per line.
std::string Cellule(double x, double y, const std::vector<std::string>& lignes, const std::string& attributs) {
    std::string texte = "<text x=\"" + Nb(x) + "\" y=\"" + Nb(y) + "\"" + attributs + ">";
    if (lignes.size() == 1) return texte + lignes.front() + "</text>\n";
    for (std::size_t k = 0; k < lignes.size(); ++k)
        texte += "<tspan x=\"" + Nb(x) + "\"" + (k > 0 ? " dy=\"" + std::to_string(PasChiffres) + "\"" : "") + ">" +
                 lignes[k] + "</tspan>";
    return texte + "</text>\n";
}

const Style& StyleDe(const Quantite& q, const Serie& s) {
    return q.series[IndexSerie(q, s.figure)].style;
}

// The scale of a station's running total of rain, beside its rain panel's
// own: from 0 to past the month's total and the earlier years' mean total.
// None when the month has no running total or it stays at 0 with no mean.
std::optional<Echelle> EchelleCumul(const ReperesContexte& r) {
    if (r.cumulPluie.empty()) return std::nullopt;
    long long plus = r.pluieMoyenne.value_or(0);
    for (const auto& v : r.cumulPluie)
        if (v) plus = std::max(plus, *v);
    if (plus <= 0) return std::nullopt;
    return ChoisitEchelle(0, static_cast<double>(plus) / 10);
}

// The plots' right margin: the geometry's, or wide enough for the labels of
// every rain panel's running-total scale, which stand right of its frame as
// the panel's own scale stands left of it. One margin for every panel, so
// that a day stands at one x on all of them.
double DroiteDe(const ResumeLu& resume, const Geometrie& g) {
    double marge = g.droite;
    for (const Panneau& p : resume.panneaux) {
        const auto s = static_cast<std::size_t>(p.station);
        if (p.grandeur != Grandeur::Pluie || s >= resume.reperes.size()) continue;
        const auto e = EchelleCumul(resume.reperes[s]);
        if (!e) continue;
        for (long long k = e->kBas + 1; k <= e->kHaut; ++k) {
            std::size_t caracteres = 0;
            for (char c : Graduation(*e, k, resume.langue))
                caracteres += !Suite(c);
            marge = std::max(marge, std::ceil(TraitCumul + EcartCumul + LargeurTexte(g.tailleGraduation, caracteres) +
                                              BordCumul));
        }
    }
    return marge;
}

void Toile::Marqueur(Marque marque, double x, double y, const char* couleur) {
    corps_ += Symbole(marque, x, y, couleur);
}

} // namespace rm::graphe
