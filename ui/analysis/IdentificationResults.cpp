/*
 * Shows the p-value and statistic of every law and criterion pair in a grid sorted by p-value, and
 * tests checked pairs again by simulation. cells_, checked_ and simulators_ share the index law *
 * criteria_ + criterion, which sorting does not change; order_ alone maps screen positions to
 * laws. SimulateBtnClick starts a simulator per checked cell under an event name that encodes the
 * cell, and Handle decodes that name on completion and replaces the result. SetResults and
 * SetOptions must both have been called before a simulation can start.
 */
#include "ui/analysis/IdentificationResults.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include "core/Log.h"
#include "core/NumberFormat.h"
#include "core/TextUtils.h"
#include "core/ValueText.h"
#include "criteria/framework/CriterionBase.h"
#include "criteria/framework/GoodnessOfFitReport.h"
#include "criteria/framework/TestingResult.h"
#include "distributions/Distribution.h"
#include "params/GroupingSettings.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "params/StatOpt.h"
#include "samples/Sample.h"
#include "tasks/TaskSimulator.h"
#include "transforms/Transform.h"
#include "transforms/TransformManager.h"
#include "ui/analysis/IdentificationSimDialog.h"
#include "ui/shell/GridUtils.h"
#include "ui/shell/SelectByObject.h"
#include "ui/shell/SimulationRefusal.h"
#include "ui/shell/TransformParametersForm.h"
#include "ui/toolkit/Containers.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/GuiThread.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/Menus.h"
#include "ui/toolkit/StandardControls.h"

using namespace toolkit;

namespace analysisui {

namespace {

// SimulationEventName writes this prefix and ParseSimulationEventName requires it, so both follow
// a change made here.
constexpr char kEventPrefix[] = "IdentificationResults[";
// The narrowest column that shows a value and a cell's box side by side.
constexpr int kBoxColumnWidth = 120;

// Every results window gets a number of its own for its event names.
std::atomic<int> g_windows{0};

// Reads decimal digits from position at and moves at past them; false when there is none. Nine
// digits at most are taken, so the largest value, 999999999, fits an int. A tenth digit stays
// unread and then fails the caller's separator test.
bool ReadNumber(const std::string& text, std::size_t& at, int& value) {
    const std::size_t start = at;
    long long v = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - start < 9) v = v * 10 + (text[at++] - '0');
    value = static_cast<int>(v);
    return at > start;
}

}  // namespace

// Layout 2 lists the criteria down the rows with one column each for statistic and p-value. Layout
// 0 puts laws in rows with two columns per criterion, and layout 1 is its transpose, which keeps
// the longer list vertical when there are more laws than criteria. So 5 laws and 3 criteria give
// layout 0 with 6 rows and 7 columns. A single law is tested first and gets layout 2 even with one
// criterion.
int ResultsLayout(int laws, int criteria) {
    if (laws == 1) return 2;
    return laws >= criteria ? 0 : 1;
}

// Law 2, criterion 0 in window 5 gives "IdentificationResults[2,0]5". The window number keeps the
// same cell of two open windows apart.
std::string SimulationEventName(int law, int criterion, int window) {
    return kEventPrefix + ToString(law) + "," + ToString(criterion) + "]" + ToString(window);
}

// The inverse of SimulationEventName, except that the window number after the bracket is not read.
// The numbers are not compared with any table size, so the caller must do that before indexing. On
// false, law or criterion may already have been overwritten.
bool ParseSimulationEventName(const std::string& name, int& law, int& criterion) {
    const std::string prefix = kEventPrefix;
    if (name.compare(0, prefix.size(), prefix) != 0) return false;
    std::size_t at = prefix.size();
    // The increment steps over the comma, so the second number is read from right behind it.
    if (!ReadNumber(name, at, law) || at >= name.size() || name[at++] != ',') return false;
    if (!ReadNumber(name, at, criterion) || at >= name.size() || name[at] != ']') return false;
    return true;
}

