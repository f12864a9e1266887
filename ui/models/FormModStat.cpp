/*
 * Simulates a sample of one chosen statistic on the registry's current model and reports what was
 * written. FormShow fills the grid and lists from the model and from StatManager and leaves the
 * settings disabled; ListBox1Click then enables those named by the keys of the chosen statistic.
 * Button1Click reads the settings, runs SimulateStatisticSample under the shared StudyRun and
 * applies the keys again afterwards. count_ links showing, running and closing: it says how many
 * grid rows hold model parameters, and FormClose uses it to empty the grid.
 */
#include "ui/models/FormModStat.h"

#include <string>
#include <utility>
#include <vector>

#include "core/Log.h"
#include "core/NumberFormat.h"
#include "models/ModelError.h"
#include "models/SEM.h"
#include "models/SEM_Manager.h"
#include "models/statistics/StatBase.h"
#include "models/statistics/StatisticSimulation.h"
#include "params/ParameterKeys.h"
#include "ui/models/FormParameter.h"
#include "ui/models/StudyRun.h"
#include "ui/models/WorkbenchSupport.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

using namespace toolkit;

TFormModStat::TFormModStat(Form* owner) : Form("FormModStat", owner) {
    SetCaption("Распределение статистик");
    SetBorderStyle(BorderStyle::Single);
    SetBorderIcons(biSystemMenu);
    SetPosition(FormPosition::OwnerFormCenter);
    SetClientSize(480, 418);

    Label1 = new Label(this, "Label1", "Статистика:");
    Label1->SetBounds(8, 8, 200, 16);
    ListBox1 = new ListBox(this, "ListBox1");
    ListBox1->SetBounds(8, 26, 200, 120);
    GroupBox1 = new GroupBox(this, "GroupBox1", "Параметры, гипотеза H1");
    GroupBox1->SetBounds(8, 154, 200, 180);
    ValueListEditor1 = new ValueListEditor(GroupBox1, "ValueListEditor1");
    ValueListEditor1->SetBounds(8, 20, 184, 152);
    ValueListEditor1->SetTitleCaptions("Параметр", "Значение");
    ValueListEditor1->SetColWidth(0, 60);
    ValueListEditor1->SetColWidth(1, 63);
    // One title row and one data row. FormShow writes the first parameter into that data row and
    // inserts rows for the others only.
    ValueListEditor1->SetRowCount(2);

    GroupBox2 = new GroupBox(this, "GroupBox2", "Параметры моделирования");
    GroupBox2->SetBounds(216, 8, 256, 132);
    // The result is the height at which the next row starts; the hypothesis label and box are
    // placed there by hand.
    const int top = modelsui::AddSpinRows(GroupBox2, {
        {&Label2, "Label2", "Количество выборок", &CSpinEdit1, "CSpinEdit1", 2000, 1, 100},
        {&Label3, "Label3", "Объем выборки", &CSpinEdit2, "CSpinEdit2", 100, 1, 10},
        {&Label4, "Label4", "Начальное значение ГСЧ", &CSpinEdit3, "CSpinEdit3", 100, 5, 1},
    }, 20, {150, 160, 88});
    Label5 = new Label(GroupBox2, "Label5", "Верная гипотеза");
    Label5->SetBounds(8, top + 4, 150, 16);
    ComboBox4 = new ComboBox(GroupBox2, "ComboBox4", ComboStyle::DropDownList);
    ComboBox4->SetBounds(160, top, 88, 22);
    // The index is sent as the hypothesis, 0 for H0 and 1 for H1, so the order of these two items
    // matters.
    ComboBox4->AddItem("H0");
    ComboBox4->AddItem("H1");
    ComboBox4->SetItemIndex(0);

    Label6 = new Label(this, "Label6", "Метод оценивания");
    Label6->SetBounds(216, 148, 200, 16);
    ComboBox1 = new ComboBox(this, "ComboBox1", ComboStyle::DropDownList);
    ComboBox1->SetBounds(216, 166, 256, 22);
    // The position in kMethods is what Button1Click sends as the method, so the order must be
    // kept.
    for (const EstimationMethod& method : SEM_Manager::kMethods) ComboBox1->AddItem(method.caption);
    ComboBox1->SetItemIndex(0);
    Label10 = new Label(this, "Label10", "xi1:");
    Label10->SetBounds(216, 198, 30, 16);
    Edit2 = new toolkit::Edit(this, "Edit2");
    Edit2->SetBounds(248, 194, 80, 22);
    Edit2->SetText("1");
    Label11 = new Label(this, "Label11", "xi2");
    Label11->SetBounds(360, 198, 30, 16);
    Edit3 = new toolkit::Edit(this, "Edit3");
    Edit3->SetBounds(392, 194, 80, 22);
    Edit3->SetText("1");
    CheckBox1 = new CheckBox(this, "CheckBox1", "Оценить сначала структурные параметры");
    CheckBox1->SetBounds(216, 224, 256, 18);
    // Choices only: a typed text would name no equation or parameter.
    Label7 = new Label(this, "Label7", "Номер уравнения");
    Label7->SetBounds(216, 254, 140, 16);
    ComboBox2 = new ComboBox(this, "ComboBox2", ComboStyle::DropDownList);
    ComboBox2->SetBounds(360, 250, 112, 22);
    Label8 = new Label(this, "Label8", "Параметр");
    Label8->SetBounds(216, 282, 140, 16);
    ComboBox3 = new ComboBox(this, "ComboBox3", ComboStyle::DropDownList);
    ComboBox3->SetBounds(360, 278, 112, 22);
    Label9 = new Label(this, "Label9", "Глубина прогноза");
    Label9->SetBounds(216, 310, 140, 16);
    Edit1 = new toolkit::Edit(this, "Edit1");
    Edit1->SetBounds(360, 306, 112, 22);

    SpeedButton1 = new PictureButton(this, "SpeedButton1", "Параметры");
    SpeedButton1->SetBounds(8, 344, 100, 27);
    SpeedButton1->SetHint("Ввод значений параметров");
    Button1 = new Button(this, "Button1", "Моделировать");
    Button1->SetBounds(274, 344, 110, 27);
    Button2 = new Button(this, "Button2", "Отмена");
    Button2->SetCancel(true);
    Button2->SetBounds(392, 344, 80, 27);
    Button2->SetModalResult(mrCancel);
    CGauge1 = new ProgressBar(this, "CGauge1");
    CGauge1->SetBounds(8, 378, 464, 14);
    Outcome = new Label(this, "Outcome");
    Outcome->SetBounds(8, 396, 464, 16);

    // The group boxes stand for the grid, the spin edits and the hypothesis box inside them.
    // Button2 is left out, since it has to answer during a run.
    run_ = std::make_unique<modelsui::StudyRun>(
        CGauge1, std::vector<Control*>{ListBox1, GroupBox1, GroupBox2, ComboBox1, Edit2, Edit3, CheckBox1,
                                       ComboBox2, ComboBox3, Edit1, SpeedButton1, Button1});
    // A run in progress stops first; the window closes when it has.
    OnClose = [this](CloseAction& action) {
        if (run_->Running()) {
            run_->Cancel();
            action = CloseAction::None;
            return;
        }
        // Reached only when the window may really close. Clearing the rows on a refused close
        // would set count_ to 0, and a later run would then send an empty set of H1 values.
        FormClose();
    };
    ListBox1->OnClick = [this] { ListBox1Click(); };
    Button1->OnClick = [this] { Button1Click(); };
    Button2->OnClick = [this] { run_->Cancel(); };
    SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
    OnShow = [this] { FormShow(); };
    FinishCreate();
}

