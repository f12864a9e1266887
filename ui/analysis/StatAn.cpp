/*
 * Builds the statistical analysis window and drives an identification from its commands to its
 * results. The controls write the estimation method and the test weights into GlobalOptions; the
 * start command gathers samples and laws from the registries and hands them to a run held in run_.
 * A timer polls that run on the GUI thread and, once it has finished, applies or drops its
 * results. A non-null run_ or a busy engine keeps the commands disabled, so run_ must be cleared
 * before they are updated. Closing hides the window, which lets the timer collect a run that is
 * slow to stop.
 */
#include "ui/analysis/StatAn.h"

#include <vector>

#include "core/GuiThread.h"
#include "core/Log.h"
#include "core/TextUtils.h"
#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "engine/EngineUi.h"
#include "engine/Ident.h"
#include "params/GlobalOptions.h"
#include "samples/SampleManager.h"
#include "ui/analysis/IdentificationRun.h"
#include "ui/shell/WindowTable.h"
#include "ui/hypotheses/TestHypothesisResultForm.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/GuiThread.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/Timer.h"
#include "ui/toolkit/ToolBars.h"

using namespace toolkit;

namespace {

// Second of the long-lived windows made at start-up.
const shellui::StartupWindowRegistrar startup(2, "StatAn", [](Form&) -> Form* { return new TStatAn; });

// Parallel to kStatAnMethodCodes: the item index is the link between caption and code. Item 1 here
// stands for code 2 there, so an insertion or a reordering must be made in both arrays.
const char* const kMethodCaptions[] = {
    "Максимального правдоподобия (ОМП)", "Минимального расстояния Колмогорова (MD-оценки)",
    "Минимального расстояния Крамера-Мизеса-Смирнова (MD-оценки)",
    "Минимального расстояния Андерсона-Дарлинга (MD-оценки)", "По порядковым статистикам (L-оценки)"};

// Caption k labels box W[k], which switches weight k of the options, so the order is fixed by
// FitWeight.
const char* const kStatisticCaptions[7] = {"Отношения правдоподобия", "Хи-квадрат Пирсона", "Колмогорова", "Смирнова",
                                           "Крамера-Мизеса-Смирнова", "Андерсона-Дарлинга", "Реньи"};

// A picture replaces the caption: with one given the button is created with empty text, and
// without one the short caption is what the user sees. The hint is set either way.
PictureButton* NewToolButton(Control* parent, const std::string& name, const std::string& caption, const std::string& hint,
                          int left, int top, const char* picture = nullptr) {
    auto* button = new PictureButton(parent, name, picture ? std::string() : caption);
    if (picture) button->SetPicture(hypothesesui::TestPicturePath(picture));
    button->SetBounds(left, top, 24, 24);
    button->SetHint(hint);
    return button;
}

// The text-only counterpart of NewToolButton, of the same 24 by 24 size so that both kinds line up
// in one row.
Button* NewSmallButton(Control* parent, const std::string& name, const std::string& caption, const std::string& hint,
                    int left, int top) {
    auto* button = new Button(parent, name, caption);
    button->SetBounds(left, top, 24, 24);
    button->SetHint(hint);
    return button;
}

// How long closing waits for a stopped run to leave its fit.
constexpr int kCloseWaitMs = 3000;

}  // namespace

