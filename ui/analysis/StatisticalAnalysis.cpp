/*
 * Builds the window's controls and turns their state into a batch of estimation and fit tests.
 * Activating the window refills the lists from the registries and global options, while the click
 * handlers keep the ticks, parameter values and own points in the window. A start request collects
 * samples, laws, criteria and settings and hands them to a run held in run_. While that pointer is
 * set no second run can start, and a GUI timer polls it for progress and for its end. The finished
 * run is detached from run_ first, then its results are logged, its estimates copied to the laws
 * and its results window opened, unless it was cancelled.
 */
#include "ui/analysis/StatisticalAnalysis.h"

#include <algorithm>
#include <stdexcept>

#include "core/Log.h"
#include "core/NumberFormat.h"
#include "core/TextUtils.h"
#include "criteria/framework/CriterionBase.h"
#include "criteria/framework/EstimateAndTestAll.h"
#include "criteria/framework/GoodnessOfFitReport.h"
#include "criteria/framework/TestManager.h"
#include "criteria/framework/TestingResult.h"
#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "distributions/LawText.h"
#include "params/GlobalOptions.h"
#include "params/GroupingSettings.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "params/ScalarParameters.h"
#include "params/StatOpt.h"
#include "samples/Sample.h"
#include "samples/SampleManager.h"
#include "ui/analysis/EstimateAndTestRun.h"
#include "ui/analysis/IdentificationResults.h"
#include "ui/analysis/OwnerPoints.h"
#include "ui/shell/WindowTable.h"
#include "ui/hypotheses/CriteriaValueEditor.h"
#include "ui/hypotheses/TestHypothesisResultForm.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/Containers.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/GuiThread.h"
#include "ui/toolkit/TextControls.h"
#include "ui/toolkit/Timer.h"

using namespace toolkit;

namespace analysisui {

// Item i here belongs to entry i of kMethodCodes. The list box is filled in this order and its
// item index is used directly as the array index, so both arrays must be changed together.
const char* const kMethodCaptions[kMethodCount] = {
    "Максимального правдоподобия (ОМП)", "Минимального расстояния Колмогорова (MD-оценки)",
    "Минимального расстояния Крамера-Мизеса-Смирнова (MD-оценки)",
    "Минимального расстояния Андерсона-Дарлинга (MD-оценки)", "L-оценки"};
// The codes are not the list positions: item 2 stands for code 4, and codes 1 and 3 have no item.
// Convert through this array in both directions.
const int kMethodCodes[kMethodCount] = {0, 2, 4, 5, 6};
// Parallel to kGroupTypeCodes, by list position.
const char* const kGroupTypeCaptions[kGroupTypeCount] = {"Асимптотически оптимальное", "Равновероятное",
                                                         "Равночастотное", "Равномерное", "Минимальное",
                                                         "По заданным граничным точкам..."};
// The last two codes are out of numeric order: item 4 is code 7 and item 5 is code 6.
// GrTypeChange, MakeStatOpt and MakeGroupingSettings compare with the literals 4 (bounds apply)
// and 6 (own points), so renumbering here means changing them too.
const int kGroupTypeCodes[kGroupTypeCount] = {1, 2, 3, 4, 7, 6};

}  // namespace analysisui

namespace {

// The goodness-of-fit category of the criterion registry.
constexpr int kGoodnessOfFit = 4;
// How long closing waits for a stopped run to leave its test.
constexpr int kCloseWaitMs = 3000;

// A namespace-scope object, so its constructor registers the opening function during static
// initialisation, without a call from elsewhere in this code. The window itself is made only when
// the function runs.
const shellui::WindowItemRegistrar registrar("v21", [](Form& main) { TStatisticalAnalysisF::Open(main); });

// A button with a picture gets an empty caption, so the caption argument counts only when picture
// is null. The parent is passed to the constructor, and left and top are relative to it.
PictureButton* NewToolButton(Control* parent, const std::string& name, const std::string& caption,
                             const std::string& hint, int left, int top, const char* picture = nullptr) {
    auto* button = new PictureButton(parent, name, picture ? std::string() : caption);
    if (picture) button->SetPicture(hypothesesui::TestPicturePath(picture));
    button->SetBounds(left, top, 26, 24);
    button->SetHint(hint);
    return button;
}

// The same 26 by 24 size and hint as NewToolButton, but a plain Button that has no picture.
Button* NewSmallButton(Control* parent, const std::string& name, const std::string& caption, const std::string& hint,
                       int left, int top) {
    auto* button = new Button(parent, name, caption);
    button->SetBounds(left, top, 26, 24);
    button->SetHint(hint);
    return button;
}

}  // namespace