// A missing or failed result counts as -1, below every p-value, so such laws come last in
// descending order and first in ascending. For p-values 0.2, failed and 0.7 the descending order
// is laws 2, 0, 1. The stable sort leaves laws with equal p-values in their given order.
std::vector<std::pair<double, int>> OrderLaws(const std::vector<TestingResult*>& cells, int laws, int criteria,
                                              int c, bool descending) {
    std::vector<std::pair<double, int>> order;
    for (int l = 0; l < laws; ++l) {
        const TestingResult* r = cells[static_cast<std::size_t>(l * criteria + c)];
        order.emplace_back(!r || r->failed ? -1.0 : r->pValue, l);
    }
    std::stable_sort(order.begin(), order.end(), [descending](const auto& a, const auto& b) {
        return descending ? a.first > b.first : a.first < b.first;
    });
    return order;
}

}  // namespace analysisui

using analysisui::kBoxColumnWidth;
using analysisui::ResultsLayout;

TIdentificationResultsForm::TIdentificationResultsForm(Form* owner) : Form("IdentificationResultsForm", owner) {
    number_ = ++analysisui::g_windows;
    SetCaption("Идентификация");
    SetPosition(FormPosition::OwnerFormCenter);
    SetFont("MS Sans Serif", 8);
    SetClientSize(640, 538);
    // No button closes the window: Esc does, from any of its controls.
    SetKeyPreview(true);
    OnKeyDown = [this](int& key, int shift) {
        if (key == vkEscape && shift == 0) {
            key = 0;
            Close();
        }
    };

    BottomPanel = new Panel(this, "BottomPanel");
    BottomPanel->SetHeight(70);
    BottomPanel->SetAlign(Align::Bottom);
    SimulateBtn = new Button(BottomPanel, "SimulateBtn", "Моделировать выбранные");
    SimulateBtn->SetBounds(8, 8, 160, 25);
    SimulateBtn->OnClick = [this] { SimulateBtnClick(); };
    SelectAllBtn = new Button(BottomPanel, "SelectAllBtn", "Выбрать все");
    SelectAllBtn->SetBounds(176, 8, 100, 25);
    SelectAllBtn->OnClick = [this] { CheckFailedCells(true); };
    DeselectAllBtn = new Button(BottomPanel, "DeselectAllBtn", "Снять выделение");
    DeselectAllBtn->SetBounds(284, 8, 110, 25);
    DeselectAllBtn->OnClick = [this] { CheckFailedCells(false); };
    VolumeLabel = new Label(BottomPanel, "VolumeLabel", "Объем моделирования:");
    VolumeLabel->SetBounds(404, 12, 130, 16);
    SimulationVolume = new Edit(BottomPanel, "SimulationVolume");
    SimulationVolume->SetBounds(536, 9, 94, 22);
    SimulationVolume->SetText("1000");
    UseTransform = new CheckBox(BottomPanel, "UseTransform", "Использовать преобразование");
    UseTransform->SetBounds(8, 42, 200, 18);
    UseTransform->OnClick = [this] { UseTransformClick(); };
    TransformList = new ComboBox(BottomPanel, "TransformList");
    TransformList->SetBounds(212, 40, 300, 22);
    TransformList->SetHint("Преобразование");
    TransformList->SetEnabled(false);
    TransformList->OnChange = [this] { TransformListChange(); };
    ChangeTransformParam = new Button(BottomPanel, "ChangeTransformParam", "...");
    ChangeTransformParam->SetBounds(518, 39, 30, 24);
    ChangeTransformParam->SetEnabled(false);
    ChangeTransformParam->OnClick = [this] { ChangeTransformParamClick(); };

    grid = new StringGrid(this, "grid");
    grid->SetAlign(Align::Client);
    grid->SetFixedCols(0);
    grid->SetFixedRows(1);
    grid->SetDefaultColWidth(128);
    grid->SetRangeSelect(true);
    grid->OnMouseUp = [this](int button, int shift, int x, int y) { gridMouseUp(button, shift, x, y); };
    PMenuStrGrid = new PopupMenu(this, "PMenuStrGrid");
    PMenuStrGrid->Add("CopyItem", "Копировать", [this] { shellui::GridCopy(*grid); });
    PMenuStrGrid->Add("CopyTransItem", "Копировать трансп.", [this] { shellui::GridCopyTransposed(*grid); });
    grid->SetPopupMenu(PMenuStrGrid);

    OnActivate = [this] { FormActivate(); };
    OnClose = [this](CloseAction& action) { FormClose(action); };
    FinishCreate();
}

