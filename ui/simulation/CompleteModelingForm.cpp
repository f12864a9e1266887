/*
 * Collects the settings of a simulation run in JobSet_ and either hands them to a background
 * worker or writes them as XML. Ticking criteria creates the set and fits its parameters and
 * editor rows to them; adding laws appends to lists that run parallel by index. SimulateClick
 * completes and checks the set before queueing it; SavePSClick shares FillJobParameters with it.
 * Worker and queue sit in slots shared by the whole process and go on after the window closes, so
 * queue clicks and peer searches reach the window through links that it drops when it goes.
 */
#include "ui/simulation/CompleteModelingForm.h"

#include <algorithm>
#include <initializer_list>
#include <memory>

#include "core/Log.h"
#include "core/NumberFormat.h"
#include "core/Sync.h"
#include "core/TextUtils.h"
#include "core/Thread.h"
#include "criteria/framework/CriterionBase.h"
#include "criteria/framework/TestManager.h"
#include "criteria/lists/ParameterCriteriaList.h"
#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "models/SEM_Manager.h"
#include "models/TSM_Manager.h"
#include "models/statistics/ModelCriterion.h"
#include "params/GlobalOptions.h"
#include "params/GroupingSettings.h"
#include "params/OptionParameters.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "params/ScalarParameters.h"
#include "params/StatOpt.h"
#include "platform/ReplacingFile.h"
#include "platform/TextEncoding.h"
#include "shell/SettingsReader.h"
#include "tasks/CallBackAction.h"
#include "tasks/TaskGenerator.h"
#include "tasks/TaskJobManager.h"
#include "tasks/TaskMath.h"
#include "tasks/TaskThread.h"
#include "tasks/TaskThreadManager.h"
#include "tasks/net/NetResourceFinder.h"
#include "tasks/net/NetSecurity.h"
#include "transforms/ListParameters.h"
#include "transforms/Transform.h"
#include "transforms/TransformManager.h"
#include <tinyxml.h>

#include "ui/analysis/OwnerPoints.h"
#include "ui/shell/SelectByObject.h"
#include "ui/shell/SimulationRefusal.h"
#include "ui/shell/WindowTable.h"
#include "ui/shell/DistrPar.h"
#include "ui/shell/TransformParametersForm.h"
#include "ui/hypotheses/ParametersSetView.h"
#include "ui/hypotheses/TestHypothesisResultForm.h"
#include "ui/toolkit/Containers.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/GuiThread.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/Menus.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/TextControls.h"
#include "ui/toolkit/TreeView.h"

using namespace toolkit;

namespace simui {

// The caption at index i belongs to the code at index i of kGroupingTypeCodes, and FormActivate
// fills the combo box in this order. GrTypeChange also tests the bare index 3 for uniform
// grouping, so a reordering has to change that test as well.
const char* const kGroupingTypeCaptions[kGroupingTypeCount] = {
    "АОГ", "Равновероятное", "Равночастотное", "Равномерное", "Минимальное", "По заданным граничным точкам"};
// The codes do not follow the indexes: item 3 of the combo box gives code 4, which takes the two
// bounds, and item 5 gives code 6, which takes the user's own points. FormActivate searches this
// table the other way, from GlobalOptions.GroupType to an index.
const int kGroupingTypeCodes[kGroupingTypeCount] = {1, 2, 3, 4, 7, 6};
// Parallel to kEstimatorCodes by index, so a caption and its code are added or moved together.
const char* const kEstimatorCaptions[kEstimatorCount] = {
    "Максимального правдоподобия (ОМП)", "Минимального расстояния Колмогорова (MD-оценки)",
    "Минимального расстояния Крамера-Мизеса-Смирнова (MD-оценки)",
    "Минимального расстояния Андерсона-Дарлинга (MD-оценки)", "L-оценки"};
// FillJobParameters stores these codes in est_meth. Codes 2, 4 and 5 also pick the criterion used
// for the estimation: item 1 gives code 2 and with it the Kolmogorov criterion.
const int kEstimatorCodes[kEstimatorCount] = {0, 2, 4, 5, 6};

namespace {

// The worker slots outlive every window.
struct WorkerSlots {
    // Guards the three pointers below, which are read and changed from GUI code and from queue
    // callbacks. It does not keep the objects behind the pointers alive.
    syscore::Mutex mutex;
    TaskThread* worker = nullptr;
    TaskJobManager* queue = nullptr;
    // A worker taken out of the active slot but not yet deleted. Releasing and deleting are
    // separate steps because the release can run inside a click that the worker's own thread waits
    // for.
    TaskThread* released = nullptr;
};
WorkerSlots& Slots() {
    // Allocated once and never deleted, so the mutex still exists when a thread or a callback uses
    // it during program exit.
    static WorkerSlots* const slots = new WorkerSlots;
    return *slots;
}

// Overwrites both slots without deleting what they held, so the caller first releases a worker
// that is still there, as SimulateClick does. Both pointers change under one lock, because
// FaikButtonClick decides about the worker by looking at the queue.
void SetWorkerThread(TaskThread* thread, TaskJobManager* queue) {
    syscore::AutoLock lock(Slots().mutex);
    Slots().worker = thread;
    Slots().queue = queue;
}

// The queue's finish callback while no window is open: the slot is emptied,
// the thread stays for the registry to delete at exit.
class FaikButtonClick : public CallBackAction {
public:
    explicit FaikButtonClick(TaskJobManager* queue) : queue_(queue) {}
    void Do() override {
        syscore::AutoLock lock(Slots().mutex);
        // The stored pointer is compared and not followed. If a newer queue has taken the slot in
        // the meantime, its worker stays where it is.
        if (Slots().queue != queue_) return;
        Slots().worker = nullptr;
        Slots().queue = nullptr;
    }

private:
    TaskJobManager* queue_;
};

}  // namespace

// The lock covers the reading of the pointer and ends with the call. A caller that needs worker
// and queue makes two calls, so the pair is not read as one step.
TaskThread* GetWorkerThread() {
    syscore::AutoLock lock(Slots().mutex);
    return Slots().worker;
}

TaskJobManager* GetWorkerQueue() {
    syscore::AutoLock lock(Slots().mutex);
    return Slots().queue;
}

// Parks the active worker in the released slot and deletes the one parked there before. With A
// released and B active, B becomes the released worker, the active slots become null and A is
// deleted. With no active worker a parked A is deleted and the released slot ends up null.
void ReleaseWorkerThread() {
    TaskThread* older = nullptr;
    {
        syscore::AutoLock lock(Slots().mutex);
        // A worker released before and never disposed is not lost.
        if (Slots().released != Slots().worker) older = Slots().released;
        Slots().released = Slots().worker;
        Slots().worker = nullptr;
        Slots().queue = nullptr;
    }
    // Deleted after the lock is given up, so a destructor that waits for a thread or sets off a
    // callback cannot block on the slots' mutex.
    delete older;
}

// Deletes the parked worker. The swap leaves null in the slot under the lock, so a second call, or
// one with nothing parked, deletes a null pointer and does nothing.
void DisposeReleasedWorkerThread() {
    TaskThread* released = nullptr;
    {
        syscore::AutoLock lock(Slots().mutex);
        std::swap(released, Slots().released);
    }
    delete released;
}

}  // namespace simui

namespace {

// A namespace-scope object whose constructor runs at static initialisation and hands over the
// function that opens this window.
const shellui::WindowItemRegistrar registrar("N35",
                                             [](Form& mainWindow) { TCompleteModelingFormF::OpenModal(&mainWindow); });

// Names that CriterionCheckListBoxClickCheck keeps whatever is ticked, because they hold the laws
// and sizes the user has added, and ModelDistrList shows a line for each of them.
const char* const kNeverRemoved[] = {ParamKey::sampleVolumeList, ParamKey::DistributionsList};
bool NeverRemoved(const std::string& name) {
    return name == kNeverRemoved[0] || name == kNeverRemoved[1];
}

// Names the editor shows in ValuesList, with the text of a new row.
struct EditorName {
    const char* name;
    int kind;  // 0 stored anew, 1 unchanged (integer), 2 vector row in ListValues
    // The text of a new kind 2 row. Kind 0 rows show the value that NewStartParameter has just
    // stored and kind 1 rows the value already in the set, so a different start for kind 0 is set
    // in NewStartParameter.
    const char* start;
};
// A parameter whose name is missing here can still be in the set; it just gets no editor row, so
// the user cannot change it in the two value editors.
const EditorName kEditorNames[] = {
    {ParamKey::TrimmedMean, 0, "0"},
    {ParamKey::num_eq, 0, "1"},
    {ParamKey::num_param, 0, "1"},
    {ParamKey::tau, 0, "0"},
    {ParamKey::method, 0, "M_OLS"},
    {ParamKey::xi1, 0, "0"},
    {ParamKey::xi2, 0, "0"},
    {ParamKey::estreduceform, 0, "0"},
    {ParamKey::SampleToTestIndex, 1, nullptr},
    {ParamKey::GrubbsMinimalNumVibros, 1, nullptr},
    {ParamKey::GrubbsMaximalNumVibros, 1, nullptr},
    {ParamKey::NoughabiKulbakLeiblerM, 1, nullptr},
    {ParamKey::MeanList, 2, "0"},
    {ParamKey::DispersionList, 2, "1"},
};
const EditorName* FindEditorName(const std::string& name) {
    for (const EditorName& e : kEditorNames)
        if (name == e.name) return &e;
    return nullptr;
}

// The type chosen here decides how the cell is read later, since ApplyValuesList parses by the
// type of the stored parameter. TrimmedMean is stored as a double and accepts 0.1, while tau and
// estreduceform fall through to the integer 0 and need whole numbers.
Parameter* NewStartParameter(const std::string& name) {
    if (name == ParamKey::method) return NewParameterString(name, "M_OLS");
    if (name == ParamKey::TrimmedMean || name == ParamKey::xi1 || name == ParamKey::xi2)
        return NewParameterDouble(name, 0);
    if (name == ParamKey::num_eq || name == ParamKey::num_param) return NewParameterInt(name, 1);
    return NewParameterInt(name, 0);
}

// Gives the editor text of a scalar parameter, with up to 15 significant digits for a double.
// Types other than int, double and string give an empty text.
std::string ValueText(Parameter* p) {
    switch (p->type) {
        case kParamInt: return ToString(p->GetInt());
        case kParamDouble: return FormatGeneral(p->GetDouble(), 15);
        case kParamString: return p->GetString();
        default: return std::string();
    }
}

// Finds the row by its caption, so callers pass ParameterCaption(name) and not the parameter name.
// A caption that has no row is ignored.
void DeleteRows(ValueListEditor* editor, const std::string& caption) {
    int row = 0;
    if (editor->FindRow(caption, row)) editor->DeleteRow(row);
}

// Leaves the first (blank) data row only.
void ResetEditor(ValueListEditor* editor) {
    while (editor->DataRows() > 1) editor->DeleteRow(editor->DataRows());
    // The remaining row is blanked in both columns instead of deleted. Readers of the editors skip
    // rows with an empty key, so a blank row counts as no parameter.
    if (editor->DataRows() == 1) {
        editor->SetCells(0, 1, "");
        editor->SetCells(1, 1, "");
    }
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Text made of blanks alone must return here: substr with npos as its start would throw.
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Splits at line feeds and keeps empty lines: "a" and "b" on two lines give two entries, "a" with
// a trailing line feed gives "a" and an empty string, and an empty text gives one empty string. A
// carriage return stays in the line, so the caller trims the entries and drops the empty ones.
std::vector<std::string> MemoLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return lines;
}

// Builds the start of a line in ModelDistrList from the law's own description and the sample size,
// for instance "... n=100". Adding a law puts two blanks before the n, rebuilding the lines in
// N3Click puts one.
std::string LawLine(Distribution* law, int volume, bool twoBlanks) {
    return law->GetDescription(1) + (twoBlanks ? "  n=" : " n=") + ToString(volume);
}

}  // namespace

