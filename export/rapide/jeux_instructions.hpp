// The instruction sets a line is scanned with, one provider each: how a
// block of 64 bytes becomes bit masks (bit k for byte k), and the bit
// operations the scans do on them. The scans are written once, as templates
// over a provider, and reached through the one dispatch, SelonJeu. Only the
// fast way's own files include this.
#pragma once

#include "export/rapide/voie_rapide.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#define RM_JEU_SSE2 1
#else
#define RM_JEU_SSE2 0
#endif

// The AVX2 set needs x86-64 and a compiler that builds code for a processor
// feature chosen at run time.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define RM_JEU_AVX2 1
#define RM_CIBLE_AVX2 __attribute__((target("avx2,bmi,bmi2,popcnt,sse4.2")))
#else
#define RM_JEU_AVX2 0
#define RM_CIBLE_AVX2
#endif

namespace rm::jeux {

inline constexpr char Sub = 26; // Ctrl-Z: the end of the file

// A block's ";" and its bytes below 32 (line ends, tabs, 26, the end mark).
struct Masques {
    std::uint64_t pv;
    std::uint64_t ctl;
};

// The bit operations in plain code, for the sets that have no instruction
// of their own for them.
struct BitsPortables {
    // The number of bits set. x86-64's baseline has no popcount instruction,
    // and the compiler's fallback is a library call; this is a dozen steps.
    static unsigned Compte(std::uint64_t x) {
        x -= (x >> 1) & 0x5555555555555555u;
        x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
        x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0fu;
        return static_cast<unsigned>((x * 0x0101010101010101u) >> 56);
    }
    // The low n bits of x, n at most 64.
    static std::uint64_t Bas(std::uint64_t x, unsigned n) {
        return n >= 64 ? x : x & ((std::uint64_t{1} << n) - 1);
    }
    // The position of the lowest bit set, 64 when none is.
    static unsigned Zeros(std::uint64_t x) { return x == 0 ? 64 : static_cast<unsigned>(__builtin_ctzll(x)); }
    // The low bits of q deposited, in order, on the bits set in s (pdep).
    static std::uint64_t Depose(std::uint64_t q, std::uint64_t s) {
        std::uint64_t d = 0;
        for (; q != 0 && s != 0; q >>= 1, s &= s - 1)
            if ((q & 1) != 0) d |= s & (0 - s);
        return d;
    }
    // Entries t to t + 63 set to w.
    static void Remplit(std::uint8_t* t, std::uint8_t w) { std::memset(t, w, 64); }
    // A short text's entry among 2^bits.
    static std::size_t Hache(std::uint64_t cle, unsigned bits) {
        return static_cast<std::size_t>((cle * 0x9E3779B97F4A7C15u) >> (64 - bits));
    }
};

// Plain code, byte by byte: for processors of any kind.
struct JeuPortable : BitsPortables {
    Masques Examine(const char* p) const {
        Masques m{0, 0};
        for (unsigned k = 0; k < 64; ++k) {
            const auto c = static_cast<unsigned char>(p[k]);
            m.pv |= static_cast<std::uint64_t>(c == ';') << k;
            m.ctl |= static_cast<std::uint64_t>(c < 32) << k;
        }
        return m;
    }
    // The line ends among a block's bytes: CR, LF and 26.
    std::uint64_t Fins(const char* p) const {
        std::uint64_t f = 0;
        for (unsigned k = 0; k < 64; ++k) f |= static_cast<std::uint64_t>(p[k] == '\r' || p[k] == '\n' || p[k] == Sub) << k;
        return f;
    }
};

#if RM_JEU_SSE2
// 16-byte vectors: the x86-64 baseline.
struct JeuSse2 : BitsPortables {
    static std::uint64_t Masque(__m128i a, __m128i b, __m128i c, __m128i d) {
        return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(a))) |
               static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(b))) << 16 |
               static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(c))) << 32 |
               static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(d))) << 48;
    }
    static __m128i Charge(const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
    static __m128i Controle(__m128i v) { return _mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(31)), v); }
    static __m128i Egal(__m128i v, char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); }
    static __m128i Fin(__m128i v) { return _mm_or_si128(_mm_or_si128(Egal(v, '\r'), Egal(v, '\n')), Egal(v, Sub)); }
    Masques Examine(const char* p) const {
        const __m128i a = Charge(p), b = Charge(p + 16), c = Charge(p + 32), d = Charge(p + 48);
        return {Masque(Egal(a, ';'), Egal(b, ';'), Egal(c, ';'), Egal(d, ';')),
                Masque(Controle(a), Controle(b), Controle(c), Controle(d))};
    }
    std::uint64_t Fins(const char* p) const {
        return Masque(Fin(Charge(p)), Fin(Charge(p + 16)), Fin(Charge(p + 32)), Fin(Charge(p + 48)));
    }
};
#endif

