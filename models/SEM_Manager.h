#pragma once
// The registry of simultaneous-equation models, and the estimation methods
// by index, key and caption. The method combo boxes list the captions in
// index order, so a selected row is a method index.

#include "models/ModelRegistry.h"
#include "models/SEM.h"

#include <string>

struct EstimationMethod {
    const char* key;
    const char* caption;
};

class SEM_Manager : public ModelRegistry<SEM> {
public:
    static constexpr int kMethodCount = 6;
    // Index 0 .. 5: OLS, 2SLS, LIML, FULLER, SDUNB, GKE.
    static const EstimationMethod kMethods[kMethodCount];

    // The process-wide registry, created empty by the first call and never
    // destroyed.
    static SEM_Manager* Instance();

    // The index of the method whose key equals the text exactly; any other
    // text gives 1 (2SLS).
    static int MethodIndex(const std::string& key);
    // The key of the method whose caption equals the text exactly; any other
    // text gives "M_2SLS".
    static std::string MethodKey(const std::string& caption);

private:
    SEM_Manager() = default;
};