// The names are unregistered first, so that no completion is delivered to a window being
// destroyed. Then the simulators still held and the window's own result copies are freed; the
// samples, criteria and laws belong to the caller and are left alone.
TIdentificationResultsForm::~TIdentificationResultsForm() {
    for (const std::string& name : pending_) EventDispatcher::Instance()->Unregister(name);
    pending_.clear();
    FreeSimulators();
    for (TestingResult* r : cells_) delete r;
}

void TIdentificationResultsForm::FreeSimulators() {
    // A running simulator stops waiting for its chain, which ends alone.
    for (TaskSimulator*& s : simulators_) {
        delete s;
        s = nullptr;
    }
}

// Null for indices outside the table. WriteCell and ShowBoxes use the result untested because
// their indices come from loops over the table or from BoxCell, which checks them.
const TestingResult* TIdentificationResultsForm::Cell(int law, int criterion) const {
    if (law < 0 || law >= laws_ || criterion < 0 || criterion >= criteria_) return nullptr;
    return cells_[static_cast<std::size_t>(law * criteria_ + criterion)];
}

CheckBox* TIdentificationResultsForm::CellBox(int col, int row) const {
    for (const Box& b : boxes_)
        if (b.col == col && b.row == row) return b.box;
    return nullptr;
}

void TIdentificationResultsForm::SetResults(const std::vector<TestingResult*>& results,
                                            const std::vector<Sample*>& samples,
                                            const std::vector<CriterionBase*>& criteria,
                                            const std::vector<Distribution*>& laws) {
    // The grid keeps the boxes it places: the window is set up once.
    if (!boxes_.empty()) return;
    // These three lists hold the caller's pointers, which must stay valid while the window is in
    // use; only the results are copied.
    samples_ = samples;
    criteriaList_ = criteria;
    lawList_ = laws;
    laws_ = static_cast<int>(laws.size());
    criteria_ = static_cast<int>(criteria.size());
    layout_ = ResultsLayout(laws_, criteria_);
    for (TestingResult* r : cells_) delete r;
    // Laws are the outer index: with 3 criteria, law 2 and criterion 1 are at 2 * 3 + 1 = 7.
    cells_.assign(static_cast<std::size_t>(laws_ * criteria_), nullptr);
    // The window needs copies of its own because Handle deletes a cell's result when a simulated
    // one replaces it. A short results list leaves nulls here, which the next loop fills, so later
    // code can read any cell without a null test.
    for (std::size_t i = 0; i < cells_.size() && i < results.size(); ++i)
        cells_[i] = results[i] ? new TestingResult(*results[i]) : nullptr;
    // A pair the batch gave nothing for is shown as failed.
    for (TestingResult*& r : cells_)
        if (!r) r = NewUncomputedResult();
    checked_.assign(cells_.size(), 0);
    simulators_.assign(cells_.size(), nullptr);

    switch (layout_) {
    case 0:
        grid->SetColCount(2 * criteria_ + 1);
        grid->SetRowCount(laws_ + 1);
        break;
    case 1:
        grid->SetColCount(laws_ + 1);
        grid->SetRowCount(2 * criteria_ + 1);
        break;
    default:
        grid->SetColCount(3);
        grid->SetRowCount(criteria_ + 1);
        break;
    }
    const int initial[] = {128, 70, 68, 67, 63};
    for (int c = 0; c < grid->ColCount(); ++c) grid->SetColWidth(c, c < 5 ? initial[c] : 128);
    // The laws start in their given order; RebuildGrid(1) at the end sorts them by the first
    // criterion.
    order_.clear();
    for (int l = 0; l < laws_; ++l) order_.emplace_back(0.0, l);

    for (int c = 0; c < criteria_; ++c) {
        const std::string name = criteria[static_cast<std::size_t>(c)]->info.name;
        const std::string p = "p " + name, s = "S " + name;
        if (layout_ == 0) {
            grid->SetCells(2 * c + 1, 0, p);
            // Room for the value beside the box in the middle of the cell.
            grid->SetColWidth(2 * c + 1, std::max(grid->TextWidth(p) + 5, kBoxColumnWidth));
            grid->SetCells(2 * c + 2, 0, s);
            grid->SetColWidth(2 * c + 2, grid->TextWidth(s) + 5);
        } else if (layout_ == 1) {
            grid->SetCells(0, 2 * c + 1, p);
            grid->SetCells(0, 2 * c + 2, s);
            for (const std::string& text : {p, s})
                if (grid->ColWidth(0) < grid->TextWidth(text) + 5) grid->SetColWidth(0, grid->TextWidth(text) + 5);
        }
    }
    if (layout_ == 2) {
        grid->SetCells(1, 0, "Статистика");
        grid->SetColWidth(1, std::max(2 * grid->TextWidth("Статистика") + 5, kBoxColumnWidth + 30));
        grid->SetCells(2, 0, "p-value");
        grid->SetColWidth(2, 2 * grid->TextWidth("p-value") + 5);
        int widest = grid->ColWidth(0);
        for (CriterionBase* c : criteria) widest = std::max(widest, grid->TextWidth(c->info.name) + 5);
        grid->SetColWidth(0, widest);
    }

    // One box over every cell that carries one; its cell stays, the law
    // shown there changes with the order.
    auto addBox = [this](int col, int row) {
        CheckBox* box = grid->AddCellCheckBox(col, row, "Box" + ToString(col) + "_" + ToString(row));
        box->SetColor(grid->GetColor());
        box->OnClick = [this, col, row] { BoxClick(col, row); };
        boxes_.push_back({col, row, box});
    };
    // With several laws the boxes sit on the p-value cells, at odd columns or rows 2c + 1; in
    // layout 2 they sit on the statistic cells in column 1. BoxCell reverses this arithmetic, so
    // the two have to change together.
    if (layout_ == 0) {
        for (int c = 0; c < criteria_; ++c)
            for (int p = 0; p < laws_; ++p) addBox(2 * c + 1, p + 1);
    } else if (layout_ == 1) {
        for (int c = 0; c < criteria_; ++c)
            for (int p = 0; p < laws_; ++p) addBox(p + 1, 2 * c + 1);
    } else {
        for (int c = 0; c < criteria_; ++c) addBox(1, c + 1);
    }
    RebuildGrid(1);
}

