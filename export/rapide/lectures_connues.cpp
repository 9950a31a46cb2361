#include "export/rapide/lectures_connues.hpp"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace rm {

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
