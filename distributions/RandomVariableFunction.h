#pragma once

// Draws a sample of the values of a formula over independent random
// variables: for each of N draws, one value of every variable's law, then the
// formula (CParser; variable i is x[i] or X[i]) over them. Used on the
// user-interface thread only.

#include "core/Parser.h"
#include "distributions/DistrManager.h"

#include <cstdint>
#include <string>
#include <vector>

// One variable of the formula: its index and a reference to the law chosen
// for it (not owned; only tested for null, to know whether it is in use).
class VariableX {
public:
    VariableX() = default;
    void SetIndex(int i) { index_ = i; }
    int GetIndex() const { return index_; }
    void SetDistribution(const void* reference) { lawRef_ = reference; }
    const void* GetDistribution() const { return lawRef_; }

private:
    int index_ = -1;
    const void* lawRef_ = nullptr;
};

class RandomVariableFunction {
public:
    // n unassigned variables with indices 0..n-1; variable i starts with the
    // seed i + 1, so that two variables of one law do not draw alike.
    explicit RandomVariableFunction(int n);
    RandomVariableFunction(const RandomVariableFunction&) = delete;
    RandomVariableFunction& operator=(const RandomVariableFunction&) = delete;

    void SetFormula(const std::string& text) { formula_ = text; }
    std::string GetFormula() const { return formula_; }
    std::vector<VariableX>& GetVariables() { return variables_; }
    int GetVariableCount() const { return static_cast<int>(variables_.size()); }
    // Sets n and makes n new unassigned variables (and seeds).
    void SetVariableCount(int n);
    void SetSampleSize(int n) { sampleSize_ = n; }
    int GetSampleSize() const { return sampleSize_; }
    // Seed of variable i; ignored for an i out of range.
    void SetSeed(std::uint32_t seed, int i);
    const std::vector<double>& GetValues() const { return values_; }

    // Parses the formula; false when it does not parse or reads anything but
    // x[i] of the n variables with constant indices (no n(...), no t, no
    // aggregate over i(k)).
    bool Parse();
    // Reseeds the law of every assigned variable i (records[i].law), then
    // draws N values of the formula; variables are drawn in order within each
    // draw. Same seeds, laws, formula and N give the same values. False, with
    // the earlier values kept, when the formula fails Parse, reads a variable
    // without a law, or a record is missing; a formula fault during the draws
    // (TError) reaches the caller with the earlier values dropped.
    bool Simulate(const std::vector<DistributionRec>& records);
    // The parsed formula as a file-name-fit text of at most maxLength
    // characters; empty before a successful Parse.
    std::string FormulaText(int maxLength) const;

private:
    void BuildVariables();

    CParser parser_;
    int sampleSize_ = 0;
    std::vector<std::uint32_t> seeds_;
    std::vector<double> values_;
    std::string formula_;
    std::vector<VariableX> variables_;
};
