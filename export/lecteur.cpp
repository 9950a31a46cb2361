#include "export/lecteur.hpp"

#include "export/echec.hpp"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rm {

namespace {

constexpr char Sub = 26; // Ctrl-Z: the end of the file

inline bool EstFinLigne(char c) { return c == '\r' || c == '\n' || c == Sub; }

// Scans [p, f) once for the line's end and, while fewer than limite are held,
// for ";" (whose offsets from ligne go into seps). Gives the position of the
// first CR, LF or 26, or f when there is none.
const char* Balaye(const char* ligne, const char* p, const char* f, std::size_t* seps, std::size_t& nseps,
                   std::size_t limite) {
#if defined(__SSE2__)
    const __m128i pointVirgule = _mm_set1_epi8(';');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i sub = _mm_set1_epi8(Sub);
    while (f - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i fins = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)),
                                          _mm_cmpeq_epi8(v, sub));
        const unsigned masqueFin = static_cast<unsigned>(_mm_movemask_epi8(fins));
        if (nseps < limite) {
            unsigned masqueSep = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, pointVirgule)));
            if (masqueFin != 0) masqueSep &= (masqueFin & (0u - masqueFin)) - 1;
            while (masqueSep != 0 && nseps < limite) {
                seps[nseps++] = static_cast<std::size_t>(p - ligne) + static_cast<unsigned>(__builtin_ctz(masqueSep));
                masqueSep &= masqueSep - 1;
            }
        }
        if (masqueFin != 0) return p + __builtin_ctz(masqueFin);
        p += 16;
    }
#endif
    for (; p < f; ++p) {
        if (EstFinLigne(*p)) return p;
        if (*p == ';' && nseps < limite) seps[nseps++] = static_cast<std::size_t>(p - ligne);
    }
    return f;
}

} // namespace

LecteurExport::LecteurExport(FichierLecture& fichier, std::string nom, std::size_t taille)
    : fichier_(fichier), nom_(std::move(nom)), tampon_(new char[taille]), capacite_(taille) {}

bool LecteurExport::Remplit() {
    if (epuise_) return false;
    if (pos_ > 0) {
        std::memmove(tampon_.get(), tampon_.get() + pos_, fin_ - pos_);
        fin_ -= pos_;
        pos_ = 0;
    }
    if (fin_ == capacite_) {
        // A line longer than the buffer: the buffer grows to hold it.
        std::unique_ptr<char[]> plusGrand(new char[capacite_ * 2]);
        std::memcpy(plusGrand.get(), tampon_.get(), fin_);
        tampon_ = std::move(plusGrand);
        capacite_ *= 2;
    }
    std::size_t lus = 0;
    const int code = fichier_.Lit(tampon_.get() + fin_, capacite_ - fin_, lus);
    if (code != 0)
        EchecEntreeSortie(code, "LitLigne",
                          "in reading " + nom_ + ", line " + std::to_string(numeroLigne_ + 1));
    if (lus == 0) {
        epuise_ = true;
        return false;
    }
    fin_ += lus;
    return true;
}

bool LecteurExport::FinExport() {
    if (pos_ == fin_ && !Remplit()) return true;
    return tampon_[pos_] == Sub;
}

std::string_view LecteurExport::LitLigne() {
    return LitEnregistrement(0, aucunChamp_);
}

std::string_view LecteurExport::LitEnregistrement(std::size_t nbChamps, TStringArray& champs) {
    if (separateurs_.size() < nbChamps) separateurs_.resize(nbChamps);
    std::size_t nseps = 0;
    std::size_t vu = 0; // bytes of the line already scanned
    std::size_t longueur = 0;
    for (;;) {
        const char* ligne = tampon_.get() + pos_;
        const char* fin = tampon_.get() + fin_;
        const char* bout = Balaye(ligne, ligne + vu, fin, separateurs_.data(), nseps, nbChamps);
        if (bout != fin) {
            longueur = static_cast<std::size_t>(bout - ligne);
            break;
        }
        vu = fin_ - pos_;
        if (!Remplit()) {
            longueur = vu; // the last line, with no line end after it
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

    champs.clear();
    std::size_t debut = 0;
    for (std::size_t k = 0; k < nseps; ++k) {
        champs.emplace_back(ligne + debut, separateurs_[k] - debut);
        debut = separateurs_[k] + 1;
    }
    if (champs.size() < nbChamps) champs.emplace_back(ligne + debut, longueur - debut);
    return {ligne, longueur};
}

} // namespace rm
