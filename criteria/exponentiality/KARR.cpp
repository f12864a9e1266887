// Klimko, Antle, Rademaker and Rockette's test: the coefficient of variation
// w = s/θ about the estimated origin μ = x(1) - (m - x(1))/(n - 1), θ the
// mean distance from μ, as √n(w^-1.075 - 1); decided by its tables by |S|.
// A negative smallest value rejects; one record or a zero spread: not
// computed.

#include <cmath>

#include "criteria/exponentiality/ExponentialityShape.h"
#include "criteria/framework/NamedCriterion.h"
#include "samples/Sample.h"

namespace {

class Criterion_ExponentialityKARR final
    : public NamedCriterion<Criterion_ExponentialityKARR, ExponentialityTableCriterion,
                            "Criterion_ExponentialityKARR"> {
public:
    Criterion_ExponentialityKARR()
        : NamedCriterion("Крит.показ-ти Климко-Антла-Радемакера-Рокетта",
                         "Проверка показательности критерием Климко-Антла-Радемакера-Рокетта") {}

    double Statistic(ParametersSet* request) override {
        const Sample* sample = TestedSample(request);
        if (sample == nullptr || sample->Count() < 1) return kStatisticNotComputed;
        const double smallest = sample->OrderedXa(0);
        if (!(smallest >= 0)) return kStatisticRejects;
        const int n = sample->Count();
        if (n < 2) return kStatisticNotComputed;
        double sum = 0;
        for (int k = 0; k < n; ++k) sum += sample->xa(k);
        const double m = sum / n;
        double squares = 0, above = 0;
        for (int k = 0; k < n; ++k) {
            const double x = sample->OrderedXa(k);
            squares += (x - m) * (x - m);
            above += x - smallest;
        }
        const double origin = smallest - (above / n) / (n - 1);
        double fromOrigin = 0;
        for (int k = 0; k < n; ++k) fromOrigin += sample->OrderedXa(k) - origin;
        const long double s = std::sqrt(static_cast<long double>(squares) / (n - 1));
        const long double theta = static_cast<long double>(fromOrigin) / n;
        if (s == 0 || theta == 0) return kStatisticNotComputed;
        return ComputedOrNot(static_cast<double>(std::sqrt(static_cast<long double>(n)) * (std::pow(s / theta, -1.075L) - 1)));
    }

    int CriticalRegionKind() const override { return kAbsoluteTail; }
};

CriterionRegistrar registrar(new Criterion_ExponentialityKARR);

}  // namespace
