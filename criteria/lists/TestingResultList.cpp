/*
 * Keeps a vector of results in a shared holder, lends it out as a raw pointer, and clones it by
 * sharing or by copying, as the deep-clone flag says.
 */
#include "criteria/lists/TestingResultList.h"

#include <memory>

#include "criteria/framework/TestingResult.h"

TestingResultList::TestingResultList(const std::string& name, std::vector<TestingResult*>* results)
    : Parameter(name, kParamResultList), results_(results) {}

void TestingResultList::Reset() { results_.Forget(); }

std::vector<TestingResult*>* TestingResultList::GetTestingResults() { return results_.Get(); }

Parameter* TestingResultList::Clone() {
    auto clone = std::make_unique<TestingResultList>(name, nullptr);
    if (deepClone == 0) {
        clone->results_ = results_.Share();
        return clone.release();
    }
    // Without a source vector the deep clone still gets an empty one.
    clone->results_.Adopt(new std::vector<TestingResult*>());
    std::vector<TestingResult*>& copies = *clone->results_.Get();
    if (const auto* source = results_.Get()) {
        for (const TestingResult* result : *source) {
            if (result == nullptr) continue;
            auto copy = std::make_unique<TestingResult>(*result);
            // Stored before the release, so a throwing push_back cannot leak the copy.
            copies.push_back(copy.get());
            copy.release();
        }
    }
    return clone.release();
}
