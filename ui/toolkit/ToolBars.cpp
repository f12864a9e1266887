#include "ui/toolkit/ToolBars.h"

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <vector>

#include "platform/TextEncoding.h"
#include "ui/toolkit/Form.h"
#include "ui/toolkit/QtSupport.h"

namespace toolkit {

Action::Action(Form* form, const std::string& name, const std::string& caption)
    : Component(form, name), action_(new QAction(ToQ(caption))), caption_(caption) {
    if (form) {
        form->Adopt(this);
        form->AddAction(this);
    }
    // Qt's own toggling stays off: the check follows Execute alone.
    QObject::connect(action_, &QAction::triggered, action_, [this] {
        action_->setChecked(checked_);
        Execute();
    });
}

Action::~Action() {
    if (form_) form_->RemoveAction(this);
    delete action_;
}

void Action::SetCaption(const std::string& caption) {
    caption_ = caption;
    action_->setText(ToQ(caption));
}

void Action::SetHint(const std::string& hint) {
    hint_ = hint;
    action_->setToolTip(ToQ(hint));
}

bool Action::Enabled() const { return action_->isEnabled(); }
void Action::SetEnabled(bool enabled) { action_->setEnabled(enabled); }
bool Action::Checked() const { return checked_; }

void Action::SetChecked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    action_->setCheckable(true);
    action_->setChecked(checked);
    if (checked && groupIndex_ > 0 && form_)
        for (Action* other : form_->Actions())
            if (other != this && other->groupIndex_ == groupIndex_ && other->Checked()) other->SetChecked(false);
}

bool Action::Execute() {
    Update();
    if (!Enabled()) return false;
    if (autoCheck_) SetChecked(groupIndex_ > 0 ? true : !Checked());
    Fire(OnExecute);
    return true;
}

void Action::Update() { Fire(OnUpdate); }

ToolBar::ToolBar(Control* parent, const std::string& name) : Control(parent, name, new Host<QToolBar>) {
    auto* bar = static_cast<QToolBar*>(Widget());
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Glyphs of 16 pixels, as the windows' tool bars are laid out for: a
    // row of thirty buttons fits a window some 740 pixels wide.
    bar->setIconSize(QSize(16, 16));
    bar->layout()->setSpacing(0);
    bar->setContentsMargins(0, 0, 0, 0);
    SetHeight(29);
    SetAlign(Align::Top);
}

ToolButton* ToolBar::AddButton(const std::string& name, Action* action) {
    return new ToolButton(this, name, action);
}

ToolButton* ToolBar::AddButton(const std::string& name, const std::string& caption, const std::string& hint,
                               std::function<void()> onClick) {
    auto* button = new ToolButton(this, name, nullptr);
    static_cast<QToolButton*>(button->Widget())->setText(ToQ(caption));
    button->SetHint(hint);
    button->OnClick = std::move(onClick);
    return button;
}

void ToolBar::AddSeparator() { static_cast<QToolBar*>(Widget())->addSeparator(); }

ToolButton::ToolButton(ToolBar* bar, const std::string& name, Action* action)
    : Control(bar, name, new Host<QToolButton>), action_(action) {
    auto* button = static_cast<QToolButton*>(Widget());
    static_cast<QToolBar*>(bar->Widget())->addWidget(button);
    if (action_) {
        button->setDefaultAction(action_->GetQAction());
    } else {
        QObject::connect(button, &QToolButton::clicked, button, [this] { Click(); });
    }
}

void ToolButton::Click() {
    if (action_) action_->Execute();
    else Fire(OnClick);
}

void ToolButton::SetPicture(const std::string& fileName) {
    auto* button = static_cast<QToolButton*>(Widget());
    if (action_ && picture_.empty()) {
        // Qt gives a button the icon of its action at every change of the
        // action; the button's own picture comes back after it.
        QObject::connect(action_->GetQAction(), &QAction::changed, button, [this, button] {
            button->setIcon(QIcon(ToQPath(picture_)));
        });
    }
    picture_ = fileName;
    button->setIcon(QIcon(ToQPath(fileName)));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
}

