// The goodness-of-fit statistics of a Stat: likelihood ratio and Pearson on
// the grouped sample (Nikulin's correction on request), Kolmogorov,
// Smirnov, Cramer-von Mises-Smirnov, Anderson-Darling and Renyi. Interval
// and censored records give each statistic as a pair, its smallest and
// largest value over the placements of the observations.
//
// The chi-square pairs: the records bound the cumulative counts of the
// groups, L(j) <= c(j) <= U(j). Both statistics without the correction are
// sums of one term per group, so their extremes over every admissible
// count vector come from a dynamic programme over (group, cumulative
// count), exact and polynomial. Nikulin's correction depends on the whole
// vector: its vectors are enumerated up to kEnumerationLimit, beyond which
// the statistic is not computed. A group of probability 0 holding
// observations makes both statistics 1e100.
//
// Kolmogorov and Smirnov compare the deviation after the last observation
// as well, where the empirical law is 1.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/Log.h"
#include "core/Matrix.h"
#include "core/TextUtils.h"
#include "distributions/Distribution.h"
#include "engine/KolmogorovDeviations.h"
#include "engine/StatLog.h"
#include "params/GlobalOptions.h"
#include "samples/Sample.h"
#include "samples/Stat.h"

namespace {

constexpr double kInfinite = std::numeric_limits<double>::infinity();
// Count vectors enumerated for Nikulin's correction, and steps of the
// dynamic programme, before the statistic is given up.
constexpr std::int64_t kEnumerationLimit = 2000000;
constexpr std::int64_t kProgrammeLimit = 50000000;

constexpr char kTooManyVectors[] =
    "Слишком много вариантов распределения наблюдений по интервалам: статистика не вычислена.";

using statlog::Enabled;
using statlog::Log;

// The Pearson and likelihood-ratio terms of a group with count n and
// probability p; infinite for observations in a group of probability 0.
struct Terms {
    double pearson;
    double ratio;
};
Terms GroupTerms(double n, double p, double N) {
    if (!(p > 0)) return n > 0 ? Terms{kInfinite, kInfinite} : Terms{0, 0};
    const double e = N * p;
    return {(n - e) * (n - e) / p, n > 0 ? n * std::log(n / e) : 0.0};
}

double Finite(double x) { return x >= 1e100 ? 1e100 : x; }

// Smallest and largest of the Pearson sum and of the ratio sum over the
// admissible vectors, by the cumulative count after each group. False when
// the programme would take too many steps.
struct Extremes {
    double pMin = kInfinite, pMax = -kInfinite, rMin = kInfinite, rMax = -kInfinite;
};
bool Programme(const std::vector<std::int64_t>& lo, const std::vector<std::int64_t>& hi, const double* p, double N,
               Extremes& out) {
    const int k = static_cast<int>(lo.size());
    std::int64_t steps = 0;
    for (int j = 0; j < k; ++j) {
        const std::int64_t width = hi[j] - lo[j] + 1;
        const std::int64_t before = j == 0 ? 1 : hi[j - 1] - lo[j - 1] + 1;
        steps += width * before;
        if (steps > kProgrammeLimit) return false;
    }
    std::vector<Extremes> previous(1), current;
    std::vector<std::int64_t> prevLo(1, 0), prevHi(1, 0);
    previous[0] = {0, 0, 0, 0};
    std::int64_t pl = 0, ph = 0;
    for (int j = 0; j < k; ++j) {
        const std::int64_t l = lo[j], h = hi[j];
        current.assign(static_cast<std::size_t>(h - l + 1), Extremes{});
        for (std::int64_t c = l; c <= h; ++c) {
            Extremes& e = current[static_cast<std::size_t>(c - l)];
            for (std::int64_t q = pl; q <= std::min(ph, c); ++q) {
                const Extremes& from = previous[static_cast<std::size_t>(q - pl)];
                if (from.pMin == kInfinite && from.pMax == -kInfinite) continue;  // unreachable
                const Terms t = GroupTerms(static_cast<double>(c - q), p[j], N);
                e.pMin = std::min(e.pMin, from.pMin + t.pearson);
                e.pMax = std::max(e.pMax, from.pMax + t.pearson);
                e.rMin = std::min(e.rMin, from.rMin + t.ratio);
                e.rMax = std::max(e.rMax, from.rMax + t.ratio);
            }
        }
        previous.swap(current);
        pl = l;
        ph = h;
    }
    out = previous.empty() ? Extremes{} : previous.back();
    return true;
}

}  // namespace

void Stat::ComputeGroupProbabilities() {
    const int k = groupCount;
    if (k <= 0) return;
    if (k == 1) {
        probabilities[0] = 1;
        return;
    }
    auto F = [&](double b) { return DoSmirnovTransform ? b : law->CheckedCdf(b); };
    probabilities[0] = F(boundaries[0]);
    for (int j = 1; j <= k - 2; ++j) probabilities[static_cast<std::size_t>(j)] = F(boundaries[j]) - F(boundaries[j - 1]);
    probabilities[static_cast<std::size_t>(k - 1)] = 1 - F(boundaries[static_cast<std::size_t>(k - 2)]);
}

