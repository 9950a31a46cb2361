// Fuzz target: one whole monthly run in memory, the input bytes being the
// export. Every run must end as a success whose summary has the table's shape,
// or as a stop with status 217, a well-formed report and an empty summary.
// The same bytes read in small pieces must end the same way, byte for byte,
// and a read failure part-way must give either that same ending or an
// input/output failure. The line reader, given a buffer of a few bytes that
// must grow, must also give the lines and fields of a plain reference split.
#include "export/lecteur.hpp"
#include "run/mois.hpp"
#include "testsupport/controle.hpp"
#include "testsupport/fake.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view Export = "d/WLL_2024-03.txt";
constexpr std::string_view Resume = "d/Resume-Mois_2024-03.csv";

struct Issue {
    int statut = 0;
    std::string sortie, erreur, resume;
    bool marqueLue = false; // a day's figure rounded to the mark of no reading
    bool operator==(const Issue&) const = default;
};

// Whether a figure of a finished day rounds to 9999.0 or -9999.0 at one
// decimal, which the summary writes as the mark of no reading.
bool MarqueLue(const std::vector<rm::StatsJour>& jours) {
    for (const rm::StatsJour& j : jours)
        for (const rm::FiguresStation& f : j.TabFigures)
            for (const double v : f.valeurs)
                if (std::isfinite(v) && std::fabs(v) >= 9998.95 && std::fabs(v) < 9999.05) return true;
    return false;
}

Issue Execute(const std::string& octets, std::size_t bloc, std::optional<std::size_t> panne) {
    rm::PlateformeFactice p;
    p.date = {2024, 3, 15};
    p.fichiers[std::string(Export)] = octets;
    p.bloc = bloc;
    p.echecLectureApres = panne;
    p.codeLecture = rm::CodeSysteme + 5; // EIO
    Issue issue;
    std::vector<rm::StatsJour> jours;
    rm::ReglagesEssai reglages;
    reglages.joursFinis = &jours;
    issue.statut = rm::ExecuteMois(p, "d", reglages);
    issue.marqueLue = MarqueLue(jours);
    issue.sortie = p.sortie;
    issue.erreur = p.erreur;
    issue.resume = p.fichiers[std::string(Resume)];
    if (p.fichiers.at(std::string(Export)) != octets) issue.statut = -1; // the export was written
    return issue;
}

[[noreturn]] void Echoue(std::string_view quoi, const Issue& issue) {
    std::fprintf(stderr, "\n*** %.*s\n*** status %d, %zu summary bytes\n--- report:\n%s\n", static_cast<int>(quoi.size()),
                 quoi.data(), issue.statut, issue.resume.size(), issue.erreur.c_str());
    std::abort();
}

void VerifieIssue(const Issue& issue) {
    if (!issue.sortie.empty()) Echoue("the run wrote to standard output", issue);
    if (issue.statut == 0) {
        if (!issue.erreur.empty()) Echoue("a successful run wrote to standard error", issue);
        if (std::string e = rm::test::VerifieResume(issue.resume, issue.marqueLue); !e.empty()) Echoue(e, issue);
        return;
    }
    if (issue.statut != rm::StatutEchec) Echoue("the run ended with a status other than 0 and 217", issue);
    if (std::string e = rm::test::VerifieRapport(issue.erreur); !e.empty()) Echoue(e, issue);
    // Nothing is written before the whole export is read, and in memory
    // writing cannot fail, so a stop leaves the summary empty.
    if (!issue.resume.empty()) Echoue("a stopped run left a summary that is not empty", issue);
}

// A cheap mix of the input, so that the piece size and the failure point
// vary from input to input but stay the same for a given one.
std::uint64_t Melange(const std::uint8_t* data, std::size_t size) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 1099511628211ull;
    return h ^ (h >> 29);
}

// The export's lines by the plain rules: CR LF, LF or a lone CR ends a line,
// a byte 26 ends the line's text and then the export.
std::vector<std::string_view> LignesReference(std::string_view t) {
    std::vector<std::string_view> lignes;
    std::size_t i = 0;
    while (i < t.size() && t[i] != 26) {
        std::size_t j = i;
        while (j < t.size() && t[j] != '\r' && t[j] != '\n' && t[j] != 26) ++j;
        lignes.push_back(t.substr(i, j - i));
        if (j < t.size() && t[j] == '\n') ++j;
        else if (j < t.size() && t[j] == '\r' && ++j < t.size() && t[j] == '\n') ++j;
        i = j;
    }
    return lignes;
}

// Reads every line as a record of at most nbChamps fields through a reader
// whose buffer starts at capacite bytes.
void VerifieLecteur(const std::string& octets, std::size_t bloc, std::size_t capacite, std::size_t nbChamps) {
    rm::PlateformeFactice p;
    p.fichiers["e"] = octets;
    p.bloc = bloc;
    std::unique_ptr<rm::FichierLecture> fichier;
    std::unique_ptr<rm::Dossier> dossier;
    std::string nom, vu;
    p.OuvreDossierDe("e", dossier, nom, vu);
    dossier->OuvreLecture(nom, fichier, rm::Liens::DeConfiance);
    rm::LecteurExport lecteur(*fichier, "e", capacite);
    const std::vector<std::string_view> attendues = LignesReference(octets);
    rm::TStringArray champs;
    std::size_t n = 0;
    const Issue rien;
    while (!lecteur.FinExport()) {
        const std::string_view ligne = lecteur.LitEnregistrement(nbChamps, champs);
        if (n >= attendues.size() || ligne != attendues[n]) Echoue("the reader gives another line", rien);
        if (lecteur.NumeroLigne() != static_cast<std::int64_t>(n + 1)) Echoue("the reader miscounts its lines", rien);
        std::vector<std::string_view> reference;
        std::string_view reste = ligne;
        for (std::size_t fin; reference.size() + 1 < nbChamps && (fin = reste.find(';')) != std::string_view::npos;
             reste.remove_prefix(fin + 1))
            reference.push_back(reste.substr(0, fin));
        if (nbChamps > 0) reference.push_back(reste.substr(0, reste.find(';')));
        if (champs != reference) Echoue("the reader splits a line into other fields", rien);
        ++n;
    }
    if (n != attendues.size()) Echoue("the reader ends before the export does", rien);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string octets(reinterpret_cast<const char*>(data), size);
    const Issue entier = Execute(octets, std::size_t{1} << 16, std::nullopt);
    VerifieIssue(entier);

    const std::uint64_t h = Melange(data, size);
    const Issue morcele = Execute(octets, 1 + h % 7, std::nullopt);
    if (!(morcele == entier)) Echoue("read in small pieces, the run ends otherwise", morcele);

    if (size > 0) {
        const Issue panne = Execute(octets, 1 + (h >> 8) % 5, (h >> 16) % size);
        VerifieIssue(panne);
        const bool echecLecture =
            panne.erreur.find("\nInputOutputError: Unknown Run-Time error : 005\n") != std::string::npos;
        if (!(panne == entier) && !echecLecture)
            Echoue("a read failure part-way did not end in its input/output failure", panne);
    }

    VerifieLecteur(octets, 1 + (h >> 24) % 9, 1 + (h >> 32) % 16, (h >> 40) % 40);
    return 0;
}
