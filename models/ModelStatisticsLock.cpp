#include "models/ModelStatisticsLock.h"

syscore::Mutex& ModelStatisticsLock() {
    // Never destroyed: a worker thread may still take it while the process ends.
    static syscore::Mutex* const lock = new syscore::Mutex;
    return *lock;
}
