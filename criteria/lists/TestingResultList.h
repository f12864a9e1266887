#pragma once
// The results of the criteria a test ran, carried back from a task to its
// window (code 13). It stays inside the process: it has no XML form, and the
// parameter factory never makes it.

#include <string>
#include <vector>

#include "params/Parameter.h"
#include "params/SharedList.h"

class TestingResultList : public Parameter {
public:
    // Takes ownership of the vector and of every result in it.
    TestingResultList(const std::string& name, std::vector<TestingResult*>* results);

    // Forgets the vector without freeing it.
    void Reset() override;
    std::vector<TestingResult*>* GetTestingResults() override;
    // Deep-clone flag 0: a parameter sharing the vector (freed by the last
    // holder). Otherwise copies of the non-null results (each with its own
    // fitted law), in order.
    Parameter* Clone() override;

private:
    SharedList<TestingResult> results_;
};
