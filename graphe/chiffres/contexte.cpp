/*
 * Sets a month beside the earlier ones: comparisons, records, counts of days at thresholds and
 * reference values for the panels. FiguresStation reduces any month, this one or an earlier one,
 * to the same FiguresMois, so that ContexteStation compares like with like. FiguresAnterieures
 * gathers the earlier months per station, in the order of resume.stations, and its result then
 * goes to MetEnContexte, which fills the summary. Figures are kept in tenths throughout, counts of
 * days included, and a figure over zero days means that there is none.
 */
#include "graphe/chiffres/contexte.hpp"

#include "graphe/chiffres/chiffres.hpp"
#include "graphe/chiffres/qualite.hpp"
#include "graphe/modele/mois_anterieurs.hpp"
#include "graphe/textes.hpp"

#include <algorithm>

namespace rm::graphe {

namespace {

// A series' day figures as the month in brief keeps them.
void Garde(const std::vector<std::optional<double>>& v, std::array<std::int32_t, 31>& jours) {
    // Days past the 31st are ignored. A figure outside the range of 32 bits, or not above
    // SansJour, leaves its day untouched, since AuJour reads SansJour as a day without a figure.
    for (std::size_t j = 0; j < v.size() && j < jours.size(); ++j)
        if (const auto f = DixiemesDuJour(v, j); f && *f > SansJour && *f <= INT32_MAX)
            jours[j] = static_cast<std::int32_t>(*f);
}

// The first day of a side of a series that reaches its best figure, among
// its figures beyond doubt and its suspect ones; the sum and days of that
// side on the way. The series is one as it counts: no impossible figure.
struct Parcours {
    // A day of 0 in either one means that no figure of that kind was met.
    JourExtreme dansEchelle, horsEchelle;
    long long somme = 0;
    int jours = 0;
    bool suspect = false; // a suspect figure among those summed
    // The month's best figure, suspect or not, over its days, marked when suspect.
    Chiffre Meilleur() const {
        // Parcourt keeps a suspect best only when it beats the sure one or when there is no sure
        // one, so its presence alone decides here.
        const bool douteux = horsEchelle.jour != 0;
        return {(douteux ? horsEchelle : dansEchelle).dixiemes, jours, douteux};
    }
};
Parcours Parcourt(const std::vector<std::optional<double>>& v, const std::vector<Doute>& hors, bool plusHaut) {
    Parcours p;
    // The comparison is strict, so on a tie the first day reached is kept.
    const auto mieux = [&](long long a, const JourExtreme& e) {
        return e.jour == 0 || (plusHaut ? a > e.dixiemes : a < e.dixiemes);
    };
    for (std::size_t j = 0; j < v.size(); ++j) {
        const auto f = DixiemesDuJour(v, j);
        if (!f) continue;
        p.somme += *f;
        ++p.jours;
        // A day beyond the end of hors counts as not suspect. Suspect figures still enter the sum
        // and the count of days; only the best figures are kept apart.
        p.suspect = p.suspect || (j < hors.size() && hors[j] == Doute::Suspect);
        JourExtreme& e = j < hors.size() && hors[j] == Doute::Suspect ? p.horsEchelle : p.dansEchelle;
        if (mieux(*f, e)) e = {*f, static_cast<int>(j) + 1};
    }
    // With a sure best of 12.0 and a suspect 45.0, both are kept; a suspect 11.0 or 12.0 is
    // cleared, since it changes nothing to the month's best. The suspect mark on the sum stays in
    // either case.
    if (p.horsEchelle.jour != 0 && p.dansEchelle.jour != 0 && !mieux(p.horsEchelle.dixiemes, p.dansEchelle))
        p.horsEchelle = {};
    return p;
}

std::size_t I(Comparee c) { return static_cast<std::size_t>(c); }
std::size_t I(Extremum e) { return static_cast<std::size_t>(e); }

void Temperatures(const Panneau& brut, FiguresMois& f) {
    // Figures are read from the counted panel, but doubts are judged on the raw one. The two are
    // then read at the same series and day indexes, so Comptee must keep the layout of the panel.
    const Panneau p = Comptee(brut);
    const Serie& s = p.series.front();
    const Doutes h = Juge(brut);
    const Parcours haut = Parcourt(s.haut, h.haut.front(), true), bas = Parcourt(s.bas, h.bas.front(), false);
    Garde(s.haut, f.jours.max);
    Garde(s.bas, f.jours.min);
    // Only a day with both a low and a high can mark this mean: a suspect high on a day without a
    // low leaves it unmarked.
    for (std::size_t j = 0; j < s.haut.size() && j < s.bas.size(); ++j)
        if (DixiemesDuJour(s.haut, j) && DixiemesDuJour(s.bas, j))
            f.moyenneSuspecte = f.moyenneSuspecte || h.haut.front()[j] == Doute::Suspect ||
                                h.bas.front()[j] == Doute::Suspect;
    // Without a high, the entries of that side stay at zero days, which ContexteStation takes as
    // no figure.
    if (haut.jours > 0) {
        f.chiffres[I(Comparee::MoyenneMax)] = {Moyenne(haut.somme, haut.jours), haut.jours, haut.suspect};
        f.extremes[I(Extremum::MaxMax)] = haut.dansEchelle;
        f.douteux[I(Extremum::MaxMax)] = haut.horsEchelle;
        // This figure may be the suspect one, with its mark, while the extreme above stays the
        // best beyond doubt; the records need the two apart.
        f.chiffres[I(Comparee::MaxMax)] = haut.Meilleur();
    }
    if (bas.jours > 0) {
        f.chiffres[I(Comparee::MoyenneMin)] = {Moyenne(bas.somme, bas.jours), bas.jours, bas.suspect};
        f.extremes[I(Extremum::MinMin)] = bas.dansEchelle;
        f.douteux[I(Extremum::MinMin)] = bas.horsEchelle;
        f.chiffres[I(Comparee::MinMin)] = bas.Meilleur();
        // The mark is set only by a suspect low that is itself counted as frost: a suspect low of
        // 15.0 changes nothing to the count.
        long long gel = 0;
        bool gelSuspect = false;
        for (std::size_t j = 0; j < s.bas.size(); ++j)
            if (const auto v = DixiemesDuJour(s.bas, j); v && *v <= 0) {
                ++gel;
                gelSuspect = gelSuspect || h.bas.front()[j] == Doute::Suspect;
            }
        // A count is stored in tenths like the other figures: 3 frost days are 30, over the days
        // that have a low.
        f.chiffres[I(Comparee::Gel)] = {gel * 10, bas.jours, gelSuspect};
    }
}

void Pluies(const Panneau& brut, FiguresMois& f) {
    const Panneau p = Comptee(brut);
    const Serie& s = p.series.front();
    const Parcours pluie = Parcourt(s.haut, Juge(brut).haut.front(), true);
    Garde(s.haut, f.jours.pluie);
    // Returns before the figures are set, so that a month without a usable rain figure does not
    // pass for one with a total of 0.0 mm.
    if (pluie.jours == 0) return;
    long long jours1 = 0;
    // A rain day is one of 1 mm or more: 0.9 mm is 9 tenths and is not counted, 1.0 mm is.
    for (std::size_t j = 0; j < s.haut.size(); ++j)
        if (const auto v = DixiemesDuJour(s.haut, j)) jours1 += *v >= 10;
    f.chiffres[I(Comparee::Pluie)] = {pluie.somme, pluie.jours};
    f.chiffres[I(Comparee::JoursPluie)] = {jours1 * 10, pluie.jours};
    f.extremes[I(Extremum::PluieJour)] = pluie.dansEchelle;
    f.douteux[I(Extremum::PluieJour)] = pluie.horsEchelle;
}

void Rafales(const Panneau& brut, FiguresMois& f) {
    const Panneau p = Comptee(brut);
    const Doutes h = Juge(brut);
    // The index k is used for both the series and their doubts, so the average wind is skipped
    // inside the loop rather than filtered out before it.
    for (std::size_t k = 0; k < p.series.size(); ++k) {
        if (!EstRafale(p.series[k])) continue;
        const Parcours r = Parcourt(p.series[k].haut, h.haut[k], true);
        f.extremes[I(Extremum::Rafale)] = r.dansEchelle;
        f.douteux[I(Extremum::Rafale)] = r.horsEchelle;
        if (r.jours > 0) f.chiffres[I(Comparee::Rafale)] = r.Meilleur();
    }
}

} // namespace

// A quantity without a panel leaves its figures empty, so a station may have some of them only.
FiguresMois FiguresStation(const ResumeLu& resume, int station) {
    FiguresMois f;
    if (const Panneau* p = PanneauDe(resume, station, Grandeur::Temperature)) Temperatures(*p, f);
    if (const Panneau* p = PanneauDe(resume, station, Grandeur::Pluie)) Pluies(*p, f);
    if (const Panneau* p = PanneauDe(resume, station, Grandeur::Vent)) Rafales(*p, f);
    if (const Panneau* brut = PanneauDe(resume, station, Grandeur::Energie)) {
        const Panneau p = Comptee(*brut);
        Chiffre& e = f.chiffres[I(Comparee::Energie)];
        // Total and days grow together: 1.2, a missing day and 3.4 give 46 tenths over 2 days.
        // With no figure at all the days stay at 0.
        for (std::size_t j = 0; j < p.series.front().haut.size(); ++j)
            if (const auto v = DixiemesDuJour(p.series.front().haut, j)) e = {e.dixiemes + *v, e.jours + 1};
    }
    return f;
}

std::optional<Comptes> ComptesStation(const ResumeLu& resume, int station) {
    const Panneau* brut = PanneauDe(resume, station, Grandeur::Temperature);
    if (brut == nullptr) return std::nullopt;
    const Panneau compte = Comptee(*brut);
    const Panneau* p = &compte;
    const Serie& s = p->series.front();
    Comptes c;
    const Langue l = resume.langue;
    const Doutes doutes = Juge(*brut);
    // The impossible figures are named as left out, whereas the suspect ones listed below remain
    // in the counts.
    c.sans = SansImpossibles(*brut, Impossibles(*brut, doutes), l);
    // The list follows the days, and gives a day's low before its high.
    for (std::size_t j = 0; j < s.haut.size(); ++j)
        for (const bool enHaut : {false, true})
            if (const auto v = DixiemesDuJour(enHaut ? s.haut : s.bas, j); v && doutes.De(0, enHaut, j) == Doute::Suspect) {
                const std::string n = Decimal(*v, 1, l) + (p->unite.empty() ? "" : "\u202f" + p->unite);
                c.avec += (c.avec.empty() ? "" : std::string(Mot(l, Cle::Sep))) + n + " " +
                          Phrase(l, Cle::Le, {Quantieme(l, static_cast<int>(j) + 1)});
            }
    long long chauffage = 0, croissance = 0; // in twentieths: (min. + max.) in tenths is twice the day's mean
    for (std::size_t j = 0; j < s.haut.size(); ++j) {
        const auto bas = DixiemesDuJour(s.bas, j), haut = DixiemesDuJour(s.haut, j);
        // The thresholds are in tenths and nest: a low of -6.0 is -60, which counts both as frost
        // and as a hard frost, below -50. A high of 31.0 likewise counts in both chaleur and
        // forteChaleur.
        if (bas) {
            ++c.joursBas;
            c.gel += *bas <= 0;
            c.fortesGelees += *bas <= -50;
            c.nuitsTropicales += *bas >= 200;
        }
        if (haut) {
            ++c.joursHaut;
            c.sansDegel += *haut <= 0;
            c.chaleur += *haut >= 250;
            c.forteChaleur += *haut >= 300;
        }
        // Each day is held at zero before it is added, so a warm day does not make up for a cold
        // one. A low of 2.0 and a high of 10.0 make 120; 360 - 120 is 240 twentieths, or 12.0
        // degrees below a mean of 18.0, and nothing above a mean of 10.0.
        if (bas && haut) {
            ++c.joursDeux;
            chauffage += std::max(0LL, 360 - (*bas + *haut));
            croissance += std::max(0LL, *bas + *haut - 200);
        }
    }
    // Halves of a tenth rounded up: the sums are never negative.
    c.chauffage = (chauffage + 1) / 2;
    c.croissance = (croissance + 1) / 2;
    return c;
}

} // namespace rm::graphe