// Creates the controls first, then the link for posted calls, then fills the lists that stay fixed
// while the window is open. Laws, transforms, grouping types and estimators are left to
// FormActivate, which fills them at each activation. Handlers capture this, so they are valid no
// longer than the form.
TCompleteModelingFormF::TCompleteModelingFormF(Form* owner) : Form("CompleteModelingFormF", owner) {
    SetCaption("Моделирование статистик критериев");
    SetBorderStyle(BorderStyle::Single);
    SetBorderIcons(biSystemMenu | biMinimize);
    SetPosition(FormPosition::ScreenCenter);
    SetFont("MS Sans Serif", 8);
    SetClientSize(980, 700);

    // Left column: criteria.
    GroupListBox = new ComboBox(this, "GroupListBox");
    GroupListBox->SetBounds(8, 8, 330, 22);
    GroupListBox->SetHint("Выберите группу критериев");
    GroupListBox->OnChange = [this] { GroupListBoxChange(); };
    CriterionCheckListBox = new CheckListBox(this, "CriterionCheckListBox");
    CriterionCheckListBox->SetBounds(8, 36, 330, 250);
    CriterionCheckListBox->SetHint("Список критериев в группе");
    CriterionCheckListBox->OnClickCheck = [this] { CriterionCheckListBoxClickCheck(); };
    auto* auxLabel = new Label(this, "Label7", "Вспомогательный критерий:");
    auxLabel->SetBounds(8, 294, 330, 16);
    AuxillaryCriteria = new ComboBox(this, "AuxillaryCriteria");
    AuxillaryCriteria->SetBounds(8, 312, 330, 22);
    AuxillaryCriteria->SetHint("Используется для задач оптимизации");
    ValuesList = new ValueListEditor(this, "ValuesList");
    ValuesList->SetBounds(8, 340, 330, 130);
    ValuesList->SetHint("Дополнительные параметры критериев");
    ValuesList->SetTitleCaptions("Параметр", "Значение");
    ValuesList->SetColWidth(0, 230);
    ValuesList->SetColWidth(1, 96);
    ValuesList->OnEnter = [this] { ValuesListEnter(); };
    ValuesList->OnExit = [this] { ValuesListExit(); };
    ValuesList->OnValidate = [this](int col, int row, const std::string& key, const std::string& value) {
        ValuesListValidate(col, row, key, value);
    };
    auto* trueLabel = new Label(this, "TrueHypothesis", "Верная гипотеза");
    trueLabel->SetBounds(8, 480, 110, 16);
    SampleToTest = new ComboBox(this, "SampleToTest");
    SampleToTest->SetBounds(120, 476, 60, 22);
    SampleToTest->AddItem("H0");
    SampleToTest->AddItem("H1");
    SampleToTest->SetItemIndex(0);
    SampleToTest->OnChange = [this] { SampleToTestChange(); };
    auto* estLabel = new Label(this, "Label9", "Оценивание:");
    estLabel->SetBounds(8, 508, 90, 16);
    Estimator = new ComboBox(this, "Estimator");
    Estimator->SetBounds(100, 504, 238, 22);
    EstimateByPunctualSample = new RadioButton(this, "EstimateByPunctualSample", "По точечной выборке");
    EstimateByPunctualSample->SetBounds(8, 532, 160, 18);
    // Goes straight into the program-wide options. FormActivate reads it back from there, so the
    // choice survives the refill at activation and the closing of this window.
    EstimateByPunctualSample->OnClick = [] { GlobalOptions.EstimateType = 0; };
    EstimateByGroupedSample = new RadioButton(this, "EstimateByGroupedSample", "По группированной выборке");
    EstimateByGroupedSample->SetBounds(170, 532, 170, 18);
    EstimateByGroupedSample->OnClick = [] { GlobalOptions.EstimateType = 1; };

    // Middle column: laws.
    auto* h0 = new GroupBox(this, "GroupBoxH0", "Гипотеза H0");
    h0->SetBounds(348, 4, 300, 200);
    DistrListH0 = new ComboBox(h0, "DistrListH0");
    DistrListH0->SetBounds(8, 18, 168, 22);
    DistrListH0->SetHint("Распределение");
    DistrListH0->OnChange = [this] { DistrListH0Change(); };
    DistrLoad = new PictureButton(h0, "DistrLoad");
    DistrLoad->SetBounds(180, 17, 24, 24);
    static_cast<PictureButton*>(DistrLoad)->SetPicture(hypothesesui::TestPicturePath("open.svg"));
    DistrLoad->SetHint("Открыть список распределений");
    DistrLoad->OnClick = [this] { DistrLoadClick(); };
    OpenDistr = new OpenDialog(this, "OpenDistr");
    OpenDistr->Filter = "Списки законов распределений|*.dst|Файлы инициализации|*.ini|Все файлы|*.*";
    OpenDistr->MultiSelect = true;
    AddDistributionBtn = new Button(h0, "AddDistributionBtn", "Добавить");
    AddDistributionBtn->SetBounds(210, 16, 82, 26);
    AddDistributionBtn->SetHint("Добавить выборку по соответсвующему закону распределения");
    AddDistributionBtn->OnClick = [this] { AddDistributionBtnClick(); };
    ParametersH0 = new CheckListBox(h0, "ParametersH0");
    ParametersH0->SetBounds(8, 46, 284, 80);
    ParametersH0->SetHint("Параметры распределения");
    ParametersH0->OnClickCheck = [this] { ParametersH0ClickCheck(); };
    auto* volLabel = new Label(h0, "Label1", "Объемы выборок (n)");
    volLabel->SetBounds(8, 136, 150, 16);
    Volume = new SpinEdit(h0, "Volume");
    Volume->SetBounds(160, 132, 132, 22);
    Volume->SetLimits(1, 67000000);
    Volume->SetIncrement(10);
    Volume->SetValue(100);
    Volume->SetHint("Объем выборки");
    UseTransform = new CheckBox(h0, "UseTransform", "Использовать преобразование");
    UseTransform->SetBounds(8, 164, 196, 18);
    UseTransform->OnClick = [this] { UseTransformClick(); };
    DitributionParameters = new Button(h0, "DitributionParameters", "Параметры");
    DitributionParameters->SetBounds(210, 160, 82, 26);
    DitributionParameters->SetHint("Изменить параметры закона распределения");
    DitributionParameters->OnClick = [this] { DitributionParametersClick(); };
    TransformList = new ComboBox(this, "TransformList");
    TransformList->SetBounds(356, 208, 254, 22);
    TransformList->SetHint("Преобразование");
    TransformList->SetEnabled(false);
    TransformList->OnChange = [this] {
        // The choice is written to the manager because AddDistributionBtnClick takes the manager's
        // current transform and not the item of this combo box. The index test covers a list
        // without a selection.
        if (TransformList->ItemIndex() >= 0)
            TransformManagerImpl::Instance()->SetCurrent(
                static_cast<Transform*>(TransformList->Object(TransformList->ItemIndex())));
    };
    ChangeTransformParam = new PictureButton(this, "ChangeTransformParam");
    ChangeTransformParam->SetBounds(616, 207, 24, 24);
    static_cast<PictureButton*>(ChangeTransformParam)->SetPicture(hypothesesui::TestPicturePath("options.svg"));
    ChangeTransformParam->SetEnabled(false);
    ChangeTransformParam->OnClick = [this] { ChangeTransformParamClick(); };
    ListValues = new ValueListEditor(this, "ListValues");
    ListValues->SetBounds(348, 236, 300, 80);
    ListValues->SetHint("Дополнительные параметры для выборки");
    ListValues->SetTitleCaptions("Параметр", "Значение");
    ListValues->SetColWidth(0, 190);
    ListValues->SetColWidth(1, 106);
    ModelDistrList = new ListBox(this, "ModelDistrList");
    ModelDistrList->SetBounds(348, 322, 300, 148);
    // Several rows can be selected at once, and the menu commands in N1Click and N3Click work on
    // the whole selection.
    ModelDistrList->SetMultiSelect(true);
    ModelDistrList->SetHint("Список законов распределений для моделирования выборок и их объемы");
    ModelDistrMenu = new PopupMenu(this, "ModelDistrMenu");
    ModelDistrMenu->Add("N1", "Удалить", [this] { N1Click(); });
    ModelDistrMenu->Add("N3", "Изменить объем выборки...", [this] { N3Click(); });
    ModelDistrList->SetPopupMenu(ModelDistrMenu);

    auto* numLabel = new Label(this, "Label2", "Количество выборок (N)");
    numLabel->SetBounds(348, 480, 170, 16);
    Number = new SpinEdit(this, "Number");
    Number->SetBounds(520, 476, 128, 22);
    Number->SetLimits(1, 67000000);
    Number->SetIncrement(100);
    Number->SetValue(16600);
    Number->SetHint("Количество выборок");
    auto* rngLabel = new Label(this, "Label3", "Начальное значение  ГСЧ");
    rngLabel->SetBounds(348, 508, 170, 16);
    RandomInit = new SpinEdit(this, "RandomInit");
    RandomInit->SetBounds(520, 504, 128, 22);
    RandomInit->SetLimits(1, 1000);
    RandomInit->SetValue(100);
    RandomInit->SetHint("Генератор случайных чисел");
    auto* thrLabel = new Label(this, "Label4", "Число потоков");
    thrLabel->SetBounds(348, 536, 170, 16);
    ThreadsNumber = new SpinEdit(this, "ThreadsNumber");
    ThreadsNumber->SetBounds(520, 532, 128, 22);
    ThreadsNumber->SetLimits(0, 1000);
    ThreadsNumber->SetValue(GetProcessorCount());
    ThreadsNumber->SetHint("Число используемых ядер");

    // Grouping and censoring.
    GroupCensor = new PageControl(this, "GroupCensor");
    GroupCensor->SetBounds(8, 556, 640, 78);
    TabSheet* cens = GroupCensor->AddPage("TabCens", "Цензурирование");
    TabSheet* group = GroupCensor->AddPage("TabGroup", "Группирование");
    ViewCens = new RadioGroup(cens, "ViewCens", "Вид цензурирования");
    ViewCens->SetBounds(4, 0, 140, 50);
    ViewCens->AddItem("слева");
    ViewCens->AddItem("справа");
    ViewCens->AddItem("слева и справа");
    ViewCens->SetItemIndex(2);
    CensType = new PageControl(cens, "CensType");
    CensType->SetBounds(150, 0, 480, 50);
    TabSheet* type1 = CensType->AddPage("TabI", "I-го типа");
    TabSheet* type2 = CensType->AddPage("TabII", "II-го типа");
    // Builds the same pair of fields on both pages and stores the new edits in the members passed
    // by reference. The fields take percent: ReadCensoring divides by 100, so 5 becomes the degree
    // 0.05.
    auto edits = [](TabSheet* page, const std::string& suffix, Edit*& left, Edit*& right) {
        (new Label(page, "LabelLeft" + suffix, "степень цензурирования слева:"))->SetBounds(2, 4, 170, 16);
        left = new Edit(page, "Left" + suffix);
        left->SetBounds(174, 2, 50, 20);
        left->SetText("0");
        (new Label(page, "LabelRight" + suffix, "степень цензурирования справа:"))->SetBounds(230, 4, 180, 16);
        right = new Edit(page, "Right" + suffix);
        right->SetBounds(412, 2, 50, 20);
        right->SetText("0");
    };
    edits(type1, "I", LeftI, RightI);
    edits(type2, "II", LeftII, RightII);
    // The page index carries meaning: ReadCensoring takes page 1 as type II and anything else as
    // type I.
    CensType->SetActivePageIndex(0);
    (new Label(group, "LabelGrType", "Тип:"))->SetBounds(4, 6, 30, 16);
    GrType = new ComboBox(group, "GrType");
    GrType->SetBounds(36, 2, 180, 22);
    GrType->OnChange = [this] { GrTypeChange(); };
    (new Label(group, "LabelIntervals", "Количество интервалов:"))->SetBounds(222, 6, 150, 16);
    IntervalsCount = new SpinEdit(group, "IntervalsCount");
    IntervalsCount->SetBounds(372, 2, 70, 22);
    IntervalsCount->SetLimits(1, 2147483647);
    // Lies in the same place as IntervalsCount. GrTypeChange shows exactly one of the two,
    // depending on whether the user's own points are chosen.
    OwnersPoints = new Button(group, "OwnersPoints", "0...");
    OwnersPoints->SetBounds(372, 2, 70, 22);
    OwnersPoints->SetVisible(false);
    OwnersPoints->OnClick = [this] { OwnersPointsClick(); };
    LabelUniformGrouping = new Label(group, "LabelUniformGrouping", "При равномерном группировании:");
    LabelUniformGrouping->SetBounds(448, 0, 190, 16);
    GroupingLeftBound = new Edit(group, "GroupingLeftBound");
    GroupingLeftBound->SetBounds(448, 20, 70, 20);
    GroupingLeftBound->SetText("-35");
    GroupingLeftBound->SetHint("Левая граница");
    GroupingRightBound = new Edit(group, "GroupingRightBound");
    GroupingRightBound->SetBounds(524, 20, 70, 20);
    GroupingRightBound->SetText("35");
    GroupingRightBound->SetHint("Правая граница");
    // Starts on the grouping page. The active page matters beyond display, as FillJobParameters
    // puts censoring into the set when page 0 is in front.
    GroupCensor->SetActivePageIndex(1);

    // Right column: run, queue and network.
    Simulate = new Button(this, "Simulate", "Моделировать");
    Simulate->SetBounds(660, 8, 150, 28);
    Simulate->SetHint("Ну собственно поджигаю...");
    Simulate->OnClick = [this] { SimulateClick(); };
    StreamsState = new Button(this, "StreamsState", "Состояние потоков");
    StreamsState->SetBounds(818, 8, 154, 28);
    StreamsState->OnClick = [this] { StreamsStateClick(); };
    SavePS = new Button(this, "SavePS", "Сохранить параметры в файл");
    SavePS->SetBounds(660, 42, 312, 26);
    SavePS->OnClick = [this] { SavePSClick(); };
    SavePSDialog = new SaveDialog(this, "SavePSDialog");
    SavePSDialog->Filter = "XML (*.xml)|*.xml";
    SavePSDialog->DefaultExt = "*.xml";
    SavePSDialog->OverwritePrompt = true;
    JobsListView = new TreeView(this, "JobsListView");
    JobsListView->SetBounds(660, 76, 312, 230);
    JobsListView->SetHint("Список задач на исполнение");
    JobsMenu = new PopupMenu(this, "JobsMenu");
    JobsMenu->Add("N2", "Удалить", [this] { N2Click(); });
    JobsListView->SetPopupMenu(JobsMenu);
    Memo1 = new Memo(this, "Memo1");
    Memo1->SetBounds(660, 312, 312, 140);
    Memo1->SetScrollBars(ScrollBars::Vertical);
    IpList = new Memo(this, "IpList");
    IpList->SetBounds(660, 460, 312, 90);
    IpList->SetScrollBars(ScrollBars::Vertical);
    IpList->SetHint("Список IP адресов доступных вычислительных ресурсов");
    UseNetwork = new CheckBox(this, "UseNetwork", "Использовать сеть");
    UseNetwork->SetBounds(660, 558, 150, 18);
    UseNetwork->SetHint("Задействовать найденные сетевые ресурсы");
    UseNetwork->OnClick = [this] { UseNetworkClick(); };
    cbDoNotUseThisHost = new CheckBox(this, "cbDoNotUseThisHost", "Не считать на данном узле");
    cbDoNotUseThisHost->SetBounds(660, 580, 200, 18);
    cbDoNotUseThisHost->SetEnabled(false);
    FindNeighbors = new Button(this, "FindNeighbors", "Найти соседей");
    FindNeighbors->SetBounds(818, 556, 154, 26);
    FindNeighbors->SetHint("Поиск доступных сетевых вычислительных ресурсов");
    // This button and JobsViewButton are never shown: they are the targets that
    // AttachQueueCallbacks gives the queue, so that its events arrive as button clicks on this
    // window.
    CleanJobManager = new Button(this, "CleanJobManager", "Очистка JobManager");
    CleanJobManager->SetVisible(false);
    CleanJobManager->OnClick = [this] { CleanJobManagerClick(); };
    JobsViewButton = new Button(this, "JobsViewButton", "JobsViewButton");
    JobsViewButton->SetVisible(false);
    JobsViewButton->OnClick = [this] { JobsViewButtonClick(); };

    FindNeighbors->OnClick = [this] { FindNeighborsClick(); };
    // Another hidden target: FinderEnded clicks it when the current peer search is over.
    Button7 = new Button(this, "Button7", "Button7");
    Button7->SetVisible(false);
    Button7->OnClick = [this] { Button7Click(); };
    // Closures posted to the GUI thread hold a weak copy of this pointer. Once the form is
    // destroyed the weak copy expires and the closure does nothing, instead of touching a window
    // that is gone.
    alive_ = std::make_shared<TCompleteModelingFormF*>(this);

    // Set-up.
    std::vector<std::string> titles;
    BuildCategoryTitles(titles);
    for (const std::string& t : titles) GroupListBox->AddItem(t);
    std::vector<CriterionBase*> gof;
    TestManager::Instance()->GetByCategory(gof, 4);
    for (CriterionBase* c : gof) {
        // The combo box points at clones that belong to this window, not at the manager's own
        // criteria. FillJobParameters clones the chosen one again for the job, so the job does not
        // depend on the clones deleted when the window closes.
        auxiliary_.push_back(c->Clone());
        AuxillaryCriteria->AddItem(c->info.name, auxiliary_.back());
    }
    if (AuxillaryCriteria->Count() > 0) AuxillaryCriteria->SetItemIndex(0);
    // A worker may still be running from an earlier window. This window then takes over its
    // callbacks, and CleanJobManagerClick releases the worker if its queue has already ended.
    if (simui::GetWorkerThread()) {
        AttachQueueCallbacks();
        // The end click of a queue that ended while another window was
        // closing reached no window: its worker goes now.
        CleanJobManagerClick();
    }
    if (GlobalOptions.OwnGroupNumb > 1) OwnPoints_ = GlobalOptions.OwnGroupPoints;

    AddModelControls();
    OnActivate = [this] { FormActivate(); };
    OnClose = [this](CloseAction& action) { FormClose(action); };
    FinishCreate();
}

