#include "platform/ProcessPriority.h"

#include <sys/resource.h>

#include <cerrno>

namespace platform {

namespace {
// The calling thread alone on Linux: the GUI thread, where the runs are.
constexpr int kLowest = 19;
}  // namespace

bool CurrentPriority(int& priority) {
    errno = 0;
    const int value = getpriority(PRIO_PROCESS, 0);
    if (value == -1 && errno != 0) return false;
    priority = value;
    return true;
}

bool LowestPriority() { return setpriority(PRIO_PROCESS, 0, kLowest) == 0; }

bool SetPriority(int priority) { return setpriority(PRIO_PROCESS, 0, priority) == 0; }

}  // namespace platform