// Creates every control with its parent and handler, then passes the shared ones to the base class
// and sets the form's own events. Lists are left empty here; FormActivate fills them.
TStatisticalAnalysisF::TStatisticalAnalysisF(Form* owner) : AnalysisWorkbench("StatisticalAnalysisF", owner) {
    SetCaption("Оценивание параметров и проверка согласия");
    SetBorderStyle(BorderStyle::Single);
    SetBorderIcons(biSystemMenu);
    SetPosition(FormPosition::ScreenCenter);
    SetHelpContext(102);
    SetFont("MS Sans Serif", 8);
    SetClientSize(760, 560);

    auto* sampleBox = new GroupBox(this, "SampleGroup", "Выборка");
    sampleBox->SetBounds(8, 4, 368, 150);
    SamplesList = new ComboBox(sampleBox, "SamplesList");
    SamplesList->SetBounds(8, 18, 300, 22);
    SamplesList->OnChange = [this] { SamplesListChange(); };
    CountSample = new Label(sampleBox, "CountSample", "000");
    CountSample->SetBounds(316, 22, 44, 16);
    AllSamples = new CheckBox(sampleBox, "AllSamples", "По всем выборкам");
    AllSamples->SetBounds(8, 46, 160, 18);
    AllSamples->SetHint("Идентификация по всем выборкам");
    AllSamples->OnClick = [this] { AllSamplesClick(); };
    Title = new StaticText(sampleBox, "Title");
    Title->SetBounds(172, 46, 188, 18);
    Title->SetHint("Название выборки");
    UseSmirnovTransform = new CheckBox(sampleBox, "UseSmirnovTransform", "Использовать преобразование Смирнова");
    UseSmirnovTransform->SetBounds(8, 68, 300, 18);
    UseSmirnovTransform->OnClick = [this] { UseSmirnovTransformClick(); };
    OpenSampleBtn = NewToolButton(sampleBox, "OpenSampleBtn", "", "Открыть выборку", 8, 92, "open.svg");
    OpenSampleBtn->OnClick = [this] { OpenSampleBtnClick(true); };
    ShowSample = NewToolButton(sampleBox, "ShowSample", "Ф", "Просмотр файла с выборкой", 36, 92);
    ShowSample->OnClick = [this] { ShowSampleClick(); };
    CDF = NewToolButton(sampleBox, "CDF", "", "Эмпирическая функция распределения", 64, 92, "graphsample.svg");
    CDF->OnClick = [this] { CDFClick(); };
    Histogram = NewToolButton(sampleBox, "Histogram", "Г", "Гистограмма", 92, 92);
    Histogram->OnClick = [this] { HistogramClick(); };
    NuclearEstimator = NewToolButton(sampleBox, "NuclearEstimator", "Я", "Ядерная оценка плотности", 120, 92);
    NuclearEstimator->OnClick = [this] { NuclearEstimatorClick(); };
    SampleQuantiles = NewSmallButton(sampleBox, "SampleQuantiles", "Q", "Выборочные квантили", 148, 92);
    SampleQuantiles->OnClick = [this] { SampleCalculatorClick(true); };
    OrderQuantilesBySmothenedTail =
        NewSmallButton(sampleBox, "OrderQuantilesBySmothenedTail", "Qs", "Выборочные  квантили по сглаженному хвосту",
                       176, 92);
    OrderQuantilesBySmothenedTail->OnClick = [this] { SmoothedTailClick(); };
    Frequences = NewSmallButton(sampleBox, "Frequences", "P", "Частоты", 204, 92);
    Frequences->OnClick = [this] { SampleCalculatorClick(false); };
    CalcMoments = NewToolButton(sampleBox, "CalcMoments", "M", "Вычисление моментов", 232, 92);
    CalcMoments->OnClick = [this] { CalcMomentsClick(); };
    CleanSamples = NewToolButton(sampleBox, "CleanSamples", "X", "Удалить все выборки", 334, 92);
    CleanSamples->OnClick = [this] { CleanSamplesClick(); };

    auto* lawBox = new GroupBox(this, "LawGroup", "Закон распределения");
    lawBox->SetBounds(8, 158, 368, 170);
    DistrList = new ComboBox(lawBox, "DistrList");
    DistrList->SetBounds(8, 18, 240, 22);
    DistrList->OnChange = [this] { DistrListChange(); };
    Identification = new CheckBox(lawBox, "Identification", "Идентификация");
    Identification->SetBounds(256, 20, 104, 18);
    Identification->SetHint("Идентификация по всем распределениям");
    Identification->OnClick = [this] { IdentificationClick(); };
    Parameters = new CheckListBox(lawBox, "Parameters");
    Parameters->SetBounds(8, 46, 352, 84);
    Parameters->OnClickCheck = [this] { ParametersClickCheck(); };
    BitBtn5 = NewToolButton(lawBox, "BitBtn5", "", "Открыть список распределений", 8, 138, "open.svg");
    BitBtn5->OnClick = [this] { OpenLawListClick(); };
    BitBtn6 = NewToolButton(lawBox, "BitBtn6", "", "Параметры", 36, 138, "options.svg");
    BitBtn6->OnClick = [this] { LawParametersClick(); };
    BitBtn7 = NewToolButton(lawBox, "BitBtn7", "", "Функция распределения", 64, 138, "graphdistr.svg");
    BitBtn7->OnClick = [this] { LawGraphClick(0); };
    BitBtn8 = NewToolButton(lawBox, "BitBtn8", "f", "Функция плотности", 92, 138);
    BitBtn8->OnClick = [this] { LawGraphClick(1); };
    BitBtn12 = NewSmallButton(lawBox, "BitBtn12", "Q", "Квантили", 120, 138);
    BitBtn12->OnClick = [this] { LawCalculatorClick(true); };
    Button3 = NewSmallButton(lawBox, "Button3", "P", "Вероятности", 148, 138);
    Button3->OnClick = [this] { LawCalculatorClick(false); };
    BitBtn15 = new Button(lawBox, "BitBtn15", "Изменить ");
    BitBtn15->SetBounds(280, 138, 80, 24);
    BitBtn15->OnClick = [this] { SetParametersClick(false); };

    auto* criteriaBox = new GroupBox(this, "CriteriaGroup", "Критерии");
    criteriaBox->SetBounds(384, 4, 368, 324);
    CriteriaList = new CheckListBox(criteriaBox, "CriteriaList");
    CriteriaList->SetBounds(8, 18, 352, 196);
    CriteriaList->OnClickCheck = [this] { CriteriaListClickCheck(); };
    ValuesList = new ValueListEditor(criteriaBox, "ValuesList");
    ValuesList->SetBounds(8, 220, 352, 96);
    ValuesList->SetHint("Дополнительные параметры критериев");
    ValuesList->SetTitleCaptions("Параметр", "Значение");
    ValuesList->SetColWidth(0, 240);
    ValuesList->SetColWidth(1, 108);
    ValuesList->OnEnter = [this] { ValuesListEnter(); };
    ValuesList->OnExit = [this] { ValuesListExit(); };
    ValuesList->OnValidate = [this](int col, int row, const std::string& key, const std::string& value) {
        hypothesesui::ValidateCriteriaValue(ValuesList, col, row, key, value);
    };

    auto* methodBox = new GroupBox(this, "MethodGroup", "Метод оценивания");
    methodBox->SetBounds(8, 332, 368, 78);
    EstimationMethodList = new ComboBox(methodBox, "EstimationMethodList");
    EstimationMethodList->SetBounds(8, 18, 352, 22);
    // The choice goes to the global options at once, so it outlasts this window's lists. The range
    // check keeps an index of -1, meaning no selection, from reading outside the code array.
    EstimationMethodList->OnChange = [this] {
        const int i = EstimationMethodList->ItemIndex();
        if (i >= 0 && i < analysisui::kMethodCount) GlobalOptions.EstimateMethod = analysisui::kMethodCodes[i];
    };
    EstimateByPunctualSample = new RadioButton(methodBox, "EstimateByPunctualSample", "По точечной");
    EstimateByPunctualSample->SetBounds(8, 48, 100, 18);
    EstimateByPunctualSample->SetChecked(true);
    // EstimateType holds 0 for the point sample and 1 for the grouped one. FormActivate sets the
    // radio buttons back from it, while a request reads the grouped button directly.
    EstimateByPunctualSample->OnClick = [] { GlobalOptions.EstimateType = 0; };
    EstimateByGroupedSample = new RadioButton(methodBox, "EstimateByGroupedSample", "По группированной");
    EstimateByGroupedSample->SetBounds(112, 48, 130, 18);
    EstimateByGroupedSample->OnClick = [] { GlobalOptions.EstimateType = 1; };
    VisualSearch = new CheckBox(methodBox, "VisualSearch", "Визуальный поиск");
    VisualSearch->SetBounds(246, 48, 116, 18);
    VisualSearch->OnClick = [this] { VisualSearchClick(); };

    auto* resultsBox = new GroupBox(this, "ResultsGroup", "Результаты");
    resultsBox->SetBounds(8, 414, 368, 70);
    FileResults = new CheckBox(resultsBox, "FileResults", "Файл");
    FileResults->SetBounds(8, 20, 60, 18);
    FileResultsName = new Edit(resultsBox, "FileResultsName");
    FileResultsName->SetBounds(70, 18, 256, 22);
    FileResultsName->SetText("FileResultsName");
    ShowResults = NewToolButton(resultsBox, "ShowResults", "Ф", "Просмотр файла с выборкой", 334, 17);
    ShowResults->OnClick = [this] { ShowResultsClick(); };
    CreateGraphics = new CheckBox(resultsBox, "CreateGraphics", "Строить графики");
    CreateGraphics->SetBounds(8, 44, 160, 18);
    CreateGraphics->OnClick = [this] { CreateGraphicsClick(); };

    GroupCensor = new PageControl(this, "GroupCensor");
    GroupCensor->SetBounds(384, 332, 368, 152);
    TabSheet* group = GroupCensor->AddPage("TabGroup", "Группирование");
    TabSheet* cens = GroupCensor->AddPage("TabCens", "Цензурирование");
    (new Label(group, "LabelGrType", "Тип:"))->SetBounds(6, 8, 30, 16);
    GrType = new ComboBox(group, "GrType");
    GrType->SetBounds(40, 4, 200, 22);
    GrType->OnChange = [this] { GrTypeChange(); };
    (new Label(group, "LabelIntervals", "Количество интервалов:"))->SetBounds(6, 36, 150, 16);
    IntervalsCount = new SpinEdit(group, "IntervalsCount");
    IntervalsCount->SetBounds(160, 32, 80, 22);
    // The lower limit keeps the number of intervals at one or more; the upper one is the largest
    // 32-bit int.
    IntervalsCount->SetLimits(1, 2147483647);
    IntervalsCount->SetValue(7);
    // Takes exactly the place of IntervalsCount. GrTypeChange keeps just one of the two visible,
    // so their bounds must stay equal for the swap to look right.
    OwnerPoints = new Button(group, "OwnerPoints", "...");
    OwnerPoints->SetBounds(160, 32, 80, 22);
    OwnerPoints->SetVisible(false);
    OwnerPoints->OnClick = [this] { OwnerPointsClick(); };
    LabelUniformGrouping = new Label(group, "LabelUniformGrouping", "При равномерном группировании:");
    LabelUniformGrouping->SetBounds(6, 62, 220, 16);
    LabelLeftBound = new Label(group, "LabelLeftBound", "Левая граница");
    LabelLeftBound->SetBounds(6, 84, 100, 16);
    GroupingLeftBound = new Edit(group, "GroupingLeftBound");
    GroupingLeftBound->SetBounds(110, 80, 70, 22);
    GroupingLeftBound->SetText("-35");
    LabelRightBound = new Label(group, "LabelRightBound", "Правая граница");
    LabelRightBound->SetBounds(188, 84, 100, 16);
    GroupingRightBound = new Edit(group, "GroupingRightBound");
    GroupingRightBound->SetBounds(290, 80, 64, 22);
    GroupingRightBound->SetText("35");
    ViewCens = new RadioGroup(cens, "ViewCens", "Вид:");
    ViewCens->SetBounds(4, 2, 120, 110);
    ViewCens->AddItem("слева");
    ViewCens->AddItem("справа");
    ViewCens->AddItem("слева и справа");
    ViewCens->SetItemIndex(2);
    CensType = new PageControl(cens, "CensType");
    CensType->SetBounds(130, 2, 230, 110);
    // Fills one censoring page and hands its two edits back through the reference parameters. The
    // suffix keeps control names distinct: "I" gives LeftI and RightI, "II" gives LeftII and
    // RightII.
    auto edits = [](TabSheet* page, const std::string& suffix, Edit*& left, Edit*& right) {
        (new Label(page, "LabelLeft" + suffix, "Степень цензурирования слева (в %):"))->SetBounds(4, 4, 220, 16);
        left = new Edit(page, "Left" + suffix);
        left->SetBounds(4, 20, 60, 20);
        left->SetText("0");
        (new Label(page, "LabelRight" + suffix, "Степень цензурирования справа (в %):"))->SetBounds(4, 44, 220, 16);
        right = new Edit(page, "Right" + suffix);
        right->SetBounds(4, 60, 60, 20);
        right->SetText("0");
    };
    edits(CensType->AddPage("TabI", "I-го типа"), "I", LeftI, RightI);
    edits(CensType->AddPage("TabII", "II-го типа"), "II", LeftII, RightII);
    CensType->SetActivePageIndex(0);
    GroupCensor->SetActivePageIndex(0);

    EstimateAndTestBtn = new Button(this, "EstimateAndTestBtn", "Оценить и проверить");
    EstimateAndTestBtn->SetBounds(8, 494, 150, 28);
    EstimateAndTestBtn->SetHint("Оценить параметры и проверить согласие");
    EstimateAndTestBtn->OnClick = [this] { EstimateAndTestBtnClick(); };
    AnomalousObservations = new Button(this, "AnomalousObservations", "Аномальные набл.");
    AnomalousObservations->SetBounds(166, 494, 130, 28);
    AnomalousObservations->SetHint("Выявить аномальные наблюдения");
    AnomalousObservations->OnClick = [this] { AnomalousObservationsClick(); };
    GraphCommand = new Button(this, "GraphCommand", "График");
    GraphCommand->SetBounds(304, 494, 90, 28);
    GraphCommand->SetHint("Построить графики");
    GraphCommand->OnClick = [this] { GraphCommandClick(); };
    CloseBtn = new Button(this, "CloseBtn", "Закрыть");
    CloseBtn->SetBounds(662, 494, 90, 28);
    CloseBtn->OnClick = [this] { Close(); };
    CancelBtn = new Button(this, "CancelBtn", "Отмена");
    CancelBtn->SetBounds(8, 526, 150, 26);
    CancelBtn->SetHint("Остановить оценивание и проверку");
    CancelBtn->SetEnabled(false);
    CancelBtn->OnClick = [this] { CancelBtnClick(); };
    Results = new Memo(this, "Results");
    Results->SetBounds(402, 494, 252, 58);
    Results->SetReadOnly(true);
    RunTimer = new Timer(this, "RunTimer");
    // Ten polls a second. The tick reads the run's counters on the GUI side, so the worker need
    // not touch the controls to show progress.
    RunTimer->SetInterval(100);
    RunTimer->OnTimer = [this] { RunTimerTick(); };

    OpenSample = new OpenDialog(this, "OpenSample");
    OpenSample->Filter = analysisui::kSampleFilter;
    OpenSample->MultiSelect = true;
    OpenDistr = new OpenDialog(this, "OpenDistr");
    OpenDistr->Filter = analysisui::kLawFilter;
    OpenDistr->MultiSelect = true;

    // These pointers are inherited from the workbench, which works on the controls through them.
    // They have to be set before the first activation, because FormActivate calls the inherited
    // FillSampleList and FillLawList.
    sampleList_ = SamplesList;
    countSample_ = CountSample;
    allSamples_ = AllSamples;
    title_ = Title;
    smirnov_ = UseSmirnovTransform;
    lawList_ = DistrList;
    identification_ = Identification;
    parameters_ = Parameters;
    resultsName_ = FileResultsName;
    createGraphics_ = CreateGraphics;
    visualSearch_ = VisualSearch;
    openSample_ = OpenSample;
    openDistr_ = OpenDistr;

    OnActivate = [this] { FormActivate(); };
    OnClose = [this](CloseAction& action) {
        // Closing stops the run; a test that outlasts the wait ends on its
        // own and the timer takes the stopped run then.
        if (run_) {
            run_->Cancel();
            // A second owner for the time of the wait: the GUI is served meanwhile, so a timer
            // tick may already have taken the run and emptied run_. That is why run_ is tested
            // again afterwards, and RunFinished is not entered twice for one run.
            const std::shared_ptr<analysisui::EstimateAndTestRun> run = run_;
            WaitServingGuiThread([&run] { return run->Finished(); }, kCloseWaitMs);
            if (run_ && run->Finished()) RunFinished();
        }
        // Hiding keeps the object and its choices, and Open finds the same window again by name.
        action = CloseAction::Hide;
    };
    OnDestroy = [this] { FormDestroy(); };
    FinishCreate();
}

