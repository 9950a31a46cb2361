// The one failure type of a run. Every failure after the export has opened
// unwinds as an Echec to the run driver, which prints the failure report and
// ends the run with exit status 217.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rm {

enum class GenreEchec {
    Conversion,   // a text that is not a number where one is needed
    EntreeSortie, // a file operation refused or failed
    Export,       // an export whose layout the tool cannot use
    Memoire,      // the system could not give the memory the run needs
};

// texte as a message may show it: each control byte (0x00 to 0x1F but tab,
// and 0x7F) written as \xNN, and each UTF-8 C1 control (U+0080 to U+009F)
// or control of direction or lines (U+200E, U+200F, U+2028 to U+202E,
// U+2066 to U+2069) as \u{XXXX}, so that no byte of a file or a name can act
// on the terminal or the log that shows the message, or turn its text.
std::string TexteLisible(std::string_view texte);

// Name of the failure's kind, as line 2 of the report shows it.
std::string_view NomGenre(GenreEchec genre);

// Message of a platform result code: "Access denied" for 5, "Disk Full" for 101,
// "Disk Write Error" for 160, "Disk Read Error" for 161,
// "Unknown Run-Time error : 042" for a code outside the table.
std::string MessageCode(int code);

struct Echec {
    GenreEchec genre;
    std::string message;            // the exact text of line 2 after "kind: "
    std::string lieu;               // the operation that raised it
    std::vector<std::string> trace; // innermost first, one line each
    int champ = -1;                 // the export field at fault, when one is
};

// Throws a conversion failure for texte: the text between double quotes,
// then " is an invalid integer" or " is an invalid float".
[[noreturn]] void EchecConversion(std::string_view texte, std::string_view attendu,
                                  std::string_view lieu);

// Throws an input or output failure carrying the message of a result code.
[[noreturn]] void EchecEntreeSortie(int code, std::string_view lieu, std::string trace);

// Throws a failure of the export's layout with its own message.
[[noreturn]] void EchecExport(std::string message, std::string_view lieu, std::string trace);

} // namespace rm
