#include "export/rapide/voie_rapide.hpp"

#include "export/rapide/jeux_instructions.hpp"
#include "export/rapide/lectures_connues.hpp"
#include "export/texte.hpp"

#include <cstring>

namespace rm {

// Lines shorter than 256 windows (16 KiB) are walked; a longer one is left to
// the general reading.
constexpr unsigned FenetresMax = 256;

// What the first step of the walk notes of a line, kept from line to line.
struct FenetresLigne {
    std::uint64_t bornes[FenetresMax]; // per window, its ";" and, in the last one, the line's end
    std::uint32_t avant[FenetresMax];  // the ";" before each window
    const char* depart[FenetresMax];   // where each window starts
    std::uint32_t suite[FenetresMax];  // but for the last window, 64 + the offset of the next one's first bound
    std::uint8_t de[FenetresMax * 64]; // the window of each ";", by its number
};

namespace {

// The walk of a record in its plain form, in two steps. First each window of
// 64 bytes of the line, up to its end, is seen once as two masks, its ";" and
// its bytes below 32 (line ends, tabs, 26, the end mark), and the window of
// every ";" is noted by the ";"'s number. Then each field read is found from
// its number alone, with no search and without waiting for the one before:
// the processor reads several at once. Gives the line's end, or nullptr.
struct LitEnregistrementSimple {
    template <class Jeu>
    [[gnu::always_inline]] static const char* Avec(const char* const ligne, const PlanLecture& plan, FenetresLigne& fl,
                                                   LectureConnue* const connues, std::string_view& champ0,
                                                   Lecture* const lectures) {
        const Jeu jeu;
        std::uint32_t total = 0;
        unsigned fin = 0;
        for (unsigned w = 0;; ++w) {
            if (w == FenetresMax) return nullptr;
            const jeux::Masques f = jeu.Examine(ligne + std::size_t{64} * w);
            fl.avant[w] = total;
            fl.depart[w] = ligne + std::size_t{64} * w;
            Jeu::Remplit(fl.de + total, static_cast<std::uint8_t>(w));
            const bool derniere = f.ctl != 0;
            const unsigned e = derniere ? Jeu::Zeros(f.ctl) : 64;
            const std::uint64_t s = Jeu::Bas(f.pv, e);
            total += Jeu::Compte(s);
            fl.bornes[w] = derniere ? s | std::uint64_t{1} << e : s;
            if (w > 0) fl.suite[w - 1] = 64 + Jeu::Zeros(fl.bornes[w]);
            if (derniere) {
                fin = 64 * w + e;
                break;
            }
        }
        if (total < plan.PlusHaut()) return nullptr; // short of a field read
        const unsigned v0 = fl.de[0];
        champ0 = std::string_view(ligne, 64 * v0 + Jeu::Zeros(fl.bornes[v0]));
        // Held in locals: the readings written could otherwise alias the plan's
        // own members, which would then be read again for every field.
        const std::uint32_t* const champs = plan.Champs();
        const std::size_t n = plan.NbLectures();
        for (std::size_t j = 0; j < n; ++j) {
            // The field follows ";" number k, in window v, and ends at the next
            // bound: in the same window, or the first of the next.
            const std::uint32_t k = champs[j] - 1;
            const unsigned v = fl.de[k];
            const std::uint64_t d = Jeu::Depose(std::uint64_t{3} << (k - fl.avant[v]), fl.bornes[v]);
            const std::uint64_t d2 = d & (d - 1);
            const unsigned debut = Jeu::Zeros(d) + 1;
            const unsigned bout = d2 != 0 ? Jeu::Zeros(d2) : fl.suite[v];
            const char* const p = fl.depart[v] + debut;
            const unsigned longueur = bout - debut;
            Lecture& l = lectures[j];
            if (longueur <= 7) [[likely]] {
                std::uint64_t x;
                std::memcpy(&x, p, 8);
                const std::uint64_t cle = CleTexte(Jeu::Bas(x, longueur * 8));
                LectureConnue& connue = connues[Jeu::Hache(cle, LecturesConnues::Bits)];
                if (connue.cle != cle) [[unlikely]] {
                    Lecture lue{true, 0.0};
                    if (cle == CleTexte(0x2D2D2D2Du)) lue = LectureAbsente; // "----"
                    else if (!LitReelSimple(std::string_view(p, longueur), lue.valeur)) return nullptr;
                    connue.cle = cle;
                    connue.lecture = lue;
                }
                std::memcpy(&l, &connue.lecture, sizeof l);
            } else {
                if (!LitReelSimple(std::string_view(p, longueur), l.valeur)) return nullptr;
                l.present = true;
            }
        }
        return ligne + fin;
    }
};

} // namespace

// What the plain-record way keeps from line to line.
struct VoieRapide::Memoire {
    LecturesConnues connues;
    FenetresLigne fenetres; // default-initialised: a window's notes are written before they are read
};

VoieRapide::VoieRapide(JeuInstructions jeu) : jeu_(jeu) {}

VoieRapide::~VoieRapide() = default;

std::size_t VoieRapide::Lit(const char* debut, const char* fin, const PlanLecture& plan, std::string_view& champ0,
                            Lecture* lectures) {
    if (pause_ > 0) {
        --pause_;
        return 0;
    }
    if (const std::size_t n = Essaie(debut, fin, plan, champ0, lectures); n != 0) {
        refusSuivis_ = 0;
        ++prises_;
        return n;
    }
    // An export whose every record leaves the plain form (a column written
    // with spaces, say) would pay for a useless try on each: after a few in a
    // row, the next lines go to the general reading at once.
    if (++refusSuivis_ == RefusAvantPause) {
        refusSuivis_ = 0;
        pause_ = LignesEnPause;
    }
    return 0;
}

std::size_t VoieRapide::Essaie(const char* debut, const char* fin, const PlanLecture& plan,
                               std::string_view& champ0, Lecture* lectures) {
    if (plan.LitChamp0()) return 0;
    if (!memoire_) memoire_.reset(new Memoire);
    const char* const bout = jeux::SelonJeu<LitEnregistrementSimple>(jeu_, debut, plan, memoire_->fenetres,
                                                                     memoire_->connues.Table(), champ0, lectures);
    if (bout == nullptr) return 0;
    std::size_t longueur = static_cast<std::size_t>(bout - debut);
    if (*bout == '\n') ++longueur;
    else if (*bout == '\r' && bout + 1 < fin) longueur += bout[1] == '\n' ? 2 : 1;
    else return 0; // another byte below 32, the end of the bytes held, or a CR whose LF may follow
    return longueur;
}

} // namespace rm