void Stat::ComputeChiSquareStatistics() {
    if (W[0] == 0 && W[1] == 0) return;
    if (W[0] != 0) Log(*this, 2, "Критерий отношения правдоподобия...");
    if (W[1] != 0) Log(*this, 2, "Критерий Хи-квадрат Пирсона...");
    const int k = groupCount;
    const std::int64_t volume = sample->Volume();
    if (k <= 0 || volume <= 0) return;
    const double N = static_cast<double>(volume);
    ComputeGroupProbabilities();
    const double* p = probabilities.data();
    const double* b = boundaries.data();

    // Cumulative bounds of the counts of groups 0..j.
    std::vector<std::int64_t> U(static_cast<std::size_t>(k), 0), L(static_cast<std::size_t>(k), 0);
    const int n = sample->Count();
    for (int i = 0; i < n; ++i) {
        const Observation r = sample->xi(i);
        if (r.weight <= 0) continue;
        const bool exact = r.left == r.right;
        for (int j = 0; j + 1 < k; ++j) {
            if (r.left < b[j]) U[static_cast<std::size_t>(j)] += r.weight;
            if (exact ? r.right < b[j] : r.right <= b[j]) L[static_cast<std::size_t>(j)] += r.weight;
        }
    }
    U[static_cast<std::size_t>(k - 1)] = L[static_cast<std::size_t>(k - 1)] = volume;

    notComputed[0] = notComputed[1] = 0;
    Extremes e;
    if (!Programme(L, U, p, N, e)) {
        Log(*this, 4, kTooManyVectors);
        notComputed[0] = notComputed[1] = 1;
        return;
    }
    statistics[0][0] = Finite(2 * e.rMin);
    statistics[0][1] = Finite(2 * e.rMax);
    statistics[1][0] = Finite(e.pMin / N);
    statistics[1][1] = Finite(e.pMax / N);

    const int m = law->EstimatedParameterCount();
    if (Nik == 0 || m <= 0 || W[1] == 0) return;

    // Nikulin's correction: J = I - B diag(1/p) B' over the groups of
    // positive probability, inverted; Q = v J^-1 v / N with v = B n / p.
    std::vector<int> index;
    for (int i = 0; i < law->GetParameterCount(); ++i)
        if (law->GetEstimated(i) == 1) index.push_back(i);
    const int q = static_cast<int>(index.size());
    std::vector<double> B(static_cast<std::size_t>(q) * static_cast<std::size_t>(k), 0.0);
    auto Bat = [&](int r, int j) -> double& { return B[static_cast<std::size_t>(r) * static_cast<std::size_t>(k) + static_cast<std::size_t>(j)]; };
    for (int r = 0; r < q; ++r) {
        auto d = [&](double x) { return law->CdfDerivative(index[static_cast<std::size_t>(r)], x); };
        if (k == 1) break;
        Bat(r, 0) = d(b[0]);
        for (int j = 1; j <= k - 2; ++j) Bat(r, j) = d(b[j]) - d(b[j - 1]);
        Bat(r, k - 1) = -d(b[k - 2]);
    }
    Matrix J(q, q);
    for (int a = 0; a < q; ++a)
        for (int c = a; c < q; ++c) {
            long double sum = law->FisherInformation(index[static_cast<std::size_t>(a)], index[static_cast<std::size_t>(c)]);
            for (int j = 0; j < k; ++j)
                if (p[j] > 0) sum -= static_cast<long double>(Bat(a, j)) * Bat(c, j) / p[j];
            J[a][c] = J[c][a] = sum;
        }
    if (Determinant(J) == 0) {
        Log(*this, 4, "Матрица информации вырождена: поправка Никулина не вычислена.");
        notComputed[1] = 1;
        return;
    }
    Inverse(J);

    // The admissible vectors, one count per group.
    std::vector<std::int64_t> counts(static_cast<std::size_t>(k), 0);
    std::int64_t visited = 0;
    bool tooMany = false;
    double lowest = kInfinite, highest = -kInfinite;
    std::vector<long double> v(static_cast<std::size_t>(q));
    auto evaluate = [&]() {
        double X = 0;
        for (int j = 0; j < k; ++j) X += GroupTerms(static_cast<double>(counts[static_cast<std::size_t>(j)]), p[j], N).pearson;
        X /= N;
        if (X < kInfinite) {
            for (int r = 0; r < q; ++r) {
                long double s = 0;
                for (int j = 0; j < k; ++j)
                    if (p[j] > 0) s += static_cast<long double>(counts[static_cast<std::size_t>(j)]) * Bat(r, j) / p[j];
                v[static_cast<std::size_t>(r)] = s;
            }
            long double Q = 0;
            for (int r = 0; r < q; ++r)
                for (int c = 0; c < q; ++c) Q += v[static_cast<std::size_t>(r)] * J[r][c] * v[static_cast<std::size_t>(c)];
            Q /= N;
            if (Enabled(*this, 1)) {
                Logger::Instance()->Log("Статистика Хи-квадрат " + ToString(X));
                Logger::Instance()->Log("Поправка Никулина " + ToString(static_cast<double>(Q)));
            }
            X += static_cast<double>(Q);
        }
        lowest = std::min(lowest, X);
        highest = std::max(highest, X);
    };
    auto walk = [&](auto&& self, int j, std::int64_t previous) -> void {
        if (tooMany) return;
        if (j == k - 1) {
            const std::int64_t last = volume - previous;
            if (last < 0) return;
            counts[static_cast<std::size_t>(j)] = last;
            if (++visited > kEnumerationLimit) {
                tooMany = true;
                return;
            }
            evaluate();
            return;
        }
        for (std::int64_t c = std::max<std::int64_t>(0, L[static_cast<std::size_t>(j)] - previous);
             c <= U[static_cast<std::size_t>(j)] - previous && !tooMany; ++c) {
            counts[static_cast<std::size_t>(j)] = c;
            self(self, j + 1, previous + c);
        }
    };
    walk(walk, 0, 0);
    if (tooMany) {
        Log(*this, 4, kTooManyVectors);
        notComputed[1] = 1;
        return;
    }
    statistics[1][0] = Finite(lowest);
    statistics[1][1] = Finite(highest);
}

