/*
 * Builds the caption and value rows that describe a law, and runs the window that shows them
 * beside a tree of laws and lets the value cells be edited. Choosing a node sets law_ and param_
 * and fills the grid; an edit in the grid is turned back from its row number into a parameter
 * index and goes through SetLawParameterText. The tree holds plain pointers to the registry's
 * laws, so ShowNode and ParSetEditText first ask LawsListed whether the registry still has the
 * change number taken when the tree was filled.
 */
#include "ui/shell/DistrPar.h"

#include <vector>

#include "core/NumberFormat.h"
#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "ui/shell/GridUtils.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/ToolBars.h"
#include "ui/toolkit/TreeView.h"

namespace shellui {

std::string ParameterValueText(double value) { return FormatGeneral(value, 6); }

std::string ParameterCaption(int i, const std::string& kind, const std::string& state) {
    return "t[" + std::to_string(i) + "] Параметр " + kind + ", " + state;
}

// The order of the rows matters: ParSetEditText finds the parameter by subtracting the eight fixed
// rows built here, so a row added or removed ahead of the parameters must change that number too.
CaptionRows LawRows(const Distribution& law) {
    const int n = law.GetParameterCount();
    CaptionRows rows = {
        {"Параметры", "Значения"},
        {"Идентификатор", law.GetCode()},
        {"Наименование", law.GetName(0)},
        {"Тип", LawTypeName(law)},
        {"Область определения", DomainName(law)},
        {"Граница слева", ParameterValueText(law.GetLowerBound())},
        {"Граница справа", ParameterValueText(law.GetUpperBound())},
        {"Число параметров", std::to_string(n)},
    };
    for (int i = 0; i < n; ++i)
        rows.emplace_back(ParameterCaption(i, ParameterKindName(law, i), ParameterStateName(law, i)),
                          ParameterValueText(law.GetParameter(i)));
    return rows;
}

// The value has to stay in row 5, the one row ParSetEditText accepts while a single parameter is
// shown.
CaptionRows LawParameterRows(const Distribution& law, int i) {
    return {
        {"Параметры", "Значения"},
        {"Распределение", law.GetName(0)},
        {"Номер параметра", std::to_string(i)},
        {"Тип", ParameterKindName(law, i)},
        {"Индикатор", ParameterStateName(law, i)},
        {"Значение", ParameterValueText(law.GetParameter(i))},
    };
}

bool SetLawParameterText(Distribution& law, int i, const std::string& text) {
    if (i < 0 || i >= law.GetParameterCount()) return false;
    double value = 0;
    try {
        value = ParseReal(text, '.');
    } catch (const ConversionError&) {
        return false;
    }
    // The law judges a value only after it has been set, so the old one is read first. Both an
    // exception from the law and a false ParameterValid lead on to the line that puts it back.
    const double old = law.GetParameter(i);
    try {
        law.SetParameter(i, value);
        if (law.ParameterValid(i)) return true;
    } catch (...) {
    }
    law.SetParameter(i, old);
    return false;
}

void ShowCaptionRows(toolkit::StringGrid& grid, const CaptionRows& rows) {
    // The grid is sized before it is written, so the rows below exist and those of a longer text
    // go away: a law with two parameters takes 10 rows, one of its parameters only 6.
    grid.SetRowCount(static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        grid.SetCells(0, static_cast<int>(r), rows[r].first);
        grid.SetCells(1, static_cast<int>(r), rows[r].second);
    }
    GridFitColumn(grid, 0, 184);
    GridFitColumn(grid, 1, 192);
}

int NodeIndex(const toolkit::TreeNode* node) {
    const toolkit::TreeNode* parent = node->Parent();
    if (parent == nullptr) return -1;
    for (int i = 0; i < parent->Count(); ++i)
        if (parent->Item(i) == node) return i;
    return -1;
}

TDistrPar::TDistrPar(toolkit::Form* owner) : Form("DistrPar", owner) {
    SetCaption("Параметры распределений");
    SetClientSize(640, 330);
    SetPosition(toolkit::FormPosition::MainFormCenter);

    StatusBar1 = new toolkit::StatusBar(this, "StatusBar1");
    TreeDistr = new toolkit::TreeView(this, "TreeDistr");
    TreeDistr->SetWidth(240);
    TreeDistr->SetAlign(toolkit::Align::Left);
    TreeDistr->SetColor(toolkit::clInfoBk);
    TreeDistr->OnChanging = [this](toolkit::TreeNode* node, bool& allow) { TreeDistrChanging(node, allow); };
    new toolkit::Splitter(this, "Splitter1", toolkit::Align::Left);
    Par = new toolkit::StringGrid(this, "Par");
    Par->SetAlign(toolkit::Align::Client);
    Par->SetFixedCols(0);
    Par->SetFixedRows(1);
    Par->SetColCount(2);
    Par->SetRowCount(2);
    Par->SetColWidth(0, 184);
    Par->SetColWidth(1, 192);
    Par->SetRowHeight(20);
    Par->SetEditing(true);
    Par->OnSetEditText = [this](int col, int row, const std::string& value) { ParSetEditText(col, row, value); };
    OnActivate = [this] { FormActivate(); };
    FinishCreate();
}

// Refills the tree on every activation, since laws may have come or gone while another window was
// in use. The remembered law is dropped first, so with no current law in the list the grid's edits
// go nowhere until a node is chosen.
void TDistrPar::FormActivate() {
    Par->SetCells(0, 0, "Параметры");
    Par->SetCells(1, 0, "Значения");
    law_ = nullptr;
    param_ = -1;
    TreeDistr->Clear();
    toolkit::TreeNode* root = TreeDistr->Add(nullptr, "Распределения");
    DistrManagerImpl* registry = DistrManagerImpl::Instance();
    // The state of the registry that this tree stands for; LawsListed compares against it.
    listed_ = registry->ChangeNumber();
    Distribution* current = registry->GetCurrent();
    std::vector<Distribution*> laws;
    registry->GetAll(laws);
    toolkit::TreeNode* currentNode = nullptr;
    for (Distribution* law : laws) {
        toolkit::TreeNode* node = TreeDistr->Add(root, law->GetName(0), law);
        // Parameter nodes are added without data, and that is how ShowNode tells them from law
        // nodes.
        for (int i = 0; i < law->GetParameterCount(); ++i) TreeDistr->Add(node, ParameterKindName(*law, i));
        if (law == current && currentNode == nullptr) currentNode = node;
    }
    root->SetExpanded(true);
    if (currentNode != nullptr) {
        TreeDistr->SetSelected(currentNode);
        currentNode->SetExpanded(true);
        // Called directly, so the grid is filled whether or not a selection made by code raises
        // OnChanging.
        ShowNode(currentNode);
    }
}

// The allow flag is left as it came, so this handler refuses no change of selection.
void TDistrPar::TreeDistrChanging(toolkit::TreeNode* node, bool&) { ShowNode(node); }

bool TDistrPar::LawsListed() {
    // Compares numbers only and does not follow law_, which may point to a law that is gone. After
    // a mismatch the tree stays out of use until FormActivate fills it again.
    if (DistrManagerImpl::Instance()->ChangeNumber() == listed_) return true;
    law_ = nullptr;
    param_ = -1;
    return false;
}

void TDistrPar::ShowNode(toolkit::TreeNode* node) {
    if (node == nullptr || !LawsListed()) return;
    // A law node has data of its own, a parameter node has a parent with data, and the root has
    // neither.
    if (node->Data() != nullptr) {
        law_ = static_cast<Distribution*>(node->Data());
        param_ = -1;
        ShowCaptionRows(*Par, LawRows(*law_));
        return;
    }
    toolkit::TreeNode* parent = node->Parent();
    if (parent != nullptr && parent->Data() != nullptr) {
        law_ = static_cast<Distribution*>(parent->Data());
        param_ = NodeIndex(node);
        // If the law now has fewer parameters than when the tree was filled, the grid keeps its
        // text, and SetLawParameterText refuses the index on an edit.
        if (param_ < law_->GetParameterCount()) ShowCaptionRows(*Par, LawParameterRows(*law_, param_));
        return;
    }
    // The root: the grid keeps its text, but edits change no law.
    law_ = nullptr;
    param_ = -1;
}

void TDistrPar::ParSetEditText(int col, int row, const std::string& value) {
    if (!LawsListed() || law_ == nullptr || col != 1) return;
    int i = -1;
    // With the whole law shown, row 8 is parameter 0, so row 10 gives 2, while row 5, the left
    // bound, gives -3 and is ignored below. Rows past the last parameter are refused by
    // SetLawParameterText.
    if (param_ < 0)
        i = row - 8;
    else if (row == 5)
        i = param_;
    if (i >= 0) SetLawParameterText(*law_, i, value);
}

}  // namespace shellui
