// The platform services on Windows. The export is opened shared with readers
// only and the summary likewise, so that while a run holds them other programs
// can read them but not write them, and a file that another program holds for
// writing cannot be taken. All file and console output is binary: bytes go out
// as they are, with no newline or code-page translation.
#include "platform/platform.hpp"

#include <limits>
#include <memory>
#include <string>

#include <windows.h>

#include <aclapi.h>

namespace rm {

namespace {

// The run's result code for a system error number.
int CodeWindows(DWORD erreur) {
    switch (erreur) {
    case ERROR_SUCCESS: return 0;
    case ERROR_FILE_NOT_FOUND: return 2;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY: return 3;
    case ERROR_TOO_MANY_OPEN_FILES: return 4;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT: return 5;
    case ERROR_INVALID_HANDLE: return 6;
    case ERROR_INVALID_DRIVE: return 15;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return 101;
    default: return CodeSysteme + static_cast<int>(erreur);
    }
}

int DerniereErreur() { return CodeWindows(::GetLastError()); }

// The largest piece handed to one ReadFile or WriteFile call.
constexpr std::size_t MorceauMax = std::numeric_limits<DWORD>::max() / 2;

void EcritTout(HANDLE sortie, const char* octets, std::size_t taille) {
    if (sortie == nullptr || sortie == INVALID_HANDLE_VALUE) return;
    while (taille > 0) {
        DWORD ecrits = 0;
        const DWORD morceau = static_cast<DWORD>(taille < MorceauMax ? taille : MorceauMax);
        if (!::WriteFile(sortie, octets, morceau, &ecrits, nullptr) || ecrits == 0) return;
        octets += ecrits;
        taille -= ecrits;
    }
}

int FermeHandle(HANDLE& h) {
    if (h == INVALID_HANDLE_VALUE) return 0;
    const BOOL ferme = ::CloseHandle(h);
    h = INVALID_HANDLE_VALUE;
    return ferme ? 0 : DerniereErreur();
}

// Opens a file shared with readers only and sets disque when it is a file on
// disk. A folder is refused by CreateFile itself.
int OuvreFichier(const std::string& chemin, DWORD acces, DWORD disposition, DWORD drapeaux, HANDLE& h,
                 bool& disque) {
    h = ::CreateFileA(chemin.c_str(), acces, FILE_SHARE_READ, nullptr, disposition,
                      FILE_ATTRIBUTE_NORMAL | drapeaux, nullptr);
    if (h == INVALID_HANDLE_VALUE) return DerniereErreur();
    ::SetLastError(ERROR_SUCCESS);
    const DWORD genre = ::GetFileType(h);
    if (genre == FILE_TYPE_UNKNOWN && ::GetLastError() != ERROR_SUCCESS) {
        const int code = DerniereErreur();
        FermeHandle(h);
        return code;
    }
    disque = genre == FILE_TYPE_DISK;
    return 0;
}

// Whether the summary just opened may be written: a file on disk that is
// neither a reparse point (a symbolic link, a junction) nor one of several
// names of the same file. Returns 0 or a result code.
int VerifieResume(HANDLE h, bool disque) {
    if (!disque) return CodeWindows(ERROR_ACCESS_DENIED);
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(h, &info)) return DerniereErreur();
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 || info.nNumberOfLinks != 1)
        return CodeWindows(ERROR_ACCESS_DENIED);
    return 0;
}

// The folder part of a path: "" for a bare name.
std::string DossierDe(const std::string& chemin) {
    const std::size_t separateur = chemin.find_last_of("\\/");
    if (separateur == std::string::npos) return chemin.size() >= 2 && chemin[1] == ':' ? chemin.substr(0, 2) : "";
    return chemin.substr(0, separateur + 1);
}

// Whether owner is the account running: its user, or the owner that its
// token gives to what it creates (the Administrators group for an elevated
// administrator).
bool EstCompteCourant(PSID proprietaire) {
    HANDLE jeton = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &jeton)) return false;
    bool egal = false;
    for (const TOKEN_INFORMATION_CLASS classe : {TokenUser, TokenOwner}) {
        DWORD taille = 0;
        ::GetTokenInformation(jeton, classe, nullptr, 0, &taille);
        if (taille == 0) continue;
        const std::unique_ptr<unsigned char[]> info(new unsigned char[taille]);
        if (!::GetTokenInformation(jeton, classe, info.get(), taille, &taille)) continue;
        const PSID sid = classe == TokenUser ? reinterpret_cast<TOKEN_USER*>(info.get())->User.Sid
                                             : reinterpret_cast<TOKEN_OWNER*>(info.get())->Owner;
        egal = egal || ::EqualSid(sid, proprietaire);
    }
    ::CloseHandle(jeton);
    return egal;
}

