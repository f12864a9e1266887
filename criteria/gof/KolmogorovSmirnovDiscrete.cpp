// The Kolmogorov-Smirnov-type test for discrete data:
// D = sqrt(N) max over the cells of |cumulative O / N - cumulative pr|,
// decided by the Kolmogorov law.

#include <cmath>

#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/gof/DiscreteCells.h"
#include "distributions/D99Kolmogorov.h"

namespace {

class Criterion_KolmogorovSmirnovDiscrete
    : public NamedCriterion<Criterion_KolmogorovSmirnovDiscrete, DiscreteGoodnessOfFit,
                            "Criterion_KolmogorovSmirnovDiscrete"> {
public:
    Criterion_KolmogorovSmirnovDiscrete()
        : NamedCriterion("Критерий Колмогорова-Смирнова для дискретных данных",
                         "Данный критерий возвращает значение Колмогорова-Смирнова") {}
    double CellsStatistic(const DiscreteCells& cells) const override {
        double o = 0, f = 0, d = 0;
        for (std::size_t j = 0; j < cells.observed.size(); ++j) {
            o += cells.observed[j];
            f += cells.prob[j];
            d = std::fmax(d, std::fabs(o / cells.N - f));
        }
        return std::sqrt(cells.N) * d;
    }
    Distribution* LimitingLaw(ParametersSet*) override { return new D99(); }
};

CriterionRegistrar registrar(new Criterion_KolmogorovSmirnovDiscrete);

}  // namespace
