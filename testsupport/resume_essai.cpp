/*
 * Builds a month's summary as one CRLF string: a fixed header carrying the station's name, then a
 * row for each day that has a figure, joined from cells that bring their own closing semicolon.
 */
#include "testsupport/resume_essai.hpp"

#include <cstdio>

namespace rm::test {

namespace {

std::string Cellule(const std::optional<double>& v) {
    // Fills the six-character column just as 12.3 does with " 12.3 ;"; no width is set, so 5.0
    // gives a cell one character shorter.
    if (!v) return " ---- ;";
    char texte[32];
    std::snprintf(texte, sizeof texte, " %.1f ;", *v);
    return texte;
}

} // namespace

std::string ResumeEssai(const std::string& nom, int an, int mois, const std::vector<JourEssai>& jours) {
    std::string texte = "          ;" + nom +
                        ";      ;      ;      ;      ;\r\n"
                        "----------;------;------;------;------;------;\r\n"
                        "   Date   ; Temp ; Temp ; Raf  ; Pluie; Rad  ;\r\n"
                        "          ; Min  ; Max  ; Max  ; Jour ; Sol  ;\r\n"
                        "          ;  \xC2\xB0"
                        "C  ;  \xC2\xB0"
                        "C  ; km/h ;  mm  ;kWh/m\xC2\xB2;\r\n"
                        "----------;------;------;------;------;------;\r\n";
    for (std::size_t j = 0; j < jours.size(); ++j) {
        const JourEssai& d = jours[j];
        // Presence counts, not value: a day with only 0.0 of rain keeps its row.
        if (!d.min && !d.max && !d.rafale && !d.pluie && !d.energie) continue;
        char date[16];
        // The day number comes from the index, so skipped days don't shift later ones: jours[4]
        // for March 2024 gives "05/03/2024;".
        std::snprintf(date, sizeof date, "%02d/%02d/%04d;", static_cast<int>(j) + 1, mois, an);
        texte += date + Cellule(d.min) + Cellule(d.max) + Cellule(d.rafale) + Cellule(d.pluie) + Cellule(d.energie) +
                 "\r\n";
    }
    return texte;
}

} // namespace rm::test
