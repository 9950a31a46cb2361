#include "export/lecteur.hpp"

#include "export/echec.hpp"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The wide scan needs x86-64 and a compiler that builds code for a processor
// feature chosen at run time.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define RM_BALAYAGE_LARGE 1
#include <immintrin.h>
#else
#define RM_BALAYAGE_LARGE 0
#endif

namespace rm {

namespace {

constexpr char Sub = 26; // Ctrl-Z: the end of the file

// Bytes past the end of the data that a scan may load (and then ignore), so
// that the last block of the data needs no separate loop.
constexpr std::size_t Marge = 64;

// One block of 64 bytes as bit masks, bit k for byte k: the ";" and the line
// ends (CR, LF, 26).
struct Masques {
    std::uint64_t seps;
    std::uint64_t fins;
};

#if defined(__SSE2__)
inline std::uint64_t Masque(__m128i a, __m128i b, __m128i c, __m128i d) {
    return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(a))) |
           static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(b))) << 16 |
           static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(c))) << 32 |
           static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(d))) << 48;
}

inline __m128i EstFin(__m128i v) {
    return _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\n'))),
                        _mm_cmpeq_epi8(v, _mm_set1_epi8(Sub)));
}

// Control bytes (0 to 31) are rare inside a record, so one test finds every
// line-end candidate and the exact test runs only on a block that has one.
inline __m128i EstControle(__m128i v) {
    const __m128i c31 = _mm_set1_epi8(31);
    return _mm_cmpeq_epi8(_mm_min_epu8(v, c31), v);
}

inline Masques Examine(const char* p) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 48));
    const __m128i pv = _mm_set1_epi8(';');
    Masques m;
    m.seps = Masque(_mm_cmpeq_epi8(a, pv), _mm_cmpeq_epi8(b, pv), _mm_cmpeq_epi8(c, pv), _mm_cmpeq_epi8(d, pv));
    const __m128i controles =
        _mm_or_si128(_mm_or_si128(EstControle(a), EstControle(b)), _mm_or_si128(EstControle(c), EstControle(d)));
    m.fins = _mm_movemask_epi8(controles) == 0 ? 0 : Masque(EstFin(a), EstFin(b), EstFin(c), EstFin(d));
    return m;
}
#else
inline Masques Examine(const char* p) {
    Masques m{0, 0};
    for (unsigned k = 0; k < 64; ++k) {
        const char c = p[k];
        m.seps |= static_cast<std::uint64_t>(c == ';') << k;
        m.fins |= static_cast<std::uint64_t>(c == '\r' || c == '\n' || c == Sub) << k;
    }
    return m;
}
#endif

// The number of bits set. x86-64's baseline has no popcount instruction, and
// the compiler's fallback is a library call; this is a dozen inline steps.
inline std::size_t CompteBits(std::uint64_t x) {
    x -= (x >> 1) & 0x5555555555555555u;
    x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
    x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0fu;
    return static_cast<std::size_t>((x * 0x0101010101010101u) >> 56);
}

// Bits debut to debut + n - 1 (n at most 64) of a bit table, as the low bits
// of the result. The table has a word to spare after the last bit asked for.
inline std::uint64_t Fenetre(const std::uint64_t* table, std::size_t debut, std::size_t n) {
    const std::size_t mot = debut / 64, decalage = debut % 64;
    std::uint64_t bits = table[mot] >> decalage;
    if (decalage != 0) bits |= table[mot + 1] << (64 - decalage);
    return n >= 64 ? bits : bits & ((std::uint64_t{1} << n) - 1);
}

// Where the scan of one line stands; it survives a refill of the buffer
// because it counts offsets from the line's start.
struct Balayage {
    std::size_t vu = 0;      // bytes of the line scanned
    std::size_t nseps = 0;   // ";" counted, up to the limit
    std::size_t nbornes = 0; // of them, the ones marked in bornes
};

