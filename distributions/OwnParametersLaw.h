#pragma once

#include "distributions/Distribution.h"

#include <initializer_list>

// The base of the laws that keep their parameters in members of their own:
// the law declares them once, in index order, and the parameter accessors
// and GetParameterCount answer from that table, an index outside 0..n-1
// reaching the last parameter. A law with a rule of its own for one accessor
// overrides that one alone. The laws read their members directly everywhere
// else, so nothing on the paths of Cdf and the draws goes through the table.
class OwnParametersLaw : public Distribution {
public:
    double GetParameter(int i) const override;
    void SetParameter(int i, double value) override;
    int GetParameterKind(int i) const override;
    int GetEstimated(int i) const override;
    void SetEstimated(int i, int flag) override;
    int ParameterValid(int i) const override;
    int GetParameterCount() const override;
    double GetParameterLowerBound(int i) const override;
    double GetParameterUpperBound(int i) const override;

protected:
    // One parameter: its value and flag, its kind, the bounds
    // GetParameterLowerBound and GetParameterUpperBound report, and the rule
    // of a valid value (null: every value is valid).
    struct Slot {
        double* value;
        int* estimated;
        int kind;
        double lower;
        double upper;
        bool (*valid)(double);
    };
    static constexpr int kMaxSlots = 3;

    // At most kMaxSlots, in index order; a later call replaces the table.
    void DeclareParameters(std::initializer_list<Slot> slots);

private:
    const Slot& SlotAt(int i) const { return slots_[i >= 0 && i < count_ ? i : count_ - 1]; }

    Slot slots_[kMaxSlots] = {};
    int count_ = 0;
};
