#pragma once
// The one process-wide lock on the registered models. The model criteria
// simulate into, estimate on and restore the current model on worker threads,
// so every computation of a model criterion, every simulation of a
// statistic's distribution, and every change of a registered model (editing,
// estimating, simulating, loading, deleting) runs while holding it. It is
// re-entrant for its owner: a window that holds it may start a computation
// that takes it again.
//
//     syscore::AutoLock lock(ModelStatisticsLock());

#include "core/Sync.h"

syscore::Mutex& ModelStatisticsLock();
