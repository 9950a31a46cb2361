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
#define RM_CIBLE_LARGE __attribute__((target("avx2,bmi,bmi2,popcnt,sse4.2")))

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

// The walk of a record in its plain form (see LitEnregistrementSimple), in two
// steps. First each window of 64 bytes of the line, up to its end, is seen
// once as two masks, its ";" and its bytes below 32 (line ends, tabs, 26, the
// end mark), and the window of every ";" is noted by the ";"'s number. Then
// each field asked for is found from its number alone, with no search and
// without waiting for the one before: the processor reads several at once.
struct Masques64 {
    std::uint64_t pv;
    std::uint64_t ctl;
};

struct OutilsBase {
    Masques64 Masques(const char* p) const {
#if defined(__SSE2__)
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 48));
        const __m128i pv = _mm_set1_epi8(';');
        return {Masque(_mm_cmpeq_epi8(a, pv), _mm_cmpeq_epi8(b, pv), _mm_cmpeq_epi8(c, pv), _mm_cmpeq_epi8(d, pv)),
                Masque(EstControle(a), EstControle(b), EstControle(c), EstControle(d))};
#else
        Masques64 f{0, 0};
        for (unsigned k = 0; k < 64; ++k) {
            const auto c = static_cast<unsigned char>(p[k]);
            f.pv |= static_cast<std::uint64_t>(c == ';') << k;
            f.ctl |= static_cast<std::uint64_t>(c < 32) << k;
        }
        return f;
#endif
    }
    static unsigned Compte(std::uint64_t x) { return static_cast<unsigned>(CompteBits(x)); }
    // The low n bits of x, n below 64.
    static std::uint64_t Bas(std::uint64_t x, unsigned n) { return x & ((std::uint64_t{1} << n) - 1); }
    // The position of the lowest bit set, 64 when none is.
    static unsigned Zeros(std::uint64_t x) { return x == 0 ? 64 : static_cast<unsigned>(__builtin_ctzll(x)); }
    // Set bits r and r + 1 of window v's bounds, counted from 0; the window
    // has bit r, and bit r + 1 when it has more. Without a deposit
    // instruction the bits before r are cleared one by one, from where the
    // previous call stopped when it was in the same window and before r:
    // the fields asked for come in order, so this counts each bit once.
    std::uint64_t Paire(const std::uint64_t* bornes, unsigned v, unsigned r) {
        if (v != v_ || r < r_) {
            v_ = v;
            r_ = 0;
            reste_ = bornes[v];
        }
        for (; r_ < r; ++r_) reste_ &= reste_ - 1;
        const std::uint64_t premier = reste_ & (0 - reste_), apres = reste_ ^ premier;
        return premier | (apres & (0 - apres));
    }
    unsigned v_ = ~0u, r_ = 0;
    std::uint64_t reste_ = 0;
    // Entries t to t + 63 set to w.
    static void Remplit(std::uint8_t* t, std::uint8_t w) { std::memset(t, w, 64); }
    // A text's entry in the table of conversions.
    static std::size_t Hache(std::uint64_t texte) {
        return static_cast<std::size_t>((texte * 0x9E3779B97F4A7C15u) >> (64 - BitsConversions));
    }
};

// Lines shorter than 256 windows (16 KiB) are walked; a longer one is left to
// the general reading.
constexpr unsigned FenetresMax = 256;

} // namespace

// What the first step notes of a line, kept by the reader from line to line.
struct FenetresLigne {
    std::uint64_t bornes[FenetresMax]; // per window, its ";" and, in the last one, the line's end
    std::uint32_t avant[FenetresMax];  // the ";" before each window
    const char* depart[FenetresMax];   // where each window starts
    std::uint32_t suite[FenetresMax];  // but for the last window, 64 + the offset of the next one's first bound
    std::uint8_t de[FenetresMax * 64]; // the window of each ";", by its number
};

