#pragma once
// The transform parameter window: every registered transform in a tree with
// its parameters under it, the chosen one in a two-column grid whose values
// the user changes in place; a double click on a parameter's state flips it
// between fixed and estimated. The transforms stay the registry's.

#include <string>

#include "ui/shell/DistrPar.h"
#include "ui/toolkit/Form.h"

class Transform;

namespace shellui {

// The whole transform: header, identifier, name, count, and a row for each
// parameter (row 4 + i).
CaptionRows TransformRows(const Transform& transform);
// One parameter: header, transform, index, kind, state (row 4), value (row 5).
CaptionRows TransformParameterRows(const Transform& transform, int i);
// As SetLawParameterText, for a transform.
bool SetTransformParameterText(Transform& transform, int i, const std::string& text);

class TTransformParametersForm : public toolkit::Form {
public:
    explicit TTransformParametersForm(toolkit::Form* owner = nullptr);
    ~TTransformParametersForm() override;

    toolkit::TreeView* TreeTransform;
    toolkit::StringGrid* Par;
    toolkit::StatusBar* StatusBar1;

private:
    void FormActivate();
    void TreeTransformChange(toolkit::TreeNode* node);
    void ShowNode(toolkit::TreeNode* node);
    void ParSetEditText(int col, int row, const std::string& value);
    void ParDblClick();

    // False, with nothing remembered, once the registry changed after the
    // tree was filled: its transforms may be gone.
    bool TransformsListed();

    Transform* transform_ = nullptr;
    int param_ = -1;
    unsigned long listed_ = 0;
    // The cell the mouse was last pressed on.
    int downCol_ = -1, downRow_ = -1;
};

// The instance made at start-up; null before and after.
extern TTransformParametersForm* TransformParametersForm;

}  // namespace shellui
