/*
 * Shows the outcome of a run of criteria as a grid and, where it is wanted, turns the user's
 * choice into a request for simulating the statistics' laws. ShowResults and ShowSimulatedResults
 * both pull criteria and results out of a parameter set and send each pair through ShowRow, which
 * has MakeResultRow decide the verdict. ShowResults also fills CriteriaForSimList and
 * SimStatistics in step, and SimulateButtonClick later reads them by the same index. The opener
 * reads the finished request and the table results through the accessors before it deletes the
 * window, since the destructor frees both sets.
 */
#include "ui/hypotheses/TestHypothesisResultForm.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "core/Log.h"
#include "core/NumberFormat.h"
#include "core/TextUtils.h"
#include "core/Thread.h"
#include "criteria/framework/CriterionBase.h"
#include "criteria/framework/TestingResult.h"
#include "criteria/lists/ParameterCriteriaList.h"
#include "params/GlobalOptions.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "params/ScalarParameters.h"
#include "platform/TextEncoding.h"
#include "tasks/TaskSim.h"
#include "ui/shell/GridUtils.h"
#include "ui/shell/SimulationRefusal.h"
#include "ui/hypotheses/SimParameters.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

namespace hypothesesui {

// Works out statistic, p-value, verdict and note together so that they cannot contradict each
// other. The order of the tests matters: a missing result is handled before anything is read
// through the pointer.
ResultRow MakeResultRow(const TestingResult* result, double level) {
    ResultRow row;
    const double s = result ? result->statistic.left : -1e100;
    const double p = result ? result->pValue : 0.0;
    // The strict comparison also turns away a NaN statistic, because any comparison with NaN is
    // false.
    const bool computed = s > -1e100;
    const bool finiteP = std::isfinite(p);
    // The verdict is taken from this rounded value, so the grid never shows a p-value that
    // disagrees with its verdict. For example, 3e-9 is shown as 0 and rejected at level 0.01,
    // while 0.05 at level 0.05 is not rejected because equality counts in favour of the
    // hypothesis.
    row.shownP = finiteP && p >= 1e-7 ? p : 0.0;
    if (!computed || !result || result->failed || !finiteP)
        row.verdict = kVerdictNotTested;
    else
        row.verdict = row.shownP >= level ? kVerdictNotRejected : kVerdictRejected;
    if (computed) {
        row.statistic = FormatGeneral(s, 6);
        // The statistic of a failed result may still be shown, but its p-value cell stays empty.
        if (finiteP && !result->failed) row.pValue = FormatGeneral(row.shownP, 6);
    }
    // The reasons run from the most basic to the least specific, and the first that applies is
    // shown. A failed result's own message comes before the general texts because it says more.
    if (row.verdict == kVerdictNotTested) {
        if (!result)
            row.note = kNotRunReason;
        else if (result->failed && !result->message.empty())
            row.note = result->message;
        else if (!computed)
            row.note = kStatisticNotComputedMessage;
        else if (!finiteP)
            row.note = kPValueNotComputedReason;
        else
            row.note = kNoDecisionReason;
    } else if (result) {
        row.note = result->message;
    }
    // This does not ask whether the statistic was computed, so kept and the verdict are separate
    // questions: a row may read as not tested and still be kept.
    row.kept = result && !result->failed && finiteP;
    return row;
}

// Looks beside the executable first, then in the directory named at build time if there is one.
// Without that macro the path beside the executable is returned even when no file is there, so a
// returned path is no proof that the picture exists.
std::string TestPicturePath(const std::string& file) {
    std::string beside = GetExeFolder() + "pictures/" + file;
    // Opening for reading serves as the existence test. The converted path is used for this call
    // alone; the caller gets the unconverted one.
    if (std::FILE* f = std::fopen(platform::ToOsPath(beside).c_str(), "rb")) {
        std::fclose(f);
        return beside;
    }
#ifdef VARKO_TESTS_PICTURES
    return std::string(VARKO_TESTS_PICTURES) + "/" + file;
#else
    return beside;
#endif
}

}  // namespace hypothesesui

using namespace toolkit;

namespace {

// The height of a window without the simulation controls: the table and,
// under it, "Закрыть".
constexpr int kShortHeight = 190;
// The window is as wide as its columns need, between these bounds.
constexpr int kNarrowestClient = 622;
constexpr int kWidestClient = 1260;
constexpr int kNarrowestNote = 120;

}  // namespace

