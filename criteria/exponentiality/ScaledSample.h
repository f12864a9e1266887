#pragma once
// The scaled sample Y(j) = x(j)/m in ascending order, formed once per call,
// for the statistics of the empirical Laplace transform, the characteristic
// function and the Baringhaus-Henze form. They scale by the weighted mean
// but count records, so only records of weight 1 are taken (FitSample).

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "core/StopPoll.h"
#include "criteria/exponentiality/FittedExponential.h"

// Fills y and answers nothing when the statistic can be formed; otherwise the
// value to return: kStatisticNotComputed without a sample, for merged
// records or no records, kStatisticRejects for a negative (or not a number)
// smallest value or a zero mean.
inline std::optional<double> ScaleSample(ParametersSet* request, std::vector<double>& y) {
    FittedSample s;
    if (!FitSample(request, s)) return kStatisticNotComputed;
    if (!NonNegativeWithMean(s)) return kStatisticRejects;
    y.resize(static_cast<std::size_t>(s.n));
    for (int j = 1; j <= s.n; ++j) y[static_cast<std::size_t>(j - 1)] = s.y(j);
    return std::nullopt;
}

// Half the double sum of a symmetric term over all pairs of y: each term of
// the diagonal halved and each pair above it once, a row's own sum keeping
// the rounding of the total small. Not a number when the thread's task was
// asked to stop meanwhile, which the statistic then gives as not computed.
template <class Term>
double HalfPairSum(const std::vector<double>& y, Term term) {
    const int n = static_cast<int>(y.size());
    double sum = 0;
    StopPoll stop;
    for (int i = 0; i < n; ++i) {
        if (stop.Step(static_cast<std::uint64_t>(n - i))) return std::numeric_limits<double>::quiet_NaN();
        sum += 0.5 * term(y[i], y[i]);
        double row = 0;
        for (int j = i + 1; j < n; ++j) row += term(y[i], y[j]);
        sum += row;
    }
    return sum;
}
