#pragma once
// A parameter set, or a list of jobs, as a tree: a node per job with its
// number and state, under it a node per parameter (its caption) and under
// that a node per value. FillJobsTree draws the job lists of the windows
// that queue simulation jobs too; TParametersSetView shows one set with it.

#include <vector>

#include "tasks/TaskJobManager.h"
#include "ui/toolkit/Form.h"

class ParametersSet;

namespace toolkit {
class TreeView;
}

namespace hypothesesui {

// Job states of the state list, the simulation queue's own; any other value
// is a job in the queue.
inline constexpr int kJobDone = TaskJobManager::kDone;
inline constexpr int kJobRunning = TaskJobManager::kRunning;
inline constexpr int kJobUnfinished = TaskJobManager::kUnfinished;

// Rebuilds the tree from the jobs, whose states are at the same positions of
// `states` (a missing state counts as queued). A running job is selected and
// fully expanded. An empty job list leaves the tree as it was. A call that
// arrives while a fill runs (from a handler reached during it, or another
// thread) returns at once without drawing. GUI thread.
void FillJobsTree(const std::vector<ParametersSet*>& jobs, const std::vector<int>& states, toolkit::TreeView* tree);

}  // namespace hypothesesui

class TParametersSetView : public toolkit::Form {
public:
    explicit TParametersSetView(toolkit::Form* owner = nullptr);

    // The set shown (not owned, not changed); it must outlive the window,
    // whose nodes point into it.
    void SetShownSet(ParametersSet* set) { ShownSet = set; }

    toolkit::TreeView* JobsListView;

private:
    void FormShow();

    ParametersSet* ShownSet = nullptr;
};
