#pragma once
// Puts the program-wide options back to their start values when a test that
// changed them ends.

#include "params/GlobalOptions.h"

namespace params_test {

inline void RestoreStartOptions() {
    SetDefaultOptions();
    GlobalOptionsRecord& o = GlobalOptions;
    o.Echo = 1;
    o.IdentCrit = 1;
    o.IdentPcx = 1;
    o.EstimateType = 0;
    o.EstPointType = 1;
    o.EstimateShift = 1;
    o.Fixed = 1;
    o.LEstimate = 1;
    o.VisualSearch = 0;
    o.NetSecret.clear();  // kept by SetDefaultOptions
}

struct OptionsGuard {
    OptionsGuard() = default;
    OptionsGuard(const OptionsGuard&) = delete;
    OptionsGuard& operator=(const OptionsGuard&) = delete;
    ~OptionsGuard() { RestoreStartOptions(); }
};

}  // namespace params_test
