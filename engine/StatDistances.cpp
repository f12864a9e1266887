// Distances between a sample of exact, interval and censored records and a
// law, for minimum-distance estimation: Kolmogorov, Cramer-von
// Mises-Smirnov and Anderson-Darling, each at the record centres, for the
// most favourable placement of the observations inside their intervals
// (optimist) and for the least favourable one (pessimist).
//
// The omega-square forms are sums over the units of weight, at the levels
// D_u = (2u + 1)/(2N). While the walks stand on the same records the
// distribution values are fixed and the terms are polynomials in D_u (a
// square, or a line for Anderson-Darling), so each stretch of units is
// summed in closed form: the cost is one step per record, whatever the
// weights. The squares are summed about the stretch's middle level, exact
// up to rounding (about 1e-16 relative to the sum).
//
// The Kolmogorov passes also compare the stretch after the last point,
// where the empirical law is 1: one exact value x is max(F(x), 1 - F(x))
// away from its law.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "distributions/Distribution.h"
#include "engine/KolmogorovDeviations.h"
#include "samples/EstimationObjectives.h"
#include "samples/Sample.h"
#include "samples/Stat.h"

namespace {

constexpr char kCrossedMessage[] = "Ошибка при вычислении статистики Крамера-Мизеса-Смирнова и Андерсона-Дарлинга";

enum class Order { Lower, Upper, Centre };

double Point(const Sample& s, Order order, int i) {
    switch (order) {
    case Order::Lower:
        return s.OrderedXa(i);
    case Order::Upper:
        return s.OrderedXb(i);
    default:
        return s.OrderedXc(i);
    }
}

std::int64_t Weight(const Sample& s, Order order, int i) {
    switch (order) {
    case Order::Lower:
        return s.OrderedXaWeight(i);
    case Order::Upper:
        return s.OrderedXbWeight(i);
    default:
        return s.OrderedXcWeight(i);
    }
}

// A walk over the units of weight along one order: the record on which
// unit u falls and the distribution value at its point.
class UnitWalk {
public:
    UnitWalk(const Sample& s, const Distribution& law, Order order) : s_(s), law_(law), order_(order) {
        n_ = s.Count();
        if (n_ > 0) total_ = Weight(s, order, 0);
        Move(0);
        F_ = n_ > 0 ? law.CheckedCdf(Point(s, order, pos_)) : 0;
    }
    // Stands on the record of unit u; false past the last record.
    bool Move(std::int64_t u) {
        bool moved = false;
        while (total_ <= u && pos_ + 1 < n_) {
            ++pos_;
            total_ += Weight(s_, order_, pos_);
            moved = true;
        }
        if (moved) F_ = law_.CheckedCdf(Point(s_, order_, pos_));
        return total_ > u;
    }
    // The first unit past the current record.
    std::int64_t End() const { return total_; }
    long double F() const { return F_; }

private:
    const Sample& s_;
    const Distribution& law_;
    Order order_;
    int n_ = 0;
    int pos_ = 0;
    std::int64_t total_ = 0;
    long double F_ = 0;
};

// The levels D_k = d0 + k h of a stretch of m units, d0 = (2u + 1)/(2N).
struct Stretch {
    long double d0;
    long double h;
    std::int64_t m;