// Scans the line from ligne + etat.vu to fin, 64 bytes at a time, for its end
// and counts its ";" while fewer than limite are counted. The offsets of the
// ";" marked in bornes go to sortie, in order (sortie needs 3 entries more
// than there are marks). Gives the position of the line's first CR, LF or 26,
// or nullptr when [ligne, fin) holds none. Reads up to Marge bytes past fin.
const char* Balaye(const char* ligne, const char* fin, const std::uint64_t* bornes, std::size_t limite,
                   std::size_t* sortie, Balayage& etat) {
    for (const char* p = ligne + etat.vu; p < fin; p += 64) {
        Masques m = Examine(p);
        const auto reste = static_cast<std::size_t>(fin - p);
        if (reste < 64) {
            const std::uint64_t valides = (std::uint64_t{1} << reste) - 1;
            m.seps &= valides;
            m.fins &= valides;
        }
        if (m.fins != 0) m.seps &= (m.fins & (0 - m.fins)) - 1; // the ";" before the line end
        if (etat.nseps < limite) {
            const std::size_t compte = CompteBits(m.seps);
            std::uint64_t q = Fenetre(bornes, etat.nseps, compte);
            if (q != 0) {
                const auto base = static_cast<std::size_t>(p - ligne);
                std::size_t* o = sortie + etat.nbornes;
                for (std::uint64_t s = m.seps; q != 0; s &= s - 1, q >>= 1)
                    if ((q & 1) != 0) *o++ = base + static_cast<std::size_t>(__builtin_ctzll(s));
                etat.nbornes = static_cast<std::size_t>(o - sortie);
            }
            etat.nseps += compte;
        }
        if (m.fins != 0) return p + __builtin_ctzll(m.fins);
    }
    etat.vu = static_cast<std::size_t>(fin - ligne);
    return nullptr;
}

#if RM_BALAYAGE_LARGE
#define RM_CIBLE_LARGE __attribute__((target("avx2,bmi,bmi2,popcnt")))

RM_CIBLE_LARGE inline std::uint64_t FenetreLarge(const std::uint64_t* table, std::size_t debut, std::size_t n) {
    const std::size_t mot = debut / 64, decalage = debut % 64;
    std::uint64_t bits = table[mot] >> decalage;
    if (decalage != 0) bits |= table[mot + 1] << (64 - decalage);
    return _bzhi_u64(bits, static_cast<unsigned>(n));
}

RM_CIBLE_LARGE inline __m256i EstFinLarge(__m256i v) {
    return _mm256_or_si256(
        _mm256_or_si256(_mm256_cmpeq_epi8(v, _mm256_set1_epi8('\r')), _mm256_cmpeq_epi8(v, _mm256_set1_epi8('\n'))),
        _mm256_cmpeq_epi8(v, _mm256_set1_epi8(Sub)));
}

// Balaye with 32-byte vectors: the marks of a block, deposited on its ";"
// (pdep), give the positions of the marked ones directly.
RM_CIBLE_LARGE const char* BalayeLarge(const char* ligne, const char* fin, const std::uint64_t* bornes,
                                        std::size_t limite, std::size_t* sortie, Balayage& etat) {
    const __m256i pv = _mm256_set1_epi8(';');
    const __m256i c31 = _mm256_set1_epi8(31);
    for (const char* p = ligne + etat.vu; p < fin; p += 64) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
        std::uint64_t s = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(a, pv))) |
                          std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(b, pv)))}
                              << 32;
        const __m256i controles = _mm256_or_si256(_mm256_cmpeq_epi8(_mm256_min_epu8(a, c31), a),
                                                  _mm256_cmpeq_epi8(_mm256_min_epu8(b, c31), b));
        std::uint64_t f = 0;
        if (!_mm256_testz_si256(controles, controles)) {
            f = static_cast<std::uint32_t>(_mm256_movemask_epi8(EstFinLarge(a))) |
                std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(EstFinLarge(b)))} << 32;
        }
        const auto reste = static_cast<std::size_t>(fin - p);
        if (reste < 64) {
            s = _bzhi_u64(s, static_cast<unsigned>(reste));
            f = _bzhi_u64(f, static_cast<unsigned>(reste));
        }
        if (f != 0) s &= _blsmsk_u64(f) >> 1; // the ";" before the line end
        if (etat.nseps < limite) {
            const std::size_t compte = static_cast<std::size_t>(_mm_popcnt_u64(s));
            const std::uint64_t q = FenetreLarge(bornes, etat.nseps, compte);
            if (q != 0) {
                // Four at a time, unconditionally: the entries past the
                // last mark are overwritten later or never read.
                const auto base = static_cast<std::size_t>(p - ligne);
                std::size_t* o = sortie + etat.nbornes;
                etat.nbornes += static_cast<std::size_t>(_mm_popcnt_u64(q));
                std::uint64_t d = _pdep_u64(q, s);
                do {
                    o[0] = base + _tzcnt_u64(d);
                    d = _blsr_u64(d);
                    o[1] = base + _tzcnt_u64(d);
                    d = _blsr_u64(d);
                    o[2] = base + _tzcnt_u64(d);
                    d = _blsr_u64(d);
                    o[3] = base + _tzcnt_u64(d);
                    d = _blsr_u64(d);
                    o += 4;
                } while (d != 0);
            }
            etat.nseps += compte;
        }
        if (f != 0) return p + _tzcnt_u64(f);
    }
    etat.vu = static_cast<std::size_t>(fin - ligne);
    return nullptr;
}
#endif

} // namespace

