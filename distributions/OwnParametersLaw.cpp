/*
 * Serves parameter reads and writes through a table of pointers into the derived law, so a write
 * lands in the very member the law computes with. While the table is empty, reads of a value,
 * flag, kind, bound or validity fall back to Distribution and writes are dropped.
 */
#include "distributions/OwnParametersLaw.h"

void OwnParametersLaw::DeclareParameters(std::initializer_list<Slot> slots) {
    count_ = 0;
    for (const Slot& slot : slots)
        if (count_ < kMaxSlots) slots_[count_++] = slot;
}

double OwnParametersLaw::GetParameter(int i) const {
    return count_ > 0 ? *SlotAt(i).value : Distribution::GetParameter(i);
}

void OwnParametersLaw::SetParameter(int i, double value) {
    // The test of count_ must stay: on an empty table SlotAt would yield index -1.
    if (count_ > 0) *SlotAt(i).value = value;
}

int OwnParametersLaw::GetParameterKind(int i) const {
    return count_ > 0 ? SlotAt(i).kind : Distribution::GetParameterKind(i);
}

int OwnParametersLaw::GetEstimated(int i) const {
    return count_ > 0 ? *SlotAt(i).estimated : Distribution::GetEstimated(i);
}

void OwnParametersLaw::SetEstimated(int i, int flag) {
    if (count_ > 0) *SlotAt(i).estimated = flag;
}

int OwnParametersLaw::ParameterValid(int i) const {
    if (count_ == 0) return Distribution::ParameterValid(i);
    const Slot& slot = SlotAt(i);
    // A slot without a rule short-circuits to 1, so the null pointer is not called.
    return slot.valid == nullptr || slot.valid(*slot.value) ? 1 : 0;
}

int OwnParametersLaw::GetParameterCount() const { return count_; }

double OwnParametersLaw::GetParameterLowerBound(int i) const {
    return count_ > 0 ? SlotAt(i).lower : Distribution::GetParameterLowerBound(i);
}

double OwnParametersLaw::GetParameterUpperBound(int i) const {
    return count_ > 0 ? SlotAt(i).upper : Distribution::GetParameterUpperBound(i);
}
