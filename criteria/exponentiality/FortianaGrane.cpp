// Fortiana and Grané's test: Σc(k)x(k)/(n·x̄) with c(k) = (n - k)ln(n - k) -
// (n - k + 1)ln(n - k + 1) + ln n and c(n) = ln n; decided by its tables in
// both tails. The weighted mean meets the record index, so only records of
// weight 1 are accepted; a negative value or a zero mean: not computed.

#include <cmath>

#include "criteria/exponentiality/FittedExponential.h"
#include "criteria/framework/NamedCriterion.h"

namespace {

class Criterion_ExponentialityFortianaGrane final
    : public NamedCriterion<Criterion_ExponentialityFortianaGrane, ExponentialityTableCriterion,
                            "Criterion_ExponentialityFortianaGrane"> {
public:
    Criterion_ExponentialityFortianaGrane()
        : NamedCriterion("Крит.показ-ти Фортиана и Гране", "Проверка показательности критерием Фортиана и Гране") {}

    double Statistic(ParametersSet* request) override {
        FittedSample s;
        if (!FitSample(request, s) || !(s.x(1) >= 0) || s.m == 0) return kStatisticNotComputed;
        const int n = s.n;
        const double logN = std::log(static_cast<double>(n));
        double sum = 0;
        for (int k = 1; k < n; ++k) {
            const double a = n - k, b = n - k + 1;
            sum += (a * std::log(a) - b * std::log(b) + logN) * s.y(k);
        }
        sum += logN * s.y(n);
        return ComputedOrNot(sum / n);
    }

    int CriticalRegionKind() const override { return kTwoTails; }
};

CriterionRegistrar registrar(new Criterion_ExponentialityFortianaGrane);

}  // namespace
