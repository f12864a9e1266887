#pragma once
// How the criteria-list XML reaches the formula of a formula criterion, whose
// class lives in a criteria family above this layer: the family installs the
// two accessors when it is linked. Without them a formula criterion can be
// neither written nor read, and the list refuses it rather than lose the
// formula.

#include <string>

class CriterionBase;

// The registered name every formula criterion reports.
inline constexpr char kFormulaCriterionId[] = "Criterion_Tree";

// Fills the formula; false for a criterion that is not a formula criterion.
using FormulaGetter = bool (*)(const CriterionBase& criterion, std::string& formula);
// Parses and sets the formula; false, the criterion unchanged, when it is not
// a formula criterion or the formula does not parse.
using FormulaSetter = bool (*)(CriterionBase& criterion, const std::string& formula);

void SetFormulaCriterionAccess(FormulaGetter getter, FormulaSetter setter);
bool GetCriterionFormula(const CriterionBase& criterion, std::string& formula);
bool SetCriterionFormula(CriterionBase& criterion, const std::string& formula);
