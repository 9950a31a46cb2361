/*
 * Starts a program with the Win32 process calls and gathers its exit code, its two output streams
 * and its duration. Lance first refuses another date, a pendant or a mesureur, then opens
 * inheritable handles for the streams, creates the process, feeds or closes the input pipe after
 * the asked delay, and waits up to the limit before killing. The output goes to files that are
 * read back only once the process has ended, so a talkative run cannot block on a full pipe. The
 * date is never set here: DateDuProgramme reads it from the environment, and SansDateChoisie and
 * Lance compare against it.
 */
#include "testsupport/fixtures.hpp"
#include "testsupport/lanceur.hpp"

#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include <windows.h>

namespace rm::test {

namespace fs = std::filesystem;

namespace {

// A handle that the started program inherits.
HANDLE Heritable(const fs::path& chemin, DWORD acces, DWORD disposition) {
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    return ::CreateFileW(chemin.c_str(), acces, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa, disposition,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The command line: each word quoted, as the tool's runtime splits it.
std::wstring LigneDeCommande(const std::string& binaire, const std::vector<std::string>& arguments) {
    std::wstring ligne = L"\"" + fs::path(binaire).wstring() + L"\"";
    for (const std::string& a : arguments) ligne += L" \"" + fs::path(a).wstring() + L"\"";
    return ligne;
}

// The date the whole test program runs at, as a-la-date gave it.
std::string DateDuProgramme() {
    // "@2026-03-15 12:00:00" yields "2026-03-15 12:00:00". An unset variable, or one without the
    // "@", yields "", which differs from DateMiMars, so SansDateChoisie then gives its reason.
    const char* faketime = std::getenv("FAKETIME");
    return faketime != nullptr && faketime[0] == '@' ? std::string(faketime + 1) : std::string();
}

} // namespace

std::string SansDateChoisie() {
    if (DateDuProgramme() == DateMiMars) return {};
    return "the test program does not run at " + DateMiMars + " (the build's a-la-date, with libfaketime)";
}

// A Windows test program runs the programs beside it, never another build's.
std::vector<std::string> Programme(const std::string& construit) { return {construit}; }

bool SousWine() { return false; }

Execution Lance(const std::vector<std::string>& commande, const fs::path& dossier, const Lancement& l) {
    if (commande.size() != 1) throw std::runtime_error("a Windows test program runs a program without emulator");
    return Lance(commande.front(), dossier, l);
}

Execution Lance(const std::string& binaire, const fs::path& dossier, const Lancement& l) {
    if (const std::string raison = SansDateChoisie(); !raison.empty()) throw std::runtime_error(raison);
    if (l.date != DateDuProgramme())
        throw std::runtime_error("a Windows test program runs the tool at its own date only, " + DateDuProgramme());
    if (l.pendant || !l.mesureur.empty()) throw std::runtime_error("no pendant or mesureur on Windows");
    const DossierTemp flux;
    const HANDLE sortie = Heritable(flux / "sortie", GENERIC_WRITE, CREATE_ALWAYS);
    const HANDLE erreur = Heritable(flux / "erreur", GENERIC_WRITE, CREATE_ALWAYS);
    HANDLE entree = nullptr, ecriture = nullptr;
    const bool parTube = l.entree == Entree::TubeFerme || l.entree == Entree::TubeUnOctet;
    if (l.entree == Entree::Nulle) entree = Heritable(L"NUL", GENERIC_READ, OPEN_EXISTING);
    if (parTube) {
        // Both ends are created inheritable, then the writing end is taken back: a child holding
        // its own copy of it would never see the end of its input when this process closes its
        // handle.
        SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
        if (!::CreatePipe(&entree, &ecriture, &sa, 0)) throw std::runtime_error("CreatePipe failed");
        ::SetHandleInformation(ecriture, HANDLE_FLAG_INHERIT, 0);
    }
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = entree;
    si.hStdOutput = sortie;
    si.hStdError = erreur;
    std::wstring ligne = LigneDeCommande(binaire, l.arguments);
    PROCESS_INFORMATION pi{};
    const auto debut = std::chrono::steady_clock::now();
    // With no application name, the program is the first quoted word of ligne, which
    // CreateProcessW may modify, hence the writable buffer. TRUE lets the stream handles pass to
    // the child, and the null environment hands down this process's own, FAKETIME included.
    const BOOL lance = ::CreateProcessW(nullptr, ligne.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        dossier.wstring().c_str(), &si, &pi);
    if (entree) ::CloseHandle(entree);
    ::CloseHandle(sortie);
    ::CloseHandle(erreur);
    if (!lance) {
        if (ecriture) ::CloseHandle(ecriture);
        throw std::runtime_error("cannot start " + binaire + " in " + dossier.string());
    }
    Execution x;
    const auto limite = static_cast<DWORD>(l.limiteSecondes * 1000);
    if (parTube) {
        // With a delay of 0 this wait returns at once and only tells whether the run has already
        // ended.
        const auto delai = static_cast<DWORD>(l.delaiEntree * 1000);
        x.finiAvantEntree = ::WaitForSingleObject(pi.hProcess, delai) == WAIT_OBJECT_0;
        // A byte alone must end the wait: the pipe stays open after it.
        if (l.entree == Entree::TubeUnOctet) {
            DWORD ecrits = 0;
            ::WriteFile(ecriture, "k", 1, &ecrits, nullptr);
        } else {
            ::CloseHandle(ecriture);
            ecriture = nullptr;
        }
    }
    if (::WaitForSingleObject(pi.hProcess, limite) != WAIT_OBJECT_0) {
        // TerminateProcess returns before the process is gone, so the second wait is what makes
        // the exit code final and the stream files complete.
        x.hors_delai = true;
        ::TerminateProcess(pi.hProcess, 1);
        ::WaitForSingleObject(pi.hProcess, INFINITE);
    }
    if (ecriture) ::CloseHandle(ecriture);
    x.secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    DWORD statut = 0;
    ::GetExitCodeProcess(pi.hProcess, &statut);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    x.termine = !x.hors_delai;
    x.statut = static_cast<int>(statut);
    x.sortie = Contenu(flux / "sortie");
    x.erreur = Contenu(flux / "erreur");
    return x;
}

} // namespace rm::test
