#pragma once
// The simulation-study window: a group of criteria, the laws and sample sizes
// to simulate, grouping, estimation and run settings gathered in one job set,
// which every start queues as a clone on the one process-wide worker thread
// (a queue of whole studies that outlives the window); the queue is shown as
// a tree, the task threads' states in the memo.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/toolkit/Form.h"

class NetResourceFinder;
class ParametersSet;
class SEM;
class TaskThread;
class TaskJobManager;
namespace toolkit {
class Button;
class CheckBox;
class CheckListBox;
class ComboBox;
class Edit;
class GroupBox;
class Label;
class ListBox;
class Memo;
class OpenDialog;
class PageControl;
class PopupMenu;
class RadioButton;
class RadioGroup;
class SaveDialog;
class SpinEdit;
class TabSheet;
class TreeView;
class ValueListEditor;
}  // namespace toolkit

namespace simui {

// The grouping types of the window in item order, with their codes.
inline constexpr int kGroupingTypeCount = 6;
extern const char* const kGroupingTypeCaptions[kGroupingTypeCount];
extern const int kGroupingTypeCodes[kGroupingTypeCount];

// The estimation methods in item order, with their est_meth codes.
inline constexpr int kEstimatorCount = 5;
extern const char* const kEstimatorCaptions[kEstimatorCount];
extern const int kEstimatorCodes[kEstimatorCount];

// The process-wide worker of the study queue, under the worker lock.
TaskThread* GetWorkerThread();
// The worker's queue (valid while the worker is), or null.
TaskJobManager* GetWorkerQueue();
// Moves the worker into the released slot; the next start deletes it.
void ReleaseWorkerThread();
// Deletes a released worker (stopping it and waiting for its end).
void DisposeReleasedWorkerThread();
// The chain of the hidden trial run, null when there is none; and the
// chains that had not ended when destroyed, kept until they have.
TaskThread* TrialThread();
std::size_t ParkedTrialThreads();

}  // namespace simui

class TCompleteModelingFormF : public toolkit::Form {
public:
    explicit TCompleteModelingFormF(toolkit::Form* owner = nullptr);
    ~TCompleteModelingFormF() override;

    // The window of the main window's item: shown modally, deleted after.
    static void OpenModal(toolkit::Form* owner);

    // Appends the law (a clone) with its size; nothing without a job set.
    void AddDistribution(class Distribution* law, int volume);
    ParametersSet* JobSet() const { return JobSet_; }
    const std::vector<double>& OwnPoints() const { return OwnPoints_; }

