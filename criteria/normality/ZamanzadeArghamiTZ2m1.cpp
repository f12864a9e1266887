// Zamanzade and Arghami's TZ2: TZ1's terms weighted by their window widths,
// exp(H)/s, with m = 1.
// Decided by its tables in the left tail.

#include "criteria/normality/EntropyCriterion.h"
#include "criteria/normality/KernelEntropy.h"

namespace {

class Criterion_NormalityZamanzadeArghamiTZ2m1 final : public EntropyCriterion {
public:
    Criterion_NormalityZamanzadeArghamiTZ2m1()
        : EntropyCriterion(ZamanzadeArghamiTZ2Estimate, 1, "Критерий Заманзаде-Аргами TZ2 m=1",
                           "Критерий нормальности Заманзаде-Аргами TZ2 m=1",
                           "Проверка нормальности критерием Заманзаде-Аргами TZ2 m=1") {}
    std::string GetName() const override { return "Criterion_NormalityZamanzadeArghamiTZ2m1"; }
    CriterionBase* Clone() const override { return new Criterion_NormalityZamanzadeArghamiTZ2m1; }
};

CriterionRegistrar registrar(new Criterion_NormalityZamanzadeArghamiTZ2m1);

}  // namespace