// Builds the window in its short form, with the simulation controls hidden. They appear when
// ShowResults has at least one criterion to list.
TTestHypothesisResultForm::TTestHypothesisResultForm(Form* owner) : Form("TestHypothesisResultForm", owner) {
    SetCaption("Результаты проверки гипотезы");
    SetClientSize(kNarrowestClient, 330);
    SetBorderStyle(BorderStyle::Dialog);
    SetBorderIcons(biSystemMenu);
    SetPosition(FormPosition::ScreenCenter);
    SetFont("Tahoma", 8);

    SignificanceLevelLabel = new Label(this, "SignificanceLevelLabel");
    SignificanceLevelLabel->SetBounds(8, 8, 400, 16);
    TableResult = new StringGrid(this, "TableResult");
    TableResult->SetBounds(8, 28, kNarrowestClient - 16, 124);
    TableResult->SetColCount(5);
    // One title row and four result rows; ShowRow adds more when a run has more than four
    // criteria.
    TableResult->SetRowCount(5);
    TableResult->SetFixedCols(0);
    TableResult->SetFixedRows(1);
    TableResult->SetRowHeight(20);
    TableResult->SetRangeSelect(true);
    // The verdict column is wide enough for "НЕ ОТКЛОНЯЕТСЯ" on this font;
    // the first and the last grow with their texts (Arrange).
    const int widths[] = {280, 134, 82, 83, kNarrowestNote};
    for (int c = 0; c < 5; ++c) TableResult->SetColWidth(c, widths[c]);
    TableResult->OnKeyPress = [this](char& key) { TableResultKeyPress(key); };

    CriteriaForSimLabel = new Label(this, "CriteriaForSimLabel");
    CriteriaForSimLabel->SetBounds(8, 160, 440, 16);
    CriteriaForSimList = new CheckListBox(this, "CriteriaForSimList");
    CriteriaForSimList->SetBounds(8, 180, 440, 160);
    CriteriaForSimList->SetVisible(false);
    CriteriaForSimList->OnClickCheck = [this] { CriteriaForSimListClickCheck(); };
    SimParams = new PictureButton(this, "SimParams");
    SimParams->SetBounds(460, 180, 32, 32);
    SimParams->SetHint("Задать параметры моделирования");
    SimParams->SetPicture(hypothesesui::TestPicturePath("options.svg"));
    SimParams->SetVisible(false);
    SimParams->OnClick = [this] { SimParamsClick(); };
    SimulateButton = new Button(this, "SimulateButton", "Моделировать ");
    SimulateButton->SetBounds(460, 276, 154, 27);
    SimulateButton->SetVisible(false);
    SimulateButton->OnClick = [this] { SimulateButtonClick(); };
    CancelButton = new Button(this, "CancelButton", "Отмена");
    CancelButton->SetBounds(460, 313, 154, 27);
    CancelButton->SetVisible(false);
    CancelButton->OnClick = [this] { CancelButtonClick(); };
    // Enter simulates, Esc cancels; a window without the simulation
    // controls has "Закрыть" for both, or nothing would close it where no
    // window manager draws a title bar.
    SimulateButton->SetDefault(true);
    CancelButton->SetCancel(true);
    CloseButton = new Button(this, "CloseButton", "Закрыть");
    // Placed from kShortHeight so that it fits the short window: 190 - 31 gives a top of 159,
    // below the grid's end at 152, and a bottom of 184.
    CloseButton->SetBounds(460, kShortHeight - 31, 154, 25);
    CloseButton->SetDefault(true);
    CloseButton->SetCancel(true);
    CloseButton->OnClick = [this] { CancelButtonClick(); };

    // Assigned after the controls are made and before FinishCreate, because FormCreate writes to
    // the label and the grid.
    OnCreate = [this] { FormCreate(); };
    FinishCreate();
}

// Request and Tested belong to the opener and are therefore not deleted here. Deleting a set that
// was never made is harmless, as its pointer is null.
TTestHypothesisResultForm::~TTestHypothesisResultForm() {
    delete SimulationRequest;
    delete TableResults;
    delete TransformSet;
}

