/*
 * Tests whether the law of one sample is symmetric by turning the question into a comparison of
 * two samples: the distances from the median of the observations below it and of those above it.
 * The user ticks one sample and the criteria; TestHypothesisClick checks the sample, builds a
 * request around the two halves and gives it to run_. Results come back through the run's two
 * callbacks, each of which opens a modal result window, and the first also hands back sets for a
 * simulation. Names are registered before a start and taken back on closing.
 */
#include "ui/hypotheses/SimmetrHomogenDistrForm.h"

#include <cstdint>

#include "core/TextUtils.h"
#include "criteria/framework/CriterionBase.h"
#include "criteria/framework/TestManager.h"
#include "criteria/lists/ParameterCriteriaList.h"
#include "distributions/Distribution.h"
#include "params/GlobalOptions.h"
#include "params/GroupingSettings.h"
#include "params/OptionParameters.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "params/ScalarParameters.h"
#include "samples/Sample.h"
#include "samples/SampleManager.h"
#include "transforms/ListParameters.h"
#include "ui/shell/WindowTable.h"
#include "ui/hypotheses/CheckProgress.h"
#include "ui/hypotheses/HypothesisTestRun.h"
#include "ui/hypotheses/ListedSamples.h"
#include "ui/hypotheses/TestHypothesisResultForm.h"
#include "ui/hypotheses/TwoListsTestForm.h"
#include "ui/toolkit/Containers.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/TextControls.h"

using namespace toolkit;

namespace {

const shellui::WindowItemRegistrar registrar("N42",
                                             [](Form& mainWindow) { TSimmetrHomogenDistrForm::Open(&mainWindow); });

constexpr int kCategory = 1;
// In the order of the SignificanceLevel items, whose index picks the level; the two must change
// together.
constexpr double kLevels[] = {0.1, 0.05, 0.01};

Sample* DistanceSample(const std::string& title, const std::vector<double>& values) {
    const int h = static_cast<int>(values.size());
    Sample* sample = CreateExactSample(h, title);
    // Records are numbered from 1 while the vector counts from 0. All of them are in place before
    // the indexes are allocated and the sample is sorted.
    for (int i = 0; i < h; ++i) sample->xi(i, Observation(i + 1, values[i], values[i], 1));
    sample->AllocateIndexes();
    sample->Sort();
    return sample;
}

void Error(const std::string& text) { MessageBox(text, "Ошибка", mbOK | miError); }

}  // namespace

// Splits the ordered observations at the median m into two samples of equal size h = n / 2. For 1,
// 2, 4, 7, 11 m is 4, giving 2, 3 below and 3, 7 above; for 1, 2, 4, 7 m is 3, giving 1, 2 and 1,
// 4. Needs at least one record, as n = 0 would ask for index -1. The caller gets both new samples
// as raw pointers.
void MakeMedianDistances(const Sample& source, Sample*& lower, Sample*& upper) {
    const int n = source.Count();
    const int c = n / 2;
    const double m = n % 2 ? source.OrderedXa(c) : (source.OrderedXa(c - 1) + source.OrderedXa(c)) / 2;
    const int h = c;
    // An odd n has the median itself as a record, which belongs to neither half, so the upper half
    // starts one place later.
    const int s = n % 2 ? c + 1 : c;
    std::vector<double> below(h), above(h);
    // The lower half is read from the median downwards, so both vectors come out nonnegative and
    // ascending.
    for (int i = 0; i < h; ++i) {
        below[i] = m - source.OrderedXa(h - 1 - i);
        above[i] = source.OrderedXa(s + i) - m;
    }
    lower = DistanceSample("Sample1", below);
    upper = DistanceSample("Sample2", above);
}

