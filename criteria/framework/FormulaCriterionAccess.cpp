/*
 * Holds two accessor pointers, null until installed, and forwards formula reads and writes to
 * them, answering false while they are null.
 */
#include "criteria/framework/FormulaCriterionAccess.h"

#include <atomic>

namespace {
std::atomic<FormulaGetter> getter{nullptr};
std::atomic<FormulaSetter> setter{nullptr};
}  // namespace

void SetFormulaCriterionAccess(FormulaGetter get, FormulaSetter set) {
    getter = get;
    setter = set;
}

bool GetCriterionFormula(const CriterionBase& criterion, std::string& formula) {
    // One load serves both the null test and the call.
    const FormulaGetter get = getter;
    return get != nullptr && get(criterion, formula);
}

bool SetCriterionFormula(CriterionBase& criterion, const std::string& formula) {
    const FormulaSetter set = setter;
    return set != nullptr && set(criterion, formula);
}