ChampsVoulus::ChampsVoulus(std::vector<std::size_t> numeros) : numeros_(std::move(numeros)) {
    static std::uint64_t plans = 0;
    identite_ = ++plans;
    bornes_.assign(NbChamps() / 64 + 2, 0);
    const auto marque = [&](std::size_t j) { bornes_[j / 64] |= std::uint64_t{1} << (j % 64); };
    // Field i runs from ";" number i - 1 to ";" number i.
    for (const std::size_t i : numeros_) {
        if (i > 0) marque(i - 1);
        marque(i);
    }
    // The rank of a marked ";" among the marked ones, counted from 1; rank 0
    // is the line's start.
    const auto rang = [&](std::size_t j) {
        std::size_t r = 1;
        for (std::size_t k = 0; k < j / 64; ++k) r += static_cast<std::size_t>(__builtin_popcountll(bornes_[k]));
        return r + static_cast<std::size_t>(__builtin_popcountll(bornes_[j / 64] & ((std::uint64_t{1} << (j % 64)) - 1)));
    };
    for (const std::size_t i : numeros_)
        rangs_.push_back({i, static_cast<std::uint32_t>(i == 0 ? 0 : rang(i - 1)), static_cast<std::uint32_t>(rang(i)),
                          static_cast<std::uint32_t>(rangs_.size())});

    bornesSimples_.assign(bornes_.size(), 0);
    suivants_.assign(numeros_.size(), 0);
    const auto marqueSimple = [&](std::size_t j) { bornesSimples_[j / 64] |= std::uint64_t{1} << (j % 64); };
    marqueSimple(0);
    for (std::size_t j = 1; j < numeros_.size(); ++j) {
        suivants_[j] = numeros_[j] == numeros_[j - 1] + 1;
        if (!suivants_[j]) marqueSimple(numeros_[j] - 1);
    }
}

ChampsVoulus ChampsVoulus::Premiers(std::size_t n) {
    std::vector<std::size_t> numeros(n);
    for (std::size_t i = 0; i < n; ++i) numeros[i] = i;
    return ChampsVoulus(std::move(numeros));
}

LecteurExport::LecteurExport(FichierLecture& fichier, std::string nom, std::size_t taille, bool large)
    : fichier_(fichier), nom_(std::move(nom)), tampon_(new char[taille + Marge]()), capacite_(taille),
      large_(large && BalayageLargeDisponible()) {}

bool LecteurExport::Remplit() {
    if (epuise_) return false;
    if (pos_ > 0) {
        std::memmove(tampon_.get(), tampon_.get() + pos_, fin_ - pos_);
        fin_ -= pos_;
        pos_ = 0;
    }
    if (fin_ == capacite_) {
        // A line longer than the buffer: the buffer grows to hold it.
        std::unique_ptr<char[]> plusGrand(new char[capacite_ * 2 + Marge]());
        std::memcpy(plusGrand.get(), tampon_.get(), fin_);
        tampon_ = std::move(plusGrand);
        capacite_ *= 2;
    }
    std::size_t lus = 0;
    const int code = fichier_.Lit(tampon_.get() + fin_, capacite_ - fin_, lus);
    if (code != 0)
        EchecEntreeSortie(code, "LitLigne",
                          "in reading " + nom_ + ", line " + std::to_string(numeroLigne_ + 1));
    fin_ += lus;
    tampon_[fin_] = 0; // the end mark after the last field held
    if (lus == 0) {
        epuise_ = true;
        return false;
    }
    return true;
}