// Repeats the cleaning of FormClose for a window that is destroyed without being closed. After a
// normal close it finds null pointers, empty lists and attached_ false, so nothing is deleted
// twice.
TCompleteModelingFormF::~TCompleteModelingFormF() {
    DropFinders();
    // A window freed without closing still leaves the queue no button of
    // its own to click.
    DetachQueueCallbacks();
    delete JobSet_;
    for (CriterionBase* c : auxiliary_) delete c;
}

// The form is destroyed as soon as ShowModal returns. Jobs it has queued belong to the worker in
// the shared slots and go on without it.
void TCompleteModelingFormF::OpenModal(Form* owner) {
    auto form = std::make_unique<TCompleteModelingFormF>(owner);
    form->ShowModal();
}

// Points the queue's two events at the hidden buttons: the end of the run clicks CleanJobManager,
// a change in the jobs clicks JobsViewButton. Without a queue nothing is attached, so the call
// comes after the slots are filled.
void TCompleteModelingFormF::AttachQueueCallbacks() {
    TaskJobManager* queue = simui::GetWorkerQueue();
    if (!queue) return;
    // One link for every queue this window has served: an older queue's
    // clicks still on their way lose the window too when it closes.
    if (!queueLink_) queueLink_ = std::make_shared<const int>(0);
    auto* finished = new ActionButtonClick;
    finished->SetButton(CleanJobManager)->SetLink(queueLink_);
    auto* change = new ActionButtonClick;
    change->SetButton(JobsViewButton)->SetLink(queueLink_);
    queue->SetOnFinished(finished);
    queue->SetOnJobChange(change);
    // Records that a queue holds clicks aimed at this window, which tells DetachQueueCallbacks
    // whether there is something to replace.
    attached_ = true;
}

