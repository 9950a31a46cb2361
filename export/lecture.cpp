#include "export/lecture.hpp"

#include "export/texte.hpp"

namespace rm {

Lecture LitLecture(std::string_view texte, std::string& tampon) {
    const std::string_view sans = SansEspaces(texte, tampon);
    if (sans == "----") return LectureAbsente;
    return {true, LitReel(sans)};
}

} // namespace rm