// Cancelling only asks the run to stop and nothing here waits for it. The set of criteria
// parameters is a raw owning pointer, so it is deleted by hand; deleting null is harmless when no
// set was made.
TStatisticalAnalysisF::~TStatisticalAnalysisF() {
    // The worker keeps the run until it ends.
    if (run_) run_->Cancel();
    // A plain delete reaches the form's destructor, which would call the
    // handler on a window already torn down; the criteria go here.
    OnDestroy = nullptr;
    FreeCriteria();
    delete CriteriaParameters_;
}

void TStatisticalAnalysisF::Open(Form& mainWindow) {
    Application* app = Application::Instance();
    // The name must be the one the constructor gives to the base class. If they differed, the
    // search would miss the existing window and each use would make another.
    Form* form = app ? app->FindForm("StatisticalAnalysisF") : nullptr;
    if (!form) form = new TStatisticalAnalysisF(&mainWindow);
    form->Show();
}

std::string TStatisticalAnalysisF::LawItemText(const Distribution& law) const { return law.GetName(0); }

void TStatisticalAnalysisF::FormDestroy() { FreeCriteria(); }

// The list goes first because its items carry raw pointers to these criteria, which must not
// remain once the objects are deleted. The vector ends empty, so a second call, from FormDestroy
// or the destructor, deletes nothing twice.
void TStatisticalAnalysisF::FreeCriteria() {
    CriteriaList->Clear();
    for (CriterionBase* c : criteria_) delete c;
    criteria_.clear();
}

