#include "criteria/randomness/RandomnessFrame.h"

#include <algorithm>
#include <cmath>

#include "core/SortReals.h"
#include "distributions/D9.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"
#include "params/ParameterKeys.h"
#include "params/ScalarParameters.h"
#include "samples/Sample.h"

namespace randomness {

void SetUpCriterion(CriterionBase& criterion, const char* title, int nonparametric) {
    criterion.info.name = title;
    criterion.info.filename = title;
    criterion.info.note = title;
    criterion.info.group = kCategoryTrendAndRandomness;
    criterion.info.nonparametric = nonparametric;
}

void DeclareOneSample(ParametersSet& declared) { declared.Set(NewParameterInt(ParamKey::SamplesList, 1)); }

Distribution* NewStandardNormal() { return new DShift(new DScale(new D9(), 1.0, 1), 0.0, 1); }

double OnTestedSample(ParametersSet* request, double (*statistic)(const double* x, int n)) {
    if (request == nullptr) return kNotComputed;
    const Sample* sample = request->GetSampleToTest(ParamKey::SamplesList);
    if (sample == nullptr || sample->Count() <= 0) return kNotComputed;
    const int n = sample->Count();
    Buffer<double> x(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) x[i] = sample->xa(i);
    return statistic(x.data(), n);
}

void SortedCopy(const double* x, int n, double* sorted) {
    // The branch-free sort needs values ordered by <: numbers first, then
    // the values that are not numbers.
    int numbers = 0, last = n;
    for (int i = 0; i < n; ++i) {
        if (std::isnan(x[i]))
            sorted[--last] = x[i];
        else
            sorted[numbers++] = x[i];
    }
    SortAscending(sorted, static_cast<std::size_t>(numbers));
}

double MedianOfSorted(const double* sorted, int n) {
    return n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) * 0.5;
}

double Median(const double* x, int n) {
    Buffer<double> sorted(static_cast<std::size_t>(n));
    SortedCopy(x, n, sorted.data());
    return MedianOfSorted(sorted.data(), n);
}

void RanksInRecordedOrder(const double* x, int n, std::int32_t* rank) {
    Buffer<double> sorted(static_cast<std::size_t>(n));
    SortedCopy(x, n, sorted.data());
    int numbers = n;
    while (numbers > 0 && std::isnan(sorted[numbers - 1])) --numbers;
    // taken[p]: how many values equal to sorted[p] already have a rank; the
    // block of equal values starting at p hands out its ranks in recorded
    // order, as a stable sort by value would.
    Buffer<std::int32_t> taken(static_cast<std::size_t>(n));
    std::fill(taken.data(), taken.data() + n, 0);
    int notNumbers = 0;
    for (int i = 0; i < n; ++i) {
        if (std::isnan(x[i])) {
            rank[i] = numbers + ++notNumbers;
        } else {
            const int p = static_cast<int>(std::lower_bound(sorted.data(), sorted.data() + numbers, x[i]) - sorted.data());
            rank[i] = p + ++taken[p];
        }
    }
}

double RangeOf(const double* x, int n) {
    double lo = HUGE_VAL, hi = -HUGE_VAL;
    for (int i = 0; i < n; ++i) {
        lo = std::fmin(lo, x[i]);
        hi = std::fmax(hi, x[i]);
    }
    return hi >= lo ? hi - lo : 0.0;
}

}  // namespace randomness
