// Royston's approximation of the Shapiro-Wilk coefficients and of the law of
// W (Royston 1992, as in his algorithm AS R94): the two leading coefficients
// are the normalised scores plus fitted polynomials in 1/√n, the others the
// scores rescaled so that Σa² = 1 over the whole sample; W is normalised by
// -ln(γ - ln(1 - W)) up to 11 records and ln(1 - W) from 12, with mean and
// spread fitted by Royston; its p-values are that fit's, approximate.

#include "criteria/normality/ShapiroWilkRoyston.h"

#include <cmath>

#include "criteria/framework/NormalScores.h"
#include "criteria/normality/ShapiroWilkStatistic.h"
#include "distributions/D9Normal.h"
#include "samples/Sample.h"

namespace {

// Sizes outside these bounds get a null row, which Statistic reports as not computed. Raising
// kLargest also needs a larger Storage::kSizes, because slots are indexed by n.
constexpr int kSmallest = 4;
constexpr int kLargest = 2000;

// Horner's scheme with no constant term: the correction vanishes with u, so for large n a
// coefficient approaches its normalised score.
double Polynomial(double u, double c1, double c2, double c3, double c4, double c5) {
    return u * (c1 + u * (c2 + u * (c3 + u * (c4 + u * c5))));
}

}  // namespace

double NormalScoresSumOfSquares(const std::vector<double>& m) {
    double s = 0;
    for (double v : m) s += v * v;
    return s;
}

double NormalizedScore(int i, const std::vector<double>& m) {
    return m[static_cast<std::size_t>(i - 1)] / std::sqrt(NormalScoresSumOfSquares(m));
}

double RoystonLastCoefficient(int n, const std::vector<double>& m) {
    const double u = 1 / std::sqrt(static_cast<double>(n));
    return NormalizedScore(n, m) + Polynomial(u, 0.221157, -0.147981, -2.07119, 4.434685, -2.706056);
}

double RoystonSecondLastCoefficient(int n, const std::vector<double>& m) {
    const double u = 1 / std::sqrt(static_cast<double>(n));
    return NormalizedScore(n - 1, m) + Polynomial(u, 0.042981, -0.293762, -1.752461, 5.682633, -3.582633);
}

std::unique_ptr<double[]> RoystonCoefficients(int n) {
    if (n < kSmallest || n > kLargest) return nullptr;
    const int k = n / 2;
    const NormalScoreRow blom(NormalScoreKind::Blom, n);
    const std::vector<double> m(blom.data(), blom.data() + n);
    const double S = NormalScoresSumOfSquares(m);
    const double mn = m[static_cast<std::size_t>(n - 1)], mn1 = m[static_cast<std::size_t>(n - 2)];
    std::unique_ptr<double[]> row(new double[static_cast<std::size_t>(k)]);
    const double a1 = RoystonLastCoefficient(n, m);
    row[0] = a1;
    int first;
    double phi;
    // Below 6 records k is 2, so fitting two coefficients would leave no score to rescale and
    // nothing to bring Σa² to 1.
    if (n >= 6) {
        const double a2 = RoystonSecondLastCoefficient(n, m);
        row[1] = a2;
        // The squares of the remaining scores over the share of Σa² left to them; the factors 2
        // count both symmetric halves.
        phi = (S - 2 * mn * mn - 2 * mn1 * mn1) / (1 - 2 * a1 * a1 - 2 * a2 * a2);
        first = 2;
    } else {
        phi = (S - 2 * mn * mn) / (1 - 2 * a1 * a1);
        first = 1;
    }
    const double root = std::sqrt(phi);
    // The scores ascend, so the lower half is negative and the sign change gives the positive
    // upper-half weight. For n = 4, a1 ≈ 0.687 leaves row[1] ≈ 0.166, and 2(0.687² + 0.166²) ≈ 1.
    for (int j = first; j < k; ++j) row[j] = -m[static_cast<std::size_t>(j)] / root;
    return row;
}