TSimmetrHomogenDistrForm::TSimmetrHomogenDistrForm(Form* owner)
    : Form(hypothesesui::FreeTestFormName("SimmetrHomogenDistrForm"), owner),
      run_(std::make_unique<hypothesesui::HypothesisTestRun>(hypothesesui::NextTestWindowNumber())) {
    SetCaption("Проверка симметричности закона распределения");
    SetBorderStyle(BorderStyle::Dialog);
    SetBorderIcons(biSystemMenu);
    SetPosition(FormPosition::ScreenCenter);
    SetFont("Tahoma", 8);
    SetClientSize(719, 423);

    SamplesBox = new GroupBox(this, "SamplesBox", "Загрузите выборки для анализа");
    SamplesBox->SetBounds(8, 6, 350, 409);
    OpenSamples = new PictureButton(SamplesBox, "OpenSamples");
    OpenSamples->SetBounds(10, 20, 26, 26);
    OpenSamples->SetHint("Загрузить выборки");
    OpenSamples->SetPicture(hypothesesui::TestPicturePath("open.svg"));
    OpenSamples->OnClick = [this] { OpenSamplesClick(); };
    DeleteSamples = new Button(SamplesBox, "DeleteSamples", "X");
    DeleteSamples->SetBounds(42, 20, 30, 26);
    DeleteSamples->SetHint("Удалить выбранные выборки");
    DeleteSamples->SetEnabled(false);
    DeleteSamples->OnClick = [this] { DeleteSamplesClick(); };
    MarkAllSamples = new CheckBox(SamplesBox, "MarkAllSamples", "Выделить все выборки ");
    MarkAllSamples->SetBounds(84, 24, 200, 18);
    MarkAllSamples->SetHint("Отметить все выборки");
    MarkAllSamples->SetEnabled(false);
    MarkAllSamples->OnClick = [this] { MarkAllSamplesClick(); };
    SamplesHeader = new HeaderControl(SamplesBox, "SamplesHeader");
    SamplesHeader->SetBounds(10, 54, 250, 20);
    SamplesHeader->AddSection("Название выборки", 250);
    SizeHeader = new HeaderControl(SamplesBox, "SizeHeader");
    SizeHeader->SetBounds(262, 54, 78, 20);
    SizeHeader->AddSection(" n", 78);
    SamplesList = new CheckListBox(SamplesBox, "SamplesList");
    SamplesList->SetBounds(10, 76, 250, 323);
    SampleSizes = new Memo(SamplesBox, "SampleSizes");
    SampleSizes->SetBounds(262, 76, 78, 323);
    SampleSizes->SetReadOnly(true);
    samples_ = std::make_unique<hypothesesui::ListedSamples>(SamplesList, SampleSizes);

    CriteriaBox = new GroupBox(this, "CriteriaBox", "Выберите критерии");
    CriteriaBox->SetBounds(366, 6, 345, 262);
    CriteriaList = new CheckListBox(CriteriaBox, "CriteriaList");
    CriteriaList->SetBounds(10, 20, 325, 232);
    CriteriaList->OnClickCheck = [this] { CriteriaListClickCheck(); };

    Grouping = new GroupBox(this, "Grouping", "При равночастотном группировании:");
    Grouping->SetBounds(366, 274, 345, 52);
    Label7 = new Label(Grouping, "Label7", "Количество интервалов:");
    Label7->SetBounds(10, 24, 140, 16);
    IntervalsCount = new SpinEdit(Grouping, "IntervalsCount");
    IntervalsCount->SetBounds(156, 20, 90, 22);
    IntervalsCount->SetLimits(1, 2147483647);
    IntervalsCount->SetValue(7);
    OwnersPoints = new Button(Grouping, "OwnersPoints", "...");
    OwnersPoints->SetBounds(254, 19, 30, 24);
    OwnersPoints->SetVisible(false);
    Grouping->SetVisible(false);

    SignificanceLevel = new RadioGroup(this, "SignificanceLevel", "Уровень значимости");
    SignificanceLevel->SetBounds(366, 332, 345, 50);
    SignificanceLevel->SetColumns(3);
    for (const char* level : {"0.1", "0.05", "0.01"}) SignificanceLevel->AddItem(level);
    SignificanceLevel->SetItemIndex(2);
    TestHypothesis = new Button(this, "TestHypothesis", "Проверить");
    TestHypothesis->SetBounds(591, 388, 120, 28);
    TestHypothesis->SetHint("Проверить гипотезу");
    TestHypothesis->OnClick = [this] { TestHypothesisClick(); };

    OpenSamplesDialog = new OpenDialog(this, "OpenSamplesDialog");
    OpenSamplesDialog->Filter = "Выборки в текстовом формате|*.dat|Все файлы|*.*";
    OpenSamplesDialog->MultiSelect = true;

    // The two reference parameters are outputs, which ShowTableResults fills with clones or null.
    // Both callbacks capture this, so the run must not outlive the window.
    run_->OnTableResults = [this](ParametersSet* result, ParametersSet*& simulationRequest,
                                  ParametersSet*& tableResults) {
        ShowTableResults(result, simulationRequest, tableResults);
    };
    run_->OnSimulatedResults = [this](ParametersSet* simulated, ParametersSet* tableResults) {
        ShowSimulatedResults(simulated, tableResults);
    };
    OnCreate = [this] { FormCreate(); };
    OnClose = [this](CloseAction& action) { FormClose(action); };
    // Covers a window destroyed without being closed; after a normal close FormClose has already
    // taken the names back.
    OnDestroy = [this] { run_->UnregisterNames(); };
    progress_ = std::make_unique<hypothesesui::CheckProgress>(*this, *run_, *TestHypothesis, 483);
    FinishCreate();
}

