// The export's bytes, held in a buffer and consumed line by line. A line ends
// at CR LF, LF or a lone CR; a byte 26 ends the file (at the start of a line
// it is the end of the export; inside a line it ends that line and the export
// after it). The buffer grows to hold a long line, up to LongueurLigneMax:
// a longer line ends the run with a failure naming it, so that a huge file
// with no line end costs no more memory than that.
//
// The export may be read while the station software appends to it, so that
// the file can end inside a record. When the file ends and bytes follow the
// last line end held, the reader waits a moment (Patiente) and reads on if
// the file grew; a file that did not grow ends with that line, as a file
// whose last line has no line end does. A line still unfinished after
// AttentesMax waits that each found more bytes is left for the next run:
// the end-of-export test is then true before it.
#pragma once

#include "platform/platform.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace rm {

class TamponLignes {
public:
    // Bytes past the end of the bytes held that a scan may load (and then
    // ignore), so that the last block needs no loop of its own.
    static constexpr std::size_t Marge = 64;
    // The wait for a writer to finish the line the file ends in, and the most
    // waits of a run. A writer that stops within a line for longer than the
    // wait leaves that line as the export's last.
    static constexpr int AttenteMs = 100;
    static constexpr int AttentesMax = 5;
    // The longest line read: the widest record a station writes (20 stations
    // of the widest kind, some 40 fields of a few bytes each) is under 8 KiB,
    // so 16 MiB leaves room for any padding while bounding the memory.
    static constexpr std::size_t LongueurLigneMax = std::size_t{16} << 20;

    // Reads from fichier, which must outlive the buffer; nom names the export
    // in failure reports. The buffer holds taille bytes at first; its memory
    // is touched only as the file fills it.
    TamponLignes(FichierLecture& fichier, std::string nom, std::size_t taille);

    // The unread bytes held, from Debut() to Fin(). Fin()[0] is 0, and the
    // Marge bytes from Fin() can be read.
    const char* Debut() const { return tampon_.get() + pos_; }
    const char* Fin() const { return tampon_.get() + fin_; }

    // Reads more of the file after the bytes held, keeping the unread ones
    // (Debut() may move). False, reading nothing, at the end of the file,
    // which may be found after a wait for a line the file ends in (above).
    // Throws an input/output failure, naming the next line, when the file
    // cannot be read, and a layout failure when the next line is longer
    // than LongueurLigneMax.
    bool Remplit();

    // The end-of-export test: true when no byte is left, the next is 26, or
    // what is left is a line left for the next run. Reads until the next
    // line is held whole or the file has ended, so that a record is read
    // only whole.
    bool FinExport();

    // Consumes the line whose text is the longueur bytes at Debut(), then its
    // CR LF, LF or lone CR (a 26 stays for the end-of-export test), and
    // counts it. Gives the line's text, valid until the next Remplit.
    std::string_view ConsommeLigne(std::size_t longueur);

    // Consumes n bytes known to be one whole line with its line end.
    void ConsommeLigneEntiere(std::size_t n) {
        pos_ += n;
        ++numeroLigne_;
    }

    // The 1-based number of the line consumed last, header lines counted.
    std::int64_t NumeroLigne() const { return numeroLigne_; }
    const std::string& Nom() const { return nom_; }

private:
    // Reads into the free part of the buffer; throws as Remplit.
    std::size_t Lit();
    // After a read that found the end of the file inside a line: waits and
    // reads again. Gives the bytes read, 0 when the file did not grow or the
    // line is left for the next run.
    std::size_t AttendSuite();
    // Moves complet_ past the last line end among the lus bytes just read.
    void NoteFinsDeLigne(std::size_t lus);

    FichierLecture& fichier_;
    std::string nom_;
    std::unique_ptr<char[]> tampon_;
    std::size_t capacite_;
    std::size_t pos_ = 0; // start of the unread bytes
    std::size_t fin_ = 0; // end of the bytes held
    std::size_t complet_ = 0; // just past the last CR, LF or 26 held: the lines before it are whole
    bool epuise_ = false; // the file has given its last byte
    bool laissee_ = false; // the line after complet_ is left for the next run
    int attentes_ = 0;     // the waits that found the file grown
    std::int64_t numeroLigne_ = 0;
};

} // namespace rm
