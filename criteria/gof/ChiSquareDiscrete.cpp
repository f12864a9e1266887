// The chi-square test for discrete data: X² = the sum over the cells of
// (O - E)² / E, E = N pr; a cell the law cannot reach that holds
// observations is practically infinite. Chi-square with cells - 1 degrees of
// freedom.

#include <cmath>

#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/gof/ChiSquareBase.h"
#include "criteria/gof/DiscreteCells.h"
#include "params/GroupingSettings.h"
#include "params/ParameterKeys.h"

namespace {

class Criterion_ChiSquareDiscrete
    : public NamedCriterion<Criterion_ChiSquareDiscrete, DiscreteGoodnessOfFit, "Criterion_ChiSquareDiscrete"> {
public:
    Criterion_ChiSquareDiscrete()
        : NamedCriterion("Критерий Хи^2 для дискретных данных", "Данный критерий возвращает значение Хи^2") {}
    double CellsStatistic(const DiscreteCells& cells) const override {
        double x2 = 0;
        for (std::size_t j = 0; j < cells.observed.size(); ++j) {
            const double e = cells.N * cells.prob[j];
            if (e <= 0) {
                if (cells.observed[j] > 0) return kChiSquareInfinite;
                continue;
            }
            const double d = cells.observed[j] - e;
            x2 += d * d / e;
        }
        return x2 < kChiSquareInfinite ? x2 : kChiSquareInfinite;
    }
    Distribution* LimitingLaw(ParametersSet* request) override {
        const GroupingSettings* grouping = request->GetGroupingSettings(ParamKey::GroupingSettings);
        if (grouping == nullptr || grouping->Type() != GR_OWN) return nullptr;
        return Criterion_ChiSquareBase::ChiSquareLaw(static_cast<int>(grouping->OwnPoints().size()));
    }
};

CriterionRegistrar registrar(new Criterion_ChiSquareDiscrete);

}  // namespace
