// Fuzz target: the input bytes are a summary, read back as the picture
// program reads it and drawn. Every input must end either in a picture (an
// SVG document) or in a refusal whose message names its line and cell; the
// reader never crashes, hangs, or holds more than a small multiple of the
// input. Read under a period's name and under another name, the same text
// is refused alike.
#include "graphe/dessin/image.hpp"
#include "graphe/modele/resume_lu.hpp"
#include "summary/lit_resume.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void Echoue(const char* quoi, std::string_view detail) {
    std::fprintf(stderr, "\n*** %s: %.*s\n", quoi, static_cast<int>(detail.size()), detail.data());
    std::abort();
}

// The picture, or the refusal's message with its place.
struct Issue {
    std::optional<std::string> image;
    std::string refus;
};

Issue Dessine(std::string_view texte, std::string_view nom) {
    Issue issue;
    try {
        const rm::graphe::ResumeLu lu = rm::graphe::LitResume(texte, nom);
        // A day of the drawn month, so that the month in progress is drawn too.
        const int jour = 1 + static_cast<int>(texte.size() % 32);
        issue.image = rm::graphe::DessineMois(lu, {lu.an, lu.mois, jour});
    } catch (const rm::ErreurResume& e) {
        if (std::string_view(e.what()).empty()) Echoue("a refusal without a message", texte);
        if (e.ligne() < 1 || e.cellule() < 0) Echoue("a refusal without its place", e.what());
        issue.refus = std::to_string(e.ligne()) + ":" + std::to_string(e.cellule()) + " " + e.what();
    }
    return issue;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view texte(reinterpret_cast<const char*>(data), size);
    const Issue periode = Dessine(texte, "d/Resume-Mois_2024-03.csv");
    if (periode.image && !periode.image->starts_with("<?xml")) Echoue("a picture that is no SVG document", texte);
    const Issue autre = Dessine(texte, "resume.csv");
    // Only the month's choice differs: a text without a dated line is drawn
    // under a period's name and refused under another.
    if (periode.image.has_value() < autre.image.has_value()) Echoue("drawn only without its period", autre.refus);
    if (!periode.image && !autre.image && periode.refus != autre.refus)
        Echoue("refused otherwise under another name", periode.refus + " / " + autre.refus);
    return 0;
}