// Keeps the pointers without copying, so the objects must outlive the last start of a simulation.
// Without a request SimulateBtnClick does nothing; null options are replaced there by a default
// StatOpt, and null grouping settings are not passed on.
void TIdentificationResultsForm::SetOptions(const StatOpt* options, const ParametersSet* request,
                                            const GroupingSettings* grouping) {
    options_ = options;
    request_ = request;
    grouping_ = grouping;
}

void TIdentificationResultsForm::SortLaws(int criterion, bool descending) {
    if (criterion < 0 || criterion >= criteria_) return;
    order_ = analysisui::OrderLaws(cells_, laws_, criteria_, criterion, descending);
}

// Finds where a law now stands on screen: with the order 2, 0, 1, law 0 is at position 1.
int TIdentificationResultsForm::PositionOf(int law) const {
    for (std::size_t p = 0; p < order_.size(); ++p)
        if (order_[p].second == law) return static_cast<int>(p);
    return law;
}

// position says where to write and law what to read, since the two differ once the laws are
// sorted. The caller picks the p-value's precision: Handle writes six decimals, and the next
// RebuildGrid writes the cell again with three.
void TIdentificationResultsForm::WriteCell(int position, int law, int c, const char* pFormat) {
    const TestingResult* r = Cell(law, c);
    std::string pText, sText;
    if (r->failed) {
        // A failed test has no numbers to show, so both of its cells carry the message.
        pText = sText = r->message;
    } else {
        pText = FormatValue(pFormat, r->pValue);
        sText = FormatValue("%.8f", r->statistic.left, IsStatisticComputed(r->statistic));
    }
    // A fit whose search fell short says so beside what it gave.
    if (!r->failed && !r->message.empty()) pText += " (" + r->message + ")";
    switch (layout_) {
    case 0:
        grid->SetCells(2 * c + 1, position + 1, pText);
        grid->SetCells(2 * c + 2, position + 1, sText);
        break;
    case 1:
        grid->SetCells(position + 1, 2 * c + 1, pText);
        grid->SetCells(position + 1, 2 * c + 2, sText);
        break;
    default:
        grid->SetCells(1, c + 1, sText);
        grid->SetCells(2, c + 1, pText);
        break;
    }
}

