#include "tasks/SimulationChain.h"

#include "core/Log.h"
#include "tasks/TaskGenerator.h"
#include "tasks/TaskJob.h"
#include "tasks/TaskMath.h"
#include "tasks/TaskThread.h"
#include "tasks/TaskThreadManager.h"

TaskThread* NewSimulationChain() {
    auto* thread = new TaskThread(new TaskJob(new TaskThreadManager(new TaskGenerator(new TaskMath))));
    auto* threshold = new LogConfig;
    threshold->SetLevel(2);
    // The auto-deleting thread frees the threshold at the end of its run.
    Task::SetLogConfig(thread, threshold);
    thread->SetAutoDelete(1);
    return thread;
}
