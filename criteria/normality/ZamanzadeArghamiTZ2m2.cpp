// Zamanzade and Arghami's TZ2: TZ1's terms weighted by their window widths,
// exp(H)/s, with m = 2.
// Decided by its tables in the left tail.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/EntropyCriterion.h"
#include "criteria/normality/KernelEntropy.h"

namespace {

class Criterion_NormalityZamanzadeArghamiTZ2m2 final
    : public NamedCriterion<Criterion_NormalityZamanzadeArghamiTZ2m2, EntropyCriterion,
                            "Criterion_NormalityZamanzadeArghamiTZ2m2"> {
public:
    Criterion_NormalityZamanzadeArghamiTZ2m2()
        : NamedCriterion(ZamanzadeArghamiTZ2Estimate, 2, "Критерий Заманзаде-Аргами TZ2 m=2",
                         "Критерий нормальности Заманзаде-Аргами TZ2 m=2",
                         "Проверка нормальности критерием Заманзаде-Аргами TZ2 m=2") {}
};

CriterionRegistrar registrar(new Criterion_NormalityZamanzadeArghamiTZ2m2);

}  // namespace