// Creates the controls, wires their handlers, then lends the shared ones to the base class.
// FinishCreate comes last, when the handlers and the base class pointers are all in place.
TStatAn::TStatAn(Form* owner) : AnalysisWorkbench("StatAn", owner) {
    SetCaption("Оценивание параметров и проверка согласия");
    SetBorderStyle(BorderStyle::Single);
    SetBorderIcons(biSystemMenu);
    SetPosition(FormPosition::ScreenCenter);
    SetHelpContext(102);
    SetFont("MS Sans Serif", 8);
    SetClientSize(565, 327);

    auto* sampleBox = new GroupBox(this, "SampleGroup", "Выборка");
    sampleBox->SetBounds(4, 2, 280, 116);
    SampleList = new ComboBox(sampleBox, "SampleList");
    SampleList->SetBounds(8, 16, 220, 22);
    SampleList->OnChange = [this] { SamplesListChange(); };
    CountSample = new Label(sampleBox, "CountSample", "000");
    CountSample->SetBounds(236, 20, 36, 16);
    AllSample = new CheckBox(sampleBox, "AllSample", "По всем выборкам");
    AllSample->SetBounds(8, 42, 130, 18);
    AllSample->SetHint("Идентификация по всем выборкам");
    AllSample->OnClick = [this] { AllSamplesClick(); };
    Title = new StaticText(sampleBox, "Title");
    Title->SetBounds(140, 42, 132, 18);
    Title->SetHint("Название выборки");
    UseSmirnovTransform = new CheckBox(sampleBox, "UseSmirnovTransform", "Использовать преобразование Смирнова");
    UseSmirnovTransform->SetBounds(8, 62, 264, 18);
    UseSmirnovTransform->OnClick = [this] { UseSmirnovTransformClick(); };
    BitBtn1 = NewToolButton(sampleBox, "BitBtn1", "", "Открыть выборку", 8, 84, "open.svg");
    BitBtn1->OnClick = [this] { OpenSampleBtnClick(true); };
    BitBtn2 = NewToolButton(sampleBox, "BitBtn2", "Ф", "Просмотр файла с выборкой", 32, 84);
    BitBtn2->OnClick = [this] { ShowSampleClick(); };
    BitBtn3 = NewToolButton(sampleBox, "BitBtn3", "", "Эмпирическая функция распределения", 56, 84, "graphsample.svg");
    BitBtn3->OnClick = [this] { CDFClick(); };
    BitBtn4 = NewToolButton(sampleBox, "BitBtn4", "Г", "Гистограмма", 80, 84);
    BitBtn4->OnClick = [this] { HistogramClick(); };
    BitBtn10 = NewToolButton(sampleBox, "BitBtn10", "Я", "Ядерная оценка плотности", 104, 84);
    BitBtn10->OnClick = [this] { NuclearEstimatorClick(); };
    BitBtn14 = NewSmallButton(sampleBox, "BitBtn14", "Q", "Выборочные квантили", 128, 84);
    // The flag picks the direction of the calculator: true for quantiles, false for frequencies,
    // as with Button4 below. The law's pair, BitBtn12 and Button3, follows the same convention.
    BitBtn14->OnClick = [this] { SampleCalculatorClick(true); };
    Button5 = NewSmallButton(sampleBox, "Button5", "Qs", "Выборочные  квантили по сглаженному хвосту", 152, 84);
    Button5->OnClick = [this] { SmoothedTailClick(); };
    Button4 = NewSmallButton(sampleBox, "Button4", "P", "Частоты", 176, 84);
    Button4->OnClick = [this] { SampleCalculatorClick(false); };
    CalcMoments = NewToolButton(sampleBox, "CalcMoments", "M", "Вычисление моментов", 200, 84);
    CalcMoments->OnClick = [this] { CalcMomentsClick(); };
    BitBtn9 = NewToolButton(sampleBox, "BitBtn9", "X", "Удалить все выборки", 248, 84);
    BitBtn9->OnClick = [this] { CleanSamplesClick(); };

    auto* lawBox = new GroupBox(this, "LawGroup", "Закон распределения");
    lawBox->SetBounds(4, 120, 280, 138);
    DistrList = new ComboBox(lawBox, "DistrList");
    DistrList->SetBounds(8, 16, 150, 22);
    DistrList->OnChange = [this] { DistrListChange(); };
    AllDistr = new CheckBox(lawBox, "AllDistr", "Идентификация");
    AllDistr->SetBounds(164, 18, 112, 18);
    AllDistr->SetHint("Идентификация по всем распределениям");
    AllDistr->OnClick = [this] { IdentificationClick(); };
    Parameters = new CheckListBox(lawBox, "Parameters");
    Parameters->SetBounds(8, 42, 264, 60);
    Parameters->OnClickCheck = [this] { ParametersClickCheck(); };
    BitBtn5 = NewToolButton(lawBox, "BitBtn5", "", "Открыть список распределений", 8, 106, "open.svg");
    BitBtn5->OnClick = [this] { OpenLawListClick(); };
    BitBtn6 = NewToolButton(lawBox, "BitBtn6", "", "Параметры", 32, 106, "options.svg");
    BitBtn6->OnClick = [this] { LawParametersClick(); };
    BitBtn7 = NewToolButton(lawBox, "BitBtn7", "", "Функция распределения", 56, 106, "graphdistr.svg");
    // The argument chooses the curve: 0 is the distribution function, 1 the density.
    BitBtn7->OnClick = [this] { LawGraphClick(0); };
    BitBtn8 = NewToolButton(lawBox, "BitBtn8", "f", "Функция плотности", 80, 106);
    BitBtn8->OnClick = [this] { LawGraphClick(1); };
    BitBtn12 = NewSmallButton(lawBox, "BitBtn12", "Q", "Квантили", 104, 106);
    BitBtn12->OnClick = [this] { LawCalculatorClick(true); };
    Button3 = NewSmallButton(lawBox, "Button3", "P", "Вероятности", 128, 106);
    Button3->OnClick = [this] { LawCalculatorClick(false); };
    BitBtn15 = new Button(lawBox, "BitBtn15", "Изменить ");
    BitBtn15->SetBounds(196, 106, 76, 24);
    // The whole law list is refilled after the editor.
    BitBtn15->OnClick = [this] { SetParametersClick(true); };

    auto* fitBox = new GroupBox(this, "FitGroup", "Критерии согласия");
    fitBox->SetBounds(290, 2, 271, 128);
    // Box k sits at 16 + 15k, so W6 starts at 106 and ends at 122, inside the 128 high group; an
    // eighth box would not fit.
    for (int k = 0; k < 7; ++k) {
        W[k] = new CheckBox(fitBox, "W" + ToString(k), kStatisticCaptions[k]);
        W[k]->SetBounds(8, 16 + 15 * k, 255, 16);
        // k is captured by value because the loop variable is gone when the click comes. A click
        // stores exactly 1.0 or 0.0, whatever positive weight stood there before.
        W[k]->OnClick = [this, k] { FitWeight(GlobalOptions, k) = W[k]->Checked() ? 1.0 : 0.0; };
    }

    auto* methodBox = new GroupBox(this, "MethodGroup", "Метод оценивания");
    methodBox->SetBounds(290, 132, 271, 62);
    EstimateMethod = new ComboBox(methodBox, "EstimateMethod");
    EstimateMethod->SetBounds(8, 16, 255, 22);
    for (const char* caption : kMethodCaptions) EstimateMethod->AddItem(caption);
    EstimateMethod->OnChange = [this] { EstimateMethodChange(); };
    VisualSearch = new CheckBox(methodBox, "VisualSearch", "Визуальный поиск");
    VisualSearch->SetBounds(8, 40, 150, 18);
    VisualSearch->OnClick = [this] { VisualSearchClick(); };

    auto* resultsBox = new GroupBox(this, "ResultsGroup", "Результаты");
    resultsBox->SetBounds(290, 196, 271, 62);
    FileResults = new CheckBox(resultsBox, "FileResults", "Файл");
    FileResults->SetBounds(8, 18, 50, 18);
    FileResultsName = new Edit(resultsBox, "FileResultsName");
    FileResultsName->SetBounds(60, 16, 176, 22);
    FileResultsName->SetText("FileResultsName");
    BitBtn11 = NewToolButton(resultsBox, "BitBtn11", "Ф", "Просмотр файла с выборкой", 240, 15);
    BitBtn11->OnClick = [this] { ShowResultsClick(); };
    CreateGraphics = new CheckBox(resultsBox, "CreateGraphics", "Строить графики");
    CreateGraphics->SetBounds(8, 40, 150, 18);
    CreateGraphics->OnClick = [this] { CreateGraphicsClick(); };

    StatCommand = new Button(this, "StatCommand", "Оценить и проверить");
    StatCommand->SetBounds(4, 264, 140, 26);
    StatCommand->SetHint("Оценить параметры и проверить согласие");
    StatCommand->OnClick = [this] { StatCommandClick(); };
    Button2 = new Button(this, "Button2", "Аномальные набл.");
    Button2->SetBounds(150, 264, 120, 26);
    Button2->SetHint("Выявить аномальные наблюдения");
    Button2->OnClick = [this] { AnomalousObservationsClick(); };
    GraphCommand = new Button(this, "GraphCommand", "График");
    GraphCommand->SetBounds(276, 264, 90, 26);
    GraphCommand->SetHint("Построить графики");
    GraphCommand->OnClick = [this] { GraphCommandClick(); };
    Button6 = new Button(this, "Button6", "Закрыть");
    Button6->SetBounds(471, 264, 90, 26);
    Button6->OnClick = [this] { Close(); };
    CancelCommand = new Button(this, "CancelCommand", "Отмена");
    CancelCommand->SetBounds(372, 264, 90, 26);
    CancelCommand->SetHint("Остановить оценивание и проверку");
    // Starts disabled, as there is nothing to stop; UpdateCommands enables it while a run is there
    // that has not been cancelled.
    CancelCommand->SetEnabled(false);
    CancelCommand->OnClick = [this] { CancelCommandClick(); };
    RunTimer = new Timer(this, "RunTimer");
    // At 100 ms the progress text and the end of a run reach the window with a delay of about a
    // tenth of a second.
    RunTimer->SetInterval(100);
    RunTimer->OnTimer = [this] { RunTimerTick(); };
    StatusBar1 = new StatusBar(this, "StatusBar1");
    StatusBar1->SetAlign(Align::Bottom);
    StatusBar1->AddPanel(400);

    OpenSample = new OpenDialog(this, "OpenSample");
    OpenSample->Filter = analysisui::kSampleFilter;
    OpenSample->MultiSelect = true;
    OpenDistr = new OpenDialog(this, "OpenDistr");
    OpenDistr->Filter = analysisui::kLawFilter;
    OpenDistr->MultiSelect = true;

    BusyAction = new Action(this, "BusyAction", "");
    // UpdateCommands is also called directly wherever run_ changes or is cancelled, so the buttons
    // do not wait for the next update of the action.
    BusyAction->OnUpdate = [this] { UpdateCommands(); };

    // The inherited handlers, such as SamplesListChange, reach the controls through these base
    // class pointers. A control replaced above has to be replaced here as well.
    sampleList_ = SampleList;
    countSample_ = CountSample;
    allSamples_ = AllSample;
    title_ = Title;
    smirnov_ = UseSmirnovTransform;
    lawList_ = DistrList;
    identification_ = AllDistr;
    parameters_ = Parameters;
    resultsName_ = FileResultsName;
    createGraphics_ = CreateGraphics;
    visualSearch_ = VisualSearch;
    openSample_ = OpenSample;
    openDistr_ = OpenDistr;

    OnActivate = [this] { FormActivate(); };
    OnClose = [this](CloseAction& action) { FormClose(action); };
    FinishCreate();
}

