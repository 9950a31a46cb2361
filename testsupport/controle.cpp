/*
 * Checks the text a run leaves behind, both its summary and its failure report, for the tests. The
 * two Verifie functions for whole texts return an empty string when the text is well formed and
 * otherwise describe the first fault met, so a test can compare the result with "" and print it.
 * The summary is checked first as raw bytes, then through LecteurResume, whose exceptions become
 * messages here. The report is cut into lines, and its second line gives the kind that decides
 * which messages are accepted. The pieces returned as string_view point into the caller's text,
 * which must outlive them.
 */
#include "testsupport/controle.hpp"

#include "summary/lit_resume.hpp"

#include <algorithm>
#include <array>
#include <cstddef>

namespace rm::test {

// Text after the last CR LF still counts as a line, but a final CR LF adds no empty one: "a\r\nb"
// and "a\r\nb\r\n" both give a and b.
std::vector<std::string_view> Lignes(std::string_view resume) {
    std::vector<std::string_view> lignes;
    while (!resume.empty()) {
        const std::size_t fin = resume.find("\r\n");
        if (fin == std::string_view::npos) {
            lignes.push_back(resume);
            break;
        }
        lignes.push_back(resume.substr(0, fin));
        resume.remove_prefix(fin + 2);
    }
    return lignes;
}

// A cell counts only once its ';' is found, so "a;b;" gives a and b, while "a;b" gives a alone.
std::vector<std::string_view> Cellules(std::string_view ligne) {
    std::vector<std::string_view> cellules;
    for (std::size_t fin; (fin = ligne.find(';')) != std::string_view::npos; ligne.remove_prefix(fin + 1))
        cellules.push_back(ligne.substr(0, fin));
    return cellules;
}

// Spaces are dropped wherever they stand, so the padding of the mark does not matter.
bool EstTirets(std::string_view cellule) {
    std::string sans;
    for (char c : cellule)
        if (c != ' ') sans += c;
    return sans == "----";
}

namespace {

std::string Numero(std::size_t i) { return std::to_string(i + 1); }

} // namespace

std::string VerifieResume(std::string_view resume, bool marqueLue) {
    // The bytes: every line ended by CR LF, which the summary's reader does
    // not ask for (it takes LF alone too).
    if (!resume.ends_with("\r\n")) return "the summary does not end with CR LF";
    // Lignes cuts at each CR LF pair, so a CR or LF still inside a line is a bare one: "a\r\r\n"
    // leaves "a\r".
    const std::vector<std::string_view> lignes = Lignes(resume);
    for (std::size_t i = 0; i < lignes.size(); ++i)
        if (lignes[i].find_first_of("\r\n") != std::string_view::npos)
            return "line " + Numero(i) + " holds a bare CR or LF";
    // The rows, cells and columns, as the summary's reader reads them back;
    // then every column kept shows a value on some day. A whole-number
    // column never shows the mark: its no-reading is "9999".
    try {
        LecteurResume lecteur(resume);
        std::vector<bool> rempli(lecteur.Colonnes().size(), false);
        // Whole-number columns start as filled, which exempts them from the check after the loop.
        for (std::size_t k = 0; k < rempli.size(); ++k)
            rempli[k] = lecteur.Colonnes()[k].colonne->forme == Forme::Entiere;
        JourResume jour;
        // The days are read to the end even when marqueLue is set, since reading them is what
        // brings out a malformed row; the flag only waives the check of empty columns.
        while (lecteur.JourSuivant(jour))
            for (std::size_t k = 0; k < rempli.size(); ++k)
                if (jour.cellules[k].figure || jour.cellules[k].heure) rempli[k] = true;
        for (std::size_t k = 0; k < rempli.size() && !marqueLue; ++k)
            if (!rempli[k]) return "column " + std::to_string(k + 1) + " is kept but shows \" ---- \" on every day";
    } catch (const ErreurResume& e) {
        return "line " + std::to_string(e.ligne()) + ", cell " + std::to_string(e.cellule()) + ": " + e.what();
    }
    return {};
}

std::string_view GenreRapport(std::string_view rapport) {
    const std::size_t debut = rapport.find('\n');
    if (debut == std::string_view::npos) return {};
    const std::string_view deuxieme = rapport.substr(debut + 1);
    const std::size_t fin = deuxieme.find(": ");
    if (fin == std::string_view::npos || fin > deuxieme.find('\n')) return {};
    return deuxieme.substr(0, fin);
}

namespace {

bool EstMessageCode(std::string_view message) {
    // The size must match the entries: a spare element would be an empty view and let an empty
    // message through.
    static constexpr std::array<std::string_view, 15> Table = {
        "File not found",          "Invalid filename",         "Too many open files",
        "Access denied",           "Invalid file handle",      "Invalid drive specified",
        "Read past end of file",   "Disk Full",                "File not assigned",
        "File not open",           "File not open for input",  "File not open for output",
        "Invalid input",           "Disk Write Error",         "Disk Read Error"};
    if (std::find(Table.begin(), Table.end(), message) != Table.end()) return true;
    constexpr std::string_view Inconnu = "Unknown Run-Time error : ";
    if (!message.starts_with(Inconnu)) return false;
    const std::string_view code = message.substr(Inconnu.size());
    // At least three digits are required, so "005" passes and "5" does not.
    return code.size() >= 3 && std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string VerifieMessage(std::string_view genre, std::string_view message) {
    if (genre == "ConversionError") {
        if (message.starts_with('"') &&
            (message.ends_with("\" is an invalid integer") || message.ends_with("\" is an invalid float")))
            return {};
        return "a conversion failure whose message is not \"<text>\" is an invalid integer/float";
    }
    if (genre == "InputOutputError")
        return EstMessageCode(message) ? "" : "an input/output failure with a message outside the code table";
    if (genre == "ExportLayoutError") return message.empty() ? "an export-layout failure without a message" : "";
    if (genre == "OutOfMemoryError") return message == "Out of memory" ? "" : "an out-of-memory failure's message";
    return "an unknown failure kind \"" + std::string(genre) + "\"";
}

} // namespace

std::string VerifieRapport(std::string_view rapport) {
    constexpr std::string_view Debut = "An unhandled exception occurred at $";
    if (!rapport.starts_with(Debut)) return "the report does not begin with \"" + std::string(Debut) + "\"";
    if (!rapport.ends_with("\n\n")) return "the report does not end with an empty line";
    std::vector<std::string_view> lignes;
    // One of the two final LFs is left out, so the closing empty line is not taken for a trace
    // line. What remains still ends with LF, so every find succeeds.
    for (std::string_view reste = rapport.substr(0, rapport.size() - 1); !reste.empty();) {
        const std::size_t fin = std::min(reste.find('\n'), reste.size() - 1);
        lignes.push_back(reste.substr(0, fin));
        reste.remove_prefix(fin + 1);
    }
    if (lignes.size() < 2) return "the report has no line 2";
    // The size test requires at least one character between the "$" and the ":".
    if (!lignes[0].ends_with(':') || lignes[0].size() <= Debut.size() + 1) return "line 1 does not end with a place and \":\"";
    const std::string_view genre = GenreRapport(rapport);
    if (genre.empty()) return "line 2 is not \"<kind>: <message>\"";
    // The 2 skips ": ". The kind was found on this line, so the offset cannot pass its end.
    if (std::string e = VerifieMessage(genre, lignes[1].substr(genre.size() + 2)); !e.empty()) return e;
    // Trace lines are optional, but one made of just the two-space indent is refused.
    for (std::size_t i = 2; i < lignes.size(); ++i)
        if (!lignes[i].starts_with("  ") || lignes[i].size() == 2) return "trace line " + Numero(i) + " is not indented text";
    return {};
}

} // namespace rm::test