void TTestHypothesisResultForm::FormCreate() {
    SignificanceLevelLabel->SetCaption("Заданный уровень значимости: " + FormatGeneral(GlobalOptions.SignLevel, 15));
    const char* titles[] = {"Критерий", "Гипотеза", "Статистика", "p-value", "Примечание"};
    for (int c = 0; c < 5; ++c) TableResult->SetCells(c, 0, titles[c]);
    // Remembers the starting row count, below which ShowRow never resizes the grid.
    createdRows_ = TableResult->RowCount();
    Arrange();
    SimSampleCount = 1000;
    // Replaces the single thread of the member's initial value with one per processor; the user
    // can change it in the parameters dialog.
    SimThreadCount = GetProcessorCount();
    SimSaveSamples = 0;
}

// Row 0 holds the titles, so criterion i goes to row i + 1. A null criterion leaves its name cell
// empty but still takes its row, which keeps later rows aligned with their indexes.
hypothesesui::ResultRow TTestHypothesisResultForm::ShowRow(int i, CriterionBase* criterion,
                                                           const TestingResult* result) {
    hypothesesui::ResultRow row = hypothesesui::MakeResultRow(result, GlobalOptions.SignLevel);
    const int r = i + 1;
    // Grows by one row at a time: with five rows, criterion 4 needs row 5 and the count becomes 6.
    // The grid is never shrunk here.
    if (r >= createdRows_ && r >= TableResult->RowCount()) TableResult->SetRowCount(r + 1);
    TableResult->SetCells(0, r, criterion ? criterion->info.note : std::string());
    TableResult->SetCells(1, r, row.verdict);
    TableResult->SetCells(2, r, row.statistic);
    TableResult->SetCells(3, r, row.pValue);
    TableResult->SetCells(4, r, row.note);
    if (row.verdict == hypothesesui::kVerdictNotTested)
        Logger::Instance()->Log((criterion ? criterion->info.note : std::string("Критерий")) +
                                ": гипотеза не проверена. " + row.note);
    return row;
}

namespace {

// The criteria and results of a run; either may be missing.
void ReadRun(ParametersSet* set, CriteriaVector*& criteria, std::vector<TestingResult*>*& results) {
    // Both outputs are cleared first, so a null set or a missing entry leaves null pointers that
    // the callers test for.
    criteria = nullptr;
    results = nullptr;
    if (!set) return;
    // The type is checked before the typed getter is called, so an entry of another kind under
    // this key counts as missing.
    if (Parameter* p = set->Get(ParamKey::CriteriaList); p && p->type == kParamCriteriaList)
        criteria = p->GetCriteria();
    if (Parameter* p = set->Get(ParamKey::TestingResultList); p && p->type == kParamResultList)
        results = p->GetTestingResults();
}

}  // namespace

// Each criterion yields a grid row, a list item and an entry in SimStatistics; only the kept ones
// also enter the table results. A set without criteria gives an empty grid and the short window.
void TTestHypothesisResultForm::ShowResults(ParametersSet* result) {
    CriteriaVector* criteria = nullptr;
    std::vector<TestingResult*>* results = nullptr;
    ReadRun(result, criteria, results);
    SimStatistics.clear();
    // Four parallel columns, where entry k of each describes the same kept criterion. They must be
    // pushed to together. The unique pointers free them when nothing is kept.
    auto names = std::make_unique<std::vector<std::string>>();
    auto verdicts = std::make_unique<std::vector<std::string>>();
    auto statistics = std::make_unique<std::vector<Observation>>();
    auto pValues = std::make_unique<std::vector<double>>();

    const std::size_t count = criteria ? criteria->size() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        CriterionBase* criterion = (*criteria)[i];
        // The result list may be shorter than the criteria list; a criterion past its end is shown
        // as not run.
        const TestingResult* r = results && i < results->size() ? (*results)[i] : nullptr;
        const hypothesesui::ResultRow row = ShowRow(static_cast<int>(i), criterion, r);
        // A criterion without a result gets -1e100, the value MakeResultRow treats as not
        // computed, so that SimStatistics still has an entry for it.
        const Observation statistic = r ? r->statistic : Observation(0, -1e100, -1e100, 1);
        if (row.kept) {
            names->push_back(criterion ? criterion->info.note : std::string());
            verdicts->push_back(row.verdict);
            statistics->push_back(statistic);
            pValues->push_back(row.shownP);
        }
        // The item carries the criterion's pointer, not a copy, and SimulateButtonClick clones
        // from it later. This is why the opener must keep the run's set alive. Skipping a
        // criterion here but not in SimStatistics would pair the wrong statistic with it.
        CriteriaForSimList->AddItem(criterion ? criterion->info.name : std::string(), criterion);
        SimStatistics.push_back(statistic);
    }

    if (!SimStatistics.empty()) {
        SetClientSize(ClientWidth(), 350);
        CriteriaForSimLabel->SetCaption("Требуется моделирование для следующих критериев:");
        for (Control* c : {static_cast<Control*>(CriteriaForSimList), static_cast<Control*>(SimulateButton),
                           static_cast<Control*>(CancelButton), static_cast<Control*>(SimParams)})
            c->SetVisible(true);
        // A statistic not computed for the sample is decided by no simulated
        // law: such a criterion is listed, but not ticked.
        for (int i = 0; i < CriteriaForSimList->Count(); ++i) CriteriaForSimList->SetChecked(i, Simulable(i));
        CriteriaForSimListClickCheck();
    } else {
        SetClientSize(ClientWidth(), kShortHeight);
    }
    // Shown when there are no simulation controls, so the window has either this button or Cancel.
    CloseButton->SetVisible(SimStatistics.empty());
    Arrange();

    // With nothing kept, TableResults is not created here, and an opener that finds null knows
    // there is nothing to store.
    if (!names->empty()) {
        if (!TableResults) TableResults = new ParametersSet;
        TableResults->Add(NewParameterVectorString(ParamKey::CriteriaNameList, names.release()));
        TableResults->Add(NewParameterVectorString(ParamKey::StringTestResultList, verdicts.release()));
        TableResults->AddObservations(ParamKey::CriteriaStatisticsList, statistics.release());
        TableResults->Add(NewParameterVectorDouble(ParamKey::PvaluesList, pValues.release()));
    }
}