    // Sum over k in [k0, k1) of (c - D_k)^2, about the middle level.
    long double Squares(long double c, std::int64_t k0, std::int64_t k1) const {
        if (k1 <= k0) return 0;
        const long double count = static_cast<long double>(k1 - k0);
        const long double mid = d0 + h * (static_cast<long double>(k0 + k1 - 1) / 2);
        return count * (c - mid) * (c - mid) + h * h * count * (count * count - 1) / 12;
    }
    long double Sum() const {
        const long double count = static_cast<long double>(m);
        return count * d0 + h * count * (count - 1) / 2;
    }
    // The first k whose level is at least c (clamped to [0, m]); levels
    // equal to c make terms of 0, so the rounding there does not matter.
    std::int64_t FirstAtLeast(long double c, std::int64_t u, long double N) const {
        const long double x = std::ceil(N * c - 0.5L - static_cast<long double>(u));
        if (!(x > 0)) return 0;
        if (x >= static_cast<long double>(m)) return m;
        return static_cast<std::int64_t>(x);
    }
    // The first k whose level is above c.
    std::int64_t FirstAbove(long double c, std::int64_t u, long double N) const {
        const long double x = std::floor(N * c - 0.5L - static_cast<long double>(u)) + 1;
        if (!(x > 0)) return 0;
        if (x >= static_cast<long double>(m)) return m;
        return static_cast<std::int64_t>(x);
    }
};

enum class Form { Centre, Optimist, Pessimist };

struct OmegaSums {
    long double cramer = 0;    // the sum of the squares
    long double anderson = 0;  // T
};

// The unit sums of both statistics in one form.
OmegaSums UnitSums(Sample& s, const Distribution& law, Form form) {
    OmegaSums sums;
    const std::int64_t volume = s.Volume();
    if (volume <= 0 || s.Count() <= 0) return sums;
    const long double N = static_cast<long double>(volume);
    UnitWalk a(s, law, form == Form::Centre ? Order::Centre : Order::Lower);
    UnitWalk b(s, law, form == Form::Centre ? Order::Centre : Order::Upper);
    std::int64_t u = 0;
    while (u < volume) {
        if (!a.Move(u) || !b.Move(u)) break;
        const std::int64_t end = std::min({a.End(), b.End(), volume});
        const Stretch st{(2 * static_cast<long double>(u) + 1) / (2 * N), 1 / N, end - u};
        const long double FA = a.F();
        const long double FB = b.F();
        long double X = 0, Y = 0;
        bool formed = false;
        switch (form) {
        case Form::Centre:
            sums.cramer += st.Squares(FA, 0, st.m);
            formed = FA > 0 && FA < 1;
            X = FA;
            Y = 1 - FA;
            break;
        case Form::Optimist:
            if (FA > FB) s.AppendToResults(kCrossedMessage);
            sums.cramer += st.Squares(FA, 0, st.FirstAtLeast(FA, u, N));
            sums.cramer += st.Squares(FB, st.FirstAbove(FB, u, N), st.m);
            formed = FA < 1 && FB > 0;
            X = FB;
            Y = 1 - FA;
            break;
        case Form::Pessimist: {
            if (FA > FB) s.AppendToResults(kCrossedMessage);
            // Below the middle of FA and FB the farther one is the upper.
            const std::int64_t split = st.FirstAtLeast((FA + FB) / 2, u, N);
            const long double low = FA <= FB ? FB : FA;
            const long double high = FA <= FB ? FA : FB;
            sums.cramer += st.Squares(low, 0, split) + st.Squares(high, split, st.m);
            formed = FA > 0 && FB < 1;
            X = FA;
            Y = 1 - FB;
            break;
        }
        }
        if (formed) {
            const long double lnX = std::log(X);
            const long double lnY = std::log(Y);
            sums.anderson += static_cast<long double>(st.m) * lnY + (lnX - lnY) * st.Sum();
        } else {
            sums.anderson = -1e100L;
        }
        u = end;
    }
    return sums;
}

long double KolmogorovDistance(const Sample& s, const Distribution& law, Form form) {
    if (!(s.Volume() > 0)) return 0;
    if (form == Form::Centre) {
        const KolmogorovGaps<long double> gaps = KolmogorovCentreGaps<long double>(s, law);
        return std::max(gaps.BelowWithLast(), gaps.AboveWithLast());
    }
    const KolmogorovBoundGaps<long double> gaps = KolmogorovBoundsGaps<long double>(s, law);
    if (form == Form::Optimist) return std::max(gaps.left.below, gaps.right.AboveWithLast());
    return std::max(gaps.left.AboveWithLast(), gaps.right.below);
}

long double CramerMises(Sample& s, const Distribution& law, Form form) {
    const long double N = static_cast<long double>(s.Volume());
    if (!(N > 0)) return 0;
    return 1 / (12 * N) + UnitSums(s, law, form).cramer;
}

long double AndersonDarling(Sample& s, const Distribution& law, Form form) {
    const long double N = static_cast<long double>(s.Volume());
    if (!(N > 0)) return 0;
    return -N - 2 * UnitSums(s, law, form).anderson;
}

// A distribution function that gives no number leaves the point as bad as
// an impossible one.
template <class F>
long double Guard(F f) {
    try {
        return f();
    } catch (const FloatingPointFault&) {
        return kImpossibleObjective;
    }
}

// The form a point type of the objectives asks for: 0 and 1 the centres, 2
// the optimist and 3 the pessimist placement. False for any other, whose
// objective is the constant 1.
bool PointForm(int pointType, Form& form) {
    switch (pointType) {
    case 0:
    case 1:
        form = Form::Centre;
        return true;
    case 2:
        form = Form::Optimist;
        return true;
    case 3:
        form = Form::Pessimist;
        return true;
    default:
        return false;
    }
}

}  // namespace

long double Stat::KolmogorovDistanceCentre() const { return KolmogorovDistance(*sample, *law, Form::Centre); }
long double Stat::KolmogorovDistanceOptimist() const { return KolmogorovDistance(*sample, *law, Form::Optimist); }
long double Stat::KolmogorovDistancePessimist() const { return KolmogorovDistance(*sample, *law, Form::Pessimist); }

long double Stat::CramerMisesCentre() { return CramerMises(*sample, *law, Form::Centre); }
long double Stat::CramerMisesOptimist() { return CramerMises(*sample, *law, Form::Optimist); }
long double Stat::CramerMisesPessimist() { return CramerMises(*sample, *law, Form::Pessimist); }
long double Stat::AndersonDarlingCentre() { return AndersonDarling(*sample, *law, Form::Centre); }
long double Stat::AndersonDarlingOptimist() { return AndersonDarling(*sample, *law, Form::Optimist); }
long double Stat::AndersonDarlingPessimist() { return AndersonDarling(*sample, *law, Form::Pessimist); }

long double Stat::KolmogorovObjective() {
    Form form;
    if (!PointForm(est_subj, form)) return 1;
    return Guard([&]() -> long double { return -KolmogorovDistance(*sample, *law, form); });
}

long double Stat::CramerMisesObjective() {
    Form form;
    if (!PointForm(est_subj, form)) return 1;
    return Guard([&]() -> long double { return -CramerMises(*sample, *law, form); });
}

long double Stat::AndersonDarlingObjective() {
    Form form;
    if (!PointForm(est_subj, form)) return 1;
    return Guard([&]() -> long double { return -AndersonDarling(*sample, *law, form); });
}

long double Stat::KolmogorovGapObjective() {
    return Guard([&]() -> long double {
        const long double d = KolmogorovDistanceCentre() - 2;
        return -d * d;
    });
}
