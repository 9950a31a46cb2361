// The month in context written as a French reader writes it.
#include "graphe/contexte.hpp"

#include "graphe/chiffres.hpp"

#include <algorithm>

namespace rm::graphe {

namespace {

// Indexed by month minus 1.
constexpr const char* NomsMois[12] = {"janvier", "f\u00e9vrier", "mars",      "avril",   "mai",      "juin",
                                      "juillet", "ao\u00fbt",    "septembre", "octobre", "novembre", "d\u00e9cembre"};

// How a compared figure is written: its name, its unit, whether it counts days.
struct Ecriture {
    const char* nom;
    const char* unite;
    // A count is held in tenths like the other figures, so 12 days is 120; this flag tells Valeur
    // to write it whole.
    bool compte;
};
// Indexed by the numeric value of Comparaison::quoi, so the rows must keep that enumeration's
// order. The array size rejects a row too many, but a row too few would leave null texts at the
// end.
constexpr Ecriture Ecritures[NbComparees] = {
    {"moyenne des max.", "\u00b0C", false}, {"moyenne des min.", "\u00b0C", false},
    {"max. le plus haut", "\u00b0C", false}, {"min. le plus bas", "\u00b0C", false},
    {"total de pluie", "mm", false},         {"jours de pluie \u2265 1 mm", "", true},
    {"plus forte rafale", "km/h", false},    {"jours de gel (min. \u2264 0 \u00b0C)", "", true},
    {"\u00e9nergie solaire", "kWh/m\u00b2", false},
};

struct EcritureRecord {
    const char* nom;
    const char* unite;
};
// Indexed by the value of RecordDossier::quoi, under the same rule of order.
constexpr EcritureRecord EcrituresRecords[NbRecordees] = {
    {"max. le plus haut", "\u00b0C"}, {"min. le plus bas", "\u00b0C"},    {"jour le plus pluvieux", "mm"},
    {"plus forte rafale", "km/h"},    {"mois le plus pluvieux", "mm"}, {"mois le plus sec", "mm"},
};

// An empty unit adds no trailing space; unite must not be null.
std::string AvecUnite(const std::string& nombre, const char* unite) {
    return *unite == '\0' ? nombre : nombre + " " + unite;
}

// The French plural starts at two: 0 jour, 1 jour, 2 jours.
std::string Jours(int n) {
    return std::to_string(n) + (n > 1 ? " jours" : " jour");
}

// mois must be from 1 to 12, as the table is read without a check.
std::string NomMois(int an, int mois) {
    return std::string(NomsMois[mois - 1]) + " " + std::to_string(an);
}

// A month's figure; a count as a whole number, a mean of counts with a decimal.
std::string Valeur(const Ecriture& e, long long dixiemes, bool moyenne) {
    // A count of 120 tenths gives "12", while a mean of counts of 123 keeps its decimal, "12,3".
    return AvecUnite(e.compte && !moyenne ? std::to_string(dixiemes / 10) : Decimal(dixiemes), e.unite);
}

// A figure resting on fewer than JoursPourMoyenne days says how many it has, so that it is not
// read as a full month's.
std::string Part(const Ecriture& e, const Chiffre& c) {
    return Valeur(e, c.dixiemes, false) + (c.jours < JoursPourMoyenne ? " (sur " + Jours(c.jours) + ")" : "");
}

std::string Deux(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// "38,4 °C le 12/08/2023", "112,4 mm en mars 2024"
std::string Tenu(const Record& r, const char* unite) {
    const std::string valeur = AvecUnite(Decimal(r.dixiemes), unite);
    // A day of 0 marks a record held by a whole month, which has no date to quote.
    if (r.jour == 0) return valeur + " en " + NomMois(r.an, r.mois);
    return valeur + " le " + Deux(r.jour) + "/" + Deux(r.mois) + "/" + std::to_string(r.an);
}

// Writes one cell: the record or "aucun", then what its state adds, then the doubtful figure in
// brackets. The caller supplies premier because a first record is worded differently for one
// calendar month and for all months.
std::string Partie(const std::optional<Record>& record, Etat etat, const std::optional<Record>& douteux,
                   const char* unite, const std::string& premier) {
    std::string texte = record ? Tenu(*record, unite) : "aucun";
    switch (etat) {
    case Etat::Ancien: break;
    case Etat::Nouveau: texte += ", nouveau record du dossier"; break;
    case Etat::Egale: texte += ", record du dossier \u00e9gal\u00e9"; break;
    case Etat::Premier: texte += ", " + premier; break;
    }
    // The doubtful figure is quoted beside the record and never takes its place.
    if (douteux) texte += " (" + Tenu(*douteux, unite) + " hors \u00e9chelle : \u00e0 v\u00e9rifier)";
    return texte;
}

} // namespace

// The sign is written apart from the absolute value, to get a true minus sign and an explicit
// plus: with one decimal, -12 gives "−1,2" and 12 gives "+1,2". Zero has no sign.
std::string Ecart(long long dixiemes, int decimales) {
    if (dixiemes == 0) return Decimal(0, decimales);
    const std::string absolu = Decimal(dixiemes < 0 ? -dixiemes : dixiemes, decimales);
    return (dixiemes < 0 ? "\u2212" : "+") + absolu;
}

TableContexte TableComptes(const Comptes& c, int nbJours, int an, int mois) {
    // Says how many days a count rests on only when some are missing: 28 of 31 adds " (sur 28
    // jours)", 31 of 31 adds nothing.
    const auto sur = [nbJours](int jours) { return jours < nbJours ? " (sur " + Jours(jours) + ")" : std::string(); };
    TableContexte t{"Seuils et degr\u00e9s-jours", {"", NomMois(an, mois)}, {}};
    // A threshold with no day to judge gets no row, whereas a count of 0 over some days is a
    // result and is written. Each call must pass the number of days for the end it tests:
    // joursHaut for maxima, joursBas for minima.
    const auto compte = [&](const char* texte, int n, int jours) {
        if (jours > 0) t.lignes.push_back({texte, std::to_string(n) + sur(jours)});
    };
    compte("jours sans d\u00e9gel (max. \u2264 0 \u00b0C)", c.sansDegel, c.joursHaut);
    compte("fortes gel\u00e9es (min. \u2264 \u22125 \u00b0C)", c.fortesGelees, c.joursBas);
    compte("jours de chaleur (max. \u2265 25 \u00b0C)", c.chaleur, c.joursHaut);
    compte("jours de forte chaleur (max. \u2265 30 \u00b0C)", c.forteChaleur, c.joursHaut);
    compte("nuits tropicales (min. \u2265 20 \u00b0C)", c.nuitsTropicales, c.joursBas);
    // Both degree-day rows rest on the same days, so they appear or vanish together.
    if (c.joursDeux > 0) {
        t.lignes.push_back(
            {"degr\u00e9s-jours de chauffage (base 18 \u00b0C)", Decimal(c.chauffage) + sur(c.joursDeux)});
        t.lignes.push_back(
            {"degr\u00e9s-jours de croissance (base 10 \u00b0C)", Decimal(c.croissance) + sur(c.joursDeux)});
    }
    return t;
}

TableContexte TableComparaisons(const Contexte& contexte, int an, int mois) {
    // The month before, as a key of year times 12 plus month minus 1. January 2026 gives 24311,
    // which reads back as year 2025, remainder 11, hence December.
    const int precedent = an * 12 + mois - 2;
    TableContexte t{"Compar\u00e9 aux mois du dossier",
                    {"", NomMois(an, mois), NomMois(precedent / 12, precedent % 12 + 1), NomMois(an - 1, mois),
                     "moyenne de " + std::string(NomsMois[mois - 1]), "\u00e9cart \u00e0 la moyenne"},
                    {}};
    for (const Comparaison& c : contexte.comparaisons) {
        const Ecriture& e = Ecritures[static_cast<std::size_t>(c.quoi)];
        // Starts with one cell per heading, the comparisons blank, so that a missing one leaves a
        // gap and does not shift the cells after it.
        std::vector<std::string> ligne = {e.nom, Part(e, c.ceMois), "", "", "", ""};
        if (c.precedent.jours > 0) ligne[2] = Part(e, c.precedent);
        if (c.anDernier.jours > 0) ligne[3] = Part(e, c.anDernier);
        // The mean and the gap to it are filled together, so neither column can stand without the
        // other.
        if (c.moyenne) {
            ligne[4] = Valeur(e, *c.moyenne, true) + " (" + std::to_string(c.nbAns) + (c.nbAns > 1 ? " ans)" : " an)");
            // The gap keeps its decimal even for a count of days: 120 against a mean of 113 gives
            // "+0,7".
            ligne[5] = AvecUnite(Ecart(c.ceMois.dixiemes - *c.moyenne), e.unite);
        }
        t.lignes.push_back(std::move(ligne));
    }
    // Must come after the last row: a comparison is dropped only if no figure has it.
    SansColonnesVides(t);
    return t;
}

TableContexte TableRecords(const Contexte& contexte, int mois) {
    const std::string nomMois = NomsMois[mois - 1];
    TableContexte t{"Records du dossier", {"", "en " + nomMois, "tous mois"}, {}};
    for (const RecordDossier& r : contexte.records) {
        const EcritureRecord& e = EcrituresRecords[static_cast<std::size_t>(r.quoi)];
        // Each cell takes its record, state and doubtful figure from the same scope, the calendar
        // month first and then all months, in the order of the headings.
        t.lignes.push_back(
            {e.nom, Partie(r.duMois, r.etatMois, r.douteuxMois, e.unite, "premier mois de " + nomMois + " du dossier"),
             Partie(r.toutTemps, r.etatTout, r.douteuxTout, e.unite, "premier du dossier")});
    }
    return t;
}

// Goes from the right, so that erasing a column leaves the indices still to visit unchanged. The
// loop ends before column 0, which holds the row names and has an empty heading.
void SansColonnesVides(TableContexte& table) {
    for (std::size_t c = table.colonnes.size(); c-- > 1;) {
        // A row too short to reach the column counts as blank there. A table without rows
        // therefore loses all its columns but the first.
        const bool vide = std::all_of(table.lignes.begin(), table.lignes.end(),
                                      [c](const auto& ligne) { return c >= ligne.size() || ligne[c].empty(); });
        if (!vide) continue;
        table.colonnes.erase(table.colonnes.begin() + static_cast<std::ptrdiff_t>(c));
        // The cells go with their heading, otherwise later values would stand under the wrong one.
        for (auto& ligne : table.lignes)
            if (c < ligne.size()) ligne.erase(ligne.begin() + static_cast<std::ptrdiff_t>(c));
    }
}

std::vector<std::string> LignesTable(const TableContexte& table) {
    std::vector<std::string> lignes;
    for (const auto& ligne : table.lignes) {
        if (ligne.empty()) continue;
        std::string texte = ligne[0];
        // With a single value column the heading is left out and the line is just name and value.
        // A comparison table reduced to two columns takes this form too.
        if (table.colonnes.size() == 2 && ligne.size() == 2) {
            lignes.push_back(texte + " : " + ligne[1]);
            continue;
        }
        // The dash introduces the first filled cell and semicolons the later ones. It changes only
        // after a cell is written, so blank cells at the start do not use up the dash.
        const char* avant = " \u2014 ";
        for (std::size_t c = 1; c < ligne.size() && c < table.colonnes.size(); ++c) {
            if (ligne[c].empty()) continue;
            texte += avant + table.colonnes[c] + " : " + ligne[c];
            avant = " ; ";
        }
        lignes.push_back(std::move(texte));
    }
    return lignes;
}

} // namespace rm::graphe
