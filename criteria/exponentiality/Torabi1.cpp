// Torabi's first divergence test, the branch |r³ - 1|^(1/3) above r = 1;
// decided by its tables in the right tail.

#include <cmath>

#include "criteria/exponentiality/TorabiDivergence.h"
#include "criteria/framework/NamedCriterion.h"

namespace {

class Criterion_ExponentialityTorabi1 final
    : public NamedCriterion<Criterion_ExponentialityTorabi1, ExponentialityTableCriterion,
                            "Criterion_ExponentialityTorabi1"> {
public:
    Criterion_ExponentialityTorabi1()
        : NamedCriterion("Крит.показ-ти Тораби1", "Проверка показательности критерием Тораби1") {}

    double Statistic(ParametersSet* request) override {
        return TorabiDivergence(request, [](double r) { return std::pow(std::fabs(r * r * r - 1), 1.0 / 3); });
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

CriterionRegistrar registrar(new Criterion_ExponentialityTorabi1);

}  // namespace
