#pragma once
// Labels, edits (also with a label of their own), buttons, check and radio
// boxes, group boxes, panels, splitters, progress bars, spin edits and
// up-down arrows.

#include <functional>
#include <string>

#include "tasks/CallBackAction.h"
#include "ui/toolkit/Control.h"

namespace toolkit {

class Bitmap;

class Label : public Control {
public:
    Label(Control* parent, const std::string& name, const std::string& caption = std::string());
    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& caption);

private:
    std::string caption_;
};

// A label in a sunken frame.
class StaticText : public Label {
public:
    StaticText(Control* parent, const std::string& name, const std::string& caption = std::string());
};

class Edit : public Control {
public:
    Edit(Control* parent, const std::string& name);
    std::string Text() const;
    void SetText(const std::string& text);
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);
    // 0: no limit.
    void SetMaxLength(int length);
    // Without a border the text sits on the form's face.
    void SetBorder(bool border);
    bool Border() const;
    // Any change of the text, typed or set.
    std::function<void()> OnChange;

    void TypeReplacement(char key) override;

protected:
    Edit(Control* parent, const std::string& name, QWidget* widget);
};

enum class LabelPosition { Above, Left };

// An edit with its label (a Label named name + "Label" beside it in the
// same parent), which follows the edit's place and visibility.
class LabeledEdit : public Edit {
public:
    LabeledEdit(Control* parent, const std::string& name, const std::string& caption = std::string());
    ~LabeledEdit() override;
    Label* EditLabel() const { return label_; }
    void SetLabelPosition(LabelPosition position);
    // Pixels between the label and the edit.
    void SetLabelSpacing(int spacing);
    void PlaceLabel();

private:
    Label* label_;
    LabelPosition position_ = LabelPosition::Above;
    int spacing_ = 3;
};

// A button is also what a task's ActionButtonClick presses.
class Button : public Control, public IButton {
public:
    Button(Control* parent, const std::string& name, const std::string& caption = std::string());
    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    // A non-zero result is set on the form before the click handler runs.
    void SetModalResult(int result) { modalResult_ = result; }
    int GetModalResult() const { return modalResult_; }
    // Enter in the form presses the default button unless the focused
    // control takes the key (a focused button presses itself); Esc presses
    // the cancel button. One button may be both.
    void SetDefault(bool isDefault);
    bool IsDefault() const { return default_; }
    void SetCancel(bool isCancel) { cancel_ = isCancel; }
    bool IsCancel() const { return cancel_; }
    // Runs what pressing the button runs (also when it is disabled: callers
    // from code decide).
    void Click() override;
    std::function<void()> OnClick;

private:
    std::string caption_;
    int modalResult_ = 0;
    bool default_ = false;
    bool cancel_ = false;
};

// A button with a picture and a hint.
class PictureButton : public Button {
public:
    PictureButton(Control* parent, const std::string& name, const std::string& caption = std::string());
    void SetPicture(const std::string& fileName);
    // A picture drawn by the program, copied as it is drawn now.
    void SetPicture(const Bitmap& bitmap);
};

enum class CheckState { Unchecked, Checked, Grayed };

class CheckBox : public Control {
public:
    CheckBox(Control* parent, const std::string& name, const std::string& caption = std::string());
    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    bool Checked() const { return State() == CheckState::Checked; }
    void SetChecked(bool checked);
    CheckState State() const;
    void SetState(CheckState state);
    // Clicks go unchecked, grayed, checked when the grayed state is allowed.
    void SetAllowGrayed(bool allow);
    // Toggles as a click does.
    void Click();
    // Every change of the state, by the user or from code.
    std::function<void()> OnClick;

private:
    std::string caption_;
};

// Radio buttons of one parent exclude each other.
class RadioButton : public Control {
public:
    RadioButton(Control* parent, const std::string& name, const std::string& caption = std::string());
    bool Checked() const;
    void SetChecked(bool checked);
    void Click();
    // When it becomes checked.
    std::function<void()> OnClick;
};

enum class UpDownButton { Up, Down };

// Two arrows that step a position within limits; an associated edit shows
// the position, its arrow keys step it, and the arrows sit at its right.
class UpDown : public Control {
public:
    UpDown(Control* parent, const std::string& name);
    void SetLimits(int min, int max);
    int MinValue() const { return min_; }
    int MaxValue() const { return max_; }
    void SetIncrement(int step) { step_ = step; }
    int Position() const;
    // Kept within the limits; the edit shows it.
    void SetPosition(int position);
    // The edit is not to outlive the up-down without being let go (nullptr).
    void SetAssociate(Edit* edit);
    Edit* Associate() const { return associate_; }
    // As pressing the arrow does: the position steps (from the number the
    // edit shows, when it shows one), then the click handler runs.
    void Click(UpDownButton button);
    std::function<void(UpDownButton button)> OnClick;

private:
    int min_ = 0, max_ = 100, step_ = 1, position_ = 0;
    Edit* associate_ = nullptr;
    QObject* arrowKeys_ = nullptr;
};

class GroupBox : public Control {
public:
    GroupBox(Control* parent, const std::string& name, const std::string& caption = std::string());
    std::string Caption() const;
    void SetCaption(const std::string& caption);

protected:
    QRect AlignArea() const override;
};

class Panel : public Control {
public:
    Panel(Control* parent, const std::string& name);
};

// Drags the border of the control aligned just before it on the same side.
class Splitter : public Control {
public:
    Splitter(Control* parent, const std::string& name, Align align = Align::Left);
    // Moves the border by `delta` pixels (right or down is positive).
    void MoveBy(int delta);
};

class ProgressBar : public Control {
public:
    ProgressBar(Control* parent, const std::string& name);
    void SetRange(int min, int max);
    int Position() const;
    void SetPosition(int position);
};

// An integer within [MinValue, MaxValue] unless both are equal; a typed
// value beyond them reads as the nearer limit.
class SpinEdit : public Control {
public:
    SpinEdit(Control* parent, const std::string& name);
    void SetLimits(int min, int max);
    int MinValue() const { return min_; }
    int MaxValue() const { return max_; }
    void SetIncrement(int step);
    int Value() const;
    void SetValue(int value);
    std::string Text() const;
    std::function<void()> OnChange;

    void TypeReplacement(char key) override;

private:
    int Clamp(long long value) const;
    int min_ = 0;
    int max_ = 0;
};

}  // namespace toolkit
