// Asymptotically optimal grouping: a coordinate-sign direction from probes of
// 1e-6, a line search along it that halves or doubles the step, and a
// parabola through the last three points of the line to predict the best
// step. It climbs to a local maximum of the criterion; the change of the
// criterion ends it below 1e-8, a move of every boundary below 1e-6.

#include "distributions/OptimalGrouping.h"

#include "core/Log.h"
#include "core/Matrix.h"
#include "core/SmallNumerics.h"
#include "distributions/Distribution.h"
#include "params/GlobalOptions.h"

#include <atomic>
#include <cmath>
#include <new>
#include <vector>

namespace {

constexpr double kProbe = 1e-6;  // probe distance, smallest step and smallest move
constexpr double kStartStep = 0.001;
constexpr double kTolerance = 1e-8;  // change of the criterion that ends the search
constexpr int kHistoryCapacity = 100;
constexpr double kPredictionTolerance = 0.1;

}  // namespace

// The limit is the program option itself, so the settings reach the search.
int GroupingIterationLimit() { return GlobalOptions.MaxIteration.load(std::memory_order_relaxed); }
void SetGroupingIterationLimit(int limit) { GlobalOptions.MaxIteration.store(limit, std::memory_order_relaxed); }

double GroupedInformationElement(const Distribution& law, int i, int j, const double* x, int k) {
    long double S = 0, prevP = 0, prevDi = 0, prevDj = 0;
    for (int g = 0; g <= k; ++g) {
        long double P = 1, Di = 0, Dj = 0;
        if (g < k) {
            P = law.Cdf(x[g]);
            Di = law.CdfDerivative(i, x[g]);
            Dj = law.CdfDerivative(j, x[g]);
        }
        if (P != prevP) S += (Di - prevDi) * (Dj - prevDj) / (P - prevP);
        prevP = P;
        prevDi = Di;
        prevDj = Dj;
    }
    return static_cast<double>(S);
}

double GroupedInformationTrace(const Distribution& law, const double* x, int k) {
    long double sum = 0;
    const int m = law.GetParameterCount();
    for (int i = 0; i < m; ++i) sum += GroupedInformationElement(law, i, i, x, k);
    return static_cast<double>(sum);
}

namespace {

// The determinant of the grouped information over the listed parameters.
double DeterminantOver(const Distribution& law, const std::vector<int>& index, const double* x, int k) {
    const int m = static_cast<int>(index.size());
    Matrix a(m, m);
    for (int r = 0; r < m; ++r)
        for (int c = r; c < m; ++c) {
            const long double e = GroupedInformationElement(law, index[r], index[c], x, k);
            a[r][c] = e;
            a[c][r] = e;
        }
    return static_cast<double>(Determinant(a));
}

}  // namespace

double GroupedInformationDeterminant(const Distribution& law, const double* x, int k) {
    std::vector<int> index;
    for (int i = 0; i < law.GetParameterCount(); ++i) index.push_back(i);
    return DeterminantOver(law, index, x, k);
}

double GroupedInformationDeterminantEstimated(const Distribution& law, const double* x, int k) {
    std::vector<int> index;
    for (int i = 0; i < law.GetParameterCount(); ++i)
        if (law.GetEstimated(i) == 1) index.push_back(i);
    return DeterminantOver(law, index, x, k);
}

double GroupingOptimalityCriterion(const Distribution& law, const double* x, int k, int code) {
    switch (code) {
        case kGroupingDeterminant:
            return GroupedInformationDeterminant(law, x, k);
        case kGroupingDeterminantEstimated:
            return GroupedInformationDeterminantEstimated(law, x, k);
        case kGroupingTrace:
            return GroupedInformationTrace(law, x, k);
        default:
            return 0;
    }
}

void Distribution::FillQuantiles(double* out, int n) const {
    for (int i = 1; i <= n; ++i) out[i - 1] = Quantile(static_cast<double>(i) / (n + 1));
}

namespace {

// The points (step, criterion value) tried along the line of one iteration.
struct History {
    double step[kHistoryCapacity];
    double value[kHistoryCapacity];
    int count = 0;

    // Values of magnitude 1e100 or more (and no number) are never chosen.
    void Record(double s, double v) {
        if (count < kHistoryCapacity && std::fabs(v) < 1e100) {
            step[count] = s;
            value[count] = v;
            ++count;
        }
    }
};

bool Monotone(const double* p, int k) {
    for (int g = 0; g + 1 < k; ++g)
        if (!(p[g] <= p[g + 1])) return false;
    return true;
}

}  // namespace

