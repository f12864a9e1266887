#pragma once
// The largest deviations between the empirical distribution function of a
// sorted sample and a law, over one ordering of its records (by left bound,
// right bound or centre), in one pass with one distribution value a record.
// On the gap before a record the empirical function stands at c/N, c the
// weight before it and N the sample's volume; both ends of the gap (the
// previous record's value and this one's) are compared. The gap after the
// last record is kept apart and signed, as the callers differ in whether it
// counts: its level is the whole weight over the volume, 1 unless the two
// disagree.
//
// The goodness-of-fit statistics work in double and the distance objectives
// in long double; each keeps its own precision, hence the template.

#include <algorithm>
#include <bit>
#include <cstdint>

#include "distributions/Distribution.h"
#include "samples/Sample.h"

template <class Real>
struct KolmogorovGaps {
    Real above = 0;  // the largest of 0 and c/N - F on the gaps before the records
    Real below = 0;  // the largest of 0 and F - c/N there
    Real after = 0;  // c/N - F after the last record, signed

    Real AboveWithLast() const { return std::max(above, after); }
    Real BelowWithLast() const { return std::max(below, -after); }
};

// Gathers the gaps of one ordering, a record at a time.
template <class Real>
class KolmogorovWalk {
public:
    explicit KolmogorovWalk(Real volume) : N_(volume) {}

    void Add(Real F, std::int64_t weight) {
        const Real level = c_ / N_;
        gaps_.above = std::max({gaps_.above, level - Fp_, level - F});
        gaps_.below = std::max({gaps_.below, Fp_ - level, F - level});
        c_ += static_cast<Real>(weight);
        Fp_ = F;
    }
    KolmogorovGaps<Real> Gaps() const {
        KolmogorovGaps<Real> out = gaps_;
        out.after = c_ / N_ - Fp_;
        return out;
    }

private:
    Real N_;
    Real c_ = 0;
    Real Fp_ = 0;
    KolmogorovGaps<Real> gaps_;
};

// The gaps of the centre ordering. The sample's volume must be positive.
template <class Real>
KolmogorovGaps<Real> KolmogorovCentreGaps(const Sample& s, const Distribution& law) {
    KolmogorovWalk<Real> walk(static_cast<Real>(s.Volume()));
    const int n = s.Count();
    for (int i = 0; i < n; ++i) walk.Add(law.CheckedCdf(s.OrderedXc(i)), s.OrderedXcWeight(i));
    return walk.Gaps();
}

template <class Real>
struct KolmogorovBoundGaps {
    KolmogorovGaps<Real> left;   // by left bounds
    KolmogorovGaps<Real> right;  // by right bounds
};

// The gaps of the left-bound and the right-bound orderings, walked side by
// side: where both stand on the same point (always, for exact records) the
// law is asked once. The sample's volume must be positive.
template <class Real>
KolmogorovBoundGaps<Real> KolmogorovBoundsGaps(const Sample& s, const Distribution& law) {
    const Real N = static_cast<Real>(s.Volume());
    KolmogorovWalk<Real> left(N), right(N);
    const int n = s.Count();
    for (int i = 0; i < n; ++i) {
        const double a = s.OrderedXa(i), b = s.OrderedXb(i);
        const double Fa = law.CheckedCdf(a);
        // Bits, not ==: -0 and +0 are two points to a law.
        const double Fb = std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) ? Fa : law.CheckedCdf(b);
        left.Add(Fa, s.OrderedXaWeight(i));
        right.Add(Fb, s.OrderedXbWeight(i));
    }
    return {left.Gaps(), right.Gaps()};
}
