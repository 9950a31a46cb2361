// The scan that locates a line's end and the fields asked for in it, for
// every instruction set, with what it needs around it: the room it writes
// into and the line's length where it falls short.
#include "export/rapide/jeux_instructions.hpp"

namespace rm {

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
struct Localise {
    template <class Jeu>
    [[gnu::always_inline]] static const char* Avec(const char* ligne, const char* fin, const std::uint64_t* bornes,
                                                   std::size_t limite, std::size_t* sortie, Balayage& etat) {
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
};

} // namespace

void PrepareLocalisation(const ChampsVoulus& voulus, ChampsLocalises& locales) {
    // Room for every mark, the line's start and end, and the three entries
    // that a deposit of four at a time may write past the last mark.
    const std::size_t place = voulus.Rangs().size() * 2 + 8;
    if (locales.bords.size() < place) locales.bords.resize(place);
}

const char* LocaliseChamps(JeuInstructions jeu, const char* ligne, const char* fin, const ChampsVoulus& voulus,
                           ChampsLocalises& locales, Balayage& etat) {
    return jeux::SelonJeu<Localise>(jeu, ligne, fin, voulus.Bornes().data(), voulus.NbChamps(),
                                    locales.bords.data() + 1, etat);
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
