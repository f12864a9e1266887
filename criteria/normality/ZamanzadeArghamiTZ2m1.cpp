// Zamanzade and Arghami's TZ2: TZ1's terms weighted by their window widths,
// exp(H)/s, with m = 1.
// Decided by its tables in the left tail.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/EntropyCriterion.h"
#include "criteria/normality/KernelEntropy.h"

namespace {

class Criterion_NormalityZamanzadeArghamiTZ2m1 final
    : public NamedCriterion<Criterion_NormalityZamanzadeArghamiTZ2m1, EntropyCriterion,
                            "Criterion_NormalityZamanzadeArghamiTZ2m1"> {
public:
    Criterion_NormalityZamanzadeArghamiTZ2m1()
        : NamedCriterion(ZamanzadeArghamiTZ2Estimate, 1, "Критерий Заманзаде-Аргами TZ2 m=1",
                         "Критерий нормальности Заманзаде-Аргами TZ2 m=1",
                         "Проверка нормальности критерием Заманзаде-Аргами TZ2 m=1") {}
};

CriterionRegistrar registrar(new Criterion_NormalityZamanzadeArghamiTZ2m1);

}  // namespace
