/*
 * Walks the ordered sample once, weighting each gap between neighbours and scaling the total by
 * the standard deviation.
 */
#include "criteria/normality/ChenShapiroQH.h"

#include <cmath>

#include "criteria/framework/NormalScores.h"
#include "criteria/normality/NormalityShape.h"
#include "criteria/normality/SampleSpread.h"

double ChenShapiroQH(Sample* sample) {
    if (!HasSpread(sample)) return kStatisticNotComputed;
    const int n = sample->Count();
    const NormalScoreRow r(NormalScoreKind::BlomSpacingReciprocal, n);
    double sum = 0, previous = sample->OrderedXa(0);
    // n values have n - 1 gaps, so stopping one short keeps i + 1 in range.
    for (int i = 0; i + 1 < n; ++i) {
        const double next = sample->OrderedXa(i + 1);
        // The row already holds reciprocals, hence a product.
        sum += (next - previous) * r[i];
        previous = next;
    }
    return ComputedOrNot(sum / ((n - 1) * std::sqrt(sample->Variance())));
}
