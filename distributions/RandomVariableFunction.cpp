/*
 * Turns a formula and a set of laws into a sample. Simulate parses the formula, checks that the
 * variables it reads have laws, reseeds those laws and then evaluates the tree once per draw over
 * a shared row of values. The parser keeps the tree between calls, and FormulaText prints from it.
 * The records passed to Simulate are matched to the variables by position.
 */
#include "distributions/RandomVariableFunction.h"

#include "core/Rng.h"
#include "distributions/DFunction.h"
#include "distributions/Distribution.h"

#include <cmath>

namespace {

// Marks the variables the tree reads (constant indices only, as checked).
void MarkRead(const TParserNode* node, std::vector<bool>& read) {
    // Recursion stops at an element, so its index expression is not searched for further
    // variables; an index of 2.7 marks variable 2.
    if (node == nullptr) return;
    if (node->kind == TNodeKind::Element && node->right != nullptr) {
        const double k = std::trunc(node->right->value);
        // The range is tested on the double before the cast, since converting a negative, huge or
        // NaN value to an index would be undefined.
        if (k >= 0 && k < static_cast<double>(read.size())) read[static_cast<std::size_t>(k)] = true;
        return;
    }
    MarkRead(node->left, read);
    MarkRead(node->right, read);
}

}  // namespace

RandomVariableFunction::RandomVariableFunction(int n) { SetVariableCount(n); }

void RandomVariableFunction::SetVariableCount(int n) {
    variables_.assign(static_cast<std::size_t>(n > 0 ? n : 0), VariableX());
    BuildVariables();
}

void RandomVariableFunction::BuildVariables() {
    seeds_.resize(variables_.size());
    for (std::size_t i = 0; i < variables_.size(); ++i) {
        variables_[i] = VariableX();
        variables_[i].SetIndex(static_cast<int>(i));
        seeds_[i] = static_cast<std::uint32_t>(i + 1);
    }
}

void RandomVariableFunction::SetSeed(std::uint32_t seed, int i) {
    if (i >= 0 && static_cast<std::size_t>(i) < seeds_.size()) seeds_[static_cast<std::size_t>(i)] = seed;
}

bool RandomVariableFunction::Parse() {
    try {
        parser_.Parse(formula_);
    } catch (const TError&) {
        return false;
    }
    return FormulaReadsOnlyMembers(parser_, GetVariableCount());
}

bool RandomVariableFunction::Simulate(const std::vector<DistributionRec>& records) {
    // Every check comes before the first reseeding, so a false return leaves both the generators
    // and the earlier values untouched.
    if (!Parse()) return false;
    const std::size_t n = variables_.size();
    std::vector<bool> read(n, false);
    MarkRead(parser_.Root(), read);
    for (std::size_t i = 0; i < n; ++i) {
        const bool assigned = variables_[i].GetDistribution() != nullptr;
        if (read[i] && !assigned) return false;
        // An assigned variable needs its record even when the formula does not read it, because it
        // is still drawn for each row.
        if (assigned && (i >= records.size() || records[i].law == nullptr)) return false;
    }
    for (std::size_t i = 0; i < n; ++i)
        if (variables_[i].GetDistribution() != nullptr) records[i].law->GetRNG().SetSeed(seeds_[i]);

    std::vector<double> row(n, 0.0);
    values_.clear();
    const std::size_t size = sampleSize_ > 0 ? static_cast<std::size_t>(sampleSize_) : 0;
    values_.resize(size);
    // The row is bound once and then overwritten in place; it must not be resized while bound.
    parser_.BindRow(row.data(), row.size());
    try {
        for (std::size_t j = 0; j < size; ++j) {
            for (std::size_t i = 0; i < n; ++i)
                if (variables_[i].GetDistribution() != nullptr) row[i] = records[i].law->Random();
            values_[j] = parser_.Evaluate();
        }
    } catch (...) {
        // The row is local, so the binding is removed on this path as well as on success.
        parser_.ClearBindings();
        values_.clear();
        throw;
    }
    parser_.ClearBindings();
    return true;
}

std::string RandomVariableFunction::FormulaText(int maxLength) const {
    if (!parser_.HasTree()) return std::string();
    return parser_.TreeToText(maxLength);
}