void TCompleteModelingFormF::DetachQueueCallbacks() {
    // Dropped before the early return and before the callbacks are replaced, so that a click
    // already on its way, even from an older queue, loses its link first.
    queueLink_.reset();
    if (!attached_) return;
    attached_ = false;
    if (TaskJobManager* queue = simui::GetWorkerQueue()) {
        // From here on the end of the run empties the slots without a window. The job change event
        // gets a click with no button set, since there is no tree left to refresh.
        queue->SetOnFinished(new simui::FaikButtonClick(queue));
        queue->SetOnJobChange(new ActionButtonClick);
    }
}

// Runs at each activation, so also after one of the window's own dialogs closes. The lists are
// therefore rebuilt from the managers and GlobalOptions, and the current law, transform and
// grouping type are selected again from there rather than remembered by the controls.
void TCompleteModelingFormF::FormActivate() {
    SetDecimalPoint();
    FillLaws();
    TransformList->Clear();
    TransformManagerImpl* transforms = TransformManagerImpl::Instance();
    for (auto it = transforms->Begin(); it != transforms->End(); ++it)
        if (it->transform) TransformList->AddItem(it->transform->Name(0), it->transform);
    shellui::SelectComboItemByObject(TransformList, transforms->GetCurrent());
    GrType->Clear();
    // The fallback when GroupType matches no code, which selects the third caption. With GroupType
    // 4 the loop finds the code at index 3 and chooses the uniform grouping.
    int chosen = 2;
    for (int i = 0; i < simui::kGroupingTypeCount; ++i) {
        GrType->AddItem(simui::kGroupingTypeCaptions[i]);
        if (simui::kGroupingTypeCodes[i] == GlobalOptions.GroupType) chosen = i;
    }
    GrType->SetItemIndex(chosen);
    IntervalsCount->SetValue(GlobalOptions.GroupNumb);
    // Called directly so that the bounds, the points button and the interval count match the item
    // just selected.
    GrTypeChange();
    // Points chosen in the window's own dialog outlive the activation that
    // follows it, an empty list too; the global ones fill the others.
    if (!ownPointsChosen_ && GlobalOptions.OwnGroupNumb > 1) OwnPoints_ = GlobalOptions.OwnGroupPoints;
    const bool none = !ownPointsChosen_ && OwnPoints_.empty();
    // Shows the number of intervals, one more than the number of points: three points give "4...".
    // An empty list confirmed in the dialog gives "1...", while no points and no choice give
    // "0...".
    OwnersPoints->SetCaption(ToString(none ? 0 : static_cast<int>(OwnPoints_.size()) + 1) + "...");
    if (GlobalOptions.EstimateType == 1)
        EstimateByGroupedSample->SetChecked(true);
    else
        EstimateByPunctualSample->SetChecked(true);
    Estimator->Clear();
    for (const char* e : simui::kEstimatorCaptions) Estimator->AddItem(e);
    Estimator->SetItemIndex(0);
    cbDoNotUseThisHost->SetEnabled(UseNetwork->Checked());
}

// The item index is used as the category number, so the titles from BuildCategoryTitles have to
// stay in category order. Changing the group throws the request away: the set, the added laws and
// the editor rows all go, and JobSet_ stays null until a criterion is ticked.
void TCompleteModelingFormF::GroupListBoxChange() {
    const int category = GroupListBox->ItemIndex();
    if (category < 0) return;
    CriterionCheckListBox->Clear();
    std::vector<CriterionBase*> criteria;
    TestManager::Instance()->GetByCategory(criteria, category);
    for (CriterionBase* c : criteria) CriterionCheckListBox->AddItem(c->info.name, c);
    std::vector<CriterionBase*> checked;
    TestManager::Instance()->GetChecked(checked);
    // The ticks live in the manager's shared criteria, not in this list box. Left set, those of
    // the former group would come back through CloneChecked in the next job.
    for (CriterionBase* c : checked) c->checked = false;
    delete JobSet_;
    JobSet_ = nullptr;
    ModelDistrList->Clear();
    ResetEditor(ValuesList);
    ResetEditor(ListValues);
}

// The items carry pointers to the registered laws, so the list has to be filled again whenever the
// registry's laws are replaced.
void TCompleteModelingFormF::FillLaws() {
    DistrListH0->Clear();
    DistrManagerImpl* laws = DistrManagerImpl::Instance();
    std::vector<Distribution*> all;
    laws->GetAll(all);
    for (Distribution* law : all) DistrListH0->AddItem(law->GetName(0), law);
    shellui::SelectComboItemByObject(DistrListH0, laws->GetCurrent());
    ShowLawParameters();
}

void TCompleteModelingFormF::DistrLoadClick() {
    if (!OpenDistr->Execute()) return;
    DistrManagerImpl* registry = DistrManagerImpl::Instance();
    // The files' laws replace the registered ones, which leave first so that
    // the files may use their names; when the files give no law at all the
    // old ones come back rather than leave the program without laws.
    const std::vector<DistributionRec> old(registry->Begin(), registry->End());
    Distribution* oldCurrent = registry->GetCurrent();
    registry->EraseAll();
    registry->SetCurrent(nullptr);
    for (const std::string& file : OpenDistr->Files) ReadInitializationFile(file);
    if (registry->Begin() == registry->End()) {
        for (const DistributionRec& r : old)
            if (!registry->Add(r.law, r.name, r.note)) delete r.law;
        registry->SetCurrent(oldCurrent);
        MessageBox("В выбранных файлах нет законов распределений", "Предупреждение", mbOK | miWarning);
    } else {
        // The old laws are deleted only now that the files have given at least one law. Laws
        // already added to the request are clones and are not affected.
        for (const DistributionRec& r : old) delete r.law;
        std::vector<Distribution*> loaded;
        registry->GetAll(loaded);
        // The current law has to be one of those just loaded. If reading the files has not made
        // one of them current, the first loaded law is taken; the list cannot be empty in this
        // branch.
        if (std::find(loaded.begin(), loaded.end(), registry->GetCurrent()) == loaded.end())
            registry->SetCurrent(loaded.front());
    }
    // Needed in both branches: until this refill the combo box may still point at laws that have
    // just been deleted.
    FillLaws();
}

void TCompleteModelingFormF::DitributionParametersClick() {
    {
        shellui::TDistrPar editor(this);
        editor.ShowModal();
    }
    ShowLawParameters();
}

void TCompleteModelingFormF::ChangeTransformParamClick() {
    shellui::TTransformParametersForm editor(this);
    editor.ShowModal();
}

// Changes the current law of the shared registry and not just the selection in this window. The
// methods here that need a law ask the registry for it.
void TCompleteModelingFormF::DistrListH0Change() {
    if (DistrListH0->ItemIndex() < 0) return;
    DistrManagerImpl::Instance()->SetCurrent(static_cast<Distribution*>(DistrListH0->Object(DistrListH0->ItemIndex())));
    ShowLawParameters();
}

void TCompleteModelingFormF::ShowLawParameters() {
    ParametersH0->Clear();
    Distribution* law = DistrManagerImpl::Instance()->GetCurrent();
    if (!law) return;
    for (int i = 0; i < law->GetParameterCount(); ++i) {
        // Six significant digits are for display; the law keeps its exact value. A tick beside the
        // line means that the parameter is estimated.
        ParametersH0->AddItem("t[" + ToString(i) + "] = " + FormatGeneral(law->GetParameter(i), 6) + " " +
                              ParameterKindText(law->GetParameterKind(i)));
        ParametersH0->SetChecked(i, law->IsEstimated(i) != 0);
    }
}

// Writes the ticks into the registered law itself. A law added afterwards is cloned with these
// flags, while laws already in the request keep the flags they had. The loop stops at the shorter
// of the two counts, in case the rows and the current law disagree.
void TCompleteModelingFormF::ParametersH0ClickCheck() {
    Distribution* law = DistrManagerImpl::Instance()->GetCurrent();
    if (!law) return;
    for (int i = 0; i < law->GetParameterCount() && i < ParametersH0->Count(); ++i)
        law->SetEstimated(i, ParametersH0->Checked(i) ? 1 : 0);
}

