// Zamanzade and Arghami's TZ2: TZ1's terms weighted by their window widths,
// exp(H)/s, with m = 5.
// Decided by its tables in the left tail.

#include "criteria/normality/EntropyCriterion.h"
#include "criteria/normality/KernelEntropy.h"

namespace {

class Criterion_NormalityZamanzadeArghamiTZ2m5 final : public EntropyCriterion {
public:
    Criterion_NormalityZamanzadeArghamiTZ2m5()
        : EntropyCriterion(ZamanzadeArghamiTZ2Estimate, 5, "Критерий Заманзаде-Аргами TZ2 m=5",
                           "Критерий нормальности Заманзаде-Аргами TZ2 m=5",
                           "Проверка нормальности критерием Заманзаде-Аргами TZ2 m=5") {}
    std::string GetName() const override { return "Criterion_NormalityZamanzadeArghamiTZ2m5"; }
    CriterionBase* Clone() const override { return new Criterion_NormalityZamanzadeArghamiTZ2m5; }
};

CriterionRegistrar registrar(new Criterion_NormalityZamanzadeArghamiTZ2m5);

}  // namespace
