// Zamanzade and Arghami's TZ2: TZ1's terms weighted by their window widths,
// exp(H)/s, with m = 3.
// Decided by its tables in the left tail.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/EntropyCriterion.h"
#include "criteria/normality/KernelEntropy.h"

namespace {

class Criterion_NormalityZamanzadeArghamiTZ2m3 final
    : public NamedCriterion<Criterion_NormalityZamanzadeArghamiTZ2m3, EntropyCriterion,
                            "Criterion_NormalityZamanzadeArghamiTZ2m3"> {
public:
    Criterion_NormalityZamanzadeArghamiTZ2m3()
        : NamedCriterion(ZamanzadeArghamiTZ2Estimate, 3, "Критерий Заманзаде-Аргами TZ2 m=3",
                         "Критерий нормальности Заманзаде-Аргами TZ2 m=3",
                         "Проверка нормальности критерием Заманзаде-Аргами TZ2 m=3") {}
};

CriterionRegistrar registrar(new Criterion_NormalityZamanzadeArghamiTZ2m3);

}  // namespace