// Appends one entry to several lists that belong together by index: laws, sizes, optional
// transforms, and the values from ListValues. After a law with size 100 and one with size 200 the
// sizes are {100, 200}, and row 1 of ModelDistrList stands for the second law. Nothing happens
// before a criterion has been ticked, as there is no set yet.
void TCompleteModelingFormF::AddDistributionBtnClick() {
    Distribution* law = DistrManagerImpl::Instance()->GetCurrent();
    if (!JobSet_ || !law) return;
    // Every extra value is read before anything is stored: a refused text
    // leaves the set as it was.
    std::vector<std::pair<std::string, double>> extras;
    std::string extraText;
    for (int row = 1; row <= ListValues->DataRows(); ++row) {
        const std::string key = ListValues->Key(row);
        if (key.empty()) continue;
        double value = 0;
        try {
            value = ParseReal(Trim(ListValues->Value(row)), '.');
        } catch (const std::exception& e) {
            MessageBox(e.what(), "Ошибка", mbOK | miError);
            return;
        }
        // The editor shows captions, the set is keyed by names, so the caption is turned back into
        // the parameter name here.
        const std::string name = ParameterKey(key);
        extras.emplace_back(name, value);
        if (name == ParamKey::MeanList) extraText += " m0=" + ListValues->Value(row);
        if (name == ParamKey::DispersionList) extraText += " d0=" + ListValues->Value(row);
    }
    Parameter* list = JobSet_->Get(ParamKey::DistributionsList);
    // The type is tested as well as the presence, because the typed accessor fits one kind of
    // parameter. A missing list, or one of another type, is replaced by a new list with this law
    // as its first entry.
    if (list && list->type == kParamDistributionsList)
        list->GetDistributions()->push_back(law->Clone());
    else
        JobSet_->Set(new ParameterDistributionsList(ParamKey::DistributionsList, new DistributionsList{law->Clone()}));
    Parameter* volumes = JobSet_->Get(ParamKey::sampleVolumeList);
    if (volumes && volumes->type == kParamVectorInt)
        volumes->GetVectorInt()->push_back(Volume->Value());
    else
        JobSet_->Set(NewParameterVectorInt(ParamKey::sampleVolumeList, new std::vector<int>{Volume->Value()}));
    std::string transformText;
    Transform* transform = TransformManagerImpl::Instance()->GetCurrent();
    if (UseTransform->Checked() && transform) {
        Parameter* transforms = JobSet_->Get(ParamKey::TransformsList);
        if (transforms && transforms->type == kParamTransformsList)
            transforms->GetTransforms()->push_back(transform->Clone());
        else
            JobSet_->Set(new ParameterTransformsList(ParamKey::TransformsList, new TransformsList{transform->Clone()}));
        transformText = transform->Description(1);
    } else {
        // A law added without a transform locks the box. Transforms therefore cover a leading run
        // of the laws, and index i means the same law in both lists. N1Click unlocks the box when
        // the last size has been removed.
        UseTransform->SetEnabled(false);
    }
    for (const auto& [name, value] : extras) {
        // Each editor value is appended to the vector of its own parameter, so these vectors grow
        // by one entry with the law they belong to.
        Parameter* p = JobSet_->Get(name);
        if (p && p->type == kParamVectorDouble)
            p->GetVectorDouble()->push_back(value);
        else
            JobSet_->Set(NewParameterVectorDouble(name, new std::vector<double>{value}));
    }
    ModelDistrList->AddItem(LawLine(law, Volume->Value(), true) + " " + extraText + " " + transformText);
}

// Adds a law and size given by the caller instead of those in the controls. The law is cloned, so
// the caller keeps its own object. Extra values and transforms are left untouched.
void TCompleteModelingFormF::AddDistribution(Distribution* law, int volume) {
    if (!JobSet_ || !law) return;
    Parameter* list = JobSet_->Get(ParamKey::DistributionsList);
    if (list && list->type == kParamDistributionsList)
        list->GetDistributions()->push_back(law->Clone());
    else
        JobSet_->Set(new ParameterDistributionsList(ParamKey::DistributionsList, new DistributionsList{law->Clone()}));
    Parameter* volumes = JobSet_->Get(ParamKey::sampleVolumeList);
    if (volumes && volumes->type == kParamVectorInt)
        volumes->GetVectorInt()->push_back(volume);
    else
        JobSet_->Set(NewParameterVectorInt(ParamKey::sampleVolumeList, new std::vector<int>{volume}));
    ModelDistrList->AddItem(LawLine(law, volume, true));
}

void TCompleteModelingFormF::N1Click() {
    if (!JobSet_) return;
    std::vector<int> selected;
    for (int i = 0; i < ModelDistrList->Count(); ++i)
        if (ModelDistrList->Selected(i)) selected.push_back(i);
    for (std::size_t k = 0; k < selected.size(); ++k) {
        // The k entries erased before this one have moved the rest down by k. With rows 1 and 3
        // selected, the first pass erases index 1 and the second erases index 2, where the former
        // entry 3 now stands.
        const std::size_t at = static_cast<std::size_t>(selected[k]) - k;
        auto erase = [at](auto* v, bool owns) {
            // The lists may have different lengths, for example when later laws have no transform.
            // An index beyond the end of a shorter list is skipped.
            if (!v || at >= v->size()) return;
            // The compile-time test keeps the delete out of the versions for int and double
            // vectors, where it would not compile. Laws and transforms are held by pointer and
            // have to be deleted before their entry is erased.
            if constexpr (std::is_pointer_v<typename std::remove_reference_t<decltype(*v)>::value_type>)
                if (owns) delete (*v)[at];
            v->erase(v->begin() + static_cast<std::ptrdiff_t>(at));
        };
        for (const char* name : {ParamKey::MeanList, ParamKey::DispersionList})
            if (Parameter* p = JobSet_->Get(name); p && p->type == kParamVectorDouble) erase(p->GetVectorDouble(), false);
        if (Parameter* p = JobSet_->Get(ParamKey::DistributionsList); p && p->type == kParamDistributionsList)
            erase(p->GetDistributions(), true);
        if (Parameter* p = JobSet_->Get(ParamKey::sampleVolumeList); p && p->type == kParamVectorInt)
            erase(p->GetVectorInt(), false);
        if (Parameter* p = JobSet_->Get(ParamKey::TransformsList); p && p->type == kParamTransformsList)
            erase(p->GetTransforms(), true);
    }
    // Deleted from the bottom up, so the indexes of the rows still to be deleted stay right
    // without the shift used above.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) ModelDistrList->Delete(*it);
    Parameter* volumes = JobSet_->Get(ParamKey::sampleVolumeList);
    if (!volumes || volumes->type != kParamVectorInt || volumes->GetVectorInt()->empty()) UseTransform->SetEnabled(true);
}

// Gives every selected law the size now in the Volume field and then writes all lines anew from
// the set, since a line holds its size as text. It needs both the laws and the sizes; if either is
// missing or of another type nothing changes.
void TCompleteModelingFormF::N3Click() {
    if (!JobSet_) return;
    Parameter* volumes = JobSet_->Get(ParamKey::sampleVolumeList);
    Parameter* laws = JobSet_->Get(ParamKey::DistributionsList);
    if (!volumes || volumes->type != kParamVectorInt || !laws || laws->type != kParamDistributionsList) return;
    // A reference to the vector inside the set, so the assignments below change the request
    // directly.
    std::vector<int>& sizes = *volumes->GetVectorInt();
    const DistributionsList& list = *laws->GetDistributions();
    for (int i = 0; i < ModelDistrList->Count(); ++i)
        if (ModelDistrList->Selected(i) && i < static_cast<int>(sizes.size())) sizes[static_cast<std::size_t>(i)] = Volume->Value();
    // Counted before the list is cleared, as the loop below still needs the number of rows.
    const int lines = ModelDistrList->Count();
    ModelDistrList->Clear();
    auto element = [this](const char* name, int j, std::string& line, const char* label) {
        Parameter* p = JobSet_->Get(name);
        if (!p || p->type != kParamVectorDouble) return;
        const std::vector<double>& v = *p->GetVectorDouble();
        // A list shorter than the laws gives no text for the missing ones.
        if (j < static_cast<int>(v.size())) line += label + ToString(v[static_cast<std::size_t>(j)], 8, 4);
    };
    for (int j = 0; j < lines; ++j) {
        if (j >= static_cast<int>(list.size()) || j >= static_cast<int>(sizes.size())) break;
        std::string line = LawLine(list[static_cast<std::size_t>(j)], sizes[static_cast<std::size_t>(j)], false);
        element(ParamKey::MeanList, j, line, " m0=");
        element(ParamKey::DispersionList, j, line, " d0=");
        ModelDistrList->AddItem(line);
    }
}

void TCompleteModelingFormF::UseTransformClick() {
    TransformList->SetEnabled(UseTransform->Checked());
    ChangeTransformParam->SetEnabled(UseTransform->Checked());
}

void TCompleteModelingFormF::GrTypeChange() {
    const int item = GrType->ItemIndex();
    const bool uniform = item == 3;
    // The caption of the bounds greys with them.
    for (Control* c : std::initializer_list<Control*>{LabelUniformGrouping, GroupingLeftBound, GroupingRightBound})
        c->SetEnabled(uniform);
    // Index -1, no selection, must not reach the table. In that case the bounds are disabled and
    // the interval count is shown.
    const bool own = item >= 0 && simui::kGroupingTypeCodes[item] == 6;
    OwnersPoints->SetVisible(own);
    IntervalsCount->SetVisible(!own);
}

// Carries the choice of the true hypothesis into the editor row and the set, so that the three
// agree. The row exists while a ticked criterion declares SampleToTestIndex; without it the choice
// stays in the combo box. ValuesListValidate goes the other way, from the cell to the combo box.
void TCompleteModelingFormF::SampleToTestChange() {
    int row = 0;
    if (!JobSet_ || !ValuesList->FindRow(ParameterCaption(ParamKey::SampleToTestIndex), row)) return;
    const int index = std::max(0, SampleToTest->ItemIndex());
    ValuesList->SetCells(1, row, ToString(index));
    JobSet_->Set(NewParameterInt(ParamKey::SampleToTestIndex, index));
}