void TIdentificationResultsForm::RebuildGrid(int line) {
    if (line < 1 || (line - 1) % 2 != 0 || criteria_ == 0) return;
    // A newly chosen line starts with the largest p-value first.
    if (line != sortLine_) {
        sortLine_ = line;
        descending_ = true;
    }
    SortLaws((line - 1) / 2, descending_);
    // Turned over after sorting, so descending_ holds the direction for the next call on this
    // line, not the one now shown.
    descending_ = !descending_;
    for (int p = 0; p < laws_; ++p) {
        const std::string name = lawList_[static_cast<std::size_t>(LawAt(p))]->GetName(0);
        if (layout_ == 0) grid->SetCells(0, p + 1, name);
        if (layout_ == 1) grid->SetCells(p + 1, 0, name);
    }
    if (layout_ == 2)
        for (int c = 0; c < criteria_; ++c) grid->SetCells(0, c + 1, criteriaList_[static_cast<std::size_t>(c)]->info.name);
    for (int p = 0; p < laws_; ++p)
        for (int c = 0; c < criteria_; ++c) WriteCell(p, LawAt(p), c, "%.3f");
    // Each box keeps its cell while the law under it may have changed, so its caption and mark
    // have to be loaded again.
    ShowBoxes();
}

// Maps a grid cell to the pair whose box it carries; false for headings and for cells without a
// box. In layout 0, column 5 and row 2 give criterion 2 and position 1, and order_ then tells
// which law stands there. On false, law is left untouched, but criterion may have been set.
bool TIdentificationResultsForm::BoxCell(int col, int row, int& law, int& criterion) const {
    int position = 0;
    if (layout_ == 0) {
        if (col < 1 || col % 2 == 0 || row < 1) return false;
        criterion = (col - 1) / 2;
        position = row - 1;
    } else if (layout_ == 1) {
        if (row < 1 || row % 2 == 0 || col < 1) return false;
        criterion = (row - 1) / 2;
        position = col - 1;
    } else {
        if (col != 1 || row < 1) return false;
        criterion = row - 1;
        position = 0;
    }
    if (position >= laws_ || criterion >= criteria_) return false;
    law = LawAt(position);
    return true;
}

void TIdentificationResultsForm::ShowBoxes() {
    // BoxClick returns at once while this is set, so marks written by the loop are not taken for
    // the user's clicks.
    writingBoxes_ = true;
    for (const Box& b : boxes_) {
        int law = 0, c = 0;
        if (!BoxCell(b.col, b.row, law, c)) continue;
        const TestingResult* r = Cell(law, c);
        std::string text;
        if (r->failed)
            text = r->message;
        else
            text = layout_ == 2 ? FormatValue("%.6f", r->statistic.left, IsStatisticComputed(r->statistic))
                                : FormatValue("%.6f", r->pValue);
        if (!r->failed && !r->message.empty()) text += " (" + r->message + ")";
        b.box->SetCaption(text);
        b.box->SetHint(text);
        b.box->SetChecked(checked_[static_cast<std::size_t>(law * criteria_ + c)] != 0);
    }
    writingBoxes_ = false;
    grid->PlaceCheckBoxes();
}

