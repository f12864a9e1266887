// Typed access to the inputs that criteria, estimation and tasks read.

#include <memory>

#include "core/Exceptions.h"
#include "params/OptionParameters.h"
#include "params/ParametersSet.h"
#include "params/ScalarParameters.h"

namespace {

// Element index of the vector, or null outside it (indexes come from peers).
template <class T>
T* ElementOrNull(const std::vector<T*>* items, int index) {
    // The sign is tested before the cast to an unsigned type. For three elements, indexes 0 to 2
    // pass, while -1 and 3 give null.
    if (items == nullptr || index < 0 || static_cast<std::size_t>(index) >= items->size()) return nullptr;
    return (*items)[static_cast<std::size_t>(index)];
}

}  // namespace

Sample* ParametersSet::GetSampleAt(std::string_view name, int index) const {
    Parameter* p = Get(name);
    // Null covers a missing name or index; a parameter of a kind without samples throws from
    // GetSamples instead.
    return p == nullptr ? nullptr : ElementOrNull(p->GetSamples(), index);
}

int ParametersSet::GetSampleToTestIndex() const { return GetInt(*this, "SampleToTestIndex", 0); }

Sample* ParametersSet::GetSampleToTest(std::string_view name) const {
    // Without a "SampleToTestIndex" parameter in the set this is the first sample of the list.
    return GetSampleAt(name, GetSampleToTestIndex());
}

double ParametersSet::GetDoubleAt(std::string_view name, int index) const {
    Parameter* p = Get(name);
    if (p == nullptr) throw IllegalOperationException();
    const std::vector<double>* values = p->GetVectorDouble();
    // Throws where the pointer getters return null, since a double has no spare value to mean
    // "absent".
    if (values == nullptr || index < 0 || static_cast<std::size_t>(index) >= values->size()) {
        throw IllegalOperationException();
    }
    return (*values)[static_cast<std::size_t>(index)];
}

Distribution* ParametersSet::GetDistributionAt(std::string_view name, int index) const {
    Parameter* p = Get(name);
    return p == nullptr ? nullptr : ElementOrNull(p->GetDistributions(), index);
}

GroupingSettings* ParametersSet::GetGroupingSettings(std::string_view name) const {
    Parameter* p = Get(name);
    return p == nullptr ? nullptr : p->GetGroupingSettings();
}

StatOpt* ParametersSet::GetStatisticOptions(std::string_view name) const {
    Parameter* p = Get(name);
    return p == nullptr ? nullptr : p->GetStatisticOptions();
}

int ParametersSet::GetInt(const ParametersSet& set, std::string_view name, int defaultValue) {
    Parameter* p = set.Get(name);
    // The default stands in for a missing name alone; a parameter of a kind that does not answer
    // GetInt throws.
    return p == nullptr ? defaultValue : p->GetInt();
}

bool ParametersSet::AddObservations(const std::string& name, std::vector<Observation>* v) {
    // The new parameter takes v at once, so after a false result the caller must not use v again.
    return Add(new ParameterVectorObservation(name, v));
}
