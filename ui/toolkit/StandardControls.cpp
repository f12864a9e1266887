#include "ui/toolkit/StandardControls.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <algorithm>
#include <climits>

#include "core/NumberFormat.h"
#include "platform/TextEncoding.h"
#include "ui/toolkit/Form.h"
#include "ui/toolkit/QtSupport.h"

namespace toolkit {

Label::Label(Control* parent, const std::string& name, const std::string& caption)
    : Control(parent, name, new Host<QLabel>) {
    SetCaption(caption);
}

void Label::SetCaption(const std::string& caption) {
    caption_ = caption;
    static_cast<QLabel*>(Widget())->setText(ToQ(caption));
}

StaticText::StaticText(Control* parent, const std::string& name, const std::string& caption)
    : Label(parent, name, caption) {
    static_cast<QLabel*>(Widget())->setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

Edit::Edit(Control* parent, const std::string& name) : Control(parent, name, new Host<QLineEdit>) {
    auto* edit = static_cast<QLineEdit*>(Widget());
    QObject::connect(edit, &QLineEdit::textChanged, edit, [this] { Fire(OnChange); });
    SetHeight(21);
}

std::string Edit::Text() const { return FromQ(static_cast<QLineEdit*>(Widget())->text()); }
void Edit::SetText(const std::string& text) { static_cast<QLineEdit*>(Widget())->setText(ToQ(text)); }
bool Edit::ReadOnly() const { return static_cast<QLineEdit*>(Widget())->isReadOnly(); }
void Edit::SetReadOnly(bool readOnly) { static_cast<QLineEdit*>(Widget())->setReadOnly(readOnly); }

void Edit::SetMaxLength(int length) {
    static_cast<QLineEdit*>(Widget())->setMaxLength(length > 0 ? length : 32767);
}

void Edit::TypeReplacement(char key) {
    auto* edit = static_cast<QLineEdit*>(Widget());
    if (!edit->isReadOnly() && static_cast<unsigned char>(key) >= 32) edit->insert(ToQ(std::string(1, key)));
}

Button::Button(Control* parent, const std::string& name, const std::string& caption)
    : Control(parent, name, new Host<QPushButton>) {
    SetCaption(caption);
    auto* button = static_cast<QPushButton*>(Widget());
    QObject::connect(button, &QPushButton::clicked, button, [this] { Click(); });
    SetBounds(Left(), Top(), 75, 25);
}

void Button::SetCaption(const std::string& caption) {
    caption_ = caption;
    static_cast<QPushButton*>(Widget())->setText(ToQ(caption));
}

void Button::Click() {
    if (modalResult_ != 0 && GetForm()) GetForm()->SetModalResult(modalResult_);
    Fire(OnClick);
}

PictureButton::PictureButton(Control* parent, const std::string& name, const std::string& caption)
    : Button(parent, name, caption) {}

void PictureButton::SetPicture(const std::string& fileName) {
    static_cast<QPushButton*>(Widget())->setIcon(QIcon(ToQPath(fileName)));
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
    if (state == CheckState::Grayed) box->setTristate(true);
    box->setCheckState(ToQt(state));
}

void CheckBox::SetAllowGrayed(bool allow) { static_cast<QCheckBox*>(Widget())->setTristate(allow); }

void CheckBox::Click() { static_cast<QCheckBox*>(Widget())->click(); }

RadioButton::RadioButton(Control* parent, const std::string& name, const std::string& caption)
    : Control(parent, name, new Host<QRadioButton>) {
    auto* radio = static_cast<QRadioButton*>(Widget());
    radio->setText(ToQ(caption));
    QObject::connect(radio, &QRadioButton::toggled, radio, [this](bool on) {
        if (on) Fire(OnClick);
    });
}

bool RadioButton::Checked() const { return static_cast<QRadioButton*>(Widget())->isChecked(); }
void RadioButton::SetChecked(bool checked) { static_cast<QRadioButton*>(Widget())->setChecked(checked); }
void RadioButton::Click() { static_cast<QRadioButton*>(Widget())->click(); }

GroupBox::GroupBox(Control* parent, const std::string& name, const std::string& caption)
    : Control(parent, name, new Host<QGroupBox>) {
    SetCaption(caption);
}

void GroupBox::SetCaption(const std::string& caption) { static_cast<QGroupBox*>(Widget())->setTitle(ToQ(caption)); }

QRect GroupBox::AlignArea() const {
    QRect area = Widget()->contentsRect();
    int title = Widget()->fontMetrics().height();
    return area.adjusted(2, title + 2, -2, -2);
}

Panel::Panel(Control* parent, const std::string& name) : Control(parent, name, new Host<QFrame>) {
    static_cast<QFrame*>(Widget())->setFrameStyle(QFrame::Panel | QFrame::Raised);
}

namespace {

class SplitterWidget : public Host<QFrame> {
protected:
    void mousePressEvent(QMouseEvent* event) override { last_ = event->globalPosition().toPoint(); }
    void mouseMoveEvent(QMouseEvent* event) override {
        QPoint now = event->globalPosition().toPoint();
        auto* splitter = static_cast<Splitter*>(owner);
        bool vertical = splitter->GetAlign() == Align::Left || splitter->GetAlign() == Align::Right;
        splitter->MoveBy(vertical ? now.x() - last_.x() : now.y() - last_.y());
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
    SetBounds(Left(), Top(), 3, 3);
    SetAlign(align);
}

void Splitter::MoveBy(int delta) {
    if (!Parent()) return;
    // The neighbour: the last control with the same alignment before this one.
    Control* neighbour = nullptr;
    for (Control* child : Parent()->Children()) {
        if (child == this) break;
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
void ProgressBar::SetPosition(int position) { static_cast<QProgressBar*>(Widget())->setValue(position); }

namespace {

// Accepts any integer text, so that a value beyond the limits can be typed
// and reads as the nearer limit, as the windows expect.
class SpinWidget : public Host<QSpinBox> {
public:
    void Insert(const QString& text) { lineEdit()->insert(text); }

protected:
    QValidator::State validate(QString& input, int&) const override {
        QString t = input.trimmed();
        if (t.isEmpty() || t == "-" || t == "+") return QValidator::Intermediate;
        bool ok = false;
        t.toLongLong(&ok);
        return ok ? QValidator::Acceptable : QValidator::Invalid;
    }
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
    spin->setKeyboardTracking(true);
    SetLimits(0, 0);
    QObject::connect(spin, &QSpinBox::textChanged, spin, [this] { Fire(OnChange); });
    SetHeight(22);
}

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

void SpinEdit::TypeReplacement(char key) {
    if (static_cast<unsigned char>(key) < 32) return;
    static_cast<SpinWidget*>(Widget())->Insert(ToQ(std::string(1, key)));
}

}  // namespace toolkit