// Runs at every activation, not just the first, and rebuilds the lists each time. Whether the
// window is coming back from one it opened decides if the user's choices are kept or the stored
// ones are loaded.
void TStatisticalAnalysisF::FormActivate() {
    const bool back = TakeReturnFromModal();
    SetDecimalPoint();
    // The window's own choices survive the windows it opened.
    returnFromModal_ = back;
    FillSampleList(true, false);
    FillLawList();
    // The flag holds just for the two fills above. Left set, it would make a later refill, such as
    // the one in RequestSamples, look like a return from a modal window.
    returnFromModal_ = false;
    FillEstimationMethods();
    FillGroupingTypes();
    FillCriteriaList(back);
    ShowOptions();
    // The options' points are used until the user accepts points in this window. An interval count
    // above 1 means at least one boundary: 4 intervals come from 3 points.
    if (!ownPointsChosen_ && GlobalOptions.OwnGroupNumb > 1) OwnPoints_ = GlobalOptions.OwnGroupPoints;
    ShowOwnPointsCaption();
    if (GlobalOptions.EstimateType == 1)
        EstimateByGroupedSample->SetChecked(true);
    else
        EstimateByPunctualSample->SetChecked(true);
}

void TStatisticalAnalysisF::ShowOwnPointsCaption() {
    // Boundary points cut the line into one interval more than there are points, so 3 chosen
    // points give the caption "4...". Before a choice is made the count comes from the options as
    // it stands.
    const int intervals = ownPointsChosen_ ? static_cast<int>(OwnPoints_.size()) + 1 : GlobalOptions.OwnGroupNumb;
    OwnerPoints->SetCaption(ToString(intervals) + "...");
}

