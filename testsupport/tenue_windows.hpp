// Helper of the Windows tests: files held open by the test with a chosen
// sharing, the way another program holds them.
#pragma once

#include <string>

#include <windows.h>

namespace rm::test {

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

} // namespace rm::test
