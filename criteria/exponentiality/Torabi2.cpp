// Torabi's second divergence test, the branch (r - 1)²/(r + 1)² above r = 1;
// decided by its tables in the right tail.

#include "criteria/exponentiality/TorabiDivergence.h"

namespace {

class Criterion_ExponentialityTorabi2 final : public ExponentialityTableCriterion {
public:
    Criterion_ExponentialityTorabi2()
        : ExponentialityTableCriterion("Крит.показ-ти Тораби2", "Проверка показательности критерием Тораби2") {}
    std::string GetName() const override { return "Criterion_ExponentialityTorabi2"; }
    CriterionBase* Clone() const override { return new Criterion_ExponentialityTorabi2; }

    double Statistic(ParametersSet* request) override {
        return TorabiDivergence(request, [](double r) { return (r - 1) * (r - 1) / ((r + 1) * (r + 1)); });
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

CriterionRegistrar registrar(new Criterion_ExponentialityTorabi2);

}  // namespace