// The run goes first, in the destructor's body, while the form its callbacks lead to still exists.
TSimmetrHomogenDistrForm::~TSimmetrHomogenDistrForm() { run_.reset(); }

TSimmetrHomogenDistrForm* TSimmetrHomogenDistrForm::Open(Form* owner) {
    auto* form = new TSimmetrHomogenDistrForm(owner);
    form->Show();
    return form;
}

void TSimmetrHomogenDistrForm::FormCreate() {
    SampleManagerImpl& registry = SampleManagerImpl::Instance();
    for (auto it = registry.Begin(); it != registry.End(); ++it)
        if (it->sample) samples_->Add(it->sample, true);
    CriteriaList->Clear();
    std::vector<CriterionBase*> prototypes;
    TestManager::Instance()->GetByCategoryAndKind(prototypes, kCategory, 1);
    // Each item carries its prototype as the object; TestHypothesisClick clones the ticked ones
    // and leaves the prototypes alone.
    for (CriterionBase* c : prototypes) CriteriaList->AddItem(c->info.name, c);
}

void TSimmetrHomogenDistrForm::OpenSamplesClick() {
    OpenSamplesDialog->InitialDir = GetExeFolder();
    if (!OpenSamplesDialog->Execute()) return;
    samples_->Load(OpenSamplesDialog->Files);
    DeleteSamples->SetEnabled(true);
    MarkAllSamples->SetEnabled(true);
}

void TSimmetrHomogenDistrForm::DeleteSamplesClick() {
    samples_->DeleteChecked();
    if (samples_->Count() == 0) {
        DeleteSamples->SetEnabled(false);
        MarkAllSamples->SetEnabled(false);
        MarkAllSamples->SetChecked(false);
    }
}

void TSimmetrHomogenDistrForm::MarkAllSamplesClick() { samples_->SetAllChecked(MarkAllSamples->Checked()); }

void TSimmetrHomogenDistrForm::CriteriaListClickCheck() {
    bool chiSquare = false;
    // All items are scanned, not just the one clicked, so that the box is also right after
    // unticking. Hiding it does not reset IntervalsCount, which goes into the request regardless.
    for (int i = 0; i < CriteriaList->Count(); ++i) {
        auto* criterion = static_cast<CriterionBase*>(CriteriaList->Object(i));
        if (CriteriaList->Checked(i) && criterion && criterion->GetName() == "Criterion_ChiSquareHomogen")
            chiSquare = true;
    }
    Grouping->SetVisible(chiSquare);
}

bool TSimmetrHomogenDistrForm::CheckOneSample() {
    const int k = samples_->CheckedCount();
    if (k == 1) return true;
    Error(k == 0 ? "Выберите одну выбороку!" : "Выбрано больше одной выбороки!");
    SamplesList->SetFocus();
    return false;
}

