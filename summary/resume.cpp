/*
 * Accumulates the header rows of a semicolon-separated table, records which columns ever receive a
 * value, and writes the table without the others. Calls go in order: InitEntetes,
 * AjouteEnteteStation for stations 1 to nbstations, InitColVides, MarqueColonnesPleines per day
 * line, then EcritResume. TabColVide is indexed by field position in Ligne1, so label rows and day
 * lines must share that layout. EcritResume rebuilds the station row, because dropping fields from
 * Ligne1 could drop a name with its column.
 */
#include "summary/resume.hpp"

#include "platform/echec.hpp"
#include "export/texte.hpp"
#include "summary/cellules.hpp"

namespace rm {

namespace {

void AjouteCellules(std::string& ligne, std::int64_t nombre, std::string_view cellule) {
    for (std::int64_t i = 0; i < nombre; ++i) {
        ligne += cellule;
        ligne += ';';
    }
}

std::string Cellule(std::string_view texte) { return std::string(texte) + ';'; }

// Collects output and hands it to the file in large writes.
class Ecrivain {
public:
    Ecrivain(FichierEcriture& fichier, const std::string& nom) : fichier_(fichier), nom_(nom) {}
    void Ligne(std::string_view texte) {
        tampon_ += texte;
        tampon_ += "\r\n";
        // Tested after the append, so the buffer may exceed 1 MiB slightly and no row is split
        // between writes.
        if (tampon_.size() >= (std::size_t{1} << 20)) Vide();
    }
    // No destructor calls this, so it must run after the last Ligne or the buffered rows are lost.
    void Vide() {
        if (tampon_.empty()) return;
        const int code = fichier_.Ecrit(tampon_.data(), tampon_.size());
        if (code != 0) EchecEntreeSortie(code, "EcritResume", "in EcritResume, writing " + nom_);
        tampon_.clear();
    }

private:
    FichierEcriture& fichier_;
    const std::string& nom_;
    std::string tampon_;
};

} // namespace

void InitEntetes(TableResume& resume) {
    resume.Ligne1 = Cellule(CelluleSansTitre);
    resume.Ligne2 = Cellule(CelluleDate);
    resume.Ligne3 = Cellule(CelluleSansTitre);
    resume.Ligne4 = Cellule(CelluleSansTitre);
}

void AjouteEnteteStation(const TableStations& stations, int N, TableResume& resume) {
    const Genre& genre = *stations.TabGenreStations[N];
    resume.Ligne1 += stations.TabNomStations[N];
    resume.Ligne1 += ';';
    resume.Ligne1 += stations.TabIdStations[N];
    resume.Ligne1 += ';';
    AjouteCellules(resume.Ligne1, genre.nbcol() - 2, CelluleVide);
    for (const Colonne& c : genre.colonnes) {
        resume.Ligne2 += c.ligne2;
        resume.Ligne3 += c.ligne3;
        resume.Ligne4 += c.ligne4;
    }
}

// Must follow the last AjouteEnteteStation: the flag count is fixed here, and columns added later
// would have no flag.
void InitColVides(TableResume& resume) {
    TStringArray champs;
    DecoupeChamps(resume.Ligne1, champs);
    resume.TabColVide.assign(champs.size(), 1);
}

void MarqueColonnesPleines(std::string_view ligne, TableResume& resume) {
    TStringArray champs;
    DecoupeChamps(ligne, champs);
    // Fields beyond the shorter of the two are ignored; a column missing from the line keeps its
    // flag.
    const std::size_t n = champs.size() < resume.TabColVide.size() ? champs.size() : resume.TabColVide.size();
    for (std::size_t i = 0; i < n; ++i)
        if (!EstMarqueAbsente(champs[i])) resume.TabColVide[i] = 0;
}

// Needs InitColVides first, as size() - 2 is unsigned and would wrap below two flags. With flags
// 0,1,0,1,0,0, M is 4 and "D;a;b;c;d;" becomes "D;b;d;".
std::string Raccourcit(std::string_view ligne, const TableResume& resume) {
    TStringArray champs;
    DecoupeChamps(ligne, champs);
    std::string resultat(champs[0]);
    resultat += ';';
    // Fields 1 to M; the last flag belongs to the empty field after the final ";".
    const std::size_t M = resume.TabColVide.size() - 2;
    for (std::size_t i = 1; i <= M && i < champs.size(); ++i) {
        if (resume.TabColVide[i] == 0) {
            resultat += champs[i];
            resultat += ';';
        }
    }
    return resultat;
}

void EcritResume(const TableStations& stations, const JoursEnreg& jours, const TableResume& resume,
                 FichierEcriture& fichier, const std::string& nom) {
    Ecrivain ecrit(fichier, nom);

    std::string LigneRaccourcie = Cellule(CelluleSansTitre);
    std::size_t numcol = 1;
    for (int N = 1; N <= stations.nbstations; ++N) {
        const std::int64_t nbcol = stations.TabGenreStations[N]->nbcol();
        std::int64_t nbvides = 0;
        for (std::int64_t i = 0; i < nbcol; ++i) nbvides += resume.TabColVide[numcol + static_cast<std::size_t>(i)];
        // A station with no retained column has no column to stand over.
        if (nbvides < nbcol) {
            LigneRaccourcie += stations.TabNomStations[N];
            LigneRaccourcie += ';';
            // The name takes the first retained column; with nbcol 4 and 1 empty, 2 blanks follow
            // it.
            AjouteCellules(LigneRaccourcie, nbcol - nbvides - 1, CelluleVide);
        }
        // Advances for a skipped station too, or the next one would count the wrong flags.
        numcol += static_cast<std::size_t>(nbcol);
    }
    ecrit.Ligne(LigneRaccourcie);

    std::string LigTir = Cellule(TraitDate);
    // Starts after the date and stops before the flag of the empty last field.
    for (std::size_t i = 1; i + 1 < resume.TabColVide.size(); ++i)
        if (resume.TabColVide[i] == 0) AjouteCellules(LigTir, 1, TraitColonne);
    ecrit.Ligne(LigTir);
    ecrit.Ligne(Raccourcit(resume.Ligne2, resume));
    ecrit.Ligne(Raccourcit(resume.Ligne3, resume));
    ecrit.Ligne(Raccourcit(resume.Ligne4, resume));
    ecrit.Ligne(LigTir);
    for (const std::string& ligne : jours.TabLigneEnreg) ecrit.Ligne(Raccourcit(ligne, resume));
    ecrit.Vide();
}

} // namespace rm
