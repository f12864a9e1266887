/*
 * Fills a tree from the transform registry and shows the selected node in a two-column grid,
 * writing edits back into the registry's own transforms. FormActivate builds the tree and records
 * the registry's change number. ShowNode turns a node into transform_ and param_, where a param_
 * of -1 stands for the whole transform, and these two decide how ParSetEditText and ParDblClick
 * read a grid row. All three ask TransformsListed before using a transform, because the nodes hold
 * bare pointers that a registry change may leave dangling.
 */
#include "ui/shell/TransformParametersForm.h"

#include "core/NumberFormat.h"
#include "transforms/Transform.h"
#include "transforms/TransformManager.h"
#include "ui/shell/WindowTable.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/ToolBars.h"
#include "ui/toolkit/TreeView.h"

namespace shellui {

TTransformParametersForm* TransformParametersForm = nullptr;

namespace {

// One instance made hidden at start-up; the windows that show transforms
// make their own modal ones.
StartupWindowRegistrar startup(27, "TransformParametersForm", [](toolkit::Form&) {
    TransformParametersForm = new TTransformParametersForm;
    return TransformParametersForm;
});

}  // namespace

CaptionRows TransformRows(const Transform& transform) {
    const int n = transform.ParamCount();
    CaptionRows rows = {
        {"Параметры", "Значения"},
        {"Идентификатор", transform.Code()},
        {"Наименование", transform.Name(0)},
        {"Число параметров", std::to_string(n)},
    };
    // ParSetEditText subtracts the four rows above to get the index back, so a row added there
    // must change both.
    for (int i = 0; i < n; ++i)
        rows.emplace_back(ParameterCaption(i, Transform::ParamKindText(transform, i),
                                           Transform::ParamStateText(transform, i)),
                          ParameterValueText(transform.GetParam(i)));
    return rows;
}

// The row order matters: ParSetEditText takes row 5 for the value and ParDblClick row 4 for the
// state. The index is not checked here; ShowNode tests it before the call.
CaptionRows TransformParameterRows(const Transform& transform, int i) {
    return {
        {"Параметры", "Значения"},
        {"Распределение", transform.Name(0)},
        {"Номер параметра", std::to_string(i)},
        {"Тип", Transform::ParamKindText(transform, i)},
        {"Индикатор", Transform::ParamStateText(transform, i)},
        {"Значение", ParameterValueText(transform.GetParam(i))},
    };
}

bool SetTransformParameterText(Transform& transform, int i, const std::string& text) {
    if (i < 0 || i >= transform.ParamCount()) return false;
    double value = 0;
    try {
        value = ParseReal(text, '.');
    } catch (const ConversionError&) {
        return false;
    }
    // The value is tried on the transform itself, so the old one must be read first.
    const double old = transform.GetParam(i);
    try {
        transform.SetParam(i, value);
        if (transform.ParamValid(i)) return true;
    } catch (...) {
    }
    // Reached both when ParamValid says no and after an exception, since a SetParam that threw may
    // already have stored the value.
    transform.SetParam(i, old);
    return false;
}

TTransformParametersForm::TTransformParametersForm(toolkit::Form* owner) : Form("TransformParametersForm", owner) {
    SetCaption("Параметры преобразования");
    SetClientSize(640, 330);
    SetPosition(toolkit::FormPosition::MainFormCenter);

    StatusBar1 = new toolkit::StatusBar(this, "StatusBar1");
    TreeTransform = new toolkit::TreeView(this, "TreeTransform");
    TreeTransform->SetWidth(240);
    TreeTransform->SetAlign(toolkit::Align::Left);
    TreeTransform->SetColor(toolkit::clInfoBk);
    TreeTransform->OnChange = [this](toolkit::TreeNode* node) { TreeTransformChange(node); };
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
    // OnDblClick carries no position, so the press before it is kept here; a press outside the
    // cells stores -1 in both, which ParDblClick ignores.
    Par->OnMouseDown = [this](int, int, int x, int y) {
        if (!Par->MouseToCell(x, y, downCol_, downRow_)) downCol_ = downRow_ = -1;
    };
    Par->OnDblClick = [this] { ParDblClick(); };
    OnActivate = [this] { FormActivate(); };
    FinishCreate();
}

TTransformParametersForm::~TTransformParametersForm() {
    // Modal instances made by other windows come and go without clearing the global.
    if (TransformParametersForm == this) TransformParametersForm = nullptr;
}

void TTransformParametersForm::FormActivate() {
    Par->SetCells(0, 0, "Параметры");
    Par->SetCells(1, 0, "Значения");
    // Dropped before listed_ is renewed below: after that TransformsListed would accept a pointer
    // left from an earlier activation.
    transform_ = nullptr;
    param_ = -1;
    TreeTransform->Clear();
    toolkit::TreeNode* root = TreeTransform->Add(nullptr, "Преобразования");
    TransformManagerImpl* registry = TransformManagerImpl::Instance();
    listed_ = registry->ChangeNumber();
    Transform* current = registry->GetCurrent();
    toolkit::TreeNode* currentNode = nullptr;
    for (auto it = registry->Begin(); it != registry->End(); ++it) {
        Transform* transform = it->transform;
        // The transform goes into the node's data; the parameter nodes under it get none, which is
        // how ShowNode tells the two kinds apart.
        toolkit::TreeNode* node = TreeTransform->Add(root, transform->Name(0), transform);
        for (int i = 0; i < transform->ParamCount(); ++i)
            TreeTransform->Add(node, Transform::ParamKindText(*transform, i));
        if (transform == current && currentNode == nullptr) currentNode = node;
    }
    root->SetExpanded(true);
    if (currentNode != nullptr) {
        TreeTransform->SetSelected(currentNode);
        currentNode->SetExpanded(true);
        // Called directly too, so the grid is filled even if SetSelected raises no change event.
        ShowNode(currentNode);
    }
}

void TTransformParametersForm::TreeTransformChange(toolkit::TreeNode* node) { ShowNode(node); }

bool TTransformParametersForm::TransformsListed() {
    if (TransformManagerImpl::Instance()->ChangeNumber() == listed_) return true;
    transform_ = nullptr;
    param_ = -1;
    return false;
}

void TTransformParametersForm::ShowNode(toolkit::TreeNode* node) {
    if (node == nullptr || !TransformsListed()) return;
    if (node->Data() != nullptr) {
        transform_ = static_cast<Transform*>(node->Data());
        param_ = -1;
        ShowCaptionRows(*Par, TransformRows(*transform_));
        return;
    }
    toolkit::TreeNode* parent = node->Parent();
    // A node without data under one with data is a parameter, and its place among its siblings is
    // the parameter's index.
    if (parent != nullptr && parent->Data() != nullptr) {
        transform_ = static_cast<Transform*>(parent->Data());
        param_ = NodeIndex(node);
        if (param_ < transform_->ParamCount()) ShowCaptionRows(*Par, TransformParameterRows(*transform_, param_));
        return;
    }
    // For the root nothing is chosen: edits and double clicks are ignored, while the grid keeps
    // what it showed last.
    transform_ = nullptr;
    param_ = -1;
}

void TTransformParametersForm::ParSetEditText(int col, int row, const std::string& value) {
    if (!TransformsListed() || transform_ == nullptr || col != 1) return;
    // With the whole transform shown, row 6 is parameter 2, and rows 0 to 3 give a negative index
    // and are ignored. With one parameter shown, only row 5 can be changed.
    int i = -1;
    if (param_ < 0)
        i = row - 4;
    else if (row == 5)
        i = param_;
    if (i >= 0) SetTransformParameterText(*transform_, i, value);
}

void TTransformParametersForm::ParDblClick() {
    if (!TransformsListed() || transform_ == nullptr || param_ < 0 || param_ >= transform_->ParamCount()) return;
    if (downCol_ != 1 || downRow_ != 4) return;
    try {
        transform_->SetParamState(param_, transform_->GetParamState(param_) == 0 ? 1 : 0);
    } catch (...) {
        // A transform that refuses the state keeps its own.
    }
    // Read again from the transform, so the grid shows the state that holds, also after a refusal.
    ShowNode(TreeTransform->Selected());
}

}  // namespace shellui