// Brings the set in step with the ticked criteria: it adds the parameters they declare, removes
// those that none of them declares, and then gives new ones an editor row. With A declaring tau
// and B declaring tau and num_eq, unticking B removes num_eq and its row but keeps tau with the
// value the user gave it.
void TCompleteModelingFormF::CriterionCheckListBoxClickCheck() {
    if (!JobSet_) JobSet_ = new ParametersSet;
    for (int i = 0; i < CriterionCheckListBox->Count(); ++i)
        if (auto* c = static_cast<CriterionBase*>(CriterionCheckListBox->Object(i)))
            c->checked = CriterionCheckListBox->Checked(i);
    // What the editors show is kept: a parameter whose row exists takes the
    // row's value before the set is brought in step.
    ApplyValuesList();
    // Collects what the ticked criteria declare, to be compared with the set afterwards. The
    // clones in it serve for their names alone.
    ParametersSet unionSet;
    bool noneChecked = true;
    for (int i = 0; i < CriterionCheckListBox->Count(); ++i) {
        if (!CriterionCheckListBox->Checked(i)) continue;
        noneChecked = false;
        auto* c = static_cast<CriterionBase*>(CriterionCheckListBox->Object(i));
        ParametersSet& declared = c->declaredParameters;
        for (declared.First(); !declared.AtEnd();) {
            Parameter* p = declared.Next();
            // A parameter already in the set keeps its value, so ticking a further criterion does
            // not undo earlier input. The declared original belongs to the criterion, hence the
            // clone.
            if (!JobSet_->Has(p->GetName())) JobSet_->Add(p->Clone());
            if (!unionSet.Has(p->GetName())) unionSet.Add(p->Clone());
        }
    }
    // The names are copied first because the set keeps its own reading position, and the loop
    // below removes entries from it.
    std::vector<std::string> names;
    for (JobSet_->First(); !JobSet_->AtEnd();) names.push_back(JobSet_->Next()->GetName());
    for (const std::string& name : names) {
        // With nothing ticked, everything except the laws and sizes is removed, so the user can
        // untick all criteria and tick others without adding the laws again.
        if (NeverRemoved(name) || (!noneChecked && unionSet.Has(name))) continue;
        DeleteRows(ValuesList, ParameterCaption(name));
        DeleteRows(ListValues, ParameterCaption(name));
        if (!noneChecked)
            Logger::Instance()->Log("DELETE PARAM!! ParamType: " + ToString(JobSet_->Get(name)->type) +
                                   " ParamName: " + name);
        JobSet_->Remove(name);
    }
    if (noneChecked) return;
    names.clear();
    for (JobSet_->First(); !JobSet_->AtEnd();) names.push_back(JobSet_->Next()->GetName());
    for (const std::string& name : names) {
        Memo1->AddLine(name);
        const EditorName* e = FindEditorName(name);
        if (!e) continue;
        const std::string caption = ParameterCaption(name);
        int row = 0;
        // The row serves as the sign that a parameter has been set up before. If it exists, the
        // stored value is left alone, which makes this pass harmless for parameters that were
        // already there.
        const bool hasRow = (e->kind == 2 ? ListValues : ValuesList)->FindRow(caption, row);
        if (e->kind == 0) {
            if (!hasRow) {
                // Replaces the value cloned from the criterion by the editor's own start value,
                // and the row then shows what has been stored.
                JobSet_->Set(NewStartParameter(name));
                ValuesList->InsertRow(caption, ValueText(JobSet_->Get(name)), true);
            }
        } else if (e->kind == 1) {
            if (!hasRow) {
                const int value = JobSet_->Get(name)->GetInt();
                ValuesList->InsertRow(caption, ToString(value), true);
                if (name == ParamKey::SampleToTestIndex) {
                    // The combo box has two items, so the index is limited to 0 and 1 for it.
                    SampleToTest->SetItemIndex(std::clamp(value, 0, 1));
                    JobSet_->Set(NewParameterInt(name, value));
                }
            }
        } else if (!hasRow) {
            // A new row starts an empty per-law list; while the row stays,
            // the list keeps what earlier adds gave it.
            JobSet_->Set(NewParameterVectorDouble(name, new std::vector<double>));
            ListValues->InsertRow(caption, e->start, true);
        }
    }
    Logger::Instance()->Log(std::string(20, '-'));
    for (JobSet_->First(); !JobSet_->AtEnd();) {
        Parameter* p = JobSet_->Next();
        Logger::Instance()->Log("ParamType: " + ToString(p->type) + " ParamName: " + p->GetName());
    }
    Memo1->AddLine(std::string(44, '-'));
}

void TCompleteModelingFormF::ValuesListEnter() {
    const int row = ValuesList->Row();
    EnteredValue_ = row >= 1 ? ValuesList->Value(row) : std::string();
}

void TCompleteModelingFormF::ValuesListExit() { ApplyValuesList(); }

// Reads the editor back into the set, choosing the parser by the type of the stored parameter.
// Rows with no parameter in the set are skipped. It stops at the first text it cannot read and
// returns false; rows above that one have already been stored, and FillJobParameters then gives
// up.
bool TCompleteModelingFormF::ApplyValuesList() {
    if (!JobSet_) return true;
    for (int row = 1; row <= ValuesList->DataRows(); ++row) {
        const std::string key = ValuesList->Key(row);
        if (key.empty()) continue;
        const std::string name = ParameterKey(key);
        Parameter* p = JobSet_->Get(name);
        if (!p) continue;
        std::string text = Trim(ValuesList->Value(row));
        // An emptied cell keeps its own value.
        if (text.empty()) {
            ValuesList->SetCells(1, row, ValueText(p));
            continue;
        }
        try {
            if (p->type == kParamInt) {
                int value = ParseInteger(text);
                if (name == ParamKey::SampleToTestIndex) {
                    // The limited value is written back to the cell, so the editor shows what is
                    // stored: an entered 5 becomes 1 in both places.
                    value = std::clamp(value, 0, 1);
                    ValuesList->SetCells(1, row, ToString(value));
                }
                JobSet_->Set(NewParameterInt(name, value));
            } else if (p->type == kParamDouble) {
                JobSet_->Set(NewParameterDouble(name, ParseReal(text, '.')));
            } else if (p->type == kParamString) {
                JobSet_->Set(NewParameterString(name, text));
            }
        } catch (const std::exception& e) {
            // The last good value goes back into the cell before the message opens, so a reading
            // of the editor that follows finds text it can parse.
            ValuesList->SetCells(1, row, ValueText(p));
            MessageBox(std::string(e.what()), "Ошибка", mbOK | miError);
            return false;
        }
    }
    return true;
}

// Reacts to the value column of the SampleToTestIndex row alone. It limits the cell to 0 or 1 and
// moves the combo box along; the set itself gets the value later, in ApplyValuesList.
void TCompleteModelingFormF::ValuesListValidate(int col, int row, const std::string& key, const std::string& value) {
    if (col != 1 || key != ParameterCaption(ParamKey::SampleToTestIndex)) return;
    int index = 0;
    try {
        index = ParseInteger(Trim(value));
    } catch (const std::exception&) {
        return;  // told when the editor is read back
    }
    const int clamped = std::clamp(index, 0, 1);
    if (clamped != index) ValuesList->SetCells(1, row, ToString(clamped));
    SampleToTest->SetItemIndex(clamped);
}

// Turns the censoring page into a type code and a list of degrees. It returns false when no side
// is chosen and lets the parser's exception through for unreadable text. Both fields are parsed
// even when one side is used, so a bad text in the other field also stops the request.
bool TCompleteModelingFormF::ReadCensoring(int& type, std::vector<double>& degrees) {
    const int view = ViewCens->ItemIndex();
    if (view < 0) return false;
    const bool second = CensType->ActivePageIndex() == 1;
    type = (second ? 7 : 4) + view;
    const double left = ParseReal(Trim((second ? LeftII : LeftI)->Text()), '.') / 100;
    const double right = ParseReal(Trim((second ? RightII : RightI)->Text()), '.') / 100;
    degrees.clear();
    // The order is fixed: left before right. With both sides and the entries 10 and 5 the list is
    // {0.1, 0.05}; with one side it has a single entry.
    if (view == 0 || view == 2) degrees.push_back(left);
    if (view == 1 || view == 2) degrees.push_back(right);
    return true;
}