int Distribution::AsymptoticallyOptimalGrouping(double* x, int k, int code) const {
    if (k < 0) return 1;
    std::vector<double> base, direction;
    try {
        base.assign(x, x + k);
        direction.assign(static_cast<std::size_t>(k), 0.0);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory();
        return 0;
    }
    History h;
    double* B = base.data();
    double* D = direction.data();

    // A criterion that gives no number counts as the worst of all, so that
    // neither a comparison nor the line search follows it.
    auto value = [&](const double* p) {
        const double v = GroupingOptimalityCriterion(*this, p, k, code);
        return std::isnan(v) ? -HUGE_VAL : v;
    };
    auto tryAt = [&](double s) {
        for (int g = 0; g < k; ++g) x[g] = B[g] + s * D[g];
    };
    auto fitLastThree = [&](double coef[3]) {
        const int c = h.count;
        return FitParabola(h.step[c - 3], h.step[c - 2], h.step[c - 1], h.value[c - 3], h.value[c - 2], h.value[c - 1],
                           coef);
    };

    double Q = value(x);
    double step = kStartStep;
    int sinceReset = 0;
    double coef[3] = {0, 0, 0};
    LogMessage(2, "Асимптотически оптимальное группирование");

    const int limit = GroupingIterationLimit();
    for (int iteration = 0; iteration < limit; ++iteration) {
        h.count = 0;
        double vertex = 0;
        const double Qs = Q;
        h.Record(0, Q);
        if (step < kProbe) step = kStartStep;
        if (sinceReset == k) {
            sinceReset = 0;
            step = kStartStep;
        }

        // Direction: the sign of the better probe on each coordinate; a tie
        // keeps the sign of the previous iteration.
        double lastPlus = Q - 1;
        for (int g = 0; g < k; ++g) {
            x[g] = B[g] + kProbe;
            const double plus = Monotone(x, k) ? value(x) : Q - 1;
            x[g] = B[g] - kProbe;
            const double minus = Monotone(x, k) ? value(x) : Q - 1;
            x[g] = B[g];
            if (plus > minus && plus > Q)
                D[g] = 1;
            else if (minus > plus && minus > Q)
                D[g] = -1;
            else if (Q > plus && Q > minus)
                D[g] = 0;
            lastPlus = plus;
        }
        if (k > 0) h.Record(kProbe, lastPlus);

        // Line search: halve until the criterion does not fall.
        step *= 2;
        double T = Q - 1;
        int halvings = 0;
        do {
            ++halvings;
            step /= 2;
            if (step < kProbe) {
                step = kProbe;
                // The probe point; when it could not be recorded, nothing
                // better than the start.
                T = h.count > 1 ? h.value[1] : Q - 1;
                break;
            }
            tryAt(step);
            if (Monotone(x, k)) {
                T = value(x);
                h.Record(step, T);
            }
        } while (T < Q);

        // The first try held: double the step (or jump to the parabola's
        // vertex once it predicts well) while the criterion rises.
        if (halvings == 1) {
            for (int e = 1;; ++e) {
                Q = T;
                if (e > 3 && h.count > 2 && vertex > 0 &&
                    std::fabs(Q - EvalParabola(step, coef)) < kPredictionTolerance * std::fabs(Q - Qs))
                    step = vertex;
                else
                    step *= 2;
                if (e > 2 && h.count > 2) vertex = fitLastThree(coef);
                if (!std::isfinite(step)) break;
                tryAt(step);
                if (!Monotone(x, k)) break;
                T = value(x);
                h.Record(step, T);
                if (Q >= T) break;
                if (!(std::fabs(step - vertex) > kProbe)) break;
            }
            if (h.count > 2) vertex = fitLastThree(coef);
        }
        if (halvings > 1 && h.count > 2) {
            const int c = h.count;
            vertex =
                FitParabola(h.step[0], h.step[c - 1], h.step[c - 2], h.value[0], h.value[c - 1], h.value[c - 2], coef);
        }
        if (vertex > 0) {
            tryAt(vertex);
            if (Monotone(x, k)) h.Record(vertex, value(x));
        }

        // Move only to a point better than the start; the first of equal
        // best values wins.
        step = 0;
        Q = Qs;
        for (int n = 0; n < h.count; ++n)
            if (h.value[n] > Q) {
                step = h.step[n];
                Q = h.value[n];
            }
        bool moved = false;
        for (int g = 0; g < k; ++g) {
            if (std::fabs(step * D[g]) >= kProbe) moved = true;
            B[g] += step * D[g];
            x[g] = B[g];
        }
        ++sinceReset;
        if (!moved || std::fabs(Q - Qs) < kTolerance) break;
    }
    return 1;
}
