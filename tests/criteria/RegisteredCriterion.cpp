// A criterion that registers itself as every criterion source file does; the
// registry test finds it by name alone. The second registrar offers another
// prototype under the same name, which the registry refuses.

#include "criteria/framework/TestManager.h"
#include "tests/criteria/FakeCriteria.h"

namespace {

class Criterion_SelfRegistered : public crittest::FakeCriterion {
public:
    explicit Criterion_SelfRegistered(const char* title) : FakeCriterion("Criterion_SelfRegistered", kLeftTail) {
        info.name = title;
        info.group = kCategoryUniformity;
    }
    CriterionBase* Clone() const override { return new Criterion_SelfRegistered(*this); }
};

CriterionRegistrar registrar(new Criterion_SelfRegistered("first"));
CriterionRegistrar duplicate(new Criterion_SelfRegistered("second"));

}  // namespace
