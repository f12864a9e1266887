// Zamanzade and Arghami's TZ1: the m-spacings measured against the mass a
// Gaussian kernel estimate puts on them, exp(H)/s, with m = 4.
// Decided by its tables in the left tail.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/EntropyCriterion.h"
#include "criteria/normality/KernelEntropy.h"

namespace {

class Criterion_NormalityZamanzadeArghamiTZ1m4 final
    : public NamedCriterion<Criterion_NormalityZamanzadeArghamiTZ1m4, EntropyCriterion,
                            "Criterion_NormalityZamanzadeArghamiTZ1m4"> {
public:
    Criterion_NormalityZamanzadeArghamiTZ1m4()
        : NamedCriterion(ZamanzadeArghamiTZ1Estimate, 4, "Критерий Заманзаде-Аргами TZ1 m=4",
                         "Критерий нормальности Заманзаде-Аргами TZ1 m=4",
                         "Проверка нормальности критерием Заманзаде-Аргами TZ1 m=4") {}
};

CriterionRegistrar registrar(new Criterion_NormalityZamanzadeArghamiTZ1m4);

}  // namespace
