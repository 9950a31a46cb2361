// Fuzz target: the picture program's whole run on the fake folder, the input
// bytes being the month's summary and its earlier months. The input is cut at
// each NUL byte: the first piece is Resume-Mois_2024-03.csv, each next one
// the month before the last (February, January, ...), whose first byte says
// how its open goes: a summary to read, a refusal, a lock held by another
// program, or a file another account put there. The run reads the earlier
// months, sets the month in context and draws the picture and the page.
// Every run must end either with both files written, each a well-formed XML
// document with nothing of the input standing as markup, or with status 1,
// a message and neither file; never a wait; never more bytes read of one
// summary than its bound; every message free of raw controls.
#include "graphe/graphe.hpp"
#include "graphe/modele/lecture.hpp"
#include "summary/cellules.hpp"
#include "testsupport/fake.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view Resume = "Resume-Mois_2024-03.csv";

[[noreturn]] void Echoue(const char* quoi, std::string_view detail) {
    std::fprintf(stderr, "\n*** %s: %.*s\n", quoi, static_cast<int>(detail.size() > 2000 ? 2000 : detail.size()),
                 detail.data());
    std::abort();
}

bool Lettre(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':'; }
bool DeNom(char c) { return Lettre(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// The reference "&...;" at i, one of XML's or a character's: its length, or 0.
std::size_t Reference(std::string_view x, std::size_t i) {
    std::size_t j = i + 1;
    if (j < x.size() && x[j] == '#') {
        ++j;
        const bool hexa = j < x.size() && x[j] == 'x';
        if (hexa) ++j;
        const std::size_t debut = j;
        while (j < x.size() && ((x[j] >= '0' && x[j] <= '9') ||
                                (hexa && ((x[j] >= 'a' && x[j] <= 'f') || (x[j] >= 'A' && x[j] <= 'F')))))
            ++j;
        if (j == debut) return 0;
    } else {
        const std::size_t debut = j;
        while (j < x.size() && Lettre(x[j])) ++j;
        const std::string_view nom = x.substr(debut, j - debut);
        if (nom != "amp" && nom != "lt" && nom != "gt" && nom != "quot" && nom != "apos") return 0;
    }
    return j < x.size() && x[j] == ';' ? j + 1 - i : 0;
}

// Whether x is one well-formed XML document (a prolog, a doctype, comments,
// then one element), its elements none of those that run or fetch anything.
// Returns "" or what is wrong.
std::string BienForme(std::string_view x) {
    std::vector<std::string_view> ouverts;
    bool racine = false;
    for (std::size_t i = 0; i < x.size();) {
        const char c = x[i];
        if (c == '&') {
            const std::size_t n = Reference(x, i);
            if (n == 0) return "a bare & at " + std::to_string(i);
            i += n;
            continue;
        }
        if (c != '<') {
            if (ouverts.empty() && c != '\n' && c != ' ') return "text outside the root element";
            ++i;
            continue;
        }
        const auto saute = [&](std::string_view debut, std::string_view fin) {
            if (x.substr(i, debut.size()) != debut) return false;
            const std::size_t f = x.find(fin, i + debut.size());
            i = f == std::string_view::npos ? x.size() + 1 : f + fin.size();
            return true;
        };
        if (saute("<!--", "-->") || saute("<?", "?>") || saute("<![CDATA[", "]]>") ||
            (ouverts.empty() && saute("<!DOCTYPE", ">"))) {
            if (i > x.size()) return "an unended comment, instruction or section";
            continue;
        }
        const bool fin = i + 1 < x.size() && x[i + 1] == '/';
        std::size_t j = i + (fin ? 2 : 1);
        const std::size_t debut = j;
        if (j >= x.size() || !Lettre(x[j])) return "a bare < at " + std::to_string(i);
        while (j < x.size() && DeNom(x[j])) ++j;
        const std::string_view nom = x.substr(debut, j - debut);
        for (const std::string_view interdit : {"script", "iframe", "object", "embed", "foreignObject", "link", "img"})
            if (nom == interdit) return "a <" + std::string(nom) + "> element";
        if (fin) {
            if (ouverts.empty() || ouverts.back() != nom) return "</" + std::string(nom) + "> closes nothing open";
            ouverts.pop_back();
            if (j >= x.size() || x[j] != '>') return "an end tag not ended";
            i = j + 1;
            continue;
        }
        if (ouverts.empty() && racine) return "a second root element";
        // The attributes: name="value", the value without < and with its & as references.
        for (;;) {
            while (j < x.size() && (x[j] == ' ' || x[j] == '\n')) ++j;
            if (j >= x.size()) return "a tag not ended";
            if (x[j] == '>' || x.substr(j, 2) == "/>") break;
            if (!Lettre(x[j])) return "an attribute's name at " + std::to_string(j);
            while (j < x.size() && DeNom(x[j])) ++j;
            if (x.substr(j, 2) != "=\"") return "an attribute without its quoted value";
            for (j += 2; j < x.size() && x[j] != '"'; ++j) {
                if (x[j] == '<') return "a < in an attribute's value";
                if (x[j] == '&' && Reference(x, j) == 0) return "a bare & in an attribute's value";
            }
            if (j >= x.size()) return "an attribute's value not ended";
            ++j;
        }
        racine = true;
        if (x[j] == '>') {
            ouverts.push_back(nom);
            i = j + 1;
        } else {
            i = j + 2;
        }
    }
    if (!ouverts.empty()) return "<" + std::string(ouverts.back()) + "> never closed";
    return racine ? "" : "no element";
}

// A message as the run may write it: no control byte but the line end, no
// C1 control nor control of direction or lines in UTF-8.
bool Lisible(std::string_view t) {
    for (std::size_t i = 0; i < t.size(); ++i) {
        const auto o = static_cast<unsigned char>(t[i]);
        if ((o < 0x20 && o != '\n' && o != '\t') || o == 0x7F) return false;
        if (o == 0xC2 && i + 1 < t.size() && static_cast<unsigned char>(t[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(t[i + 1]) <= 0x9F)
            return false;
        if (o == 0xE2 && i + 2 < t.size()) {
            const unsigned point = 0x2000u | ((static_cast<unsigned char>(t[i + 1]) & 0x3Fu) << 6) |
                                   (static_cast<unsigned char>(t[i + 2]) & 0x3Fu);
            const auto b = static_cast<unsigned char>(t[i + 1]);
            if ((b == 0x80 || b == 0x81) && (point == 0x200E || point == 0x200F ||
                                             (point >= 0x2028 && point <= 0x202E) || (point >= 0x2066 && point <= 0x2069)))
                return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view entree(reinterpret_cast<const char*>(data), size);
    rm::PlateformeFactice p;
    p.date = {2024, 3, 15};
    p.bloc = 1 + size % 4096;
    std::vector<std::string> anterieurs;
    std::size_t debut = 0;
    for (int k = 0;; ++k) {
        const std::size_t fin = entree.find('\0', debut);
        const std::string_view morceau = entree.substr(debut, fin == std::string_view::npos ? fin : fin - debut);
        if (k == 0) {
            p.fichiers[std::string(Resume)] = std::string(morceau);
        } else {
            // February 2024, then back month by month.
            const int cle = 2024 * 12 + 2 - k;
            char nom[32];
            std::snprintf(nom, sizeof nom, "Resume-Mois_%04d-%02d.csv", cle / 12, cle % 12 + 1);
            anterieurs.emplace_back(nom);
            const int genre = morceau.empty() ? 0 : static_cast<unsigned char>(morceau[0]) % 4;
            const std::string texte(morceau.empty() ? morceau : morceau.substr(1));
            if (genre == 1) p.refus[nom] = 5;
            if (genre == 2) p.refus[nom] = rm::CodeVerrouille;
            if (genre == 3) p.refus[nom] = rm::CodeAutreCompte;
            p.fichiers[nom] = texte;
        }
        if (fin == std::string_view::npos) break;
        debut = fin + 1;
    }

    const int statut = rm::graphe::ExecuteGraphe(p, {});

    if (!Lisible(p.erreur)) Echoue("a message with a raw control", p.erreur);
    if (p.patiences != 0 || p.msPatientes != 0 || p.attentesVerrou != 0)
        Echoue("the run waited for a file", std::to_string(p.msPatientes + p.attentesVerrou));
    for (const std::string& nom : anterieurs)
        if (p.octetsLus[nom] > rm::graphe::OctetsStationsMax + rm::TailleApresStationsMax + (1 << 16))
            Echoue("an earlier month read past its bound", nom);
    for (const auto& [nom, contenu] : p.fichiers)
        if (nom.ends_with(".tmp")) Echoue("a temporary file left", nom);
    const auto image = p.fichiers.find("Resume-Mois_2024-03.svg");
    const auto page = p.fichiers.find("Resume-Mois_2024-03.html");
    if (statut == 0) {
        if (!p.erreur.empty()) Echoue("a good run wrote a message", p.erreur);
        if (image == p.fichiers.end() || page == p.fichiers.end()) Echoue("a good run without both files", "");
        if (const std::string e = BienForme(image->second); !e.empty()) Echoue("the picture", e);
        if (const std::string e = BienForme(page->second); !e.empty()) Echoue("the page", e);
    } else {
        if (statut != 1) Echoue("a status other than 0 and 1", std::to_string(statut));
        if (p.erreur.empty()) Echoue("a refusal without a message", "");
        if (image != p.fichiers.end() || page != p.fichiers.end()) Echoue("a refusal that wrote a file", p.erreur);
    }
    return 0;
}