Criterion_NormalityShapiroWilkRoyston::Storage::~Storage() {
    for (auto& slot : slots_) delete[] slot.load(std::memory_order_acquire);
}

const double* Criterion_NormalityShapiroWilkRoyston::Storage::Coefficients(int n) {
    if (n < 0 || n >= kSizes) return nullptr;
    std::atomic<const double*>& slot = slots_[static_cast<std::size_t>(n)];
    if (const double* row = slot.load(std::memory_order_acquire)) return row;
    syscore::AutoLock lock(mutex_);
    // Another thread may have filled the slot while this one waited for the mutex; without this
    // second look its row would be overwritten and leaked.
    if (const double* row = slot.load(std::memory_order_acquire)) return row;
    // The slot takes over ownership from the unique_ptr, and the destructor frees the row.
    const double* row = RoystonCoefficients(n).release();
    if (row != nullptr) {
        built_.fetch_add(1, std::memory_order_relaxed);
        slot.store(row, std::memory_order_release);
    }
    return row;
}

Criterion_NormalityShapiroWilkRoyston::Storage& Criterion_NormalityShapiroWilkRoyston::Store() {
    static Storage store;
    return store;
}

Criterion_NormalityShapiroWilkRoyston::Criterion_NormalityShapiroWilkRoyston()
    : NamedCriterion("Критерий Ройстона", "Критерий Ройстона", "Проверка нормальности критерием Ройстона") {}

double Criterion_NormalityShapiroWilkRoyston::Statistic(ParametersSet* request) {
    const Sample* sample = TestedSample(request);
    if (sample == nullptr) return kStatisticNotComputed;
    const int n = sample->Count();
    const double* row = Store().Coefficients(n);
    if (row == nullptr) return kStatisticNotComputed;
    const double W = ShapiroWilkW(*sample, row);
    // The negated comparison also stops a NaN; W = 1 would put ln(0) into both branches.
    if (W == kStatisticNotComputed || !(W < 1)) return kStatisticNotComputed;
    const double x = n;
    double w, mu, sigma;
    if (n <= 11) {
        // From n = 5 the constant part is at least 0.022 and -ln(1 - W) is not negative, so the
        // check below matters only at n = 4, where the constant part is -0.437 and W must exceed
        // about 0.354.
        const double inner = 0.459 * x - 2.273 - std::log(1 - W);
        if (!(inner > 0)) return kStatisticNotComputed;
        w = -std::log(inner);
        mu = 0.544 - 0.39978 * x + 0.025054 * x * x - 0.0006714 * x * x * x;
        sigma = std::exp(1.3822 - 0.77857 * x + 0.062767 * x * x - 0.0020322 * x * x * x);
    } else {
        const double u = std::log(x);
        w = std::log(1 - W);
        mu = -1.5861 - 0.31082 * u - 0.083751 * u * u + 0.0038915 * u * u * u;
        sigma = std::exp(-0.4803 - 0.082676 * u + 0.0030302 * u * u);
    }
    // For n = 20 and W = 0.90: w ≈ -2.303, mu ≈ -3.164, sigma ≈ 0.496, so z ≈ 1.74.
    return ComputedOrNot((w - mu) / sigma);
}

// Both transformations decrease in W, so a poor fit, a small W, gives a large z.
int Criterion_NormalityShapiroWilkRoyston::CriticalRegionKind() const { return kRightTail; }

// Statistic has already removed the dependence on n, so the law needs nothing from the request.
Distribution* Criterion_NormalityShapiroWilkRoyston::LimitingLaw(ParametersSet*) { return new D9; }

namespace {

CriterionRegistrar registrar(new Criterion_NormalityShapiroWilkRoyston);
// The store is made right after the prototype, before any thread asks it.
Criterion_NormalityShapiroWilkRoyston::Storage& processStore = Criterion_NormalityShapiroWilkRoyston::Store();

}  // namespace