void TIdentificationResultsForm::BoxClick(int col, int row) {
    if (writingBoxes_) return;
    int law = 0, c = 0;
    if (!BoxCell(col, row, law, c)) return;
    // The mark is stored by law and criterion, not by screen position, so it follows its pair when
    // the laws are sorted again.
    if (CheckBox* box = CellBox(col, row)) checked_[static_cast<std::size_t>(law * criteria_ + c)] = box->Checked();
}

// Touches failed cells alone: a mark the user put on a computed cell stays, whether on is true or
// false.
void TIdentificationResultsForm::CheckFailedCells(bool on) {
    for (std::size_t i = 0; i < cells_.size(); ++i)
        if (cells_[i]->failed) checked_[i] = on ? 1 : 0;
    ShowBoxes();
}

void TIdentificationResultsForm::gridMouseUp(int button, int, int x, int y) {
    if (button != 0) return;
    int col = 0, row = 0;
    if (!grid->MouseToCell(x, y, col, row)) return;
    // The heading's own column or row number is the line RebuildGrid expects. Layout 2 has a
    // single law and so nothing to sort.
    if (layout_ == 0 && row == 0 && col > 0) RebuildGrid(col);
    if (layout_ == 1 && col == 0 && row > 0) RebuildGrid(row);
}

void TIdentificationResultsForm::FormActivate() {
    const bool anyFailed = std::any_of(cells_.begin(), cells_.end(), [](TestingResult* r) { return r->failed; });
    if (anyFailed) {
        // The answer is kept outside the block so that the dialog is destroyed before any
        // simulation starts.
        int answer = mrNone;
        {
            TIdentificationSimDialog dialog(this);
            answer = dialog.ShowModal();
        }
        if (answer == TIdentificationSimDialog::kStart) {
            SimulateBtn->SetEnabled(false);
            SelectAllBtn->SetEnabled(false);
            // Only a completion enables them again: when nothing starts (a
            // volume that is no positive number, refused or thrown) none
            // will come.
            struct EnableIfIdle {
                TIdentificationResultsForm& form;
                ~EnableIfIdle() {
                    // A name in pending_ means a simulation is under way, and Handle enables the
                    // buttons when it completes.
                    if (!form.pending_.empty()) return;
                    form.SimulateBtn->SetEnabled(true);
                    form.SelectAllBtn->SetEnabled(true);
                }
            } enableIfIdle{*this};
            CheckFailedCells(true);
            SimulateBtnClick();
        } else if (answer == TIdentificationSimDialog::kChoose) {
            CheckFailedCells(true);
        }
    }
    // Filled afresh on each activation, so the list follows the transforms now registered.
    TransformList->Clear();
    TransformManagerImpl* transforms = TransformManagerImpl::Instance();
    for (auto it = transforms->Begin(); it != transforms->End(); ++it)
        if (it->transform) TransformList->AddItem(it->transform->Name(0), it->transform);
    shellui::SelectComboItemByObject(TransformList, transforms->GetCurrent());
}

void TIdentificationResultsForm::UseTransformClick() {
    TransformList->SetEnabled(UseTransform->Checked());
    ChangeTransformParam->SetEnabled(UseTransform->Checked());
}

void TIdentificationResultsForm::TransformListChange() {
    if (TransformList->ItemIndex() < 0) return;
    // FormActivate stored a Transform pointer with every item, which is what the cast relies on.
    // The choice goes to the registry because SimulateBtnClick clones the registry's current
    // transform.
    TransformManagerImpl::Instance()->SetCurrent(static_cast<Transform*>(TransformList->Object(TransformList->ItemIndex())));
}

void TIdentificationResultsForm::ChangeTransformParamClick() {
    shellui::TTransformParametersForm window(this);
    window.ShowModal();
}

