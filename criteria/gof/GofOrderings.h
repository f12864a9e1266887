#pragma once
// The three orderings of a sorted sample that the goodness-of-fit statistics
// walk (by left bound, by right bound, by interval centre), and a cursor that
// steps through one of them one unit of weight at a time, evaluating the law
// once per record.

#include <cstdint>

#include "distributions/Distribution.h"
#include "samples/Sample.h"

enum class GofBound { Left, Right, Centre };

inline double OrderedValue(const Sample& s, GofBound b, int i) {
    switch (b) {
    case GofBound::Left: return s.OrderedXa(i);
    case GofBound::Right: return s.OrderedXb(i);
    default: return s.OrderedXc(i);
    }
}

inline std::int64_t OrderedWeight(const Sample& s, GofBound b, int i) {
    switch (b) {
    case GofBound::Left: return s.OrderedXaWeight(i);
    case GofBound::Right: return s.OrderedXbWeight(i);
    default: return s.OrderedXcWeight(i);
    }
}

// Distribution values in weight units, ascending (Next) or descending (Prev)
// through the ordering. Past the last record it repeats the last value, so a
// volume that disagrees with the weights cannot read out of range.
class GofUnitCursor {
public:
    GofUnitCursor(const Sample& s, const Distribution& law, GofBound b, bool plainCdf = false)
        : s_(s), law_(law), b_(b), plain_(plainCdf) {}

    void StartAscending() { rec_ = -1, rem_ = 0; }
    void StartDescending() { rec_ = s_.Count(), rem_ = 0; }

    double Next() {
        while (rem_ <= 0 && rec_ + 1 < s_.Count()) Load(++rec_);
        --rem_;
        return f_;
    }
    double Prev() {
        while (rem_ <= 0 && rec_ > 0) Load(--rec_);
        --rem_;
        return f_;
    }

private:
    void Load(int i) {
        rem_ = OrderedWeight(s_, b_, i);
        const double x = OrderedValue(s_, b_, i);
        f_ = plain_ ? law_.Cdf(x) : law_.CheckedCdf(x);
    }

    const Sample& s_;
    const Distribution& law_;
    GofBound b_;
    bool plain_;
    int rec_ = -1;
    std::int64_t rem_ = 0;
    double f_ = 0.0;
};
