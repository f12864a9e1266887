/*
 * Turns a text definition into a criterion, evaluates its formula over a sample and keeps such
 * criteria in the registry. A definition is split, checked against the registered criteria, parsed
 * and only then added. Each criterion holds both the parsed tree and its source text; the text is
 * what cloning, restoring after a failed change and duplicate checks rely on, so the two must
 * change together. Static initialisers install the formula access functions and the empty
 * prototype.
 */
#include "criteria/gof/TreeCriterion.h"

#include <cstdint>
#include <vector>

#include "core/Log.h"
#include "core/LogExcerpt.h"
#include "criteria/framework/CriterionInfo.h"
#include "criteria/framework/FormulaCriterionAccess.h"
#include "criteria/framework/TestManager.h"
#include "params/ParameterKeys.h"
#include "params/ScalarParameters.h"
#include "samples/Sample.h"

namespace {

// The longest full name made from a formula.
constexpr int kFullNameLimit = 200;

}  // namespace

// Only the first # separates, so "a#b#c" gives name "a" and formula "b#c". A leading # is dropped,
// which makes "#f" equal to "f".
std::pair<std::string, std::string> SplitTreeDefinition(const std::string& definition) {
    const std::size_t hash = definition.find('#');
    if (hash == std::string::npos) return {definition, definition};
    if (hash == 0) return {definition.substr(1), definition.substr(1)};
    return {definition.substr(0, hash), definition.substr(hash + 1)};
}

Criterion_Tree::Criterion_Tree() {
    info.name = info.filename = "Criterion_Tree";
    info.note = kTreeCriterionNote;
    // A virtual call in a constructor reaches this class's own version, not an override in a
    // derived class.
    DeclareParameters();
}

Criterion_Tree::~Criterion_Tree() = default;

std::unique_ptr<Criterion_Tree> Criterion_Tree::FromDefinition(const std::string& definition) {
    const auto [name, formula] = SplitTreeDefinition(definition);
    // info.name keeps the raw formula text when no name was given; only info.filename is replaced
    // below.
    std::unique_ptr<Criterion_Tree> criterion = FromNameAndFormula(name, formula);
    // Without a name of its own the criterion's full name is the formula's
    // identifier-safe text.
    if (criterion && name == formula) criterion->info.filename = criterion->parser_.TreeToText(kFullNameLimit);
    return criterion;
}

std::unique_ptr<Criterion_Tree> Criterion_Tree::FromNameAndFormula(const std::string& name, const std::string& formula) {
    auto criterion = std::make_unique<Criterion_Tree>();
    if (!criterion->SetFormula(formula)) return nullptr;
    criterion->info.name = criterion->info.filename = name;
    return criterion;
}

CriterionBase* Criterion_Tree::Clone() const {
    auto* copy = new Criterion_Tree();
    copy->info = info;
    copy->checked = checked;
    // The tree is rebuilt from its text instead of being copied, so a member added to the class
    // must be carried over here by hand. The caller owns the result.
    if (!formula_.empty()) copy->Parse(formula_);
    return copy;
}

void Criterion_Tree::DeclareParameters() { declaredParameters.Set(NewParameterInt(ParamKey::SamplesList, 1)); }

bool Criterion_Tree::Parse(const std::string& formula) {
    try {
        parser_.Parse(formula);
    } catch (const TError& e) {
        Logger::Instance()->Log(e.message + " (" + std::to_string(e.position) + "): " + LogExcerpt(formula, 200));
        return false;
    }
    // Stored only after the parser accepts the text, so a failure leaves the last good formula
    // here for SetFormula to restore.
    formula_ = formula;
    return true;
}

bool Criterion_Tree::SetFormula(const std::string& formula) {
    const std::string previous = formula_;
    if (Parse(formula)) return true;
    // The parser dropped its tree; the old formula parsed before.
    if (!previous.empty()) Parse(previous);
    return false;
}

double Criterion_Tree::Statistic(ParametersSet* request) {
    if (!parser_.HasTree()) return kStatisticNotComputed;
    const Sample* sample = request->GetSampleToTest(ParamKey::SamplesList);
    if (sample == nullptr) return kStatisticNotComputed;
    const int r = sample->Count();
    std::vector<double> values(static_cast<std::size_t>(r));
    for (int i = 0; i < r; ++i) values[i] = sample->xa(i);
    // This counts records, not their weights, matching the length of the bound row.
    const std::int64_t size = r;
    double s = kStatisticNotComputed;
    parser_.BindRow(values.data(), values.size());
    parser_.BindCounts(&size, 1);
    try {
        s = parser_.Evaluate();
    } catch (const TError&) {
        s = kStatisticNotComputed;
    }
    // The bindings point at locals of this call, so they are dropped before returning; catching
    // TError above lets this line run after a failed evaluation too.
    parser_.ClearBindings();
    return s;
}

bool TreeFormulaRegistered(const std::string& formula) {
    std::vector<CriterionBase*> all;
    TestManager::Instance()->GetAll(all);
    for (const CriterionBase* c : all) {
        if (c->info.note != kTreeCriterionNote) continue;
        const auto* tree = dynamic_cast<const Criterion_Tree*>(c);
        // The prototype has no formula and is passed over. The match is on exact text, so a
        // difference in spacing alone makes two formulas distinct.
        if (tree != nullptr && !tree->GetFormula().empty() && tree->GetFormula() == formula) return true;
    }
    return false;
}

bool TreeCriterionRegistered(const std::string& definition) {
    const auto [name, formula] = SplitTreeDefinition(definition);
    if (TreeFormulaRegistered(formula)) return true;
    std::vector<CriterionBase*> all;
    TestManager::Instance()->GetAll(all);
    // Names are compared with every registered criterion, not just the formula ones.
    for (const CriterionBase* c : all)
        if (c->info.name == name) return true;
    return false;
}

bool RegisterTreeCriterion(const std::string& definition) {
    if (TreeCriterionRegistered(definition)) return false;
    std::unique_ptr<Criterion_Tree> criterion = Criterion_Tree::FromDefinition(definition);
    if (!criterion) return false;
    // For "mean#x[0]" the key is "Criterion_Tree(mean)", distinct from the prototype's plain name.
    const std::string key = "Criterion_Tree(" + SplitTreeDefinition(definition).first + ")";
    if (!TestManager::Instance()->AddAs(key, criterion.get())) return false;
    // Ownership is given up only after AddAs succeeds; on the earlier returns the unique_ptr
    // deletes the criterion.
    criterion.release();
    return true;
}

namespace {

bool GetFormula(const CriterionBase& criterion, std::string& formula) {
    const auto* tree = dynamic_cast<const Criterion_Tree*>(&criterion);
    if (tree == nullptr || tree->GetFormula().empty()) return false;
    formula = tree->GetFormula();
    return true;
}

bool SetFormula(CriterionBase& criterion, const std::string& formula) {
    auto* tree = dynamic_cast<Criterion_Tree*>(&criterion);
    return tree != nullptr && tree->SetFormula(formula);
}

// The comma expression exists to run the installation during static initialisation; the value
// itself is just true.
const bool accessInstalled = (SetFormulaCriterionAccess(&GetFormula, &SetFormula), true);

CriterionRegistrar registrar(new Criterion_Tree);

}  // namespace
