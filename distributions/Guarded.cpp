#include "distributions/Guarded.h"

#include <cfenv>

namespace fpguard::detail {

namespace {
constexpr int kFaults = FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID;
}

bool RunWatched(void (*body)(void*), void* context) {
    // Testing the flags is cheap, changing them is not: clear them only when
    // some are set, and put the caller's back only when they changed.
    const int before = std::fetestexcept(kFaults);
    if (before != 0) std::feclearexcept(kFaults);
    body(context);
    const int raised = std::fetestexcept(kFaults);
    if (raised != before) {
        if (raised != 0) std::feclearexcept(kFaults);
        if (before != 0) std::feraiseexcept(before);
    }
    return raised == 0;
}

}  // namespace fpguard::detail
