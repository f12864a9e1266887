// Shapiro and Wilk's W with their tabled coefficients, made approximately
// standard normal by z = γ + δ·ln((W - ε)/(1 - W)) with the tabled constants
// for n = 8 … 50; small z rejects.

#include <cmath>

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/NormalityShape.h"
#include "criteria/normality/ShapiroWilkStatistic.h"
#include "criteria/normality/ShapiroWilkTables.h"
#include "distributions/D9Normal.h"
#include "samples/Sample.h"

namespace {

class Criterion_NormalityShapiroWilkModif final
    : public NamedCriterion<Criterion_NormalityShapiroWilkModif, NormalityLawCriterion,
                            "Criterion_NormalityShapiroWilkModif"> {
public:
    Criterion_NormalityShapiroWilkModif()
        : NamedCriterion("Критерий Шапиро-Уилка Модиф.", "Критерий Шапиро-Уилка Модиф.",
                         "Проверка нормальности модифицированным критерием Шапиро-Уилка") {}

    // Not computed without a row, and for W ≤ ε, where the logarithm has no
    // value. W = 1, the best fit, makes z +infinity: 1e100, the value beyond
    // every bound, which the normal law accepts with P = 1.
    double Statistic(ParametersSet* request) override {
        const Sample* sample = TestedSample(request);
        if (sample == nullptr) return kStatisticNotComputed;
        const int n = sample->Count();
        const double* row = ShapiroWilkTabledCoefficients(n);
        if (row == nullptr) return kStatisticNotComputed;
        const double W = ShapiroWilkW(*sample, row);
        const double* constants = ShapiroWilkNormalizingTable[n - kShapiroWilkFirstSize];
        const double gamma = constants[0], delta = constants[1], epsilon = constants[2];
        if (W == kStatisticNotComputed || !(W > epsilon)) return kStatisticNotComputed;
        if (W >= 1) return 1e100;
        return ComputedOrNot(gamma + delta * std::log((W - epsilon) / (1 - W)));
    }

    int CriticalRegionKind() const override { return kLeftTail; }
    Distribution* LimitingLaw(ParametersSet*) override { return new D9; }
};

CriterionRegistrar registrar(new Criterion_NormalityShapiroWilkModif);

}  // namespace
