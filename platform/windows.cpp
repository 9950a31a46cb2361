// The platform services on Windows. The export is opened shared with readers
// only and the summary likewise, so that while a run holds them other programs
// can read them but not write them, and a file that another program holds for
// writing cannot be taken. All file and console output is binary: bytes go out
// as they are, with no newline or code-page translation.
#include "platform/platform.hpp"

#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <windows.h>
#include <bcrypt.h>
#include <winternl.h>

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

// The code of a status of the system's native calls, through the error
// number the system gives it.
int CodeNt(NTSTATUS statut) { return statut >= 0 ? 0 : CodeWindows(::RtlNtStatusToDosError(statut)); }

// The largest piece handed to one ReadFile or WriteFile call.
constexpr std::size_t MorceauMax = std::numeric_limits<DWORD>::max() / 2;

// Writes all taille bytes to sortie, in pieces WriteFile takes; a process
// without that standard handle writes nothing. Returns 0 or a result code.
int EcritTout(HANDLE sortie, const char* octets, std::size_t taille) {
    if (sortie == nullptr || sortie == INVALID_HANDLE_VALUE) return 0;
    while (taille > 0) {
        DWORD ecrits = 0;
        const DWORD morceau = static_cast<DWORD>(taille < MorceauMax ? taille : MorceauMax);
        if (!::WriteFile(sortie, octets, morceau, &ecrits, nullptr)) return DerniereErreur();
        // A write that takes nothing on a disk file means there is no room.
        if (ecrits == 0) return CodeWindows(ERROR_DISK_FULL);
        octets += ecrits;
        taille -= ecrits;
    }
    return 0;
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
    int Ecrit(const char* octets, std::size_t taille) override { return EcritTout(h_, octets, taille); }
    int Ferme() override { return FermeHandle(h_); }

private:
    HANDLE h_;
};

// The picture's files, all opened from the folder's handle.

// A name in the code page that CreateFileA reads names in, as UTF-16.
std::wstring NomLarge(const std::string& nom) {
    if (nom.empty()) return {};
    const int n = ::MultiByteToWideChar(CP_ACP, 0, nom.data(), static_cast<int>(nom.size()), nullptr, 0);
    std::wstring large(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) ::MultiByteToWideChar(CP_ACP, 0, nom.data(), static_cast<int>(nom.size()), large.data(), n);
    return large;
}

// Opens nom relative to the folder's handle, as openat does: the folder's
// path is not looked up again. A name with a separator is refused.
int OuvreDans(HANDLE dossier, const std::string& nom, ACCESS_MASK acces, ULONG partage, ULONG disposition,
              ULONG options, HANDLE& h) {
    h = INVALID_HANDLE_VALUE;
    std::wstring large = NomLarge(nom);
    if (large.empty() || large.find_first_of(L"\\/") != std::wstring::npos)
        return CodeWindows(ERROR_INVALID_NAME);
    UNICODE_STRING texte;
    texte.Buffer = large.data();
    texte.Length = static_cast<USHORT>(large.size() * sizeof(wchar_t));
    texte.MaximumLength = texte.Length;
    OBJECT_ATTRIBUTES attributs;
    InitializeObjectAttributes(&attributs, &texte, OBJ_CASE_INSENSITIVE, dossier, nullptr);
    IO_STATUS_BLOCK etat{};
    HANDLE ouvert = nullptr;
    const NTSTATUS statut =
        ::NtCreateFile(&ouvert, acces | SYNCHRONIZE, &attributs, &etat, nullptr, FILE_ATTRIBUTE_NORMAL, partage,
                       disposition, options | FILE_NON_DIRECTORY_FILE | FILE_SYNCHRONOUS_IO_NONALERT, nullptr, 0);
    if (statut < 0) return CodeNt(statut);
    h = ouvert;
    return 0;
}

