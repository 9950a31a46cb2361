#include "platform/echec.hpp"

#include "platform/platform.hpp"

#include <cstdio>

namespace rm {

std::string TexteLisible(std::string_view texte) {
    std::string lisible;
    lisible.reserve(texte.size());
    for (const char c : texte) {
        const auto octet = static_cast<unsigned char>(c);
        if ((octet < 0x20 && octet != '\t') || octet == 0x7F) {
            static constexpr char Chiffres[] = "0123456789ABCDEF";
            lisible += "\\x";
            lisible += Chiffres[octet >> 4];
            lisible += Chiffres[octet & 15];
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
    message.reserve(texte.size() + attendu.size() + 3);
    message += '"';
    message += texte;
    message += "\" ";
    message += attendu;
    throw Echec{GenreEchec::Conversion, std::move(message), std::string(lieu), {"in " + std::string(lieu)}};
}

void EchecEntreeSortie(int code, std::string_view lieu, std::string trace) {
    throw Echec{GenreEchec::EntreeSortie, MessageCode(code), std::string(lieu), {std::move(trace)}};
}

void EchecExport(std::string message, std::string_view lieu, std::string trace) {
    throw Echec{GenreEchec::Export, std::move(message), std::string(lieu), {std::move(trace)}};
}

} // namespace rm