    toolkit::ComboBox* GroupListBox;
    toolkit::CheckListBox* CriterionCheckListBox;
    toolkit::ComboBox* AuxillaryCriteria;
    toolkit::ComboBox* DistrListH0;
    toolkit::CheckListBox* ParametersH0;
    toolkit::Button* DistrLoad;
    toolkit::OpenDialog* OpenDistr;
    toolkit::Button* DitributionParameters;
    toolkit::Button* ChangeTransformParam;
    toolkit::Button* AddDistributionBtn;
    toolkit::SpinEdit* Volume;
    toolkit::ValueListEditor* ListValues;
    toolkit::CheckBox* UseTransform;
    toolkit::ComboBox* TransformList;
    toolkit::ListBox* ModelDistrList;
    toolkit::PopupMenu* ModelDistrMenu;
    toolkit::SpinEdit* Number;
    toolkit::SpinEdit* RandomInit;
    toolkit::SpinEdit* ThreadsNumber;
    toolkit::ValueListEditor* ValuesList;
    toolkit::ComboBox* SampleToTest;
    toolkit::ComboBox* Estimator;
    toolkit::RadioButton* EstimateByPunctualSample;
    toolkit::RadioButton* EstimateByGroupedSample;
    toolkit::PageControl* GroupCensor;
    toolkit::RadioGroup* ViewCens;
    toolkit::PageControl* CensType;
    toolkit::Edit *LeftI, *RightI, *LeftII, *RightII;
    toolkit::ComboBox* GrType;
    toolkit::SpinEdit* IntervalsCount;
    toolkit::Label* LabelUniformGrouping;
    toolkit::Edit* GroupingLeftBound;
    toolkit::Edit* GroupingRightBound;
    toolkit::Button* OwnersPoints;
    toolkit::Button* Simulate;
    toolkit::Button* StreamsState;
    toolkit::Button* SavePS;
    toolkit::SaveDialog* SavePSDialog;
    toolkit::Memo* Memo1;
    toolkit::TreeView* JobsListView;
    toolkit::PopupMenu* JobsMenu;
    toolkit::Memo* IpList;
    toolkit::CheckBox* UseNetwork;
    toolkit::CheckBox* cbDoNotUseThisHost;
    toolkit::Button* FindNeighbors;
    toolkit::Button* CleanJobManager;
    toolkit::Button* JobsViewButton;
    toolkit::Button* Button7;
    // The model groups and the hidden trial run (CompleteModelingModels.cpp).
    toolkit::GroupBox* GroupBox1;
    toolkit::Button* Button8;
    toolkit::Button* Button9;
    toolkit::GroupBox* GroupBox2;
    toolkit::Button* Button2;
    toolkit::Button* Button4;
    toolkit::Button* Button1;
    toolkit::Button* Button3;

private:
    void FormActivate();
    void FormClose(toolkit::CloseAction& action);
    void GroupListBoxChange();
    void DistrListH0Change();
    void FillLaws();
    void DistrLoadClick();
    void DitributionParametersClick();
    void ChangeTransformParamClick();
    void ShowLawParameters();
    void ParametersH0ClickCheck();
    void AddDistributionBtnClick();
    void N1Click();
    void N3Click();
    void UseTransformClick();
    void GrTypeChange();
    void SampleToTestChange();
    void CriterionCheckListBoxClickCheck();
    void ValuesListEnter();
    void ValuesListExit();
    void ValuesListValidate(int col, int row, const std::string& key, const std::string& value);
    void SimulateClick();
    void JobsViewButtonClick();
    void CleanJobManagerClick();
    void N2Click();
    void StreamsStateClick();
    void UseNetworkClick();
    void FindNeighborsClick();
    void Button7Click();
    // The end of search `serial` reached the GUI thread.
    void FinderEnded(unsigned serial);
    // Stops every search; each finder goes once its thread has ended.
    void DropFinders();
    void AttachQueueCallbacks();
    void DetachQueueCallbacks();
    // The run keys of a start; false when a value is refused (told already)
    // or the censoring cannot be read.
    bool FillJobParameters(bool save);
    bool AcceptableRequest();
    // With "Не считать на данном узле", the peers must be usable: false
    // (told) when the list is empty or no shared secret is set.
    bool PeersUsable();
    // The current model's equation and parameter into "num_eq"/"num_param"
    // (rows too); false (told) when a checked model criterion finds the
    // settings unusable.
    bool ApplyModelSettings();
    void SavePSClick();
    void OwnersPointsClick();
    bool ReadCensoring(int& type, std::vector<double>& degrees);
    // Reads the criteria editor back into the job set; false (told, the
    // cell back to its value) when a cell is no number.
    bool ApplyValuesList();
    void AddModelControls();
    void ShowModelCaptions();
    void Button8Click();
    void Button9Click();
    void Button2Click();
    void Button4Click();
    void Button1Click();
    void Button3Click();
    // The sample size, the named rows of the criteria's editor and then the
    // job set, and the model's noise laws as laws to simulate.
    void TakeModelSettings(const SEM& model, int volume,
                           const std::vector<std::pair<std::string, std::string>>& values);

    ParametersSet* JobSet_ = nullptr;
    std::vector<double> OwnPoints_;
    // Accepted in the own-points window, even when empty.
    bool ownPointsChosen_ = false;
    std::string EnteredValue_;
    std::vector<class CriterionBase*> auxiliary_;
    bool attached_ = false;
    // The link of the queue's clicks to this window's buttons; dropped on
    // closing, so that a click already posted by the worker finds nothing.
    std::shared_ptr<const int> queueLink_;
    // The search whose peers IpList is to show, and stopped ones not yet
    // ended, by serial; the posted end of a search finds the window through
    // alive_ only while it exists.
    NetResourceFinder* finder_ = nullptr;
    unsigned finderSerial_ = 0;
    std::map<unsigned, NetResourceFinder*> stoppedFinders_;
    std::shared_ptr<TCompleteModelingFormF*> alive_;
};