void TTestHypothesisResultForm::ShowSimulatedResults(ParametersSet* simulated, ParametersSet*) {
    CriteriaVector* criteria = nullptr;
    std::vector<TestingResult*>* results = nullptr;
    ReadRun(simulated, criteria, results);
    const std::size_t count = criteria ? criteria->size() : 0;
    for (std::size_t i = 0; i < count; ++i)
        ShowRow(static_cast<int>(i), (*criteria)[i], results && i < results->size() ? (*results)[i] : nullptr);
    // The height is set before Arrange, which keeps the current height and changes only the width.
    SetClientSize(ClientWidth(), kShortHeight);
    CloseButton->SetVisible(true);
    Arrange();
}

// Must run after the cells are filled, since the column widths depend on their texts. With the
// constructor's widths the columns add up to 699, the client width becomes 742, the buttons start
// at 580 and the list is 560 wide.
void TTestHypothesisResultForm::Arrange() {
    shellui::GridFitColumn(*TableResult, 0, 280);
    shellui::GridFitColumn(*TableResult, 4, kNarrowestNote);
    int columns = 0;
    for (int c = 0; c < TableResult->ColCount(); ++c) columns += TableResult->ColWidth(c);
    // The grid's frame and scroll bar take 27 pixels beside its columns.
    const int client = std::clamp(columns + 27 + 16, kNarrowestClient, kWidestClient);
    SetClientSize(client, ClientHeight());
    TableResult->SetWidth(client - 16);
    // The buttons keep to the right edge, the list fills the rest.
    const int buttons = client - 162;
    // Only the left edge moves. The buttons are 154 wide, so an offset of 162 leaves a margin of 8
    // on the right.
    for (Control* c : {static_cast<Control*>(SimParams), static_cast<Control*>(SimulateButton),
                       static_cast<Control*>(CancelButton), static_cast<Control*>(CloseButton)})
        c->SetBounds(buttons, c->Top(), c->Width(), c->Height());
    CriteriaForSimLabel->SetWidth(buttons - 20);
    CriteriaForSimList->SetWidth(buttons - 20);
}

// Called by hand from ShowResults as well, so the buttons match the first set of ticks before the
// user clicks anything.
void TTestHypothesisResultForm::CriteriaForSimListClickCheck() {
    bool any = false;
    for (int i = 0; i < CriteriaForSimList->Count(); ++i) any = any || CriteriaForSimList->Checked(i);
    SimulateButton->SetEnabled(any);
    SimParams->SetEnabled(any);
}

