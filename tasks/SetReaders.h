#pragma once
// Reading a job or request set that may come from another computer: a key
// that is missing or holds a value of another kind reads as absent instead
// of throwing.

#include <vector>

#include "core/Exceptions.h"
#include "params/ParametersSet.h"

class Sample;

namespace setread {

// The value under the key, or null when the set has none or it is of
// another kind.
template <class T>
T* Typed(const ParametersSet& set, const char* key, T* (Parameter::*get)()) {
    Parameter* p = set.Get(key);
    if (p == nullptr) return nullptr;
    try {
        return (p->*get)();
    } catch (const IllegalOperationException&) {
        return nullptr;
    }
}

// The integer under the key; false when the set has none or it is not an
// integer.
inline bool IntOf(const ParametersSet& set, const char* key, int& value) {
    Parameter* p = set.Get(key);
    if (p == nullptr) return false;
    try {
        value = p->GetInt();
    } catch (const IllegalOperationException&) {
        return false;
    }
    return true;
}

inline std::vector<Sample*>* SamplesOf(const ParametersSet& set, const char* key) {
    return Typed(set, key, &Parameter::GetSamples);
}

}  // namespace setread
