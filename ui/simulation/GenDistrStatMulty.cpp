/*
 * Collects the fields of the batch window into a BatchPlan and runs it on the worker thread as one
 * engine call per combination of parameter step, sample size and seed. ReadPlan validates the
 * fields, Simulate copies plan, laws and options into a shared batch, and the callback given to
 * AddSeries turns a run index back into its combination. Loading a checkpoint takes the other
 * direction: the file refills the registry, the options and the controls, then marks the next
 * batch as resuming. That mark, Restore, and the path in restoreFile_ link LoadRestoreClick,
 * Simulate and RunEnded.
 */
#include "ui/simulation/GenDistrStatMulty.h"

#include <cmath>
#include <limits>

#include "core/Log.h"
#include "core/NumberFormat.h"
#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "engine/EngineUi.h"
#include "engine/ParametrsForModeling.h"
#include "engine/SimulationCheckpoint.h"
#include "params/GlobalOptions.h"
#include "params/StatOpt.h"
#include "platform/ProcessPriority.h"
#include "samples/Sample.h"
#include "ui/analysis/SampleTypeForm.h"
#include "ui/shell/SelectByObject.h"
#include "ui/shell/WindowTable.h"
#include "ui/simulation/LawParameterList.h"
#include "ui/simulation/OldSimulationRun.h"
#include "ui/simulation/OldSimulations.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/TextControls.h"
#include "ui/toolkit/ToolBars.h"

