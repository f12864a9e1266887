/*
 * Fills in the description shared by the tests of uniformity and declares their one parameter.
 */
#include "criteria/uniformity/UniformityCriterion.h"

#include "params/ParameterKeys.h"
#include "params/ScalarParameters.h"

UniformityCriterion::UniformityCriterion(const char* name, const char* fullName, const char* note) {
    info.name = name;
    info.filename = fullName;
    info.note = note;
    info.group = kCategoryUniformity;
    // Qualified because a constructor cannot dispatch to an override in a derived class.
    UniformityCriterion::DeclareParameters();
}

void UniformityCriterion::DeclareParameters() { declaredParameters.Set(NewParameterInt(ParamKey::SamplesList, 1)); }