namespace {

template <class Outils>
[[gnu::always_inline]] inline const char* ParcourtSimpleDe(const char* const ligne, const std::uint32_t* const debuts,
                                                           const std::size_t n, FenetresLigne& fl,
                                                           Conversion* const conversions, std::string_view& champ0,
                                                           Lecture* const lectures) {
    Outils outils;
    std::uint32_t total = 0;
    unsigned fin = 0;
    for (unsigned w = 0;; ++w) {
        if (w == FenetresMax) return nullptr;
        const Masques64 f = outils.Masques(ligne + std::size_t{64} * w);
        fl.avant[w] = total;
        fl.depart[w] = ligne + std::size_t{64} * w;
        outils.Remplit(fl.de + total, static_cast<std::uint8_t>(w));
        if (f.ctl != 0) {
            const auto e = static_cast<unsigned>(__builtin_ctzll(f.ctl));
            const std::uint64_t s = Outils::Bas(f.pv, e);
            total += Outils::Compte(s);
            fl.bornes[w] = s | std::uint64_t{1} << e;
            if (w > 0) fl.suite[w - 1] = 64 + Outils::Zeros(fl.bornes[w]);
            fin = 64 * w + e;
            break;
        }
        fl.bornes[w] = f.pv;
        if (w > 0) fl.suite[w - 1] = 64 + Outils::Zeros(f.pv);
        total += Outils::Compte(f.pv);
    }
    if (total < debuts[n - 1] + 1) return nullptr; // short of a field asked for
    const unsigned v0 = fl.de[0];
    champ0 = std::string_view(ligne, 64 * v0 + Outils::Zeros(fl.bornes[v0]));
    for (std::size_t j = 1; j < n; ++j) {
        // The field follows ";" number k, in window v, and ends at the next
        // bound: in the same window, or the first of the next.
        const std::uint32_t k = debuts[j];
        const unsigned v = fl.de[k];
        const std::uint64_t d = outils.Paire(fl.bornes, v, k - fl.avant[v]);
        const std::uint64_t d2 = d & (d - 1);
        const unsigned debut = Outils::Zeros(d) + 1;
        const unsigned bout = d2 != 0 ? Outils::Zeros(d2) : fl.suite[v];
        const char* const p = fl.depart[v] + debut;
        const unsigned longueur = bout - debut;
        Lecture& l = lectures[j];
        if (longueur <= 7) {
            std::uint64_t x;
            std::memcpy(&x, p, 8);
            const std::uint64_t texte = Outils::Bas(x, longueur * 8);
            Conversion& connue = conversions[Outils::Hache(texte)];
            if (connue.texte != texte) {
                Lecture lue{true, 0.0};
                if (texte == 0x2D2D2D2Du) lue = LectureAbsente; // "----"
                else if (LitReelSimpleDebut(p, lue.valeur) != p + longueur) return nullptr;
                connue.texte = texte;
                connue.lecture = lue;
            }
            std::memcpy(&l, &connue.lecture, sizeof l);
        } else {
            if (LitReelSimpleDebut(p, l.valeur) != p + longueur) return nullptr;
            l.present = true;
        }
    }
    return ligne + fin;
}

const char* ParcourtSimple(const char* ligne, const std::uint32_t* debuts, std::size_t n, FenetresLigne& fl,
                           Conversion* conversions, std::string_view& champ0, Lecture* lectures) {
    return ParcourtSimpleDe<OutilsBase>(ligne, debuts, n, fl, conversions, champ0, lectures);
}

#if RM_BALAYAGE_LARGE
struct OutilsLarge {
    RM_CIBLE_LARGE static inline std::uint64_t Masque(__m256i x, __m256i y) {
        return static_cast<std::uint32_t>(_mm256_movemask_epi8(x)) |
               std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(y))} << 32;
    }
    // Made once per walk, so that the constants stay in registers.
    RM_CIBLE_LARGE OutilsLarge() : pv(_mm256_set1_epi8(';')), c31(_mm256_set1_epi8(31)) {}
    __m256i pv, c31;
    RM_CIBLE_LARGE inline Masques64 Masques(const char* p) const {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
        return {Masque(_mm256_cmpeq_epi8(a, pv), _mm256_cmpeq_epi8(b, pv)),
                Masque(_mm256_cmpeq_epi8(_mm256_min_epu8(a, c31), a), _mm256_cmpeq_epi8(_mm256_min_epu8(b, c31), b))};
    }
    RM_CIBLE_LARGE static inline unsigned Compte(std::uint64_t x) { return static_cast<unsigned>(_mm_popcnt_u64(x)); }
    RM_CIBLE_LARGE static inline std::uint64_t Bas(std::uint64_t x, unsigned n) { return _bzhi_u64(x, n); }
    RM_CIBLE_LARGE static inline unsigned Zeros(std::uint64_t x) { return static_cast<unsigned>(_tzcnt_u64(x)); }
    RM_CIBLE_LARGE static inline std::uint64_t Paire(const std::uint64_t* bornes, unsigned v, unsigned r) {
        return _pdep_u64(std::uint64_t{3} << r, bornes[v]);
    }
    RM_CIBLE_LARGE static inline std::size_t Hache(std::uint64_t texte) {
        return static_cast<std::size_t>(_mm_crc32_u64(0, texte) & ((std::uint64_t{1} << BitsConversions) - 1));
    }
    RM_CIBLE_LARGE static inline void Remplit(std::uint8_t* t, std::uint8_t w) {
        const __m256i v = _mm256_set1_epi8(static_cast<char>(w));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(t), v);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(t + 32), v);
    }
};

