#include "core/StopPoll.h"
#include "criteria/normality/LockeSpurrier.h"

#include <cmath>
#include <vector>

#include "criteria/normality/NormalityShape.h"
#include "criteria/normality/SampleSpread.h"

namespace {

double OrderedTriples(int n) { return static_cast<double>(n) * (n - 1.0) * (n - 2.0); }

double PairsOf(double a) { return a < 2 ? 0 : a * (a - 1) / 2; }

bool Usable(const Sample* sample) { return sample != nullptr && sample->Count() >= 3 && HasSpread(sample); }

}  // namespace

double LockeSpurrierT1(Sample* sample) {
    if (!Usable(sample)) return kStatisticNotComputed;
    const int n = sample->Count();
    // The weights sum to 0: the values are taken from the mean so that a
    // sample far from the origin keeps its digits.
    const double mean = sample->Mean();
    double sum = 0;
    for (int i = 1; i <= n; ++i) {
        const double w = PairsOf(i - 1) - 2.0 * (i - 1) * (n - i) + PairsOf(n - i);
        sum += w * (sample->OrderedXa(i - 1) - mean);
    }
    return ComputedOrNot(6 * sum / (OrderedTriples(n) * std::sqrt(sample->Variance())));
}

double LockeSpurrierT2(Sample* sample) {
    if (!Usable(sample)) return kStatisticNotComputed;
    const int n = sample->Count();
    std::vector<double> x(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) x[i] = sample->OrderedXa(i);
    // Pairs (i, j), i < j counted from 1: factor i + j - n - 1.
    double sum = 0;
    StopPoll stop;  // n² terms: a stopped run gives up
    for (int i = 0; i < n; ++i) {
        if (stop.Step(static_cast<std::uint64_t>(n - i))) return kStatisticNotComputed;
        double row = 0;
        for (int j = i + 1; j < n; ++j) {
            const double d = x[j] - x[i];
            row += d * d * (i + j + 1 - n);
        }
        sum += row;
    }
    return ComputedOrNot(6 * sum / (OrderedTriples(n) * sample->Variance()));
}

double LockeSpurrierV1(int n) {
    return 6 * (0.08908077 * (n - 3.0) * (n - 4.0) + 0.69714633 * (n - 3.0) + 1.03803994) / OrderedTriples(n);
}

double LockeSpurrierV2(int n) {
    return 6 * (0.74412 * (n - 3.0) * (n - 4.0) + 5.32251 * (n - 3.0) + 7.03804) / OrderedTriples(n);
}
