// Helpers of the Windows tests: fresh folders, whole files, and files held
// open by the test with a chosen sharing, the way another program holds them.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace rm::essai {

namespace fs = std::filesystem;

// A new empty folder under the temporary folder, removed with everything in it
// when the test ends.
class DossierTemporaire {
public:
    DossierTemporaire() {
        static int compteur = 0;
        const fs::path base = fs::temp_directory_path();
        do {
            chemin_ = base / ("rm-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(++compteur));
        } while (!fs::create_directory(chemin_));
    }
    ~DossierTemporaire() {
        std::error_code ignore;
        fs::remove_all(chemin_, ignore);
    }
    DossierTemporaire(const DossierTemporaire&) = delete;
    DossierTemporaire& operator=(const DossierTemporaire&) = delete;

    const fs::path& chemin() const { return chemin_; }
    std::string operator/(const std::string& nom) const { return (chemin_ / nom).string(); }

private:
    fs::path chemin_;
};

inline void EcritFichier(const fs::path& chemin, const std::string& octets) {
    std::ofstream(chemin, std::ios::binary | std::ios::trunc) << octets;
}

// The whole file, or nothing when it does not exist.
inline std::optional<std::string> LitFichier(const fs::path& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    if (!f) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// A file held open with the given access and sharing until the end of the
// scope.
class Tenue {
public:
    Tenue(const std::string& chemin, DWORD acces, DWORD partage, DWORD disposition = OPEN_EXISTING)
        : h_(::CreateFileA(chemin.c_str(), acces, partage, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr)),
          erreur_(h_ == INVALID_HANDLE_VALUE ? ::GetLastError() : ERROR_SUCCESS) {}
    ~Tenue() {
        if (h_ != INVALID_HANDLE_VALUE) ::CloseHandle(h_);
    }
    Tenue(const Tenue&) = delete;
    Tenue& operator=(const Tenue&) = delete;

    bool tenu() const { return h_ != INVALID_HANDLE_VALUE; }
    DWORD erreur() const { return erreur_; }

private:
    HANDLE h_;
    DWORD erreur_;
};

} // namespace rm::essai
