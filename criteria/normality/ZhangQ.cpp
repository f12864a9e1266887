/*
 * Forms both scale estimates in one pass over the ordered values, read forwards or mirrored, and
 * returns the logarithm of their ratio.
 */
#include "criteria/normality/ZhangQ.h"

#include <cmath>

#include "criteria/framework/NormalScores.h"
#include "criteria/normality/NormalityShape.h"
#include "criteria/normality/SampleSpread.h"

double ZhangQ(const Sample* sample, bool mirrored) {
    if (!HasSpread(sample) || sample->Count() < 8) return kStatisticNotComputed;
    const int n = sample->Count();
    const NormalScoreRow a(NormalScoreKind::ZhangA, n), b(NormalScoreKind::ZhangB, n);
    double q1 = 0, q2 = 0;
    for (int i = 0; i < n; ++i) {
        // Negating while reading from the far end keeps y ascending: 1, 2, 5 becomes -5, -2, -1.
        const double y = mirrored ? -sample->OrderedXa(n - 1 - i) : sample->OrderedXa(i);
        q1 += a[i] * y;
        q2 += b[i] * y;
    }
    const double ratio = q1 / q2;
    // Written as a negation so that a NaN ratio, as from 0/0, is refused too.
    if (!(ratio > 0)) return kStatisticNotComputed;
    return ComputedOrNot(std::log(ratio));
}