// Stands here because the header only declares StudyRun, and unique_ptr needs the whole type to
// delete it.
TFormModStat::~TFormModStat() = default;

void TFormModStat::Open(Form* owner) {
    TFormModStat form(owner);
    form.ShowModal();
}

// Every control that ListBox1Click can enable has to be in this list; one left out would stay
// enabled after another statistic is chosen.
std::vector<Control*> TFormModStat::KeyedInputs() const {
    return {ComboBox1, Edit2,    Edit3, CSpinEdit1, CSpinEdit3, CSpinEdit2,
            ComboBox4, ValueListEditor1, Edit1, ComboBox2, ComboBox3, CheckBox1};
}

void TFormModStat::FormShow() {
    count_ = 0;
    const SEM* model = SEM_Manager::Instance()->CurrentModel();
    ComboBox2->Clear();
    ComboBox3->Clear();
    if (model) {
        const std::vector<std::string> names = model->ParameterNames();
        const std::vector<double> values = model->ParameterValues();
        // Names and values are parallel, and the grid rows keep the model's order: parameter r
        // stands in row r + 1. Button1Click relies on this when it gathers the H1 values without
        // looking at names.
        for (std::size_t r = 0; r < names.size(); ++r) {
            // This text is parsed back at the run, so an untouched row gives the model's
            // coefficient to the precision shown.
            const std::string value = FormatGeneral(values[r]);
            if (r == 0) {
                ValueListEditor1->SetCells(0, 1, names[r]);
                ValueListEditor1->SetCells(1, 1, value);
            } else {
                ValueListEditor1->InsertRow(names[r], value, true);
            }
            ++count_;
        }
        // Equations are numbered from 1, so item "1" has index 0; Button1Click adds the 1 back.
        for (int i = 1; i <= model->EndogenousCount(); ++i) ComboBox2->AddItem(std::to_string(i));
        for (const std::string& name : names) ComboBox3->AddItem(name);
    }
    ComboBox4->SetItemIndex(0);
    // An empty list gets -1, no selection, as index 0 would name no item.
    ComboBox2->SetItemIndex(ComboBox2->Count() > 0 ? 0 : -1);
    ComboBox3->SetItemIndex(ComboBox3->Count() > 0 ? 0 : -1);
    Edit1->SetText("1");
    ListBox1->Clear();
    const StatManager& statistics = StatManager::Instance();
    // StatManager counts from 1 as well. The caption shown is also the key by which Find gets the
    // statistic back, so it must be added unchanged.
    for (int i = 1; i <= statistics.Count(); ++i) ListBox1->AddItem(statistics.Caption(i));
    for (Control* input : KeyedInputs()) input->SetEnabled(false);
}

