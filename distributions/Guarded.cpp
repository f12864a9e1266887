#include "distributions/Guarded.h"

#include <cfenv>

namespace fpguard::detail {

namespace {
constexpr int kFaults = FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID;
}

bool RunWatched(void (*body)(void*), void* context)
{
    std::fexcept_t saved;
    std::fegetexceptflag(&saved, kFaults);
    std::feclearexcept(kFaults);
    body(context);
    const bool clean = std::fetestexcept(kFaults) == 0;
    std::fesetexceptflag(&saved, kFaults);
    return clean;
}

} // namespace fpguard::detail