// Whether the reparse point held by lien (a symbolic link, a junction) may be
// followed: its owner is the account running or the owner of the folder
// that holds it, as for a link on Linux.
bool LienDeConfiance(HANDLE lien, const std::string& chemin) {
    PSID proprietaire = nullptr;
    PSECURITY_DESCRIPTOR descLien = nullptr;
    if (::GetSecurityInfo(lien, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &proprietaire, nullptr, nullptr,
                          nullptr, &descLien) != ERROR_SUCCESS)
        return false;
    bool confiance = proprietaire != nullptr && EstCompteCourant(proprietaire);
    if (!confiance && proprietaire != nullptr) {
        std::string dossier = DossierDe(chemin);
        if (dossier.empty() || dossier.back() == ':') dossier += ".";
        PSID proprietaireDossier = nullptr;
        PSECURITY_DESCRIPTOR descDossier = nullptr;
        if (::GetNamedSecurityInfoA(dossier.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION,
                                    &proprietaireDossier, nullptr, nullptr, nullptr, &descDossier) == ERROR_SUCCESS) {
            confiance = proprietaireDossier != nullptr && ::EqualSid(proprietaireDossier, proprietaire);
            ::LocalFree(descDossier);
        }
    }
    ::LocalFree(descLien);
    return confiance;
}

// The same file on the same volume.
bool MemeFichier(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
    return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
           a.nFileIndexLow == b.nFileIndexLow;
}

class LectureWindows final : public FichierLecture {
public:
    explicit LectureWindows(HANDLE h) : h_(h) {}
    ~LectureWindows() override { FermeHandle(h_); }
    int Lit(char* tampon, std::size_t taille, std::size_t& lus) override {
        DWORD n = 0;
        const DWORD morceau = static_cast<DWORD>(taille < MorceauMax ? taille : MorceauMax);
        if (!::ReadFile(h_, tampon, morceau, &n, nullptr)) {
            lus = 0;
            return DerniereErreur();
        }
        lus = n;
        return 0;
    }
    int Ferme() override { return FermeHandle(h_); }
    void Patiente(int millisecondes) override { ::Sleep(static_cast<DWORD>(millisecondes)); }

private:
    HANDLE h_;
};

class EcritureWindows final : public FichierEcriture {
public:
    explicit EcritureWindows(HANDLE h) : h_(h) {}
    ~EcritureWindows() override { FermeHandle(h_); }
    int Ecrit(const char* octets, std::size_t taille) override {
        while (taille > 0) {
            DWORD ecrits = 0;
            const DWORD morceau = static_cast<DWORD>(taille < MorceauMax ? taille : MorceauMax);
            if (!::WriteFile(h_, octets, morceau, &ecrits, nullptr)) return DerniereErreur();
            // A write that takes nothing on a disk file means there is no room.
            if (ecrits == 0) return CodeWindows(ERROR_DISK_FULL);
            octets += ecrits;
            taille -= ecrits;
        }
        return 0;
    }
    int Ferme() override { return FermeHandle(h_); }

private:
    HANDLE h_;
};

// A key press ends the wait; a modifier or lock key pressed alone does not.
bool EstToucheAttendue(const INPUT_RECORD& evenement) {
    if (evenement.EventType != KEY_EVENT || !evenement.Event.KeyEvent.bKeyDown) return false;
    switch (evenement.Event.KeyEvent.wVirtualKeyCode) {
    case VK_SHIFT:
    case VK_LSHIFT:
    case VK_RSHIFT:
    case VK_CONTROL:
    case VK_LCONTROL:
    case VK_RCONTROL:
    case VK_MENU:
    case VK_LMENU:
    case VK_RMENU:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL: return false;
    default: return true;
    }
}

class PlateformeWindows final : public Plateforme {
public:
    void EffaceConsole() override {
        const HANDLE console = ::GetStdHandle(STD_OUTPUT_HANDLE);
        CONSOLE_SCREEN_BUFFER_INFO info{};
        if (console == nullptr || console == INVALID_HANDLE_VALUE || !::GetConsoleScreenBufferInfo(console, &info))
            return;
        const DWORD cellules = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
        const COORD origine{0, 0};
        DWORD faites = 0;
        ::FillConsoleOutputCharacterA(console, ' ', cellules, origine, &faites);
        ::FillConsoleOutputAttribute(console, info.wAttributes, cellules, origine, &faites);
        ::SetConsoleCursorPosition(console, origine);
    }