// The settings live in this form between openings of the dialog: it is filled from them and read
// back before it is destroyed at the end of the method. They reach the request in
// SimulateButtonClick.
void TTestHypothesisResultForm::SimParamsClick() {
    TSimParameters parameters(this);
    parameters.SetRequest(Request);
    parameters.SetValues(SimSampleCount, SimThreadCount, SimSaveSamples != 0);
    parameters.ShowModal();
    SimSampleCount = parameters.SamplesNumber->Value();
    SimThreadCount = parameters.ThreadsNumber->Value();
    SimSaveSamples = parameters.SaveSample->Checked() ? 1 : 0;
    SimUseTransforms = parameters.UseTransform->Checked();
    // The form owns the set it receives, so the previous one is deleted first. When transforms are
    // switched off the old set stays, but the flag keeps it out of the request.
    if (SimUseTransforms) {
        delete TransformSet;
        TransformSet = parameters.GetTransforms();
    }
}

bool TTestHypothesisResultForm::Simulable(int i) const {
    return i >= 0 && i < static_cast<int>(SimStatistics.size()) && IsStatisticComputed(SimStatistics[i]);
}

void TTestHypothesisResultForm::SimulateButtonClick() {
    // Criteria whose statistic the sample did not give are left out, told
    // once here: each of their simulated statistics would decide nothing.
    std::string leftOut;
    // First pass: sorts the ticked criteria without building anything. With three ticked and no
    // statistic for the second, the warning names the second and the request gets the first and
    // third.
    bool any = false;
    for (int i = 0; i < CriteriaForSimList->Count(); ++i) {
        if (!CriteriaForSimList->Checked(i)) continue;
        if (Simulable(i))
            any = true;
        else
            leftOut += "\n" + CriteriaForSimList->ItemText(i);
    }
    if (!leftOut.empty()) {
        const std::string text = std::string(hypothesesui::kNotSimulatedText) + leftOut;
        Logger::Instance()->Log(text);
        toolkit::MessageBox(text, "Предупреждение", toolkit::mbOK | toolkit::miWarning);
    }
    // Returns with the window still open, so the user can tick something else.
    if (!any) return;
    // Held by a unique pointer so that the early return on a refused request frees it along with
    // its contents.
    auto request = std::make_unique<ParametersSet>();
    request->Add(NewParameterInt(ParamKey::SampleNumber, SimSampleCount));
    request->Add(NewParameterInt(ParamKey::NumberOfThreads, SimThreadCount));
    request->Add(NewParameterInt(ParamKey::SaveSampleInFile, SimSaveSamples));
    request->Add(NewParameterInt(ParamKey::WantToSimulate, 1));
    // Entry k of one list belongs to entry k of the other, so both are filled in the same pass
    // under the same condition.
    auto* criteria = new CriteriaVector;
    auto* statistics = new std::vector<Observation>;
    for (int i = 0; i < CriteriaForSimList->Count(); ++i) {
        if (!CriteriaForSimList->Checked(i) || !Simulable(i)) continue;
        auto* c = static_cast<CriterionBase*>(CriteriaForSimList->Object(i));
        // The request outlives this handler and owns its criteria, so it gets clones and leaves
        // the run's own objects alone.
        criteria->push_back(c ? c->Clone() : nullptr);
        statistics->push_back(SimStatistics[i]);
    }
    request->Add(new ParameterCriteriaList(ParamKey::CriteriaList, criteria));
    request->AddObservations(ParamKey::CriteriaStatisticsList, statistics);
    if (SimUseTransforms && TransformSet) request->Merge(*TransformSet);
    // A request the simulation would refuse (a tested sample larger than
    // any simulated one) is not left for the opener: the window stays, its
    // table results kept, and the user may close it or change the choice.
    const ParametersSet* tested = Tested ? Tested : Request;
    if (tested && !shellui::SimulationAccepted(TaskSim::SimulationFault(*tested, *request))) return;
    // Replaces an earlier accepted request, and only now, so a refusal leaves the earlier one in
    // place.
    delete SimulationRequest;
    SimulationRequest = request.release();
    SetModalResult(mrOk);
    // A modal window is ended by its modal result; one shown otherwise has to be closed
    // explicitly.
    if (!IsModal()) Close();
}

// Serves both Cancel and Close. It makes no request, so SimulationRequest stays null unless one
// was accepted before.
void TTestHypothesisResultForm::CancelButtonClick() {
    SetModalResult(mrCancel);
    if (!IsModal()) Close();
}

// Character 3 is what Ctrl+C produces as a key press; it copies from the grid.
void TTestHypothesisResultForm::TableResultKeyPress(char& key) {
    if (key == 3) shellui::GridCopy(*TableResult);
}
