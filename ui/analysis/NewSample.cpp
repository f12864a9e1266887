/*
 * Simulates a new sample from a registered law and writes it to a file. The window collects the
 * settings into a request, checks them on the GUI thread and gives the request to a worker thread,
 * which simulates, optionally transforms and saves. When the worker ends, it posts a call back to
 * the GUI thread, where the run is joined, the commands are enabled again and a failure is shown.
 * While a run exists, the commands that could alter the laws or the transform stay disabled,
 * because the worker uses the registered objects themselves. Chosen laws are held as references
 * with an id and looked up again before each use.
 */
#include "ui/analysis/NewSample.h"

#include <algorithm>
#include <exception>
#include <initializer_list>
#include <memory>
#include <new>
#include <vector>

#include "core/Log.h"
#include "core/Rng.h"
#include "core/TextUtils.h"
#include "core/Thread.h"
#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "samples/Sample.h"
#include "samples/SampleFiles.h"
#include "shell/SettingsReader.h"
#include "transforms/Transform.h"
#include "transforms/TransformManager.h"
#include "ui/analysis/Group.h"
#include "ui/graph/GraphContainer.h"
#include "ui/graph/UGraphForm.h"
#include "ui/shell/DistrPar.h"
#include "ui/shell/GridUtils.h"
#include "ui/shell/SelectByObject.h"
#include "ui/shell/TransformParametersForm.h"
#include "ui/shell/WindowTable.h"
#include "ui/toolkit/Containers.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/GuiThread.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/Menus.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/TextControls.h"

namespace analysisui {

namespace {

constexpr char kNoLaw[] = "Не задано распределение!";

// Registers the opener during static initialisation. The window is a stack object that ends with
// the modal call, so its destructor runs right after closing.
const shellui::WindowItemRegistrar registrar("NewSample", [](toolkit::Form& mainWindow) {
    TNewSample form(&mainWindow);
    form.ShowModal();
});

toolkit::Label* MakeLabel(toolkit::Control* parent, const std::string& name, const std::string& caption, int left,
                          int top, int width) {
    auto* label = new toolkit::Label(parent, name, caption);
    label->SetBounds(left, top, width, 18);
    return label;
}

}  // namespace

// Returns false in two different ways: with a message for a failure, and with the message
// untouched for a stop. A caller that tells them apart must pass in an empty message. A stop is
// looked for after the simulation and after the transform; once the saving has begun, it runs to
// its end.
bool WriteSimulatedSample(const NewSampleRequest& request, std::string& message,
                          const std::function<bool()>& stopped) {
    // An empty function counts as "not stopped", so callers without a way to stop can leave it
    // out.
    auto stop = [&stopped] { return stopped && stopped(); };
    Distribution* law = request.law;
    if (law == nullptr) {
        message = kNoLaw;
        return false;
    }
    const SampleTypeChoice& c = request.choice;
    const bool interval = c.type == 1;
    // For type 3 the number of records is the choice's count, otherwise it equals the number of
    // observations. With n = 100 and a count of 7, a type 3 header says 7 records for 100
    // observations.
    const auto records = static_cast<std::int32_t>(c.type == 3 ? c.count : request.n);
    const SampleHeader header(request.title, c.type, records, request.n, law->GetLowerBound(),
                              law->GetUpperBound(), interval ? c.absError : 0, interval ? c.relError : 0);
    // The same seed gives the same draws from the law.
    law->GetRNG().SetSeed(static_cast<std::uint32_t>(request.seed));
    // Copied because the request is const, while the constructor below is given a writable pointer
    // to the points.
    std::vector<double> parameters = c.points;
    // Level 2 lets the simulation show its progress in the status bar.
    LogConfig log;
    log.SetLevel(2);
    SetStatusText("Моделирование выборки");
    // Declared after the log settings, so it is destroyed before them and does not outlive the
    // object it was given a pointer to.
    std::unique_ptr<Sample> sample;
    try {
        // No points are passed as a null pointer, not as the address of an empty vector. The
        // censoring law is handed over for type 12 and is null for the other types.
        sample = std::make_unique<Sample>(request.fileName, header, law, true,
                                          parameters.empty() ? nullptr : parameters.data(), c.count, true,
                                          c.type == 12 ? request.censoringLaw : nullptr, &log);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory("TNewSample");
        message = "Недостаточно памяти";
        return false;
    }
    // Construction can end without an exception and still leave the sample unloaded; this is
    // reported in the same way as a failed allocation.
    if (!sample->IsLoaded()) {
        ReportOutOfMemory("TNewSample");
        message = "Недостаточно памяти";
        return false;
    }
    // The message stays empty here, which is how the caller recognises a stop. Nothing has been
    // written yet.
    if (stop()) return false;
    if (request.transform != nullptr) {
        SetStatusText("Преобразование выборки");
        request.transform->Apply(sample.get());
        if (stop()) return false;
    }
    // The file is replaced whole or not at all.
    SetStatusText("Запись выборки в файл " + ChangeExtension(request.fileName, ".dat"));
    // The log settings are attached for the saving and taken off again straight after it.
    sample->SetLogConfig(&log);
    const bool saved = SaveSampleFile(*sample, request.fileName, 0, 0, 0);
    sample->SetLogConfig(nullptr);
    if (!saved) message = SampleNotSavedMessage(request.fileName);
    return saved;
}

// One simulation on its own thread. The laws and the transform are the
// registered ones: the window keeps every command that could change or
// remove them disabled until the run's end is handled.
class TNewSample::Simulation : public KestThread {
public:
    enum class Outcome { Written, Stopped, Failed };

