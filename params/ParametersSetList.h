#pragma once
// Parameter sets carried back from a task to its window (code 13). It stays
// inside the process: it has no XML form, and the factory never makes it.

#include <string>
#include <vector>

#include "params/Parameter.h"
#include "params/ParametersSet.h"
#include "params/SharedList.h"

class ParametersSetList : public Parameter {
public:
    // Takes ownership of the vector and of every set in it.
    ParametersSetList(const std::string& name, std::vector<ParametersSet*>* sets);

    // Forgets the vector without freeing it.
    void Reset() override;
    std::vector<ParametersSet*>* GetParametersSets() override;
    // Deep-clone flag 0: a parameter sharing the vector (freed by the last
    // holder). Otherwise clones of the non-null sets, in order.
    Parameter* Clone() override;

private:
    SharedList<ParametersSet> sets_;
};
