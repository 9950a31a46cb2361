/*
 * Runs TexteXml over a table of byte strings and compares results exactly: markup is escaped,
 * valid UTF-8 kept, other bytes read as Windows-1252, and what has no usable character becomes a
 * question mark.
 */
#include "graphe/dessin/xml.hpp"

#include <gtest/gtest.h>

#include <string>

namespace rm::graphe {
namespace {

TEST(TexteXml, EscapesMarkupAndReadsOlderEncodings) {
    const struct {
        // Held as std::string so that a text can contain a NUL: the last case passes its length,
        // 7, four bytes of "BAR " and three control bytes, each giving one question mark.
        std::string texte, attendu;
    } cas[] = {
        {"ISS Jardin", "ISS Jardin"},
        {"ISS <A&B> \"x\"", "ISS &lt;A&amp;B&gt; &quot;x&quot;"},
        {"INT Entr\xc3\xa9"
         "e",
         "INT Entr\xc3\xa9"
         "e"}, // UTF-8 kept
        {"INT Entr\xe9"
         "e",
         "INT Entr\xc3\xa9"
         "e"},                            // Windows-1252 é
        {"BAR \x80", "BAR \xe2\x82\xac"}, // Windows-1252 €
        {"BAR \x81", "BAR ?"},            // no character there
        {"AGR\tSol", "AGR?Sol"},
        {"ISS \xef\xbf\xbe\xef\xbf\xbf\xef\xbf\xbd", "ISS ??\xef\xbf\xbd"}, // U+FFFE, U+FFFF; U+FFFD kept
        {"INT \xed\xa0\x80", "INT \xc3\xad\xc2\xa0\xe2\x82\xac"},        // a lone surrogate: three 1252 bytes
        {std::string("BAR \0\x1f\x7f", 7), "BAR ???"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        EXPECT_EQ(TexteXml(c.texte), c.attendu);
    }
}

} // namespace
} // namespace rm::graphe
