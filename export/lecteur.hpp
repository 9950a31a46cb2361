// Reads the export line by line from large blocks. A line ends at CR LF, LF or
// a lone CR; a byte 26 ends the file (at the start of a line it is the end of
// the export; inside a line it ends that line and the export after it). Lines
// may be of any length. Views it gives stay valid until the next read; the
// byte after each of them can be read and is a ";", a line end or a 0 that
// marks the end of the bytes held.
#pragma once

#include "export/texte.hpp"
#include "platform/platform.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rm {

// The fields of a record that a reader is asked for, by number in increasing
// order. The reader finds the ";" that bound them and only counts the others.
class ChampsVoulus {
public:
    ChampsVoulus() = default;
    // Requires numeros in increasing order, without repeats.
    explicit ChampsVoulus(std::vector<std::size_t> numeros);
    // Fields 0 to n - 1, every one of them.
    static ChampsVoulus Premiers(std::size_t n);
    // One more than the highest field asked for; 0 when none is.
    std::size_t NbChamps() const { return numeros_.empty() ? 0 : numeros_.back() + 1; }
    const std::vector<std::size_t>& Numeros() const { return numeros_; }
    // Bit j (of word j / 64) is set when ";" number j, counted from 0, begins
    // or ends a field asked for. One word more than needed, always 0.
    const std::vector<std::uint64_t>& Bornes() const { return bornes_; }

    // Where field numero lies once a line is read: from the entry debut of
    // LecteurExport::Bords() to the entry fin.
    struct Rang {
        std::size_t numero;
        std::uint32_t debut, fin; // at most two per field asked for, plus one
        std::uint32_t rang;       // its place in Numeros(): its entry in LitEnregistrementSimple's lectures
    };
    // One per field asked for, in the order of Numeros().
    const std::vector<Rang>& Rangs() const { return rangs_; }

private:
    std::vector<std::size_t> numeros_;
    std::vector<std::uint64_t> bornes_;
    std::vector<Rang> rangs_;
    // For LitEnregistrementSimple: per field asked for but field 0, the
    // number of the ";" it follows.
    std::vector<std::uint32_t> debuts_;
    std::uint64_t identite_ = 0; // the same for copies; new for every other plan
    friend class LecteurExport;
};

// A text of up to 7 characters, a plain decimal or "----", and its reading:
// the text's bytes as a little-endian number, which is never ~0.
struct alignas(32) Conversion {
    std::uint64_t texte = ~std::uint64_t{0};
    Lecture lecture{false, 0.0};
};
// A reader keeps 2^BitsConversions of them, found by a hash of the text.
inline constexpr unsigned BitsConversions = 13;

struct FenetresLigne;

class LecteurExport {
public:
    // Reads from fichier, which must outlive the reader; nom names the export
    // in failure reports. large lets the reader scan with the processor's wide
    // vectors when it has them; both scans give the same records.
    LecteurExport(FichierLecture& fichier, std::string nom, std::size_t taille = std::size_t{1} << 20,
                  bool large = true);
    ~LecteurExport();

    // True when this processor has the wide scan's instructions (AVX2, BMI1,
    // BMI2, POPCNT, SSE4.2) and the build holds that scan.
    static bool BalayageLargeDisponible();

    // The end-of-export test: true when no byte is left or the next byte is 26.
    // Throws an input/output failure when the file cannot be read.
    bool FinExport();

    // Reads the next line and gives its text, "" when no byte is left.
    std::string_view LitLigne();

    // Reads the next line and puts its first nbChamps fields, split at ";",
    // into champs: all of them when the line has fewer. The rest of the line is
    // only searched for its end. Gives the line's text.
    std::string_view LitEnregistrement(std::size_t nbChamps, TStringArray& champs);

    // Reads the next line and locates in it the fields of voulus, without
    // building their list: a field asked for with Rang r runs from byte
    // Bords()[r.debut] + 1 of the line to byte Bords()[r.fin], when its number
    // is below NbChampsPresents(). Gives the line's text.
    std::string_view LitEnregistrement(const ChampsVoulus& voulus);

    // After the line read last: offsets of the ";" that bound the fields
    // asked for (see above), and the number of its fields up to the plan's
    // NbChamps(). Valid until the next read.
    const std::size_t* Bords() const { return separateurs_.data(); }
    std::size_t NbChampsPresents() const { return presents_; }

    // Reads the next line into champs: one entry per field up to
    // voulus.NbChamps() (fewer when the line has fewer fields); the fields
    // asked for hold their text, the others are empty. Gives the line's text.
    std::string_view LitEnregistrement(const ChampsVoulus& voulus, TStringArray& champs);

    // Reads the next line when it is a record in its plain form, the common
    // case: the whole line is held in the buffer and is shorter than 16 KiB,
    // it ends with CR LF, LF or a CR followed by another byte, it holds no
    // other byte below 32 (no tab, no 26), it has every field of voulus, and
    // each of those but field 0 is a plain decimal (see LitReelSimple) or
    // exactly "----". Then puts field 0's text in champ0 and the reading of
    // the field numbered voulus.Numeros()[j] in lectures[j] (j from 1), and
    // gives true: the line is consumed when AccepteEnregistrement() is called
    // next, and read again by the next read otherwise. Gives false for any
    // other line, which is left for the general reads, and for the next 1024
    // lines once 8 in a row were left. Never fails, never reads the file.
    // voulus.Numeros() starting with field 0 and holding another is the plan
    // it takes; it gives false for any other.
    bool LitEnregistrementSimple(const ChampsVoulus& voulus, std::string_view& champ0, Lecture* lectures);
    // Requires the last read to be a LitEnregistrementSimple that gave true.
    void AccepteEnregistrement();

    // The 1-based number of the line read last, header lines counted.
    std::int64_t NumeroLigne() const { return numeroLigne_; }
    const std::string& Nom() const { return nom_; }

private:
    bool Remplit();
    bool EssaieSimple(const ChampsVoulus& voulus, std::string_view& champ0, Lecture* lectures);

    FichierLecture& fichier_;
    std::string nom_;
    std::unique_ptr<char[]> tampon_;
    std::size_t capacite_;
    std::size_t pos_ = 0; // start of the unread bytes
    std::size_t fin_ = 0; // end of the bytes held
    bool epuise_ = false; // the file has given its last byte
    bool large_;
    std::int64_t numeroLigne_ = 0;
    std::size_t lueSimple_ = 0; // the bytes of the line LitEnregistrementSimple read, its end included
    // Lines in a row that the plain form left, and lines still to leave to
    // the general reading without a try.
    static constexpr std::uint32_t RefusAvantPause = 8, LignesEnPause = 1024;
    std::uint32_t refusSuivis_ = 0, pause_ = 0;
    // The readings of texts of up to 7 characters met so far, by their text:
    // readings repeat, and a reading found is exactly the one its text gives.
    std::unique_ptr<Conversion[]> conversions_;
    std::unique_ptr<FenetresLigne> fenetres_; // the plain reading's notes on a line
    std::size_t presents_ = 0;
    // Offsets from the line start of the ";" that bound the fields asked for,
    // in order, after an entry for the line's start.
    std::vector<std::size_t> separateurs_;
    ChampsVoulus premiers_;                // the last plan of LitEnregistrement(nbChamps, ...)
    // The plan and the field list of the last record: the entries of fields
    // not asked for are known to be empty only while both stay the same.
    std::uint64_t planPrecedent_ = 0;
    const TStringArray* champsPrecedents_ = nullptr;
    TStringArray aucunChamp_;
};

} // namespace rm