class ProvisoireWindows final : public FichierProvisoire {
public:
    ProvisoireWindows(HANDLE dossier, HANDLE h) : dossier_(dossier), h_(h) {}
    ~ProvisoireWindows() override { Supprime(); }
    int Ecrit(const char* octets, std::size_t taille) override { return EcritTout(h_, octets, taille); }
    // A file's access on Windows is its folder's: there is nothing to change.
    int Termine() override { return ::FlushFileBuffers(h_) ? 0 : DerniereErreur(); }
    // Renamed through its own handle to nom relative to the folder's handle,
    // with the native call: SetFileInformationByHandle would make nom a path
    // from the current folder. Whatever stands under nom is replaced as a
    // name. NTFS keeps its folders' entries in its journal, so the folder
    // needs no flush of its own.
    int Remplace(const std::string& nom) override {
        const std::wstring large = NomLarge(nom);
        if (large.empty() || large.find_first_of(L"\\/") != std::wstring::npos)
            return CodeWindows(ERROR_INVALID_NAME);
        std::vector<unsigned char> tampon(sizeof(FILE_RENAME_INFORMATION) + large.size() * sizeof(wchar_t));
        auto* info = reinterpret_cast<FILE_RENAME_INFORMATION*>(tampon.data());
        info->ReplaceIfExists = TRUE;
        info->RootDirectory = dossier_;
        info->FileNameLength = static_cast<ULONG>(large.size() * sizeof(wchar_t));
        std::memcpy(info->FileName, large.data(), info->FileNameLength);
        IO_STATUS_BLOCK etat{};
        const NTSTATUS statut = ::NtSetInformationFile(h_, &etat, info, static_cast<ULONG>(tampon.size()),
                                                       static_cast<FILE_INFORMATION_CLASS>(FileRenameInformation));
        if (statut < 0) return CodeNt(statut);
        place_ = true;
        return FermeHandle(h_);
    }
    // Deleted through its own handle: only this file can go.
    int Supprime() override {
        if (h_ == INVALID_HANDLE_VALUE) return 0;
        int code = 0;
        if (!place_) {
            FILE_DISPOSITION_INFO efface{};
            efface.DeleteFile = TRUE;
            if (!::SetFileInformationByHandle(h_, FileDispositionInfo, &efface, sizeof efface)) code = DerniereErreur();
        }
        const int fermeture = FermeHandle(h_);
        return code != 0 ? code : fermeture;
    }

private:
    HANDLE dossier_; // held by the Dossier, which outlives the file
    HANDLE h_;
    bool place_ = false;
};

