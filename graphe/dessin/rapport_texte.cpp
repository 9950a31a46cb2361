/*
 * Builds two fixed-width plain-text reports as strings: one of a month, day by day, and one of a
 * year, month by month, with a block per station in each. RapportMois and RapportAnnee choose the
 * stations and write their blocks. Both turn rows into lists of cells that Cellules pads and Ligne
 * appends to the one growing text, so the output order is simply the call order. Figures travel as
 * optional tenths and become text only in the cells, where an absent one leaves a blank of the
 * same width. Doubt travels beside each figure, shows as a one-character mark, and decides which
 * footnotes close a table.
 */
#include "graphe/dessin/rapport_texte.hpp"

#include "graphe/chiffres/chiffres.hpp"
#include "graphe/chiffres/qualite.hpp"
#include "graphe/dessin/image.hpp"
#include "graphe/dessin/echelle.hpp"
#include "graphe/textes.hpp"
#include "platform/echec.hpp"
#include "summary/periode.hpp"

#include <algorithm>

namespace rm::graphe {

namespace {

// Characters, not bytes: a UTF-8 text's code points.
std::size_t Largeur(std::string_view texte) {
    // A continuation byte has the form 10xxxxxx, so only the other bytes are counted: "°C" is
    // three bytes (C2 B0 43) but gives 2. Padding by size() would shift each column after an
    // accented heading.
    std::size_t n = 0;
    for (const char c : texte) n += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
    return n;
}

// texte right-aligned in largeur characters (never cut).
std::string ADroite(const std::string& texte, std::size_t largeur) {
    // The test comes before the subtraction because both are unsigned: a text wider than its
    // column would otherwise wrap to a huge padding. Such a text is kept whole and pushes the rest
    // of its line to the right.
    const std::size_t l = Largeur(texte);
    return l >= largeur ? texte : std::string(largeur - l, ' ') + texte;
}

// The counterpart of ADroite, with the same rule for a text too wide: returned whole, without
// padding.
std::string AGauche(const std::string& texte, std::size_t largeur) {
    const std::size_t l = Largeur(texte);
    return l >= largeur ? texte : texte + std::string(largeur - l, ' ');
}

// A line without its trailing blanks, and its end.
void Ligne(std::string& texte, std::string ligne) {
    while (!ligne.empty() && ligne.back() == ' ') ligne.pop_back();
    // The blanks go before the line is added, so a row may end in empty cells, or leave out its
    // last cells, and give the same text.
    texte += ligne;
    texte += '\n';
}

// A figure in tenths with a decimal point, "" for none.
std::string Nombre(const std::optional<long long>& dixiemes) {
    // The language is fixed to English for the decimal point, whatever the report's language, so
    // figures read the same in each report.
    return dixiemes ? Decimal(*dixiemes, 1, Langue::Anglais) : "";
}

// One line of cells: a first column, then each cell right-aligned in its width.
struct Cellule {
    // The width counts characters and includes the gap to the column before, since Cellules puts
    // no separator between cells.
    std::string texte;
    std::size_t largeur;
};
// Cells are matched to headings by position alone, so each row must list its cells in the
// heading's order and with its widths, an empty text holding the place of a column it skips.
std::string Cellules(const std::vector<Cellule>& cellules) {
    std::string ligne;
    for (std::size_t i = 0; i < cellules.size(); ++i)
        ligne += i == 0 ? AGauche(cellules[i].texte, cellules[i].largeur)
                        : ADroite(cellules[i].texte, cellules[i].largeur);
    return ligne;
}

// Widths: a figure takes 7 characters and one for its mark, a time or a
// date 6.
constexpr std::size_t LFig = 7, LHeure = 6, LJour = 6, LDate = 6;

// A figure's mark: "!" impossible, counted nowhere; "?" suspect, or
// counting a suspect figure; " " for neither.
char Signe(Doute d) {
    return d == Doute::Impossible ? '!' : d == Doute::Suspect ? '?' : ' ';
}
// The mark is added even when it is a blank, so digits stay aligned between marked and unmarked
// figures. An absent figure gives an empty text and no mark, whatever its doubt.
std::string AvecSigne(const std::optional<long long>& v, Doute d) {
    return v ? Nombre(v) + Signe(d) : "";
}
// For computed figures, which can only be suspect or not: an impossible reading is left out of
// them instead of marking them.
Doute SiSuspect(bool suspect) {
    return suspect ? Doute::Suspect : Doute::Aucun;
}

// The list may be shorter than the month, or hold no time for a day; both give an empty cell.
std::string Heure(const std::vector<std::optional<std::string>>& h, std::size_t j) {
    return j < h.size() && h[j] ? *h[j] : "";
}


// The panel's own unit is used when it has one; defaut covers both a station without that panel
// and a panel whose unit is empty.
std::string Unite(const ResumeLu& resume, int station, Grandeur g, const char* defaut) {
    const Panneau* p = PanneauDe(resume, station, g);
    return p && !p->unite.empty() ? p->unite : defaut;
}

// A day of 0 stands for no day found and leaves the cell empty.
std::string LeJour(Langue l, int jour) {
    return jour > 0 ? Phrase(l, Cle::RapLe, {std::to_string(jour)}) : "";
}

// The counts of days, each label padded to the longest, "?" after one that
// counts a suspect figure.
struct Compte {
    // The label is kept apart from the number because its padding depends on the longest label of
    // the whole list.
    std::string libelle;
    int n;
    bool suspect;
};
// Two passes: the first finds the widest label in characters, the second writes the lines, so the
// colons line up. Numbers are padded to three characters with any "?" after them, which keeps the
// digits aligned. An empty list writes nothing.
void Comptes(std::string& texte, const std::vector<Compte>& comptes) {
    std::size_t large = 0;
    for (const Compte& c : comptes) large = std::max(large, Largeur(c.libelle));
    for (const Compte& c : comptes)
        Ligne(texte, AGauche(c.libelle, large) + " : " + ADroite(std::to_string(c.n), 3) + (c.suspect ? "?" : ""));
}

// The footnotes of the marks a block used.
void Notes(std::string& texte, Langue l, bool impossible, bool suspect) {
    // Each flag must be true only if its mark was printed in the block, so that a reader finds no
    // footnote without its mark.
    if (impossible) Ligne(texte, std::string(Mot(l, Cle::RapImpossible)));
    if (suspect) Ligne(texte, std::string(Mot(l, Cle::RapSuspect)));
}

// Writes one station's month: headings, a row per day, three summary rows, footnotes, then the
// counts of days. s must be a valid index into resume.stations; enCours is the day in progress,
// and 0 or less leaves its line out.
void StationMois(std::string& texte, const ResumeLu& resume, int s, int enCours) {
    const Langue l = resume.langue;
    const std::string periode = std::string(NomMois(l, resume.mois)) + " " + std::to_string(resume.an);
    Ligne(texte, std::string(Mot(l, Cle::RapTitreMois)));
    Ligne(texte, Phrase(l, Cle::RapStation, {TexteLisible(resume.stations[static_cast<std::size_t>(s)].nom)}));
    Ligne(texte, Phrase(l, Cle::RapPeriode, {periode}));
    Ligne(texte, Phrase(l, Cle::RapUnites,
                        {Unite(resume, s, Grandeur::Temperature, "\u00b0C"), Unite(resume, s, Grandeur::Pluie, "mm"),
                         Unite(resume, s, Grandeur::Vent, "km/h")}));
    Ligne(texte, std::string(Mot(l, Cle::RapDefMois)));
    if (enCours > 0) Ligne(texte, Phrase(l, Cle::RapEnCours, {Quantieme(l, enCours)}));
    Ligne(texte, "");

    // Any of these is null when the station has no such panel. Its columns then stay in the table,
    // blank, so the layout is the same for each station.
    const Panneau* temp = PanneauDe(resume, s, Grandeur::Temperature);
    const Panneau* pluie = PanneauDe(resume, s, Grandeur::Pluie);
    const Panneau* vent = PanneauDe(resume, s, Grandeur::Vent);
    const Serie* ventMoyen = nullptr;
    const Serie* rafale = nullptr;
    std::size_t kVent = 0, kRafale = 0;
    // Each figure judged (graphe/chiffres/qualite.hpp): quoted with its mark,
    // an impossible one in no figure of the day or the month.
    Doutes dTemp, dPluie, dVent;
    // Judged only when the panel exists. A Doutes left at its default is never asked, because each
    // De call below sits behind a test of the same panel or of a series taken from it.
    if (temp) dTemp = Juge(*temp);
    if (pluie) dPluie = Juge(*pluie);
    if (vent) {
        dVent = Juge(*vent);
        // The two wind series are told apart by EstRafale, not by their order. Each index is kept
        // with its pointer because the doubts are looked up by series number. The comma makes both
        // assignments part of one branch.
        for (std::size_t k = 0; k < vent->series.size(); ++k)
            if (EstRafale(vent->series[k])) rafale = &vent->series[k], kRafale = k;
            else ventMoyen = &vent->series[k], kVent = k;
    }
    const auto m = [&](Cle c) { return std::string(Mot(l, c)); };
    // A figure's heading over the figure, not over its mark.
    const auto f = [&](Cle c) { return Cellule{m(c) + " ", LFig + 1}; };
    // Times carry no mark, so their heading needs no extra blank.
    const auto h = [&](Cle c) { return Cellule{m(c), LHeure}; };
    // This list sets the column order that the day rows and the three summary rows below repeat by
    // hand: a column added or moved here must be added or moved in all of them.
    const std::vector<Cellule> tete{{m(Cle::RapJour), LJour}, f(Cle::RapMoy),    f(Cle::RapMax),  h(Cle::RapHeure),
                                    f(Cle::RapMin),           h(Cle::RapHeure),  f(Cle::RapDjCh), f(Cle::RapDjCl),
                                    f(Cle::RapPluie),         f(Cle::RapVent),   f(Cle::RapRafale), h(Cle::RapHeure)};
    // The rule's length follows the widths: 6 for the day, eight figures of 8 and three times of 6
    // make 88 dashes.
    std::size_t total = 0;
    for (const Cellule& c : tete) total += c.largeur;
    Ligne(texte, Cellules(tete));
    const std::string trait(total, '-');
    Ligne(texte, trait);
    bool impossible = false, suspect = false;
    // Formats a reading and remembers its mark for the footnotes. A doubt about an absent figure
    // is ignored, since nothing is printed for it.
    const auto note = [&](const std::optional<long long>& v, Doute d) {
        impossible = impossible || (v && d == Doute::Impossible);
        suspect = suspect || (v && d == Doute::Suspect);
        return AvecSigne(v, d);
    };
    for (int jour = 1; jour <= resume.nbJoursMois; ++jour) {
        // Days count from 1 but the lists from 0, so day 1 reads index 0. jourPresent is read
        // without a bounds check and must cover nbJoursMois days.
        const std::size_t j = static_cast<std::size_t>(jour - 1);
        // The number is right-aligned in 3, then the cell is filled to 6 on the right: day 7 gives
        // "  7   ", under day numbers of two digits.
        std::vector<Cellule> c{{ADroite(std::to_string(jour), 3), LJour}};
        std::optional<long long> bas, haut;
        Doute db = Doute::Aucun, dh = Doute::Aucun;
        std::string tb, th;
        // A day without data keeps its row, with only its number in it, so the table has one line
        // for each day of the month.
        if (temp && resume.jourPresent[j]) {
            const Serie& t = temp->series.front();
            bas = DixiemesDuJour(t.bas, j), haut = DixiemesDuJour(t.haut, j);
            db = dTemp.De(0, false, j), dh = dTemp.De(0, true, j);
            // A time is shown only beside its figure, never alone.
            tb = bas ? Heure(t.hBas, j) : "", th = haut ? Heure(t.hHaut, j) : "";
        }
        // The day's mean and degree-days from two figures that count.
        std::optional<long long> moy, ch, cl;
        // Both ends are required: one missing or impossible leaves the mean and both degree-day
        // cells blank, while the reading that exists is still printed.
        if (bas && haut && db != Doute::Impossible && dh != Doute::Impossible) {
            // bas + haut is twice the mean in tenths, so 360 stands for a mean of 18.0 degrees.
            // Halving comes last and the +1 rounds a half up. With 15.2 and 27.5 the sum is 427:
            // heating is 0, cooling is (67 + 1) / 2 = 34, or 3.4. At most one of the two is above
            // zero.
            moy = Moyenne(*bas + *haut, 2);
            ch = (std::max(0LL, 360 - (*bas + *haut)) + 1) / 2;
            cl = (std::max(0LL, *bas + *haut - 360) + 1) / 2;
        }
        // One suspect end is enough to mark the three derived figures. They go through AvecSigne
        // and not note, because the suspect reading itself is noted in its own column.
        const Doute dj = SiSuspect(db == Doute::Suspect || dh == Doute::Suspect);
        c.push_back({AvecSigne(moy, dj), LFig + 1});
        c.push_back({note(haut, dh), LFig + 1});
        c.push_back({th, LHeure});
        c.push_back({note(bas, db), LFig + 1});
        c.push_back({tb, LHeure});
        c.push_back({AvecSigne(ch, dj), LFig + 1});
        c.push_back({AvecSigne(cl, dj), LFig + 1});
        // Rain is a single figure per day, held in the high end of the series; the same goes for
        // both wind series below.
        std::optional<long long> p;
        Doute dp = Doute::Aucun;
        if (pluie && resume.jourPresent[j]) p = DixiemesDuJour(pluie->series.front().haut, j), dp = dPluie.De(0, true, j);
        c.push_back({note(p, dp), LFig + 1});
        std::optional<long long> v, r;
        Doute dv = Doute::Aucun, dr = Doute::Aucun;
        std::string tr;
        if (ventMoyen && resume.jourPresent[j]) v = DixiemesDuJour(ventMoyen->haut, j), dv = dVent.De(kVent, true, j);
        if (rafale && resume.jourPresent[j]) {
            r = DixiemesDuJour(rafale->haut, j), dr = dVent.De(kRafale, true, j);
            tr = r ? Heure(rafale->hHaut, j) : "";
        }
        c.push_back({note(v, dv), LFig + 1});
        c.push_back({note(r, dr), LFig + 1});
        c.push_back({tr, LHeure});
        Ligne(texte, Cellules(c));
    }
    Ligne(texte, trait);
    // The summary rows come from Bilan, not from sums kept in the loop above, so a change to the
    // daily formulas here does not reach them.
    const BilanMois b = Bilan(resume, s);
    const auto fig = [&](const std::optional<long long>& v, Champ c) { return AvecSigne(v, SiSuspect(b.suspects(c))); };
    // An extreme holds a plain number, so its day tells whether there is one: 0 leaves the cell
    // blank instead of printing a false 0.0.
    const auto ext = [&](const JourExtreme& e, Champ c) {
        return e.jour > 0 ? AvecSigne(e.dixiemes, SiSuspect(b.suspects(c))) : "";
    };
    // The empty cells skip the columns that have no mean. The row stops at the wind because
    // nothing follows it.
    Ligne(texte, Cellules({{m(Cle::RapLigneMoy), LJour}, {fig(b.moyenne, Champ::Moyenne), LFig + 1},
                           {fig(b.moyMax, Champ::MoyMax), LFig + 1}, {"", LHeure},
                           {fig(b.moyMin, Champ::MoyMin), LFig + 1}, {"", LHeure}, {"", LFig + 1}, {"", LFig + 1},
                           {"", LFig + 1}, {fig(b.ventMoyen, Champ::VentMoyen), LFig + 1}}));
    // Under the time headings this row gives the day of each extreme. The greatest rain has no
    // such column beside it, so its day is not shown.
    Ligne(texte, Cellules({{m(Cle::RapLigneExt), LJour}, {"", LFig + 1}, {ext(b.maxMax, Champ::MaxMax), LFig + 1},
                           {LeJour(l, b.maxMax.jour), LHeure}, {ext(b.minMin, Champ::MinMin), LFig + 1},
                           {LeJour(l, b.minMin.jour), LHeure}, {"", LFig + 1}, {"", LFig + 1},
                           {ext(b.pluieMax, Champ::PluieMax), LFig + 1}, {"", LFig + 1},
                           {ext(b.rafale, Champ::Rafale), LFig + 1}, {LeJour(l, b.rafale.jour), LHeure}}));
    // Only degree-days and rain are added up over the month; the five empty cells bring them under
    // their headings.
    Ligne(texte, Cellules({{m(Cle::RapLigneTotal), LJour}, {"", LFig + 1}, {"", LFig + 1}, {"", LHeure},
                           {"", LFig + 1}, {"", LHeure}, {fig(b.chauffage, Champ::Chauffage), LFig + 1},
                           {fig(b.climatisation, Champ::Climatisation), LFig + 1},
                           {fig(b.pluie, Champ::Pluie), LFig + 1}}));
    // The summary's own doubts are added to those of the day rows, since its figures may carry "?"
    // as well.
    Notes(texte, l, impossible, suspect || !b.suspects.Aucun());
    Ligne(texte, "");
    const std::string degre = Unite(resume, s, Grandeur::Temperature, "\u00b0C");
    const std::string mm = Unite(resume, s, Grandeur::Pluie, "mm");
    std::vector<Compte> comptes;
    // The unit is put into the label's phrase, and the count takes its mark from the same Champ as
    // its number, so both arguments must name the same threshold.
    const auto compte = [&](Cle c, const std::string& unite, int n, Champ champ) {
        comptes.push_back({Phrase(l, c, {unite}), n, b.suspects(champ)});
    };
    // The counts appear only if at least one day had the reading they rest on. A 0 therefore means
    // that no day qualified, not that nothing was measured.
    if (b.joursMax > 0) {
        compte(Cle::RapCompteMax30, degre, b.max30, Champ::Max30);
        compte(Cle::RapCompteMax0, degre, b.max0, Champ::Max0);
    }
    if (b.joursMin > 0) {
        compte(Cle::RapCompteMin0, degre, b.min0, Champ::Min0);
        compte(Cle::RapCompteMin20, degre, b.min20, Champ::Min20);
    }
    if (b.joursPluie > 0) {
        compte(Cle::RapComptePluie02, mm, b.pluie02, Champ::Pluie02);
        compte(Cle::RapComptePluie1, mm, b.pluie1, Champ::Pluie1);
        compte(Cle::RapComptePluie10, mm, b.pluie10, Champ::Pluie10);
    }
    Comptes(texte, comptes);
}

} // namespace

// Writes the outdoor stations one after another, with a blank line between blocks and none before
// the first. With no outdoor station the result is still a titled report, saying so, and not an
// empty text.
std::string RapportMois(const ResumeLu& resume, DateLocale aujourdhui) {
    std::string texte;
    const int enCours = JourEnCours(resume, aujourdhui);
    bool une = false;
    for (std::size_t s = 0; s < resume.stations.size(); ++s) {
        if (!Exterieure(resume, static_cast<int>(s))) continue;
        if (une) Ligne(texte, "");
        une = true;
        StationMois(texte, resume, static_cast<int>(s), enCours);
    }
    if (!une) {
        Ligne(texte, std::string(Mot(resume.langue, Cle::RapTitreMois)));
        Ligne(texte, Phrase(resume.langue, Cle::RapPeriode,
                            {std::string(NomMois(resume.langue, resume.mois)) + " " + std::to_string(resume.an)}));
        Ligne(texte, std::string(Mot(resume.langue, Cle::RapAucuneStation)));
    }
    return texte;
}

// Writes a block for each station of the site that has at least one month in the year. The
// formatting lambdas and the heading are built once, as they depend only on the language.
std::string RapportAnnee(const Site& site, int an, DateLocale aujourdhui, Langue l) {
    std::string texte;
    const auto m = [&](Cle c) { return std::string(Mot(l, c)); };
    const auto f = [&](Cle c) { return Cellule{m(c) + " ", LFig + 1}; };
    // Twenty columns, whose order and widths the month rows and the year's row repeat by hand. The
    // count columns hold whole numbers and need no place for a mark in their headings.
    const std::vector<Cellule> tete{{m(Cle::RapMois), 6}, f(Cle::RapMoy),      f(Cle::RapMoyMax), f(Cle::RapMoyMin),
                                    f(Cle::RapMax),       {m(Cle::RapJour), LDate}, f(Cle::RapMin),    {m(Cle::RapJour), LDate},
                                    f(Cle::RapDjCh),      f(Cle::RapDjCl),      f(Cle::RapPluie),  f(Cle::RapRafale),
                                    {m(Cle::RapJour), LDate}, {m(Cle::RapX30), 6},  {m(Cle::RapX0), 6}, {m(Cle::RapN0), 6},
                                    {m(Cle::RapN20), 7},  {m(Cle::RapP02), 6},  {m(Cle::RapP1), 6}, {m(Cle::RapP10), 6}};
    std::size_t total = 0;
    for (const Cellule& c : tete) total += c.largeur;
    const std::string trait(total, '-');
    // A figure that counts a suspect day's is marked "?" (an impossible
    // figure is in none of them).
    const auto fig = [](const std::optional<long long>& v, bool suspect) { return AvecSigne(v, SiSuspect(suspect)); };
    // The value is a plain number here, so the caller says whether it exists; without that, a
    // month with no reading would show 0.0.
    const auto ext = [](long long v, bool present, bool suspect) {
        return present ? AvecSigne(v, SiSuspect(suspect)) : "";
    };
    // A missing count is blank and a true zero prints "0". The "?" is added only when needed, so
    // unlike the decimal figures a marked count moves one place to the left.
    const auto nb = [](int n, bool present, bool suspect) {
        return present ? std::to_string(n) + (suspect ? "?" : "") : "";
    };
    bool une = false;
    for (const std::string& nom : site.Stations()) {
        const BilanAnnee a = Annee(site, nom, an);
        // A station with nothing for the year is skipped before une is set, so it leaves neither a
        // heading nor a stray blank line.
        if (a.mois.empty()) continue;
        if (une) Ligne(texte, "");
        une = true;
        Ligne(texte, m(Cle::RapTitreAnnee));
        Ligne(texte, Phrase(l, Cle::RapStation, {TexteLisible(nom)}));
        Ligne(texte, Phrase(l, Cle::RapPeriode, {std::to_string(an)}));
        Ligne(texte, Phrase(l, Cle::RapUnites, {"\u00b0C", "mm", "km/h"}));
        Ligne(texte, m(Cle::RapDefAnnee));
        // A month in progress counts over its days so far, marked "*".
        const MoisDeLAnnee montres = MoisMontres(site, an, aujourdhui);
        // The first month still in progress, or end() when there is none. It points into a.mois,
        // which must stay unchanged until the closing line under the table has used it again.
        const auto enCours = std::find_if(a.mois.begin(), a.mois.end(), [](const BilanMois& b) { return b.jusqua > 0; });
        // A year still running names the day reached if a summary in progress exists, and
        // otherwise only the last month shown.
        if (montres.aDate)
            Ligne(texte, enCours != a.mois.end()
                             ? Phrase(l, Cle::RapAnneeAuJour, {Quantieme(l, enCours->jusqua), NomMois(l, enCours->mois)})
                             : Phrase(l, Cle::RapAnneeEnCours, {std::string(NomMois(l, montres.dernier))}));
        Ligne(texte, "");
        Ligne(texte, Cellules(tete));
        Ligne(texte, trait);
        bool suspect = false;
        // Every month up to the year's last so far; one without a summary blank.
        for (int mois = 1; mois <= montres.dernier; ++mois) {
            // Looked up by month number and not by position, since a.mois may have gaps.
            const auto trouve = std::find_if(a.mois.begin(), a.mois.end(), [&](const BilanMois& b) { return b.mois == mois; });
            if (trouve == a.mois.end()) {
                Ligne(texte, (mois < 10 ? "  0" : "  ") + std::to_string(mois));
                continue;
            }
            const BilanMois& b = *trouve;
            const Suspects& s = b.suspects;
            // Gathered over the months shown, as a single "?" in any row calls for the footnote.
            suspect = suspect || !s.Aucun();
            // Each group of counts depends on its own kind of reading: highs, lows and rain can be
            // missing separately, and only the group concerned is left blank.
            const bool t = b.joursMax > 0, n = b.joursMin > 0, p = b.joursPluie > 0;
            // The month takes two digits and perhaps a star: July in progress gives "  07*",
            // filled to 6.
            Ligne(texte, Cellules({{(b.mois < 10 ? "  0" : "  ") + std::to_string(b.mois) + (b.jusqua > 0 ? "*" : ""), 6},
                                   {fig(b.moyenne, s(Champ::Moyenne)), LFig + 1},
                                   {fig(b.moyMax, s(Champ::MoyMax)), LFig + 1},
                                   {fig(b.moyMin, s(Champ::MoyMin)), LFig + 1},
                                   {ext(b.maxMax.dixiemes, b.maxMax.jour > 0, s(Champ::MaxMax)), LFig + 1},
                                   {b.maxMax.jour > 0 ? std::to_string(b.maxMax.jour) : "", LDate},
                                   {ext(b.minMin.dixiemes, b.minMin.jour > 0, s(Champ::MinMin)), LFig + 1},
                                   {b.minMin.jour > 0 ? std::to_string(b.minMin.jour) : "", LDate},
                                   {fig(b.chauffage, s(Champ::Chauffage)), LFig + 1},
                                   {fig(b.climatisation, s(Champ::Climatisation)), LFig + 1},
                                   {fig(b.pluie, s(Champ::Pluie)), LFig + 1},
                                   {ext(b.rafale.dixiemes, b.rafale.jour > 0, s(Champ::Rafale)), LFig + 1},
                                   {b.rafale.jour > 0 ? std::to_string(b.rafale.jour) : "", LDate},
                                   {nb(b.max30, t, s(Champ::Max30)), 6},
                                   {nb(b.max0, t, s(Champ::Max0)), 6},
                                   {nb(b.min0, n, s(Champ::Min0)), 6},
                                   {nb(b.min20, n, s(Champ::Min20)), 7},
                                   {nb(b.pluie02, p, s(Champ::Pluie02)), 6},
                                   {nb(b.pluie1, p, s(Champ::Pluie1)), 6},
                                   {nb(b.pluie10, p, s(Champ::Pluie10)), 6}}));
        }
        Ligne(texte, trait);
        // The year's counts are shown as soon as one month had such readings; the months without
        // any do not blank them.
        const bool t = std::any_of(a.mois.begin(), a.mois.end(), [](const BilanMois& b) { return b.joursMax > 0; });
        const bool n = std::any_of(a.mois.begin(), a.mois.end(), [](const BilanMois& b) { return b.joursMin > 0; });
        const bool p = std::any_of(a.mois.begin(), a.mois.end(), [](const BilanMois& b) { return b.joursPluie > 0; });
        // Day, then month on two digits: the 3rd of July gives "3/07". The longest form, such as
        // "31/12", takes 5 of the column's 6 characters. A month of 0 means no extreme and gives a
        // blank.
        const auto moisJour = [](const BilanAnnee::Extreme& e) {
            return e.mois > 0 ? std::to_string(e.jour) + "/" + (e.mois < 10 ? "0" : "") + std::to_string(e.mois) : "";
        };
        // The year's means, totals and counts take their doubt from here, while each extreme
        // carries its own flag.
        const Suspects& s = a.suspects;
        Ligne(texte, Cellules({{m(Cle::RapAnnee), 6},
                               {fig(a.moyenne, s(Champ::Moyenne)), LFig + 1},
                               {fig(a.moyMax, s(Champ::MoyMax)), LFig + 1},
                               {fig(a.moyMin, s(Champ::MoyMin)), LFig + 1},
                               {ext(a.maxMax.dixiemes, a.maxMax.mois > 0, a.maxMax.suspect), LFig + 1},
                               {moisJour(a.maxMax), LDate},
                               {ext(a.minMin.dixiemes, a.minMin.mois > 0, a.minMin.suspect), LFig + 1},
                               {moisJour(a.minMin), LDate},
                               {fig(a.chauffage, s(Champ::Chauffage)), LFig + 1},
                               {fig(a.climatisation, s(Champ::Climatisation)), LFig + 1},
                               {fig(a.pluie, s(Champ::Pluie)), LFig + 1},
                               {ext(a.rafale.dixiemes, a.rafale.mois > 0, a.rafale.suspect), LFig + 1},
                               {moisJour(a.rafale), LDate},
                               {nb(a.max30, t, s(Champ::Max30)), 6},
                               {nb(a.max0, t, s(Champ::Max0)), 6},
                               {nb(a.min0, n, s(Champ::Min0)), 6},
                               {nb(a.min20, n, s(Champ::Min20)), 7},
                               {nb(a.pluie02, p, s(Champ::Pluie02)), 6},
                               {nb(a.pluie1, p, s(Champ::Pluie1)), 6},
                               {nb(a.pluie10, p, s(Champ::Pluie10)), 6}}));
        // Says how many months the year's temperature and rain figures rest on. With a month in
        // progress it also quotes a number of days, which is JoursPourAnnee or the days elapsed if
        // fewer: on day 4 it can be at most 4.
        Ligne(texte, enCours != a.mois.end()
                         ? Phrase(l, Cle::RapMoisComptesAu,
                                  {std::to_string(a.moisTemp), std::to_string(a.moisPluie),
                                   std::to_string(std::min(JoursPourAnnee, enCours->jusqua))})
                         : Phrase(l, Cle::RapMoisComptes, {std::to_string(a.moisTemp), std::to_string(a.moisPluie)}));
        // The footnote for "!" is never needed, as the figures in this table go through SiSuspect,
        // which cannot give that mark.
        Notes(texte, l, false, suspect);
    }
    // Reached when no station had a month in the year: title, period and a sentence, so the text
    // is never empty.
    if (!une) {
        Ligne(texte, m(Cle::RapTitreAnnee));
        Ligne(texte, Phrase(l, Cle::RapPeriode, {std::to_string(an)}));
        Ligne(texte, m(Cle::RapAucuneStation));
    }
    return texte;
}

} // namespace rm::graphe
