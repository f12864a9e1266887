// Torabi's first divergence test, the branch |r³ - 1|^(1/3) above r = 1;
// decided by its tables in the right tail.

#include <cmath>

#include "criteria/exponentiality/TorabiDivergence.h"

namespace {

class Criterion_ExponentialityTorabi1 final : public ExponentialityTableCriterion {
public:
    Criterion_ExponentialityTorabi1()
        : ExponentialityTableCriterion("Крит.показ-ти Тораби1", "Проверка показательности критерием Тораби1") {}
    std::string GetName() const override { return "Criterion_ExponentialityTorabi1"; }
    CriterionBase* Clone() const override { return new Criterion_ExponentialityTorabi1; }

    double Statistic(ParametersSet* request) override {
        return TorabiDivergence(request, [](double r) { return std::pow(std::fabs(r * r * r - 1), 1.0 / 3); });
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

CriterionRegistrar registrar(new Criterion_ExponentialityTorabi1);

}  // namespace
