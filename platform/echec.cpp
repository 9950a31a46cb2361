#include "platform/echec.hpp"

#include "platform/platform.hpp"

#include <cstdio>

namespace rm {

namespace {

// The code point of a UTF-8 control that a message shows rather than sends
// when texte holds one at i: a C1 control (U+0080 to U+009F, which some
// terminals take as the start of an escape sequence) or a control of the
// text's direction or lines (U+200E, U+200F, U+2028, U+2029, U+202A to
// U+202E, U+2066 to U+2069), which would turn or break the text around it.
// Sets longueur to its bytes; 0 when there is none.
unsigned ControleUnicode(std::string_view texte, std::size_t i, std::size_t& longueur) {
    const auto octet = [&](std::size_t k) { return static_cast<unsigned char>(texte[k]); };
    longueur = 0;
    if (octet(i) == 0xC2 && i + 1 < texte.size() && octet(i + 1) >= 0x80 && octet(i + 1) <= 0x9F) {
        longueur = 2;
        return octet(i + 1);
    }
    if (octet(i) != 0xE2 || i + 2 >= texte.size() || (octet(i + 2) & 0xC0) != 0x80) return 0;
    const unsigned point = 0x2000u | ((octet(i + 1) & 0x3Fu) << 6) | (octet(i + 2) & 0x3Fu);
    if ((octet(i + 1) != 0x80 && octet(i + 1) != 0x81)) return 0;
    if (point == 0x200E || point == 0x200F || (point >= 0x2028 && point <= 0x202E) ||
        (point >= 0x2066 && point <= 0x2069)) {
        longueur = 3;
        return point;
    }
    return 0;
}

} // namespace

std::string TexteLisible(std::string_view texte) {
    static constexpr char Chiffres[] = "0123456789ABCDEF";
    std::string lisible;
    lisible.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const char c = texte[i];
        const auto octet = static_cast<unsigned char>(c);
        std::size_t longueur = 0;
        if ((octet < 0x20 && octet != '\t') || octet == 0x7F) {
            lisible += "\\x";
            lisible += Chiffres[octet >> 4];
            lisible += Chiffres[octet & 15];
        } else if (const unsigned point = octet >= 0xC2 ? ControleUnicode(texte, i, longueur) : 0; point != 0) {
            lisible += "\\u{";
            for (int decalage = 12; decalage >= 0; decalage -= 4) lisible += Chiffres[(point >> decalage) & 15];
            lisible += '}';
            i += longueur - 1;
        } else {
            lisible += c;
        }
    }
    return lisible;
}

std::string_view NomGenre(GenreEchec genre) {
    switch (genre) {
    case GenreEchec::Conversion: return "ConversionError";
    case GenreEchec::EntreeSortie: return "InputOutputError";
    case GenreEchec::Export: return "ExportLayoutError";
    case GenreEchec::Memoire: return "OutOfMemoryError";
    }
    // Reached only by a value that is none of the enumerators.
    return "Error";
}

std::string MessageCode(int code) {
    switch (code) {
    case 2: return "File not found";
    case 3: return "Invalid filename";
    case 4: return "Too many open files";
    case 5: return "Access denied";
    case 6: return "Invalid file handle";
    case 15: return "Invalid drive specified";
    case 100: return "Read past end of file";
    case 101: return "Disk Full";
    case 102: return "File not assigned";
    case 103: return "File not open";
    case 104: return "File not open for input";
    case 105: return "File not open for output";
    case 106: return "Invalid input";
    case CodeEcritureDisque: return "Disk Write Error";
    case CodeLectureDisque: return "Disk Read Error";
    default: break;
    }
    char chiffres[16];
    std::snprintf(chiffres, sizeof chiffres, "%03d", code >= CodeSysteme ? code - CodeSysteme : code);
    return std::string("Unknown Run-Time error : ") + chiffres;
}

void EchecConversion(std::string_view texte, std::string_view attendu, std::string_view lieu) {
    std::string message;
    // The 3 counts two quotes and a space, so attendu comes without a leading space.
    message.reserve(texte.size() + attendu.size() + 3);
    message += '"';
    message += texte;
    message += "\" ";
    message += attendu;
    throw Echec{GenreEchec::Conversion, std::move(message), std::string(lieu), {"in " + std::string(lieu)}};
}

// The Echec keeps only the message, not the code.
void EchecEntreeSortie(int code, std::string_view lieu, std::string trace) {
    throw Echec{GenreEchec::EntreeSortie, MessageCode(code), std::string(lieu), {std::move(trace)}};
}

void EchecExport(std::string message, std::string_view lieu, std::string trace) {
    throw Echec{GenreEchec::Export, std::move(message), std::string(lieu), {std::move(trace)}};
}

} // namespace rm
