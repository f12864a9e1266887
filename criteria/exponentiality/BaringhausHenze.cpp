// The Baringhaus-Henze test: with Y = x/m and s = Y(i) + Y(j) + a,
//   S = (1/n) Σi Σj [(1 - Y(i))(1 - Y(j))/s - (Y(i) + Y(j) - 2 Y(i) Y(j))/s² + 2 Y(i) Y(j)/s³]
// over all n² ordered pairs; right tail, decided by its tables. The term is
// symmetric in (i, j), so the sum is taken over i <= j.

#include <vector>

#include "criteria/exponentiality/ScaledSample.h"

namespace {

class Criterion_ExponentialityBaringhausHenze final
    : public ParametrisedExponentialityCriterion<Criterion_ExponentialityBaringhausHenze,
                                                 Criterion_QuantilesTableBased> {
public:
    static constexpr const char* kClassName = "Criterion_ExponentialityBaringhausHenze";
    explicit Criterion_ExponentialityBaringhausHenze(double a)
        : ParametrisedExponentialityCriterion(a, "Крит.показ-ти Барингхауса-Хензе (",
                                              "Проверка показательности критерием Барингхауса-Хензе") {}

    double Statistic(ParametersSet* request) override {
        std::vector<double> y;
        if (const auto refusal = ScaleSample(request, y)) return *refusal;
        const double a = parameterValue;
        const auto term = [a](double yi, double yj) {
            const double s = yi + yj + a, product = yi * yj;
            return (1 - yi) * (1 - yj) / s - (yi + yj - 2 * product) / (s * s) + 2 * product / (s * s * s);
        };
        const int n = static_cast<int>(y.size());
        const double sum = HalfPairSum(y, term);
        return ComputedOrNot(2 * sum / n);
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

ParametrisedRegistrar<Criterion_ExponentialityBaringhausHenze> registrar({0.1, 0.5, 1, 1.5, 2.5, 5, 10});

}  // namespace
