// Zamanzade and Arghami's TZ1: the m-spacings measured against the mass a
// Gaussian kernel estimate puts on them, exp(H)/s, with m = 3.
// Decided by its tables in the left tail.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/EntropyCriterion.h"
#include "criteria/normality/KernelEntropy.h"

namespace {

class Criterion_NormalityZamanzadeArghamiTZ1m3 final
    : public NamedCriterion<Criterion_NormalityZamanzadeArghamiTZ1m3, EntropyCriterion,
                            "Criterion_NormalityZamanzadeArghamiTZ1m3"> {
public:
    Criterion_NormalityZamanzadeArghamiTZ1m3()
        : NamedCriterion(ZamanzadeArghamiTZ1Estimate, 3, "Критерий Заманзаде-Аргами TZ1 m=3",
                         "Критерий нормальности Заманзаде-Аргами TZ1 m=3",
                         "Проверка нормальности критерием Заманзаде-Аргами TZ1 m=3") {}
};

CriterionRegistrar registrar(new Criterion_NormalityZamanzadeArghamiTZ1m3);

}  // namespace
