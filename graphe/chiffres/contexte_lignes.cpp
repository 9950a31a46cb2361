// The month in context written as its reader writes it, every text from the
// catalogue (graphe/textes.hpp).
#include "graphe/chiffres/contexte.hpp"

#include "graphe/chiffres/chiffres.hpp"
#include "graphe/textes.hpp"

#include <algorithm>

namespace rm::graphe {

namespace {

// How a compared figure is written: its name, its unit, whether it counts days.
struct Ecriture {
    Cle nom;
    const char* unite;
    // True for a figure that counts days. It is still held in tenths like the others, so Valeur
    // divides it back, and its unit is the empty string.
    bool compte;
};
// Indexed by the numeric value of Comparee, so the rows must keep the order of that enum: a value
// added or moved there needs the same change here.
constexpr Ecriture Ecritures[NbComparees] = {
    {Cle::CtxMoyMax, "\u00b0C", false}, {Cle::CtxMoyMin, "\u00b0C", false},    {Cle::CtxMaxHaut, "\u00b0C", false},
    {Cle::CtxMinBas, "\u00b0C", false}, {Cle::CtxPluie, "mm", false},          {Cle::CtxJoursPluie1, "", true},
    {Cle::CtxRafale, "km/h", false},    {Cle::CtxGel, "", true},               {Cle::CtxEnergie, "kWh/m\u00b2", false},
};

struct EcritureRecord {
    Cle nom;
    const char* unite;
};
// Indexed by the numeric value of Recordee, in the same order as that enum. The unit also serves
// the suspect figure written after the record.
constexpr EcritureRecord EcrituresRecords[NbRecordees] = {
    {Cle::CtxMaxHaut, "\u00b0C"}, {Cle::CtxMinBas, "\u00b0C"},     {Cle::CtxJourPluvieux, "mm"},
    {Cle::CtxRafale, "km/h"},     {Cle::CtxMoisPluvieux, "mm"}, {Cle::CtxMoisSec, "mm"},
};

// The narrow no-break space keeps number and unit on one line. An empty unit gives the number
// alone, without a trailing space.
std::string AvecUnite(const std::string& nombre, const char* unite) {
    return *unite == '\0' ? nombre : nombre + "\u202f" + unite;
}

// 0 and 1 both take the singular text; the plural starts at 2.
std::string Jours(Langue l, int n) {
    return Phrase(l, n > 1 ? Cle::JoursN : Cle::Jour1, {std::to_string(n)});
}

std::string Sur(Langue l, int n) {
    return Phrase(l, Cle::Sur, {Jours(l, n)});
}

std::string NomDuMois(Langue l, int an, int mois) {
    return std::string(NomMois(l, mois)) + " " + std::to_string(an);
}

std::string Ans(Langue l, const std::string& texte, int n) {
    return Phrase(l, n > 1 ? Cle::CtxAnsN : Cle::CtxAn1, {texte, std::to_string(n)});
}

// A month's figure; a count as a whole number, a mean of counts with a decimal.
std::string Valeur(Langue l, const Ecriture& e, long long dixiemes, bool moyenne) {
    // A count of 3 days is held as 30 and written "3"; a mean of counts held as 25 keeps its
    // decimal, "2,5" in French.
    return AvecUnite(e.compte && !moyenne ? std::to_string(dixiemes / 10) : Decimal(dixiemes, 1, l), e.unite);
}

// The suspect mark comes before the days covered, which are written only below JoursPourMoyenne: a
// figure over 19 days says so, one over 20 does not.
std::string Part(Langue l, const Ecriture& e, const Chiffre& c) {
    return Valeur(l, e, c.dixiemes, false) + (c.suspect ? std::string(Mot(l, Cle::QSuspect)) : "") +
           (c.jours < JoursPourMoyenne ? Sur(l, c.jours) : "");
}

std::string Deux(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// "38,4 °C le 12/08/2023", "112,4 mm en mars 2024"; "38.4 °C on 12 August 2023"
std::string Tenu(Langue l, const Record& r, const char* unite) {
    const std::string valeur = AvecUnite(Decimal(r.dixiemes, 1, l), unite);
    if (r.jour == 0) return Phrase(l, Cle::CtxEnMoisAn, {valeur, NomMois(l, r.mois), std::to_string(r.an)});
    // Day and month go in both padded and as plain number or name, so that each language's text
    // can pick its form: "12/08/2023" or "12 August 2023". The texts depend on the order of these
    // arguments.
    return Phrase(l, Cle::CtxLeDate,
                  {valeur, Deux(r.jour), Deux(r.mois), std::to_string(r.an), NomMois(l, r.mois),
                   std::to_string(r.jour)});
}

// aCeJour: the record is the wettest month and this month, in progress, sets
// or equals it with its rain so far, which the days to come can only raise.
std::string Partie(Langue l, const std::optional<Record>& record, Etat etat, const std::optional<Record>& douteux,
                   const char* unite, const std::string& premier, bool aCeJour) {
    // Without a record beyond doubt the cell says there is none, yet a suspect figure can still
    // follow it below.
    std::string texte = record ? Tenu(l, *record, unite) : std::string(Mot(l, Cle::CtxAucun));
    switch (etat) {
    case Etat::Ancien: break;
    case Etat::Nouveau: texte += Mot(l, aCeJour ? Cle::CtxNouveauACeJour : Cle::CtxNouveau); break;
    case Etat::Egale: texte += Mot(l, aCeJour ? Cle::CtxEgaleACeJour : Cle::CtxEgale); break;
    case Etat::Premier: texte += premier; break;
    }
    if (douteux) texte += Phrase(l, Cle::CtxDouteux, {Tenu(l, *douteux, unite)});
    return texte;
}

} // namespace

// The sign is put on by hand and Decimal only gets the absolute value, so that the minus is the
// true one. Zero leaves first and so carries no sign. The input stays in tenths whatever decimales
// is: -30 with 0 decimals gives "−3".
std::string Ecart(long long dixiemes, int decimales, Langue l) {
    if (dixiemes == 0) return Decimal(0, decimales, l);
    const std::string absolu = Decimal(dixiemes < 0 ? -dixiemes : dixiemes, decimales, l);
    return (dixiemes < 0 ? "\u2212" : "+") + absolu;
}

TableContexte TableComptes(const Comptes& c, int nbJours, int an, int mois, Langue l) {
    // Says the days covered only when some are lacking: 27 days of a 28-day month add "(sur 27
    // jours)", 28 add nothing.
    const auto sur = [&](int jours) { return jours < nbJours ? Sur(l, jours) : std::string(); };
    TableContexte t{std::string(Mot(l, Cle::CtxSeuils)), {"", NomDuMois(l, an, mois)}, {}};
    // A count with no day behind it gets no row, since a 0 would claim that the threshold was
    // never passed. Each call passes the days of the figure its threshold tests, max. or min.
    const auto compte = [&](Cle texte, int n, int jours) {
        if (jours > 0) t.lignes.push_back({std::string(Mot(l, texte)), std::to_string(n) + sur(jours)});
    };
    compte(Cle::CtxSansDegel, c.sansDegel, c.joursHaut);
    compte(Cle::CtxFortesGelees, c.fortesGelees, c.joursBas);
    compte(Cle::CtxChaleur, c.chaleur, c.joursHaut);
    compte(Cle::CtxForteChaleur, c.forteChaleur, c.joursHaut);
    compte(Cle::CtxNuitsTropicales, c.nuitsTropicales, c.joursBas);
    if (c.joursDeux > 0) {
        t.lignes.push_back({std::string(Mot(l, Cle::CtxChauffage)), Decimal(c.chauffage, 1, l) + sur(c.joursDeux)});
        t.lignes.push_back({std::string(Mot(l, Cle::CtxCroissance)), Decimal(c.croissance, 1, l) + sur(c.joursDeux)});
    }
    if (!c.sans.empty()) t.lignes.push_back({std::string(Mot(l, Cle::QComptesSans)), c.sans});
    if (!c.avec.empty()) t.lignes.push_back({std::string(Mot(l, Cle::QComptesAvec)), c.avec});
    return t;
}

TableContexte TableComparaisons(const Contexte& contexte, int an, int mois, std::size_t nbMois, Langue l,
                                int jusqua) {
    // Months numbered from year 0 with January as 0, less one, so that January rolls back a year:
    // for January 2026, 24312 + 1 - 2 = 24311, which gives year 2025 and month 11 + 1 = 12.
    const int precedent = an * 12 + mois - 2;
    // A month in progress: this month and the year before's, and the mean, to the day so far.
    const std::string au = jusqua > 0 ? Phrase(l, Cle::BrefNormaleAu, {Quantieme(l, jusqua)}) : std::string();
    // The month before is the one column of figures without the "to the day" suffix, as it is not
    // cut to the days so far.
    TableContexte t{Phrase(l, nbMois > 1 ? Cle::CtxCompare : Cle::CtxCompare1, {std::to_string(nbMois)}),
                    {"", NomDuMois(l, an, mois) + au, NomDuMois(l, precedent / 12, precedent % 12 + 1),
                     NomDuMois(l, an - 1, mois) + au, Phrase(l, Cle::CtxMoyenneDe, {NomMois(l, mois)}) + au,
                     std::string(Mot(l, Cle::CtxEcart))},
                    {}};
    for (const Comparaison& c : contexte.comparaisons) {
        const Ecriture& e = Ecritures[static_cast<std::size_t>(c.quoi)];
        // One cell per column, left empty where there is no figure, so that the cells stay under
        // their headings until the empty columns are removed.
        std::vector<std::string> ligne = {std::string(Mot(l, e.nom)), Part(l, e, c.ceMois), "", "", "", ""};
        if (c.precedent.jours > 0) ligne[2] = Part(l, e, c.precedent);
        if (c.anDernier.jours > 0) ligne[3] = Part(l, e, c.anDernier);
        if (c.moyenne) {
            const std::string suspect(c.moyenneSuspecte ? Mot(l, Cle::QSuspect) : "");
            ligne[4] = Ans(l, Valeur(l, e, *c.moyenne, true) + suspect, c.nbAns);
            // Taken from the mean already rounded to a tenth, so it agrees with the two cells
            // shown: 3 days against a mean of 2,5 is 30 - 25, "+0,5". It is marked suspect when
            // either side is.
            ligne[5] = AvecUnite(Ecart(c.ceMois.dixiemes - *c.moyenne, 1, l), e.unite) +
                       (c.ceMois.suspect ? std::string(Mot(l, Cle::QSuspect)) : suspect);
        }
        t.lignes.push_back(std::move(ligne));
    }
    // Only once all the rows are in, since one filled cell is enough to keep a column.
    SansColonnesVides(t);
    return t;
}

TableContexte TableRecords(const Contexte& contexte, int mois, Langue l, bool enCours) {
    const std::string nomMois(NomMois(l, mois));
    TableContexte t{std::string(Mot(l, Cle::CtxRecords)),
                    {"", Phrase(l, Cle::CtxEnMois, {nomMois}), std::string(Mot(l, Cle::CtxTousMois))},
                    {}};
    for (const RecordDossier& r : contexte.records) {
        const EcritureRecord& e = EcrituresRecords[static_cast<std::size_t>(r.quoi)];
        const bool aCeJour = enCours && r.quoi == Recordee::MoisPluvieux;
        t.lignes.push_back({std::string(Mot(l, e.nom)),
                            Partie(l, r.duMois, r.etatMois, r.douteuxMois, e.unite,
                                   Phrase(l, Cle::CtxPremierMois, {nomMois}), aCeJour),
                            Partie(l, r.toutTemps, r.etatTout, r.douteuxTout, e.unite,
                                   std::string(Mot(l, Cle::CtxPremier)), aCeJour)});
    }
    return t;
}

void SansColonnesVides(TableContexte& table) {
    // Goes from the last column down to index 1, so that an erasure never shifts a column still to
    // be looked at; the headings' column 0 stays. A table without rows loses all its other
    // columns.
    for (std::size_t c = table.colonnes.size(); c-- > 1;) {
        // A row too short to reach this column counts as empty there.
        const bool vide = std::all_of(table.lignes.begin(), table.lignes.end(),
                                      [c](const auto& ligne) { return c >= ligne.size() || ligne[c].empty(); });
        if (!vide) continue;
        table.colonnes.erase(table.colonnes.begin() + static_cast<std::ptrdiff_t>(c));
        // The same index leaves every row that has it, which keeps the cells aligned with the
        // column names.
        for (auto& ligne : table.lignes)
            if (c < ligne.size()) ligne.erase(ligne.begin() + static_cast<std::ptrdiff_t>(c));
    }
}

std::string CellulesEnTexte(const TableContexte& table, const std::vector<std::string>& ligne, Langue l) {
    if (table.colonnes.size() == 2 && ligne.size() == 2) return ligne[1];
    std::string texte;
    for (std::size_t c = 1; c < ligne.size() && c < table.colonnes.size(); ++c) {
        if (ligne[c].empty()) continue;
        if (!texte.empty()) texte += Mot(l, Cle::Sep);
        texte += Phrase(l, Cle::CtxCellule, {table.colonnes[c], ligne[c]});
    }
    return texte;
}

std::vector<std::string> LignesTable(const TableContexte& table, Langue l) {
    std::vector<std::string> lignes;
    for (const auto& ligne : table.lignes) {
        // The heading is read from ligne[0] below, so a row without cells has to be skipped.
        if (ligne.empty()) continue;
        const std::string cellules = CellulesEnTexte(table, ligne, l);
        // The same test as in CellulesEnTexte, which then returns the bare cell; the two must
        // change together, or a line would lose its column name or repeat it.
        lignes.push_back(table.colonnes.size() == 2 && ligne.size() == 2
                             ? Phrase(l, Cle::CtxCellule, {ligne[0], cellules})
                             : ligne[0] + std::string(Mot(l, Cle::CtxTiret)) + cellules);
    }
    return lignes;
}

} // namespace rm::graphe
