/*
 * Builds a law whose distribution function is a parsed formula over the distribution functions of
 * several component laws, all taken at the same x. The constructor admits a formula only if it
 * reads nothing but those values; each evaluation then fills row_, binds it to the parser and
 * evaluates the tree. The density and its slope are differences of that result, and parameters are
 * those of the components laid end to end. Const evaluations write the shared row_ and rebind
 * parser_, so calls on one object must not overlap; a Clone has its own.
 */
#include "distributions/DFunction.h"

#include <algorithm>
#include <cmath>

namespace {

// Walks the tree once so that no evaluation can index outside the single bound row. A missing
// child passes, and operators pass when both operands do, so a formula of constants alone is
// accepted.
bool ReadsOnlyMembers(const TParserNode* node, int memberCount) {
    if (node == nullptr) return true;
    switch (node->kind) {
        // Aggregates index by i(k), which only evaluation could check; over
        // constants they add nothing but work.
        case TNodeKind::Count:
        case TNodeKind::Time:
        case TNodeKind::Index:
        case TNodeKind::IndexRange:
        case TNodeKind::Range:
        case TNodeKind::Sum:
        case TNodeKind::Max:
        case TNodeKind::Min:
        case TNodeKind::Avg:
            return false;
        case TNodeKind::Element: {
            // x[j,k] evaluates at the truncated j and k.
            const TParserNode* j = node->left;
            const TParserNode* k = node->right;
            if (j == nullptr || k == nullptr || j->kind != TNodeKind::Constant || k->kind != TNodeKind::Constant)
                return false;
            const double row = std::trunc(j->value);
            const double member = std::trunc(k->value);
            // With two members, x[0,1.7] passes as member 1, while x[0,2] and x[1,0] are refused.
            return row == 0 && member >= 0 && member < memberCount;
        }
        default:
            return ReadsOnlyMembers(node->left, memberCount) && ReadsOnlyMembers(node->right, memberCount);
    }
}

}  // namespace

bool FormulaReadsOnlyMembers(const CParser& parser, int memberCount) {
    return parser.HasTree() && ReadsOnlyMembers(parser.Root(), memberCount);
}

// Takes ownership of the laws before any check, so they are freed even when the formula is
// refused. A refused object keeps laws_ empty, which then means no parameters and a Cdf and
// density of 0.
DFunction::DFunction(const std::vector<Distribution*>& laws, const std::string& formula) : formula_(formula) {
    std::vector<std::unique_ptr<Distribution>> owned;
    for (Distribution* law : laws) owned.emplace_back(law);
    if (owned.empty() || !ParseFormula(formula) || !FormulaReadsOnlyMembers(parser_, static_cast<int>(owned.size())))
        return;
    laws_ = std::move(owned);
    row_.assign(laws_.size(), 0.0);
    SetCode("DFunction");
}

DFunction::~DFunction() = default;

bool DFunction::ParseFormula(const std::string& formula) {
    try {
        return parser_.Parse(formula);
    } catch (const TError&) {
        return false;
    }
}

Distribution* DFunction::Clone() const {
    std::vector<Distribution*> laws;
    for (const auto& law : laws_) laws.push_back(law->Clone());
    return new DFunction(laws, formula_);
}

std::string DFunction::GetName(int) const { return "Функция от случайных величин: " + formula_; }
std::string DFunction::GetDescription(int shortForm) const { return GetName(shortForm); }

// Maps an index in the joined parameter list to one law and its local index. With laws of 3 and 2
// parameters, i = 4 gives local 1 of the second and i = 5 gives null. local is set only on
// success, so callers test the pointer first.
Distribution* DFunction::Locate(int i, int& local) const {
    if (i < 0) return nullptr;
    int before = 0;
    for (const auto& law : laws_) {
        const int n = law->GetParameterCount();
        if (i < before + n) {
            local = i - before;
            return law.get();
        }
        before += n;
    }
    return nullptr;
}

double DFunction::GetParameter(int i) const {
    int local = 0;
    const Distribution* law = Locate(i, local);
    return law != nullptr ? law->GetParameter(local) : 0.0;
}

void DFunction::SetParameter(int i, double value) {
    int local = 0;
    if (Distribution* law = Locate(i, local)) law->SetParameter(local, value);
}

int DFunction::GetParameterKind(int i) const {
    int local = 0;
    const Distribution* law = Locate(i, local);
    return law != nullptr ? law->GetParameterKind(local) : kShiftKind;
}

int DFunction::GetEstimated(int i) const {
    int local = 0;
    const Distribution* law = Locate(i, local);
    return law != nullptr ? law->GetEstimated(local) : 0;
}

void DFunction::SetEstimated(int i, int flag) {
    int local = 0;
    if (Distribution* law = Locate(i, local)) law->SetEstimated(local, flag);
}

int DFunction::ParameterValid(int i) const {
    int local = 0;
    const Distribution* law = Locate(i, local);
    return law != nullptr ? law->ParameterValid(local) : 0;
}

int DFunction::GetParameterCount() const {
    int n = 0;
    for (const auto& law : laws_) n += law->GetParameterCount();
    return n;
}

double DFunction::GetParameterLowerBound(int i) const {
    int local = 0;
    const Distribution* law = Locate(i, local);
    return law != nullptr ? law->GetParameterLowerBound(local) : -kInfiniteBound;
}

double DFunction::GetParameterUpperBound(int i) const {
    int local = 0;
    const Distribution* law = Locate(i, local);
    return law != nullptr ? law->GetParameterUpperBound(local) : kInfiniteBound;
}

double DFunction::Cdf(double x) const {
    if (laws_.empty()) return 0;
    for (std::size_t k = 0; k < laws_.size(); ++k) row_[k] = laws_[k]->CheckedCdf(x);
    parser_.BindRow(row_.data(), row_.size());
    return parser_.Evaluate();
}

// Cdf's evaluation with the plain Cdf of each law in place of CheckedCdf. It has no test for empty
// laws_; the callers make it.
double DFunction::G(double x) const {
    for (std::size_t k = 0; k < laws_.size(); ++k) row_[k] = laws_[k]->Cdf(x);
    parser_.BindRow(row_.data(), row_.size());
    return parser_.Evaluate();
}

double DFunction::Density(double x) const {
    if (laws_.empty()) return 0;
    // A backward difference whose step grows with x: 1e-6 at x = 100. Dividing by x - lower uses
    // the step as rounded, not the nominal one.
    const double lower = x - 1e-8 * std::max(1.0, std::fabs(x));
    return (G(x) - G(lower)) / (x - lower);
}

double DFunction::DensityDx(double x) const {
    if (laws_.empty()) return 0;
    // The second difference of the distribution function is the slope of the density. The step is
    // wider than in Density because the division is by h squared: rounding near 1e-16 over 1e-8
    // leaves about 1e-8, while a step of 1e-8 would leave noise of order 1.
    const double h = 1e-4 * std::max(1.0, std::fabs(x));
    return (G(x + h) - 2 * G(x) + G(x - h)) / (h * h);
}

double DFunction::CdfDerivative(int, double) const { return 0; }
double DFunction::CdfSecondDerivative(int, int, double) const { return 0; }
double DFunction::DensityDerivative(int, double) const { return 0; }
double DFunction::DensitySecondDerivative(int, int, double) const { return 0; }
double DFunction::DensityDxDerivative(int, double) const { return 0; }
double DFunction::DensityDx2(double) const { return 0; }

void DFunction::SetLogConfig(LogConfig* config) {
    Distribution::SetLogConfig(config);
    for (const auto& law : laws_) law->SetLogConfig(config);
}