void TFormModStat::FormClose() {
    // Deletes from the top and stops at one data row, the one FormShow writes into first. With
    // three parameters two rows go and the third remains, to be overwritten at the next showing.
    for (int r = 0; r < count_ && ValueListEditor1->DataRows() > 1; ++r) ValueListEditor1->DeleteRow(1);
    count_ = 0;
}

void TFormModStat::ListBox1Click() {
    // Everything goes off first, so nothing stays enabled from the statistic chosen before.
    // Without a selection, or with a caption that Find does not know, it remains so.
    for (Control* input : KeyedInputs()) input->SetEnabled(false);
    const int row = ListBox1->ItemIndex();
    const StatBase* statistic = row < 0 ? nullptr : StatManager::Instance().Find(ListBox1->ItemText(row));
    if (!statistic) return;
    // One key may open several inputs, and a key not named below opens none. Keys "n" and "Gyp",
    // for example, enable the sample size, the hypothesis box and the grid. "N" and "n" are
    // different keys: the number of samples and the size of each.
    for (const std::string& key : statistic->Keys()) {
        std::vector<Control*> enabled;
        if (key == "Method") enabled = {ComboBox1, Edit2, Edit3};
        else if (key == "N") enabled = {CSpinEdit1};
        else if (key == "GSCH") enabled = {CSpinEdit3};
        else if (key == "n") enabled = {CSpinEdit2};
        else if (key == "Gyp") enabled = {ComboBox4, ValueListEditor1};
        else if (key == ParamKey::tau)
            enabled = {Edit1};
        else if (key == ParamKey::num_eq)
            enabled = {ComboBox2};
        else if (key == ParamKey::num_param)
            enabled = {ComboBox3};
        else if (key == "ReduceForm") enabled = {CheckBox1};
        for (Control* input : enabled) input->SetEnabled(true);
    }
}

void TFormModStat::SpeedButton1Click() {
    modelsui::RunGuarded("Возникла ошибка", [this] { TFormParameter::Open(this); });
}

