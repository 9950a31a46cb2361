#include "summary/cellules.hpp"

#include "export/texte.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace rm {

namespace {

std::string_view SansBlancs(std::string_view texte) {
    const std::size_t debut = texte.find_first_not_of(' ');
    if (debut == std::string_view::npos) return {};
    return texte.substr(debut, texte.find_last_not_of(' ') + 1 - debut);
}

bool NonFini(double x, std::string& sortie) {
    if (std::isnan(x)) {
        sortie += "NaN";
        return true;
    }
    if (std::isinf(x)) {
        sortie += x < 0 ? "-Inf" : "Inf";
        return true;
    }
    return false;
}

} // namespace

std::string EtiquetteLue(std::string_view etiquette) {
    if (!etiquette.empty() && etiquette.back() == ';') etiquette.remove_suffix(1);
    return SansEspaces(etiquette);
}

bool EtiquetteEgale(std::string_view cellule, std::string_view etiquette) {
    if (!etiquette.empty() && etiquette.back() == ';') etiquette.remove_suffix(1);
    if (cellule == etiquette) return true; // as the writer wrote it
    std::size_t i = 0, j = 0;
    for (;;) {
        while (i < cellule.size() && cellule[i] == ' ') ++i;
        while (j < etiquette.size() && etiquette[j] == ' ') ++j;
        if (i == cellule.size() || j == etiquette.size()) return i == cellule.size() && j == etiquette.size();
        if (cellule[i++] != etiquette[j++]) return false;
    }
}

// ---- Padding

void AjouteComplChamp(std::string_view texte, std::string& sortie) {
    switch (texte.size()) {
    case 0: sortie += "      "; break;
    case 1: sortie += "   "; sortie += texte; sortie += "  "; break;
    case 2: sortie += "  "; sortie += texte; sortie += "  "; break;
    case 3: sortie += ' '; sortie += texte; sortie += "  "; break;
    case 4: sortie += ' '; sortie += texte; sortie += ' '; break;
    case 5: sortie += ' '; sortie += texte; break;
    default: sortie += texte; break;
    }
}

std::string ComplChamp(std::string_view texte) {
    std::string sortie;
    AjouteComplChamp(texte, sortie);
    return sortie;
}

std::string_view SansComplChamp(std::string_view cellule) {
    if (cellule.size() != 6 || cellule[0] != ' ') return cellule;
    const std::size_t dernier = cellule.find_last_not_of(' ');
    if (dernier == std::string_view::npos) return {};
    switch (5 - dernier) {
    case 0: return cellule.substr(1);    // five characters, one space before
    case 1: return cellule.substr(1, 4); // four, one space each side
    default: return SansBlancs(cellule); // one to three, centred
    }
}

// ---- Figures

void AjouteDecimal(double x, std::string& sortie) {
    if (NonFini(x, sortie)) return;
    if (x == 0.0) {
        sortie += "0.0";
        return;
    }
    // "d.dddddddddddddddde+XX": 17 significant digits, correctly rounded.
    char sci[40];
    const auto fin = std::to_chars(sci, sci + sizeof sci, std::fabs(x), std::chars_format::scientific, 16).ptr;
    char chiffres[17];
    chiffres[0] = sci[0];
    std::memcpy(chiffres + 1, sci + 2, 16);
    int exposant = 0;
    std::from_chars(sci + 19 + (sci[19] == '+' ? 1 : 0), fin, exposant);

    // Digit k of the text stands for 10^(exposant - k). Keep the positions
    // from 10^max(exposant, 0) down to 10^-1, behind one slot for a carry.
    const auto chiffre = [&](int puissance) {
        const int k = exposant - puissance;
        return k >= 0 && k < 17 ? chiffres[k] : '0';
    };
    const int haut = exposant > 0 ? exposant : 0;
    char garde[400];
    int n = 0;
    garde[n++] = '0';
    for (int p = haut; p >= -1; --p) garde[n++] = chiffre(p);
    if (chiffre(-2) >= '5') {
        int k = n - 1;
        while (garde[k] == '9') garde[k--] = '0';
        ++garde[k];
    }
    if (x < 0) sortie += '-';
    int debut = 0;
    while (debut < n - 2 && garde[debut] == '0') ++debut;
    sortie.append(garde + debut, static_cast<std::size_t>(n - 1 - debut));
    sortie += '.';
    sortie += garde[n - 1];
}

