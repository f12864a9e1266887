/*
 * Wraps Qt's standard widgets as toolkit controls. A constructor hands a Host widget to Control,
 * and the methods cast Widget() back to that Qt class, so the two must stay matched. Text crosses
 * in both directions through ToQ and FromQ, while Qt's signals come back as Fire(OnChange),
 * Fire(OnClick) or a call to Click. Several of those signals also follow changes made from code,
 * so a setter can run a handler. LabeledEdit, UpDown and Splitter also arrange other controls: a
 * label, an associated edit and an aligned neighbour.
 */
#include "ui/toolkit/StandardControls.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <algorithm>
#include <climits>

#include "core/NumberFormat.h"
#include "platform/TextEncoding.h"
#include "ui/toolkit/Canvas.h"
#include "ui/toolkit/Form.h"
#include "ui/toolkit/QtSupport.h"

namespace toolkit {

Label::Label(Control* parent, const std::string& name, const std::string& caption)
    : Control(parent, name, new Host<QLabel>) {
    SetCaption(caption);
}

void Label::SetCaption(const std::string& caption) {
    // Kept as given, in code page 1251, beside the converted text in the widget.
    caption_ = caption;
    static_cast<QLabel*>(Widget())->setText(ToQ(caption));
}

StaticText::StaticText(Control* parent, const std::string& name, const std::string& caption)
    : Label(parent, name, caption) {
    static_cast<QLabel*>(Widget())->setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

Edit::Edit(Control* parent, const std::string& name) : Edit(parent, name, new Host<QLineEdit>) {}

// Lets a derived class bring its own widget, which must be a QLineEdit because the methods below
// cast to it unchecked.
Edit::Edit(Control* parent, const std::string& name, QWidget* widget) : Control(parent, name, widget) {
    auto* edit = static_cast<QLineEdit*>(Widget());
    // textChanged also follows SetText, not only typing, so OnChange fires for both; setting the
    // text already there fires nothing.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [this] { Fire(OnChange); });
    SetHeight(21);
}

std::string Edit::Text() const { return FromQ(static_cast<QLineEdit*>(Widget())->text()); }
void Edit::SetText(const std::string& text) { static_cast<QLineEdit*>(Widget())->setText(ToQ(text)); }
bool Edit::ReadOnly() const { return static_cast<QLineEdit*>(Widget())->isReadOnly(); }
void Edit::SetReadOnly(bool readOnly) { static_cast<QLineEdit*>(Widget())->setReadOnly(readOnly); }

void Edit::SetMaxLength(int length) {
    // 32767 is QLineEdit's own default, so zero or a negative length takes a limit set earlier
    // away again.
    static_cast<QLineEdit*>(Widget())->setMaxLength(length > 0 ? length : 32767);
}

void Edit::SetBorder(bool border) { static_cast<QLineEdit*>(Widget())->setFrame(border); }
bool Edit::Border() const { return static_cast<QLineEdit*>(Widget())->hasFrame(); }

// Inserts the character at the cursor in place of any selection. QLineEdit::insert does not heed
// read-only, hence the check here. The cast to unsigned char keeps the upper half of the code
// page: 0xC0 would be -64 as a signed char and fail the test, but is 192 here. Control codes such
// as Backspace (8) are dropped.
void Edit::TypeReplacement(char key) {
    auto* edit = static_cast<QLineEdit*>(Widget());
    if (!edit->isReadOnly() && static_cast<unsigned char>(key) >= 32) edit->insert(ToQ(std::string(1, key)));
}

namespace {

// Moves, sizes, shows and hides its label with it.
class LabeledEditWidget : public Host<QLineEdit> {
protected:
    // The label is a sibling of the edit, not a child, so Qt does not move, hide or disable the
    // two together. These handlers let Qt finish first and then place the label from the edit's
    // new state.
    void moveEvent(QMoveEvent* event) override {
        Host<QLineEdit>::moveEvent(event);
        Place();
    }
    void resizeEvent(QResizeEvent* event) override {
        Host<QLineEdit>::resizeEvent(event);
        Place();
    }
    void showEvent(QShowEvent* event) override {
        Host<QLineEdit>::showEvent(event);
        Place();
    }
    void hideEvent(QHideEvent* event) override {
        Host<QLineEdit>::hideEvent(event);
        Place();
    }
    void changeEvent(QEvent* event) override {
        Host<QLineEdit>::changeEvent(event);
        // Qt sends this event also when a parent is enabled or disabled.
        if (event->type() == QEvent::EnabledChange) Place();
    }

private:
    void Place() {
        // While the base constructors run, the owner is not yet a LabeledEdit and the cast gives
        // null, so early move and resize events do not reach a label_ that is not set.
        if (auto* edit = dynamic_cast<LabeledEdit*>(owner)) edit->PlaceLabel();
    }
};

}  // namespace

LabeledEdit::LabeledEdit(Control* parent, const std::string& name, const std::string& caption)
    : Edit(parent, name, new LabeledEditWidget), label_(new Label(parent, name + "Label", caption)) {
    // Events during the base constructor could not place the label, so the first placement is made
    // here.
    PlaceLabel();
}

LabeledEdit::~LabeledEdit() {
    // The parent may have deleted the label already.
    if (Parent()) {
        // The pointer is only compared until it is found among the siblings, so a label already
        // deleted is not touched.
        const auto& siblings = Parent()->Children();
        if (std::find(siblings.begin(), siblings.end(), label_) != siblings.end()) delete label_;
    }
}

void LabeledEdit::SetLabelPosition(LabelPosition position) {
    position_ = position;
    PlaceLabel();
}

void LabeledEdit::SetLabelSpacing(int spacing) {
    spacing_ = spacing;
    PlaceLabel();
}

void LabeledEdit::PlaceLabel() {
    if (!label_) return;
    QWidget* label = label_->Widget();
    QWidget* edit = Widget();
    QSize size = label->sizeHint();
    // The edit stays where it is and the label goes around it. Above: an edit at y 50, a label 13
    // high and spacing 3 put the label at y 34. Otherwise it goes to the left, centred on the
    // edit's height: 21 against 13 puts it 4 pixels below the edit's top.
    if (position_ == LabelPosition::Above)
        label->setGeometry(edit->x(), edit->y() - size.height() - spacing_, size.width(), size.height());
    else
        label->setGeometry(edit->x() - size.width() - spacing_, edit->y() + (edit->height() - size.height()) / 2,
                           size.width(), size.height());
    // isHidden() tells only of an explicit hide. When merely the parent is hidden, the label stays
    // marked as shown and reappears with it.
    label->setVisible(!edit->isHidden());
    label->setEnabled(edit->isEnabled());
}

Button::Button(Control* parent, const std::string& name, const std::string& caption)
    : Control(parent, name, new Host<QPushButton>) {
    SetCaption(caption);
    auto* button = static_cast<QPushButton*>(Widget());
    // Qt's click goes through Click, so a user's click and a call from code take the same path.
    QObject::connect(button, &QPushButton::clicked, button, [this] { Click(); });
    SetBounds(Left(), Top(), 75, 25);
}

void Button::SetCaption(const std::string& caption) {
    caption_ = caption;
    static_cast<QPushButton*>(Widget())->setText(ToQ(caption));
}

void Button::SetDefault(bool isDefault) {
    default_ = isDefault;
    // Drawn as the default; Qt's own Enter handling is not used.
    static_cast<QPushButton*>(Widget())->setDefault(isDefault);
}

// The modal result is set before OnClick, so a handler that sets another one on the form has the
// last word. With a result of 0, or outside a form, only the handler runs.
void Button::Click() {
    if (modalResult_ != 0 && GetForm()) GetForm()->SetModalResult(modalResult_);
    Fire(OnClick);
}

PictureButton::PictureButton(Control* parent, const std::string& name, const std::string& caption)
    : Button(parent, name, caption) {}

void PictureButton::SetPicture(const std::string& fileName) {
    static_cast<QPushButton*>(Widget())->setIcon(QIcon(ToQPath(fileName)));
}

void PictureButton::SetPicture(const Bitmap& bitmap) {
    auto* button = static_cast<QPushButton*>(Widget());
    button->setIcon(QIcon(QPixmap::fromImage(bitmap.Image())));
    // Without this Qt would shrink a larger bitmap to the style's default icon size.
    button->setIconSize(QSize(bitmap.Width(), bitmap.Height()));
}

namespace {

Qt::CheckState ToQt(CheckState state) {
    switch (state) {
        case CheckState::Checked: return Qt::Checked;
        case CheckState::Grayed: return Qt::PartiallyChecked;
        default: return Qt::Unchecked;
    }
}

}  // namespace

CheckBox::CheckBox(Control* parent, const std::string& name, const std::string& caption)
    : Control(parent, name, new Host<QCheckBox>) {
    SetCaption(caption);
    auto* box = static_cast<QCheckBox*>(Widget());
    // Follows each change of state, from the user or from SetState; setting the state it already
    // has fires nothing.
    QObject::connect(box, &QCheckBox::stateChanged, box, [this] { Fire(OnClick); });
}

void CheckBox::SetCaption(const std::string& caption) {
    caption_ = caption;
    static_cast<QCheckBox*>(Widget())->setText(ToQ(caption));
}

void CheckBox::SetChecked(bool checked) { SetState(checked ? CheckState::Checked : CheckState::Unchecked); }

CheckState CheckBox::State() const {
    switch (static_cast<QCheckBox*>(Widget())->checkState()) {
        case Qt::Checked: return CheckState::Checked;
        case Qt::PartiallyChecked: return CheckState::Grayed;
        default: return CheckState::Unchecked;
    }
}

void CheckBox::SetState(CheckState state) {
    auto* box = static_cast<QCheckBox*>(Widget());
    // Three-state mode stays on afterwards, so later clicks pass through grey too until
    // SetAllowGrayed(false).
    if (state == CheckState::Grayed) box->setTristate(true);
    box->setCheckState(ToQt(state));
}

void CheckBox::SetAllowGrayed(bool allow) { static_cast<QCheckBox*>(Widget())->setTristate(allow); }

// Acts as a user's click: it steps to the next state, and does nothing while the box is disabled.
void CheckBox::Click() { static_cast<QCheckBox*>(Widget())->click(); }

RadioButton::RadioButton(Control* parent, const std::string& name, const std::string& caption)
    : Control(parent, name, new Host<QRadioButton>) {
    auto* radio = static_cast<QRadioButton*>(Widget());
    radio->setText(ToQ(caption));
    // toggled comes for the button going off as well as for the one going on. Testing for on gives
    // one OnClick per choice, from the newly chosen button; SetChecked(true) on an unchecked
    // button fires it too.
    QObject::connect(radio, &QRadioButton::toggled, radio, [this](bool on) {
        if (on) Fire(OnClick);
    });
}

bool RadioButton::Checked() const { return static_cast<QRadioButton*>(Widget())->isChecked(); }
void RadioButton::SetChecked(bool checked) { static_cast<QRadioButton*>(Widget())->setChecked(checked); }
void RadioButton::Click() { static_cast<QRadioButton*>(Widget())->click(); }

namespace {

// The two arrows, one above the other.
class UpDownWidget : public Host<QWidget> {
public:
    UpDownWidget() : up(new QToolButton(this)), down(new QToolButton(this)) {
        up->setArrowType(Qt::UpArrow);
        down->setArrowType(Qt::DownArrow);
        for (QToolButton* arrow : {up, down}) {
            // Holding an arrow down repeats its click. Without focus of their own, the arrows
            // leave the focus in the edit, which therefore sees no exit when they are clicked.
            arrow->setAutoRepeat(true);
            arrow->setFocusPolicy(Qt::NoFocus);
        }
    }
    QToolButton* up;
    QToolButton* down;

protected:
    void resizeEvent(QResizeEvent* event) override {
        Host<QWidget>::resizeEvent(event);
        // The lower arrow takes the odd pixel: a height of 21 is split into 10 and 11.
        int half = height() / 2;
        up->setGeometry(0, 0, width(), half);
        down->setGeometry(0, half, width(), height() - half);
    }
};

// The arrow keys of the associated edit step the up-down.
class ArrowKeys : public QObject {
public:
    ArrowKeys(UpDown* upDown, QObject* parent) : QObject(parent), upDown_(upDown) {}
    // A filter sees the key before the edit does. Returning true consumes Up and Down, so the
    // edit's own key handling does not get them; everything else passes through.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Up && key != Qt::Key_Down) return false;
        upDown_->Click(key == Qt::Key_Up ? UpDownButton::Up : UpDownButton::Down);
        return true;
    }

private:
    UpDown* upDown_;
};

}  // namespace

UpDown::UpDown(Control* parent, const std::string& name) : Control(parent, name, new UpDownWidget) {
    auto* widget = static_cast<UpDownWidget*>(Widget());
    QObject::connect(widget->up, &QToolButton::clicked, widget, [this] { Click(UpDownButton::Up); });
    QObject::connect(widget->down, &QToolButton::clicked, widget, [this] { Click(UpDownButton::Down); });
    SetBounds(Left(), Top(), 17, 21);
}

void UpDown::SetLimits(int min, int max) {
    min_ = min;
    // A maximum below the minimum is raised to it, as std::clamp needs ordered limits:
    // SetLimits(10, 5) leaves 10 to 10.
    max_ = std::max(min, max);
    // Brings the position, and the edit's text with it, inside the new limits.
    SetPosition(position_);
}

int UpDown::Position() const { return position_; }

// Writes the edit's text even when the position is unchanged, which replaces whatever was typed
// there. The other way round, typed text is read only by Click, so Position() gives the last value
// set.
void UpDown::SetPosition(int position) {
    position_ = std::clamp(position, min_, max_);
    if (associate_) associate_->SetText(std::to_string(position_));
}

// Ties the arrows to an edit, or to none when given null. Deleting the old filter also makes Qt
// remove it from the former edit. At the end the edit's text is overwritten with the current
// position.
void UpDown::SetAssociate(Edit* edit) {
    // The filter goes with the up-down.
    delete arrowKeys_;
    arrowKeys_ = nullptr;
    associate_ = edit;
    if (!edit) return;
    arrowKeys_ = new ArrowKeys(this, Widget());
    edit->Widget()->installEventFilter(arrowKeys_);
    // At the edit's right edge, inside its former width.
    if (edit->Parent() == Parent()) {
        // Bounds are relative to the parent, so this needs a common one. An edit at 10, 100 wide,
        // with arrows 17 wide becomes 83 wide and the arrows start at 93; together they still end
        // at 110.
        int width = Width();
        edit->SetWidth(std::max(edit->Width() - width, 0));
        SetBounds(edit->Left() + edit->Width(), edit->Top(), width, edit->Height());
    }
    SetPosition(position_);
}

// Steps from the number in the edit when it is an integer, otherwise from the last position. With
// limits 0 to 100 and step 1, a typed 250 counts as 100 and Down gives 99. OnClick fires last,
// when position and text are already new.
void UpDown::Click(UpDownButton button) {
    int position = position_;
    if (associate_) {
        bool ok = false;
        long long shown = ToQ(associate_->Text()).trimmed().toLongLong(&ok);
        if (ok) position = static_cast<int>(std::clamp<long long>(shown, min_, max_));
    }
    // Added as long long, so a step near INT_MAX is clamped instead of overflowing.
    long long next = static_cast<long long>(position) + (button == UpDownButton::Up ? step_ : -step_);
    SetPosition(static_cast<int>(std::clamp<long long>(next, min_, max_)));
    Fire(OnClick, button);
}

GroupBox::GroupBox(Control* parent, const std::string& name, const std::string& caption)
    : Control(parent, name, new Host<QGroupBox>) {
    SetCaption(caption);
}

// Read back from the widget, which holds the only copy of the title.
std::string GroupBox::Caption() const { return FromQ(static_cast<QGroupBox*>(Widget())->title()); }

void GroupBox::SetCaption(const std::string& caption) { static_cast<QGroupBox*>(Widget())->setTitle(ToQ(caption)); }

// Qt's contents rectangle already leaves out the frame and the title.
QRect GroupBox::AlignArea() const { return Widget()->contentsRect(); }

Panel::Panel(Control* parent, const std::string& name) : Control(parent, name, new Host<QFrame>) {
    static_cast<QFrame*>(Widget())->setFrameStyle(QFrame::Panel | QFrame::Raised);
}

namespace {

class SplitterWidget : public Host<QFrame> {
protected:
    // Global coordinates, because the splitter itself can shift under the pointer during the drag
    // and local ones would shift with it.
    void mousePressEvent(QMouseEvent* event) override { last_ = event->globalPosition().toPoint(); }
    void mouseMoveEvent(QMouseEvent* event) override {
        QPoint now = event->globalPosition().toPoint();
        auto* splitter = static_cast<Splitter*>(owner);
        bool vertical = splitter->GetAlign() == Align::Left || splitter->GetAlign() == Align::Right;
        splitter->MoveBy(vertical ? now.x() - last_.x() : now.y() - last_.y());
        // MoveBy takes the distance since the previous event, not since the press.
        last_ = now;
    }

private:
    QPoint last_;
};

}  // namespace

Splitter::Splitter(Control* parent, const std::string& name, Align align)
    : Control(parent, name, new SplitterWidget) {
    bool vertical = align == Align::Left || align == Align::Right;
    Widget()->setCursor(vertical ? Qt::SplitHCursor : Qt::SplitVCursor);
    // Either side can be the thickness, the width at Left or Right and the height at Top or
    // Bottom, so both start at 3.
    SetBounds(Left(), Top(), 3, 3);
    SetAlign(align);
}

// Resizes the neighbour by delta pixels, positive to the right or down. A Right or Bottom
// neighbour lies beyond the splitter, so it shrinks as delta grows: width 200 and delta 15 give
// 185. No size goes below 1, so the neighbour cannot be dragged away entirely.
void Splitter::MoveBy(int delta) {
    if (!Parent()) return;
    // The neighbour: the last control with the same alignment before this one.
    Control* neighbour = nullptr;
    for (Control* child : Parent()->Children()) {
        if (child == this) break;
        // Later matches replace earlier ones, which leaves the nearest before the splitter; hidden
        // controls do not count.
        if (child->GetAlign() == GetAlign() && child->Visible()) neighbour = child;
    }
    if (!neighbour) return;
    switch (GetAlign()) {
        case Align::Left: neighbour->SetWidth(std::max(neighbour->Width() + delta, 1)); break;
        case Align::Right: neighbour->SetWidth(std::max(neighbour->Width() - delta, 1)); break;
        case Align::Top: neighbour->SetHeight(std::max(neighbour->Height() + delta, 1)); break;
        case Align::Bottom: neighbour->SetHeight(std::max(neighbour->Height() - delta, 1)); break;
        default: break;
    }
}

ProgressBar::ProgressBar(Control* parent, const std::string& name) : Control(parent, name, new Host<QProgressBar>) {
    SetRange(0, 100);
}

void ProgressBar::SetRange(int min, int max) { static_cast<QProgressBar*>(Widget())->setRange(min, max); }
int ProgressBar::Position() const { return static_cast<QProgressBar*>(Widget())->value(); }
// QProgressBar ignores a value outside its range and keeps the old one; it does not clamp.
void ProgressBar::SetPosition(int position) { static_cast<QProgressBar*>(Widget())->setValue(position); }

namespace {

// Accepts any integer text, so that a value beyond the limits can be typed
// and reads as the nearer limit, as the windows expect.
class SpinWidget : public Host<QSpinBox> {
public:
    // Opens the spin box's protected line edit to SpinEdit::TypeReplacement.
    void Insert(const QString& text) { lineEdit()->insert(text); }

protected:
    QValidator::State validate(QString& input, int&) const override {
        QString t = input.trimmed();
        // Empty text or a lone sign must be let through, or a number could not be cleared or a
        // negative one begun.
        if (t.isEmpty() || t == "-" || t == "+") return QValidator::Intermediate;
        bool ok = false;
        t.toLongLong(&ok);
        return ok ? QValidator::Acceptable : QValidator::Invalid;
    }
    // With limits 0 to 100, a typed 250 gives 100.
    int valueFromText(const QString& text) const override {
        bool ok = false;
        long long v = text.trimmed().toLongLong(&ok);
        if (!ok) return minimum();
        return static_cast<int>(std::clamp<long long>(v, minimum(), maximum()));
    }
};

}  // namespace

SpinEdit::SpinEdit(Control* parent, const std::string& name) : Control(parent, name, new SpinWidget) {
    auto* spin = static_cast<QSpinBox*>(Widget());
    spin->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    // Lets OnChange come while the user types, not only on Enter or on leaving the box.
    spin->setKeyboardTracking(true);
    // Done before the signal is connected, so setting up the range fires no OnChange.
    SetLimits(0, 0);
    QObject::connect(spin, &QSpinBox::textChanged, spin, [this] { Fire(OnChange); });
    SetHeight(22);
}

// Equal limits mean no limits: SetLimits(5, 5) opens the whole int range and does not pin the
// value to 5. Otherwise min must be below max, since Clamp passes both to std::clamp, which
// requires that order.
void SpinEdit::SetLimits(int min, int max) {
    min_ = min;
    max_ = max;
    auto* spin = static_cast<QSpinBox*>(Widget());
    if (min_ == max_) spin->setRange(INT_MIN, INT_MAX);
    else spin->setRange(min_, max_);
}

void SpinEdit::SetIncrement(int step) { static_cast<QSpinBox*>(Widget())->setSingleStep(step); }

int SpinEdit::Clamp(long long value) const {
    if (min_ == max_) return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
    return static_cast<int>(std::clamp<long long>(value, min_, max_));
}

// Reads the text on show, so a number still being typed counts at once. With limits 1 to 10, "25"
// reads as 10 and empty text as 1; without limits, after SetLimits(0, 0), empty text reads as 0.
int SpinEdit::Value() const {
    auto* spin = static_cast<QSpinBox*>(Widget());
    bool ok = false;
    long long v = spin->text().trimmed().toLongLong(&ok);
    // Text that is no integer reads as the lower limit.
    return ok ? Clamp(v) : min_;
}

void SpinEdit::SetValue(int value) {
    auto* spin = static_cast<QSpinBox*>(Widget());
    spin->setValue(Clamp(value));
}

std::string SpinEdit::Text() const { return FromQ(static_cast<QSpinBox*>(Widget())->text()); }

// The insertion replaces any selection and goes through validate, so a letter leaves the text as
// it was.
void SpinEdit::TypeReplacement(char key) {
    if (static_cast<unsigned char>(key) < 32) return;
    static_cast<SpinWidget*>(Widget())->Insert(ToQ(std::string(1, key)));
}

}  // namespace toolkit