void TFormModStat::Button1Click() {
    if (run_->Running()) return;
    // Clears the line of the previous run, so that a failed run does not leave old counts on show.
    Outcome->SetCaption(std::string());
    // Lives outside the guarded block because the summary is built from it after the run.
    StatisticSimulationOutcome outcome;
    const bool done = modelsui::RunGuarded("Ошибка моделирования", [&] {
        const SEM* model = SEM_Manager::Instance()->CurrentModel();
        const int row = ListBox1->ItemIndex();
        // Thrown, not returned, so that RunGuarded reports it and done becomes false.
        if (!model || row < 0) throw ModelError();
        TraceMessage("Моделирование выборки статистики для модели " + model->Name());
        // The range is the number of samples asked for, set anew at each start.
        CGauge1->SetRange(0, CSpinEdit1->Value());
        CGauge1->SetPosition(0);
        // Every input is read, used by the statistic or not.
        std::vector<double> alternative;
        // Rows 1 to count_ are the data rows; row 0 holds the titles. The values are read under H0
        // too, so an unreadable cell stops the run there as well.
        for (int r = 1; r <= count_; ++r) alternative.push_back(ParseReal(ValueListEditor1->Value(r)));
        const double xi1 = ParseReal(Edit2->Text());
        const double xi2 = ParseReal(Edit3->Text());
        const StatBase* statistic = StatManager::Instance().Find(ListBox1->ItemText(row));
        const int tau = ParseInteger(Edit1->Text());
        const int N = CSpinEdit1->Value();
        const int n = CSpinEdit2->Value();
        const int seed = CSpinEdit3->Value();
        const int hypothesis = ComboBox4->ItemIndex();
        const int method = ComboBox1->ItemIndex();
        // Back from list index to a number counted from 1: the second item gives 2, and an empty
        // list, with index -1, gives 0.
        const int equation = ComboBox2->ItemIndex() + 1;
        const int parameter = ComboBox3->ItemIndex() + 1;
        // Negated, because the box asks for the structural parameters first; unticked means the
        // reduced form directly.
        const bool reducedForm = !CheckBox1->Checked();
        // References to locals are captured, outcome among them, so Run must finish with this
        // lambda before returning. The lambda can be called only once per start, as it moves
        // alternative away.
        run_->Run([&](const SEM::StudyProgress& progress) {
            // The status bar follows by whole percents, not by replicate.
            int shown = -1;
            const StatisticSimulationProgress report = [&](int done, int total) {
                // The 64-bit factor keeps 100 * done from overflowing an int. With 2000
                // replicates, 19 done gives 0 and 20 gives 1, so the text changes once in 20
                // steps. A total of 0 counts as 100 and avoids dividing by zero.
                const int percent = total > 0 ? static_cast<int>(100LL * done / total) : 100;
                // shown starts at -1, which no percentage equals, so the first call writes its
                // text even at 0 %.
                if (percent != shown) {
                    shown = percent;
                    SetStatusText("Моделирование статистики: " + std::to_string(percent) + " %");
                }
                // Called for each replicate, whether or not the text changed, and its result is
                // handed back to the simulation; skipping it on unchanged percents would hold up
                // the bar and the answer to a cancel.
                return progress(done, total);
            };
            outcome = SimulateStatisticSample(statistic, *model, modelsui::ModelsFolder(), N, n, seed, hypothesis,
                                              method, xi1, xi2, equation, parameter, tau, std::move(alternative),
                                              reducedForm, report);
        });
    });
    // From here the clean-up runs after a failure too, since RunGuarded returns false and does not
    // let the error through.
    SetStatusText(std::string());
    // The run gave every input back; those the statistic does not use go off again.
    ListBox1Click();
    CGauge1->SetPosition(0);
    if (!done) return;
    // A cancelled run that returns its outcome is still summed up: 150 values and 3 failures give
    // "Прервано. Записано значений: 150, не удалось повторений: 3".
    const std::string line = std::string(outcome.cancelled ? "Прервано. " : "") +
                             "Записано значений: " + std::to_string(outcome.written) +
                             ", не удалось повторений: " + std::to_string(outcome.failed);
    Outcome->SetCaption(line);
    // Where the values went, on pointing at the line.
    Outcome->SetHint(outcome.path);
    // The log line carries the path in full, as the window shows it only as a hint.
    Logger::Instance()->Log(line + " (" + outcome.path + ")");
}