void TIdentificationResultsForm::SimulateBtnClick() {
    // Nothing can be simulated before SetOptions has given a request and SetResults a first
    // sample, whose volume is the size of the simulated samples.
    if (!request_ || samples_.empty() || !samples_.front()) return;
    // Read before anything starts: a text that is no number starts nothing.
    const int samples = ParseInteger(SimulationVolume->Text());
    if (samples < 1) {
        MessageBox("Объем моделирования должен быть положительным.", "Ошибка", mbOK | miError);
        return;
    }
    // Every cell's simulator is made and its request checked before any
    // starts: one the generator would refuse (a sample larger than any
    // simulated one) is told at once, and none is started.
    struct Planned {
        int l, c;
        std::unique_ptr<TaskSimulator> simulator;
    };
    std::vector<Planned> planned;
    for (int l = 0; l < laws_; ++l) {
        for (int c = 0; c < criteria_; ++c) {
            const std::size_t cell = static_cast<std::size_t>(l * criteria_ + c);
            // A cell still simulating is not started again: its first
            // result would be thrown away by the second.
            if (!checked_[cell] || simulators_[cell]) continue;
            // Each cell works on its own clone, so removing keys leaves request_ whole for the
            // next cell. The keys dropped here are those whose values the setters below supply for
            // this single pair.
            auto* set = request_->Clone();
            for (const char* key : {ParamKey::DistributionsList, ParamKey::SampleNumber, ParamKey::sampleVolume,
                                    ParamKey::SampleToTestIndex, ParamKey::StatisticOptions})
                set->Remove(key);
            auto simulator = std::make_unique<TaskSimulator>();
            simulator->SetDistributions(new DistributionsList{lawList_[static_cast<std::size_t>(l)]->Clone()});
            simulator->SetSampleVolumes(new std::vector<int>{static_cast<int>(samples_.front()->Volume())});
            simulator->SetSampleNumber(samples);
            simulator->SetCriteria(new CriteriaVector{criteriaList_[static_cast<std::size_t>(c)]->Clone()});
            simulator->SetSampleToTestIndex(0);
            simulator->SetStatisticOptions(options_ ? new StatOpt(*options_) : new StatOpt);
            simulator->SetElementsPerThread(100);
            // Grouping settings are passed only when the request carried some. The key leaves the
            // clone either way, and the window's own settings take its place.
            if (set->Has(ParamKey::GroupingSettings)) {
                if (grouping_) simulator->SetGroupingSettings(new GroupingSettings(*grouping_));
                set->Remove(ParamKey::GroupingSettings);
            }
            if (UseTransform->Checked())
                if (Transform* t = TransformManagerImpl::Instance()->GetCurrent())
                    simulator->SetTransforms(new TransformsList{t->Clone()});
            simulator->SetParametersSet(set);
            // Returning here destroys planned and with it the simulators made so far; no event
            // name has been registered yet.
            if (!shellui::SimulationAccepted(simulator->RequestFault())) return;
            planned.push_back({l, c, std::move(simulator)});
        }
    }
    bool started = false;
    for (Planned& p : planned) {
        const std::string name = analysisui::SimulationEventName(p.l, p.c, number_);
        p.simulator->SetName(name);
        // The name is registered before Start so that even a very quick completion finds its
        // handler. A name already taken skips this cell alone, and its simulator is freed together
        // with planned.
        if (EventDispatcher::Instance()->Register(name, this) != 0) {
            Logger::Instance()->Log("Событие " + name + " уже занято: моделирование не начато");
            continue;
        }
        pending_.push_back(name);
        // Recorded before Start because Handle compares the sender with this entry. From the
        // release below, simulators_ is the owner, and Handle or the destructor deletes the
        // simulator.
        simulators_[static_cast<std::size_t>(p.l * criteria_ + p.c)] = p.simulator.get();
        p.simulator.release()->Start();
        started = true;
    }
    // With nothing started no completion would come to enable the button again, so it is left as
    // it was.
    if (started) SimulateBtn->SetEnabled(false);
}