void TStatisticalAnalysisF::FillEstimationMethods() {
    EstimationMethodList->Clear();
    // A code that is not in the table leaves the first method selected, so this list is not left
    // without a choice. Code 5, for example, selects item 3.
    int chosen = 0;
    const int method = StatOpt().est_meth;
    for (int i = 0; i < analysisui::kMethodCount; ++i) {
        EstimationMethodList->AddItem(analysisui::kMethodCaptions[i]);
        if (analysisui::kMethodCodes[i] == method) chosen = i;
    }
    EstimationMethodList->SetItemIndex(chosen);
}

void TStatisticalAnalysisF::FillGroupingTypes() {
    GrType->Clear();
    // Unlike the method list, an unknown grouping code leaves nothing selected. GrTypeChange and
    // MakeStatOpt accept the resulting -1, and MakeGroupingSettings throws on it.
    int chosen = -1;
    for (int i = 0; i < analysisui::kGroupTypeCount; ++i) {
        GrType->AddItem(analysisui::kGroupTypeCaptions[i]);
        if (analysisui::kGroupTypeCodes[i] == GlobalOptions.GroupType) chosen = i;
    }
    GrType->SetItemIndex(chosen);
    // Called directly so that the bounds, the points button and the interval count match the item
    // just selected, whatever it was before.
    GrTypeChange();
    IntervalsCount->SetValue(GlobalOptions.GroupNumb);
}

