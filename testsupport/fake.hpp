// A platform for tests: a set date, console output kept in texts, files kept
// in memory, and failures on demand.
#pragma once

#include "platform/platform.hpp"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rm {

class PlateformeFactice final : public Plateforme {
public:
    DateLocale date{2024, 3, 15};
    int lecturesDate = 0; // the times DateDuJour was asked
    std::map<std::string, std::string> fichiers; // by path: the files of the folder
    std::map<std::string, int> refus;            // by path: the code an open gives instead
    std::size_t bloc = 1 << 16;                  // the most bytes one read gives
    std::optional<std::size_t> echecLectureApres; // a read fails once this many bytes are read
    int codeLecture = 5;
    std::optional<std::size_t> echecEcritureApres; // a write fails past this many bytes
    int codeEcriture = 101;
    int codeFermeture = 0;                         // what closing the summary gives
    // By path: what a writer adds to the file while a reader of it waits
    // (Patiente), one entry per wait in turn; the waits after the last add
    // nothing.
    std::map<std::string, std::vector<std::string>> ajouts;
    // A folder is the part of a path up to its last "/" ("" for the current
    // one); a temporary file is "debut" + a count + ".tmp" in its folder.
    int codeTermine = 0;                // what flushing a temporary file gives
    int codeRemplace = 0;               // what renaming a temporary file gives
    int codeFlushDossier = 0;           // what flushing the folder after the rename gives
    std::function<void()> avantRemplace; // called just before the rename
    int ouverturesDossier = 0;          // folders looked up by their path
    int abandonnes = 0;                 // left temporary files removed (SupprimeAbandonnes)

    std::string sortie;  // standard output
    std::string erreur;  // standard error
    int effacements = 0; // console clears
    int attentes = 0;    // key waits
    int patiences = 0;   // waits of the readers for their files to grow
    int msPatientes = 0; // how long they asked for in all, in milliseconds
    std::map<std::string, std::size_t> octetsLus; // by path: the bytes read of the file in all
    int codeCompte = 0; // what taking the account of a folder's owner gives
    // Opens that waited for a lock: a file refused with CodeVerrouille is
    // held locked by another program, waited for by OuvreLecture (counted
    // here, then refused with 5) and tried once by OuvreLectureSansAttente.
    int attentesVerrou = 0;
    Langue langue = Langue::Francais;

    void EffaceConsole() override { ++effacements; }
    void AttendTouche() override { ++attentes; }
    DateLocale DateDuJour() override {
        ++lecturesDate;
        return date;
    }
    void EcritSortie(std::string_view texte) override { sortie += texte; }
    void EcritErreur(std::string_view texte) override { erreur += texte; }
    int OuvreDossierDe(const std::string& chemin, std::unique_ptr<Dossier>& dossier, std::string& nom,
                       std::string& dossierVu) override;
    std::string TexteSysteme(int code) override;
    Langue LangueInterface() override { return langue; }

    // What a held folder's opens do, by the file's whole path: the file
    // given or refused as refus says.
    int OuvreLecture(const std::string& chemin, std::unique_ptr<FichierLecture>& fichier, Liens liens,
                     bool attend = true);
    int CreeEcriture(const std::string& chemin, std::unique_ptr<FichierEcriture>& fichier);

    // Renames the folder de (with everything in it) to vers, as the system
    // would: a folder opened before follows it.
    void DeplaceDossier(const std::string& de, const std::string& vers);

private:
    std::vector<std::weak_ptr<std::string>> dossiers_; // the opened folders' paths, with their "/"
    int provisoires_ = 0;
};

} // namespace rm
