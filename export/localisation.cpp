#include "export/champs.hpp"

#include "export/jeux.hpp"

#include "platform/processeur.hpp"

namespace rm {

bool ParcoursDisponible(Parcours jeu) {
    switch (jeu) {
    case Parcours::Meilleur:
    case Parcours::Portable: return true;
    case Parcours::Sse2: return RM_JEU_SSE2 != 0;
    case Parcours::Avx2:
#if RM_JEU_AVX2
    {
        static const bool disponible = ProcesseurLarge();
        return disponible;
    }
#else
        return false;
#endif
    }
    return false;
}

Parcours ParcoursEffectif(Parcours jeu) {
    if (jeu == Parcours::Meilleur) {
        for (const Parcours p : {Parcours::Avx2, Parcours::Sse2})
            if (ParcoursDisponible(p)) return p;
        return Parcours::Portable;
    }
    return ParcoursDisponible(jeu) ? jeu : Parcours::Portable;
}

ChampsVoulus::ChampsVoulus(std::vector<std::size_t> numeros) : numeros_(std::move(numeros)) {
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
        for (std::size_t k = 0; k < j / 64; ++k) r += jeux::BitsPortables::Compte(bornes_[k]);
        return r + jeux::BitsPortables::Compte(jeux::BitsPortables::Bas(bornes_[j / 64], j % 64));
    };
    for (const std::size_t i : numeros_)
        rangs_.push_back({i, static_cast<std::uint32_t>(i == 0 ? 0 : rang(i - 1)), static_cast<std::uint32_t>(rang(i))});
}

ChampsVoulus ChampsVoulus::Premiers(std::size_t n) {
    std::vector<std::size_t> numeros(n);
    for (std::size_t i = 0; i < n; ++i) numeros[i] = i;
    return ChampsVoulus(std::move(numeros));
}

void PrepareLocalisation(const ChampsVoulus& voulus, ChampsLocalises& locales) {
    // Room for every mark, the line's start and end, and the three entries
    // that a deposit of four at a time may write past the last mark.
    const std::size_t place = voulus.Rangs().size() * 2 + 8;
    if (locales.bords.size() < place) locales.bords.resize(place);
}

namespace {

// Bits debut to debut + n - 1 (n at most 64) of a bit table, as the low bits
// of the result. The table has a word to spare after the last bit asked for.
template <class Jeu>
[[gnu::always_inline]] inline std::uint64_t Fenetre(const std::uint64_t* table, std::size_t debut, unsigned n) {
    const std::size_t mot = debut / 64, decalage = debut % 64;
    std::uint64_t bits = table[mot] >> decalage;
    if (decalage != 0) bits |= table[mot + 1] << (64 - decalage);
    return Jeu::Bas(bits, n);
}

// The one scan, for every instruction set: each block's ";" before the line
// end are counted, and the marks of the block, deposited on its ";", give
// the offsets of the marked ones directly.
template <class Jeu>
[[gnu::always_inline]] inline const char* LocaliseAvec(const char* ligne, const char* fin,
                                                       const std::uint64_t* bornes, std::size_t limite,
                                                       std::size_t* sortie, Balayage& etat) {
    const Jeu jeu;
    for (const char* p = ligne + etat.vu; p < fin; p += 64) {
        const jeux::Masques m = jeu.Examine(p);
        // Control bytes are rare inside a record: the exact line-end test
        // runs only on a block that has one.
        std::uint64_t s = m.pv;
        std::uint64_t f = m.ctl != 0 ? jeu.Fins(p) : 0;
        const auto reste = static_cast<std::size_t>(fin - p);
        if (reste < 64) {
            s = Jeu::Bas(s, static_cast<unsigned>(reste));
            f = Jeu::Bas(f, static_cast<unsigned>(reste));
        }
        if (f != 0) s &= (f ^ (f - 1)) >> 1; // the ";" before the line end
        if (etat.nseps < limite) {
            const unsigned compte = Jeu::Compte(s);
            const std::uint64_t q = Fenetre<Jeu>(bornes, etat.nseps, compte);
            if (q != 0) {
                // Four at a time, unconditionally: the entries past the last
                // mark are overwritten later or never read.
                const auto base = static_cast<std::size_t>(p - ligne);
                std::size_t* o = sortie + etat.nbornes;
                etat.nbornes += Jeu::Compte(q);
                std::uint64_t d = Jeu::Depose(q, s);
                do {
                    for (int k = 0; k < 4; ++k) {
                        o[k] = base + Jeu::Zeros(d);
                        d &= d - 1;
                    }
                    o += 4;
                } while (d != 0);
            }
            etat.nseps += compte;
        }
        if (f != 0) return p + Jeu::Zeros(f);
    }
    etat.vu = static_cast<std::size_t>(fin - ligne);
    return nullptr;
}

const char* LocalisePortable(const char* l, const char* f, const std::uint64_t* b, std::size_t n, std::size_t* s,
                             Balayage& e) {
    return LocaliseAvec<jeux::JeuPortable>(l, f, b, n, s, e);
}
#if RM_JEU_SSE2
const char* LocaliseSse2(const char* l, const char* f, const std::uint64_t* b, std::size_t n, std::size_t* s,
                         Balayage& e) {
    return LocaliseAvec<jeux::JeuSse2>(l, f, b, n, s, e);
}
#endif
#if RM_JEU_AVX2
RM_CIBLE_AVX2 const char* LocaliseAvx2(const char* l, const char* f, const std::uint64_t* b, std::size_t n,
                                       std::size_t* s, Balayage& e) {
    return LocaliseAvec<jeux::JeuAvx2>(l, f, b, n, s, e);
}
#endif

} // namespace

const char* LocaliseChamps(Parcours jeu, const char* ligne, const char* fin, const ChampsVoulus& voulus,
                           ChampsLocalises& locales, Balayage& etat) {
    const std::uint64_t* bornes = voulus.Bornes().data();
    std::size_t* sortie = locales.bords.data() + 1;
    switch (jeu) {
#if RM_JEU_AVX2
    case Parcours::Avx2: return LocaliseAvx2(ligne, fin, bornes, voulus.NbChamps(), sortie, etat);
#endif
#if RM_JEU_SSE2
    case Parcours::Sse2: return LocaliseSse2(ligne, fin, bornes, voulus.NbChamps(), sortie, etat);
#endif
    default: return LocalisePortable(ligne, fin, bornes, voulus.NbChamps(), sortie, etat);
    }
}

void FinitLocalisation(const ChampsVoulus& voulus, const Balayage& etat, std::size_t longueur,
                       ChampsLocalises& locales) {
    const std::size_t nbChamps = voulus.NbChamps();
    const std::size_t nseps = etat.nseps < nbChamps ? etat.nseps : nbChamps;
    locales.presents = nseps + 1 < nbChamps ? nseps + 1 : nbChamps;
    // The last field of a line short of ";" ends with the line, where its
    // marked ";" would have come next.
    locales.bords[0] = static_cast<std::size_t>(-1);
    if (nseps < nbChamps) locales.bords[etat.nbornes + 1] = longueur;
}

} // namespace rm