void AjouteEntier(double x, std::string& sortie) {
    if (NonFini(x, sortie)) return;
    const double t = std::trunc(x);
    if (t == 0.0) {
        sortie += '0';
        return;
    }
    char texte[400];
    const auto fin = std::to_chars(texte, texte + sizeof texte, t, std::chars_format::fixed, 0).ptr;
    sortie.append(texte, fin);
}

namespace {

// The figure texts of AjouteDecimal and AjouteEntier: an optional "-", digits,
// and for a decimal one "." and digits (more than one taken too), or one of
// the three texts of a figure that is not finite.
bool LitTexteFigure(std::string_view texte, double& valeur) {
    if (texte == "NaN") {
        valeur = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (texte == "Inf" || texte == "-Inf") {
        valeur = texte[0] == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return true;
    }
    const bool negatif = !texte.empty() && texte[0] == '-';
    const std::string_view nombre = texte.substr(negatif ? 1 : 0);
    // Digits, one "." at most, with digits on both sides of it.
    std::uint64_t n = 0;
    std::size_t chiffres = 0, point = std::string_view::npos;
    for (std::size_t i = 0; i < nombre.size(); ++i) {
        const char c = nombre[i];
        if (c == '.' && point == std::string_view::npos) {
            point = i;
        } else if (c < '0' || c > '9') {
            return false;
        } else if (++chiffres <= 19) {
            n = n * 10 + static_cast<std::uint64_t>(c - '0');
        }
    }
    if (chiffres == 0 || point == 0 || point + 1 == nombre.size()) return false;
    // Up to 15 digits and 22 decimals, both the digits as a whole number and
    // the power of ten are exact doubles, and one division rounds correctly.
    const std::size_t decimales = point == std::string_view::npos ? 0 : nombre.size() - point - 1;
    if (chiffres <= 15 && decimales <= 22) {
        static constexpr double Puissances[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        valeur = static_cast<double>(n) / Puissances[decimales];
        if (negatif) valeur = -valeur;
        return true;
    }
    // Correctly rounded whatever the length; the writer's longest text is
    // that of the largest double, so a value out of range was not written.
    const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur,
                                               std::chars_format::fixed);
    return erreur == std::errc{} && fin == texte.data() + texte.size();
}

} // namespace

// ---- The no-reading marks

void RemplaceAbsents(std::string& ligne) {
    std::size_t pos = 0;
    while ((pos = ligne.find(TexteAbsent, pos)) != std::string::npos) {
        std::memcpy(ligne.data() + pos, MarqueAbsente.data(), MarqueAbsente.size());
        pos += TexteAbsent.size();
    }
}

// ---- A day cell

void AjouteCellule(const FiguresStation& figures, const Colonne& colonne, std::string& sortie) {
    switch (colonne.forme) {
    case Forme::Decimale: AjouteDecimal(FigureJour(figures, colonne.figure), sortie); break;
    case Forme::Entiere: AjouteEntier(FigureJour(figures, colonne.figure), sortie); break;
    case Forme::Heure: sortie += figures.heures[colonne.temps].Vue(); break;
    }
}

bool LitCelluleFigure(std::string_view cellule, Forme forme, std::optional<double>& figure) {
    std::string texte;
    std::string_view lu = SansBlancs(cellule);
    if (cellule.size() >= MarqueAbsente.size() && cellule.ends_with(MarqueAbsente)) {
        // The writer replaced a final "9999.0": put it back.
        texte = SansBlancs(cellule.substr(0, cellule.size() - MarqueAbsente.size()));
        if (texte.empty() || texte == "-") {
            figure.reset();
            return true;
        }
        texte += TexteAbsent;
        lu = texte;
    }
    double valeur = 0;
    if (!LitTexteFigure(lu, valeur)) return false;
    if (forme == Forme::Entiere && valeur == EntierAbsent && lu.find('.') == std::string_view::npos) {
        figure.reset();
        return true;
    }
    figure = valeur;
    return true;
}

std::optional<std::string_view> LitCelluleHeure(std::string_view cellule) {
    if (cellule == MarqueAbsente) return std::nullopt;
    return SansComplChamp(cellule);
}

} // namespace rm
