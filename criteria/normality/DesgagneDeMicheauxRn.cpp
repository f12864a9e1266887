// Desgagné and de Micheaux's R_n: three moment conditions of the values
// standardised by the mean and σ̂,
//   a = 0.18240929 - Σz²ln|z|/(2n), b = 0.5348223 - Σln(|z| + 1)/n,
//   c = 0.20981558 - Σln(ln(|z| + e))/n,
// in the quadratic form n·(a, b, c)·W·(a, b, c)ᵀ. The weights are used with
// the digits published, whose two triangles differ in the tenth digit.
// Decided by its tables, right tail.

#include <cmath>
#include <numbers>
#include <vector>

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/DesgagneDeMicheaux.h"
#include "criteria/normality/NormalityShape.h"
#include "samples/Sample.h"

namespace {

class Criterion_NormalityDesgagneDeMicheauxRn final
    : public NamedCriterion<Criterion_NormalityDesgagneDeMicheauxRn, NormalityTableCriterion,
                            "Criterion_NormalityDesgagneDeMicheauxRn"> {
public:
    Criterion_NormalityDesgagneDeMicheauxRn()
        : NamedCriterion("Критерий Десгань-Мишо Rn", "Критерий нормальности Десгань-Мишо Rn",
                         "Проверка нормальности критерием Десгань-Мишо Rn") {}

    // The weighted mean and variance beside the record count: records of
    // weight 1 only.
    double Statistic(ParametersSet* request) override {
        Sample* sample = TestedSampleOfUnitWeights(request);
        if (sample == nullptr) return kStatisticNotComputed;
        const int n = sample->Count();
        std::vector<double> z(static_cast<std::size_t>(n));
        if (!StandardisedByDivisorN(sample, z.data())) return kStatisticNotComputed;
        double S1 = 0, S2 = 0, S3 = 0;
        for (double v : z) {
            const double a = std::fabs(v);
            if (a != 0) S1 += v * v * std::log(a);
            S2 += std::log1p(a);
            S3 += std::log(std::log(a + std::numbers::e));
        }
        const double a = 0.18240929 - S1 / (2 * n);
        const double b = 0.5348223 - S2 / n;
        const double c = 0.20981558 - S3 / n;
        const double ra = 1259.04213344 * a - 32040.69569026 * b + 85065.77739473 * c;
        const double rb = -32040.6956903 * a + 918649.9005906 * b - 2425883.3443201 * c;
        const double rc = 85065.7773947 * a - 2425883.3443201 * b + 6407749.8211208 * c;
        return ComputedOrNot(n * (a * ra + b * rb + c * rc));
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

CriterionRegistrar registrar(new Criterion_NormalityDesgagneDeMicheauxRn);

}  // namespace
