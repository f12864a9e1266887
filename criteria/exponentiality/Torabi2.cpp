// Torabi's second divergence test, the branch (r - 1)²/(r + 1)² above r = 1;
// decided by its tables in the right tail.

#include "criteria/exponentiality/TorabiDivergence.h"
#include "criteria/framework/NamedCriterion.h"

namespace {

class Criterion_ExponentialityTorabi2 final
    : public NamedCriterion<Criterion_ExponentialityTorabi2, ExponentialityTableCriterion,
                            "Criterion_ExponentialityTorabi2"> {
public:
    Criterion_ExponentialityTorabi2()
        : NamedCriterion("Крит.показ-ти Тораби2", "Проверка показательности критерием Тораби2") {}

    double Statistic(ParametersSet* request) override {
        return TorabiDivergence(request, [](double r) { return (r - 1) * (r - 1) / ((r + 1) * (r + 1)); });
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

CriterionRegistrar registrar(new Criterion_ExponentialityTorabi2);

}  // namespace