void Stat::ComputeKolmogorovSmirnov() {
    if (W[2] == 0 && W[3] == 0) return;
    if (GlobalOptions.Echo) {
        if (W[2] != 0) Log(*this, 2, "Критерий Колмогорова...");
        if (W[3] != 0) Log(*this, 2, "Критерий Смирнова...");
    }
    const double N = static_cast<double>(sample->Volume());
    if (!(N > 0)) return;
    const KolmogorovBoundGaps<double> gaps = KolmogorovBoundsGaps<double>(*sample, *law);
    const double AL = gaps.left.AboveWithLast(), BL = gaps.left.below;
    const double AR = gaps.right.AboveWithLast(), BR = gaps.right.below;
    if (W[2] != 0) {
        const double lower = std::max(AR, BL), upper = std::max(AL, BR);
        statistics[2][0] = std::fabs(6 * N * lower + 1) / 6 / std::sqrt(N);
        statistics[2][1] = std::fabs(6 * N * upper + 1) / 6 / std::sqrt(N);
    }
    if (W[3] != 0) {
        statistics[3][0] = (6 * N * AR + 1) * (6 * N * AR + 1) / (9 * N);
        statistics[3][1] = (6 * N * AL + 1) * (6 * N * AL + 1) / (9 * N);
    }
}

void Stat::ComputeOmegaSquare() {
    if (W[4] == 0 && W[5] == 0) return;
    if (GlobalOptions.Echo) {
        if (W[4] != 0) Log(*this, 2, "Критерий Крамера-Мизеса-Смирнова...");
        if (W[5] != 0) Log(*this, 2, "Критерий Андерсона-Дарлинга...");
    }
    if (sample->Volume() <= 0) return;
    // The optimist form is the smallest value, the pessimist the largest.
    if (W[4] != 0) {
        statistics[4][0] = static_cast<double>(CramerMisesOptimist());
        statistics[4][1] = static_cast<double>(CramerMisesPessimist());
    }
    if (W[5] != 0) {
        statistics[5][0] = static_cast<double>(AndersonDarlingOptimist());
        statistics[5][1] = static_cast<double>(AndersonDarlingPessimist());
    }
}

double Stat::RenyiDeviation() const {
    const int type = sample->Type();
    const int n = sample->Count();
    const double N = static_cast<double>(sample->Volume());
    const double lo = sample->GetLowerBound(), hi = sample->GetUpperBound();
    double c = 0, F = 0, w = type == 4 ? 0 : 1, D = 0;
    for (int i = 0; i < n; ++i) {
        const std::int64_t weight = sample->OrderedXcWeight(i);
        if (sample->OrderedXcKind(i) == Observation::KindExact) {
            const double Fp = F, wp = w;
            const double x = sample->OrderedXc(i);
            F = law->CheckedCdf(x);
            if (type == 4)
                w = (F == 0 || x < lo) ? 0 : 1 / F;
            else
                w = (F == 1 || x > hi) ? 0 : 1 / (1 - F);
            const double level = c / N;
            D = std::max({D, (F - level) * w, (Fp - level) * wp, (level - F) * w, (level - Fp) * wp});
        }
        c += static_cast<double>(weight);
    }
    return D;
}

void Stat::ComputeRenyi() {
    const int type = sample->Type();
    if (W[6] == 0 || (type != 4 && type != 5)) return;
    const double N = static_cast<double>(sample->Volume());
    const double q = type == 4 ? law->CheckedCdf(sample->GetLowerBound()) : 1 - law->CheckedCdf(sample->GetUpperBound());
    const double factor = std::sqrt(N * q / (1 - q));
    if (GlobalOptions.Echo) Log(*this, 2, "Критерий Реньи...");
    statistics[6][0] = statistics[6][1] = RenyiDeviation() * factor;
}
