// For tests of what other accounts may put in the run's folder: test
// accounts (numbers that no account of the machine need have), a path given
// to one of them, and a run as one of them. Only root can do these: the
// tests skip elsewhere.
#pragma once

#include "testsupport/fixtures.hpp"
#include "testsupport/lanceur.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace rm::test {

inline constexpr uid_t Racine = 0;
inline constexpr uid_t Autre = 64011;   // an account that plants things
inline constexpr uid_t Proprio = 64012; // the folder's owner, when it is not the account running

// A test that gives paths to other accounts: skipped when not run as root.
class AvecComptes : public AvecBinaire {
protected:
    void SetUp() override {
        AvecBinaire::SetUp();
        if (IsSkipped()) return;
        if (::geteuid() != 0) GTEST_SKIP() << "only root can give files to other accounts";
    }
};

// The path itself (a link, not what it points to) given to the account.
inline void Donne(const std::filesystem::path& chemin, uid_t compte) {
    ASSERT_EQ(::lchown(chemin.c_str(), compte, compte), 0) << chemin;
}

// A folder given to the account, with these permissions (e.g. 01777).
inline void DonneDossier(const std::filesystem::path& chemin, uid_t compte, mode_t mode) {
    Donne(chemin, compte);
    ASSERT_EQ(::chmod(chemin.c_str(), mode), 0) << chemin;
}

// Runs binaire in dossier as the account (root: as this process is). Another
// account runs a copy of it, made in a folder of its own that every account
// may read and enter: the build itself may lie where only root can go (a
// clone in /root, or in a folder made by mktemp -d).
inline Execution LanceEn(uid_t compte, const std::string& binaire, const std::filesystem::path& dossier,
                         Lancement l = {}) {
    namespace fs = std::filesystem;
    l.compte = compte;
    if (compte == Racine) return Lance(binaire, dossier, l);
    const DossierTemp copie;
    const fs::path programme = copie / fs::path(binaire).filename().string();
    fs::copy_file(binaire, programme);
    fs::permissions(copie.Chemin(), fs::perms(0755));
    fs::permissions(programme, fs::perms(0755));
    return Lance(programme.string(), dossier, l);
}

} // namespace rm::test