void TIdentificationResultsForm::Handle(const std::string& event, Task* sender) {
    // The first completion enables the buttons even while other cells are still running;
    // SimulateBtnClick skips those because their simulators_ entry is set.
    SimulateBtn->SetEnabled(true);
    SelectAllBtn->SetEnabled(true);
    int l = 0, c = 0;
    // The parsed numbers become indices below, so a cell outside this window's table is turned
    // away first.
    if (!analysisui::ParseSimulationEventName(event, l, c) || l >= laws_ || c >= criteria_) return;
    const std::size_t cell = static_cast<std::size_t>(l * criteria_ + c);
    auto* simulator = dynamic_cast<TaskSimulator*>(sender);
    std::unique_ptr<ParametersSet> result(simulator ? simulator->GetResult() : nullptr);
    // The name is dropped from pending_ and the dispatcher together, which frees it for another
    // simulation of the same cell.
    pending_.erase(std::remove(pending_.begin(), pending_.end(), event), pending_.end());
    EventDispatcher::Instance()->Unregister(event);
    if (simulator && simulators_[cell] == simulator) {
        // Cleared before the deletion is posted, so the cell can be simulated again and
        // FreeSimulators does not delete the same object twice.
        simulators_[cell] = nullptr;
        // Read: it goes once its own call has returned.
        TheGuiThread().Post([simulator] { delete simulator; });
    }
    checked_[cell] = 0;

    // Points into result, which therefore has to live until the function ends. Each level is
    // tested for being absent or empty, and any gap leaves this null.
    Sample* simulated = nullptr;
    if (result && result->Has(ParamKey::ParametersSetList)) {
        const auto* sets = result->Get(ParamKey::ParametersSetList)->GetParametersSets();
        if (sets && !sets->empty() && sets->front() && sets->front()->Has(ParamKey::ReturnSamplesList)) {
            const auto* list = sets->front()->Get(ParamKey::ReturnSamplesList)->GetSamples();
            if (list && !list->empty()) simulated = list->front();
        }
    }
    CriterionBase* criterion = criteriaList_[static_cast<std::size_t>(c)];
    Distribution* law = lawList_[static_cast<std::size_t>(l)];
    // Without a simulated sample the cell keeps its earlier result; just its mark has been
    // cleared.
    if (!simulated || simulated->Count() == 0) {
        Logger::Instance()->Log("Моделирование статистики " + criterion->info.name + " для закона " + law->GetName(0) +
                                " не дало выборки статистики");
        ShowBoxes();
        return;
    }
    TestingResult* old = cells_[cell];
    TestingResult* fresh = criterion->TestBySimulation(old->statistic, simulated);
    // The decision of an interval statistic keeps no statistic of its own:
    // the cell goes on showing the sample's.
    fresh->statistic = old->statistic;
    // Cloned, not shared, because old is deleted below.
    if (old->fittedLaw) fresh->fittedLaw = old->fittedLaw->Clone();
    // A note on the fit is carried over only between two successful results; the message of a
    // failed test would be wrong beside a fresh p-value.
    if (!fresh->failed && !old->failed) fresh->message = old->message;
    {
        // Held over the whole loop so that the report's lines and the blank line after them stay
        // together among holders of the same lock.
        syscore::AutoLock lock(reportLock_);
        for (const std::string& line : FormatGoodnessOfFitReport(*fresh, *criterion)) Logger::Instance()->Log(line);
        Logger::Instance()->Log("");
    }
    delete old;
    cells_[cell] = fresh;
    // The user may have sorted the grid since the simulation began, so the law's position is
    // looked up now. The new p-value does not move the law; that waits for the next sort.
    WriteCell(PositionOf(l), l, c, "%.6f");
    ShowBoxes();
}

// A closed window takes no more completions. Simulators still running stay in simulators_ until
// the destructor frees them, and the emptied pending_ leaves it no names to unregister.
void TIdentificationResultsForm::FormClose(CloseAction&) {
    for (const std::string& name : pending_) EventDispatcher::Instance()->Unregister(name);
    pending_.clear();
}
