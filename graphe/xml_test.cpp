/*
 * Checks TexteXml against a table of inputs and exact expected outputs, from markup to stray bytes
 * and a tab.
 */
#include "graphe/xml.hpp"

#include <gtest/gtest.h>

#include <string>

namespace rm::graphe {
namespace {

TEST(TexteXml, EscapesMarkupAndReadsOlderEncodings) {
    // Literals break before the "e" because a hex escape takes in every hex digit that follows it.
    const struct {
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
    };
    for (const auto& c : cas) {
        // Rows share one EXPECT_EQ, which doesn't stop the loop, so the trace tells which input
        // failed.
        SCOPED_TRACE(c.texte);
        EXPECT_EQ(TexteXml(c.texte), c.attendu);
    }
}

} // namespace
} // namespace rm::graphe