bool LecteurExport::FinExport() {
    if (pos_ == fin_ && !Remplit()) return true;
    return tampon_[pos_] == Sub;
}

std::string_view LecteurExport::LitLigne() {
    static const ChampsVoulus aucun;
    return LitEnregistrement(aucun, aucunChamp_);
}

std::string_view LecteurExport::LitEnregistrement(std::size_t nbChamps, TStringArray& champs) {
    if (premiers_.NbChamps() != nbChamps) premiers_ = ChampsVoulus::Premiers(nbChamps);
    return LitEnregistrement(premiers_, champs);
}

bool LecteurExport::BalayageLargeDisponible() {
#if RM_BALAYAGE_LARGE
    static const bool disponible = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
                                   __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
    return disponible;
#else
    return false;
#endif
}

std::string_view LecteurExport::LitEnregistrement(const ChampsVoulus& voulus) {
    const std::size_t nbChamps = voulus.NbChamps();
    // Entry 0 stands for a ";" just before the line; entry k + 1 is the k-th
    // ";" marked in the plan.
    if (separateurs_.size() < voulus.rangs_.size() * 2 + 8) separateurs_.resize(voulus.rangs_.size() * 2 + 8);
    std::size_t* const seps = separateurs_.data() + 1;
    const std::uint64_t* bornes = voulus.Bornes().empty() ? nullptr : voulus.Bornes().data();
    Balayage etat;
    std::size_t longueur = 0;
    for (;;) {
        const char* ligne = tampon_.get() + pos_;
        const char* fin = tampon_.get() + fin_;
#if RM_BALAYAGE_LARGE
        const char* bout = large_ ? BalayeLarge(ligne, fin, bornes, nbChamps, seps, etat)
                                  : Balaye(ligne, fin, bornes, nbChamps, seps, etat);
#else
        const char* bout = Balaye(ligne, fin, bornes, nbChamps, seps, etat);
#endif
        if (bout != nullptr) {
            longueur = static_cast<std::size_t>(bout - ligne);
            break;
        }
        if (!Remplit()) {
            longueur = etat.vu; // the last line, with no line end after it
            break;
        }
    }
    // Past the text: CR LF, LF or a lone CR is consumed; a 26 stays for the
    // end-of-export test.
    std::size_t apres = longueur;
    if (pos_ + apres < fin_) {
        const char c = tampon_[pos_ + apres];
        if (c == '\n') {
            ++apres;
        } else if (c == '\r') {
            ++apres;
            if (pos_ + apres == fin_) Remplit(); // keeps the line at pos_
            if (pos_ + apres < fin_ && tampon_[pos_ + apres] == '\n') ++apres;
        }
    }
    const char* ligne = tampon_.get() + pos_;
    pos_ += apres;
    ++numeroLigne_;

    const std::size_t nseps = etat.nseps < nbChamps ? etat.nseps : nbChamps;
    presents_ = nseps + 1 < nbChamps ? nseps + 1 : nbChamps;
    // The last field of a line short of ";" ends with the line, where its
    // marked ";" would have come next.
    std::size_t* const bords = separateurs_.data();
    bords[0] = static_cast<std::size_t>(-1);
    if (nseps < nbChamps) bords[etat.nbornes + 1] = longueur;
    return {ligne, longueur};
}