// Moves the state of the controls into JobSet_, for a run or, with save true, for the file.
// Callers make sure that JobSet_ exists. A false return means the request must not be used,
// although parameters set before the failure stay in the set; a later call sets them again.
bool TCompleteModelingFormF::FillJobParameters(bool save) {
    if (!ApplyValuesList()) return false;
    std::vector<CriterionBase*> checked;
    TestManager::Instance()->CloneChecked(checked);
    auto declares = [&checked](const char* name) {
        for (CriterionBase* c : checked)
            if (c->declaredParameters.Has(name)) return true;
        return false;
    };
    // These three answers are taken before the cloned criteria are handed to the criteria list
    // below. They decide which optional blocks go into the set at all.
    const bool wantsAux = declares(ParamKey::AuxillaryCriteriaList);
    const bool wantsGrouping = declares(ParamKey::GroupingSettings);
    const bool wantsOptions = declares(ParamKey::StatisticOptions);
    JobSet_->Set(new ParameterCriteriaList(ParamKey::CriteriaList, new CriteriaVector(checked.begin(), checked.end())));
    if (wantsAux && AuxillaryCriteria->ItemIndex() >= 0) {
        auto* aux = static_cast<CriterionBase*>(AuxillaryCriteria->Object(AuxillaryCriteria->ItemIndex()));
        JobSet_->Set(new ParameterCriteriaList(ParamKey::AuxillaryCriteriaList, new CriteriaVector{aux->Clone()}));
        // Ticking a criterion adds the parameters it declares, but the auxiliary one is not
        // ticked, so what it declares and the set lacks is merged in here.
        std::unique_ptr<ParametersSet> missing(aux->declaredParameters.Difference(*JobSet_));
        if (missing) JobSet_->Merge(*missing);
    }
    // An empty selection counts as the first item, which keeps the index into the code table
    // valid.
    const int item = std::max(0, GrType->ItemIndex());
    const int code = simui::kGroupingTypeCodes[item];
    const int estimator = std::max(0, Estimator->ItemIndex());
    try {
        if (wantsGrouping) {
            GroupingSettings* settings = nullptr;
            // Three forms of settings: code 4 takes a count and the two bounds, code 6 takes the
            // points, and the other codes take the count alone.
            if (code == 4)
                settings = new GroupingSettings(4, IntervalsCount->Value(), ParseReal(Trim(GroupingLeftBound->Text()), '.'),
                                                ParseReal(Trim(GroupingRightBound->Text()), '.'));
            else if (code == 6)
                settings = new GroupingSettings(OwnPoints_);
            else
                settings = new GroupingSettings(code, IntervalsCount->Value());
            JobSet_->Set(NewParameterGroupingSettings(ParamKey::GroupingSettings, settings));
        }
        if (wantsOptions && save) {
            // For the file just the estimation method is filled in; the grouping fields of the
            // options are set in the branch for a run.
            auto* options = new StatOpt;
            options->est_meth = simui::kEstimatorCodes[estimator];
            JobSet_->Set(new ParameterStatisticOptions(ParamKey::StatisticOptions, options));
        } else if (wantsOptions) {
            auto* options = new StatOpt;
            options->est_meth = simui::kEstimatorCodes[estimator];
            options->gr_type = code;
            options->gr_numb = IntervalsCount->Value();
            // Refused like the grouping's own bounds, not read as 0.
            options->gr_left = ParseReal(Trim(GroupingLeftBound->Text()), '.');
            options->gr_right = ParseReal(Trim(GroupingRightBound->Text()), '.');
            if (code == 6) {
                // The number of intervals, one more than the number of points: the points {1, 2,
                // 5} give 4.
                options->gr_numb_own = static_cast<int>(OwnPoints_.size()) + 1;
                options->X_set = OwnPoints_;
            }
            JobSet_->Set(new ParameterStatisticOptions(ParamKey::StatisticOptions, options));
            const int meth = options->est_meth;
            // A minimum distance estimate needs the criterion that supplies the distance. The
            // third estimator item has code 4 and leads to the OmegaSmall criterion; codes 0 and 6
            // need none and give null.
            const char* estimation = meth == 2 ? "Criterion_GoodnessOfFitKolmogorov"
                                     : meth == 4 ? "Criterion_GoodnessOfFitOmegaSmall"
                                     : meth == 5 ? "Criterion_GoodnessOfFitOmegaBig"
                                                 : nullptr;
            if (estimation)
                if (CriterionBase* c = TestManager::Instance()->CreateByName(estimation))
                    JobSet_->Set(new ParameterCriteriaList(ParamKey::CriteriaListForEstimation, new CriteriaVector{c}));
        }
    } catch (const std::exception& e) {
        MessageBox(std::string(e.what()), "Ошибка", mbOK | miError);
        return false;
    }
    JobSet_->Set(NewParameterInt(ParamKey::SampleNumber, Number->Value()));
    JobSet_->Set(NewParameterInt(ParamKey::RNGSeed, RandomInit->Value()));
    JobSet_->Set(NewParameterInt(ParamKey::NumberOfThreads, ThreadsNumber->Value()));
    JobSet_->Set(NewParameterInt(ParamKey::ElementsPerThread, 100));
    JobSet_->Set(NewParameterInt(ParamKey::EstimateByGroupedSample, EstimateByGroupedSample->Checked() ? 1 : 0));
    // A tick that remains in the box while the network is switched off does not count, because the
    // box is then disabled.
    JobSet_->Set(NewParameterInt(ParamKey::DoNotUseCentralHost,
                                 cbDoNotUseThisHost->Enabled() && cbDoNotUseThisHost->Checked() ? 1 : 0));
    JobSet_->Set(NewParameterInt(ParamKey::SaveSampleInFile, 1));
    JobSet_->Set(NewParameterInt(ParamKey::FreeSamplesOnDestroy, 1));
    if (UseNetwork->Checked()) {
        auto* hosts = new std::vector<std::string>;
        for (const std::string& line : MemoLines(IpList->Text()))
            if (!Trim(line).empty()) hosts->push_back(Trim(line));
        JobSet_->Set(NewParameterVectorString(ParamKey::NetIpList, hosts));
    }
    // Censoring enters the set when its page is the one in front. Unreadable or missing degrees
    // then refuse the whole request.
    if (GroupCensor->ActivePageIndex() == 0) {
        int type = 0;
        std::vector<double> degrees;
        bool read = false;
        try {
            read = ReadCensoring(type, degrees);
        } catch (const std::exception&) {
            read = false;
        }
        if (!read) {
            if (save) MessageBox("Ошибка в степенях цензурирования", "Сохранение параметров", mbOK | miError);
            return false;
        }
        JobSet_->Set(NewParameterInt(ParamKey::CensoringType, type));
        JobSet_->Set(NewParameterVectorDouble(ParamKey::CensoringDegrees, new std::vector<double>(degrees)));
    }
    return true;
}

// The generator refuses a request that breaks the rule only in the log: the
// window says why before anything is queued (a size above what peers take
// gets past the volume field, whose range is wider).
bool TCompleteModelingFormF::AcceptableRequest() { return shellui::SimulationAccepted(*JobSet_); }

// Checks that laws and sizes exist, completes the set, and passes it to the running worker's queue
// or to a new worker. The checks stop at the first refusal, before anything is queued.
void TCompleteModelingFormF::SimulateClick() {
    if (!JobSet_ || !JobSet_->Has(ParamKey::DistributionsList)) {
        MessageBox("Не задан список распределений для моделирования!", "Предупреждение", mbOK | miWarning);
        return;
    }
    if (!JobSet_->Has(ParamKey::sampleVolumeList)) {
        MessageBox("Не задан список объёмов выборк распределений для моделирования!", "Предупреждение",
                   mbOK | miWarning);
        return;
    }
    // The order matters: FillJobParameters stores the criteria list that ApplyModelSettings goes
    // through and the DoNotUseCentralHost value that PeersUsable reads without a test for null.
    if (!FillJobParameters(false) || !ApplyModelSettings() || !AcceptableRequest() || !PeersUsable()) return;
    TaskThread* worker = simui::GetWorkerThread();
    TaskJobManager* queue = simui::GetWorkerQueue();
    // AddJob answers 0 when it has taken the job. Without a worker or a queue the test ends early
    // and a new pair is created below.
    bool queued = worker && queue && queue->AddJob(JobSet_) == 0;
    // A worker whose queue has ended its run (its end clicks may still be on
    // their way) takes no more jobs: it is released and a new chain takes
    // this one, so that no job waits unrun with a released worker.
    if (worker && !queued) simui::ReleaseWorkerThread();
    if (!queued) {
        queue = new TaskJobManager(new TaskThreadManager(new TaskGenerator(new TaskMath)));
        worker = new TaskThread(queue);
        auto* threshold = new LogConfig;
        threshold->SetLevel(2);
        Task::SetLogConfig(worker, threshold);
        Task::SetOwnsLogConfig(worker);
        // The slots are filled before AttachQueueCallbacks, which looks the queue up there, and
        // the job is added after it, so the callbacks are in place when the first job arrives. The
        // replaced worker is deleted once the new one stands in its slot.
        simui::SetWorkerThread(worker, queue);
        AttachQueueCallbacks();
        simui::DisposeReleasedWorkerThread();
        queued = queue->AddJob(JobSet_) == 0;
    }
    if (queued) {
        // A new worker has to be started; one that is already running takes the job from its
        // queue, so just a line in the log is written.
        if (!worker->IsRunning()) {
            worker->Start();
        } else {
            Logger::Instance()->Log(std::string("Задача добавлена в очередь! Моделирование ") +
                                   (worker->IsRunning() ? "запущено" : "не запущено!"));
        }
    } else {
        Logger::Instance()->Log("Задача моделирования не создана!");
    }
    // Refreshes the tree at once instead of waiting for the queue's next change event.
    JobsViewButtonClick();
}

// Replaces num_eq and num_param by the settings of the current model and then asks whether the
// criteria can work with the set. It needs the criteria list from FillJobParameters. Without a
// current model the values from the editor remain.
bool TCompleteModelingFormF::ApplyModelSettings() {
    const bool equation = JobSet_->Has(ParamKey::num_eq), parameter = JobSet_->Has(ParamKey::num_param);
    if (equation || parameter) {
        // The criteria of time series study the current time-series model,
        // the others the current model of equations.
        int eq = 0, par = 0;
        bool known = false;
        if (GroupListBox->ItemIndex() == kCategoryTimeSeries) {
            if (const TSM* model = TSM_Manager::Instance()->CurrentModel()) {
                // The qualified call picks the base class version of the method, which holds the
                // equation, while the unqualified one on the next line gives the time-series
                // model's own settings with modParameter.
                eq = model->SEM::GetModelingParameters().equation;
                par = model->GetModelingParameters().modParameter;
                known = true;
            }
        } else if (const SEM* model = SEM_Manager::Instance()->CurrentModel()) {
            const ModelingParam settings = model->GetModelingParameters();
            eq = settings.equation;
            par = settings.parameter;
            known = true;
        }
        auto store = [this](const char* name, int value) {
            JobSet_->Set(NewParameterInt(name, value));
            int row = 0;
            // The row is changed together with the set. Otherwise the next ApplyValuesList would
            // read the old text and put the old number back.
            if (ValuesList->FindRow(ParameterCaption(name), row)) ValuesList->SetCells(1, row, ToString(value));
        };
        if (known && equation) store(ParamKey::num_eq, eq);
        if (known && parameter) store(ParamKey::num_param, par);
    }
    Parameter* list = JobSet_->Get(ParamKey::CriteriaList);
    const CriteriaVector* criteria = list ? list->GetCriteria() : nullptr;
    if (!criteria) return true;
    for (const CriterionBase* c : *criteria) {
        const std::string problem = c ? ModelCriterionSettingsProblem(*c, *JobSet_) : std::string();
        if (!problem.empty()) {
            MessageBox(c->info.name + ": " + problem, "Ошибка", mbOK | miError);
            return false;
        }
    }
    return true;
}