class DossierWindows final : public Dossier {
public:
    // chemin: a path of a file in the folder, as the folder was opened by it.
    DossierWindows(HANDLE h, std::string chemin) : h_(h), chemin_(std::move(chemin)) {}
    ~DossierWindows() override { FermeHandle(h_); }
    // With Liens::DeConfiance, what stands at the name is opened itself
    // first: a reparse point there is followed only when LienDeConfiance.
    int OuvreLecture(const std::string& nom, std::unique_ptr<FichierLecture>& fichier, Liens liens) override {
        HANDLE h = INVALID_HANDLE_VALUE;
        int code = 0;
        if (liens == Liens::DeConfiance) {
            code = OuvreDans(h_, nom, READ_CONTROL | FILE_READ_ATTRIBUTES,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, FILE_OPEN,
                             FILE_OPEN_REPARSE_POINT, h);
            BY_HANDLE_FILE_INFORMATION info{};
            if (code == 0 && !::GetFileInformationByHandle(h, &info)) code = DerniereErreur();
            if (code == 0 && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
                !LienDeConfiance(h, chemin_))
                code = CodeWindows(ERROR_ACCESS_DENIED);
            FermeHandle(h);
            if (code != 0) return code;
        }
        code = OuvreDans(h_, nom, GENERIC_READ, FILE_SHARE_READ, FILE_OPEN, 0, h);
        if (code == 0 && ::GetFileType(h) != FILE_TYPE_DISK) code = CodeWindows(ERROR_ACCESS_DENIED);
        if (code != 0) {
            FermeHandle(h);
            return code;
        }
        fichier = std::make_unique<LectureWindows>(h);
        return 0;
    }
    // FILE_CREATE is CREATE_NEW: nothing that stands under the name is taken,
    // not even a link to nowhere; no one can read or write the file while it
    // is written. It is shared for renaming only: once it is the picture,
    // the handle still open must not keep another run from replacing it.
    // 64 random bits make the name unguessable.
    int CreeProvisoire(const std::string& debut, std::string& nom,
                       std::unique_ptr<FichierProvisoire>& fichier) override {
        int code = 0;
        for (int essai = 0; essai < 8; ++essai) {
            unsigned char aleas[8];
            if (::BCryptGenRandom(nullptr, aleas, sizeof aleas, BCRYPT_USE_SYSTEM_PREFERRED_RNG) < 0)
                return CodeWindows(ERROR_GEN_FAILURE);
            static constexpr char Chiffres[] = "0123456789abcdef";
            nom = debut;
            for (unsigned char a : aleas) {
                nom += Chiffres[a >> 4];
                nom += Chiffres[a & 15];
            }
            nom += ".tmp";
            HANDLE h = INVALID_HANDLE_VALUE;
            code = OuvreDans(h_, nom, GENERIC_WRITE | DELETE, FILE_SHARE_DELETE, FILE_CREATE,
                             FILE_OPEN_REPARSE_POINT, h);
            if (code == 0) {
                fichier = std::make_unique<ProvisoireWindows>(h_, h);
                return 0;
            }
            if (code != CodeWindows(ERROR_FILE_EXISTS) && code != CodeWindows(ERROR_ALREADY_EXISTS)) break;
        }
        return code;
    }

private:
    HANDLE h_;
    std::string chemin_;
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

    // The folder is held without FILE_SHARE_DELETE, so that while the run
    // lasts no one can rename it or remove it; its path is looked up here
    // once.
    int OuvreDossierDe(const std::string& chemin, std::unique_ptr<Dossier>& dossier, std::string& nom) override {
        const std::size_t fin = chemin.find_last_of("\\/:");
        nom = fin == std::string::npos ? chemin : chemin.substr(fin + 1);
        if (nom.empty()) return CodeWindows(ERROR_INVALID_NAME);
        std::string chemin_dossier = fin == std::string::npos ? "." : chemin.substr(0, fin + 1);
        if (chemin_dossier.size() > 1 && chemin_dossier.back() != ':' &&
            chemin_dossier[chemin_dossier.size() - 2] != ':')
            chemin_dossier.pop_back(); // "a\b\" is "a\b"; "\" and "C:\" stay
        if (chemin_dossier.back() == ':') chemin_dossier += '.';
        const HANDLE h = ::CreateFileA(chemin_dossier.c_str(), FILE_LIST_DIRECTORY | FILE_TRAVERSE | SYNCHRONIZE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                       FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (h == INVALID_HANDLE_VALUE) return DerniereErreur();
        dossier = std::make_unique<DossierWindows>(h, chemin);
        return 0;
    }

    std::string TexteSysteme(int code) override {
        if (code <= CodeSysteme) return {};
        char texte[512];
        DWORD n = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                   static_cast<DWORD>(code - CodeSysteme), 0, texte, sizeof texte, nullptr);
        while (n > 0 && (texte[n - 1] == '\n' || texte[n - 1] == '\r' || texte[n - 1] == '.' || texte[n - 1] == ' ')) --n;
        return std::string(texte, n);
    }

    Langue LangueInterface() override {
        return PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_ENGLISH ? Langue::Anglais : Langue::Francais;
    }
};

} // namespace

std::unique_ptr<Plateforme> PlateformeSysteme() { return std::make_unique<PlateformeWindows>(); }

} // namespace rm
