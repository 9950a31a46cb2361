// The platform services on Windows. The export is opened shared with readers
// only and the summary likewise, so that while a run holds them other programs
// can read them but not write them, and a file that another program holds for
// writing cannot be taken. All file and console output is binary: bytes go out
// as they are, with no newline or code-page translation.
#include "platform/platform.hpp"
#include "platform/provisoire.hpp"

#include <atomic>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <windows.h>
#include <bcrypt.h>
#include <winternl.h>
#include <winioctl.h>

#include <aclapi.h>

namespace rm {

namespace {

// The lock waits of a run, one budget for all of them: every open of every
// folder of the platform waits only for what the earlier ones left of it.
// Counted in steps, not by the clock; a test reads the count from another
// thread.
struct Attente {
    explicit Attente(int ms) : budgetMs(ms) {}
    const int budgetMs;
    std::atomic<int> attenduMs{0};
};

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
    case 433: // ERROR_NO_SUCH_DEVICE: a device where a file is looked for, as Wine shows a link to one
    case ERROR_WRITE_PROTECT: return 5;
    case ERROR_INVALID_HANDLE: return 6;
    case ERROR_INVALID_DRIVE: return 15;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return 101;
    case ERROR_WRITE_FAULT: return CodeEcritureDisque;
    case ERROR_READ_FAULT:
    case ERROR_CRC: return CodeLectureDisque;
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

// The owner of what the handle holds, compared with the account running or
// with another owner; the owner is read from the handle, never by a path.
struct Proprietaire {
    PSID sid = nullptr;
    PSECURITY_DESCRIPTOR desc = nullptr;
    explicit Proprietaire(HANDLE h) {
        if (::GetSecurityInfo(h, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &sid, nullptr, nullptr, nullptr,
                              &desc) != ERROR_SUCCESS)
            sid = nullptr;
    }
    Proprietaire(const Proprietaire&) = delete;
    Proprietaire& operator=(const Proprietaire&) = delete;
    ~Proprietaire() {
        if (desc != nullptr) ::LocalFree(desc);
    }
    bool Egal(const Proprietaire& autre) const { return sid != nullptr && autre.sid != nullptr && ::EqualSid(sid, autre.sid); }
};

// Whether the reparse point held by lien (a symbolic link, a junction) in
// the folder held by dossier may be followed: its owner is the account
// running or the folder's owner, as for a link on Linux; one with a second
// name, only the folder owner's.
bool LienDeConfiance(HANDLE lien, HANDLE dossier, DWORD noms) {
    const Proprietaire deLien(lien), deDossier(dossier);
    if (deLien.sid == nullptr) return false;
    if (deLien.Egal(deDossier)) return true;
    return noms <= 1 && EstCompteCourant(deLien.sid);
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
    int Ferme() override {
        const int code = h_ == INVALID_HANDLE_VALUE || ::FlushFileBuffers(h_) ? 0 : DerniereErreur();
        const int fermeture = FermeHandle(h_);
        return code != 0 ? code : fermeture;
    }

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

// Opens the name large relative to the folder's handle, as openat does: the
// folder's path is not looked up again. A file that another program holds
// in a way that keeps this open out is tried again for what is left of
// attente, and gives CodeVerrouille when it still does; nullptr: tried once,
// the system's code. Returns 0 and sets h, or a code.
int OuvreNomDans(HANDLE dossier, std::wstring large, ACCESS_MASK acces, ULONG partage, ULONG disposition,
                 ULONG options, HANDLE& h, Attente* attente = nullptr) {
    h = INVALID_HANDLE_VALUE;
    UNICODE_STRING texte;
    texte.Buffer = large.data();
    texte.Length = static_cast<USHORT>(large.size() * sizeof(wchar_t));
    texte.MaximumLength = texte.Length;
    OBJECT_ATTRIBUTES attributs;
    InitializeObjectAttributes(&attributs, &texte, OBJ_CASE_INSENSITIVE, dossier, nullptr);
    IO_STATUS_BLOCK etat{};
    HANDLE ouvert = nullptr;
    constexpr NTSTATUS Partage = static_cast<NTSTATUS>(0xC0000043L), Verrou = static_cast<NTSTATUS>(0xC0000054L);
    constexpr int Pas = 100;
    NTSTATUS statut = 0;
    for (;;) {
        statut = ::NtCreateFile(&ouvert, acces | SYNCHRONIZE, &attributs, &etat, nullptr, FILE_ATTRIBUTE_NORMAL,
                                partage, disposition, options | FILE_SYNCHRONOUS_IO_NONALERT, nullptr, 0);
        if ((statut != Partage && statut != Verrou) || attente == nullptr ||
            attente->attenduMs.load() >= attente->budgetMs)
            break;
        ::Sleep(Pas);
        attente->attenduMs += Pas;
    }
    if (attente != nullptr && (statut == Partage || statut == Verrou)) return CodeVerrouille;
    if (statut < 0) return CodeNt(statut);
    h = ouvert;
    return 0;
}

// Whether nom is one that paths give to a device (NUL, CON, COM1.txt...):
// opened from a folder it would be a file that most programs cannot reach.
bool NomDePeripherique(const std::wstring& nom) {
    std::string base;
    for (const wchar_t c : nom.substr(0, nom.find(L'.')))
        base += c >= L'a' && c <= L'z' ? static_cast<char>(c - L'a' + 'A') : c < 128 ? static_cast<char>(c) : '?';
    if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL") return true;
    return base.size() == 4 && (base.rfind("COM", 0) == 0 || base.rfind("LPT", 0) == 0) && base[3] >= '1' &&
           base[3] <= '9';
}

// The same for a file's name of the folder: a name with a separator is
// refused, and so is a device's; with fichierSeul, a folder is not opened.
int OuvreDans(HANDLE dossier, const std::string& nom, ACCESS_MASK acces, ULONG partage, ULONG disposition,
              ULONG options, HANDLE& h, bool fichierSeul = true, Attente* attente = nullptr) {
    h = INVALID_HANDLE_VALUE;
    std::wstring large = NomLarge(nom);
    if (large.empty() || large.find_first_of(L"\\/") != std::wstring::npos)
        return CodeWindows(ERROR_INVALID_NAME);
    if (NomDePeripherique(large)) return CodeWindows(ERROR_ACCESS_DENIED);
    return OuvreNomDans(dossier, std::move(large), acces, partage, disposition,
                        options | (fichierSeul ? FILE_NON_DIRECTORY_FILE : 0), h, attente);
}

// A handle closed when it goes.
struct Poignee {
    HANDLE h = INVALID_HANDLE_VALUE;
    Poignee() = default;
    explicit Poignee(HANDLE p) : h(p) {}
    Poignee(const Poignee&) = delete;
    Poignee& operator=(const Poignee&) = delete;
    ~Poignee() { FermeHandle(h); }
    void Remplace(HANDLE p) {
        FermeHandle(h);
        h = p;
    }
    HANDLE Lache() {
        const HANDLE p = h;
        h = INVALID_HANDLE_VALUE;
        return p;
    }
};

// The names of a path, in order, "" and "." dropped, pushed on a stack whose
// last name is walked next.
void AjouteNoms(const std::wstring& chemin, std::vector<std::wstring>& noms) {
    std::vector<std::wstring> nouveaux;
    std::size_t debut = 0;
    while (debut <= chemin.size()) {
        std::size_t fin = chemin.find_first_of(L"\\/", debut);
        if (fin == std::wstring::npos) fin = chemin.size();
        std::wstring nom = chemin.substr(debut, fin - debut);
        if (!nom.empty() && nom != L".") nouveaux.push_back(std::move(nom));
        debut = fin + 1;
    }
    noms.insert(noms.end(), nouveaux.rbegin(), nouveaux.rend());
}

// The text a symbolic link or a junction points to, and whether it is
// relative to the folder that holds it. False for another kind of reparse
// point or an unreadable one.
bool CibleReparse(HANDLE lien, std::wstring& cible, bool& relative) {
    std::vector<unsigned char> donnees(16 * 1024);
    DWORD n = 0;
    if (!::DeviceIoControl(lien, FSCTL_GET_REPARSE_POINT, nullptr, 0, donnees.data(),
                           static_cast<DWORD>(donnees.size()), &n, nullptr) ||
        n < 16)
        return false;
    ULONG marque = 0;
    USHORT champs[4] = {}; // substitute offset and length, print offset and length
    std::memcpy(&marque, donnees.data(), sizeof marque);
    std::memcpy(champs, donnees.data() + 8, sizeof champs);
    std::size_t debutNoms = 16;
    relative = false;
    if (marque == IO_REPARSE_TAG_SYMLINK) {
        ULONG drapeaux = 0;
        if (n < 20) return false;
        std::memcpy(&drapeaux, donnees.data() + 16, sizeof drapeaux);
        relative = (drapeaux & 1) != 0; // SYMLINK_FLAG_RELATIVE
        debutNoms = 20;
    } else if (marque != IO_REPARSE_TAG_MOUNT_POINT) {
        return false;
    }
    if (debutNoms + champs[0] + champs[1] > n) return false;
    cible.assign(reinterpret_cast<const wchar_t*>(donnees.data() + debutNoms + champs[0]), champs[1] / sizeof(wchar_t));
    if (!relative && cible.rfind(L"\\??\\", 0) == 0) cible.erase(0, 4);
    return !cible.empty();
}

// What the walk of a path found: the folder that holds the last name, and a
// handle of what stands there (not a link), with its information.
struct Trouve {
    Poignee dossier;
    std::wstring nom;
    Poignee objet;
    BY_HANDLE_FILE_INFORMATION info{};
};

// A folder opened for walking through it and reading its owner.
constexpr ACCESS_MASK AccesDossier = FILE_LIST_DIRECTORY | FILE_TRAVERSE | READ_CONTROL | FILE_READ_ATTRIBUTES;
constexpr ULONG PartageTout = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Walks chemin from the folder depart one name at a time, each opened as
// itself (FILE_OPEN_REPARSE_POINT): a symbolic link or a junction met, on
// the way or at the end, is followed, from the folder that holds it or from
// the root of its drive, only when liens allows it, at most 40 of them.
// Returns 0 and sets trouve, or a result code.
int Parcourt(HANDLE depart, const std::string& chemin, Liens liens, Trouve& trouve) {
    std::vector<std::wstring> noms;
    AjouteNoms(NomLarge(chemin), noms);
    if (noms.empty() || chemin.find(':') != std::string::npos) return CodeWindows(ERROR_INVALID_NAME);
    HANDLE copie = INVALID_HANDLE_VALUE;
    if (!::DuplicateHandle(::GetCurrentProcess(), depart, ::GetCurrentProcess(), &copie, 0, FALSE,
                           DUPLICATE_SAME_ACCESS))
        return DerniereErreur();
    Poignee courant(copie);
    int liensSuivis = 0;
    while (!noms.empty()) {
        std::wstring nom = std::move(noms.back());
        noms.pop_back();
        if (NomDePeripherique(nom)) return CodeWindows(ERROR_ACCESS_DENIED);
        HANDLE h = INVALID_HANDLE_VALUE;
        // Only its attributes and owner: what stands there is not opened for
        // reading, nor does its access need to allow more.
        int code = OuvreNomDans(courant.h, nom, READ_CONTROL | FILE_READ_ATTRIBUTES, PartageTout, FILE_OPEN,
                                FILE_OPEN_REPARSE_POINT, h);
        if (code != 0) return code;
        Poignee objet(h);
        BY_HANDLE_FILE_INFORMATION info{};
        if (!::GetFileInformationByHandle(objet.h, &info)) return DerniereErreur();
        std::wstring cible;
        bool relative = false;
        if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && CibleReparse(objet.h, cible, relative)) {
            if (++liensSuivis > 40) return CodeWindows(ERROR_CANT_RESOLVE_FILENAME);
            if (liens == Liens::DeConfiance && !LienDeConfiance(objet.h, courant.h, info.nNumberOfLinks))
                return CodeWindows(ERROR_ACCESS_DENIED);
            if (!relative) {
                // "C:\a\b": walked from the root of its drive; any other form
                // (a share, a device) is not followed.
                if (cible.size() < 3 || cible[1] != L':' || (cible[2] != L'\\' && cible[2] != L'/'))
                    return CodeWindows(ERROR_ACCESS_DENIED);
                const std::wstring racine = cible.substr(0, 3);
                const HANDLE r = ::CreateFileW(racine.c_str(), AccesDossier, PartageTout, nullptr, OPEN_EXISTING,
                                               FILE_FLAG_BACKUP_SEMANTICS, nullptr);
                if (r == INVALID_HANDLE_VALUE) return DerniereErreur();
                courant.Remplace(r);
                cible.erase(0, 3);
            }
            AjouteNoms(cible, noms);
            if (noms.empty()) return CodeWindows(ERROR_ACCESS_DENIED);
            continue;
        }
        if (noms.empty()) {
            trouve.dossier.Remplace(courant.Lache());
            trouve.nom = std::move(nom);
            trouve.objet.Remplace(objet.Lache());
            trouve.info = info;
            return 0;
        }
        if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return CodeWindows(ERROR_DIRECTORY);
        courant.Remplace(objet.Lache());
    }
    return CodeWindows(ERROR_INVALID_NAME);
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
    bool EnPlace() const override { return place_; }

private:
    HANDLE dossier_; // held by the Dossier, which outlives the file
    HANDLE h_;
    bool place_ = false;
};

int Refuse(int code) { return code == CodeVerrouille ? CodeWindows(ERROR_SHARING_VIOLATION) : code; }

class DossierWindows final : public Dossier {
public:
    DossierWindows(HANDLE h, std::shared_ptr<Attente> attente) : h_(h), attente_(std::move(attente)) {}
    ~DossierWindows() override { FermeHandle(h_); }
    // A file held throughout the wait is refused access, as a file that
    // cannot be had.
    int OuvreLecture(const std::string& nom, std::unique_ptr<FichierLecture>& fichier, Liens liens) override {
        return Refuse(Lecture(nom, fichier, liens, attente_.get()));
    }
    int OuvreLectureSansAttente(const std::string& nom, std::unique_ptr<FichierLecture>& fichier,
                                Liens liens) override {
        Attente uneFois(0);
        return Lecture(nom, fichier, liens, &uneFois);
    }
    // The summary is never written through a link: FILE_OPEN_REPARSE_POINT
    // opens a link itself rather than what it points to, and a file is
    // created only with FILE_CREATE, which takes nothing that already stands
    // under the name, not even a link to nowhere. An existing file is not
    // truncated at the open but emptied only once it is held and checked
    // (a file on disk, not a reparse point, one name), so that a summary that
    // another program keeps from writers, or a refused one, is left as it was.
    int CreeEcriture(const std::string& nom, std::unique_ptr<FichierEcriture>& fichier) override {
        HANDLE h = INVALID_HANDLE_VALUE;
        // Opened whatever it is, a folder included, to be refused below.
        int code = Refuse(OuvreDans(h_, nom, GENERIC_WRITE, FILE_SHARE_READ, FILE_OPEN, FILE_OPEN_REPARSE_POINT, h,
                                    false, attente_.get()));
        if (code == CodeWindows(ERROR_FILE_NOT_FOUND)) {
            code = OuvreDans(h_, nom, GENERIC_WRITE, FILE_SHARE_READ, FILE_CREATE, FILE_OPEN_REPARSE_POINT, h);
            // Something stands under the name that the open did not find: a
            // link to nowhere as Wine shows it, or a file made in between.
            if (code == CodeWindows(ERROR_FILE_EXISTS) || code == CodeWindows(ERROR_ALREADY_EXISTS))
                code = CodeWindows(ERROR_ACCESS_DENIED);
        }
        if (code != 0) return code;
        Poignee ecrit(h);
        BY_HANDLE_FILE_INFORMATION info{};
        if (::GetFileType(ecrit.h) != FILE_TYPE_DISK) return CodeWindows(ERROR_ACCESS_DENIED);
        if (!::GetFileInformationByHandle(ecrit.h, &info)) return DerniereErreur();
        if ((info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) != 0 ||
            info.nNumberOfLinks != 1)
            return CodeWindows(ERROR_ACCESS_DENIED);
        if (!::SetEndOfFile(ecrit.h)) return DerniereErreur();
        fichier = std::make_unique<EcritureWindows>(ecrit.Lache());
        return 0;
    }
    // Each file of the pattern is opened as itself from the folder's handle,
    // its owner and age read from that handle, and deleted through it.
    int SupprimeAbandonnes(const std::string& debut) override {
        std::vector<std::string> noms;
        std::vector<unsigned char> tampon(64 * 1024);
        FILE_INFO_BY_HANDLE_CLASS classe = FileFullDirectoryRestartInfo;
        while (::GetFileInformationByHandleEx(h_, classe, tampon.data(), static_cast<DWORD>(tampon.size()))) {
            classe = FileFullDirectoryInfo;
            for (std::size_t pos = 0;;) {
                const auto* e = reinterpret_cast<const FILE_FULL_DIR_INFO*>(tampon.data() + pos);
                const std::wstring large(e->FileName, e->FileNameLength / sizeof(wchar_t));
                std::string nom;
                for (wchar_t c : large) nom += c < 128 ? static_cast<char>(c) : '?';
                if (EstNomProvisoire(nom, debut)) noms.push_back(nom);
                if (e->NextEntryOffset == 0) break;
                pos += e->NextEntryOffset;
            }
        }
        FILETIME maintenant{};
        ::GetSystemTimeAsFileTime(&maintenant);
        const auto centaines = [](const FILETIME& t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
        int supprimes = 0;
        for (const std::string& nom : noms) {
            HANDLE h = INVALID_HANDLE_VALUE;
            if (OuvreDans(h_, nom, DELETE | READ_CONTROL | FILE_READ_ATTRIBUTES, FILE_SHARE_DELETE, FILE_OPEN,
                          FILE_OPEN_REPARSE_POINT, h) != 0)
                continue;
            Poignee p(h);
            BY_HANDLE_FILE_INFORMATION info{};
            const Proprietaire proprietaire(p.h);
            if (!::GetFileInformationByHandle(p.h, &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ||
                proprietaire.sid == nullptr || !EstCompteCourant(proprietaire.sid) ||
                centaines(info.ftLastWriteTime) + 36000000000ULL > centaines(maintenant))
                continue;
            FILE_DISPOSITION_INFO efface{};
            efface.DeleteFile = TRUE;
            if (::SetFileInformationByHandle(p.h, FileDispositionInfo, &efface, sizeof efface)) ++supprimes;
        }
        return supprimes;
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
            nom = NomProvisoire(debut, aleas);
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
    // The path is walked by Parcourt; what it found is then opened for
    // reading from the folder that holds it, as itself, and checked to be
    // what was found: a file on disk, the same one.
    int Lecture(const std::string& nom, std::unique_ptr<FichierLecture>& fichier, Liens liens, Attente* attente) {
        Trouve trouve;
        int code = Parcourt(h_, nom, liens, trouve);
        if (code != 0) return code;
        if ((trouve.info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return CodeWindows(ERROR_ACCESS_DENIED);
        // A second name of a file is read only when the folder's owner owns
        // the file too: the one who could have named it there.
        if (trouve.info.nNumberOfLinks > 1 && !Proprietaire(trouve.objet.h).Egal(Proprietaire(trouve.dossier.h)))
            return CodeWindows(ERROR_ACCESS_DENIED);
        const bool reparse = (trouve.info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        HANDLE h = INVALID_HANDLE_VALUE;
        code = OuvreNomDans(trouve.dossier.h, trouve.nom, GENERIC_READ, FILE_SHARE_READ, FILE_OPEN,
                            FILE_NON_DIRECTORY_FILE | (reparse ? 0 : FILE_OPEN_REPARSE_POINT), h, attente);
        if (code != 0) return code;
        Poignee lu(h);
        BY_HANDLE_FILE_INFORMATION apres{};
        if (::GetFileType(lu.h) != FILE_TYPE_DISK || !::GetFileInformationByHandle(lu.h, &apres) ||
            !MemeFichier(trouve.info, apres))
            return CodeWindows(ERROR_ACCESS_DENIED);
        fichier = std::make_unique<LectureWindows>(lu.Lache());
        return 0;
    }

    HANDLE h_;
    std::shared_ptr<Attente> attente_;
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
    explicit PlateformeWindows(int attenteVerrouMs) : attente_(std::make_shared<Attente>(attenteVerrouMs)) {}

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

    // The folder is held without FILE_SHARE_DELETE, so that while the run
    // lasts no one can rename it or remove it; its path is looked up here
    // once.
    int OuvreDossierDe(const std::string& chemin, std::unique_ptr<Dossier>& dossier, std::string& nom,
                       std::string& dossierVu) override {
        const std::size_t fin = chemin.find_last_of("\\/:");
        nom = fin == std::string::npos ? chemin : chemin.substr(fin + 1);
        dossierVu = chemin.substr(0, chemin.size() - nom.size());
        if (nom.empty()) return CodeWindows(ERROR_INVALID_NAME);
        std::string chemin_dossier = fin == std::string::npos ? "." : chemin.substr(0, fin + 1);
        if (chemin_dossier.size() > 1 && chemin_dossier.back() != ':' &&
            chemin_dossier[chemin_dossier.size() - 2] != ':')
            chemin_dossier.pop_back(); // "a\b\" is "a\b"; "\" and "C:\" stay
        if (chemin_dossier.back() == ':') chemin_dossier += '.';
        const HANDLE h = ::CreateFileA(chemin_dossier.c_str(), AccesDossier | SYNCHRONIZE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                       FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (h == INVALID_HANDLE_VALUE) return DerniereErreur();
        dossier = std::make_unique<DossierWindows>(h, attente_);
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

    int AttenduVerrouMs() override { return attente_->attenduMs.load(); }

private:
    std::shared_ptr<Attente> attente_;
};

} // namespace

std::unique_ptr<Plateforme> PlateformeSysteme(int attenteVerrouMs) {
    return std::make_unique<PlateformeWindows>(attenteVerrouMs);
}

} // namespace rm
