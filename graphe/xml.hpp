// Texts put into the picture's XML.
#pragma once

#include <string>
#include <string_view>

namespace rm::graphe {

// A text made safe for XML: markup characters escaped, and bytes that are not
// UTF-8 taken as Windows-1252 (how a station name from an older export is
// most likely encoded); control characters and the other characters that
// XML 1.0 forbids (U+FFFE, U+FFFF) become "?". The result is always UTF-8
// made of XML characters only.
std::string TexteXml(std::string_view texte);

} // namespace rm::graphe