void TSimmetrHomogenDistrForm::TestHypothesisClick() {
    if (!CheckOneSample()) return;
    // CheckOneSample has passed, so the last ticked sample is the only one. The clone keeps the
    // test apart from the listed sample.
    std::unique_ptr<Sample> copy(samples_->LastChecked()->Clone());
    // The median and the halves are taken over records: each must be one
    // observation.
    if (copy->Count() <= 0) {
        Error("Выборка пуста!");
        SamplesList->SetFocus();
        return;
    }
    // Three records with a total volume of 5 are turned away here: MakeMedianDistances counts
    // records, so a weighted value would count only once in the median.
    if (copy->Volume() != copy->Count()) {
        Error("Объём выборки не равен числу её записей: наблюдения с весами не поддерживаются!");
        SamplesList->SetFocus();
        return;
    }
    Sample* lower = nullptr;
    Sample* upper = nullptr;
    MakeMedianDistances(*copy, lower, upper);
    auto request = std::make_unique<ParametersSet>();
    const int h = lower->Count();
    request->Add(new ParameterSamplesList(ParamKey::SamplesList, new std::vector<Sample*>{lower, upper}));
    request->Add(NewParameterVectorInt(ParamKey::sampleVolumeList, new std::vector<int>{h, h}));
    auto* criteria = new CriteriaVector;
    for (int i = 0; i < CriteriaList->Count(); ++i)
        if (CriteriaList->Checked(i))
            if (auto* c = static_cast<CriterionBase*>(CriteriaList->Object(i))) criteria->push_back(c->Clone());
    request->Add(new ParameterCriteriaList(ParamKey::CriteriaList, criteria));
    // The spin edit allows 1, which is replaced by 7, its initial value; 5 is passed on as 5.
    const int k = IntervalsCount->Value();
    request->Add(new ParameterGroupingSettings(ParamKey::GroupingSettings,
                                               k < 2 ? new GroupingSettings(3, 7) : new GroupingSettings(3, k)));
    // Can hold the law CurrentLawOrStandard returns, so it must live until both clones are taken,
    // one for each half.
    std::unique_ptr<Distribution> fallback;
    Distribution* law = hypothesesui::CurrentLawOrStandard(fallback);
    request->Add(
        new ParameterDistributionsList(ParamKey::DistributionsList, new DistributionsList{law->Clone(), law->Clone()}));
    // A negative index, nothing chosen, is read as 2, that is 0.01. The level goes into a global
    // option rather than the request, so it is set before the run starts.
    GlobalOptions.SignLevel = kLevels[SignificanceLevel->ItemIndex() >= 0 ? SignificanceLevel->ItemIndex() : 2];
    // The request carries the run's names, so a failure to register them ends the attempt before
    // anything is started.
    if (!run_->RegisterNames()) {
        Error("Не удалось зарегистрировать события окна");
        return;
    }
    hypothesesui::AddTestEventNames(*request, run_->Names());
    // Start is lent the pointer; the request itself is destroyed when this method returns, and the
    // result window is given run_->LastRequest() instead.
    run_->Start(request.get());
}

void TSimmetrHomogenDistrForm::ShowTableResults(ParametersSet* result, ParametersSet*& simulationRequest,
                                                ParametersSet*& tableResults) {
    TTestHypothesisResultForm window;
    window.SetTestedRequest(run_->LastRequest());
    window.ShowResults(result);
    window.ShowModal();
    // Cloned because the sets are reached through a local window that is gone on return, and read
    // after ShowModal so that changes made while it was open are included. A null set stays null.
    simulationRequest = window.SimulationRequestSet() ? window.SimulationRequestSet()->Clone() : nullptr;
    tableResults = window.TableResultsSet() ? window.TableResultsSet()->Clone() : nullptr;
}

void TSimmetrHomogenDistrForm::ShowSimulatedResults(ParametersSet* simulated, ParametersSet* tableResults) {
    TTestHypothesisResultForm window;
    window.ShowSimulatedResults(simulated, tableResults);
    window.ShowModal();
}

void TSimmetrHomogenDistrForm::FormClose(CloseAction& action) {
    // The window is freed after closing, which is why Open can hand out a form that its caller
    // does not delete.
    action = CloseAction::Free;
    run_->UnregisterNames();
    // A simulation of a closed window is reported to nobody: stop it.
    run_->DeleteTask();
}
