// Zamanzade and Arghami's TZ2: TZ1's terms weighted by their window widths,
// exp(H)/s, with m = 4.
// Decided by its tables in the left tail.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/EntropyCriterion.h"
#include "criteria/normality/KernelEntropy.h"

namespace {

class Criterion_NormalityZamanzadeArghamiTZ2m4 final
    : public NamedCriterion<Criterion_NormalityZamanzadeArghamiTZ2m4, EntropyCriterion,
                            "Criterion_NormalityZamanzadeArghamiTZ2m4"> {
public:
    Criterion_NormalityZamanzadeArghamiTZ2m4()
        : NamedCriterion(ZamanzadeArghamiTZ2Estimate, 4, "Критерий Заманзаде-Аргами TZ2 m=4",
                         "Критерий нормальности Заманзаде-Аргами TZ2 m=4",
                         "Проверка нормальности критерием Заманзаде-Аргами TZ2 m=4") {}
};

CriterionRegistrar registrar(new Criterion_NormalityZamanzadeArghamiTZ2m4);

}  // namespace
