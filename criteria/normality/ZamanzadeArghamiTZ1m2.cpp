// Zamanzade and Arghami's TZ1: the m-spacings measured against the mass a
// Gaussian kernel estimate puts on them, exp(H)/s, with m = 2.
// Decided by its tables in the left tail.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/EntropyCriterion.h"
#include "criteria/normality/KernelEntropy.h"

namespace {

class Criterion_NormalityZamanzadeArghamiTZ1m2 final
    : public NamedCriterion<Criterion_NormalityZamanzadeArghamiTZ1m2, EntropyCriterion,
                            "Criterion_NormalityZamanzadeArghamiTZ1m2"> {
public:
    Criterion_NormalityZamanzadeArghamiTZ1m2()
        : NamedCriterion(ZamanzadeArghamiTZ1Estimate, 2, "Критерий Заманзаде-Аргами TZ1 m=2",
                         "Критерий нормальности Заманзаде-Аргами TZ1 m=2",
                         "Проверка нормальности критерием Заманзаде-Аргами TZ1 m=2") {}
};

CriterionRegistrar registrar(new Criterion_NormalityZamanzadeArghamiTZ1m2);

}  // namespace