    // ReadConsoleInput blocks until events arrive, so the wait costs nothing.
    void AttendTouche() override {
        const HANDLE entree = ::GetStdHandle(STD_INPUT_HANDLE);
        if (entree == nullptr || entree == INVALID_HANDLE_VALUE) return;
        DWORD mode = 0;
        if (::GetConsoleMode(entree, &mode)) {
            INPUT_RECORD evenements[16];
            DWORD lus = 0;
            while (::ReadConsoleInputA(entree, evenements, 16, &lus)) {
                for (DWORD k = 0; k < lus; ++k) {
                    if (!EstToucheAttendue(evenements[k])) continue;
                    // What follows the key (its release, further keys) is
                    // dropped, not left for the shell.
                    ::FlushConsoleInputBuffer(entree);
                    return;
                }
            }
            return;
        }
        // No console: a byte, the end of input or a closed input ends the wait.
        char octet = 0;
        DWORD lus = 0;
        ::ReadFile(entree, &octet, 1, &lus, nullptr);
    }

    DateLocale DateDuJour() override {
        SYSTEMTIME local{};
        ::GetLocalTime(&local);
        return {local.wYear, local.wMonth, local.wDay};
    }

    void EcritSortie(std::string_view texte) override {
        EcritTout(::GetStdHandle(STD_OUTPUT_HANDLE), texte.data(), texte.size());
    }
    void EcritErreur(std::string_view texte) override {
        EcritTout(::GetStdHandle(STD_ERROR_HANDLE), texte.data(), texte.size());
    }

    // With Liens::DeConfiance, what stands at the name is opened itself first:
    // a reparse point there is followed only when LienDeConfiance, and only
    // if it is still the same one once what it points to is open.
    int OuvreLecture(const std::string& chemin, std::unique_ptr<FichierLecture>& fichier, Liens liens) override {
        HANDLE h = INVALID_HANDLE_VALUE;
        bool disque = false;
        int code = 0;
        BY_HANDLE_FILE_INFORMATION lien{};
        bool suivi = false;
        if (liens == Liens::DeConfiance) {
            code = OuvreFichier(chemin, GENERIC_READ, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, h, disque);
            // A device or a pipe has no reparse point; it is refused below.
            if (code == 0 && disque && !::GetFileInformationByHandle(h, &lien)) code = DerniereErreur();
            if (code == 0 && disque && (lien.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
                suivi = true;
                if (!LienDeConfiance(h, chemin)) code = CodeWindows(ERROR_ACCESS_DENIED);
                FermeHandle(h);
            }
            if (code != 0) {
                FermeHandle(h);
                return code;
            }
        }
        if (h == INVALID_HANDLE_VALUE) code = OuvreFichier(chemin, GENERIC_READ, OPEN_EXISTING, 0, h, disque);
        if (code == 0 && suivi) {
            HANDLE encore = INVALID_HANDLE_VALUE;
            bool d = false;
            BY_HANDLE_FILE_INFORMATION apres{};
            code = OuvreFichier(chemin, 0, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, encore, d);
            if (code == 0 && (!::GetFileInformationByHandle(encore, &apres) || !MemeFichier(lien, apres)))
                code = CodeWindows(ERROR_ACCESS_DENIED);
            FermeHandle(encore);
            if (code != 0) FermeHandle(h);
        }
        // A device or a pipe standing under the export's name is not read.
        if (code == 0 && !disque) {
            FermeHandle(h);
            code = CodeWindows(ERROR_ACCESS_DENIED);
        }
        if (code == 0) fichier = std::make_unique<LectureWindows>(h);
        return code;
    }

    // The summary is never written through a link. FILE_FLAG_OPEN_REPARSE_POINT
    // opens a link itself rather than what it points to, and a file is created
    // only with CREATE_NEW, which takes nothing that already stands under the
    // name, not even a link to nowhere. An existing file is not truncated at
    // the open but emptied only once it is held and checked, so that a summary
    // that another program keeps from writers, or a refused one, is left as it
    // was.
    int CreeEcriture(const std::string& chemin, std::unique_ptr<FichierEcriture>& fichier) override {
        HANDLE h = INVALID_HANDLE_VALUE;
        bool disque = false;
        int code = OuvreFichier(chemin, GENERIC_WRITE, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, h, disque);
        if (code == CodeWindows(ERROR_FILE_NOT_FOUND)) {
            code = OuvreFichier(chemin, GENERIC_WRITE, CREATE_NEW, FILE_FLAG_OPEN_REPARSE_POINT, h, disque);
            // Something stands under the name that the open did not find: a
            // link to nowhere as Wine shows it, or a file made in between.
            if (code == CodeWindows(ERROR_FILE_EXISTS)) code = CodeWindows(ERROR_ACCESS_DENIED);
        }
        if (code != 0) return code;
        code = VerifieResume(h, disque);
        if (code == 0 && !::SetEndOfFile(h)) code = DerniereErreur();
        if (code != 0) {
            FermeHandle(h);
            return code;
        }
        fichier = std::make_unique<EcritureWindows>(h);
        return 0;
    }
};

} // namespace

std::unique_ptr<Plateforme> PlateformeSysteme() { return std::make_unique<PlateformeWindows>(); }

} // namespace rm
