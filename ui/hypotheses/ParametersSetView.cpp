/*
 * Draws parameter sets as a tree of three levels: job, parameter, value. FillJobsTree rebuilds the
 * whole tree, walking each set with the set's own cursor, and AddValues turns a parameter's
 * contents into text according to its type. The nodes carry raw pointers to what they show, so the
 * sets must stay alive and their vectors must not be reallocated while the tree may use those
 * pointers. One busy flag, shared by all trees, lets a single fill run at a time, and the view
 * window uses the same fill for its one set.
 */
#include "ui/hypotheses/ParametersSetView.h"

#include <mutex>
#include <string>

#include "core/TextUtils.h"
#include "criteria/framework/CriterionBase.h"
#include "distributions/Distribution.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "samples/Sample.h"
#include "transforms/Transform.h"
#include "ui/toolkit/TreeView.h"

namespace hypothesesui {

namespace {

// Guards just the flag and is not held while drawing. A handler reached during the fill may call
// FillJobsTree again on the same thread, and locking a std::mutex that the thread already holds is
// undefined behaviour; with the flag the inner call simply returns.
std::mutex jobsTreeMutex;
bool jobsTreeBusy = false;

const char* StateText(int state) {
    if (state == kJobDone) return " Завершена ";
    if (state == kJobRunning) return " Выполняется ";
    if (state == kJobUnfinished) return " Не завершена ";
    return " В очереди ";
}

void AddValue(toolkit::TreeView* tree, toolkit::TreeNode* node, const std::string& text, void* data) {
    tree->Add(node, "= " + text, data);
}

// The value nodes of one parameter by its type; options, observations,
// grouping and lists of sets or results have none.
void AddValues(toolkit::TreeView* tree, toolkit::TreeNode* node, Parameter* p) {
    // The data pointer depends on the type: the parameter itself for a single value, the element's
    // address for a vector of numbers or strings, and the listed object for samples, laws,
    // transforms and criteria. The vector loops bind by reference so that &x points into the
    // vector and not at a loop copy. Null vectors and null list entries add no node.
    switch (p->type) {
        case kParamInt:
            AddValue(tree, node, ToFixedWidthString(static_cast<double>(p->GetInt())), p);
            break;
        case kParamVectorInt:
            if (auto* v = p->GetVectorInt())
                for (int& x : *v) AddValue(tree, node, ToString(x), &x);
            break;
        case kParamDouble:
            AddValue(tree, node, ToString(p->GetDouble()), p);
            break;
        case kParamVectorDouble:
            if (auto* v = p->GetVectorDouble())
                for (double& x : *v) AddValue(tree, node, ToString(x), &x);
            break;
        case kParamString:
            AddValue(tree, node, p->GetString(), p);
            break;
        case kParamVectorString:
            if (auto* v = p->GetVectorString())
                for (std::string& x : *v) AddValue(tree, node, x, &x);
            break;
        case kParamSamplesList:
            if (auto* v = p->GetSamples())
                for (Sample* s : *v)
                    if (s) AddValue(tree, node, s->GetName(0), s);
            break;
        case kParamDistributionsList:
            if (auto* v = p->GetDistributions())
                for (Distribution* d : *v)
                    if (d) AddValue(tree, node, d->GetDescription(1), d);
            break;
        case kParamTransformsList:
            if (auto* v = p->GetTransforms())
                for (Transform* t : *v)
                    if (t) AddValue(tree, node, t->Description(0), t);
            break;
        case kParamCriteriaList:
            if (auto* v = p->GetCriteria())
                for (CriterionBase* c : *v)
                    if (c) AddValue(tree, node, c->info.name, c);
            break;
        default:
            break;
    }
}

}  // namespace

void FillJobsTree(const std::vector<ParametersSet*>& jobs, const std::vector<int>& states, toolkit::TreeView* tree) {
    {
        std::lock_guard<std::mutex> lock(jobsTreeMutex);
        if (jobsTreeBusy) return;
        jobsTreeBusy = true;
    }
    // A null tree or an empty job list skips the drawing but still goes on to the release of the
    // flag below.
    if (tree && !jobs.empty()) {
        tree->Clear();
        for (std::size_t k = 0; k < jobs.size(); ++k) {
            const int state = k < states.size() ? states[k] : 0;
            ParametersSet* job = jobs[k];
            // Numbers shown start at 1, so the job at index 0 is "Задача 1", followed by the state
            // text with its own leading space. The node is made for a null job too, which then has
            // no children.
            toolkit::TreeNode* jobNode = tree->Add(nullptr, "Задача " + std::to_string(k + 1) + StateText(state), job);
            if (job)
                for (job->First(); !job->AtEnd();) {
                    // Next returns the parameter and moves the set's cursor on, which is why the
                    // loop header has no step. The cursor belongs to the set, so nothing reached
                    // from this loop may walk the same set.
                    Parameter* p = job->Next();
                    toolkit::TreeNode* node = tree->Add(jobNode, ParameterCaption(p->GetName()), p);
                    AddValues(tree, node, p);
                }
            // Done after the parameter nodes exist, because the loop expands the children present
            // at this moment.
            if (state == kJobRunning) {
                tree->SetSelected(jobNode);
                jobNode->SetExpanded(true);
                for (int i = 0; i < jobNode->Count(); ++i) jobNode->Item(i)->SetExpanded(true);
            }
        }
    }
    // An early return added anywhere after the flag is set would skip this release, and later
    // fills of every tree would return without drawing.
    std::lock_guard<std::mutex> lock(jobsTreeMutex);
    jobsTreeBusy = false;
}

}  // namespace hypothesesui

TParametersSetView::TParametersSetView(toolkit::Form* owner) : Form("ParametersSetView", owner) {
    SetCaption("Список задач");
    SetClientSize(419, 441);
    SetFont("Tahoma", 8);
    JobsListView = new toolkit::TreeView(this, "JobsListView");
    JobsListView->SetBounds(8, 8, 401, 425);
    JobsListView->SetHint("Список задач на исполнение");
    OnShow = [this] { FormShow(); };
    FinishCreate();
}

void TParametersSetView::FormShow() {
    // The set is passed as a list of one job with state 0. It has to be given through SetShownSet
    // before the window is shown, since setting it draws nothing; without a set the tree is left
    // alone.
    if (ShownSet) hypothesesui::FillJobsTree({ShownSet}, {0}, JobsListView);
}
