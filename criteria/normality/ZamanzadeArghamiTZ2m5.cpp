// Zamanzade and Arghami's TZ2: TZ1's terms weighted by their window widths,
// exp(H)/s, with m = 5.
// Decided by its tables in the left tail.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/EntropyCriterion.h"
#include "criteria/normality/KernelEntropy.h"

namespace {

class Criterion_NormalityZamanzadeArghamiTZ2m5 final
    : public NamedCriterion<Criterion_NormalityZamanzadeArghamiTZ2m5, EntropyCriterion,
                            "Criterion_NormalityZamanzadeArghamiTZ2m5"> {
public:
    Criterion_NormalityZamanzadeArghamiTZ2m5()
        : NamedCriterion(ZamanzadeArghamiTZ2Estimate, 5, "Критерий Заманзаде-Аргами TZ2 m=5",
                         "Критерий нормальности Заманзаде-Аргами TZ2 m=5",
                         "Проверка нормальности критерием Заманзаде-Аргами TZ2 m=5") {}
};

CriterionRegistrar registrar(new Criterion_NormalityZamanzadeArghamiTZ2m5);

}  // namespace
