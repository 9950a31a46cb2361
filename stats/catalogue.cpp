#include "stats/catalogue.hpp"

#include "export/texte.hpp"

namespace rm {

const Genre* GenreStation(std::string_view nom) {
    std::string tampon;
    const std::string_view code = SansEspaces(SousChaine(nom, 1, 3), tampon);
    for (const Genre& genre : Genres)
        if (code == genre.code) return &genre;
    return nullptr;
}

} // namespace rm

namespace rm {
namespace {

constexpr int OffsetMax(const Genre& genre) {
    int plusHaut = 0;
    for (const Mesure& m : genre.mesures) plusHaut = m.offset > plusHaut ? m.offset : plusHaut;
    return plusHaut;
}

static_assert(Genres[0].nbcol() == 15 && Genres[1].nbcol() == 12 && Genres[2].nbcol() == 4 &&
              Genres[3].nbcol() == 6);
static_assert(OffsetMax(Genres[0]) == Genres[0].offsetMax && OffsetMax(Genres[1]) == Genres[1].offsetMax &&
              OffsetMax(Genres[2]) == Genres[2].offsetMax && OffsetMax(Genres[3]) == Genres[3].offsetMax);

} // namespace
} // namespace rm