namespace {

// 19 pixels suit a small font; a larger one (a real display's) needs the
// sunken edges and a pixel of air above and below its line.
void FitHeight(StatusBar& bar) { bar.SetHeight(std::max(19, QFontMetrics(bar.Widget()->font()).height() + 6)); }

class StatusWidget : public Host<QFrame> {
protected:
    void resizeEvent(QResizeEvent* event) override {
        Host<QFrame>::resizeEvent(event);
        if (auto* bar = dynamic_cast<StatusBar*>(owner)) bar->LayoutPanels();
    }
    void changeEvent(QEvent* event) override {
        Host<QFrame>::changeEvent(event);
        if (event->type() == QEvent::FontChange)
            if (auto* bar = dynamic_cast<StatusBar*>(owner)) FitHeight(*bar);
    }
};

}  // namespace

StatusBar::StatusBar(Control* parent, const std::string& name) : Control(parent, name, new StatusWidget) {
    FitHeight(*this);
    SetAlign(Align::Bottom);
}

namespace {

Qt::Alignment ToQt(TextAlign align) {
    Qt::Alignment across = align == TextAlign::Right ? Qt::AlignRight : align == TextAlign::Center ? Qt::AlignHCenter : Qt::AlignLeft;
    return across | Qt::AlignVCenter;
}

}  // namespace

void StatusBar::AddPanel(int width, const std::string& text, TextAlign align) {
    auto* label = new QLabel(ToQ(text), Widget());
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(ToQt(align));
    // The text keeps off the sunken edge on either side.
    label->setContentsMargins(2, 0, 2, 0);
    label->show();
    panels_.push_back({label, width, text, align});
    LayoutPanels();
}

void StatusBar::SetPanelWidth(int index, int width) {
    if (index < 0 || index >= PanelCount()) return;
    panels_[index].width = std::max(width, 0);
    LayoutPanels();
}

TextAlign StatusBar::PanelAlignment(int index) const {
    return index >= 0 && index < PanelCount() ? panels_[index].align : TextAlign::Left;
}

void StatusBar::SetPanelAlignment(int index, TextAlign align) {
    if (index < 0 || index >= PanelCount()) return;
    panels_[index].align = align;
    panels_[index].label->setAlignment(ToQt(align));
}

std::string StatusBar::PanelText(int index) const {
    return index >= 0 && index < PanelCount() ? panels_[index].text : std::string();
}

void StatusBar::SetPanelText(int index, const std::string& text) {
    if (index < 0 || index >= PanelCount()) return;
    panels_[index].text = text;
    LayoutPanels();
}

int StatusBar::PanelWidth(int index) const {
    return index >= 0 && index < PanelCount() ? panels_[index].width : 0;
}

void StatusBar::LayoutPanels() {
    const size_t count = panels_.size();
    // The width each text needs with the panel's edges (a framed label also
    // indents its text by half an "x"), and what the panels from each one on
    // want: their own width or their text's, whichever is wider.
    std::vector<int> edges(count), needed(count), from(count + 1, 0);
    for (size_t i = 0; i < count; ++i) {
        QLabel* label = panels_[i].label;
        const QMargins margins = label->contentsMargins();
        edges[i] = 2 * label->frameWidth() + margins.left() + margins.right() +
                   label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
        needed[i] = label->fontMetrics().horizontalAdvance(ToQ(panels_[i].text)) + edges[i];
    }
    for (size_t i = count; i-- > 0;) from[i] = from[i + 1] + std::max(panels_[i].width, needed[i]);
    int x = 0;
    for (size_t i = 0; i < count; ++i) {
        Panel& panel = panels_[i];
        // A longer text widens its panel into the room the later panels do
        // not want; what still does not fit is shortened in the middle and
        // shown whole as the hint.
        int width = std::clamp(needed[i], panel.width, std::max(panel.width, Width() - x - from[i + 1]));
        if (i + 1 == count) width = std::max(Width() - x, panel.width);
        const QString text = ToQ(panel.text);
        const bool fits = needed[i] <= width;
        panel.label->setText(fits ? text
                                  : panel.label->fontMetrics().elidedText(text, Qt::ElideMiddle, width - edges[i]));
        panel.label->setToolTip(fits ? QString() : text);
        panel.label->setGeometry(x, 0, width, Height());
        x += width;
    }
}

}  // namespace toolkit