std::string TStatAn::LawItemText(const Distribution& law) const { return law.GetDescription(0); }

void TStatAn::UpdateCommands() {
    // A cancelled run still counts as work until RunFinished clears run_. Between the two, both
    // the start and the cancel command are disabled.
    const bool idle = !EngineBusy() && !run_;
    const bool cancellable = run_ && !run_->Cancelled();
    if (CancelCommand->Enabled() != cancellable) CancelCommand->SetEnabled(cancellable);
    // Comparing first keeps repeated updates from setting a state that the control already has.
    for (Control* c : std::initializer_list<Control*>{StatCommand, Button2, GraphCommand, BitBtn1, BitBtn5, BitBtn9,
                                                      BitBtn15, AllDistr, AllSample, SampleList, DistrList})
        if (c->Enabled() != idle) c->SetEnabled(idle);
    // The worker's run is stopped by closing; a run on the GUI thread puts closing off.
    if (Button6->Enabled() == EngineBusy()) Button6->SetEnabled(!EngineBusy());
    // A close put off by an engine run happens once the run is over.
    if (closePending_ && idle) {
        // Cleared before posting, so that further updates do not post a second close. The close is
        // posted rather than called, to run after this update has returned, and by then the window
        // may be gone, hence the IsLive test.
        closePending_ = false;
        TheGuiThread().Post([this] {
            if (Application::Instance()->IsLive(this)) Close();
        });
    }
}

