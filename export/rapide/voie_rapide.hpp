// The plain reading: a fast way to read a record in its plain form, the
// common case, behind the reader. Only the reader uses it.
#pragma once

#include "export/champs.hpp"
#include "export/lectures.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace rm {

struct FenetresLigne;

class LectureSimple {
public:
    // Scans with the set jeu (never Meilleur).
    explicit LectureSimple(Parcours jeu);
    ~LectureSimple();

    // Reads the line at debut when it is a record in its plain form: the
    // whole line is held (up to fin) and is shorter than 16 KiB, it ends with
    // CR LF, LF or a CR followed by another byte, it holds no other byte
    // below 32 (no tab, no 26), it has every field of plan, no reading is of
    // field 0, and each field read is a plain decimal (see LitReelSimple) or
    // exactly "----". Then sets champ0 and every reading, and gives the
    // line's length with its line end. Gives 0 for any other line, and for
    // the next 1024 lines once 8 in a row were left. Never fails, never
    // reads the file.
    std::size_t Lit(const char* debut, const char* fin, const PlanLecture& plan, std::string_view& champ0,
                    Lecture* lectures);

    // The records read so far.
    std::int64_t NbPrises() const { return prises_; }

private:
    std::size_t Essaie(const char* debut, const char* fin, const PlanLecture& plan, std::string_view& champ0,
                       Lecture* lectures);

    Parcours jeu_;
    // Lines in a row that the plain form left, and lines still to leave to
    // the general reading without a try.
    static constexpr std::uint32_t RefusAvantPause = 8, LignesEnPause = 1024;
    std::uint32_t refusSuivis_ = 0, pause_ = 0;
    std::int64_t prises_ = 0;
    LecturesConnues connues_;
    std::unique_ptr<FenetresLigne> fenetres_; // notes on the line, made on the first try
};

} // namespace rm
