#include "export/lecture.hpp"

#include "export/texte.hpp"

namespace rm {

Lecture LitLecture(std::string_view texte, std::string& tampon) {
    // A plain decimal holds no space: it is its own text with spaces removed.
    if (double v = 0; LitReelSimple(texte, v)) return {true, v};
    const std::string_view sans = SansEspaces(texte, tampon);
    if (sans == "----") return LectureAbsente;
    return {true, LitReel(sans)};
}

} // namespace rm