void TStatisticalAnalysisF::FillCriteriaList(bool keepChecks) {
    // The old copies are about to be deleted, so the ticks are remembered by name and not by
    // pointer. This has to happen before FreeCriteria.
    std::vector<std::string> checked;
    if (keepChecks)
        for (CriterionBase* c : criteria_)
            if (c->checked) checked.push_back(c->GetName());
    FreeCriteria();
    TestManager::Instance()->CloneByCategory(criteria_, kGoodnessOfFit);
    for (std::size_t i = 0; i < criteria_.size(); ++i) {
        CriterionBase* c = criteria_[i];
        // Without keepChecks the new copies keep the tick they were cloned with. With it, each
        // tick is set or cleared by name, so criteria sharing a name are ticked together.
        if (keepChecks) c->checked = std::find(checked.begin(), checked.end(), c->GetName()) != checked.end();
        // The item carries the criterion as its object, and CriteriaListClickCheck casts it back
        // to CriterionBase. The list does not own it; criteria_ does.
        CriteriaList->AddItem(c->info.name, c);
        CriteriaList->SetChecked(static_cast<int>(i), c->checked);
    }
    CriteriaList->SetFocus();
}

// Adjusts the controls that depend on the grouping type. Item 3 has code 4 and enables the two
// bounds; item 5 has code 6 and shows the points button in place of the interval count. With no
// selection, the bounds are disabled and the interval count is shown.
void TStatisticalAnalysisF::GrTypeChange() {
    const int item = GrType->ItemIndex();
    const bool uniform = item >= 0 && analysisui::kGroupTypeCodes[item] == 4;
    for (Control* c : std::initializer_list<Control*>{LabelLeftBound, LabelRightBound, GroupingLeftBound,
                                                      GroupingRightBound, LabelUniformGrouping})
        c->SetEnabled(uniform);
    const bool own = item >= 0 && analysisui::kGroupTypeCodes[item] == 6;
    OwnerPoints->SetVisible(own);
    IntervalsCount->SetVisible(!own);
}

void TStatisticalAnalysisF::CriteriaListClickCheck() {
    // The set is made at the first click on a tick. Until then EstimateAndTestBtnClick builds its
    // request from the parameters the criteria declare.
    if (!CriteriaParameters_) CriteriaParameters_ = new ParametersSet;
    for (int i = 0; i < CriteriaList->Count(); ++i)
        if (auto* c = static_cast<CriterionBase*>(CriteriaList->Object(i))) c->checked = CriteriaList->Checked(i);
    // What the editor shows is kept before the set is brought in step.
    hypothesesui::ApplyCriteriaValueEditor(CriteriaParameters_, EnteredValue_, ValuesList);
    // A temporary list just for bringing the editor in step with the ticks. It is released by the
    // function of the hypothesesui namespace, and the qualification matters: the plain name would
    // find the member function, which frees criteria_.
    std::vector<CriterionBase*> criteria;
    hypothesesui::CollectCheckedCriteria(&criteria, CriteriaList);
    hypothesesui::SyncCriteriaValueEditor(&criteria, CriteriaParameters_, ValuesList);
    hypothesesui::FreeCriteria(criteria);
}

void TStatisticalAnalysisF::ValuesListEnter() {
    const int row = ValuesList->Row();
    // Remembers the value present when editing begins, which ApplyCriteriaValueEditor later
    // receives along with the editor. Data rows count from 1, so a row below that gives an empty
    // string.
    EnteredValue_ = row >= 1 ? ValuesList->Value(row) : std::string();
}

void TStatisticalAnalysisF::ValuesListExit() {
    hypothesesui::ApplyCriteriaValueEditor(CriteriaParameters_, EnteredValue_, ValuesList);
}

void TStatisticalAnalysisF::OwnerPointsClick() {
    RunModal([this] {
        TOwnerPointsForm window(this, OwnPoints_);
        // The window opens at the bottom-right corner of the button.
        int x = OwnerPoints->Width(), y = OwnerPoints->Height();
        // Each control's position is relative to its parent, so the offsets are summed up the
        // chain of parents. With the button at 160, 32 and its size of 80 by 22, the sum is 240,
        // 54 after the first step, before the page, page control and form are added.
        for (Control* c = OwnerPoints; c; c = c->Parent()) {
            x += c->Left();
            y += c->Top();
        }
        window.SetBounds(x, y, window.Width(), window.Height());
        // Any other way of leaving the dialog skips both the copy and the flag, so points from the
        // options may still replace the current ones at the next activation.
        if (window.ShowModal() != mrOk) return;
        window.GetPoints(OwnPoints_);
        ownPointsChosen_ = true;
    });
    ShowOwnPointsCaption();
}

// The list items hold raw sample pointers, valid only while the registry is as it was when the
// list was filled. If its change number has moved on, the list is refilled and the request
// dropped, so the user sees the current samples before pressing again.
bool TStatisticalAnalysisF::RequestSamples(std::vector<Sample*>& samples) {
    if (SampleManagerImpl::Instance().ChangeNumber() != listedSamples_) {
        FillSampleList(true, false);
        return false;
    }
    if (AllSamples->Checked()) {
        for (int i = 0; i < SamplesList->Count(); ++i) samples.push_back(static_cast<Sample*>(SamplesList->Object(i)));
    } else if (Sample* s = SelectedSample()) {
        samples.push_back(s);
    }
    return !samples.empty();
}

