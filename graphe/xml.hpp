// Texts put into the picture's XML.
#pragma once

#include <string>
#include <string_view>

namespace rm::graphe {

// A text made safe for XML: markup characters escaped, and bytes that are not
// UTF-8 taken as Windows-1252 (how a station name from an older export is
// most likely encoded); control characters become "?".
std::string TexteXml(std::string_view texte);

} // namespace rm::graphe