namespace simui {

using namespace toolkit;

namespace {

// Window widths with the batch panel hidden and shown. The panel spans 560 to 772, so the wide
// value has to stay above 772.
constexpr int kNarrowWidth = 565;
constexpr int kWideWidth = 785;

// A namespace-scope object: its constructor runs during static initialisation and ties the item
// N20 to the function that opens this window.
const shellui::WindowItemRegistrar registrar("N20", [](Form& main) { OpenGenDistrStatMulty(&main); });

void Refuse(const std::string& text) { MessageBox(text, "Ошибка", mbOK | miError); }

// Reads a decimal number with a point as separator. On a conversion error the message is shown and
// value keeps what it held, because the assignment comes after the parse.
bool ReadReal(const Edit& edit, const std::string& field, double& value) {
    try {
        value = ParseReal(edit.Text(), '.');
        return true;
    } catch (const ConversionError&) {
        Refuse("Значение \"" + edit.Text() + "\" поля \"" + field + "\" не является числом");
        return false;
    }
}

// Strips blanks, tabs and carriage returns at both ends: " 500\r" has its first kept character at
// 1 and its last at 3, giving "500". Text of blanks alone must return early, since substr from
// npos would throw.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}


}  // namespace

// The chain stops at the first value out of range and puts its name and value into why; when all
// fit, why is left as it was.
bool CheckpointFitsWindow(const Checkpoint& c, std::string& why) {
    const std::int64_t limit = DefaultSampleMemoryLimit;
    const bool methodKnown = TGenDistrStatBase::KnownEstimateMethod(c.estMeth);
    // An empty string passes too; LoadRestoreClick then takes the parameters without a digit as
    // not estimated.
    auto flags = [](const std::string& digits) { return digits.find_first_not_of("01") == std::string::npos; };
    if (c.N < 50 || c.N > limit) why = "N=" + std::to_string(c.N);
    else if (c.n < 1 || c.n > limit) why = "n=" + std::to_string(c.n);
    else if (!methodKnown) why = "est_meth=" + std::to_string(c.estMeth);
    else if (c.grType < 1 || c.grType > 6) why = "gr_type=" + std::to_string(c.grType);
    else if (c.grNumb < 3 || c.grNumb > 5000) why = "gr_numb=" + std::to_string(c.grNumb);
    else if (c.seed < 1 || c.seed > 10000) why = "rnd_ini=" + std::to_string(c.seed);
    else if (!flags(c.ip0)) why = "ipDH0=" + c.ip0;
    else if (!flags(c.ip1)) why = "ipDH1=" + c.ip1;
    else return true;
    return false;
}

TGenDistrStatMulty::TGenDistrStatMulty(Form* owner)
    : TGenDistrStatBase("GenDistrStatMulty", owner, 556, 422, 100000, 1000, false),
      sampleType_(std::make_unique<MPSampleType>()) {
    SaveRestore = new CheckBox(this, "SaveRestore", "сохранять?");
    SaveRestore->SetBounds(280, 336, 84, 20);
    LoadRestore = new Button(this, "LoadRestore", "Востановить");
    LoadRestore->SetBounds(372, 333, 120, 24);
    LoadRestore->OnClick = [this] { LoadRestoreClick(); };
    OpenDialogSR = new OpenDialog(this, "OpenDialogSR");
    OpenDialogSR->Filter = "Востановление Моделирования|*.datsr";
    Restore = new CheckBox(this, "Restore", "Востановить?");
    Restore->SetBounds(280, 360, 100, 20);
    // Stays hidden and serves as a flag: LoadRestoreClick sets it, Simulate copies it and RunEnded
    // clears it.
    Restore->SetVisible(false);
    Button10 = new Button(this, "Button10", "Параметры выборки");
    Button10->SetBounds(372, 360, 120, 24);
    Button10->SetHint("Параметры выборки");
    Button10->OnClick = [this] { Button10Click(); };
    ChangePriority = new CheckBox(this, "ChangePriority", "Снижать приоритет ");
    ChangePriority->SetBounds(136, 394, 130, 20);
    Button9 = new Button(this, "Button9", "\\/");
    Button9->SetBounds(272, 390, 40, 26);
    Button9->OnClick = [] {
        if (Application* app = Application::Instance()) app->Minimize();
    };
    Button8 = new Button(this, "Button8", ">");
    // Ends at 552, within the narrow width, so the button can be reached whether the panel is open
    // or closed.
    Button8->SetBounds(538, 4, 14, 380);
    Button8->OnClick = [this] { Button8Click(); };

    GroupBox5 = new GroupBox(this, "GroupBox5", "Multi моделирование");
    GroupBox5->SetBounds(560, 4, 212, 412);
    // Must agree with the initial false of panelShown_, which Button8Click inverts.
    GroupBox5->SetVisible(false);
    auto label = [this](const std::string& name, const std::string& caption, int top) {
        auto* l = new Label(GroupBox5, name, caption);
        l->SetBounds(8, top + 4, 110, 16);
        return l;
    };
    // The label gets the field's name plus "Label"; ListVisibleClick finds nNumLabel and
    // nStepLabel by these names, so renaming a field here means changing them there.
    auto spin = [this, &label](const std::string& name, const std::string& caption, int top, int min, int max,
                               int value) {
        label(name + "Label", caption, top);
        auto* s = new SpinEdit(GroupBox5, name);
        s->SetBounds(120, top, 84, 24);
        s->SetLimits(min, max);
        s->SetValue(value);
        return s;
    };
    // Steps are text fields because they may be fractional; the text is parsed when the batch
    // starts.
    auto edit = [this, &label](const std::string& name, const std::string& caption, int top, const std::string& text) {
        label(name + "Label", caption, top);
        auto* e = new Edit(GroupBox5, name);
        e->SetBounds(120, top, 84, 24);
        e->SetText(text);
        return e;
    };
    label("TrueHypothesisModelingLabel", "Верная гипотеза", 20);
    TrueHypothesisModeling = new ComboBox(GroupBox5, "TrueHypothesisModeling");
    TrueHypothesisModeling->SetBounds(120, 20, 84, 24);
    TrueHypothesisModeling->AddItem("H0");
    TrueHypothesisModeling->AddItem("H1");
    TrueHypothesisModeling->OnChange = [this] { LawChanged(); };
    SamplesNumber = spin("SamplesNumber", "Количество выборок", 50, 1, 10000, 1);
    ParametrStep = edit("ParametrStep", "Шаг", 78, "1");
    // The limits 0 to 4 are provisional: LawChanged replaces them with those of the stepped law on
    // activation.
    ParametrNumEdit = spin("ParametrNumEdit", "Номер параметра", 106, 0, 4, 1);
    RNDnum = spin("RNDnum", "Количество ГСЧ", 146, 1, 10000, 1);
    RNDstep = edit("RNDstep", "Шаг", 174, "10");
    nNum = spin("nNum", "Колличество по n ", 214, 1, 10000, 1);
    nStep = edit("nStep", "Шаг", 242, "50");
    ListVisible = new CheckBox(GroupBox5, "ListVisible", "По списку");
    ListVisible->SetBounds(8, 274, 196, 20);
    ListVisible->OnClick = [this] { ListVisibleClick(); };
    nSamleList = new Memo(GroupBox5, "nSamleList");
    // Covers the same area as nNum and nStep, so the list and these two fields must never be
    // visible together.
    nSamleList->SetBounds(8, 214, 196, 56);
    nSamleList->SetScrollBars(ScrollBars::Vertical);
    for (const char* line : {"100", "200", "300", "500", "1000", "2000"}) nSamleList->AddLine(line);
    nSamleList->SetVisible(false);
    FromRndNum = edit("FromRndNum", "С случаного числа", 304, "0");
    FinishCreate();
}

// Defined here because the header only declares MPSampleType, and unique_ptr needs the complete
// type to delete it.
TGenDistrStatMulty::~TGenDistrStatMulty() = default;

// The base goes first, as it may replace H0 or H1, and LawChanged at the end needs the laws in
// their final state. During a run the batch fields are left alone.
void TGenDistrStatMulty::FormActivate() {
    TGenDistrStatBase::FormActivate();
    if (Running()) return;
    UseOwnGroupNumber();
    if (TrueHypothesisModeling->ItemIndex() < 0) TrueHypothesisModeling->SetItemIndex(0);
    LawChanged();
}

void TGenDistrStatMulty::LawChanged() {
    // The number is an index from 0: the stepped law's last parameter at most.
    const Distribution* law = TrueHypothesisModeling->ItemIndex() == 1 ? H1() : H0();
    // A missing law counts as having no parameters. A law with none also leaves the number at 0,
    // which ReadPlan refuses because 0 is not below a count of 0.
    const int count = law != nullptr ? law->GetParameterCount() : 0;
    // Equal limits would be none: a law of one parameter or none gets 0, and
    // the batch checks the number again.
    ParametrNumEdit->SetLimits(0, count > 1 ? count - 1 : 0);
    ParametrNumEdit->SetValue(count > 1 ? ParametrNumEdit->Value() : 0);
}

void TGenDistrStatMulty::ListVisibleClick() {
    const bool list = ListVisible->Checked();
    nSamleList->SetVisible(list);
    // The casts give both pointers one type, without which the braced list could not be deduced.
    for (Control* c : {static_cast<Control*>(nNum), static_cast<Control*>(nStep)}) c->SetVisible(!list);
    for (const char* name : {"nNumLabel", "nStepLabel"})
        if (auto* l = Find<Label>(name)) l->SetVisible(!list);
}

void TGenDistrStatMulty::Button8Click() {
    panelShown_ = !panelShown_;
    SetBounds(Left(), Top(), panelShown_ ? kWideWidth : kNarrowWidth, Height());
    GroupBox5->SetVisible(panelShown_);
}

void TGenDistrStatMulty::Button10Click() {
    // The censored counts must fit in the size shown now.
    analysisui::EditSampleType(this, *sampleType_, Volume->Value());
}

// Reads the fields in turn and stops at the first bad one, so after false the plan may be half
// filled and must be dropped. The stepped law must not be null.
bool TGenDistrStatMulty::ReadPlan(BatchPlan& plan) {
    plan.steps = SamplesNumber->Value();
    plan.stepH1 = TrueHypothesisModeling->ItemIndex() == 1;
    const Distribution* stepped = plan.stepH1 ? H1() : H0();
    plan.parameter = ParametrNumEdit->Value();
    if (!ReadReal(*ParametrStep, "Шаг параметра", plan.step)) return false;
    if (plan.parameter < 0 || plan.parameter >= stepped->GetParameterCount()) {
        Refuse("У закона гипотезы " + std::string(plan.stepH1 ? "H1" : "H0") + " нет параметра с номером " +
               std::to_string(plan.parameter));
        return false;
    }
    const std::int64_t limit = DefaultSampleMemoryLimit;
    plan.sizes.clear();
    if (ListVisible->Checked()) {
        for (int i = 0; i < nSamleList->LineCount(); ++i) {
            const std::string line = Trimmed(nSamleList->Line(i));
            // Blank lines are skipped; repeated sizes stay, in list order, and each gets its own
            // runs.
            if (line.empty()) continue;
            int size = 0;
            try {
                size = ParseInteger(line);
            } catch (const ConversionError&) {
                Refuse("Объем выборки \"" + line + "\" в списке не является целым числом");
                return false;
            }
            if (size < 1 || size > limit) {
                Refuse("Объем выборки " + line + " в списке вне 1.." + std::to_string(limit));
                return false;
            }
            plan.sizes.push_back(size);
        }
    } else {
        double step = 0;
        if (!ReadReal(*nStep, "Шаг по n", step)) return false;
        for (int c = 0; c < nNum->Value(); ++c) {
            // Each size is computed from the first, then truncated: volume 1000 with step 50 and
            // count 3 gives 1000, 1050, 1100. With step 0.5 it gives 1000, 1000, 1001, and the
            // duplicate is run as well.
            const double size = std::trunc(Volume->Value() + c * step);
            // Written as a negation so that NaN is refused too. The check must precede the cast,
            // since converting a double outside the integer's range is undefined.
            if (!(size >= 1 && size <= static_cast<double>(limit))) {
                Refuse("Объем выборки " + FormatGeneral(size, 15, '.') + " вне 1.." + std::to_string(limit));
                return false;
            }
            plan.sizes.push_back(static_cast<std::int64_t>(size));
        }
    }
    // Reached when the list is in use and holds nothing but blank lines.
    if (plan.sizes.empty()) {
        Refuse("Не задан ни один объем выборки");
        return false;
    }
    double seedStep = 0;
    if (!ReadReal(*RNDstep, "Шаг ГСЧ", seedStep)) return false;
    plan.seeds.clear();
    for (int m = 0; m < RNDnum->Value(); ++m) {
        // Same scheme as the sizes: start 5, step 10 and count 3 give 5, 15, 25. The upper bound
        // keeps the cast to int defined.
        const double seed = std::trunc(RandomInit->Value() + m * seedStep);
        if (!(seed >= 1 && seed <= std::numeric_limits<int>::max())) {
            Refuse("Начальное значение ГСЧ " + FormatGeneral(seed, 15, '.') + " вне допустимых значений");
            return false;
        }
        plan.seeds.push_back(static_cast<int>(seed));
    }
    try {
        plan.firstNumber = ParseInteger(FromRndNum->Text());
    } catch (const ConversionError&) {
        Refuse("Значение \"" + FromRndNum->Text() + "\" поля \"С случаного числа\" не является целым числом");
        return false;
    }
    if (plan.firstNumber < 0) {
        Refuse("Номер первого случайного числа меньше 0");
        return false;
    }
    return true;
}

void TGenDistrStatMulty::Simulate() {
    // Every field is read before anything starts.
    BatchPlan plan;
    // A refused field ends here, before any copy is made or thread started.
    if (!ReadPlan(plan)) return;
    auto run = std::make_shared<OldSimulationRun>();
    // One law for both hypotheses stays one copy, stepped for both.
    Distribution* h0 = run->Keep(*H0());
    Distribution* h1 = H1() == H0() ? h0 : run->Keep(*H1());
    Distribution* stepped = plan.stepH1 ? h1 : h0;
    // What every record takes, fixed at the start: the options, the sample
    // type, the fields.
    struct Batch {
        BatchPlan plan;
        double start;
        StatOpt options;
        MPSampleType sampleType;
        int trueHypothesis;
        std::int64_t N;
        bool checkpoints, resume, lowerPriority;
        std::string restoreFile;
        // Kept between calls, so the priority is lowered once, by the first call on the worker.
        bool lowered = false;
    };
    // Shared ownership lets the callback use the batch after Simulate has returned. The
    // parameter's start value is taken here, before the first call changes the copy.
    auto batch = std::make_shared<Batch>(Batch{plan, stepped->GetParameter(plan.parameter), StatOpt(), *sampleType_,
                                               TrueHypothesis->ItemIndex() == 1 ? 1 : 0, Number->Value(),
                                               SaveRestore->Checked(), Restore->Checked(), ChangePriority->Checked(),
                                               restoreFile_});
    // Widened before multiplying: 10000 steps, 10000 sizes and 10000 seeds would make 10^12 runs,
    // far beyond 32 bits.
    const std::int64_t perStep =
        static_cast<std::int64_t>(plan.sizes.size()) * static_cast<std::int64_t>(plan.seeds.size());
    const std::int64_t total = static_cast<std::int64_t>(plan.steps) * perStep;
    run->AddSeries(total, [batch, h0, h1, stepped, perStep](OldSimulations& engine, std::int64_t i) {
        Batch& b = *batch;
        // The worker's own priority: the GUI thread keeps its own.
        if (b.lowerPriority && !b.lowered) {
            b.lowered = true;
            if (!platform::LowestPriority()) Logger::Instance()->Log("Приоритет моделирования не снижен: система не разрешает");
        }
        // Seeds vary fastest, then sizes, then parameter steps. With 2 steps, 3 sizes and 2 seeds
        // perStep is 6; run 9 gives k = 1 and remainder 3, so s = 3 / 2 = 1 and m = 3 % 2 = 1:
        // second step, second size, second seed.
        const std::int64_t k = i / perStep;
        const std::size_t s = static_cast<std::size_t>(i % perStep) / b.plan.seeds.size();
        const std::size_t m = static_cast<std::size_t>(i % perStep) % b.plan.seeds.size();
        // Computed from the start value, not added to the previous one, so rounding does not build
        // up: start 1 and step 0.5 give 2 at k = 2.
        stepped->SetParameter(b.plan.parameter, b.start + static_cast<double>(k) * b.plan.step);
        ParametrsForModeling record;
        record.trueHypothesis = b.trueHypothesis;
        record.sampleSize = b.plan.sizes[s];
        record.sampleCount = b.N;
        record.seed = b.plan.seeds[m];
        // The record owns its sample type and options, so each call gets fresh copies of what was
        // fixed at the start.
        record.sampleType = std::make_unique<MPSampleType>(b.sampleType);
        record.options = std::make_unique<StatOpt>(b.options);
        record.checkpoints = b.checkpoints ? 1 : 0;
        // The checkpoint goes on in the first run; later runs start afresh.
        record.resume = b.resume && i == 0 ? 1 : 0;
        record.startNumber = b.plan.firstNumber;
        if (record.resume) record.checkpointName = std::make_unique<std::string>(b.restoreFile);
        {
            // Cloned after SetParameter, so the clones carry this run's stepped value. H0 is added
            // before H1.
            const ModDistrCont first(h0->Clone());
            record.AddDistribution(first);
            const ModDistrCont second(h1->Clone());
            record.AddDistribution(second);
        }
        return engine.SimulateStatisticsMulti(record);
    });
    StartRun(run);
}

void TGenDistrStatMulty::RunControlsEnabled(bool enabled) {
    // Button8 and Button9 are left out, so the panel can still be opened and the application
    // minimised during a run.
    for (Control* c : std::initializer_list<Control*>{SaveRestore, LoadRestore, ChangePriority, Button10, GroupBox5})
        c->SetEnabled(enabled);
}

void TGenDistrStatMulty::RunEnded(const OldSimulationRun& run) {
    // Once the resumed run is done the mark goes; a run stopped in it may
    // go on again from its last checkpoint.
    if (run.CallsDone() > 0) Restore->SetChecked(false);
}

// Everything that can refuse the file comes before the first change, so a rejected file leaves
// options, registry and controls as they were.
void TGenDistrStatMulty::LoadRestoreClick() {
    if (!OpenDialogSR->Execute()) return;
    const std::string file = OpenDialogSR->FileName;
    Checkpoint c;
    std::string why;
    // The ranges are looked at only if the file was read; whichever check fails supplies why.
    if (!ReadCheckpoint(file, c, why) || !CheckpointFitsWindow(c, why)) {
        Refuse("Файл " + file + " не подходит для продолжения: " + why);
        return;
    }
    DistrManagerImpl* laws = DistrManagerImpl::Instance();
    // The law texts are checked before the registry is emptied.
    {
        // Trial objects, freed at the end of the block; a null result means the law's text was not
        // accepted.
        std::unique_ptr<Distribution> first(laws->Create(c.dh0)), second(laws->Create(c.dh1));
        if (!first || !second) {
            Refuse("Файл " + file + " не подходит для продолжения: " + (!first ? "DH0=" + c.dh0 : "DH1=" + c.dh1));
            return;
        }
    }
    // Weight takes 0 to 5, so kCheckpointStatistics must not exceed 6.
    for (int i = 0; i < kCheckpointStatistics; ++i) Weight(i) = c.W[i];
    GlobalOptions.Nik = c.Nik;

    // The laws chosen before leave the registry here, so both hypotheses must be set again before
    // anything uses H0() or H1().
    laws->Clear();
    // The registered laws themselves are H0 and H1, so that the lists, the
    // parameter windows and the batch all work on the same objects.
    SetHypothesis(true, laws->CreateAndAdd(c.dh0, "#990", ""));
    SetHypothesis(false, laws->CreateAndAdd(c.dh1, "#994", ""));
    // Digit i belongs to parameter i, and missing digits mean not estimated: "10" on a law of
    // three parameters gives 1, 0, 0.
    auto flags = [](Distribution* law, const std::string& digits) {
        for (int i = 0; law != nullptr && i < law->GetParameterCount(); ++i)
            law->SetEstimated(i, i < static_cast<int>(digits.size()) && digits[i] != '0' ? 1 : 0);
    };
    flags(H0(), c.ip0);
    flags(H1(), c.ip1);

    // From here until it is reset the control handlers write no option, so half-filled controls
    // cannot overwrite the loaded values.
    filling_ = true;
    FillLawLists();
    // The registry was just refilled with H0 first and H1 second, hence items 0 and 1; a shorter
    // list gets no selection.
    DistrListH0->SetItemIndex(DistrListH0->Count() > 0 ? 0 : -1);
    DistrListH1->SetItemIndex(DistrListH1->Count() > 1 ? 1 : -1);
    FillParameters();
    FillTests();
    Number->SetValue(static_cast<int>(c.N));
    Volume->SetValue(static_cast<int>(c.n));
    RandomInit->SetValue(c.seed);
    // Assigned directly because the handlers are held off by filling_; ShowGroupType comes after,
    // so that it sees the new values.
    GlobalOptions.GroupType = c.grType;
    GlobalOptions.GroupNumb = c.grNumb;
    ShowGroupType();
    GroupNumb->SetValue(c.grNumb);
    Nik->SetChecked(c.Nik == 1);
    TrueHypothesis->SetItemIndex(c.trueH != 0 ? 1 : 0);
    GlobalOptions.EstimateMethod = c.estMeth;
    ShowEstimateMethod();
    filling_ = false;
    // The loaded laws may have another number of parameters, so the stepped parameter's limits are
    // set anew.
    LawChanged();
    // Marked last, when the window fully matches the file; the first run of the next batch then
    // resumes from it.
    Restore->SetChecked(true);
    restoreFile_ = file;
}

void OpenGenDistrStatMulty(Form* owner) {
    TGenDistrStatMulty form(owner);
    // Blocks until the window is closed; the form lives on the stack and is destroyed on return.
    form.ShowModal();
}

}  // namespace simui