    // The request is moved in, so the thread has its own copy of the title, the file name and the
    // numbers, and later edits in the window cannot reach it. The law and transform pointers in it
    // still lead to the shared registered objects.
    Simulation(NewSampleRequest request, std::function<void()> ended)
        : request_(std::move(request)), ended_(std::move(ended)) {
        // Run answers a stop at the end of its stage.
        JoinOnDelete();
    }

    // Read once the thread has been joined.
    Outcome Result() const { return outcome_; }
    const std::string& Message() const { return message_; }

protected:
    // Turns each way a run can end into an outcome and a message. Exceptions are caught here, so
    // clearing the status bar and calling ended_ follow a failure as well as a success.
    void Run() override {
        try {
            // A false result is split by the message: empty means the run was stopped, any text
            // means it failed.
            if (WriteSimulatedSample(request_, message_, [this] { return StopRequested(); }))
                outcome_ = Outcome::Written;
            else
                outcome_ = message_.empty() ? Outcome::Stopped : Outcome::Failed;
        } catch (const std::bad_alloc&) {
            ReportOutOfMemory("TNewSample");
            message_ = "Недостаточно памяти";
            outcome_ = Outcome::Failed;
        } catch (const std::exception& e) {
            // What the handler guard would have shown for a run on the GUI thread.
            message_ = e.what();
            outcome_ = Outcome::Failed;
        } catch (...) {
            message_ = "Ошибка моделирования";
            outcome_ = Outcome::Failed;
        }
        SetStatusText(std::string());
        // Comes last, because it leads the GUI thread to join this one and read the outcome and
        // the message, which must be final by then.
        ended_();
    }

private:
    const NewSampleRequest request_;
    const std::function<void()> ended_;
    // Written by the worker and read by the GUI thread after the join, so it needs no lock.
    std::string message_;
    Outcome outcome_ = Outcome::Failed;
};

// Creates the controls and connects the handlers. The law and transform lists stay empty until the
// first FormActivate, which also chooses the starting laws.
TNewSample::TNewSample(toolkit::Form* owner) : Form("NewSample", owner) {
    SetCaption("Создание новой выборки");
    SetHelpContext(104);
    SetBorderStyle(toolkit::BorderStyle::Dialog);
    SetPosition(toolkit::FormPosition::MainFormCenter);
    SetClientSize(664, 384);

    SampleType = new toolkit::PageControl(this, "SampleType");
    SampleType->SetBounds(8, 8, 412, 210);
    SampleType->SetHelpContext(46);
    toolkit::TabSheet* exact = SampleType->AddPage("TabSheet1", "Точечная");
    Memo1 = new toolkit::Memo(exact, "Memo1");
    Memo1->SetBounds(8, 8, 392, 120);
    Memo1->SetReadOnly(true);
    Memo1->SetWordWrap(true);
    Memo1->AddLine("Новая выборка моделируется с помощью генератора случайных чисел (ГСЧ).");
    Memo1->AddLine("Задавая начальное значение ГСЧ, можно получать одинаковые выборки.");
    pages.BuildGrouped(SampleType->AddPage("TabSheet2", "Группированная"), 100000, false);
    pages.BuildInterval(SampleType->AddPage("TabSheet3", "Интервальная"));
    pages.BuildCensored(SampleType->AddPage("TabSheet4", "Цензурированная"));
    toolkit::TabSheet* random = pages.CensType->AddPage("TabSheet7", "Многократное");
    MakeLabel(random, "Label12", "Распределение моментов цензурирования", 8, 4, 236);
    CensDistrList = new toolkit::ComboBox(random, "CensDistrList");
    CensDistrList->SetBounds(8, 22, 232, 24);
    ChangeCDistrParam = new toolkit::Button(random, "ChangeCDistrParam", "Параметры");
    ChangeCDistrParam->SetBounds(8, 50, 92, 24);
    DistrGraph = new toolkit::Button(random, "DistrGraph", "График");
    DistrGraph->SetBounds(108, 50, 92, 24);
    DistrGraph->SetHint("Функция распределения");
    MakeLabel(random, "Label13", "Количество цензурированных наблюдений", 8, 78, 236);
    CSpinEdit1 = new toolkit::SpinEdit(random, "CSpinEdit1");
    CSpinEdit1->SetBounds(8, 96, 92, 24);
    CSpinEdit1->SetLimits(0, 1100000);
    CSpinEdit1->SetValue(10);
    // This tab is built by the window and not by the pages object, so the pages object has to be
    // told which field holds the count.
    pages.randomCount = CSpinEdit1;
    SampleType->SetActivePageIndex(kPageGrouped);

    PMenuStrGrid = new toolkit::PopupMenu(this, "PMenuStrGrid");
    // The handlers below keep a reference to this grid, so it must already have been built by the
    // page builders above and must live as long as the menu.
    toolkit::StringGrid& grid = *pages.Points;
    PMenuStrGrid->Add("Insert", "Вставить", [this, &grid] {
        shellui::GridPaste(grid, shellui::kPasteGrowColumns);
        AfterPaste();
    });
    PMenuStrGrid->Add("InsertTrans", "Вставить Трансп.", [this, &grid] {
        shellui::GridPasteTransposed(grid, shellui::kPasteGrowColumns);
        AfterPaste();
    });
    PMenuStrGrid->Add("Copy", "Копировать", [&grid] { shellui::GridCopy(grid); });
    PMenuStrGrid->Add("CopyTrans", "Копировать трансп.", [&grid] { shellui::GridCopyTransposed(grid); });
    grid.SetPopupMenu(PMenuStrGrid);
    shellui::BindGridCommon(grid, shellui::kPasteGrowColumns);
    // Assigned after BindGridCommon, so that call cannot replace it. The key goes to GridKeyPress
    // by reference, and the test after it sees the value left there. A paste from the keyboard
    // needs AfterPaste just as the menu commands do.
    grid.OnKeyPress = [this, &grid](char& key) {
        shellui::GridKeyPress(grid, key, shellui::kPasteGrowColumns);
        if (key == 22) AfterPaste();
    };

    const int right = 432;
    // Places a control with its label above it. The label's name is made from the control's, so
    // the field "n" gets "nLabel"; a top of 56 puts the label at 56 and the control at 74.
    auto field = [&](toolkit::Control* control, const std::string& label, int top) {
        MakeLabel(this, control->Name() + "Label", label, right, top, 220);
        control->SetBounds(right, top + 18, 224, 24);
    };
    n = new toolkit::SpinEdit(this, "n");
    field(n, "Количество наблюдений", 8);
    n->SetLimits(10, static_cast<int>(SampleMemoryLimit()));
    n->SetValue(100);
    RandomInit = new toolkit::SpinEdit(this, "RandomInit");
    field(RandomInit, "Начальное значение ГСЧ", 56);
    RandomInit->SetLimits(1, 10000);
    RandomInit->SetValue(100);
    FileName = new toolkit::Edit(this, "FileName");
    field(FileName, "Имя файла", 104);
    FileName->SetText("Test.dat");
    Title = new toolkit::Edit(this, "Title");
    field(Title, "Заголовок", 152);
    Title->SetText("Новая выборка");

    MakeLabel(this, "DistrListLabel", "Распределение", 8, 226, 200);
    DistrList = new toolkit::ComboBox(this, "DistrList");
    DistrList->SetBounds(8, 244, 412, 24);
    LoadDistr = new toolkit::Button(this, "LoadDistr", "Загрузить");
    LoadDistr->SetBounds(432, 244, 84, 24);
    LoadDistr->SetHint("Загрузить законы распределения из файла");
    ChangeDistrParam = new toolkit::Button(this, "ChangeDistrParam", "Параметры");
    ChangeDistrParam->SetBounds(522, 244, 84, 24);
    BitBtn4 = new toolkit::Button(this, "BitBtn4", "X");
    BitBtn4->SetBounds(612, 244, 44, 24);
    UseTransform = new toolkit::CheckBox(this, "UseTransform", "Использовать преобразование");
    UseTransform->SetBounds(8, 282, 240, 22);
    TransformList = new toolkit::ComboBox(this, "TransformList");
    TransformList->SetBounds(8, 306, 412, 24);
    TransformList->SetHint("Преобразование");
    TransformList->SetEnabled(false);
    ChangeTransformParam = new toolkit::Button(this, "ChangeTransformParam", "Параметры");
    ChangeTransformParam->SetBounds(432, 306, 84, 24);
    ChangeTransformParam->SetEnabled(false);
    BitBtn1 = new toolkit::Button(this, "BitBtn1", "Моделирование");
    BitBtn1->SetBounds(432, 348, 120, 28);
    BitBtn1->SetHelpContext(104);
    BitBtn2 = new toolkit::Button(this, "BitBtn2", "Отмена");
    BitBtn2->SetBounds(304, 348, 120, 28);
    BitBtn2->SetHint("Прервать моделирование");
    BitBtn2->SetEnabled(false);
    BitBtn3 = new toolkit::Button(this, "BitBtn3", "Закрыть");
    BitBtn3->SetCancel(true);
    BitBtn3->SetBounds(560, 348, 96, 28);
    BitBtn3->SetModalResult(toolkit::mrCancel);

    OpenDistr = new toolkit::OpenDialog(this, "OpenDistr");
    OpenDistr->Filter = "Список законов распределения|*.dst";
    OpenDistr->MultiSelect = true;

    DistrList->OnChange = [this] { DistrListChange(); };
    CensDistrList->OnChange = [this] { CensDistrListChange(); };
    BitBtn4->OnClick = [this] { BitBtn4Click(); };
    ChangeDistrParam->OnClick = [this] { ChangeDistrParamClick(); };
    ChangeCDistrParam->OnClick = [this] { ChangeCDistrParamClick(); };
    LoadDistr->OnClick = [this] { LoadDistrClick(); };
    DistrGraph->OnClick = [this] { DistrGraphClick(); };
    pages.CensType->OnChange = [this] { CensTypeChange(); };
    UseTransform->OnClick = [this] { UseTransformClick(); };
    TransformList->OnChange = [this] { TransformListChange(); };
    ChangeTransformParam->OnClick = [this] { ChangeTransformParamClick(); };
    // The law is looked up when the button is pressed, not when the handler is set, so a later
    // choice or a removed law is taken into account.
    pages.Button1->OnClick = [this] { pages.FillPoints(Live(law_), PointsRule::Optimal); };
    pages.Button2->OnClick = [this] { pages.FillPoints(Live(law_), PointsRule::Equiprobable); };
    pages.Button4->OnClick = [this] { pages.FillOwnPoints(); };
    BitBtn1->OnClick = [this] { BitBtn1Click(); };
    BitBtn2->OnClick = [this] { BitBtn2Click(); };
    OnActivate = [this] { FormActivate(); };
    OnClose = [this](toolkit::CloseAction& action) { FormClose(action); };
    FinishCreate();
}

// The flag is cleared first, so a call already posted by the worker finds the window gone and does
// nothing. Dropping the run then waits for its thread, which must not go on using the laws
// unguarded.
TNewSample::~TNewSample() {
    *alive_ = false;
    run_.reset();
}

// Looks the reference up in the registry and gives null when that law is no longer registered.
// Callers test the result, and should fetch it again after anything that may change the registry.
Distribution* TNewSample::Live(const LawRef& law) { return DistrManagerImpl::Instance()->Get(law); }

Distribution* TNewSample::GeneratingLaw() const { return Live(law_); }
Distribution* TNewSample::CensoringLaw() const { return Live(censoringLaw_); }

// Fills both law lists and listed_ in the same loop, so one index means the same law in all three.
// Adding to one without the others would make the change handlers pick the wrong law.
void TNewSample::FillLaws() {
    DistrManagerImpl* registry = DistrManagerImpl::Instance();
    DistrList->Clear();
    CensDistrList->Clear();
    listed_.clear();
    for (auto it = registry->Begin(); it != registry->End(); ++it) {
        DistrList->AddItem(it->law->GetDescription(0), it->law);
        CensDistrList->AddItem(it->law->GetDescription(0), it->law);
        listed_.push_back(LawRef{it->law, it->id});
    }
    shellui::SelectComboItemByObject(DistrList, Live(law_));
    shellui::SelectComboItemByObject(CensDistrList, Live(censoringLaw_));
    // FormActivate compares this number with the registry's to decide whether the lists must be
    // rebuilt.
    lawsListed_ = registry->ChangeNumber();
}

void TNewSample::FillTransforms() {
    TransformManagerImpl* registry = TransformManagerImpl::Instance();
    TransformList->Clear();
    // Entries without a transform are skipped, so a position in the list need not match one in the
    // registry; TransformListChange therefore goes by the item's object.
    for (auto it = registry->Begin(); it != registry->End(); ++it)
        if (it->transform) TransformList->AddItem(it->transform->Name(0), it->transform);
    shellui::SelectComboItemByObject(TransformList, registry->GetCurrent());
    transformsListed_ = registry->ChangeNumber();
}

// Replaces the title and the file name by the generating law's descriptions. It overwrites typed
// text, so FormActivate calls it on the first activation or when the law has become another one.
void TNewSample::ShowLawNames() {
    Distribution* law = Live(law_);
    if (law == nullptr) return;
    Title->SetText(law->GetDescription(0));
    FileName->SetText(law->GetDescription(1) + ".dat");
}

// The lists follow the registries; the laws chosen here, and what the user
// typed, stay while their laws are registered, so that closing a message
// box or a child window undoes no choice.
void TNewSample::FormActivate() {
    DistrManagerImpl* registry = DistrManagerImpl::Instance();
    // Compared further down to see whether the generating law was replaced. The id is used, not
    // the address, which a new law could share with a deleted one.
    const std::uint64_t before = law_.id;
    // The first activation takes the registry's current law. Later ones do so if the law chosen
    // here has been removed, and otherwise keep the choice.
    if (!activated_ || !Live(law_)) law_ = registry->Ref(registry->GetCurrent());
    if (!activated_ || !Live(censoringLaw_)) censoringLaw_ = registry->Ref(registry->GetCurrent());
    if (!activated_ || registry->ChangeNumber() != lawsListed_) {
        FillLaws();
    } else {
        shellui::SelectComboItemByObject(DistrList, Live(law_));
        shellui::SelectComboItemByObject(CensDistrList, Live(censoringLaw_));
    }
    // Other windows work on the registry's current law, so it is set to this window's generating
    // law on each activation.
    if (Distribution* law = Live(law_)) registry->SetCurrent(law);
    if (!activated_ || law_.id != before) ShowLawNames();
    pages.kChange();
    // Applies the limits on the censoring kind, which otherwise are set when the user changes the
    // tab.
    if (pages.CensType->ActivePageIndex() == kCensorRandom) CensTypeChange();
    if (!activated_ || TransformManagerImpl::Instance()->ChangeNumber() != transformsListed_) FillTransforms();
    activated_ = true;
}

// The index is translated through listed_ into a reference and checked against the registry. No
// selection, or a law removed since the list was filled, leaves the earlier choice in force.
void TNewSample::DistrListChange() {
    const LawRef law = shellui::ListedAt(listed_, DistrList->ItemIndex());
    if (!Live(law)) return;
    law_ = law;
    ShowLawNames();
}

// The title and the file name describe the generating law, so they are not touched here.
void TNewSample::CensDistrListChange() {
    const LawRef law = shellui::ListedAt(listed_, CensDistrList->ItemIndex());
    if (Live(law)) censoringLaw_ = law;
}

void TNewSample::BitBtn4Click() {
    DistrList->SetItemIndex(-1);
    CensDistrList->SetItemIndex(-1);
    Title->SetText("Новая выборка");
    FileName->SetText("New.dat");
}

// The viewer is given no law of its own, so the choice is passed on by making it the registry's
// current one first. The lists are refilled afterwards in any case, since new parameters can
// change a law's description.
void TNewSample::ChangeDistrParamClick() {
    DistrManagerImpl* registry = DistrManagerImpl::Instance();
    if (Distribution* law = Live(law_)) registry->SetCurrent(law);
    {
        shellui::TDistrPar viewer(this);
        viewer.ShowModal();
    }
    FillLaws();
    ShowLawNames();
}

void TNewSample::ChangeCDistrParamClick() {
    DistrManagerImpl* registry = DistrManagerImpl::Instance();
    // The same hand-over through the registry's current law, this time for the censoring law.
    if (Distribution* law = Live(censoringLaw_)) registry->SetCurrent(law);
    {
        shellui::TDistrPar viewer(this);
        viewer.ShowModal();
    }
    FillLaws();
}

// The files' laws join the registry (the last one read becomes current);
// the registry is not cleared, since other open windows may still show its
// laws.
void TNewSample::LoadDistrClick() {
    if (!OpenDistr->Execute()) return;
    for (const std::string& file : OpenDistr->Files) ReadInitializationFile(file);
    DistrManagerImpl* registry = DistrManagerImpl::Instance();
    // Both roles take the registry's current law after loading, so earlier choices for either are
    // dropped.
    law_ = censoringLaw_ = registry->Ref(registry->GetCurrent());
    FillLaws();
    if (Distribution* law = Live(law_)) registry->SetCurrent(law);
    ShowLawNames();
}

// Shows the generating and the censoring law in one graph, so their positions can be compared. If
// either is not registered, no window opens.
void TNewSample::DistrGraphClick() {
    Distribution* law = Live(law_);
    Distribution* censoring = Live(censoringLaw_);
    if (!law || !censoring) return;
    Graphs::TGraphForm graph;
    graph.AddDistribution(law);
    graph.AddDistribution(censoring);
    graph.Graph().SetPlotType(0);
    graph.ShowModal();
}

// Random censoring is offered from the right alone. The right kind is selected before the other
// two are disabled, so the selection does not rest on a disabled item. On another tab all kinds
// are open again and the selection stays.
void TNewSample::CensTypeChange() {
    const bool random = pages.CensType->ActivePageIndex() == kCensorRandom;
    if (random) pages.CensKind->SetItemIndex(kCensorRight);
    pages.CensKind->SetItemEnabled(kCensorLeft, !random);
    pages.CensKind->SetItemEnabled(kCensorBoth, !random);
}

void TNewSample::UseTransformClick() {
    TransformList->SetEnabled(UseTransform->Checked());
    ChangeTransformParam->SetEnabled(UseTransform->Checked());
}

// The choice is kept in the registry and not in this window: BitBtn1Click takes the registry's
// current transform.
void TNewSample::TransformListChange() {
    auto* transform = static_cast<Transform*>(TransformList->Object(TransformList->ItemIndex()));
    if (transform != nullptr) TransformManagerImpl::Instance()->SetCurrent(transform);
}

void TNewSample::ChangeTransformParamClick() {
    shellui::TTransformParametersForm form(this);
    form.ShowModal();
}

// Brings the interval count in line with the pasted grid. The columns are the inner boundaries, so
// there is one interval more than columns: 4 pasted points give k = 5.
void TNewSample::AfterPaste() {
    pages.k->SetValue(pages.Points->ColCount() + 1);
    pages.kChange();
}

// Collects and checks everything on the GUI thread, since the worker must not read the controls.
// Each failed check shows its message and returns with no run created and nothing disabled.
void TNewSample::BitBtn1Click() {
    NewSampleRequest request;
    std::string message;
    request.n = n->Value();
    if (!pages.ReadSampleType(SampleType->ActivePageIndex(), request.n, request.choice, message)) {
        toolkit::ShowMessage(message);
        return;
    }
    request.law = Live(law_);
    if (!request.law) {
        toolkit::ShowMessage(kNoLaw);
        return;
    }
    request.censoringLaw = Live(censoringLaw_);
    request.title = Title->Text();
    request.fileName = FileName->Text();
    request.seed = RandomInit->Value();
    if (UseTransform->Checked()) request.transform = TransformManagerImpl::Instance()->GetCurrent();
    if (run_) return;
    // Called on the worker thread, so it does no more than post to the GUI thread. The shared flag
    // is captured by value and outlives the window; the posted call reads it before touching the
    // window. The flag is written and read on the GUI thread, so it needs no lock.
    auto ended = [this, alive = alive_] {
        toolkit::TheGuiThread().Post([this, alive] {
            if (*alive) RunEnded();
        });
    };
    run_ = std::make_unique<Simulation>(std::move(request), std::move(ended));
    // Done before the start, so there is no moment at which the thread runs while a command could
    // still change its laws.
    SetCommandsEnabled(false);
    run_->Start();
    // Without a thread, ended would not be called and RunEnded would not come, so the run is
    // dropped and the commands are enabled again here.
    if (!run_->GetHandle()) {
        Logger::Instance()->Log("Не удалось запустить поток моделирования");
        run_.reset();
        SetCommandsEnabled(true);
    }
}

// Asks for a stop and returns at once. The commands stay disabled until the run has reached the
// end of its stage and RunEnded has been called.
void TNewSample::BitBtn2Click() {
    if (run_) run_->RequestEnd();
}

// Runs on the GUI thread through the posted call. The join comes first, because the outcome and
// the message may be read after it.
void TNewSample::RunEnded() {
    if (!run_) return;
    run_->StopAndJoin();
    // Moved to a local, so run_ is already null when Close leads to FormClose, which would
    // otherwise refuse again. The local keeps the message alive while it is shown.
    const std::unique_ptr<Simulation> run = std::move(run_);
    SetCommandsEnabled(true);
    // The user has asked to leave, so the window closes and a failure message is not shown.
    if (closeAfterRun_) {
        Close();
        return;
    }
    if (run->Result() == Simulation::Outcome::Failed) toolkit::ShowMessage(run->Message());
}

void TNewSample::FormClose(toolkit::CloseAction& action) {
    // A run in progress stops first; the window closes when it has.
    if (run_) {
        // The close is put off, not dropped: the action is cancelled here, and RunEnded calls
        // Close again once the thread has been joined.
        run_->RequestEnd();
        closeAfterRun_ = true;
        action = toolkit::CloseAction::None;
    }
}

// Switches the window between editing and running. The censoring law's controls are not named
// because they sit on a page under SampleType, which is.
void TNewSample::SetCommandsEnabled(bool enabled) {
    for (toolkit::Control* control : std::initializer_list<toolkit::Control*>{
             SampleType, n, RandomInit, FileName, Title, DistrList, LoadDistr, ChangeDistrParam, BitBtn4, UseTransform,
             BitBtn1, BitBtn3})
        control->SetEnabled(enabled);
    // The transform controls come back on if the check box is ticked, so the end of a run does not
    // enable them against the user's setting.
    TransformList->SetEnabled(enabled && UseTransform->Checked());
    ChangeTransformParam->SetEnabled(enabled && UseTransform->Checked());
    // The stop button works the other way round: it is usable just while a run is in progress.
    BitBtn2->SetEnabled(!enabled);
}

}  // namespace analysisui
