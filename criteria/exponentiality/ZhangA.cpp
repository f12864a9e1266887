// Zhang's Za of the fitted exponential law, decided by its tables. A fitted
// probability of 0 or 1 (a value 0, a negative value, one far in the tail)
// leaves a logarithm undefined: not computed.

#include "criteria/exponentiality/FittedExponential.h"
#include "criteria/framework/NamedCriterion.h"

namespace {

class Criterion_ExponentialityZhangA final
    : public NamedCriterion<Criterion_ExponentialityZhangA, ExponentialityTableCriterion,
                            "Criterion_ExponentialityZhangA"> {
public:
    Criterion_ExponentialityZhangA()
        : NamedCriterion("Критерий Жанга Za", "Проверка критерием согласия Жанга Za") {}

    double Statistic(ParametersSet* request) override {
        FittedSample s;
        if (!FitSample(request, s)) return kStatisticNotComputed;
        const int n = s.n;
        double z = 0;
        for (int i = 1; i <= n; ++i) {
            const double F = s.F(i);
            if (!(F > 0 && F < 1)) return kStatisticNotComputed;
            z += std::log(F) / (n - i + 0.5) + std::log1p(-F) / (i - 0.5);
        }
        return ComputedOrNot(-z);
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

CriterionRegistrar registrar(new Criterion_ExponentialityZhangA);

}  // namespace
