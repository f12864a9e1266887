#pragma once
// The registry of time-series models. Least squares is their only
// estimation method, so every key and caption maps to it.

#include "models/ModelRegistry.h"
#include "models/TSM.h"

#include <string>

class TSM_Manager : public ModelRegistry<TSM> {
public:
    // The process-wide registry, created empty by the first call and never
    // destroyed.
    static TSM_Manager* Instance();

    // 0 for every text.
    static int MethodIndex(const std::string& key);
    // "M_OLS" for every text.
    static std::string MethodKey(const std::string& caption);

    // The default model of a window that runs the trend criteria: a window
    // passes the model it got last time (null at first) and gets it back
    // while it is still registered; otherwise a new default model (order 0,
    // no trend) is registered and returned. So a window registers one model
    // however often it runs.
    TSM* KeepDefaultModel(TSM* held);

private:
    TSM_Manager() = default;
};
