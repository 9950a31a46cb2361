#include "summary/cellules.hpp"

#include "export/texte.hpp"

#include <charconv>
#include <limits>

namespace rm {

namespace {

std::string_view SansBlancs(std::string_view texte) {
    const std::size_t debut = texte.find_first_not_of(' ');
    if (debut == std::string_view::npos) return {};
    return texte.substr(debut, texte.find_last_not_of(' ') + 1 - debut);
}

bool Chiffres(std::string_view texte) {
    for (char c : texte)
        if (c < '0' || c > '9') return false;
    return true;
}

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
    std::string_view nombre = texte.substr(!texte.empty() && texte[0] == '-' ? 1 : 0);
    const std::size_t point = nombre.find('.');
    const std::string_view entiere = nombre.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? "" : nombre.substr(point + 1);
    if (entiere.empty() || !Chiffres(entiere) || !Chiffres(fraction)) return false;
    if (point != std::string_view::npos && fraction.empty()) return false;
    // Correctly rounded whatever the length; the writer's longest text is
    // that of the largest double, so a value out of range was not written.
    const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur,
                                               std::chars_format::fixed);
    return erreur == std::errc{} && fin == texte.data() + texte.size();
}

} // namespace

std::string EtiquetteLue(std::string_view etiquette) {
    if (!etiquette.empty() && etiquette.back() == ';') etiquette.remove_suffix(1);
    return SansEspaces(etiquette);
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

bool LitCelluleFigure(std::string_view cellule, Forme forme, std::optional<double>& figure) {
    std::string texte;
    const std::string_view lu = SansBlancs(cellule);
    if (cellule.size() >= MarqueAbsente.size() && cellule.ends_with(MarqueAbsente)) {
        // The writer replaced a final "9999.0": put it back.
        texte = SansBlancs(cellule.substr(0, cellule.size() - MarqueAbsente.size()));
        if (texte.empty() || texte == "-") {
            figure.reset();
            return true;
        }
        texte += TexteAbsent;
    } else {
        texte = lu;
    }
    double valeur = 0;
    if (!LitTexteFigure(texte, valeur)) return false;
    if (forme == Forme::Entiere && valeur == EntierAbsent && texte.find('.') == std::string::npos) {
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
