#pragma once
// Actions, the tool bar whose buttons run them, and the status bar with its
// panels.

#include <functional>
#include <string>
#include <vector>

#include "ui/toolkit/Control.h"
#include "ui/toolkit/Style.h"

class QAction;
class QLabel;

namespace toolkit {

// A command shared by buttons: its update handler runs when the application
// is idle and sets Enabled or Checked; Execute runs the execute handler.
// Checked actions of one group index above 0 exclude each other.
class Action : public Component {
public:
    Action(Form* form, const std::string& name, const std::string& caption);
    ~Action() override;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    bool Checked() const;
    void SetChecked(bool checked);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int index) { groupIndex_ = index; }
    // Executing toggles the check (in a group: checks it).
    void SetAutoCheck(bool autoCheck) { autoCheck_ = autoCheck; }

    // False when the action is disabled (and nothing runs).
    bool Execute();
    void Update();

    std::function<void()> OnExecute;
    std::function<void()> OnUpdate;

    QAction* GetQAction() const { return action_; }

private:
    QAction* action_;
    std::string caption_;
    std::string hint_;
    int groupIndex_ = 0;
    bool autoCheck_ = false;
    bool checked_ = false;
};

class ToolButton;

// Aligned to the top of its parent, buttons from left to right.
class ToolBar : public Control {
public:
    ToolBar(Control* parent, const std::string& name);
    // A button that runs the action and shows its state.
    ToolButton* AddButton(const std::string& name, Action* action);
    // A button with its own click handler and hint.
    ToolButton* AddButton(const std::string& name, const std::string& caption, const std::string& hint,
                          std::function<void()> onClick);
    void AddSeparator();
};

class ToolButton : public Control {
public:
    ToolButton(ToolBar* bar, const std::string& name, Action* action);
    Action* GetActionObject() const { return action_; }
    // Runs the action, or the click handler of a button without one.
    void Click();
    std::function<void()> OnClick;
    // Shown in place of the caption; kept when the action changes.
    void SetPicture(const std::string& fileName);

private:
    Action* action_;
    std::string picture_;
};

// Aligned to the bottom of its parent; panels from left to right, the last
// one taking the rest of the width.
class StatusBar : public Control {
public:
    StatusBar(Control* parent, const std::string& name);
    void AddPanel(int width, const std::string& text = std::string(), TextAlign align = TextAlign::Left);
    int PanelCount() const { return static_cast<int>(panels_.size()); }
    std::string PanelText(int index) const;
    // Out-of-range indexes are ignored.
    void SetPanelText(int index, const std::string& text);
    int PanelWidth(int index) const;
    void SetPanelWidth(int index, int width);
    TextAlign PanelAlignment(int index) const;
    void SetPanelAlignment(int index, TextAlign align);
    void LayoutPanels();

private:
    struct Panel {
        QLabel* label;
        int width;
        std::string text;
        TextAlign align;
    };
    std::vector<Panel> panels_;
};

}  // namespace toolkit
