// The picture's and the page's markup: texts made safe for XML and HTML,
// numbers written the same on every system, and the SVG marks both draw.
#pragma once

#include "graphe/quantites.hpp"

#include <string>
#include <string_view>

namespace rm::graphe {

// A text made safe for XML: markup characters escaped, and bytes that are not
// UTF-8 taken as Windows-1252 (how a station name from an older export is
// most likely encoded); control characters and the other characters that
// XML 1.0 forbids (U+FFFE, U+FFFF) become "?". The result is always UTF-8
// made of XML characters only.
std::string TexteXml(std::string_view texte);

// A name that comes from a file (a station's, a file's, or a note that names
// one) for an HTML page: escaped as TexteXml does and isolated in <bdi>, so
// that a control of direction in it turns nothing of the text around it.
std::string Isole(std::string_view texte);

// A mark's fill: for a colour of the palette, its class (" class=\"fv\""),
// which the picture's and the page's style colour (StylePalette), so that
// the colour is not repeated on each of the day's marks; else the attribute.
// With classe, that class goes with it (" class=\"pluie fb\"").
std::string Remplissage(const char* couleur, std::string_view classe = {});

// The rules of the palette's classes, for a <style>.
std::string StylePalette();

// The same name for an attribute's text (a region's aria-label), where no
// element can stand: between U+2068 and U+2069, the isolate of plain text,
// still to be escaped by the attribute's writer.
std::string IsoleAttribut(std::string_view texte);

// A coordinate with one decimal, rounded to the nearest tenth ("12.5", "-3",
// "40"): integer arithmetic only, so the text is the same on every system.
std::string Nb(double valeur);

// <text x y font-size attributs>texte</text>, texte already made safe.
std::string Texte(double x, double y, int taille, const std::string& attributs, const std::string& texte);
// The classes Texte gives the commonest faces, for a picture's or page's style.
std::string StyleTextes();

// A series' marker centred on (x, y), filled with couleur, outlined in black.
std::string Symbole(Marque marque, double x, double y, const char* couleur);

} // namespace rm::graphe
