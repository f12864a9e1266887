/*
 * Draws Shewhart charts of the checked samples, with limits from one of three sources: a typed
 * mean and deviation, a simulation under a chosen law, or the sample's own block summary with
 * standard factors. The first and last are computed at once inside the click handlers. A
 * simulation runs through TaskSimulator objects that report back by event name to Handle, and the
 * charts follow when all of them are done. runs_ holds the work in progress, the simulated...
 * fields keep the settings it was started with, and charts_ lists the open chart windows. Commands
 * stay disabled from the start of a simulation until it finishes, is cancelled or the window
 * closes.
 */
#include "ui/analysis/SimpleCardsForm.h"

#include <algorithm>
#include <atomic>
#include <initializer_list>

#include "core/Log.h"
#include "core/NumberFormat.h"
#include "core/TextUtils.h"
#include "criteria/framework/CriterionBase.h"
#include "criteria/shewhart/CardAverage.h"
#include "criteria/shewhart/CardExtremes.h"
#include "criteria/shewhart/CardIndivid.h"
#include "criteria/shewhart/CardMedian.h"
#include "criteria/shewhart/CardMovingAverage.h"
#include "criteria/shewhart/CardMovingMedian.h"
#include "criteria/shewhart/CardRange.h"
#include "criteria/shewhart/CardStanDeviations.h"
#include "criteria/shewhart/ChartSubgroups.h"
#include "distributions/D9Normal.h"
#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "params/StatOpt.h"
#include "samples/Sample.h"
#include "samples/SampleManager.h"
#include "tasks/TaskSimulator.h"
#include "ui/shell/WindowTable.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/Containers.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/GuiThread.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/TextControls.h"
#include "ui/toolkit/Timer.h"
#include "ui/toolkit/ToolBars.h"

using namespace toolkit;
using shewhart::ChartKind;