RM_CIBLE_LARGE const char* ParcourtSimpleLarge(const char* ligne, const std::uint32_t* debuts, std::size_t n,
                                               FenetresLigne& fl, Conversion* conversions, std::string_view& champ0,
                                               Lecture* lectures) {
    return ParcourtSimpleDe<OutilsLarge>(ligne, debuts, n, fl, conversions, champ0, lectures);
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

    debuts_.assign(numeros_.size(), 0);
    for (std::size_t j = 1; j < numeros_.size(); ++j) debuts_[j] = static_cast<std::uint32_t>(numeros_[j] - 1);
}

ChampsVoulus ChampsVoulus::Premiers(std::size_t n) {
    std::vector<std::size_t> numeros(n);
    for (std::size_t i = 0; i < n; ++i) numeros[i] = i;
    return ChampsVoulus(std::move(numeros));
}

LecteurExport::LecteurExport(FichierLecture& fichier, std::string nom, std::size_t taille, bool large)
    : fichier_(fichier), nom_(std::move(nom)), tampon_(new char[taille + Marge]()), capacite_(taille),
      large_(large && BalayageLargeDisponible()) {}

LecteurExport::~LecteurExport() = default;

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
                                   __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt") &&
                                   __builtin_cpu_supports("sse4.2");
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
    if (pause_ > 0) {
        --pause_;
        return false;
    }
    if (EssaieSimple(voulus, champ0, lectures)) {
        refusSuivis_ = 0;
        return true;
    }
    // An export whose every record leaves the plain form (a column written
    // with spaces, say) would pay for a useless try on each: after a few in a
    // row, the next lines go to the general reading at once.
    if (++refusSuivis_ == RefusAvantPause) {
        refusSuivis_ = 0;
        pause_ = LignesEnPause;
    }
    return false;
}

bool LecteurExport::EssaieSimple(const ChampsVoulus& voulus, std::string_view& champ0, Lecture* lectures) {
    const std::vector<std::size_t>& numeros = voulus.numeros_;
    if (numeros.size() < 2 || numeros[0] != 0) return false;
    if (!conversions_) {
        conversions_ = std::make_unique<Conversion[]>(std::size_t{1} << BitsConversions);
        fenetres_ = std::make_unique<FenetresLigne>();
    }
    const char* const ligne = tampon_.get() + pos_;
    const char* const fin = tampon_.get() + fin_;
    const std::uint32_t* const debuts = voulus.debuts_.data();
#if RM_BALAYAGE_LARGE
    const char* const bout =
        large_ ? ParcourtSimpleLarge(ligne, debuts, numeros.size(), *fenetres_, conversions_.get(), champ0, lectures)
               : ParcourtSimple(ligne, debuts, numeros.size(), *fenetres_, conversions_.get(), champ0, lectures);
#else
    const char* const bout = ParcourtSimple(ligne, debuts, numeros.size(), *fenetres_, conversions_.get(), champ0, lectures);
#endif
    if (bout == nullptr) return false;
    std::size_t longueur = static_cast<std::size_t>(bout - ligne);
    if (*bout == '\n') ++longueur;
    else if (*bout == '\r' && bout + 1 < fin) longueur += bout[1] == '\n' ? 2 : 1;
    else return false; // another byte below 32, the end of the bytes held, or a CR whose LF may follow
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
