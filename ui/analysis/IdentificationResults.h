#pragma once
// The outcome of one estimate-and-test run of the analysis window: laws
// against goodness-of-fit criteria, the p-value and the statistic of each
// pair for the run's first sample. The user ranks the laws by any
// criterion's p-value and obtains the p-values the criteria could not give
// by simulating the statistic's law, one simulator per checked cell, each
// reporting back under an event name of its own.

#include <string>
#include <utility>
#include <vector>

#include "core/Sync.h"
#include "tasks/EventDispatcher.h"
#include "ui/toolkit/Form.h"

class CriterionBase;
class Distribution;
class GroupingSettings;
class ParametersSet;
class Sample;
class StatOpt;
class TaskSimulator;
class TestingResult;

namespace toolkit {
class Button;
class CheckBox;
class ComboBox;
class Edit;
class Label;
class Panel;
class PopupMenu;
class StringGrid;
}  // namespace toolkit

namespace analysisui {

// 0 laws as rows, 1 laws as columns, 2 a single law.
int ResultsLayout(int laws, int criteria);

// "IdentificationResults[l,c]" and the window's number after it, so that
// two results windows never share a name.
std::string SimulationEventName(int law, int criterion, int window);
// The law and the criterion of such a name; false when it is not one.
bool ParseSimulationEventName(const std::string& name, int& law, int& criterion);

// The display order by criterion c: (key, law) pairs, the key the p-value
// or -1 for a failed cell, sorted by key; equal keys keep the law order.
std::vector<std::pair<double, int>> OrderLaws(const std::vector<TestingResult*>& cells, int laws, int criteria,
                                              int c, bool descending);

}  // namespace analysisui

class TIdentificationResultsForm : public toolkit::Form, public IHandler {
public:
    explicit TIdentificationResultsForm(toolkit::Form* owner = nullptr);
    ~TIdentificationResultsForm() override;

    // The run's results in the batch order (sample, law, criterion) with its
    // lists, which must outlive the window; the cells take copies of the
    // first sample's results. Once only: a later call changes nothing.
    void SetResults(const std::vector<TestingResult*>& results, const std::vector<Sample*>& samples,
                    const std::vector<CriterionBase*>& criteria, const std::vector<Distribution*>& laws);
    // The run's options, request and grouping, for the simulations; not owned.
    void SetOptions(const StatOpt* options, const ParametersSet* request, const GroupingSettings* grouping);

    // A simulation's end, on the GUI thread.
    void Handle(const std::string& event, Task* sender) override;

    void SortLaws(int criterion, bool descending);
    // Sorts by the p line `line` (a click on its header) and fills the grid.
    void RebuildGrid(int line);
    void CheckFailedCells(bool on);

    int Layout() const { return layout_; }
    // The law shown at display position p.
    int LawAt(int position) const { return order_.at(static_cast<std::size_t>(position)).second; }
    const TestingResult* Cell(int law, int criterion) const;
    // The event names of the simulations still running.
    const std::vector<std::string>& PendingNames() const { return pending_; }
    // The check box over the cell (col, row) of the grid, or null.
    toolkit::CheckBox* CellBox(int col, int row) const;
    // The number in this window's event names.
    int Number() const { return number_; }

    toolkit::StringGrid* grid;
    toolkit::PopupMenu* PMenuStrGrid;
    toolkit::Panel* BottomPanel;
    toolkit::Button* SimulateBtn;
    toolkit::Button* SelectAllBtn;
    toolkit::Button* DeselectAllBtn;
    toolkit::Label* VolumeLabel;
    toolkit::Edit* SimulationVolume;
    toolkit::CheckBox* UseTransform;
    toolkit::ComboBox* TransformList;
    toolkit::Button* ChangeTransformParam;

private:
    void FormActivate();
    void FormClose(toolkit::CloseAction& action);
    void gridMouseUp(int button, int shift, int x, int y);
    void SimulateBtnClick();
    void UseTransformClick();
    void TransformListChange();
    void ChangeTransformParamClick();
    void BoxClick(int col, int row);
    // The cell (law, criterion) a box's grid cell stands for; false for none.
    bool BoxCell(int col, int row, int& law, int& criterion) const;
    // Writes one law's values at its display position.
    void WriteCell(int position, int law, int criterion, const char* pFormat);
    void ShowBoxes();
    int PositionOf(int law) const;
    void FreeSimulators();

    int layout_ = 0;
    int laws_ = 0;
    int criteria_ = 0;
    int number_ = 0;
    std::vector<Sample*> samples_;
    std::vector<CriterionBase*> criteriaList_;
    std::vector<Distribution*> lawList_;
    std::vector<TestingResult*> cells_;  // owned, laws_ x criteria_
    std::vector<char> checked_;
    std::vector<TaskSimulator*> simulators_;
    std::vector<std::pair<double, int>> order_;
    struct Box {
        int col, row;
        toolkit::CheckBox* box;
    };
    std::vector<Box> boxes_;
    bool writingBoxes_ = false;
    int sortLine_ = 0;
    bool descending_ = true;
    const StatOpt* options_ = nullptr;
    const ParametersSet* request_ = nullptr;
    const GroupingSettings* grouping_ = nullptr;
    std::vector<std::string> pending_;
    syscore::Mutex reportLock_;
};
