#include "criteria/normality/ShapiroWilkStatistic.h"

#include <algorithm>

#include "criteria/normality/NormalityShape.h"
#include "samples/Sample.h"

double ShapiroWilkW(const Sample& sample, const double* row) {
    const int n = sample.Count();
    // Equal values would leave only the mean's rounding in SS.
    if (n < 2 || !(sample.OrderedXa(0) < sample.OrderedXa(n - 1))) return kStatisticNotComputed;
    double sum = 0;
    for (int i = 0; i < n; ++i) sum += sample.xa(i);
    const double mean = sum / n;
    double ss = 0;
    for (int i = 0; i < n; ++i) {
        const double d = sample.xa(i) - mean;
        ss += d * d;
    }
    double b = 0;
    for (int i = 0, k = n / 2; i < k; ++i) b += row[i] * (sample.OrderedXa(n - 1 - i) - sample.OrderedXa(i));
    // W is at most 1 for coefficients of unit norm (Cauchy-Schwarz). The
    // printed rows are rounded to four decimals and 20 of them have 2Σa²
    // above 1 (1.000146 at n = 41), so a sample shaped like its row would
    // get W above 1: that excess is rounding, and such a sample fits best.
    return ComputedOrNot(std::min(b * b / ss, 1.0));
}