// Matters when this computer is excluded from the calculation: there must then be at least one
// peer address and a shared secret, or nothing could run the job. If this computer takes part,
// missing peers are no obstacle.
bool TCompleteModelingFormF::PeersUsable() {
    if (JobSet_->Get(ParamKey::DoNotUseCentralHost)->GetInt() == 0) return true;
    Parameter* hosts = JobSet_->Get(ParamKey::NetIpList);
    const std::vector<std::string>* list = hosts ? hosts->GetVectorString() : nullptr;
    std::string why;
    if (!list || list->empty())
        why = "Список IP адресов пуст, а считать на данном узле не велено: моделирование не запущено.";
    else if (GetNetServiceSettings().secret.empty())
        why = "Не задан общий секрет сети (ключ NetSecret раздела [Options] в kest.ini): удаленные хосты не "
              "используются, а считать на данном узле не велено. Моделирование не запущено.";
    if (why.empty()) return true;
    MessageBox(why, "Предупреждение", mbOK | miWarning);
    return false;
}

// Redraws the job tree from a snapshot of the queue. It serves the queue's change click as well as
// SimulateClick. With no queue the tree is emptied; an empty snapshot leaves the tree as it was.
void TCompleteModelingFormF::JobsViewButtonClick() {
    TaskJobManager* queue = simui::GetWorkerQueue();
    if (!queue) {
        JobsListView->Clear();
        return;
    }
    std::vector<ParametersSet*> sets;
    std::vector<int> statuses;
    queue->Snapshot(sets, statuses);
    if (!sets.empty()) hypothesesui::FillJobsTree(sets, statuses, JobsListView);
    // A study that could not run says why, once; the box waits for the
    // queue's click to return, which the worker's thread waits for.
    for (const auto& [number, why] : queue->TakeUntoldFailures()) {
        const std::string text = "Задача " + ToString(number) + " не завершена: " + why + ".";
        // The closure owns its text and holds the window weakly, since the window may be closed
        // before the GUI thread reaches it.
        toolkit::TheGuiThread().Post([window = std::weak_ptr<TCompleteModelingFormF*>(alive_), text] {
            if (window.lock()) MessageBox(text, "Предупреждение", mbOK | miWarning);
        });
    }
}

void TCompleteModelingFormF::CleanJobManagerClick() {
    // The end click of a queue that a start has replaced already leaves the
    // newer worker alone.
    TaskJobManager* queue = simui::GetWorkerQueue();
    if (queue && queue->HasEnded()) simui::ReleaseWorkerThread();
}

// Jobs are the top-level nodes, so a node with a parent is ignored. Its data pointer identifies
// the set in the queue. The node goes after the queue has agreed to remove the job; on a refusal
// it stays in the tree. With no queue there is nothing to ask.
void TCompleteModelingFormF::N2Click() {
    TreeNode* node = JobsListView->Selected();
    if (!node || node->Parent()) return;
    TaskJobManager* queue = simui::GetWorkerQueue();
    if (!queue) {
        JobsListView->Delete(node);
        return;
    }
    if (queue->RemoveQueuedJob(static_cast<ParametersSet*>(node->Data())) == 0) JobsListView->Delete(node);
}

void TCompleteModelingFormF::StreamsStateClick() {
    Memo1->AddLine("Состояние потоков...");
    // The lines are made under the registry's lock, which keeps a thread
    // that ends meanwhile from being freed; the memo gets them after.
    std::vector<std::string> lines;
    ThreadRegistrator::Instance().ForEach([&lines](KestThread& thread) {
        // The registry can hold threads of other kinds; those are passed over.
        auto* task = dynamic_cast<TaskThread*>(&thread);
        if (!task) return;
        lines.push_back("Поток " + ToString(static_cast<unsigned>(task->GetThreadId())) + " завершен на " +
                        FormatGeneral(task->GetProgress(), 15) + " состояние: " +
                        (task->IsRunning() == 1 ? " работаю" : " выключен"));
    });
    for (const std::string& line : lines) Memo1->AddLine(line);
}

void TCompleteModelingFormF::UseNetworkClick() {
    // FillJobParameters writes the host list when the box is ticked and does not remove it
    // otherwise, so the list of an earlier run has to leave the set here.
    if (!UseNetwork->Checked() && JobSet_) JobSet_->Remove(ParamKey::NetIpList);
    cbDoNotUseThisHost->SetEnabled(UseNetwork->Checked());
}

namespace {

// The end of a peer search, called last on the finder's thread: handed to
// the GUI thread without waiting for it, so that the finder's thread ends
// at once and the window deletes the finder only after that.
class PostedFinderEnd : public CallBackAction {
public:
    PostedFinderEnd(std::weak_ptr<TCompleteModelingFormF*> window, unsigned serial,
                    void (TCompleteModelingFormF::*ended)(unsigned))
        : window_(std::move(window)), serial_(serial), ended_(ended) {}
    void Do() override {
        // The closure takes copies and not this, so it does not depend on the action object, which
        // may be gone by the time the GUI thread runs it.
        toolkit::TheGuiThread().Post([window = window_, serial = serial_, ended = ended_] {
            if (auto w = window.lock()) ((*w)->*ended)(serial);
        });
    }

private:
    std::weak_ptr<TCompleteModelingFormF*> window_;
    unsigned serial_;
    void (TCompleteModelingFormF::*ended_)(unsigned);
};

}  // namespace

// Starts a search and sets aside one that is still running. If search 1 is under way, it is
// stopped and kept under the number 1, and the new one gets the number 2. The old finder is not
// deleted here, because its thread may still be ending.
void TCompleteModelingFormF::FindNeighborsClick() {
    if (finder_) {
        finder_->Stop();
        stoppedFinders_[finderSerial_] = finder_;
        finder_ = nullptr;
    }
    // Peers are listed only when their job server proves the shared secret.
    const NetServiceSettings settings = GetNetServiceSettings();
    finder_ = new NetResourceFinder(settings.port, settings.discoveryAddress);
    // The number is raised as the callback is made, and the callback is set before Start, so even
    // a search that ends at once reports with its own number.
    finder_->SetOnFinished(new PostedFinderEnd(alive_, ++finderSerial_, &TCompleteModelingFormF::FinderEnded))
        ->RequireProof(settings.secret, settings.handshakeMs);
    finder_->Start();
}

// Runs on the GUI thread with the number of the search that ended. The current search goes on to
// Button7Click, which shows its hosts; a search set aside earlier is just deleted. With the
// numbers 1 set aside and 2 current, an end of 1 leaves 2 running. An unknown number belongs to a
// finder already deleted and is ignored.
void TCompleteModelingFormF::FinderEnded(unsigned serial) {
    if (finder_ && serial == finderSerial_) {
        Button7->Click();
        return;
    }
    auto stopped = stoppedFinders_.find(serial);
    if (stopped == stoppedFinders_.end()) return;
    delete stopped->second;
    stoppedFinders_.erase(stopped);
}

// Takes over the result of the current search and deletes its finder. The host list replaces
// whatever stood in the memo. The outcome is copied before the delete, as the status line is set
// after it.
void TCompleteModelingFormF::Button7Click() {
    if (!finder_) return;
    IpList->Clear();
    finder_->Stop();
    for (const std::string& host : finder_->GetHosts()) IpList->AddLine(host);
    const std::string outcome = finder_->Outcome();
    delete finder_;
    finder_ = nullptr;
    Logger::Instance()->SetStatus(outcome);
}

void TCompleteModelingFormF::DropFinders() {
    if (finder_) stoppedFinders_[finderSerial_] = finder_;
    finder_ = nullptr;
    // All finders are told to stop before the first one is deleted, so that they can end side by
    // side and a delete that waits for its thread waits less.
    for (auto& [serial, finder] : stoppedFinders_) finder->Stop();
    for (auto& [serial, finder] : stoppedFinders_) delete finder;
    stoppedFinders_.clear();
}

// Throws away the request and cuts the ties to the queue, whose jobs go on. The pointers and lists
// are left null or empty, since the destructor goes through the same steps again.
void TCompleteModelingFormF::FormClose(CloseAction&) {
    DropFinders();
    delete JobSet_;
    JobSet_ = nullptr;
    DetachQueueCallbacks();
    AuxillaryCriteria->SetItemIndex(-1);
    // The items point at the clones in auxiliary_, so the combo box is emptied before they are
    // deleted.
    AuxillaryCriteria->Clear();
    for (CriterionBase* c : auxiliary_) delete c;
    auxiliary_.clear();
}

// Writes the request to an XML file without queueing anything. The parameters are completed before
// the file dialog opens, so a wrong entry is reported before the user has chosen a name.
void TCompleteModelingFormF::SavePSClick() {
    if (!JobSet_ || !JobSet_->Has(ParamKey::DistributionsList)) return;
    if (!FillJobParameters(true)) return;
    if (!SavePSDialog->Execute()) return;
    std::unique_ptr<TiXmlElement> root(JobSet_->ToXml());
    TiXmlPrinter printer;
    printer.SetIndent("\t");
    root->Accept(&printer);
    platform::ReplacingFile file(SavePSDialog->FileName);
    file.Write(printer.Str());
    // A failure is looked for here and not after Write, because Commit is the step that reports
    // whether the file has been put in place.
    if (!file.Commit()) MessageBox(file.Error(), "Сохранение параметров", mbOK | miError);
}

void TCompleteModelingFormF::OwnersPointsClick() {
    TOwnerPointsForm dialog(this, OwnPoints_);
    // Leaving the dialog in any other way than OK keeps the former points and the former caption.
    if (dialog.ShowModal() != mrOk) return;
    dialog.GetPoints(OwnPoints_);
    // Tells FormActivate, which runs when the dialog closes or later, not to overwrite these
    // points with the global ones.
    ownPointsChosen_ = true;
    OwnersPoints->SetCaption(ToString(static_cast<int>(OwnPoints_.size()) + 1) + "...");
}