void TStatAn::FormClose(CloseAction& action) {
    // The run that lets messages through still works on this window's
    // registries and dialogs.
    if (EngineBusy()) {
        // None leaves the window open; the flag makes UpdateCommands repeat the close when the
        // engine is free.
        action = CloseAction::None;
        closePending_ = true;
        return;
    }
    // Closing stops the identification; a fit that outlasts the wait ends
    // on its own and the timer takes the stopped run then.
    if (run_) {
        run_->Cancel();
        // This copy keeps the run alive for the condition below during the whole wait,
        // independently of run_.
        const std::shared_ptr<analysisui::IdentificationRun> run = run_;
        // The wait ends as soon as the run has finished, and after 3000 ms at the latest. GUI
        // thread calls are served meanwhile, so a worker that needs one is not blocked by the
        // closing window.
        WaitServingGuiThread([&run] { return run->Finished(); }, kCloseWaitMs);
        if (run->Finished()) RunFinished();
    }
    // Hiding keeps the object, and with it run_ and the timer, for the next showing.
    action = CloseAction::Hide;
}

void TStatAn::FormActivate() {
    SetDecimalPoint();
    const bool back = TakeReturnFromModal();
    // Raised just while the two lists are filled, then lowered, so that later refills count as
    // ordinary ones.
    returnFromModal_ = back;
    FillSampleList(false, true);
    FillLawList();
    returnFromModal_ = false;
    // Looks the item up by its code: method 4 selects item 2. A code that is not in the table
    // leaves the selection as it was.
    for (int i = 0; i < 5; ++i)
        if (analysisui::kStatAnMethodCodes[i] == GlobalOptions.EstimateMethod) EstimateMethod->SetItemIndex(i);
    ShowFitStatistics();
    ShowOptions();
}