// Applies the same change-number check to the laws as RequestSamples does to the samples. With
// identification on, the whole set of identification laws is taken; otherwise just the selected
// law, and having none gives false.
bool TStatisticalAnalysisF::RequestLaws(std::vector<Distribution*>& laws) {
    if (DistrManagerImpl::Instance()->ChangeNumber() != listedLaws_) {
        FillLawList();
        return false;
    }
    if (Identification->Checked())
        laws = identificationLaws_;
    else if (Distribution* law = SelectedLaw())
        laws.push_back(law);
    return !laws.empty();
}

// Reads the flags on the criteria, which CriteriaListClickCheck copies from the list, and not the
// list itself. The pointers handed out still belong to criteria_.
bool TStatisticalAnalysisF::CheckedCriteria(std::vector<CriterionBase*>& criteria) {
    for (CriterionBase* c : criteria_)
        if (c->checked) criteria.push_back(c);
    return !criteria.empty();
}

// Reads the controls as they are now. A list with no selection leaves the default of the new
// options in place, and the two bounds are converted whatever the grouping type is.
std::unique_ptr<StatOpt> TStatisticalAnalysisF::MakeStatOpt() {
    auto options = std::make_unique<StatOpt>();
    const int method = EstimationMethodList->ItemIndex();
    if (method >= 0) options->est_meth = analysisui::kMethodCodes[method];
    const int type = GrType->ItemIndex();
    if (type >= 0) options->gr_type = analysisui::kGroupTypeCodes[type];
    options->gr_numb = IntervalsCount->Value();
    options->gr_left = ToDouble(GroupingLeftBound->Text());
    options->gr_right = ToDouble(GroupingRightBound->Text());
    if (type >= 0 && analysisui::kGroupTypeCodes[type] == 6) {
        // The interval count follows from the points, not from the spin edit: 3 points give 4
        // intervals.
        options->gr_numb_own = static_cast<int>(OwnPoints_.size()) + 1;
        options->X_set = OwnPoints_;
    }
    return options;
}

// The bounds are parsed for type 4 alone, so unreadable text in those disabled edits cannot stop a
// request of another type. For own points the spin edit is ignored too, as the points define the
// intervals.
std::unique_ptr<GroupingSettings> TStatisticalAnalysisF::MakeGroupingSettings() {
    const int item = GrType->ItemIndex();
    if (item < 0) throw std::runtime_error(analysisui::kUnknownGroupingType);
    const int type = analysisui::kGroupTypeCodes[item];
    auto grouping = std::make_unique<GroupingSettings>();
    // Values the settings refuse leave their defaults.
    if (type == 4)
        grouping->SetTypeAndBounds(type, IntervalsCount->Value(), ParseReal(GroupingLeftBound->Text()),
                                   ParseReal(GroupingRightBound->Text()));
    else if (type == 6)
        grouping->SetOwnPoints(OwnPoints_);
    else
        grouping->SetType(type, IntervalsCount->Value());
    return grouping;
}

void TStatisticalAnalysisF::EstimateAndTestBtnClick() {
    // One run at a time. A cancelled run still counts until the timer or the closing handler has
    // taken it.
    if (run_) return;
    // What the editor shows is what the request carries.
    hypothesesui::ApplyCriteriaValueEditor(CriteriaParameters_, EnteredValue_, ValuesList);
    std::unique_ptr<ParametersSet> request;
    std::vector<CriterionBase*> criteria;
    CheckedCriteria(criteria);
    if (CriteriaParameters_) {
        // A copy, so the grouped-sample flag added below goes to this request and does not stay in
        // the window's own set.
        request.reset(CriteriaParameters_->Clone());
    } else {
        request = std::make_unique<ParametersSet>();
        for (CriterionBase* c : criteria) request->Merge(c->declaredParameters);
    }
    std::vector<Sample*> samples;
    if (!RequestSamples(samples)) return;
    std::vector<Distribution*> laws;
    if (!RequestLaws(laws)) return;
    // Tested after samples and laws, so outdated lists are refreshed even when no criterion is
    // ticked. ShowRunResults relies on this check, since it divides by the number of criteria.
    if (criteria.empty()) return;
    std::unique_ptr<StatOpt> options = MakeStatOpt();
    // May throw on a missing type or a bad bound. Nothing has been started or stored in run_ by
    // then, so the window stays ready for another attempt.
    std::unique_ptr<GroupingSettings> grouping = MakeGroupingSettings();
    request->Set(NewParameterInt(ParamKey::EstimateByGroupedSample, EstimateByGroupedSample->Checked() ? 1 : 0));

    run_ = analysisui::EstimateAndTestRun::Start(criteria, laws, samples, *options, *request, *grouping);
    if (!run_) {
        Results->SetText("Не удалось запустить оценивание и проверку");
        return;
    }
    // Kept for the end of the run, because the user can change the check box while the tests are
    // going on.
    runIdentifies_ = Identification->Checked();
    Results->SetText("Оценивание и проверка...");
    RunTimer->SetEnabled(true);
    UpdateCommands();
}

void TStatisticalAnalysisF::CancelBtnClick() {
    // A repeated press does nothing. The run stays in run_ after the cancel, since its current
    // test may still be working; the timer tick releases it when it reports that it has finished.
    if (!run_ || run_->Cancelled()) return;
    run_->Cancel();
    Results->SetText("Остановка...");
    UpdateCommands();
}

