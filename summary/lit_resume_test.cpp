// The summary read back: each cell form the writer makes, the refusals of
// what is not a summary, and the writer's tables read back whole.
#include "summary/lit_resume.hpp"

#include "summary/cellules.hpp"
#include "summary/enreg_jour.hpp"
#include "summary/resume.hpp"
#include "testsupport/fixtures.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>

namespace rm {
namespace {

using test::Contenu;
using test::Source;

// A figure, a no reading, or a refusal.
struct Attendu {
    // False for a refusal; figure is then not compared.
    bool lisible;
    std::optional<double> figure;
};
constexpr Attendu Refus{false, {}};
constexpr Attendu Absent{true, {}};
constexpr Attendu F(double x) { return {true, x}; }

// Differs from == on two points: NaN matches NaN, and 0.0 does not match -0.0. The sign of a NaN
// is ignored.
bool MemeFigure(std::optional<double> a, std::optional<double> b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (std::isnan(*a) ? std::isnan(*b) : *a == *b && std::signbit(*a) == std::signbit(*b));
}

// The mark " ---- " can stand inside a longer figure, where it covers the text 9999.0: "1 ---- "
// is 19999.0 and "12345 ---- " is 123459999.0. Alone, or after a lone minus, it is a no reading.
// In a whole-number cell the text 9999 is the no reading, yet "-9999 " is a figure.
TEST(LitCelluleFigure, ReadsEveryFormTheWriterGives) {
    const double inf = std::numeric_limits<double>::infinity();
    // A 1 and 300 zeros still fit a double, whose limit is near 1.8e308; the 400 zeros of the last
    // row do not.
    const std::string chiffres301 = "1" + std::string(300, '0');
    const struct {
        std::string cellule;
        Forme forme;
        Attendu attendu;
    } cas[] = {
        {" 3.2  ", Forme::Decimale, F(3.2)},
        {"-12.5 ", Forme::Decimale, F(-12.5)},
        {" 0.0  ", Forme::Decimale, F(0.0)},
        {" ---- ", Forme::Decimale, Absent},
        {"- ---- ", Forme::Decimale, Absent},
        {"9 ---- ", Forme::Decimale, F(99999.0)},
        {"1 ---- ", Forme::Decimale, F(19999.0)},
        {"-1 ---- ", Forme::Decimale, F(-19999.0)},
        {"12345 ---- ", Forme::Decimale, F(123459999.0)},
        {"100000000000000000000.0", Forme::Decimale, F(1e20)},
        {"-100000000000000000000", Forme::Entiere, F(-1e20)},
        {chiffres301 + ".0", Forme::Decimale, F(1e300)},
        {chiffres301, Forme::Entiere, F(1e300)},
        {" NaN  ", Forme::Decimale, F(std::numeric_limits<double>::quiet_NaN())},
        {" Inf  ", Forme::Entiere, F(inf)},
        {" -Inf ", Forme::Decimale, F(-inf)},
        {" 9999 ", Forme::Entiere, Absent},
        {" 9999 ", Forme::Decimale, F(9999.0)},
        {"-9999 ", Forme::Entiere, F(-9999.0)},
        {"  33  ", Forme::Entiere, F(33.0)},
        {" 5,1  ", Forme::Decimale, Refus},
        {" abc  ", Forme::Decimale, Refus},
        {"1.5e3 ", Forme::Decimale, Refus},
        {"+3.0  ", Forme::Decimale, Refus},
        {" 12.  ", Forme::Decimale, Refus},
        {"  .5  ", Forme::Decimale, Refus},
        {"      ", Forme::Decimale, Refus},
        {"", Forme::Entiere, Refus},
        {" inf  ", Forme::Decimale, Refus},
        {"a ---- ", Forme::Decimale, Refus},
        {"1" + std::string(400, '0'), Forme::Entiere, Refus}, // beyond any double: never written
    };
    for (const auto& c : cas) {
        SCOPED_TRACE("\"" + c.cellule.substr(0, 30) + "\"");
        // Starts at a value that no row expects, so that a read returning true without setting
        // figure is caught.
        std::optional<double> figure = -1.0;
        const bool lu = LitCelluleFigure(c.cellule, c.forme, figure);
        ASSERT_EQ(lu, c.attendu.lisible);
        if (lu) {
            EXPECT_TRUE(MemeFigure(figure, c.attendu.figure)) << (figure ? *figure : 0.0);
        }
    }
}

// The blanks that ComplChamp adds must be told from those of the text: " 6:40" comes back with its
// leading space, and the empty text as an empty text, not as nothing.
TEST(LitCelluleHeure, UndoesThePaddingOfEveryTimeText) {
    for (std::string_view heure : {"06:40", " 6:40", "\t6:40", "06: 5", "06:4", "0:40", "", "7"}) {
        SCOPED_TRACE("\"" + std::string(heure) + "\"");
        EXPECT_EQ(LitCelluleHeure(ComplChamp(heure)), heure);
    }
    EXPECT_FALSE(LitCelluleHeure(MarqueAbsente).has_value());
}

// The same separator must stand twice, day and month take two digits, and the date must exist: 29
// February passes in 2024, a leap year, but not in 2023. A trailing space is enough for a refusal.
TEST(LitDateJour, TakesTheDayFirstAndYearFirstForms) {
    const struct {
        std::string_view texte;
        // The date as one number, year * 10000 + month * 100 + day; empty for a refusal.
        std::optional<int> aaaammjj;
    } cas[] = {
        {"05/03/2024", 20240305}, {"2024-03-05", 20240305}, {"05.03.2024", 20240305}, {"2024/03/05", 20240305},
        {"29/02/2024", 20240229}, {"29/02/2023", {}},       {"31/04/2024", {}},       {"05/13/2024", {}},
        {"05/03-2024", {}},       {"5/3/2024", {}},         {"05/03/2024 ", {}},      {"", {}},
        {" ---- 1.01", {}},       {"00/03/2024", {}},       {"01/01/0000", {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        const auto d = LitDateJour(c.texte);
        ASSERT_EQ(d.has_value(), c.aaaammjj.has_value());
        if (d) {
            EXPECT_EQ(d->an * 10000 + d->mois * 100 + d->jour, *c.aaaammjj);
        }
    }
}

// The lines of a text ended by CR LF, and back.
std::vector<std::string> Lignes(const std::string& texte) {
    // The last line must end with CR LF too: find then has a hit on each pass, and q + 2 lands on
    // the next line or on the end, which stops the loop.
    std::vector<std::string> lignes;
    for (std::size_t p = 0; p < texte.size();) {
        const std::size_t q = texte.find("\r\n", p);
        lignes.push_back(texte.substr(p, q - p));
        p = q + 2;
    }
    return lignes;
}
std::string Texte(const std::vector<std::string>& lignes) {
    std::string texte;
    for (const auto& l : lignes) texte += l + "\r\n";
    return texte;
}

// Reads every line of texte.
void LitTout(std::string_view texte) {
    // Day lines are checked as their turn comes, so the loop runs on to reach a bad one further
    // down.
    LecteurResume lecteur(texte);
    JourResume jour;
    while (lecteur.JourSuivant(jour)) {
    }
}

// A refusal is checked by its parts: line and cell, both counted from 1, kind, and the values that
// go with it. Cell 0 stands for the line as a whole, as when its width is wrong.
TEST(LecteurResume, NamesTheLineAndCellOfWhatIsNotASummary) {
    using R = RefusResume;
    const std::vector<std::string> bon = Lignes(Contenu(Source("testdata/exemple-844.csv")));
    // Works on a copy, so that bon stays whole for the next case. ligne counts from 1: avec(7,
    // ...) replaces bon[6], the first day line.
    const auto avec = [&](std::size_t ligne, const std::string& texte) {
        auto l = bon;
        l[ligne - 1] = texte;
        return Texte(l);
    };
    // Keeps the first depuis lines: after sans(4) the line found missing is 5.
    const auto sans = [&](std::size_t depuis) { return Texte({bon.begin(), bon.begin() + static_cast<long>(depuis)}); };
    // The blank date cell comes first, so the 21st station, one over the limit of 20, stands in
    // cell 22.
    std::string vingtEtUne = "          ;";
    for (int s = 0; s < 21; ++s) vingtEtUne += "INT " + std::to_string(s) + ";";
    // Five cells too many, of which the refusal must name the first, CellulesMax + 1.
    std::string large;
    for (std::size_t c = 0; c < CellulesMax + 5; ++c) large += ";";
    const std::string jour1 = bon[6];
    // The substr offsets follow the cell widths. In a day line the date takes 10 characters and
    // its ";", then a column takes seven with its own, so cell k starts at 11 + 7 * (k - 2): cell
    // 2 at 11, cell 3 at 18, cell 10 at 67. Other widths in the example would move them.
    const struct {
        const char* nom;
        std::string texte;
        int ligne, cellule;
        RefusResume refus;
        std::vector<std::string> valeurs;
    } cas[] = {
        {"empty", "", 1, 0, R::FichierVide, {}},
        {"header cut", sans(4), 5, 0, R::EnteteCoupee, {}},
        {"no day", sans(6), 7, 0, R::AucunJour, {}},
        {"no final ;", avec(7, jour1.substr(0, jour1.size() - 1)), 7, 0,
         R::SansPointVirgule, {}},
        {"empty line", avec(3, ""), 3, 0, R::LigneVide, {}},
        {"dash row", avec(6, bon[5].substr(0, 18) + "--- --;" + bon[5].substr(25)), 6, 3,
         R::TraitAttendu, {"------"}},
        {"no Date", avec(3, "   Jour   ;" + bon[2].substr(11)), 3, 1, R::DateAttendue, {"Date"}},
        {"label", avec(4, bon[3].substr(0, 11) + " Moy  ;" + bon[3].substr(18)), 3, 2,
         R::ColonneInconnue, {"Temp Moy °C", "ISS Jardin"}},
        {"row 4 short", avec(5, bon[4].substr(0, 26)), 5, 0, R::Largeur, {"3", "14"}},
        {"no kind", avec(1, "          ;XYZ Jardin;" + bon[0].substr(22)), 1, 2,
         R::StationInconnue, {"XYZ Jardin"}},
        {"blank first", avec(1, "          ;      ;" + bon[0].substr(22)), 1, 2, R::NomAttendu, {}},
        {"21 stations", avec(1, vingtEtUne), 1, 22, R::TropDeStations, {"20"}},
        {"wrong kind", avec(1, "          ;INT Jardin;" + bon[0].substr(22)), 3, 2,
         R::ColonneInconnue, {"Temp Min °C", "INT Jardin"}},
        {"a station without its column", avec(1, bon[0] + "BAR X;"), 1, 0, R::Largeur, {"15", "14"}},
        {"comma", avec(8, bon[7].substr(0, 11) + " 5,1  ;" + bon[7].substr(18)), 8, 2,
         R::PasUneFigure, {" 5,1  ", " ---- "}},
        {"text", avec(7, bon[6].substr(0, 67) + " abc  ;" + bon[6].substr(74)), 7, 10,
         R::PasUneFigure, {" abc  ", " ---- "}},
        {"short day", avec(8, bon[7].substr(0, 25)), 8, 0, R::Largeur, {"3", "14"}},
        {"too wide a header", avec(1, large), 1, static_cast<int>(CellulesMax) + 1,
         R::TropDeCellules, {std::to_string(CellulesMax)}},
        {"too wide a day", avec(8, large), 8, static_cast<int>(CellulesMax) + 1,
         R::TropDeCellules, {std::to_string(CellulesMax)}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        try {
            LitTout(c.texte);
            // Reached when nothing was thrown; an exception of another type is not caught below
            // and fails the test by itself.
            ADD_FAILURE() << "read as a summary";
        } catch (const ErreurResume& e) {
            EXPECT_EQ(e.ligne(), c.ligne);
            EXPECT_EQ(e.cellule(), c.cellule);
            EXPECT_EQ(e.refus(), c.refus) << e.what();
            EXPECT_EQ(e.valeurs(), c.valeurs);
        }
    }
}

// There is no zero digit, so 26 is Z and 27 is AA. 301 = 11 * 26 + 15 gives K, the 11th letter,
// then O, the 15th.
TEST(NomColonne, CountsLikeASpreadsheet) {
    EXPECT_EQ(NomColonne(1), "A");
    EXPECT_EQ(NomColonne(26), "Z");
    EXPECT_EQ(NomColonne(27), "AA");
    EXPECT_EQ(NomColonne(301), "KO");
}

// Takes the bytes of EcritResume in memory, for the reader to view in place. Both methods return
// 0, for no failure.
class FichierMemoire final : public FichierEcriture {
public:
    std::string contenu;
    int Ecrit(const char* octets, std::size_t taille) override {
        contenu.append(octets, taille);
        return 0;
    }
    int Ferme() override { return 0; }
};

// Figures the fold can leave: ordinary, at the no-reading mark and around
// it, huge, tiny, not finite, and any bit pattern.
double TireFigure(std::mt19937_64& g) {
    // 9999.04 and 9998.96 both round to 9999.0 at one decimal, the text of a no reading; 99999.0
    // and 19999.0 merely end in it.
    static const double remarquables[] = {ValAbsente, -ValAbsente, 99999.0, 19999.0, 9999.04, 9998.96, 1e20, -1e20,
                                          1e300, -1.7976931348623157e308, 5e-324, -0.04, 0.05, 0.0, -0.0,
                                          std::numeric_limits<double>::infinity(),
                                          -std::numeric_limits<double>::infinity(),
                                          std::numeric_limits<double>::quiet_NaN()};
    switch (g() % 4) {
    case 0: return remarquables[g() % std::size(remarquables)];
    case 1: return std::bit_cast<double>(g());
    // Tenths from -1000.0 to 1000.0, since g() % 20001 runs from 0 to 20000. The cast to int comes
    // before the subtraction, which would wrap on an unsigned number.
    default: return static_cast<double>(static_cast<int>(g() % 20001) - 10000) / 10.0;
    }
}

// Both lengths can be drawn; longueurMax must not be below longueurMin, nor alphabet empty. It
// draws bytes, not characters, so a two-byte letter of the alphabet can come out as half of
// itself.
std::string TireTexte(std::mt19937_64& g, std::string_view alphabet, std::size_t longueurMin,
                      std::size_t longueurMax) {
    std::string t;
    for (std::size_t n = longueurMin + g() % (longueurMax - longueurMin + 1); n > 0; --n) t += alphabet[g() % alphabet.size()];
    return t;
}

// The figure a cell must give back: what the written text stands for.
std::optional<double> FigureEcrite(double x, Forme forme) {
    // Starts from the writer's own formatting, because rounding decides: 9999.04, written 9999.0,
    // must come back as a no reading.
    std::string texte;
    if (forme == Forme::Decimale) AjouteDecimal(x, texte);
    else AjouteEntier(x, texte);
    // Compares the whole text, so 19999.0 stays a figure. "-9999.0" is a no reading, while the
    // whole-number "-9999" is not.
    if (texte == "9999.0" || texte == "-9999.0" || (forme == Forme::Entiere && texte == "9999")) return std::nullopt;
    if (texte == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (texte == "Inf" || texte == "-Inf") return texte[0] == '-' ? -HUGE_VAL : HUGE_VAL;
    double v = 0;
    std::from_chars(texte.data(), texte.data() + texte.size(), v);
    return v;
}

// Any table the fold can give the writer: 1 to 20 stations of any kinds,
// days of any figures, time texts and date texts; read back, every station,
// retained column, date, figure and time is the one written.
// Of the columns chosen alone the cells are converted: the same figures as
// a whole read gives, a cell of another column never looked at, every line
// still counted.
TEST(LecteurResume, ConvertsTheChosenColumnsAlone) {
    const std::string bon = Contenu(Source("testdata/exemple-844.csv"));
    // The form is tested first, so that a time column is not taken for what its figure member
    // holds.
    const auto choisit = [](LecteurResume& l) {
        l.Choisit([](const StationResume&, const Colonne& c) { return c.forme != Forme::Heure && c.figure == TempMax; });
    };
    std::vector<std::optional<double>> toutes;
    {
        LecteurResume lecteur(bon);
        // k is the rank of the TempMax column among the columns of a whole read; in the readers
        // below, the chosen column stands alone at rank 0.
        std::size_t k = 0;
        while (lecteur.Colonnes()[k].colonne->figure != TempMax || lecteur.Colonnes()[k].colonne->forme == Forme::Heure) ++k;
        JourResume jour;
        while (lecteur.JourSuivant(jour)) toutes.push_back(jour.cellules[k].figure);
    }
    std::vector<std::string> lignes = Lignes(bon);
    lignes[6] = lignes[6].substr(0, 67) + " abc  ;" + lignes[6].substr(74); // the rain's cell, not chosen
    const std::string autre = Texte(lignes);
    LecteurResume lecteur(autre);
    choisit(lecteur);
    ASSERT_EQ(lecteur.Colonnes().size(), 1u);
    JourResume jour;
    std::vector<std::optional<double>> choisies;
    while (lecteur.JourSuivant(jour)) {
        ASSERT_EQ(jour.cellules.size(), 1u);
        choisies.push_back(jour.cellules[0].figure);
    }
    EXPECT_EQ(choisies, toutes);
    lignes[7] = lignes[7].substr(0, 25);
    const std::string coupe = Texte(lignes);
    LecteurResume court(coupe);
    choisit(court);
    EXPECT_TRUE(court.JourSuivant(jour));
    EXPECT_THROW(court.JourSuivant(jour), ErreurResume);
}

// A line whose cells stand elsewhere than the line before's, with as many
// ";" (one cell wider, the next narrower), or one ";" moved within a cell
// chosen, is read for what it holds.
TEST(LecteurResume, ReadsALineWhoseCellsMovedWithTheSameCount) {
    const std::vector<std::string> bon = Lignes(Contenu(Source("testdata/exemple-844.csv")));
    auto lignes = bon;
    // Line 8: "02/03/2024; 5.1  ; 07:05; 16.3 ;..." with its first figure one wider, its time one narrower.
    lignes[7] = lignes[7].substr(0, 11) + " 5.1   ;07:05;" + lignes[7].substr(25);
    const auto lit = [](const std::string& texte) {
        LecteurResume lecteur(texte);
        // The cells are copied day by day, as the next call fills jour anew.
        std::vector<std::vector<CelluleJour>> jours;
        JourResume jour;
        while (lecteur.JourSuivant(jour)) jours.push_back(jour.cellules);
        return jours;
    };
    const std::string texteAvant = Texte(bon), texteApres = Texte(lignes); // the read's views point into them
    const auto avant = lit(texteAvant), apres = lit(texteApres);
    ASSERT_EQ(avant.size(), apres.size());
    for (std::size_t j = 0; j < avant.size(); ++j)
        for (std::size_t k = 0; k < avant[j].size(); ++k) {
            EXPECT_EQ(avant[j][k].figure, apres[j][k].figure) << j << " " << k;
            EXPECT_EQ(avant[j][k].heure, apres[j][k].heure) << j << " " << k;
        }
    // A ";" moved into the first figure of line 8, one taken out further on: as many, not where they were.
    lignes[7] = lignes[7].substr(0, 11) + " 5;1   ;07:05;" + lignes[7].substr(25);
    // The search starts before the final ";", which must stay, and so removes the last but one.
    // This makes up for the ";" added in the first figure: the count is right, and the refusal has
    // to come from a cell's content, not from the width.
    lignes[7].erase(lignes[7].rfind(';', lignes[7].size() - 2), 1);
    try {
        const std::string deplace = Texte(lignes);
        lit(deplace);
        ADD_FAILURE() << "read";
    } catch (const ErreurResume& e) {
        EXPECT_EQ(e.ligne(), 8);
        EXPECT_EQ(e.refus(), RefusResume::PasUneFigure) << e.what();
    }
}

TEST(LecteurResume, ReadsBackEveryTableTheWriterMakes) {
    // With a fixed seed the sequence is the same on each run, so a failing case can be replayed.
    std::mt19937_64 g(20261225);
    for (int cas = 0; cas < 300; ++cas) {
        SCOPED_TRACE("case " + std::to_string(cas));
        TableStations stations;
        // One case in ten draws 1 to 20 stations, the most a summary takes; the others 1 to 4.
        stations.nbstations = 1 + static_cast<int>(g() % (cas % 10 == 0 ? 20 : 4));
        TableResume resume;
        // The order matters: header cells station by station, then InitColVides, which sizes the
        // flags from the finished Ligne1, then the day lines that clear them, and EcritResume
        // last.
        InitEntetes(resume);
        for (int N = 1; N <= stations.nbstations; ++N) {
            const Genre& genre = Genres[g() % Genres.size()];
            // The name starts with the kind's code, by which the reader finds the kind again.
            stations.TabNomStations[N] = std::string(genre.code) + TireTexte(g, " abc\xC3\xA9;-", 0, 12);
            // A ";" left in the name would end its cell early and shift those after it.
            stations.TabNomStations[N].erase(std::remove(stations.TabNomStations[N].begin(),
                                                         stations.TabNomStations[N].end(), ';'),
                                             stations.TabNomStations[N].end());
            stations.TabIdStations[N] = std::to_string(g() % 10000);
            stations.TabGenreStations[N] = &genre;
            AjouteEnteteStation(stations, N, resume);
        }
        InitColVides(resume);
        JoursEnreg jours;
        std::vector<StatsJour> stats(1 + g() % 5);
        std::vector<std::string> dates;
        for (StatsJour& s : stats) {
            for (int N = 1; N <= stations.nbstations; ++N) {
                FiguresStation& f = s.TabFigures[N];
                // A column now and then without any reading, so that it is left out.
                const bool vide = g() % 3 == 0;
                // vide covers one station on one day, times included; a column is left out when no
                // day gives it a reading.
                for (double& v : f.valeurs) v = vide ? ValAbsente : TireFigure(g);
                for (TexteHeure& h : f.heures)
                    // A record's time: characters 12 to 16 of its field 0, at least four
                    // of them, the last a digit of the minute.
                    h.Affecte(vide || g() % 4 == 0 ? HeureAbsente : TireTexte(g, "0123456789: \t", 3, 4) + "5");
            }
            // Not a real date: the reader hands this cell over as text. The 9 stands twice in the
            // alphabet, which makes runs of 9s likelier.
            dates.push_back(TireTexte(g, "0123456789/-.9 x", 0, 10));
            EnregJour(stations, dates.back(), s, jours);
            // Reads the line that EnregJour has just stored, so it must run before the next day is
            // added.
            MarqueColonnesPleines(jours.LigneEnreg, resume);
        }
        FichierMemoire fichier;
        EcritResume(stations, jours, resume, fichier, "resume");

        LecteurResume lecteur(fichier.contenu);
        // The stations with a retained column, and those columns, in order.
        std::vector<ColonneResume> attendues;
        // numeros[r] is the number N of the station at rank r in the reader. If station 1 has no
        // retained column, station 2 gets rank 0 and numeros[0] is 2.
        std::vector<int> numeros;
        // Field 0 is the date. champ moves on for a left-out column too, because TabColVide counts
        // the columns of the full table.
        std::size_t champ = 1;
        for (int N = 1; N <= stations.nbstations; ++N) {
            bool vue = false;
            for (const Colonne& c : stations.TabGenreStations[N]->colonnes)
                if (resume.TabColVide[champ++] == 0) {
                    // The number goes in before the rank is taken below as size() - 1.
                    if (!vue) numeros.push_back(N);
                    vue = true;
                    attendues.push_back({static_cast<int>(numeros.size()) - 1, &c});
                }
        }
        ASSERT_EQ(lecteur.Stations().size(), numeros.size()) << fichier.contenu;
        for (std::size_t s = 0; s < numeros.size(); ++s) {
            EXPECT_EQ(lecteur.Stations()[s].nom, stations.TabNomStations[numeros[s]]);
            EXPECT_EQ(lecteur.Stations()[s].genre, stations.TabGenreStations[numeros[s]]);
        }
        ASSERT_EQ(lecteur.Colonnes().size(), attendues.size());
        for (std::size_t k = 0; k < attendues.size(); ++k) {
            EXPECT_EQ(lecteur.Colonnes()[k].station, attendues[k].station);
            EXPECT_EQ(lecteur.Colonnes()[k].colonne, attendues[k].colonne);
        }
        JourResume jour;
        for (std::size_t d = 0; d < stats.size(); ++d) {
            ASSERT_TRUE(lecteur.JourSuivant(jour));
            std::string date = dates[d];
            // The writer's marking reaches the date cell too, so a drawn date holding 9999.0 comes
            // back with the mark in it.
            RemplaceAbsents(date);
            EXPECT_EQ(jour.date, date);
            for (std::size_t k = 0; k < attendues.size(); ++k) {
                const Colonne& c = *attendues[k].colonne;
                const FiguresStation& f = stats[d].TabFigures[numeros[static_cast<std::size_t>(attendues[k].station)]];
                const CelluleJour& lu = jour.cellules[k];
                if (c.forme == Forme::Heure) {
                    const std::string_view h = f.heures[c.temps].Vue();
                    EXPECT_EQ(lu.heure, h == HeureAbsente ? std::nullopt : std::optional<std::string_view>(h));
                } else {
                    const double x = FigureJour(f, c.figure);
                    // Compared with what the written text stands for, not with x, which can have
                    // more decimals than the cell shows.
                    EXPECT_TRUE(MemeFigure(lu.figure, FigureEcrite(x, c.forme)))
                        << "day " << d << ", column " << k << ": " << x << " read as "
                        << (lu.figure ? std::to_string(*lu.figure) : "nothing");
                }
            }
        }
        EXPECT_FALSE(lecteur.JourSuivant(jour));
    }
}

} // namespace
} // namespace rm