namespace rm::graphe {

namespace {

// Numbers the months without a gap across years: January 2026 is 24312 and December 2025 is 24311.
// The month before is then one less, and the same month a year earlier twelve less.
int CleMois(int an, int mois) { return an * 12 + mois - 1; }

// The lowest minimum and the driest month are the records held by the smallest figure.
bool PlusHaut(Recordee r) { return r != Recordee::MinMin && r != Recordee::MoisSec; }

// A month's candidate for a record: a day's extreme beyond doubt (or its
// suspect one, with douteux), or the month's rain over enough days.
std::optional<Record> Candidat(Recordee r, int an, int mois, const FiguresMois& f, bool douteux) {
    // A month's rain needs JoursPourMoyenne days with a figure, or a gauge that was mostly silent
    // would make the driest month. It has no suspect form, and its record has day 0.
    if (r == Recordee::MoisPluvieux || r == Recordee::MoisSec) {
        const Chiffre& pluie = f.chiffres[I(Comparee::Pluie)];
        if (douteux || pluie.jours < JoursPourMoyenne) return std::nullopt;
        return Record{pluie.dixiemes, an, mois, 0};
    }
    // The record's own number is used as the index into arrays filled by Extremum, so both
    // enumerations must number the daily extremes alike.
    const JourExtreme& e = (douteux ? f.douteux : f.extremes)[static_cast<std::size_t>(r)];
    if (e.jour == 0) return std::nullopt;
    return Record{e.dixiemes, an, mois, e.jour};
}

// An equal figure does not beat the holder; with no holder, any candidate does.
bool Bat(Recordee r, const Record& a, const std::optional<Record>& b) {
    return !b || (PlusHaut(r) ? a.dixiemes > b->dixiemes : a.dixiemes < b->dixiemes);
}

// Sets record (and its state) from this month's candidate, after the earlier months'.
void Termine(Recordee r, const std::optional<Record>& ceMois, std::optional<Record>& record, Etat& etat) {
    // Without a candidate the state stays as the caller set it, and on a tie the earlier record
    // keeps its date.
    if (!ceMois) return;
    if (!record) {
        record = ceMois;
        etat = Etat::Premier;
    } else if (Bat(r, *ceMois, record)) {
        record = ceMois;
        etat = Etat::Nouveau;
    } else if (ceMois->dixiemes == record->dixiemes) {
        etat = Etat::Egale;
    }
}

// A month in progress (enCours) has no month's rain yet to be the driest:
// what it has so far only grows. Its rain so far that beats the wettest
// stands whatever the days to come bring.
RecordDossier RecordDe(Recordee r, const FiguresMois& ceMois, int an, int mois,
                       const std::vector<const MoisStation*>& chronologie, bool enCours, bool& anterieur) {
    RecordDossier d{r, {}, {}, Etat::Ancien, Etat::Ancien, {}, {}};
    std::optional<Record> douteuxMois, douteuxTout;
    const auto garde = [&](const std::optional<Record>& c, std::optional<Record>& meilleur) {
        if (c && Bat(r, *c, meilleur)) meilleur = c;
    };
    // The months come oldest first and a tie does not replace the holder, so the oldest month to
    // reach a figure holds the record.
    for (const MoisStation* m : chronologie) {
        const auto c = Candidat(r, m->an, m->mois, m->figures, false);
        const auto h = Candidat(r, m->an, m->mois, m->figures, true);
        // Only a candidate beyond doubt counts as an earlier month, so a past made of suspect
        // figures alone opens no record.
        anterieur = anterieur || c;
        garde(c, d.toutTemps);
        garde(h, douteuxTout);
        if (m->mois == mois) {
            garde(c, d.duMois);
            garde(h, douteuxMois);
        }
    }
    const bool candidat = !(enCours && r == Recordee::MoisSec);
    const std::optional<Record> ceMoisSur = candidat ? Candidat(r, an, mois, ceMois, false) : std::nullopt;
    const std::optional<Record> ceMoisDouteux = candidat ? Candidat(r, an, mois, ceMois, true) : std::nullopt;
    // This month's sure figure must enter the records before the suspect ones are weighed below,
    // so that those are compared with the final records.
    Termine(r, ceMoisSur, d.duMois, d.etatMois);
    Termine(r, ceMoisSur, d.toutTemps, d.etatTout);
    garde(ceMoisDouteux, douteuxMois);
    garde(ceMoisDouteux, douteuxTout);
    // A suspect figure is quoted only when it would beat the record.
    if (douteuxMois && Bat(r, *douteuxMois, d.duMois)) d.douteuxMois = douteuxMois;
    if (douteuxTout && Bat(r, *douteuxTout, d.toutTemps)) d.douteuxTout = douteuxTout;
    return d;
}

} // namespace

namespace {

// A month's figure q over its days 1 to jusqua (the whole month's without
// jusqua): the mean max. and min., the highest max. and lowest min., the
// rain, rain days and frost days from its days, with the whole month's
// suspect mark; none for the gust and the solar energy.
Chiffre AuJour(const FiguresMois& f, std::size_t q, int jusqua) {
    const Comparee c = static_cast<Comparee>(q);
    const bool max = c == Comparee::MoyenneMax || c == Comparee::MaxMax;
    const bool min = c == Comparee::MoyenneMin || c == Comparee::MinMin || c == Comparee::Gel;
    const bool pluie = c == Comparee::Pluie || c == Comparee::JoursPluie;
    // The stored figures serve a whole month; below, they are worked out again from the days kept
    // by Garde.
    if (jusqua <= 0) return f.chiffres[q];
    // The gust and the solar energy are not kept day by day: no figure to the day.
    if (!max && !min && !pluie) return {};
    const std::array<std::int32_t, 31>* jours = max ? &f.jours.max : min ? &f.jours.min : &f.jours.pluie;
    long long somme = 0, compte = 0, extreme = 0;
    int n = 0;
    // Take lows of -2.1, none and 0.0 up to the 3rd: n is 2, the frost count is 2, stored as 20,
    // the lowest is -21 and the mean, -10.5 tenths, rounds to -11.
    for (std::size_t j = 0; j < static_cast<std::size_t>(std::min(jusqua, 31)); ++j) {
        const std::int32_t v = (*jours)[j];
        if (v == SansJour) continue;
        // The first figure met seeds the extreme, since starting from 0 would hide a month whose
        // figures all lie on one side of zero.
        extreme = n == 0 ? v : c == Comparee::MaxMax ? std::max<long long>(extreme, v) : std::min<long long>(extreme, v);
        ++n;
        somme += v;
        compte += c == Comparee::Gel ? v <= 0 : v >= 10;
    }
    if (n == 0) return {};
    const bool suspect = f.chiffres[q].suspect;
    switch (c) {
    case Comparee::MoyenneMax:
    case Comparee::MoyenneMin: return {Moyenne(somme, n), n, suspect};
    case Comparee::MaxMax:
    case Comparee::MinMin: return {extreme, n, suspect};
    case Comparee::Pluie: return {somme, n, suspect};
    default: return {compte * 10, n, suspect};
    }
}

} // namespace

Contexte ContexteStation(const FiguresMois& ceMois, int an, int mois, const std::vector<MoisStation>& anterieurs,
                         int jusqua) {
    Contexte contexte;
    if (anterieurs.empty()) return contexte;
    std::vector<const MoisStation*> chronologie;
    for (const MoisStation& m : anterieurs) chronologie.push_back(&m);
    // Sorts pointers, not the months themselves. RecordDe relies on this order for its ties.
    std::sort(chronologie.begin(), chronologie.end(),
              [](const MoisStation* a, const MoisStation* b) {
                  return CleMois(a->an, a->mois) < CleMois(b->an, b->mois);
              });
    const auto mois_ = [&](int cle) -> const FiguresMois* {
        for (const MoisStation* m : chronologie)
            if (CleMois(m->an, m->mois) == cle) return &m->figures;
        return nullptr;
    };
    const FiguresMois* precedent = mois_(CleMois(an, mois) - 1);
    const FiguresMois* anDernier = mois_(CleMois(an, mois) - 12);
    for (std::size_t q = 0; q < NbComparees; ++q) {
        Comparaison c{static_cast<Comparee>(q), AuJour(ceMois, q, jusqua), {}, {}, std::nullopt, 0, false};
        // The month before is taken whole even when this one is in progress, whereas last year's
        // is cut at the same day.
        if (precedent) c.precedent = precedent->chiffres[q];
        if (anDernier) c.anDernier = AuJour(*anDernier, q, jusqua);
        long long somme = 0;
        // Early in a month an earlier year cannot have more days than the cut allows, so the
        // number required comes down to jusqua when that is smaller.
        const int assez = jusqua > 0 ? std::min(JoursPourMoyenne, jusqua) : JoursPourMoyenne;
        for (const MoisStation* m : chronologie) {
            if (m->mois != mois) continue;
            const Chiffre f = AuJour(m->figures, q, jusqua);
            if (f.jours < assez) continue;
            somme += f.dixiemes;
            ++c.nbAns;
            c.moyenneSuspecte = c.moyenneSuspecte || f.suspect;
        }
        // Each year weighs the same in this mean, whatever its number of days with a figure.
        if (c.nbAns > 0) c.moyenne = Moyenne(somme, c.nbAns);
        // A line needs a figure for this month and at least one to set beside it. With a month in
        // progress the gust and the solar energy have none to the day, and drop out here.
        if (c.ceMois.jours > 0 && (c.precedent.jours > 0 || c.anDernier.jours > 0 || c.nbAns > 0))
            contexte.comparaisons.push_back(c);
    }
    for (std::size_t r = 0; r < NbRecordees; ++r) {
        bool anterieur = false;
        RecordDossier d = RecordDe(static_cast<Recordee>(r), ceMois, an, mois, chronologie, jusqua > 0, anterieur);
        // Without an earlier month to hold it, a record would only repeat this month's own figure,
        // so it is left out.
        if (anterieur) contexte.records.push_back(d);
    }
    return contexte;
}

ReperesContexte Reperes(const ResumeLu& resume, int station, const Contexte& contexte) {
    ReperesContexte r;
    for (const Comparaison& c : contexte.comparaisons) {
        if (!c.moyenne) continue;
        const auto garde = [&](std::optional<long long>& moyenne, int& ans) {
            moyenne = c.moyenne;
            ans = c.nbAns;
        };
        if (c.quoi == Comparee::MoyenneMax) garde(r.moyenneMax, r.ansMax);
        if (c.quoi == Comparee::MoyenneMin) garde(r.moyenneMin, r.ansMin);
        if (c.quoi == Comparee::Pluie) garde(r.pluieMoyenne, r.ansPluie);
    }
    if (const Panneau* brut = PanneauDe(resume, station, Grandeur::Pluie)) {
        const Panneau p = Comptee(*brut);
        long long total = 0;
        // A day without a figure has no point, but the total carries over it: 4.5, none and 1.0
        // give 45, none and 55.
        for (std::size_t j = 0; j < p.series.front().haut.size(); ++j) {
            const auto v = DixiemesDuJour(p.series.front().haut, j);
            if (v) total += *v;
            r.cumulPluie.push_back(v ? std::optional<long long>(total) : std::nullopt);
        }
    }
    return r;
}

namespace {

// The figures the context reads from an earlier month (FiguresStation).
constexpr rm::Figure FiguresLues[] = {TempMin, TempMax, RafMax, PluieJour, RadSol};

} // namespace

MoisAnterieurs FiguresAnterieures(Dossier& dossier, const ResumeLu& resume) {
    MoisAnterieurs anterieurs;
    anterieurs.parStation.resize(resume.stations.size());
    LectureAnterieurs lecture =
        LitMoisAnterieurs(dossier, resume, FiguresLues, [&](const ResumeLu& lu, const std::vector<int>& stations) {
            // The position s is the station's place in the present summary, and stations[s] its
            // place in the earlier one, negative when that month does not have it.
            for (std::size_t s = 0; s < stations.size(); ++s)
                if (stations[s] >= 0) anterieurs.parStation[s].push_back({lu.an, lu.mois, FiguresStation(lu, stations[s])});
        });
    anterieurs.notes = std::move(lecture.notes);
    anterieurs.nbLus = lecture.nbLus;
    return anterieurs;
}

// To be called once per summary: the tables, the texts in brief and the reference values are
// replaced, but the notes are inserted before those already there and a second call would repeat
// them.
void MetEnContexte(ResumeLu& resume, const MoisAnterieurs& anterieurs, int enCours) {
    resume.contexte.assign(resume.stations.size(), {});
    resume.bref.assign(resume.stations.size(), {});
    // The month's last day is still being recorded: a month is in progress
    // whenever it has a day in progress, its last included.
    const bool partiel = enCours > 0;
    // The day in progress is capped at the month's length, so the cut never passes its last day.
    const int jusqua = partiel ? std::min(enCours, resume.nbJoursMois) : resume.nbJoursMois;
    resume.reperes.assign(resume.stations.size(), {});
    for (std::size_t s = 0; s < resume.stations.size(); ++s) {
        auto& tables = resume.contexte[s];
        // These counts need no earlier month, so a station without a past gets this table too.
        if (const auto comptes = ComptesStation(resume, static_cast<int>(s)))
            tables.push_back(TableComptes(*comptes, resume.nbJoursMois, resume.an, resume.mois, resume.langue));
        // Gives the reference below something to refer to when the station has no earlier months,
        // and must live as long as it.
        const std::vector<MoisStation> aucun;
        const auto& mois = s < anterieurs.parStation.size() ? anterieurs.parStation[s] : aucun;
        const FiguresMois ceMois = FiguresStation(resume, static_cast<int>(s));
        resume.bref[s] = BrefStation(ceMois, resume.mois, jusqua, partiel, mois, resume.langue);
        // A cut of 0 asks for whole months here, whereas the month in brief is given its last day
        // in both cases.
        const Contexte c = ContexteStation(ceMois, resume.an, resume.mois, mois, partiel ? jusqua : 0);
        if (!c.comparaisons.empty())
            tables.push_back(
                TableComparaisons(c, resume.an, resume.mois, mois.size(), resume.langue, partiel ? jusqua : 0));
        if (!c.records.empty()) tables.push_back(TableRecords(c, resume.mois, resume.langue, partiel));
        resume.reperes[s] = Reperes(resume, static_cast<int>(s), c);
        ReperesContexte& r = resume.reperes[s];
        if (!r.cumulPluie.empty() && r.ansPluie > 0) {
            // The same years as the mean total: each year's running total, day by day.
            std::vector<long long> somme(static_cast<std::size_t>(resume.nbJoursMois), 0);
            int n = 0;
            for (const MoisStation& m : mois) {
                if (m.mois != resume.mois || m.figures.chiffres[I(Comparee::Pluie)].jours < JoursPourMoyenne) continue;
                ++n;
                long long total = 0;
                // The running total is added even on a day without a figure, so a gap holds a year
                // level instead of pulling the mean down. Years of 1.0 then 0.0 and of 3.0 then
                // 2.0 run 10, 10 and 30, 50, for means of 20 and 30.
                for (std::size_t j = 0; j < somme.size(); ++j) {
                    if (j < m.figures.jours.pluie.size() && m.figures.jours.pluie[j] != SansJour)
                        total += m.figures.jours.pluie[j];
                    somme[j] += total;
                }
            }
            // Moyenne divides by n, so nothing is written when no year qualifies.
            if (n > 0)
                for (const long long v : somme) r.cumulNormal.push_back(Moyenne(v, n));
        }
    }
    std::vector<std::string> notes;
    if (resume.datesMoisJour) notes.emplace_back(Mot(resume.langue, Cle::CtxDatesMoisJour));
    notes.insert(notes.end(), anterieurs.notes.begin(), anterieurs.notes.end());
    // The notes go in front, the one on dates first, then those of the earlier months, then what
    // the summary already listed.
    resume.nonDessines.insert(resume.nonDessines.begin(), notes.begin(), notes.end());
}

} // namespace rm::graphe