#if RM_JEU_AVX2
// 32-byte vectors with BMI1, BMI2, POPCNT and SSE4.2's crc32.
struct JeuAvx2 {
    // Made once per scan, so that the constants stay in registers.
    RM_CIBLE_AVX2 JeuAvx2() : pv_(_mm256_set1_epi8(';')), c31_(_mm256_set1_epi8(31)) {}
    RM_CIBLE_AVX2 static std::uint64_t Masque(__m256i x, __m256i y) {
        return static_cast<std::uint32_t>(_mm256_movemask_epi8(x)) |
               std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(y))} << 32;
    }
    RM_CIBLE_AVX2 static __m256i Charge(const char* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
    RM_CIBLE_AVX2 __m256i Controle(__m256i v) const { return _mm256_cmpeq_epi8(_mm256_min_epu8(v, c31_), v); }
    RM_CIBLE_AVX2 static __m256i Fin(__m256i v) {
        return _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(v, _mm256_set1_epi8('\r')),
                                               _mm256_cmpeq_epi8(v, _mm256_set1_epi8('\n'))),
                               _mm256_cmpeq_epi8(v, _mm256_set1_epi8(Sub)));
    }
    RM_CIBLE_AVX2 Masques Examine(const char* p) const {
        const __m256i a = Charge(p), b = Charge(p + 32);
        return {Masque(_mm256_cmpeq_epi8(a, pv_), _mm256_cmpeq_epi8(b, pv_)), Masque(Controle(a), Controle(b))};
    }
    RM_CIBLE_AVX2 std::uint64_t Fins(const char* p) const { return Masque(Fin(Charge(p)), Fin(Charge(p + 32))); }
    RM_CIBLE_AVX2 static unsigned Compte(std::uint64_t x) { return static_cast<unsigned>(_mm_popcnt_u64(x)); }
    RM_CIBLE_AVX2 static std::uint64_t Bas(std::uint64_t x, unsigned n) { return _bzhi_u64(x, n); }
    RM_CIBLE_AVX2 static unsigned Zeros(std::uint64_t x) { return static_cast<unsigned>(_tzcnt_u64(x)); }
    RM_CIBLE_AVX2 static std::uint64_t Depose(std::uint64_t q, std::uint64_t s) { return _pdep_u64(q, s); }
    RM_CIBLE_AVX2 static void Remplit(std::uint8_t* t, std::uint8_t w) {
        const __m256i v = _mm256_set1_epi8(static_cast<char>(w));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(t), v);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(t + 32), v);
    }
    RM_CIBLE_AVX2 static std::size_t Hache(std::uint64_t cle, unsigned bits) {
        return static_cast<std::size_t>(_mm_crc32_u64(0, cle) & ((std::uint64_t{1} << bits) - 1));
    }

private:
    __m256i pv_, c31_;
};
#endif

// The one dispatch from a set to its provider: SelonJeu<Travail>(jeu, a...)
// gives Travail::Avec<Provider>(a...), built for that set. Travail::Avec must
// be always inline, so that its body is compiled into the set's own function.
template <class Travail, class... A>
auto AvecPortable(A&&... a) {
    return Travail::template Avec<JeuPortable>(static_cast<A&&>(a)...);
}
#if RM_JEU_SSE2
template <class Travail, class... A>
auto AvecSse2(A&&... a) {
    return Travail::template Avec<JeuSse2>(static_cast<A&&>(a)...);
}
#endif
#if RM_JEU_AVX2
template <class Travail, class... A>
RM_CIBLE_AVX2 auto AvecAvx2(A&&... a) {
    return Travail::template Avec<JeuAvx2>(static_cast<A&&>(a)...);
}
#endif

template <class Travail, class... A>
auto SelonJeu(JeuInstructions jeu, A&&... a) {
    switch (jeu) {
#if RM_JEU_AVX2
    case JeuInstructions::Avx2: return AvecAvx2<Travail>(static_cast<A&&>(a)...);
#endif
#if RM_JEU_SSE2
    case JeuInstructions::Sse2: return AvecSse2<Travail>(static_cast<A&&>(a)...);
#endif
    default: return AvecPortable<Travail>(static_cast<A&&>(a)...);
    }
}

} // namespace rm::jeux