namespace analysisui {

namespace {

// Two menu items open the same window: this one with typed normal parameters, the next with a law
// picked from the list and simulated limits.
const shellui::WindowItemRegistrar normalItem("cards", [](Form& main) { TSimpleCardsForm::Open(&main, false); });
const shellui::WindowItemRegistrar arbitraryItem("N39", [](Form& main) { TSimpleCardsForm::Open(&main, true); });

// One row per chart: the text shown in the list and in the chart title, the axis caption, the kind
// passed to the shewhart functions, and a maker for its criterion.
struct KindItem {
    const char* item;
    const char* axis;
    ChartKind kind;
    CriterionBase* (*make)();
};

// Gives the table an ordinary function pointer, since a constructor's address cannot be taken. The
// caller owns the new object.
template <class C>
CriterionBase* Make() {
    return new C;
}

// The row number is the "kind" used throughout this window: it indexes CardsList, prototypes_ and
// the simulated statistics. The list and the prototypes are filled from this table in the same
// order, and each row needs a maker because the constructor calls them all.
const KindItem kKinds[shewhart::kChartKindCount] = {
    {"Карта среднего", "Оценки среднего", ChartKind::Mean, Make<Criterion_CardAverage>},
    {"Карта медианы", "Оценки медианы", ChartKind::Median, Make<Criterion_CardMedian>},
    {"Карта \"скользящего\" среднего", "Оценки \"скользящего\" среднего", ChartKind::MovingMean,
     Make<Criterion_CardMovingAverage>},
    {"Карта \"скользящей\"медианы", "Оценки \"скользящей\" медианы", ChartKind::MovingMedian,
     Make<Criterion_CardMovingMedian>},
    {"Карта экстремальных значений", kExtremesAxisCaption, ChartKind::Extremes, Make<Criterion_CardExtremes>},
    {"Карта отдельных значений", "Оценки отдельных значений", ChartKind::Individual, Make<Criterion_CardIndivid>},
    {"Карта стандартных отклонений", kDeviationsAxisCaption, ChartKind::StandardDeviation,
     Make<Criterion_CardStanDeviations>},
    {"Карта размахов", "Оценки размахов", ChartKind::Range, Make<Criterion_CardRange>},
};

constexpr char kNoFactors[] = "Нет коэффициентов для вычисления границ";
constexpr char kSimulatedFile[] = "testDistr.dat";

// Several of these windows can be open at once, so each takes the first name not in use:
// SimpleCardsForm, then SimpleCardsForm_1, SimpleCardsForm_2 and so on. Without an application
// object there is nothing to search and the plain name is used.
std::string FreeFormName() {
    const std::string base = "SimpleCardsForm";
    Application* app = Application::Instance();
    if (!app || !app->FindForm(base)) return base;
    for (int i = 1;; ++i)
        if (!app->FindForm(base + "_" + std::to_string(i))) return base + "_" + std::to_string(i);
}

// Numbers start at 1 and are not given out again when a window closes, unlike form names. They
// keep the simulation events of different windows apart.
int NextDialogNumber() {
    static std::atomic<int> last{0};
    return ++last;
}

// A probability of the limits: a number strictly between 0 and 1.
double ReadProbability(const Edit& edit) {
    const double p = ParseReal(edit.Text(), '.');
    // Written as a negated range test so that a NaN, which fails both comparisons, is refused
    // along with 0 and 1.
    if (!(p > 0 && p < 1)) throw ConversionError("'" + edit.Text() + "' не является вероятностью между 0 и 1");
    return p;
}

std::vector<double> ValuesOf(const Sample& sample) {
    // A negative count is treated as an empty sample instead of turning into a huge unsigned size.
    std::vector<double> values(static_cast<std::size_t>(std::max(0, sample.Count())));
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = sample.xa(static_cast<int>(i));
    return values;
}

// The simulated statistics in the form of an exact sample file.
void WriteSimulated(const Sample& statistics) {
    const std::string error = WriteWorkFile(kSimulatedFile, "моделирование распределения", ValuesOf(statistics));
    // A failed write is only logged; the charts do not depend on this file.
    if (!error.empty()) Logger::Instance()->Log("Карты Шухарта: " + error);
}

// The simulated samples of a run's result, one per criterion in order;
// null when the run brought none back.
std::vector<Sample*>* SimulatedSamples(ParametersSet* result) {
    if (!result) return nullptr;
    Parameter* list = result->Get(ParamKey::ParametersSetList);
    std::vector<ParametersSet*>* sets = list ? list->GetParametersSets() : nullptr;
    // Only the first set is looked at, since a run is given a single law and a single sample size.
    // The returned pointer is borrowed and must not be deleted.
    if (!sets || sets->empty() || !sets->front()) return nullptr;
    Parameter* samples = sets->front()->Get(ParamKey::ReturnSamplesList);
    return samples ? samples->GetSamples() : nullptr;
}

}  // namespace

// One simulation: the kinds whose statistics it simulates, on samples of
// one size.
struct TSimpleCardsForm::Run {
    // Owned by the run through a raw pointer: StopSimulations deletes it, or Handle takes it out
    // and posts its deletion. It is null once the run is done.
    TaskSimulator* simulator = nullptr;
    // The event name registered for this run; Handle finds the run by it.
    std::string name;
    int size = 0;
    // In the order in which the criteria are given to the simulator, because the returned samples
    // are matched to them by position.
    std::vector<int> kinds;
    std::unique_ptr<ParametersSet> result;
    bool done = false;
};

// Creates the window around the sample and law controls inherited from TSampleLawListsForm,
// placing those and adding its own. It starts in the layout for the normal law; UseArbitraryLaw
// switches it afterwards.
TSimpleCardsForm::TSimpleCardsForm(Form* owner)
    : TSampleLawListsForm(FreeFormName(), owner), eventName_("SimpleCards[" + std::to_string(NextDialogNumber()) + "]") {
    SetCaption("Карты Шухарта");
    SetBorderStyle(BorderStyle::Single);
    SetBorderIcons(biSystemMenu | biMinimize);
    SetPosition(FormPosition::MainFormCenter);
    SetClientSize(468, 556);

    SamplesBox->SetBounds(8, 4, 452, 196);
    OpenSamples->SetBounds(10, 20, 26, 26);
    DeleteSamples->SetBounds(42, 20, 30, 26);
    DeleteAllSamples = new Button(SamplesBox, "DeleteAllSamples", "X all");
    DeleteAllSamples->SetBounds(78, 20, 50, 26);
    DeleteAllSamples->SetEnabled(false);
    DeleteAllSamples->OnClick = [this] { DeleteAllSamplesClick(); };
    SamplesHeader->SetBounds(10, 52, 340, 20);
    SamplesHeader->AddSection("Название выборки", 340);
    SizeHeader->SetBounds(352, 52, 90, 20);
    SizeHeader->AddSection(" n", 90);
    SamplesList->SetBounds(10, 74, 340, 112);
    SampleSizes->SetBounds(352, 74, 90, 112);

    CardsLabel = new Label(this, "CardsLabel", "Карты Шухарта");
    CardsLabel->SetBounds(10, 208, 240, 16);
    CardsList = new CheckListBox(this, "CardsList");
    CardsList->SetBounds(8, 226, 232, 154);
    for (int i = 0; i < shewhart::kChartKindCount; ++i) {
        // The prototypes stay with the window. List items point to them, MakeCard computes chart
        // values with them, and simulations receive clones.
        prototypes_.emplace_back(kKinds[i].make());
        CardsList->AddItem(kKinds[i].item, prototypes_.back().get());
    }

    GroupBox1 = new GroupBox(this, "GroupBox1", "Вероятность верхних и нижних границ");
    GroupBox1->SetBounds(248, 206, 212, 80);
    UEG = new LabeledEdit(GroupBox1, "UEG", "Контрольных");
    UEG->SetLabelPosition(LabelPosition::Left);
    UEG->SetBounds(136, 20, 66, 21);
    UEG->SetText("0.01");
    UWG = new LabeledEdit(GroupBox1, "UWG", "Предупредительных");
    UWG->SetLabelPosition(LabelPosition::Left);
    UWG->SetBounds(136, 50, 66, 21);
    UWG->SetText("0.05");

    VolumeLabel = new Label(this, "VolumeLabel", "Объемы подвыборок ni");
    VolumeLabel->SetBounds(252, 298, 140, 16);
    Volume = new SpinEdit(this, "Volume");
    Volume->SetBounds(396, 294, 64, 22);
    Volume->SetHint("Объем выборки");
    Volume->SetLimits(1, 1000000);
    Volume->SetIncrement(10);
    Volume->SetValue(20);
    MeanLabel = new Label(this, "MeanLabel", "Матожидание");
    MeanLabel->SetBounds(252, 328, 140, 16);
    MeanValue = new Edit(this, "MeanValue");
    MeanValue->SetBounds(396, 324, 64, 21);
    MeanValue->SetText("0");
    DispersionLabel1 = new Label(this, "DispersionLabel1", "Среднеквадратичное");
    DispersionLabel1->SetBounds(252, 352, 140, 16);
    DispersionLabel2 = new Label(this, "DispersionLabel2", "отклонение");
    DispersionLabel2->SetBounds(252, 366, 140, 16);
    DispersionValue = new Edit(this, "DispersionValue");
    DispersionValue->SetBounds(396, 356, 64, 21);
    DispersionValue->SetText("1");

    DistrBox->SetBounds(8, 388, 452, 116);
    BitBtn5->SetBounds(10, 20, 26, 26);
    DistrList->SetBounds(42, 22, 196, 22);
    BitBtn15->SetBounds(10, 54, 90, 24);
    NumberLabel->SetBounds(10, 90, 130, 16);
    Number->SetBounds(146, 86, 92, 22);
    Parameters->SetBounds(246, 18, 196, 88);
    // Hidden until UseArbitraryLaw is called; the mean and deviation fields are shown instead.
    DistrBox->SetVisible(false);

    TestHypothesis = new Button(this, "TestHypothesis", "Проверить");
    TestHypothesis->SetBounds(8, 512, 120, 26);
    TestHypothesis->SetHint("Проверить гипотезу");
    TestHypothesis->OnClick = [this] { TestHypothesisClick(); };
    TestHypothesisStan = new Button(this, "TestHypothesisStan", "Проверить по стандарту");
    TestHypothesisStan->SetBounds(136, 512, 170, 26);
    TestHypothesisStan->SetHint("Проверить гипотезу по стандарту");
    TestHypothesisStan->OnClick = [this] { TestHypothesisStanClick(); };
    CancelSimulation = new Button(this, "CancelSimulation", "Отмена");
    CancelSimulation->SetBounds(340, 512, 120, 26);
    CancelSimulation->SetHint("Прервать моделирование");
    CancelSimulation->SetEnabled(false);
    CancelSimulation->OnClick = [this] { CancelSimulationClick(); };
    StatusBar1 = new StatusBar(this, "StatusBar1");
    StatusBar1->AddPanel(460);
    ProgressTimer = new Timer(this, "ProgressTimer");
    // In milliseconds, so progress is refreshed about five times a second while a simulation runs.
    ProgressTimer->SetInterval(200);
    ProgressTimer->OnTimer = [this] { ShowProgress(); };

    OnCreate = [this] { FormCreate(); };
    OnActivate = [this] { RefreshStaleLists(); };
    OnClose = [this](CloseAction& action) { FormClose(action); };
    FinishCreate();
}

TSimpleCardsForm::~TSimpleCardsForm() {
    *alive_ = false;
    // Unregisters the event names and deletes the running simulators, so that no result is
    // delivered to a window that is gone.
    StopSimulations();
}

// The returned window is not for the caller to delete: FormClose asks for it to be freed on
// closing. The layout is chosen before Show so that the user sees only the final one.
TSimpleCardsForm* TSimpleCardsForm::Open(Form* owner, bool arbitrary) {
    auto* form = new TSimpleCardsForm(owner);
    if (arbitrary) form->UseArbitraryLaw();
    form->Show();
    return form;
}

void TSimpleCardsForm::FormCreate() {
    ShowSamples();
    ShowDistributions();
}

// Swaps the typed parameters for the law box. normalLayout_ also decides where both test handlers
// take their law from, so the flag and the visible controls must change together.
void TSimpleCardsForm::UseArbitraryLaw() {
    normalLayout_ = false;
    DistrBox->SetVisible(true);
    for (Control* c : std::initializer_list<Control*>{MeanValue, DispersionValue, MeanLabel, DispersionLabel1,
                                                       DispersionLabel2})
        c->SetVisible(false);
}

void TSimpleCardsForm::OpenSamplesClick() {
    TSampleLawListsForm::OpenSamplesClick();
    DeleteAllSamples->SetEnabled(true);
}

void TSimpleCardsForm::DeleteAllSamplesClick() {
    // Other windows that list these samples see the registry's change number
    // move and fill their lists again before they use one.
    SampleManagerImpl& registry = SampleManagerImpl::Instance();
    // The current sample is dropped before the registry is emptied, so that it does not refer to a
    // sample being removed.
    registry.SetCurrent(nullptr);
    registry.Clear();
    ShowSamples();
    DeleteAllSamples->SetEnabled(false);
    DeleteSamples->SetEnabled(false);
}

// The results are row numbers of CardsList and so indices into kKinds.
std::vector<int> TSimpleCardsForm::CheckedKinds() const {
    std::vector<int> kinds;
    for (int i = 0; i < CardsList->Count(); ++i)
        if (CardsList->Checked(i)) kinds.push_back(i);
    return kinds;
}

// The pointers refer to samples listed in this window. Callers run RefreshStaleLists first, as
// another window may have changed the registry since the list was filled.
std::vector<Sample*> TSimpleCardsForm::CheckedSamples() const {
    std::vector<Sample*> samples;
    for (int i = 0; i < SamplesList->Count(); ++i)
        if (SamplesList->Checked(i)) samples.push_back(ListedSample(i));
    return samples;
}

void TSimpleCardsForm::EnableControls() { SetCommandsEnabled(true); }

void TSimpleCardsForm::SetCommandsEnabled(bool enabled) {
    for (Control* control : std::initializer_list<Control*>{TestHypothesis, TestHypothesisStan, CardsList, SamplesBox,
                                                             GroupBox1, Volume, MeanValue, DispersionValue, DistrBox})
        control->SetEnabled(enabled);
    // Cancelling is possible exactly while the other commands are disabled.
    CancelSimulation->SetEnabled(!enabled);
    // Started only once the simulators exist, where they are made.
    ProgressTimer->SetEnabled(false);
}

void TSimpleCardsForm::ShowProgress() {
    if (runs_.empty()) return;
    double progress = 0;
    // A finished run counts as 100, and its simulator pointer is already null, so it must not be
    // asked. With one run done and another at 40 the bar shows (100 + 40) / 2 = 70%.
    for (const auto& run : runs_) progress += run->done ? 100.0 : run->simulator->GetProgress();
    progress /= static_cast<double>(runs_.size());
    StatusBar1->SetPanelText(0, "Моделирование: " + std::to_string(Number->Value()) + " выборок, выполнено " +
                                    std::to_string(static_cast<int>(progress)) + "%");
}

void TSimpleCardsForm::CancelSimulationClick() {
    // With no run in progress there is nothing to stop, and the status text is left alone.
    if (runs_.empty()) return;
    StopSimulations();
    EnableControls();
    StatusBar1->SetPanelText(0, "Моделирование прервано");
}

// Ends a command that has already disabled the controls: after the message it enables them again.
// Handlers return through it so that a refusal cannot leave the window locked.
void TSimpleCardsForm::Refuse(const std::string& text) {
    MessageBox(text, "Ошибка", mbOK | miInformation);
    EnableControls();
}

// Joins the limits with the chart's data; n is the subgroup size. LawName is left empty for the
// caller to fill in.
CardInfo TSimpleCardsForm::MakeCard(int kind, const std::vector<double>& values, int n,
                                    const shewhart::ControlLimits& limits) {
    CardInfo card;
    card.Centre = limits.centre;
    card.UpperControl = limits.upperControl;
    card.UpperWarning = limits.upperWarning;
    card.LowerControl = limits.lowerControl;
    card.LowerWarning = limits.lowerWarning;
    card.Title = kKinds[kind].item;
    card.AxisCaption = kKinds[kind].axis;
    // The extremes chart takes whole subgroups, while the others take one computed statistic per
    // position. The subgroups are shared and constant, so copying a card does not copy them.
    if (kKinds[kind].kind == ChartKind::Extremes)
        card.Subgroups = std::make_shared<const std::vector<std::vector<double>>>(
            shewhart::CutSubgroups(ChartKind::Extremes, values, n));
    else
        card.Values = shewhart::ChartValues(kKinds[kind].kind, *prototypes_[kind], values, n);
    return card;
}

void TSimpleCardsForm::ShowCard(const CardInfo& card) {
    auto* chart = new TCardsDrawForm(this);
    charts_.push_back(chart);
    // The handler captures the chart's own pointer, by which ChildFormClose finds it in charts_.
    // From then on the chart is freed through its close action.
    chart->OnClose = [this, chart](CloseAction& action) { ChildFormClose(chart, action); };
    chart->SetCaption(card.Title + ". Закон распределения - " + card.LawName);
    chart->SetCardInfo(card);
    chart->Show();
}

void TSimpleCardsForm::ChildFormClose(TCardsDrawForm* chart, CloseAction& action) {
    const auto it = std::find(charts_.begin(), charts_.end(), chart);
    // A chart that is no longer listed is ignored, so an entry is removed and freed once.
    if (it == charts_.end()) return;
    action = CloseAction::Free;
    charts_.erase(it);
}

void TSimpleCardsForm::FormClose(CloseAction& action) {
    // Works on a copy, because closing a chart makes ChildFormClose erase it from charts_, which
    // would invalidate the loop's iterators.
    const std::vector<TCardsDrawForm*> open = charts_;
    for (TCardsDrawForm* chart : open) chart->Close();
    StopSimulations();
    EnableControls();
    StatusBar1->SetPanelText(0, "");
    action = CloseAction::Free;
}

void TSimpleCardsForm::StopSimulations() {
    // The names first: a result on its way is then delivered to nobody.
    EventDispatcher* dispatcher = EventDispatcher::Instance();
    for (const auto& run : runs_) dispatcher->Unregister(run->name);
    // A simulator deleted while its chain runs stops the chain, which ends
    // alone.
    for (auto& run : runs_) delete run->simulator;
    runs_.clear();
}

void TSimpleCardsForm::TestHypothesisClick() {
    RefreshStaleLists();
    // Both probabilities are read before the controls are disabled, so bad text throws while the
    // window is still usable.
    const double pControl = ReadProbability(*UEG);
    const double pWarning = ReadProbability(*UWG);
    const int n = Volume->Value();
    SetCommandsEnabled(false);
    const std::vector<int> kinds = CheckedKinds();
    if (SamplesList->ItemIndex() < 0 && CheckedSamples().empty()) return Refuse("Выберите выборку.");
    if (CardsList->ItemIndex() < 0 && kinds.empty()) return Refuse("Выберите карту.");
    if (!normalLayout_) {
        if (!SelectedLaw()) return Refuse("Выберите распределение.");
        // Leaves the controls disabled on success. They come back through ShowSimulatedCharts, the
        // cancel button or closing the window.
        StartLimitSimulation(pControl, pWarning);
        return;
    }
    const double mean = ParseReal(MeanValue->Text(), '.');
    const double sigma = ParseReal(DispersionValue->Text(), '.');
    const std::string law = D9().GetName(0);
    // Opens one chart per sample and kind, so 2 samples and 3 kinds give 6 windows. A refusal
    // partway leaves the charts already opened in place.
    for (Sample* sample : CheckedSamples()) {
        // At least one full subgroup of n values is required.
        if (sample->Count() < n) return Refuse("Размер ni превышает объем выборки n.");
        const std::vector<double> values = ValuesOf(*sample);
        for (int kind : kinds) {
            shewhart::ControlLimits limits;
            if (!shewhart::NormalLimits(kKinds[kind].kind, mean, sigma, n, pControl, pWarning, limits))
                return Refuse(kNoFactors);
            CardInfo card = MakeCard(kind, values, n, limits);
            card.LawName = law;
            ShowCard(card);
        }
    }
    EnableControls();
}

void TSimpleCardsForm::StartLimitSimulation(double pControl, double pWarning) {
    // Drops earlier runs first, because the new ones reuse this window's event names.
    StopSimulations();
    Distribution* law = SelectedLaw();
    // The kinds, law name, size and probabilities are kept as they are now. ShowSimulatedCharts
    // uses these copies, so the charts match what was simulated.
    simulatedKinds_ = CheckedKinds();
    simulatedLaw_ = law->GetName(0);
    simulatedSize_ = Volume->Value();
    simulatedControl_ = pControl;
    simulatedWarning_ = pWarning;
    // The individual value is the statistic of a one-value sample alone: its
    // chart is simulated on samples of one value, the others on samples of n.
    std::vector<std::unique_ptr<Run>> runs;
    for (int kind : simulatedKinds_) {
        // Kinds with the same size share a run. For mean, individual and range with n = 5 there
        // are two runs: size 5 with mean and range, size 1 with individual. With n = 1 one run
        // serves them all.
        const int size = kKinds[kind].kind == ChartKind::Individual ? 1 : simulatedSize_;
        auto same = std::find_if(runs.begin(), runs.end(), [size](const auto& r) { return r->size == size; });
        if (same == runs.end()) {
            runs.push_back(std::make_unique<Run>());
            runs.back()->size = size;
            // The new run is already counted here: the first takes the plain name, such as
            // SimpleCards[3], and the second SimpleCards[3],1.
            runs.back()->name = eventName_ + (runs.size() == 1 ? "" : "," + std::to_string(runs.size() - 1));
            // Adding to the vector may have invalidated the iterator, so it is set again to the
            // new last run.
            same = runs.end() - 1;
        }
        (*same)->kinds.push_back(kind);
    }
    EventDispatcher* dispatcher = EventDispatcher::Instance();
    // All names are registered before a simulator is created. If one fails, those registered
    // before it are taken back and the command ends with nothing started.
    for (const auto& run : runs) {
        if (dispatcher->Register(run->name, this) != 0) {
            for (const auto& done : runs) {
                if (done == run) break;
                dispatcher->Unregister(done->name);
            }
            return Refuse("Не удалось зарегистрировать события окна");
        }
    }
    for (auto& run : runs) {
        auto* simulator = new TaskSimulator;
        // Each simulator gets its own clones of the law and the criteria, so it works apart from
        // the lists and prototypes of the window.
        simulator->SetDistributions(new DistributionsList{law->Clone()});
        simulator->SetSampleVolumes(new std::vector<int>{run->size});
        simulator->SetSampleNumber(Number->Value());
        auto* criteria = new CriteriaVector;
        for (int kind : run->kinds) criteria->push_back(prototypes_[kind]->Clone());
        simulator->SetCriteria(criteria);
        simulator->SetSampleToTestIndex(0);
        simulator->SetStatisticOptions(new StatOpt);
        simulator->SetElementsPerThread(100);
        simulator->SetName(run->name);
        run->simulator = simulator;
    }
    // The runs must be in runs_ before the first Start, since Handle looks results up there.
    // Starting in a separate loop also means that an early result cannot find a list that merely
    // looks complete.
    runs_ = std::move(runs);
    ShowProgress();
    ProgressTimer->SetEnabled(true);
    for (auto& run : runs_) run->simulator->Start();
}

void TSimpleCardsForm::Handle(const std::string& event, Task* sender) {
    // Name, sender and state must all match. This discards an event left over from a stopped run
    // whose name has been reused, and a second report from the same run.
    const auto it = std::find_if(runs_.begin(), runs_.end(), [&](const auto& run) {
        return run->name == event && run->simulator == sender && !run->done;
    });
    if (it == runs_.end()) return;
    Run& run = **it;
    // The run takes ownership of the result, which therefore outlives the simulator deleted below.
    run.result.reset(run.simulator->GetResult());
    run.done = true;
    // The finished simulator goes once its own call has returned.
    TaskSimulator* finished = run.simulator;
    const std::string name = run.name;
    // Cleared so that StopSimulations cannot delete the simulator a second time.
    run.simulator = nullptr;
    // Captures the pointer and the name but not the window, so the clean-up works even if the
    // window is gone by then.
    TheGuiThread().Post([finished, name] {
        EventDispatcher::Instance()->Unregister(name);
        delete finished;
    });
    // With two runs the first result is only stored; the second one brings up the charts.
    if (std::all_of(runs_.begin(), runs_.end(), [](const auto& r) { return r->done; })) ShowSimulatedCharts();
}

void TSimpleCardsForm::ShowSimulatedCharts() {
    // Taken into a local list, which keeps the results alive while their samples are used below
    // and leaves the window ready for a new simulation.
    std::vector<std::unique_ptr<Run>> runs = std::move(runs_);
    runs_.clear();
    StatusBar1->SetPanelText(0, "");
    EnableControls();
    // The user may have changed the samples from another window while the simulation ran, so the
    // list is refreshed before its pointers are used.
    RefreshStaleLists();
    // The sorted statistics of each simulated kind.
    std::vector<Sample*> statistics(shewhart::kChartKindCount, nullptr);
    for (const auto& run : runs) {
        std::vector<Sample*>* samples = SimulatedSamples(run->result.get());
        // There must be a sample for each criterion, as they are paired by position below. If a
        // run falls short no chart is drawn, and the reason goes to the log.
        if (!samples || samples->size() < run->kinds.size()) {
            Logger::Instance()->Log("Карты Шухарта: моделирование не завершено, границы не получены");
            return;
        }
        for (std::size_t i = 0; i < run->kinds.size(); ++i) {
            (*samples)[i]->Sort();
            // Stored by kind, so that the drawing loop need not know which run simulated it.
            statistics[run->kinds[i]] = (*samples)[i];
        }
    }
    std::vector<CardInfo> cards;
    for (Sample* sample : CheckedSamples()) {
        const std::vector<double> values = ValuesOf(*sample);
        for (int kind : simulatedKinds_) {
            // Filled for each simulated kind, because the runs together cover exactly
            // simulatedKinds_. The limits are worked out again per sample from the same
            // statistics.
            const Sample& simulated = *statistics[kind];
            WriteSimulated(simulated);
            CardInfo card = MakeCard(
                kind, values, simulatedSize_,
                shewhart::SimulatedLimits(kKinds[kind].kind, simulated, simulatedControl_, simulatedWarning_));
            card.LawName = simulatedLaw_;
            cards.push_back(std::move(card));
        }
    }
    // One posted call per chart: the windows open after this handler.
    const std::weak_ptr<bool> alive = alive_;
    // Each call owns its card, with values and limits already computed, so it needs nothing from
    // the runs destroyed when this method returns.
    for (CardInfo& card : cards)
        TheGuiThread().Post([this, alive, card = std::move(card)] {
            // The weak pointer expires with the window. If the window is closed before the call
            // runs, the chart is skipped and "this" is not touched.
            if (alive.lock()) ShowCard(card);
        });
}

// Takes the limits from the sample itself, without the probabilities or a typed mean and
// deviation. The chosen law only appears in the chart caption.
void TSimpleCardsForm::TestHypothesisStanClick() {
    RefreshStaleLists();
    const int n = Volume->Value();
    SetCommandsEnabled(false);
    const std::vector<int> kinds = CheckedKinds();
    if (SamplesList->ItemIndex() < 0 && CheckedSamples().empty()) return Refuse("Выберите выборку.");
    if (CardsList->ItemIndex() < 0 && kinds.empty()) return Refuse("Выберите карту.");
    if (!normalLayout_ && !SelectedLaw()) return Refuse("Выберите распределение.");
    const std::string law = normalLayout_ ? D9().GetName(0) : SelectedLaw()->GetName(0);
    for (Sample* sample : CheckedSamples()) {
        if (sample->Count() < n) return Refuse("Размер ni превышает объем выборки n.");
        shewhart::ShewhartFactors factors{};
        // The factors depend on n alone; a size for which there are none ends the command before a
        // chart of this sample is drawn.
        if (!shewhart::FactorsFor(n, factors)) return Refuse("Нет коэффициентов для n>10.");
        const std::vector<double> values = ValuesOf(*sample);
        // Computed once per sample and used for the limits of all its checked kinds.
        const shewhart::BlockSummary blocks = shewhart::SummariseBlocks(values, n);
        for (int kind : kinds) {
            shewhart::ControlLimits limits;
            if (!shewhart::StandardLimits(kKinds[kind].kind, blocks, factors, limits)) return Refuse(kNoFactors);
            CardInfo card = MakeCard(kind, values, n, limits);
            card.LawName = law;
            ShowCard(card);
        }
    }
    EnableControls();
}

}  // namespace analysisui
