/*
 * Carries a list of parameter sets as one parameter and clones it either by sharing the container
 * or by cloning each set, as the deep-clone flag says.
 */
#include "params/ParametersSetList.h"

#include <memory>

ParametersSetList::ParametersSetList(const std::string& name, std::vector<ParametersSet*>* sets)
    : Parameter(name, kParamResultList), sets_(sets) {}

void ParametersSetList::Reset() { sets_.Forget(); }

std::vector<ParametersSet*>* ParametersSetList::GetParametersSets() { return sets_.Get(); }

Parameter* ParametersSetList::Clone() {
    if (deepClone == 0) {
        auto clone = std::make_unique<ParametersSetList>(name, nullptr);
        clone->sets_ = sets_.Share();
        return clone.release();
    }
    auto copies = std::make_unique<std::vector<ParametersSet*>>();
    auto clone = std::make_unique<ParametersSetList>(name, copies.release());
    if (const auto* source = sets_.Get()) {
        for (const ParametersSet* set : *source) {
            // Null entries are skipped, so a clone can be shorter than its source and positions
            // may shift.
            if (set == nullptr) continue;
            std::unique_ptr<ParametersSet> copy(set->Clone());
            // The copy is released only after push_back succeeds, so a failed allocation does not
            // leak it.
            clone->sets_.Get()->push_back(copy.get());
            copy.release();
        }
    }
    return clone.release();
}
