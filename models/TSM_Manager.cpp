#include "models/TSM_Manager.h"

#include <memory>

TSM_Manager* TSM_Manager::Instance() {
    // Never destroyed: worker threads may still read it while the process ends.
    static TSM_Manager* const registry = new TSM_Manager;
    return registry;
}

int TSM_Manager::MethodIndex(const std::string&) { return 0; }

std::string TSM_Manager::MethodKey(const std::string&) { return "M_OLS"; }

TSM* TSM_Manager::KeepDefaultModel(TSM* held) {
    if (held != nullptr && NumberOf(held) != 0) {
        return held;
    }
    auto model = std::make_unique<TSM>();
    TSM* registered = model.get();
    AddModel(std::move(model));
    return registered;
}
