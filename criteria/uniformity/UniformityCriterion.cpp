#include "criteria/uniformity/UniformityCriterion.h"

#include "params/ParameterKeys.h"
#include "params/ScalarParameters.h"

namespace uniformity {

int OptimalWindow(int n) {
    if (n > 200) return 9;
    if (n > 150) return 8;
    if (n > 100) return 7;
    if (n > 39) return 6;
    if (n > 29) return 5;
    if (n > 18) return 4;
    if (n > 8) return 3;
    if (n > 6) return 2;
    return 1;
}

}  // namespace uniformity

UniformityCriterion::UniformityCriterion(const char* name, const char* fullName, const char* note) {
    info.name = name;
    info.filename = fullName;
    info.note = note;
    info.group = kCategoryUniformity;
    UniformityCriterion::DeclareParameters();
}

void UniformityCriterion::DeclareParameters() { declaredParameters.Set(NewParameterInt(ParamKey::SamplesList, 1)); }
