/*
 * Builds four sums over one pass of the sample, then squares and adds them into a statistic
 * divided by the record count. The spread check comes first, because both the division by s and
 * the final division by the count rely on it.
 */
#include "criteria/normality/BontempsMeddahi.h"

#include <cmath>

#include "criteria/normality/NormalityShape.h"
#include "criteria/normality/SampleSpread.h"

bool ComputeHermiteSums(Sample* sample, HermiteSums& out) {
    if (!HasSpread(sample)) return false;
    const int n = sample->Count();
    const double mean = sample->Mean();
    const double s = std::sqrt(sample->Variance());
    double U3 = 0, U4 = 0, U5 = 0, U6 = 0;
    for (int i = 0; i < n; ++i) {
        const double z = (sample->xa(i) - mean) / s;
        const double z2 = z * z;
        U3 += z * (z2 - 3);
        // Nested form in z2: z = 2 gives z2 = 4 and adds (4 - 6)·4 + 3 = -5.
        U4 += (z2 - 6) * z2 + 3;
        U5 += z * ((z2 - 10) * z2 + 15);
        U6 += ((z2 - 15) * z2 + 45) * z2 - 15;
    }
    out.U3 = U3 / std::sqrt(6.0);
    out.U4 = U4 / std::sqrt(24.0);
    out.U5 = U5 / std::sqrt(120.0);
    out.U6 = U6 / std::sqrt(720.0);
    return true;
}

double BontempsMeddahi(Sample* sample, int highestDegree) {
    HermiteSums u;
    if (!ComputeHermiteSums(sample, u)) return kStatisticNotComputed;
    double sum = u.U3 * u.U3 + u.U4 * u.U4;
    // Any degree other than 6, 5 included, gives the two-term form.
    if (highestDegree == 6) sum += u.U5 * u.U5 + u.U6 * u.U6;
    return ComputedOrNot(sum / sample->Count());
}
