/*
 * Measures how far the standardised ordered sample lies from a row of normal scores, accumulating
 * one gap per record in a single pass.
 */
#include "criteria/normality/HegazyGreenDistance.h"

#include <cmath>

#include "criteria/framework/NormalScores.h"
#include "criteria/normality/NormalityShape.h"
#include "criteria/normality/SampleSpread.h"

double HegazyGreenDistance(Sample* sample, HegazyGreenForm form) {
    // Comes before any use of the pointer, which callers pass on unchecked, and keeps s from being
    // a zero divisor.
    if (!HasSpread(sample)) return kStatisticNotComputed;
    const int n = sample->Count();
    const NormalScoreRow q(NormalScoreKind::Plotting, n);
    const double mean = sample->Mean();
    const double s = std::sqrt(sample->Variance());
    double sum = 0;
    switch (form) {
        case HegazyGreenForm::Absolute:
            // Values 1, 2, 3 standardise to -1, 0, 1 against scores -0.674, 0, 0.674, giving about
            // 0.651 / 3 = 0.217.
            for (int i = 0; i < n; ++i) sum += std::fabs((sample->OrderedXa(i) - mean) / s - q[i]);
            return ComputedOrNot(sum / n);
        case HegazyGreenForm::Squared:
            for (int i = 0; i < n; ++i) {
                const double d = (sample->OrderedXa(i) - mean) / s - q[i];
                sum += d * d;
            }
            return ComputedOrNot(sum / n);
        case HegazyGreenForm::DensityWeighted: {
            const NormalScoreRow density(NormalScoreKind::PlottingDensity, n);
            for (int i = 0; i < n; ++i) {
                const double d = (sample->OrderedXa(i) - mean) / s - q[i];
                sum += d * d * density[i];
            }
            return ComputedOrNot(sum);
        }
    }
    // Reached only by a form value outside the three enumerators.
    return kStatisticNotComputed;
}
