// The export reader: lines, the fields located in them, and the readings of
// a record, taken in its plain form by a fast way when it is in it (the
// common case) and by the general one otherwise, with one result either way.
// Views it gives stay valid until the next read; the byte after each of them
// can be read and is a ";", a line end or a 0 that marks the end of the
// bytes held.
#pragma once

#include "export/jeu_instructions.hpp"
#include "export/localisation.hpp"
#include "export/plan_lecture.hpp"
#include "export/releve.hpp"
#include "export/tampon_lignes.hpp"
#include "export/texte.hpp"
#include "platform/platform.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace rm {

class VoieRapide;

class LecteurExport {
public:
    // The buffer's first size: the bytes of one read of the file. Small
    // enough to stay in the processor's second-level cache and to cost few
    // page faults in a short run; a longer line grows it.
    static constexpr std::size_t TailleTampon = std::size_t{1} << 17;

    // Reads from fichier, which must outlive the reader; nom names the export
    // in failure reports. The buffer holds taille bytes at first; jeu is the
    // instruction set the reader scans with (tests choose it; every set gives
    // the same records).
    LecteurExport(FichierLecture& fichier, std::string nom, std::size_t taille = TailleTampon,
                  JeuInstructions jeu = JeuInstructions::Meilleur);
    ~LecteurExport();

    // The end-of-export test: true when no byte is left or the next byte is 26.
    // Throws an input/output failure when the file cannot be read.
    bool FinExport() { return lignes_.FinExport(); }

    // Reads the next line and gives its text, "" when no byte is left.
    std::string_view LitLigne();

    // Reads the next line into champs: one entry per field up to
    // voulus.NbChamps() (fewer when the line has fewer fields); the fields
    // asked for hold their text, the others are empty. Gives the line's text.
    std::string_view LitEnregistrement(const ChampsVoulus& voulus, TStringArray& champs);

    // The same with every one of the first nbChamps fields asked for.
    std::string_view LitEnregistrement(std::size_t nbChamps, TStringArray& champs);

    // Reads the next line as a record: sets releve.champ0 to its field 0 and
    // releve.lectures[j] to the reading of plan's field Champ(j) (LitLecture),
    // readings taken in their order up to the first that cannot be: a field
    // the record lacks, or a text that is no reading, which releve.defaut
    // then names (the failure is the caller's to raise). Throws only an
    // input/output failure.
    void LitEnregistrement(const PlanLecture& plan, Releve& releve);

    // The 1-based number of the line read last, header lines counted.
    std::int64_t NumeroLigne() const { return lignes_.NumeroLigne(); }
    const std::string& Nom() const { return lignes_.Nom(); }

    // For tests: the records read in their plain form, by the fast way.
    std::int64_t NbEnregistrementsSimples() const;

private:
    // Reads the next line, locating the fields of voulus in locales_.
    std::string_view Localise(const ChampsVoulus& voulus);

    TamponLignes lignes_;
    JeuInstructions jeu_;
    ChampsLocalises locales_;
    std::unique_ptr<VoieRapide> rapide_; // the fast way, whose header only lecteur.cpp includes
    ChampsVoulus premiers_; // the last plan of LitEnregistrement(nbChamps, ...)
    TStringArray aucunChamp_;
    std::string tampon_; // a reading with its spaces removed
};

} // namespace rm
