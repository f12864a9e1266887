/*
 * Lifts the process's soft limit of open files to its hard limit and reports the result as a long.
 */
#include "platform/OpenFileLimit.h"

#include <climits>

#include <sys/resource.h>

namespace platform {

long RaiseOpenFileLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) {
        // Every POSIX system grants at least this many.
        return 20;
    }
    if (limit.rlim_cur != limit.rlim_max) {
        // Changed in a copy, so that a refused setrlimit leaves the old soft limit to be returned.
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max;
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0) {
            limit = raised;
        }
    }
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > static_cast<rlim_t>(LONG_MAX)) {
        return LONG_MAX;
    }
    return static_cast<long>(limit.rlim_cur);
}

}  // namespace platform
