// The Cramer-von Mises-Smirnov test for discrete data: with Z(j) the
// cumulative deviation of the observed from the expected counts,
// W = (1/N) sum over the cells of Z(j)² pr(j); decided by the law of the
// omega-square statistic.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/gof/DiscreteCells.h"
#include "distributions/Da1CramerMises.h"

namespace {

class Criterion_OmegaSmalDiscrete
    : public NamedCriterion<Criterion_OmegaSmalDiscrete, DiscreteGoodnessOfFit, "Criterion_OmegaSmalDiscrete"> {
public:
    Criterion_OmegaSmalDiscrete()
        : NamedCriterion("Критерий Крамера-Мизеса-Смирнова для дискретных данных",
                         "Данный критерий возвращает значение Крамера-Мизеса-Смирнова") {}
    double CellsStatistic(const DiscreteCells& cells) const override {
        double z = 0, w = 0;
        for (std::size_t j = 0; j < cells.observed.size(); ++j) {
            z += cells.observed[j] - cells.N * cells.prob[j];
            w += z * z * cells.prob[j];
        }
        return w / cells.N;
    }
    Distribution* LimitingLaw(ParametersSet*) override { return new Da1(); }
};

CriterionRegistrar registrar(new Criterion_OmegaSmalDiscrete);

}  // namespace