bool LecteurExport::LitEnregistrementSimple(const ChampsVoulus& voulus, std::string_view& champ0, Lecture* lectures) {
    const std::vector<std::size_t>& numeros = voulus.numeros_;
    if (numeros.size() < 2 || numeros[0] != 0) return false;
    const std::size_t dernier = numeros.back();
    if (separateurs_.size() < numeros.size() + 8) separateurs_.resize(numeros.size() + 8);
    std::size_t* const marques = separateurs_.data();
    const char* const ligne = tampon_.get() + pos_;
    const char* const fin = tampon_.get() + fin_;
    // Counts the line's ";" up to the last field asked for and finds the line
    // end; the marked ";" are where the parts of the record read begin.
    Balayage etat;
#if RM_BALAYAGE_LARGE
    const char* const bout = large_ ? BalayeLarge(ligne, fin, voulus.bornesSimples_.data(), dernier, marques, etat)
                                    : Balaye(ligne, fin, voulus.bornesSimples_.data(), dernier, marques, etat);
#else
    const char* const bout = Balaye(ligne, fin, voulus.bornesSimples_.data(), dernier, marques, etat);
#endif
    if (bout == nullptr || etat.nseps < dernier) return false; // not all held, or a record too short
    std::size_t longueur = static_cast<std::size_t>(bout - ligne);
    if (*bout == '\n') ++longueur;
    else if (*bout == '\r' && bout + 1 < fin) longueur += bout[1] == '\n' ? 2 : 1;
    else return false; // a 26, or a CR whose LF may still be in the file

    champ0 = std::string_view(ligne, marques[0]);
    if (!conversions_) conversions_ = std::make_unique<Conversion[]>(NbConversions);
    Conversion* const conversions = conversions_.get();
    const char* p = ligne + marques[0] + 1;
    std::size_t marque = 1;
    for (std::size_t j = 1; j < numeros.size(); ++j) {
        if (voulus.suivants_[j] == 0) p = ligne + marques[marque++] + 1;
        Lecture& l = lectures[j];
        // The field's length when it ends within 8 bytes: the first ";" or
        // byte below 32 (each test is exact up to its first hit).
        std::uint64_t x;
        std::memcpy(&x, p, 8);
        const std::uint64_t pv = x ^ 0x3B3B3B3B3B3B3B3Bu;
        const std::uint64_t bords =
            (((pv - 0x0101010101010101u) & ~pv) | ((x - 0x2020202020202020u) & ~x)) & 0x8080808080808080u;
        const char* apres = nullptr;
        if (bords != 0) {
            const unsigned longueurChamp = static_cast<unsigned>(__builtin_ctzll(bords)) / 8;
            const std::uint64_t texte = x & ((std::uint64_t{1} << (longueurChamp * 8)) - 1);
            apres = p + longueurChamp;
            if (texte == 0x2D2D2D2Du) { // "----"
                l.present = false;
            } else {
                Conversion& c = conversions[(texte * 0x9E3779B97F4A7C15u) >> (64 - BitsConversions)];
                if (c.texte != texte) {
                    double v = 0;
                    if (LitReelSimpleDebut(p, v) != apres) return false;
                    c.texte = texte;
                    c.valeur = v;
                }
                l.present = true;
                l.valeur = c.valeur;
            }
        } else {
            apres = LitReelSimpleDebut(p, l.valeur);
            if (apres == nullptr) return false;
            l.present = true;
        }
        if (*apres != ';' && apres != bout) return false; // more than the number in the field
        p = apres + 1;
    }
    lueSimple_ = longueur;
    return true;
}

void LecteurExport::AccepteEnregistrement() {
    pos_ += lueSimple_;
    lueSimple_ = 0;
    ++numeroLigne_;
}

std::string_view LecteurExport::LitEnregistrement(const ChampsVoulus& voulus, TStringArray& champs) {
    const std::string_view ligne = LitEnregistrement(voulus);
    // The fields not asked for stay empty: while the plan and the list stay
    // the same, an entry is written only for a field asked for, and an entry
    // that the vector adds is empty.
    if (voulus.identite_ != planPrecedent_ || &champs != champsPrecedents_) {
        champs.clear();
        planPrecedent_ = voulus.identite_;
        champsPrecedents_ = &champs;
    }
    const std::size_t presents = presents_;
    champs.resize(presents);
    const std::size_t* const bords = separateurs_.data();
    // Plain pointers: the views written could otherwise alias the vectors'
    // own pointers, which would then be read again for every field.
    std::string_view* const sortie = champs.data();
    const ChampsVoulus::Rang* r = voulus.rangs_.data();
    const ChampsVoulus::Rang* const dernier = r + voulus.rangs_.size();
    for (; r != dernier && r->numero < presents; ++r) {
        const std::size_t debut = bords[r->debut] + 1;
        sortie[r->numero] = std::string_view(ligne.data() + debut, bords[r->fin] - debut);
    }
    return ligne;
}

} // namespace rm
