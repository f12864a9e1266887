#pragma once
// The chain that runs one simulation request for a front task: a thread over
// a job over a thread manager over a job generator over a simulation worker
// prototype, with a level-2 log threshold of its own. The thread deletes
// itself and the chain when its run is over.

class TaskThread;

// A new chain, not yet set up or started; auto-delete on, no finish callback.
TaskThread* NewSimulationChain();
