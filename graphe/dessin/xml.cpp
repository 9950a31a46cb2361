/*
 * Turns names, numbers and marks into markup as plain strings, with no state kept between calls.
 * Raw text passes through TexteXml, which copies valid UTF-8, escapes markup characters and
 * re-encodes stray bytes. Nb writes the coordinates used by Texte and Symbole. One palette table
 * feeds both the style rules and the class names put on marks, so a page using those marks needs
 * the output of StylePalette and StyleTextes in its style.
 */
#include "graphe/dessin/xml.hpp"

#include <array>
#include <cmath>
#include <string_view>
#include <utility>

namespace rm::graphe {

namespace {

// Windows-1252's characters for bytes 0x80 to 0x9F (0 where it has none).
constexpr char16_t Cp1252[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                 0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Writes at most three bytes, so c must lie below U+10000. TexteXml keeps to this: it passes a
// Cp1252 entry or a byte from 0xA0 to 0xFF.
void AjouteUtf8(std::string& sortie, char32_t c) {
    if (c < 0x80) {
        sortie += static_cast<char>(c);
    } else if (c < 0x800) {
        sortie += static_cast<char>(0xC0 | (c >> 6));
        sortie += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        sortie += static_cast<char>(0xE0 | (c >> 12));
        sortie += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        sortie += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The length of the valid UTF-8 sequence at texte[i], or 0.
std::size_t SequenceUtf8(std::string_view texte, std::size_t i) {
    const auto octet = [&](std::size_t k) { return static_cast<unsigned char>(texte[k]); };
    const unsigned char c = octet(i);
    // 0xC0 and 0xC1 could only start overlong forms and continuation bytes start nothing, so they
    // give 0. Bytes above 0xF4 get 3 here and are turned away by the next test, which also refuses
    // a sequence running past the end before its bytes are read.
    std::size_t n = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
    if (n == 0 || c > 0xF4 || i + n > texte.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((octet(i + k) & 0xC0) != 0x80) return 0;
    // Overlong forms (0xE0 then below 0xA0) and the surrogates U+D800 to U+DFFF (0xED then 0xA0 or
    // more) have well-formed bytes but are not valid UTF-8.
    if (n == 3 && ((c == 0xE0 && octet(i + 1) < 0xA0) || (c == 0xED && octet(i + 1) >= 0xA0))) return 0;
    // The same for four bytes: overlong below 0xF0 0x90, and past U+10FFFF from 0xF4 0x90.
    if (n == 4 && ((c == 0xF0 && octet(i + 1) < 0x90) || (c == 0xF4 && octet(i + 1) >= 0x90))) return 0;
    return n;
}

} // namespace

std::string TexteXml(std::string_view texte) {
    std::string sortie;
    for (std::size_t i = 0; i < texte.size();) {
        const auto c = static_cast<unsigned char>(texte[i]);
        if (c < 0x80) {
            // The apostrophe is left as it is, so an attribute holding the result must stand in
            // double quotes. Tab and newline count as control characters and become "?".
            if (c == '&')
                sortie += "&amp;";
            else if (c == '<')
                sortie += "&lt;";
            else if (c == '>')
                sortie += "&gt;";
            else if (c == '"')
                sortie += "&quot;";
            else if (c < 0x20 || c == 0x7F)
                sortie += '?';
            else
                sortie += static_cast<char>(c);
            ++i;
        } else if (const std::size_t n = SequenceUtf8(texte, i); n > 0) {
            // U+FFFE and U+FFFF are no characters of XML; a lone surrogate is
            // no valid UTF-8 and goes the Windows-1252 way below.
            if (n == 3 && c == 0xEF && static_cast<unsigned char>(texte[i + 1]) == 0xBF &&
                static_cast<unsigned char>(texte[i + 2]) >= 0xBE)
                sortie += '?';
            else
                sortie.append(texte.substr(i, n));
            i += n;
        } else {
            // A lone 0xE9 is U+00E9 and comes out as 0xC3 0xA9; 0x80 goes through the table to
            // U+20AC.
            const char32_t u = c < 0xA0 ? Cp1252[c - 0x80] : c;
            if (u == 0)
                sortie += '?';
            else
                AjouteUtf8(sortie, u);
            // Only the one byte is consumed, so a valid character or a markup character right
            // after it is still read on its own.
            ++i;
        }
    }
    return sortie;
}

std::string Nb(double valeur) {
    // Halves round away from zero: -3.25 gives -33 tenths, then "-3.3". The value must be finite.
    const long long dixiemes = std::llround(valeur * 10.0);
    const long long absolu = dixiemes < 0 ? -dixiemes : dixiemes;
    // The sign is written apart because -0.3 has a whole part of 0, which would lose it; -0.04
    // rounds to 0 tenths and gives "0", not "-0".
    std::string texte = (dixiemes < 0 ? "-" : "") + std::to_string(absolu / 10);
    if (absolu % 10 != 0) texte += "." + std::to_string(absolu % 10);
    return texte;
}

std::string Isole(std::string_view texte) {
    return "<bdi>" + TexteXml(texte) + "</bdi>";
}

std::string IsoleAttribut(std::string_view texte) {
    return "\u2068" + std::string(texte) + "\u2069";
}

namespace {
// One class a colour of the palette, by its first letters.
constexpr std::array<std::pair<const char*, const char*>, 6> Palette{{{quantites::Vermillon, "fv"},
                                                                      {quantites::Bleu, "fb"},
                                                                      {quantites::BleuCiel, "fc"},
                                                                      {quantites::Vert, "fg"},
                                                                      {quantites::Orange, "fo"},
                                                                      {quantites::Pourpre, "fp"}}};
} // namespace

std::string Remplissage(const char* couleur, std::string_view classe) {
    // Compared as text, not by pointer, so an equal colour string from elsewhere also finds its
    // class.
    for (const auto& [c, nom] : Palette)
        if (std::string_view(c) == couleur)
            return " class=\"" + (classe.empty() ? std::string() : std::string(classe) + " ") + nom + "\"";
    return (classe.empty() ? std::string() : " class=\"" + std::string(classe) + "\"") + " fill=\"" + couleur + "\"";
}

std::string StylePalette() {
    std::string style;
    for (const auto& [c, nom] : Palette) style += std::string(".") + nom + "{fill:" + c + "}";
    // A marker of the palette's colour with its outline, "r" for the "f".
    for (const auto& [c, nom] : Palette) style += std::string(".r") + (nom + 1) + "{fill:" + c + ";stroke:#000;stroke-width:.6}";
    return style;
}

std::string StyleTextes() {
    return ".d10{font-size:10px;text-anchor:end}.d11{font-size:11px;text-anchor:end}";
}

std::string Texte(double x, double y, int taille, const std::string& attributs, const std::string& texte) {
    // A scale's figures and the labels set against their right: the
    // commonest faces, from the style's classes (StyleTextes).
    constexpr std::string_view fin = " text-anchor=\"end\"";
    // The class replaces both the size and the anchor, so the anchor is cut from attributs. What
    // remains must hold no class of its own, as an element cannot carry the attribute twice. The
    // anchor must come first in attributs, else the long form below is used.
    if ((taille == 10 || taille == 11) && attributs.starts_with(fin))
        return "<text x=\"" + Nb(x) + "\" y=\"" + Nb(y) + "\" class=\"d" + std::to_string(taille) + "\"" +
               attributs.substr(fin.size()) + ">" + texte + "</text>\n";
    return "<text x=\"" + Nb(x) + "\" y=\"" + Nb(y) + "\" font-size=\"" + std::to_string(taille) + "\"" + attributs +
           ">" + texte + "</text>\n";
}

std::string Symbole(Marque marque, double x, double y, const char* couleur) {
    // Its fill and outline: for a colour of the palette, that colour's
    // marker class ("rv" beside the fill's "fv"), which StylePalette sets.
    std::string c = " class=\"repere\" fill=\"" + std::string(couleur) + "\"/>\n";
    // Either form of c ends the element, so each shape below only adds its geometry before it.
    for (const auto& [p, nom] : Palette)
        if (std::string_view(p) == couleur) c = std::string(" class=\"r") + (nom + 1) + "\"/>\n";
    switch (marque) {
    case Marque::Rond: return "<circle cx=\"" + Nb(x) + "\" cy=\"" + Nb(y) + "\" r=\"3\"" + c;
    case Marque::Carre:
        // Half of the 5.6 side is taken off each way, so that (x, y) is the centre.
        return "<rect x=\"" + Nb(x - 2.8) + "\" y=\"" + Nb(y - 2.8) + "\" width=\"5.6\" height=\"5.6\"" + c;
    // After its first point, an outline's points are lines to them.
    case Marque::Triangle:
        return "<path d=\"M" + Nb(x) + " " + Nb(y - 3.5) + " " + Nb(x + 3.5) + " " + Nb(y + 2.6) + " " + Nb(x - 3.5) +
               " " + Nb(y + 2.6) + "Z\"" + c;
    case Marque::Losange:
        return "<path d=\"M" + Nb(x) + " " + Nb(y - 3.8) + " " + Nb(x + 3.8) + " " + Nb(y) + " " + Nb(x) + " " +
               Nb(y + 3.8) + " " + Nb(x - 3.8) + " " + Nb(y) + "Z\"" + c;
    }
    return {};
}

} // namespace rm::graphe
