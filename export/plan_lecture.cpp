#include "export/lectures.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace rm {

Lecture LitLectureGenerale(std::string_view texte, std::string& tampon) {
    const std::string_view sans = SansEspaces(texte, tampon);
    if (sans == "----") return LectureAbsente;
    return {true, LitReel(sans)};
}

LecturesConnues::~LecturesConnues() { std::free(memoire_); }

LectureConnue* LecturesConnues::Cree() {
    // Zeroed by writing: a page of the system's first read and then written
    // faults twice, and the entries are met in no order.
    constexpr std::size_t taille = sizeof(LectureConnue) << Bits;
    memoire_ = std::malloc(taille + alignof(LectureConnue));
    if (memoire_ == nullptr) throw std::bad_alloc();
    void* debut = memoire_;
    std::size_t place = taille + alignof(LectureConnue);
    table_ = static_cast<LectureConnue*>(std::align(alignof(LectureConnue), taille, debut, place));
    std::memset(static_cast<void*>(table_), 0, taille);
    return table_;
}

} // namespace rm

namespace rm {

PlanLecture::PlanLecture(std::vector<std::size_t> champs) {
    std::vector<std::size_t> numeros(champs.begin(), champs.end());
    numeros.push_back(0);
    std::sort(numeros.begin(), numeros.end());
    numeros.erase(std::unique(numeros.begin(), numeros.end()), numeros.end());
    voulus_ = ChampsVoulus(numeros);
    for (const std::size_t c : champs) {
        champs_.push_back(static_cast<std::uint32_t>(c));
        rangs_.push_back(static_cast<std::uint32_t>(std::lower_bound(numeros.begin(), numeros.end(), c) - numeros.begin()));
        litChamp0_ = litChamp0_ || c == 0;
        plusHaut_ = std::max(plusHaut_, c);
    }
}

} // namespace rm