void TStatAn::ShowFitStatistics() {
    // Weights are shown as switches: above zero is checked. W has seven boxes, so kFitWeightCount
    // must not exceed 7.
    for (int k = 0; k < kFitWeightCount; ++k) W[k]->SetChecked(FitWeight(GlobalOptions, k) > 0);
}

void TStatAn::EstimateMethodChange() {
    const int i = EstimateMethod->ItemIndex();
    // Item 3 stores code 5. Without a selection the index is negative and the option keeps its
    // value.
    if (i >= 0 && i < 5) GlobalOptions.EstimateMethod = analysisui::kStatAnMethodCodes[i];
}

void TStatAn::StatCommandClick() {
    // One run at a time: a second start would replace run_ and lose the first, whose results are
    // still to be taken.
    if (!GetIdent() || EngineBusy() || run_) return;
    SampleManagerImpl& samples = SampleManagerImpl::Instance();
    DistrManagerImpl& laws = *DistrManagerImpl::Instance();
    // A registry whose change number differs from the one noted for the list has changed since.
    // The lists are refilled before the choice is read, so that it does not rest on outdated
    // entries.
    if (samples.ChangeNumber() != listedSamples_) FillSampleList(false, true);
    if (laws.ChangeNumber() != listedLaws_) FillLawList();
    // The engine's choice: the current sample, or every registered one when
    // none is; the chosen laws, or the current law.
    std::vector<Sample*> chosenSamples;
    if (Sample* current = samples.GetCurrent())
        chosenSamples.push_back(current);
    else
        for (auto it = samples.Begin(); it != samples.End(); ++it) chosenSamples.push_back(it->sample);
    const std::vector<Distribution*> chosenLaws =
        AllDistr->Checked() ? identificationLaws_ : std::vector<Distribution*>{laws.GetCurrent()};
    // A null result means that the run did not start. The timer then stays off and the commands
    // stay available.
    run_ = analysisui::IdentificationRun::Start(chosenSamples, chosenLaws);
    if (!run_) {
        StatusBar1->SetPanelText(0, "Не удалось запустить идентификацию");
        return;
    }
    StatusBar1->SetPanelText(0, "Идентификация...");
    RunTimer->SetEnabled(true);
    // Disables the commands at once, before another click can arrive.
    UpdateCommands();
}

void TStatAn::CancelCommandClick() {
    if (!run_ || run_->Cancelled()) return;
    // This is a request, not the end: run_ stays set until a timer tick finds the run finished and
    // RunFinished takes it.
    run_->Cancel();
    StatusBar1->SetPanelText(0, "Остановка...");
    UpdateCommands();
}

void TStatAn::RunTimerTick() {
    if (!run_) {
        // With no run left to watch, the timer switches itself off.
        RunTimer->SetEnabled(false);
        return;
    }
    if (run_->Finished()) return RunFinished();
    // While the number of fits is zero the starting text stays. After that it reads, for example,
    // 3 done of 12. A cancelled run is left out so that the stopping message is not overwritten.
    if (!run_->Cancelled() && run_->Fits() > 0)
        StatusBar1->SetPanelText(0, "Идентификация: подгонка " + ToString(run_->FitsDone()) + " из " +
                                        ToString(run_->Fits()));
}

// Reached from the timer or from closing, with run_ set and its run finished. It takes the run
// over, so it must be called once for a run.
void TStatAn::RunFinished() {
    RunTimer->SetEnabled(false);
    // Moved to a local first, so the UpdateCommands call below already sees no run, while the
    // object lives until this function returns.
    const std::shared_ptr<analysisui::IdentificationRun> run = std::move(run_);
    run_.reset();
    // The cancelled flag decides, not the number of fits done: a stopped run has its partial
    // results dropped and the registries are left alone.
    if (run->Cancelled()) {
        StatusBar1->SetPanelText(0, "Идентификация остановлена до конца; результаты не записаны");
        Logger::Instance()->Log("Идентификация остановлена до конца; результаты не записаны");
    } else {
        // The results are brought in here, on the GUI thread, after the worker has finished, so
        // the windows do not see laws half changed.
        run->Apply();
        StatusBar1->SetPanelText(0, "Готово");
    }
    UpdateCommands();
    // Must follow Apply, which may have changed the laws the list shows.
    FillLawList();
    // Runs its click handler when it was checked.
    AllDistr->SetChecked(false);
}
