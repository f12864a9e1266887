// Zamanzade and Arghami's TZ1: the m-spacings measured against the mass a
// Gaussian kernel estimate puts on them, exp(H)/s, with m = 2.
// Decided by its tables in the left tail.

#include "criteria/normality/EntropyCriterion.h"
#include "criteria/normality/KernelEntropy.h"

namespace {

class Criterion_NormalityZamanzadeArghamiTZ1m2 final : public EntropyCriterion {
public:
    Criterion_NormalityZamanzadeArghamiTZ1m2()
        : EntropyCriterion(ZamanzadeArghamiTZ1Estimate, 2, "Критерий Заманзаде-Аргами TZ1 m=2",
                           "Критерий нормальности Заманзаде-Аргами TZ1 m=2",
                           "Проверка нормальности критерием Заманзаде-Аргами TZ1 m=2") {}
    std::string GetName() const override { return "Criterion_NormalityZamanzadeArghamiTZ1m2"; }
    CriterionBase* Clone() const override { return new Criterion_NormalityZamanzadeArghamiTZ1m2; }
};

CriterionRegistrar registrar(new Criterion_NormalityZamanzadeArghamiTZ1m2);

}  // namespace
