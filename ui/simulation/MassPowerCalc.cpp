/*
 * Computes test power for pairs of statistic samples at the levels in column 0 of a grid and
 * writes the results into column 1. One pair comes from the two combo boxes, or many from the two
 * check lists in a run that adds a memo line for each pair; both ways go through ComputeRows. The
 * four lists hold raw sample pointers in the same order as ids_, and listed_ keeps the registry's
 * change number at the last fill. FollowRegistry compares that number and has to run before a
 * listed pointer is used, since a registry change may have freed the sample.
 */
#include "ui/simulation/MassPowerCalc.h"

#include <algorithm>
#include <vector>

#include "core/NumberFormat.h"
#include "core/TextUtils.h"
#include "samples/Sample.h"
#include "samples/SampleManager.h"
#include "ui/shell/SelectByObject.h"
#include "ui/shell/WindowTable.h"
#include "ui/simulation/PowerShares.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/TextControls.h"

namespace simui {

using namespace toolkit;

namespace {

constexpr int kRows = 10;
constexpr int kCollapsedHeight = 350;
constexpr int kExpandedHeight = 755;
constexpr double kPresetLevels[] = {0.15, 0.1, 0.05, 0.025, 0.01};
constexpr char kUndefined[] = "не опр.";

std::string Number(double value) { return FormatGeneral(value, 6, '.'); }

// Keeps closing and a second run away while the run lets messages through.
class RunFlag {
public:
    // Sets the flag, then disables the controls; the destructor undoes both on each way out of the
    // scope, an exception included. The controls are enabled again without regard to their earlier
    // state, so pass ones that are enabled before the run.
    RunFlag(bool& flag, std::vector<Control*> controls) : flag_(flag), controls_(std::move(controls)) {
        flag_ = true;
        for (Control* c : controls_) c->SetEnabled(false);
    }
    ~RunFlag() {
        flag_ = false;
        for (Control* c : controls_) c->SetEnabled(true);
    }
    RunFlag(const RunFlag&) = delete;
    RunFlag& operator=(const RunFlag&) = delete;

private:
    bool& flag_;
    std::vector<Control*> controls_;
};

const shellui::WindowItemRegistrar registrar("N21", [](Form& main) { OpenMassPowerCalc(&main); });

}  // namespace

TMassPowerCalc::TMassPowerCalc(Form* owner) : Form("MassPowerCalc", owner) {
    SetCaption("Вычисление мощности");
    SetClientSize(613, 322);
    SetBorderStyle(BorderStyle::Single);

    LabelH0 = new Label(this, "LabelH0", "G(S|H0)");
    LabelH0->SetBounds(8, 12, 50, 16);
    SampleListH0 = new ComboBox(this, "SampleListH0");
    SampleListH0->SetBounds(60, 8, 500, 24);
    SampleListH0->SetHelpContext(25);
    LabelH1 = new Label(this, "LabelH1", "G(S|H1)");
    LabelH1->SetBounds(8, 44, 50, 16);
    SampleListH1 = new ComboBox(this, "SampleListH1");
    SampleListH1->SetBounds(60, 40, 500, 24);
    SampleListH1->SetHelpContext(25);
    OpenSamples = new Button(this, "OpenSamples", "...");
    OpenSamples->SetBounds(568, 8, 36, 56);
    OpenSamples->SetHint("Загрузить выборки");
    OpenSamples->OnClick = [this] { OpenSamplesClick(); };
    OpenSamplesDialog = new OpenDialog(this, "OpenSamplesDialog");
    OpenSamplesDialog->Filter = "Выборки в текстовом формате|*.dat|Все файлы|*.*";
    OpenSamplesDialog->MultiSelect = true;

    Table = new StringGrid(this, "Table");
    Table->SetBounds(8, 72, 300, 242);
    Table->SetColCount(2);
    // One header row and ten level rows: the presets fill rows 1 to 5, while rows 6 to 10 start
    // blank and ComputeRows skips them.
    Table->SetRowCount(kRows + 1);
    Table->SetFixedCols(0);
    Table->SetFixedRows(1);
    Table->SetDefaultColWidth(130);
    Table->SetRowHeight(21);
    Table->SetEditing(true);
    Table->SetHelpContext(25);
    Table->SetCells(0, 0, "А");
    Table->SetCells(1, 0, "1-B");
    for (int i = 0; i < 5; ++i) Table->SetCells(0, i + 1, Number(kPresetLevels[i]));

    OneTwoSidedTest = new RadioGroup(this, "OneTwoSidedTest", "Критерий");
    OneTwoSidedTest->SetBounds(320, 72, 180, 96);
    OneTwoSidedTest->AddItem("Правосторонний");
    OneTwoSidedTest->AddItem("Левосторонний");
    OneTwoSidedTest->AddItem("Двусторонний");
    OneTwoSidedTest->SetItemIndex(0);
    SymmetricPoints = new Button(this, "SymmetricPoints", "Симметричные точки");
    SymmetricPoints->SetBounds(320, 180, 180, 27);
    SymmetricPoints->OnClick = [this] { SymmetricPointsClick(); };
    Calculate = new Button(this, "Calculate", "Вычислить");
    Calculate->SetDefault(true);
    Calculate->SetBounds(320, 216, 180, 27);
    Calculate->SetHelpContext(25);
    Calculate->OnClick = [this] { CalculateClick(); };
    ShowMore = new Button(this, "ShowMore", ">");
    ShowMore->SetBounds(576, 287, 28, 27);
    ShowMore->OnClick = [this] { ShowMoreClick(); };

    // The lower part, below the collapsed client area.
    ListH0 = new CheckListBox(this, "ListH0");
    ListH0->SetBounds(8, 330, 296, 200);
    ListH1 = new CheckListBox(this, "ListH1");
    ListH1->SetBounds(308, 330, 296, 200);
    CalcAll = new Button(this, "CalcAll", "Вычислить все");
    CalcAll->SetBounds(8, 536, 140, 27);
    CalcAll->OnClick = [this] { CalcAllClick(); };
    Memo1 = new Memo(this, "Memo1");
    Memo1->SetBounds(8, 570, 596, 150);
    Memo1->SetScrollBars(ScrollBars::Both);
    Memo1->SetWordWrap(false);

    FillLists();
    if (Application* app = Application::Instance()) {
        // The top is placed for the expanded window, 755 / 2 = 377, so that it stays centred when
        // the lower part is opened: a screen 1080 high gives 540 - 377 = 163. The maximum with 0
        // keeps the top left corner on a small screen.
        SetBounds(std::max(0, app->ScreenWidth() / 2 - Width() / 2), std::max(0, app->ScreenHeight() / 2 - 377),
                  Width(), Height());
    }
    OnActivate = [this] { FormActivate(); };
    OnClose = [this](CloseAction& action) { FormClose(action); };
    FinishCreate();
}

void TMassPowerCalc::FillLists() {
    // What was chosen is kept by the registry's numbers of the records: the
    // listed samples may be freed and others registered at their addresses.
    auto id = [this](int i) { return shellui::ListedAt(ids_, i); };
    // Read before anything is cleared: the item indexes are positions in the old ids_, which is
    // emptied below.
    const std::uint64_t h0 = id(SampleListH0->ItemIndex());
    const std::uint64_t h1 = id(SampleListH1->ItemIndex());
    std::vector<std::uint64_t> checked0, checked1;
    for (int i = 0; i < ListH0->Count(); ++i)
        if (ListH0->Checked(i)) checked0.push_back(id(i));
    for (int i = 0; i < ListH1->Count(); ++i)
        if (ListH1->Checked(i)) checked1.push_back(id(i));

    SampleManagerImpl& samples = SampleManagerImpl::Instance();
    SampleListH0->Clear();
    SampleListH1->Clear();
    ListH0->Clear();
    ListH1->Clear();
    ids_.clear();
    int h0Item = -1, h1Item = -1;
    for (auto it = samples.Begin(); it != samples.End(); ++it) {
        const std::string title = it->sample->GetName(0);
        SampleListH0->AddItem(title, it->sample);
        SampleListH1->AddItem(title, it->sample);
        const int i = ListH0->AddItem(title, it->sample);
        ListH1->AddItem(title, it->sample);
        ids_.push_back(it->id);
        auto was = [&](const std::vector<std::uint64_t>& list) {
            return std::find(list.begin(), list.end(), it->id) != list.end();
        };
        ListH0->SetChecked(i, was(checked0));
        ListH1->SetChecked(i, was(checked1));
        if (it->id == h0) h0Item = i;
        if (it->id == h1) h1Item = i;
    }
    // The first fill picks the registry's current sample in both boxes; a later one restores the
    // choices by id. A chosen sample that has left the registry leaves its index at -1, so nothing
    // is selected and CalculateClick shows its message.
    const bool first = listed_ == 0 && h0 == 0 && h1 == 0;
    listed_ = samples.ChangeNumber();
    if (first) {
        shellui::SelectComboItemByObject(SampleListH0, samples.GetCurrent());
        shellui::SelectComboItemByObject(SampleListH1, samples.GetCurrent());
    } else {
        SampleListH0->SetItemIndex(h0Item);
        SampleListH1->SetItemIndex(h1Item);
    }
}

void TMassPowerCalc::FollowRegistry() {
    if (SampleManagerImpl::Instance().ChangeNumber() != listed_) FillLists();
}

void TMassPowerCalc::FormActivate() { FollowRegistry(); }

void TMassPowerCalc::FormClose(CloseAction& action) {
    // The run over all pairs is inside this window's handler: it ends first.
    action = running_ ? CloseAction::None : CloseAction::Free;
}

void TMassPowerCalc::ShowMoreClick() {
    more_ = !more_;
    SetBounds(Left(), Top(), Width(), more_ ? kExpandedHeight : kCollapsedHeight);
}

void TMassPowerCalc::SymmetricPointsClick() {
    // Replaces all ten level rows, so kSymmetricLevels has to hold at least kRows values; column 1
    // keeps its earlier results until the next calculation.
    for (int i = 0; i < kRows; ++i) Table->SetCells(0, i + 1, Number(kSymmetricLevels[i]));
}

void TMassPowerCalc::ComputeRows(const Sample& h0, const Sample& h1) {
    // 0 is right-sided, 1 left-sided, 2 two-sided; any other index, such as no selection, falls
    // through to the right tail.
    const int sides = OneTwoSidedTest->ItemIndex();
    for (int row = 1; row < Table->RowCount(); ++row) {
        const std::string text = Table->Cells(0, row);
        // A blank level is not an error: the row is passed over and its column 1 stays as it was.
        if (text.empty()) continue;
        const double alpha = ParseReal(text, '.');
        // Written as a negation so that a NaN is refused too; the ends 0 and 1 are outside the
        // range as well.
        if (!(alpha > 0 && alpha < 1)) {
            Table->SetCells(1, row, kUndefined);
            continue;
        }
        const double power = sides == 1   ? LowerTailShare(alpha, h0, h1)
                             : sides == 2 ? TwoTailShare(alpha, h0, h1)
                                          : UpperTailShare(alpha, h0, h1);
        Table->SetCells(1, row, Number(power));
    }
}

void TMassPowerCalc::CalculateClick() {
    FollowRegistry();
    if (SampleListH0->ItemIndex() < 0 || SampleListH1->ItemIndex() < 0) {
        MessageBox("Не заданы выборки!", "Ошибка", mbOK | miError);
        return;
    }
    auto* h0 = static_cast<Sample*>(SampleListH0->Object(SampleListH0->ItemIndex()));
    auto* h1 = static_cast<Sample*>(SampleListH1->Object(SampleListH1->ItemIndex()));
    if (h0 == nullptr || h1 == nullptr) return;
    ComputeRows(*h0, *h1);
}

std::string TMassPowerCalc::MemoLine() const {
    // Joins the powers in column 1 with semicolons, leaving out later rows without a level: levels
    // in rows 1, 2 and 4 give the three powers of those rows. Row 1 is taken without that test, so
    // the separator can go before each further value.
    std::string line = Table->Cells(1, 1);
    for (int row = 2; row < Table->RowCount(); ++row)
        if (!Table->Cells(0, row).empty()) line += ";" + Table->Cells(1, row);
    return line;
}

void TMassPowerCalc::CalcAllClick() {
    if (running_) return;
    FollowRegistry();
    RunFlag flag(running_, {CalcAll, Calculate, OpenSamples, SymmetricPoints});
    // The change number this run began with. Serving messages can activate the window and refill
    // the lists, which moves listed_ on; comparing with this copy catches that as well as a change
    // not yet followed.
    const unsigned long listed = listed_;
    // Steps through ListH1 alongside i, so the k-th checked H0 sample meets the k-th checked H1
    // sample. With items 0, 2 and 3 checked in ListH0 and 1 and 4 in ListH1, the pairs are (0, 1)
    // and (2, 4); item 3 finds no partner and the run ends.
    int j = 0;
    for (int i = 0; i < ListH0->Count(); ++i) {
        if (Application* app = Application::Instance()) app->ProcessMessages();
        // The samples went away meanwhile: the listed pointers are not to be
        // used any more.
        if (SampleManagerImpl::Instance().ChangeNumber() != listed || listed_ != listed) break;
        if (!ListH0->Checked(i)) continue;
        while (j < ListH1->Count() && !ListH1->Checked(j)) ++j;
        if (j >= ListH1->Count()) break;
        auto* h0 = static_cast<Sample*>(ListH0->Object(i));
        auto* h1 = static_cast<Sample*>(ListH1->Object(j));
        ++j;
        ComputeRows(*h0, *h1);
        Memo1->AddLine(MemoLine());
    }
    FollowRegistry();
}

void TMassPowerCalc::OpenSamplesClick() {
    OpenSamplesDialog->InitialDir = GetExeFolder();
    if (!OpenSamplesDialog->Execute()) return;
    SampleManagerImpl& samples = SampleManagerImpl::Instance();
    // Earlier registry changes are taken in first: listed_ is overwritten after the loop, which
    // would otherwise hide them and leave freed samples in the lists.
    FollowRegistry();
    for (const std::string& file : OpenSamplesDialog->Files) {
        Sample* sample = samples.CreateAndAdd(file, "", true, "");
        if (sample == nullptr) continue;
        const std::string title = sample->GetName(0);
        SampleListH0->AddItem(title, sample);
        SampleListH1->AddItem(title, sample);
        ListH0->AddItem(title, sample);
        ListH1->AddItem(title, sample);
        ids_.push_back(samples.Ref(sample).id);
    }
    listed_ = samples.ChangeNumber();
    shellui::SelectComboItemByObject(SampleListH0, samples.GetCurrent());
    shellui::SelectComboItemByObject(SampleListH1, samples.GetCurrent());
}

TMassPowerCalc* OpenMassPowerCalc(Form* owner) {
    auto* form = new TMassPowerCalc(owner);
    form->Show();
    return form;
}

}  // namespace simui