// The two buttons follow three states. With no run only the start button is enabled, during a run
// only the cancel button, and after a cancel neither until the run has ended. SetEnabled is called
// just when the state differs.
void TStatisticalAnalysisF::UpdateCommands() {
    const bool cancellable = run_ && !run_->Cancelled();
    if (CancelBtn->Enabled() != cancellable) CancelBtn->SetEnabled(cancellable);
    // The start button must be the opposite of having a run, so finding the two equal means it has
    // to be switched.
    if (EstimateAndTestBtn->Enabled() == static_cast<bool>(run_)) EstimateAndTestBtn->SetEnabled(!run_);
}

void TStatisticalAnalysisF::RunTimerTick() {
    // A tick with no run to watch turns the timer off; EstimateAndTestBtnClick turns it on again.
    if (!run_) {
        RunTimer->SetEnabled(false);
        return;
    }
    if (run_->Finished()) return RunFinished();
    // After a cancel the progress text is no longer written, so the stopping message stays visible
    // until the run ends.
    if (!run_->Cancelled())
        Results->SetText("Оценивание и проверка: выполнено " + ToString(run_->TestsDone()) + " из " +
                         ToString(run_->Tests()));
}

void TStatisticalAnalysisF::RunFinished() {
    RunTimer->SetEnabled(false);
    // Moving the run out before anything else makes the window idle while the results are shown,
    // so a timer tick or a closing during the modal window cannot take the same run again. This
    // local owner keeps the results alive until that window is closed.
    const std::shared_ptr<analysisui::EstimateAndTestRun> run = std::move(run_);
    run_.reset();
    UpdateCommands();
    // Cancelling discards the results of the tests already completed as well: nothing is logged
    // for them and no law is changed.
    if (run->Cancelled()) {
        Results->SetText(analysisui::kRunStopped);
        Logger::Instance()->Log(analysisui::kRunStopped);
        return;
    }
    Results->Clear();
    ShowRunResults(*run);
}

// Results lie in one flat array with the criterion changing fastest, then the law, then the
// sample. With 3 criteria and 2 laws, results 0 to 2 are the first law on the first sample, 3 to 5
// the second law, and 6 begins the second sample.
void TStatisticalAnalysisF::ShowRunResults(analysisui::EstimateAndTestRun& run) {
    const std::vector<TestingResult*>& results = run.Results();
    const std::vector<CriterionBase*> criteria = run.Criteria();
    const std::vector<Distribution*> laws = run.Laws();
    const std::vector<Sample*> samples = run.Samples();
    Logger& log = *Logger::Instance();
    const std::size_t nL = laws.size(), nC = criteria.size();
    for (std::size_t i = 0; i < results.size(); ++i) {
        const TestingResult* r = results[i];
        // The remainder picks the criterion whatever the law and sample: with 3 criteria, result 7
        // belongs to criterion 1.
        const CriterionBase& c = *criteria[i % nC];
        // A test without a result keeps its place in the array, so the positions of the others
        // still hold. The log gets just the criterion's name and a blank line.
        if (!r) {
            log.Log(c.info.name);
            log.Log("");
            continue;
        }
        // The report's own lines begin with the name and, for a decided
        // result, the fitted law: each is logged once.
        std::vector<std::string> lines = FormatGoodnessOfFitReport(*r, c);
        // A failed test may still have a fitted law, which is then added as the second line.
        // Inserting at begin() + 1 needs the report to have at least its name line.
        if (r->failed && r->fittedLaw)
            lines.insert(lines.begin() + 1, "Распределение с оцененными параметрами: " + r->fittedLaw->GetDescription(0));
        for (const std::string& line : lines) log.Log(line);
        log.Log("");
    }

    // The estimates go to the run's copies, which the results window shows,
    // and to the registered laws still there.
    const auto takeEstimates = [&](std::size_t l) {
        // Takes the law's result for the first criterion on the first sample: with 3 criteria, law
        // 2 reads result 6. Estimates from other samples and criteria are not copied to the laws.
        // A missing result or fitted law leaves the law as it was.
        const TestingResult* r = results.size() > l * nC ? results[l * nC] : nullptr;
        if (!r || !r->fittedLaw) return;
        CopyParametersIfCompatible(*r->fittedLaw, *laws[l]);
        // The registered law may have been removed while the tests ran; the pointer is then null
        // and only the run's copy gets the estimates.
        if (Distribution* registered = run.RegisteredLaw(l)) CopyParametersIfCompatible(*r->fittedLaw, *registered);
    };
    if (runIdentifies_) {
        for (std::size_t l = 0; l < nL; ++l) takeEstimates(l);
        // Switches identification off after its results are taken, so the next request tests the
        // selected law unless the box is ticked again.
        Identification->SetChecked(false);
    } else if (nL > 0) {
        takeEstimates(0);
    }
    // Refilled after the estimates are copied, so the list is built from the updated laws.
    FillLawList();

    RunModal([&] {
        TIdentificationResultsForm window(this);
        window.SetResults(results, samples, criteria, laws);
        // The window receives addresses inside the run, not copies made here. That holds because
        // ShowModal returns before this function does, and the caller keeps the run alive for the
        // whole call.
        window.SetOptions(&run.Options(), &run.Request(), &run.Grouping());
        window.ShowModal();
    });
}
