#pragma once
// A criterion whose statistic is a formula the user writes over the values of
// one sample, defined by the text name#formula (a text without "#" is name
// and formula at once). The formula is parsed once; x[k] reads the left bound
// of record k in stored order and n(0) the number of records. It has no
// limiting law: only a simulated law of the statistic decides.
//
// Every formula criterion reports the registered name "Criterion_Tree". The
// registry holds a plain prototype under that name, for the criteria-list
// reader to build from and give a formula, and each criterion of the
// settings under "Criterion_Tree(" + name + ")". They belong to no
// category, so no test window lists them among the tests of laws.

#include <memory>
#include <string>
#include <utility>

#include "core/Parser.h"
#include "criteria/framework/CriterionBase.h"

// The description that marks a registered criterion as a formula criterion.
inline constexpr char kTreeCriterionNote[] = "Проверка по критерию, основанному на дереве";

// The name part and the formula part of a definition.
std::pair<std::string, std::string> SplitTreeDefinition(const std::string& definition);

class Criterion_Tree : public CriterionBase {
public:
    // The plain prototype: no formula, so no statistic.
    Criterion_Tree();
    ~Criterion_Tree() override;

    // A criterion from a definition, or from a name and a formula; null when
    // the formula does not parse, with the parser's message and the position
    // of the fault in the log.
    static std::unique_ptr<Criterion_Tree> FromDefinition(const std::string& definition);
    static std::unique_ptr<Criterion_Tree> FromNameAndFormula(const std::string& name, const std::string& formula);

    std::string GetName() const override { return "Criterion_Tree"; }
    CriterionBase* Clone() const override;
    // The formula over the sample under test ("SamplesList" at
    // "SampleToTestIndex"); -1e100 without a formula, a sample, or when the
    // evaluation fails (an index outside the records, among others).
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override { return kRightTail; }

    // Replaces the formula; false, logging the fault and keeping the old
    // formula, when the new one does not parse.
    bool SetFormula(const std::string& formula);
    std::string GetFormula() const { return formula_; }

private:
    // Parses into the parser; false with the log line on a fault.
    bool Parse(const std::string& formula);

    CParser parser_;
    std::string formula_;
};

// Whether a registered formula criterion holds exactly this formula.
bool TreeFormulaRegistered(const std::string& formula);
// Whether the definition's formula is registered, or a registered criterion
// has its name part as its name.
bool TreeCriterionRegistered(const std::string& definition);
// Builds the criterion of a definition and registers it under
// "Criterion_Tree(" + name + ")" unless TreeCriterionRegistered; false when it
// was registered already or the formula does not parse.
bool RegisterTreeCriterion(const std::string& definition);
