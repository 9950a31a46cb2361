// The export reader's fast way, behind this one header: everything that
// exists only for speed. The scan that locates the fields asked for in a
// line, with the instruction set chosen (jeux_instructions.hpp), and the
// plain-record way, which takes a record in its plain form (the common case)
// without the general reading. Every set, and either way, gives what the
// general reading gives. Only the reader (export/lecteur.cpp) includes it,
// besides its own tests and the benchmarks.
#pragma once

#include "export/jeu_instructions.hpp"
#include "export/localisation.hpp"
#include "export/plan_lecture.hpp"
#include "export/releve.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace rm {

// The bytes past the end of the bytes held that the scan may load (and then
// ignore): a whole block of 64, so that the last one needs no loop of its own.
inline constexpr std::size_t MargeBalayage = 64;

// Where the scan of one line stands; it survives a refill of the buffer,
// because it counts offsets from the line's start.
struct Balayage {
    std::size_t vu = 0;      // bytes of the line scanned
    std::size_t nseps = 0;   // ";" counted, up to the plan's NbChamps()
    std::size_t nbornes = 0; // of them, the ones marked in the plan
};

// Prepares locales for a line located with voulus; etat starts afresh.
void PrepareLocalisation(const ChampsVoulus& voulus, ChampsLocalises& locales);

// Scans the line from ligne + etat.vu to fin, 64 bytes at a time with the
// set jeu (never Meilleur), for its end (its first CR, LF or 26), noting in
// locales the offsets of the ";" marked in voulus. Gives the end's position,
// or nullptr when [ligne, fin) holds none: the scan goes on from etat once
// more bytes are held. Reads up to MargeBalayage bytes past fin, which must
// be readable.
const char* LocaliseChamps(JeuInstructions jeu, const char* ligne, const char* fin, const ChampsVoulus& voulus,
                           ChampsLocalises& locales, Balayage& etat);

// Completes locales once the line's length is known.
void FinitLocalisation(const ChampsVoulus& voulus, const Balayage& etat, std::size_t longueur,
                       ChampsLocalises& locales);

// The plain-record way.
class VoieRapide {
public:
    // Scans with the set jeu (never Meilleur).
    explicit VoieRapide(JeuInstructions jeu);
    ~VoieRapide();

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
    struct Memoire;
    std::size_t Essaie(const char* debut, const char* fin, const PlanLecture& plan, std::string_view& champ0,
                       Lecture* lectures);

    JeuInstructions jeu_;
    // Lines in a row that the plain form left, and lines still to leave to
    // the general reading without a try.
    static constexpr std::uint32_t RefusAvantPause = 8, LignesEnPause = 1024;
    std::uint32_t refusSuivis_ = 0, pause_ = 0;
    std::int64_t prises_ = 0;
    std::unique_ptr<Memoire> memoire_; // the cache and the notes on the line, made on the first try
};

} // namespace rm
